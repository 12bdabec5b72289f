/*
 * Checks how WAV and Ogg bytes become clips of interleaved stereo floats at the mixer's rate.
 * Input is built in memory with MakeWav, so expected samples and lengths can be computed; broken
 * input must give no clip and exactly one warning.
 */
#include "platform/audio/AudioClip.h"

#include "tests/platform/audio/WavFile.h"
#include "tests/platform/log/LogCapture.h"
#include "tests/platform/store/TempFolder.h"

#include <gtest/gtest.h>

namespace platform::audio {
namespace {

TEST(AudioClip, WavIsConvertedToStereoFloatAtTheMixerRate)
{
    // The left channel stays at 0.5 while the right one alternates, -0.5 on odd frames, so swapped
    // channels or shifted frames would show.
    const std::string wav = test::MakeWav(441, 2, AudioClip::k_sampleRate, 16, [](int frame, int channel) {
        return channel == 0 ? 0.5 : (frame % 2 ? -0.5 : 0.5);
    });
    const auto clip = AudioClip::FromWav(test::AsBytes(wav), "Sounds/step");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->Name(), "Sounds/step");
    ASSERT_EQ(clip->FrameCount(), 441);
    EXPECT_NEAR(clip->Sample(0), 0.5f, 1e-3f);
    // Samples are indexed as frame * 2 + channel: this is the right channel of frame 1.
    EXPECT_NEAR(clip->Sample(2 * 1 + 1), -0.5f, 1e-3f);
    EXPECT_NEAR(clip->LengthSeconds(), 0.01, 1e-9);
}

TEST(AudioClip, OtherRatesAndChannelCountsAreConverted)
{
    // One second of 8-bit mono at 22050 Hz becomes about one second at the mixer's rate; the
    // margin of 64 frames leaves room for the resampler.
    const auto mono = AudioClip::FromWav(test::AsBytes(test::MakeWav(22050, 1, 22050, 8)), "mono8");
    ASSERT_TRUE(mono);
    EXPECT_NEAR(static_cast<double>(mono->FrameCount()), AudioClip::k_sampleRate, 64);
    // An even index is a left sample and the next one its right partner; both come from the single
    // mono channel.
    EXPECT_NEAR(mono->Sample(AudioClip::k_sampleRate), mono->Sample(AudioClip::k_sampleRate + 1), 1e-6f);
}

TEST(AudioClip, UnreadableBytesGiveNoClipAndAWarning)
{
    const std::string wav = test::MakeWav(100, 1, 44100);
    const std::string cases[] = { "", "not a wav file", wav.substr(0, 20), "RIFF\x10\0\0\0WAVEdata" };
    for (const std::string& bytes : cases) {
        test::LogCapture capture;
        EXPECT_FALSE(AudioClip::FromWav(test::AsBytes(bytes), "bad"));
        EXPECT_EQ(capture.Count(log::ELevel::Warning), 1);
    }
}

TEST(AudioClip, DecodeTellsOggFromWavAndRefusesABrokenOgg)
{
    const std::string wav = test::MakeWav(100, 2, AudioClip::k_sampleRate);
    const auto clip = AudioClip::Decode(test::AsBytes(wav), "wav");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->FrameCount(), 100);
    // The explicit length of 6 keeps the zero byte, where a plain literal would end.
    const std::string brokenOgg[] = { "OggS", std::string("OggS\0\2", 6) + std::string(200, 'x') };
    for (const std::string& bytes : brokenOgg) {
        test::LogCapture capture;
        EXPECT_TRUE(AudioClip::IsOgg(test::AsBytes(bytes)));
        EXPECT_FALSE(AudioClip::Decode(test::AsBytes(bytes), "bad.ogg"));
        EXPECT_EQ(capture.Count(log::ELevel::Warning), 1);
    }
}

}
}
