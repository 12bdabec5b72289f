#include "platform/audio/AudioSource.h"

#include "platform/audio/AudioSystem.h"

#include <algorithm>

namespace platform::audio {

AudioSource::AudioSource(AudioSystem& system)
    : m_system(system)
{
    m_system.Register(*this);
}

AudioSource::~AudioSource()
{
    Stop();
    m_system.Unregister(*this);
}

void AudioSource::SetClip(std::shared_ptr<const AudioClip> clip)
{
    if (m_voice != k_noVoice)
        m_system.GetMixer().Stop(m_voice);
    m_voice = k_noVoice;
    m_startPosition = 0;
    m_clip = std::move(clip);
}

void AudioSource::Play()
{
    Mixer& mixer = m_system.GetMixer();
    if (m_voice != k_noVoice)
        mixer.Stop(m_voice);
    m_voice = mixer.Start(m_clip, m_startPosition, m_bLoop, EffectiveVolume());
    m_startPosition = 0;
}

void AudioSource::Stop()
{
    Mixer& mixer = m_system.GetMixer();
    if (m_voice != k_noVoice)
        mixer.Stop(m_voice);
    for (const OneShot& shot : m_oneShots)
        mixer.Stop(shot.voice);
    m_voice = k_noVoice;
    m_oneShots.clear();
    m_startPosition = 0;
}

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale)
{
    ForgetEndedOneShots();
    const float scale = std::max(0.0f, volumeScale);
    const VoiceId voice = m_system.GetMixer().Start(std::move(clip), 0, false, EffectiveVolume() * scale);
    if (voice != k_noVoice)
        m_oneShots.push_back({ voice, scale });
}

bool AudioSource::IsClipPlaying() const
{
    return m_voice != k_noVoice && m_system.GetMixer().IsPlaying(m_voice);
}

bool AudioSource::IsPlaying() const
{
    const Mixer& mixer = m_system.GetMixer();
    return IsClipPlaying() || std::any_of(m_oneShots.begin(), m_oneShots.end(), [&mixer](const OneShot& shot) { return mixer.IsPlaying(shot.voice); });
}

void AudioSource::ForgetEndedOneShots()
{
    const Mixer& mixer = m_system.GetMixer();
    std::erase_if(m_oneShots, [&mixer](const OneShot& shot) { return !mixer.IsPlaying(shot.voice); });
}

void AudioSource::SetLoop(bool bLoop)
{
    m_bLoop = bLoop;
    if (m_voice != k_noVoice)
        m_system.GetMixer().SetLoop(m_voice, bLoop);
}

void AudioSource::SetVolume(float volume)
{
    m_volume = std::clamp(volume, 0.0f, 1.0f);
    ApplyVolume();
}

void AudioSource::SetIgnoreListenerVolume(bool bIgnore)
{
    m_bIgnoreListenerVolume = bIgnore;
    ApplyVolume();
}

float AudioSource::EffectiveVolume() const
{
    return m_volume * (m_bIgnoreListenerVolume ? 1.0f : m_system.ListenerVolume());
}

void AudioSource::ApplyVolume()
{
    Mixer& mixer = m_system.GetMixer();
    const float volume = EffectiveVolume();
    if (m_voice != k_noVoice)
        mixer.SetVolume(m_voice, volume);
    for (const OneShot& shot : m_oneShots)
        mixer.SetVolume(shot.voice, volume * shot.scale);
}

std::int64_t AudioSource::TimeSamples() const
{
    return IsClipPlaying() ? m_system.GetMixer().Position(m_voice) : m_startPosition;
}

void AudioSource::SetTimeSamples(std::int64_t position)
{
    const std::int64_t length = m_clip ? m_clip->FrameCount() : 0;
    position = std::clamp<std::int64_t>(position, 0, std::max<std::int64_t>(0, length - 1));
    if (IsClipPlaying())
        m_system.GetMixer().SetPosition(m_voice, position);
    else
        m_startPosition = position;
}

}
