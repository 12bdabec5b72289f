#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace platform::audio {

// Decoded sound, ready to mix: interleaved stereo float samples at the mixer's rate. Every clip is
// converted to that one format when it is loaded, so sample positions of clips of equal length
// mean the same moment and layered loops can be started in step.
class AudioClip
{
public:
    static constexpr int k_sampleRate = 44100;
    static constexpr int k_channels = 2;

    AudioClip(std::string name, std::vector<float> samples);

    // A RIFF WAV file in any format SDL reads, converted; null (and a warning) when unreadable.
    static std::shared_ptr<const AudioClip> FromWav(std::span<const std::uint8_t> bytes, std::string name);

    const std::string& Name() const { return m_Name; }
    const std::vector<float>& Samples() const { return m_Samples; }
    // Length in sample frames (one frame holds a sample per channel).
    std::int64_t FrameCount() const { return static_cast<std::int64_t>(m_Samples.size() / k_channels); }
    double LengthSeconds() const { return static_cast<double>(FrameCount()) / k_sampleRate; }

private:
    std::string m_Name;
    std::vector<float> m_Samples;
};

}
