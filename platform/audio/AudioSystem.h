#pragma once

#include "platform/audio/AudioBackend.h"

#include <vector>

namespace platform::audio {

class AudioSource;

// The app's audio: the backend and the global listener volume, which scales every source not
// set to ignore it. Sources register themselves, so a new listener volume reaches the voices
// that already play. It must outlive its sources.
class AudioSystem {
public:
    explicit AudioSystem(AudioBackend& backend)
        : m_backend(backend)
    {
    }
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    AudioBackend& Backend() { return m_backend; }
    Mixer& GetMixer() { return m_backend.GetMixer(); }

    float ListenerVolume() const { return m_listenerVolume; }
    // Clamped to 0..1.
    void SetListenerVolume(float volume);

    // Once per frame, before the frame's updates.
    void Update(double deltaSeconds) { m_backend.Update(deltaSeconds); }

private:
    friend class AudioSource;
    void Register(AudioSource& source);
    void Unregister(AudioSource& source);

    AudioBackend& m_backend;
    float m_listenerVolume { 1.0f };
    std::vector<AudioSource*> m_sources;
};

}
