#pragma once

#include "platform/audio/AudioBackend.h"

#include <vector>

namespace platform::audio {

class AudioSource;

// The app's audio: the backend and the global listener volume, which scales every source not
// set to ignore it. Sources register themselves, so a new listener volume reaches the voices
// that already play. It must outlive its sources.
class AudioSystem
{
public:
    explicit AudioSystem(AudioBackend& backend) : m_Backend(backend) { }
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    AudioBackend& Backend() { return m_Backend; }
    Mixer& GetMixer() { return m_Backend.GetMixer(); }

    float ListenerVolume() const { return m_ListenerVolume; }
    // Clamped to 0..1.
    void SetListenerVolume(float volume);

    // Once per frame, before the frame's updates.
    void Update(double deltaSeconds) { m_Backend.Update(deltaSeconds); }

private:
    friend class AudioSource;
    void Register(AudioSource& source);
    void Unregister(AudioSource& source);

    AudioBackend& m_Backend;
    float m_ListenerVolume { 1.0f };
    std::vector<AudioSource*> m_Sources;
};

}
