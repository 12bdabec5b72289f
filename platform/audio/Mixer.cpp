/*
 * Mixes voices into a float stereo buffer, working out each position from an anchor and a clock
 * instead of storing a moving cursor. Two times share one mutex: m_RenderTime advances with Render
 * or Skip, and m_CommandTime is that time plus the lead, as taken by MarkFrame. Commands and
 * queries use m_CommandTime, so they agree within a frame, while Render uses m_RenderTime. Voices
 * leave the list through Stop or, once they have ended, through MarkFrame.
 */
#include "platform/audio/Mixer.h"

#include <algorithm>

namespace platform::audio {

std::int64_t Mixer::PositionAt(const Voice& voice, std::int64_t time)
{
    const std::int64_t length = voice.clip->FrameCount();
    if (length == 0)
        return 0;
    // Before its anchor time a voice waits at its anchor position. Anchored at position 90 and
    // time 1000 in a clip of 100 frames, time 1025 gives 115, which is 15 for a loop and 100
    // otherwise.
    const std::int64_t position = voice.anchorPosition + std::max<std::int64_t>(0, time - voice.anchorTime);
    return voice.bLoop ? position % length : std::min(position, length);
}

bool Mixer::HasEndedAt(const Voice& voice, std::int64_t time)
{
    const std::int64_t length = voice.clip->FrameCount();
    return length == 0 || (!voice.bLoop && PositionAt(voice, time) >= length);
}

VoiceState Mixer::StateOf(const Voice& voice, std::int64_t time)
{
    return { voice.id, voice.clip->Name(), PositionAt(voice, time), voice.volume, voice.bLoop };
}

// The caller must hold m_Mutex, and the pointer is good only until m_Voices changes.
Mixer::Voice* Mixer::Find(VoiceId voice)
{
    auto it = std::find_if(m_Voices.begin(), m_Voices.end(), [voice](const Voice& v) { return v.id == voice; });
    return it == m_Voices.end() ? nullptr : &*it;
}

const Mixer::Voice* Mixer::Find(VoiceId voice) const
{
    return const_cast<Mixer*>(this)->Find(voice);
}

void Mixer::Reanchor(Voice& voice, std::int64_t position)
{
    const std::int64_t length = voice.clip->FrameCount();
    position = std::max<std::int64_t>(0, position);
    // In a clip of 100 frames, 250 becomes 50 for a loop; without looping it becomes 100, which
    // counts as ended at once.
    voice.anchorPosition = voice.bLoop && length > 0 ? position % length : std::min(position, length);
    voice.anchorTime = m_CommandTime;
}

VoiceId Mixer::Start(std::shared_ptr<const AudioClip> clip, std::int64_t position, bool bLoop, float volume)
{
    if (!clip)
        return k_noVoice;
    VoiceState started;
    {
        std::lock_guard lock(m_Mutex);
        Voice voice;
        voice.id = m_NextId++;
        voice.clip = std::move(clip);
        voice.volume = std::clamp(volume, 0.0f, 1.0f);
        voice.bLoop = bLoop;
        Reanchor(voice, position);
        started = StateOf(voice, m_CommandTime);
        m_Voices.push_back(std::move(voice));
    }
    // Called after the lock is released, because a handler may call back into the mixer, as
    // RecordingBackend does with Now(), and std::mutex cannot be locked twice by one thread.
    if (OnStart)
        OnStart(started);
    return started.id;
}

void Mixer::Stop(VoiceId voice)
{
    std::lock_guard lock(m_Mutex);
    std::erase_if(m_Voices, [voice](const Voice& v) { return v.id == voice; });
}

void Mixer::SetVolume(VoiceId voice, float volume)
{
    std::lock_guard lock(m_Mutex);
    if (Voice* v = Find(voice))
        v->volume = std::clamp(volume, 0.0f, 1.0f);
}

void Mixer::SetLoop(VoiceId voice, bool bLoop)
{
    std::lock_guard lock(m_Mutex);
    Voice* v = Find(voice);
    // An ended voice is left alone: with looping turned on, its position would wrap from the
    // clip's length to 0 and it would play again.
    if (!v || v->bLoop == bLoop || HasEndedAt(*v, m_CommandTime))
        return;
    // Taken at the old setting, so a voice that has wrapped keeps its place in the pass it plays.
    const std::int64_t position = PositionAt(*v, m_CommandTime);
    v->bLoop = bLoop;
    Reanchor(*v, position);
}

void Mixer::SetPosition(VoiceId voice, std::int64_t position)
{
    std::lock_guard lock(m_Mutex);
    if (Voice* v = Find(voice))
        Reanchor(*v, position);
}

bool Mixer::IsPlaying(VoiceId voice) const
{
    std::lock_guard lock(m_Mutex);
    const Voice* v = Find(voice);
    return v && !HasEndedAt(*v, m_CommandTime);
}

std::int64_t Mixer::Position(VoiceId voice) const
{
    std::lock_guard lock(m_Mutex);
    const Voice* v = Find(voice);
    return v && !HasEndedAt(*v, m_CommandTime) ? PositionAt(*v, m_CommandTime) : 0;
}

std::vector<VoiceState> Mixer::Voices() const
{
    std::lock_guard lock(m_Mutex);
    std::vector<VoiceState> states;
    for (const Voice& voice : m_Voices) {
        if (!HasEndedAt(voice, m_CommandTime))
            states.push_back(StateOf(voice, m_CommandTime));
    }
    return states;
}

void Mixer::MarkFrame()
{
    std::lock_guard lock(m_Mutex);
    m_CommandTime = m_RenderTime + m_Lead;
    // Judged at the render time, because the command time runs ahead by the lead and the frames
    // between the two may still have to be mixed.
    std::erase_if(m_Voices, [this](const Voice& v) { return HasEndedAt(v, m_RenderTime); });
}

void Mixer::SetLead(std::int64_t frames)
{
    std::lock_guard lock(m_Mutex);
    m_Lead = std::max<std::int64_t>(0, frames);
}

void Mixer::Render(float* out, int frames)
{
    static_assert(AudioClip::k_channels == 2, "the loop below mixes stereo frames");
    std::fill(out, out + static_cast<std::ptrdiff_t>(frames) * AudioClip::k_channels, 0.0f);
    std::lock_guard lock(m_Mutex);
    const std::int64_t start = m_RenderTime;
    for (const Voice& voice : m_Voices) {
        const std::int64_t length = voice.clip->FrameCount();
        // Index in this buffer where the voice begins: anchored 300 frames after start, it leaves
        // the first 300 untouched. A voice anchored before start begins at 0.
        const std::int64_t first = std::max<std::int64_t>(0, voice.anchorTime - start);
        if (length == 0 || first >= frames)
            continue;
        const std::int16_t* samples = voice.clip->Samples().data();
        const float gain = voice.volume / AudioClip::k_scale;
        std::int64_t position = PositionAt(voice, start + first);
        for (std::int64_t i = first; i < frames; ++i) {
            if (position >= length) {
                if (!voice.bLoop)
                    break;
                position = 0;
            }
            out[i * 2] += static_cast<float>(samples[position * 2]) * gain;
            out[i * 2 + 1] += static_cast<float>(samples[position * 2 + 1]) * gain;
            ++position;
        }
    }
    // Limited only after all voices are summed: two samples of 0.7 add up to 1.4 and come out as
    // 1.
    for (int i = 0; i < frames * AudioClip::k_channels; ++i)
        out[i] = std::clamp(out[i], -1.0f, 1.0f);
    m_RenderTime += frames;
}

void Mixer::Skip(std::int64_t frames)
{
    std::lock_guard lock(m_Mutex);
    m_RenderTime += std::max<std::int64_t>(0, frames);
}

std::int64_t Mixer::Now() const
{
    std::lock_guard lock(m_Mutex);
    return m_CommandTime;
}

}
