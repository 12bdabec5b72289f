#include "platform/audio/AudioClip.h"

#include "platform/log/Log.h"

#include <SDL.h>
#include <algorithm>
#include <climits>
#include <cstring>

namespace platform::audio {

AudioClip::AudioClip(std::string name, std::vector<float> samples)
    : m_Name(std::move(name)), m_Samples(std::move(samples))
{
    // A trailing half frame cannot be played; dropping it keeps FrameCount exact.
    m_Samples.resize(m_Samples.size() - m_Samples.size() % k_channels);
}

std::shared_ptr<const AudioClip> AudioClip::FromWav(std::span<const std::uint8_t> bytes, std::string name)
{
    if (bytes.size() > static_cast<std::size_t>(INT_MAX)) {
        log::Warning("The sound {} is too large", name);
        return nullptr;
    }
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SDL_AudioSpec spec {};
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    if (!stream || !SDL_LoadWAV_RW(stream, 1, &spec, &buffer, &length)) {
        log::Warning("Cannot read the sound {}: {}", name, SDL_GetError());
        return nullptr;
    }
    SDL_AudioCVT convert {};
    const int built
        = SDL_BuildAudioCVT(&convert, spec.format, spec.channels, spec.freq, AUDIO_F32SYS, k_channels, k_sampleRate);
    if (built < 0) {
        SDL_FreeWAV(buffer);
        log::Warning("Cannot convert the sound {}: {}", name, SDL_GetError());
        return nullptr;
    }
    std::vector<std::uint8_t> work(static_cast<std::size_t>(length)
                                   * static_cast<std::size_t>(std::max(1, convert.len_mult)));
    std::memcpy(work.data(), buffer, length);
    SDL_FreeWAV(buffer);
    convert.buf = work.data();
    convert.len = static_cast<int>(length);
    if (built > 0 && SDL_ConvertAudio(&convert) != 0) {
        log::Warning("Cannot convert the sound {}: {}", name, SDL_GetError());
        return nullptr;
    }
    const std::size_t converted = built > 0 ? static_cast<std::size_t>(convert.len_cvt) : length;
    std::vector<float> samples(converted / sizeof(float));
    std::memcpy(samples.data(), work.data(), samples.size() * sizeof(float));
    return std::make_shared<const AudioClip>(std::move(name), std::move(samples));
}

}
