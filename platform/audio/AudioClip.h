#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace platform::audio {

// Decoded sound, ready to mix: interleaved stereo 16-bit samples at the mixer's rate (half the
// memory of floats, which matters for minutes of layered music). Every clip is converted to that
// one format when it is loaded, so sample positions of clips of equal length mean the same moment
// and layered loops can be started in step.
class AudioClip
{
public:
    static constexpr int k_sampleRate = 44100;
    static constexpr int k_channels = 2;

    static constexpr float k_scale = 32767.0f;

    // Samples from -1 to 1, clamped.
    AudioClip(std::string name, const std::vector<float>& samples);
    AudioClip(std::string name, std::vector<std::int16_t> samples);

    // A RIFF WAV file in any format SDL reads, converted; null (and a warning) when unreadable.
    static std::shared_ptr<const AudioClip> FromWav(std::span<const std::uint8_t> bytes, std::string name);
    // An Ogg Vorbis file, mono or stereo at the mixer's rate; null (and a warning) when unreadable.
    static std::shared_ptr<const AudioClip> FromOgg(std::span<const std::uint8_t> bytes, std::string name);
    // Ogg Vorbis or WAV, told apart by their first bytes.
    static std::shared_ptr<const AudioClip> Decode(std::span<const std::uint8_t> bytes, std::string name);
    static bool IsOgg(std::span<const std::uint8_t> bytes);

    const std::string& Name() const { return m_Name; }
    const std::vector<std::int16_t>& Samples() const { return m_Samples; }
    // One sample from -1 to 1.
    float Sample(std::size_t index) const { return static_cast<float>(m_Samples[index]) / k_scale; }
    // Length in sample frames (one frame holds a sample per channel).
    std::int64_t FrameCount() const { return static_cast<std::int64_t>(m_Samples.size() / k_channels); }
    double LengthSeconds() const { return static_cast<double>(FrameCount()) / k_sampleRate; }

private:
    std::string m_Name;
    std::vector<std::int16_t> m_Samples;
};

}
