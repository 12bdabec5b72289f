/*
 * Checks the SDL_mixer backend through SDL's dummy audio driver: decoding a WAV, playing the clip
 * through an AudioSystem and an AudioSource, and refusing bad bytes. Each test opens its own
 * backend first and stops if that fails.
 */
#include "platform/audio/SdlMixerBackend.h"

#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "tests/platform/audio/WavFile.h"
#include "tests/platform/log/LogCapture.h"
#include "tests/platform/store/TempFolder.h"

#include <cstdlib>
#include <gtest/gtest.h>

namespace platform::audio {
namespace {

// SDL's dummy driver, so no sound card is needed; set here too since the test's environment may not carry it.
std::unique_ptr<SdlMixerBackend> OpenDummy()
{
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    // The driver name has to be set before this call, since SDL reads it when audio is
    // initialised.
    return SdlMixerBackend::Open();
}

TEST(SdlMixerBackend, DecodesWavIntoTheMixerFormatAndPlaysIt)
{
    auto backend = OpenDummy();
    ASSERT_TRUE(backend);
    const std::string wav = test::MakeWav(2205, 1, 22050);
    const auto clip = backend->DecodeClip(test::AsBytes(wav), "Sounds/click");
    ASSERT_TRUE(clip);
    // 2205 frames at 22050 Hz are 0.1 s, which is 4410 frames at 44100 Hz, give or take the
    // resampler's edges.
    EXPECT_NEAR(static_cast<double>(clip->FrameCount()), 4410, 16);
    EXPECT_NEAR(clip->Sample(100), 0.25f, 1e-3f);

    // Declared after the backend and before the source, so destruction runs source, system,
    // backend.
    AudioSystem audio(*backend);
    AudioSource source(audio);
    source.SetClip(clip);
    source.SetLoop(true);
    source.Play();
    audio.Update(1.0 / 60.0);
    EXPECT_TRUE(source.IsPlaying());
    source.Stop();
    EXPECT_FALSE(source.IsPlaying());
}

TEST(SdlMixerBackend, UnreadableBytesGiveNoClip)
{
    auto backend = OpenDummy();
    ASSERT_TRUE(backend);
    // Starts after the backend is open, so only warnings from decoding are counted.
    test::LogCapture capture;
    EXPECT_FALSE(backend->DecodeClip(test::AsBytes("OggS but not really"), "bad"));
    EXPECT_EQ(capture.Count(log::ELevel::Warning), 1);
}

}
}
