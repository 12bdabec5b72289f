/*
 * Holds raw pointers to the registered sources without owning them, and has each one reapply its
 * volume after the listener volume has changed.
 */
#include "platform/audio/AudioSystem.h"

#include "platform/audio/AudioSource.h"

#include <algorithm>

namespace platform::audio {

void AudioSystem::SetListenerVolume(float volume)
{
    m_ListenerVolume = std::clamp(volume, 0.0f, 1.0f);
    for (AudioSource* source : m_Sources)
        source->ApplyVolume();
}

void AudioSystem::Register(AudioSource& source)
{
    m_Sources.push_back(&source);
}

void AudioSystem::Unregister(AudioSource& source)
{
    std::erase(m_Sources, &source);
}

}
