/*
 * Plays one clip and any number of one-shots by holding voice ids of the system's mixer. The
 * clip's voice and the one-shots are kept apart: a new clip or a new Play ends only the former,
 * Stop ends both. While the clip is not playing, m_StartPosition holds its position; Play hands
 * that to the mixer and resets it, and the mixer's own position counts from then on.
 */
#include "platform/audio/AudioSource.h"

#include "platform/audio/AudioSystem.h"

#include <algorithm>

namespace platform::audio {

AudioSource::AudioSource(AudioSystem& system) : m_System(system)
{
    m_System.Register(*this);
}

AudioSource::~AudioSource()
{
    // Both steps use the system, so it must outlive its sources.
    Stop();
    m_System.Unregister(*this);
}

void AudioSource::SetClip(std::shared_ptr<const AudioClip> clip)
{
    if (m_Voice != k_noVoice)
        m_System.GetMixer().Stop(m_Voice);
    m_Voice = k_noVoice;
    m_StartPosition = 0;
    m_Clip = std::move(clip);
}

void AudioSource::Play()
{
    Mixer& mixer = m_System.GetMixer();
    if (m_Voice != k_noVoice)
        mixer.Stop(m_Voice);
    m_Voice = mixer.Start(m_Clip, m_StartPosition, m_bLoop, EffectiveVolume());
    m_StartPosition = 0;
}

void AudioSource::Stop()
{
    Mixer& mixer = m_System.GetMixer();
    if (m_Voice != k_noVoice)
        mixer.Stop(m_Voice);
    for (const OneShot& shot : m_OneShots)
        mixer.Stop(shot.voice);
    m_Voice = k_noVoice;
    m_OneShots.clear();
    m_StartPosition = 0;
}

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale)
{
    // Clearing out ended shots here keeps the list from growing with every shot ever played.
    ForgetEndedOneShots();
    const float scale = std::max(0.0f, volumeScale);
    const VoiceId voice = m_System.GetMixer().Start(std::move(clip), 0, false, EffectiveVolume() * scale);
    if (voice != k_noVoice)
        m_OneShots.push_back({ voice, scale });
}

bool AudioSource::IsClipPlaying() const
{
    // The id stays set after a clip runs out, so only the mixer can tell whether it still sounds.
    return m_Voice != k_noVoice && m_System.GetMixer().IsPlaying(m_Voice);
}

bool AudioSource::IsPlaying() const
{
    const Mixer& mixer = m_System.GetMixer();
    return IsClipPlaying() || std::any_of(m_OneShots.begin(), m_OneShots.end(), [&mixer](const OneShot& shot) {
               return mixer.IsPlaying(shot.voice);
           });
}

void AudioSource::ForgetEndedOneShots()
{
    const Mixer& mixer = m_System.GetMixer();
    std::erase_if(m_OneShots, [&mixer](const OneShot& shot) { return !mixer.IsPlaying(shot.voice); });
}

void AudioSource::SetLoop(bool bLoop)
{
    m_bLoop = bLoop;
    if (m_Voice != k_noVoice)
        m_System.GetMixer().SetLoop(m_Voice, bLoop);
}

void AudioSource::SetVolume(float volume)
{
    m_Volume = std::clamp(volume, 0.0f, 1.0f);
    ApplyVolume();
}

void AudioSource::SetIgnoreListenerVolume(bool bIgnore)
{
    m_bIgnoreListenerVolume = bIgnore;
    ApplyVolume();
}

float AudioSource::EffectiveVolume() const
{
    return m_Volume * (m_bIgnoreListenerVolume ? 1.0f : m_System.ListenerVolume());
}

void AudioSource::ApplyVolume()
{
    Mixer& mixer = m_System.GetMixer();
    const float volume = EffectiveVolume();
    if (m_Voice != k_noVoice)
        mixer.SetVolume(m_Voice, volume);
    // Each shot keeps its own scale: volume 0.5, listener volume 0.8 and scale 0.5 give 0.2.
    for (const OneShot& shot : m_OneShots)
        mixer.SetVolume(shot.voice, volume * shot.scale);
}

std::int64_t AudioSource::TimeSamples() const
{
    return IsClipPlaying() ? m_System.GetMixer().Position(m_Voice) : m_StartPosition;
}

void AudioSource::SetTimeSamples(std::int64_t position)
{
    const std::int64_t length = m_Clip ? m_Clip->FrameCount() : 0;
    // The last frame is the highest position, 44099 for a clip of 44100 frames. Without a clip the
    // inner max keeps the upper bound at 0, since clamp needs bounds in order.
    position = std::clamp<std::int64_t>(position, 0, std::max<std::int64_t>(0, length - 1));
    if (IsClipPlaying())
        m_System.GetMixer().SetPosition(m_Voice, position);
    else
        m_StartPosition = position;
}

}
