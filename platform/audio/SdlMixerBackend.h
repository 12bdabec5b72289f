#pragma once

#include "platform/audio/AudioBackend.h"

#include <memory>

namespace platform::audio {

// The sound device through SDL_mixer: it opens the device in the mixer's format and feeds it from
// the Mixer in the audio thread; SDL_mixer also decodes the clips (WAV and OGG).
class SdlMixerBackend : public AudioBackend
{
public:
    static constexpr int k_bufferFrames = 1024;

    // Null (and a warning) when no sound device can be opened.
    static std::unique_ptr<SdlMixerBackend> Open();
    ~SdlMixerBackend() override;
    SdlMixerBackend(const SdlMixerBackend&) = delete;
    SdlMixerBackend& operator=(const SdlMixerBackend&) = delete;

    std::shared_ptr<const AudioClip> DecodeClip(std::span<const std::uint8_t> bytes, std::string name) override;
    void Update(double deltaSeconds) override;

private:
    SdlMixerBackend() = default;
    static void Feed(void* self, std::uint8_t* stream, int bytes);
};

}
