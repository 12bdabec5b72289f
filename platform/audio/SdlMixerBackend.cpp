/*
 * Opens the audio device and connects it to the mixer, whose Render then runs on SDL's audio
 * thread through Feed. Open undoes its earlier steps when the device fails, and the destructor
 * releases everything in reverse order. Update marks the frame from which the main thread's
 * commands are timed. DecodeClip leaves Ogg data to AudioClip and gives other formats to
 * SDL_mixer.
 */
#include "platform/audio/SdlMixerBackend.h"

#include "platform/log/Log.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <climits>
#include <cstring>

namespace platform::audio {

std::unique_ptr<SdlMixerBackend> SdlMixerBackend::Open()
{
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log::Warning("No sound: {}", SDL_GetError());
        return nullptr;
    }
    if ((Mix_Init(MIX_INIT_OGG) & MIX_INIT_OGG) == 0)
        log::Warning("OGG sounds cannot be read: {}", Mix_GetError());
    // No format changes allowed: SDL converts to the device, so clips and the hook speak the mixer's format.
    if (Mix_OpenAudioDevice(AudioClip::k_sampleRate, AUDIO_F32SYS, AudioClip::k_channels, k_bufferFrames, nullptr, 0)
        != 0) {
        log::Warning("No sound device: {}", Mix_GetError());
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    std::unique_ptr<SdlMixerBackend> backend(new SdlMixerBackend());
    backend->m_Mixer.SetLead(k_bufferFrames);
    // Hooked last, since the audio thread may call Feed from here on. The hook keeps a raw
    // pointer, so the backend must stay alive until it is removed.
    Mix_HookMusic(&SdlMixerBackend::Feed, backend.get());
    return backend;
}

SdlMixerBackend::~SdlMixerBackend()
{
    // The hook goes first, so the audio thread no longer reaches this object while it is torn
    // down.
    Mix_HookMusic(nullptr, nullptr);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlMixerBackend::Feed(void* self, std::uint8_t* stream, int bytes)
{
    auto* backend = static_cast<SdlMixerBackend*>(self);
    const int frames = bytes / static_cast<int>(sizeof(float) * AudioClip::k_channels);
    backend->m_Mixer.Render(reinterpret_cast<float*>(stream), frames);
}

std::shared_ptr<const AudioClip> SdlMixerBackend::DecodeClip(std::span<const std::uint8_t> bytes, std::string name)
{
    if (bytes.size() > static_cast<std::size_t>(INT_MAX)) {
        log::Warning("The sound {} is too large", name);
        return nullptr;
    }
    // Our own decoder for Ogg, so the game sounds the same whichever SDL_mixer is installed.
    if (AudioClip::IsOgg(bytes))
        return AudioClip::FromOgg(bytes, std::move(name));
    Mix_Chunk* chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1);
    if (!chunk) {
        log::Warning("Cannot read the sound {}: {}", name, Mix_GetError());
        return nullptr;
    }
    // SDL_mixer converts the chunk to the format the device was opened with, so its bytes are
    // floats: 8000 bytes make 2000 samples.
    std::vector<float> samples(chunk->alen / sizeof(float));
    std::memcpy(samples.data(), chunk->abuf, samples.size() * sizeof(float));
    Mix_FreeChunk(chunk);
    return std::make_shared<const AudioClip>(std::move(name), std::move(samples));
}

void SdlMixerBackend::Update(double)
{
    m_Mixer.MarkFrame();
}

}
