/*
 * Builds a complete WAV file in a string, header first and then the interleaved samples, for tests
 * that decode sound.
 */
#pragma once

#include <cmath>
#include <cstdint>
#include <functional>
#include <string>

namespace platform::test {

// A PCM WAV file written byte by byte, so tests need no sound files on disk. The sample function
// gives each frame and channel a value in -1..1.
inline std::string MakeWav(
    int frames, int channels, int rate, int bitsPerSample = 16,
    const std::function<double(int frame, int channel)>& sample = [](int, int) { return 0.25; })
{
    std::string bytes;
    // Appends the low size bytes of value, lowest first, as WAV requires: 44100 is 0xAC44 and
    // becomes 44 AC.
    auto put = [&bytes](std::uint32_t value, int size) {
        for (int i = 0; i < size; ++i)
            bytes.push_back(static_cast<char>((value >> (8 * i)) & 0xff));
    };
    const int bytesPerSample = bitsPerSample / 8;
    const std::uint32_t dataSize = static_cast<std::uint32_t>(frames * channels * bytesPerSample);
    bytes += "RIFF";
    // The RIFF size leaves out its own first 8 bytes: of the 44-byte header 36 remain, plus the
    // data.
    put(36 + dataSize, 4);
    bytes += "WAVEfmt ";
    put(16, 4);
    // Format 1 is uncompressed PCM.
    put(1, 2);
    put(static_cast<std::uint32_t>(channels), 2);
    put(static_cast<std::uint32_t>(rate), 4);
    put(static_cast<std::uint32_t>(rate * channels * bytesPerSample), 4);
    put(static_cast<std::uint32_t>(channels * bytesPerSample), 2);
    put(static_cast<std::uint32_t>(bitsPerSample), 2);
    bytes += "data";
    put(dataSize, 4);
    for (int frame = 0; frame < frames; ++frame) {
        for (int channel = 0; channel < channels; ++channel) {
            const double value = sample(frame, channel);
            // 8-bit WAV samples are unsigned around 128, wider ones signed: 0.25 becomes 160 or
            // 8192. A negative 16-bit value is sign-extended by the cast, but put keeps just its
            // two low bytes, so -0.5 is -16384 and is written as 00 C0.
            if (bitsPerSample == 8)
                put(static_cast<std::uint32_t>(std::lround(128 + value * 127)), 1);
            else
                put(static_cast<std::uint32_t>(static_cast<std::int16_t>(std::lround(value * 32767))), 2);
        }
    }
    return bytes;
}

}
