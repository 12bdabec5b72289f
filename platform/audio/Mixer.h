#pragma once

#include "platform/audio/AudioClip.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace platform::audio {

using VoiceId = std::uint32_t;
constexpr VoiceId k_noVoice = 0;

// What a voice is doing, as the main thread sees it in the current frame.
struct VoiceState
{
    VoiceId id { k_noVoice };
    std::string clipName;
    std::int64_t position { 0 };
    float volume { 1.0f };
    bool bLoop { false };
};

// The voices that play at once and the sound they make together. A voice's position is a
// function of the mixer's clock: it is anchored at (time, position) and moves one frame per
// mixed frame, wrapping when it loops. Everything the main thread does in one frame is anchored
// at the same time (the one taken by MarkFrame), so voices started in one frame at one position
// stay in step to the sample, however the audio thread's buffers fall between the calls.
class Mixer
{
public:
    VoiceId Start(std::shared_ptr<const AudioClip> clip, std::int64_t position, bool bLoop, float volume);
    void Stop(VoiceId voice);
    void SetVolume(VoiceId voice, float volume);
    void SetLoop(VoiceId voice, bool bLoop);
    void SetPosition(VoiceId voice, std::int64_t position);
    // A finished or stopped voice is not playing and stands at 0.
    bool IsPlaying(VoiceId voice) const;
    std::int64_t Position(VoiceId voice) const;
    std::vector<VoiceState> Voices() const;

    // Called once per frame on the main thread: later commands are anchored at the time mixed so
    // far plus the lead, and voices that have ended are forgotten.
    void MarkFrame();
    // How far ahead of the mixed time commands take effect: one audio buffer, so that a voice
    // started just after the audio thread took a buffer loses none of its beginning.
    void SetLead(std::int64_t frames);

    // Audio side: writes the next frames (interleaved stereo) and moves the clock on.
    void Render(float* out, int frames);
    // Moves the clock on without making sound (the recording backend's time).
    void Skip(std::int64_t frames);

    std::int64_t Now() const;

    // Told of every voice started; the recording backend keeps the list of what played.
    std::function<void(const VoiceState&)> OnStart;

private:
    struct Voice
    {
        VoiceId id { k_noVoice };
        std::shared_ptr<const AudioClip> clip;
        std::int64_t anchorTime { 0 };
        std::int64_t anchorPosition { 0 };
        float volume { 1.0f };
        bool bLoop { false };
    };

    static std::int64_t PositionAt(const Voice& voice, std::int64_t time);
    static bool HasEndedAt(const Voice& voice, std::int64_t time);
    static VoiceState StateOf(const Voice& voice, std::int64_t time);
    Voice* Find(VoiceId voice);
    const Voice* Find(VoiceId voice) const;
    void Reanchor(Voice& voice, std::int64_t position);

    mutable std::mutex m_Mutex;
    std::vector<Voice> m_Voices;
    std::int64_t m_RenderTime { 0 };
    std::int64_t m_CommandTime { 0 };
    std::int64_t m_Lead { 0 };
    VoiceId m_NextId { 1 };
};

}
