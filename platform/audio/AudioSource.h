#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/audio/Mixer.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace platform::audio {

class AudioSystem;

// A sound player: one clip played, stopped or looped, plus any number of overlapping one-shots.
// The sample position can be read and set, before playing too (Play starts from it), so layers of
// equal length started in one frame from one position play in step.
class AudioSource
{
public:
    explicit AudioSource(AudioSystem& system);
    ~AudioSource();
    AudioSource(const AudioSource&) = delete;
    AudioSource& operator=(const AudioSource&) = delete;

    // A new clip stops the source and sets its position back to 0.
    void SetClip(std::shared_ptr<const AudioClip> clip);
    const std::shared_ptr<const AudioClip>& Clip() const { return m_Clip; }

    // Starts the clip from the set position (0 unless set since the last stop), replacing a play in progress.
    void Play();
    // Stops the clip and every one-shot; the position goes back to 0.
    void Stop();
    // Plays a clip once over whatever the source plays, at the source's volume times the scale.
    void PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale = 1.0f);
    // True while the clip or a one-shot sounds.
    bool IsPlaying() const;

    bool Loop() const { return m_bLoop; }
    void SetLoop(bool bLoop);
    float Volume() const { return m_Volume; }
    // Clamped to 0..1; applies to what plays now.
    void SetVolume(float volume);
    bool IgnoreListenerVolume() const { return m_bIgnoreListenerVolume; }
    void SetIgnoreListenerVolume(bool bIgnore);

    // The clip's position in sample frames.
    std::int64_t TimeSamples() const;
    void SetTimeSamples(std::int64_t position);

private:
    friend class AudioSystem;
    struct OneShot
    {
        VoiceId voice { k_noVoice };
        float scale { 1.0f };
    };

    float EffectiveVolume() const;
    void ApplyVolume();
    bool IsClipPlaying() const;
    void ForgetEndedOneShots();

    AudioSystem& m_System;
    std::shared_ptr<const AudioClip> m_Clip;
    VoiceId m_Voice { k_noVoice };
    std::vector<OneShot> m_OneShots;
    std::int64_t m_StartPosition { 0 };
    float m_Volume { 1.0f };
    bool m_bLoop { false };
    bool m_bIgnoreListenerVolume { false };
};

}
