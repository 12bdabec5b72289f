#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/audio/Mixer.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>

namespace platform::audio {

// Where the mixed sound goes and which files can be decoded. The voices themselves live in the
// backend's Mixer, so every backend keeps time and positions the same way.
class AudioBackend
{
public:
    virtual ~AudioBackend() = default;

    // Null (and a warning) when the bytes are no sound this backend reads.
    virtual std::shared_ptr<const AudioClip> DecodeClip(std::span<const std::uint8_t> bytes, std::string name) = 0;
    // Once per frame, before the frame's audio commands, with the frame's unscaled time.
    virtual void Update(double deltaSeconds) = 0;

    Mixer& GetMixer() { return m_Mixer; }
    const Mixer& GetMixer() const { return m_Mixer; }

protected:
    Mixer m_Mixer;
};

}
