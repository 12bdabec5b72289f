/*
 * Checks AudioSource and AudioSystem against a backend that records voices and plays nothing.
 * Tests set up sources, advance time with RunFrames and then compare either the source's own
 * position or the voices and start history the backend noted. At 44100 samples a second, a frame
 * of 1/60 s is 735 samples, and the expected positions follow from that.
 */
#include "platform/audio/AudioSource.h"

#include "platform/audio/AudioSystem.h"
#include "platform/audio/RecordingBackend.h"

#include <gtest/gtest.h>

namespace platform::audio {
namespace {

constexpr double k_frame = 1.0 / 60.0;

// Makes a stereo clip, hence two floats per frame; a length that is not a whole number of frames
// is cut down. The name is what the tests use to find the voice again.
std::shared_ptr<const AudioClip> Clip(std::string name, double seconds)
{
    const auto frames = static_cast<std::size_t>(seconds * AudioClip::k_sampleRate);
    return std::make_shared<const AudioClip>(std::move(name), std::vector<float>(frames * 2, 0.1f));
}

class AudioSourceTest : public testing::Test
{
protected:
    void RunFrames(int frames)
    {
        for (int i = 0; i < frames; ++i)
            m_Audio.Update(k_frame);
    }
    // Gives the volume of the first playing voice with this name, or -1 if there is none, so a
    // missing voice can be told from a silent one at 0.
    float PlayingVolume(const std::string& clipName) const
    {
        for (const VoiceState& voice : m_Backend.Playing()) {
            if (voice.clipName == clipName)
                return voice.volume;
        }
        return -1.0f;
    }

    RecordingBackend m_Backend;
    // Holds on to the backend, so it is declared after it and destroyed before it.
    AudioSystem m_Audio { m_Backend };
};

TEST_F(AudioSourceTest, LayersStartedInOneFrameFromOneSamplePlayInStep)
{
    std::vector<std::unique_ptr<AudioSource>> layers;
    for (int i = 0; i < 4; ++i) {
        layers.push_back(std::make_unique<AudioSource>(m_Audio));
        layers.back()->SetClip(Clip("defcon" + std::to_string(i + 2), 2.0));
    }
    const std::int64_t start = layers[0]->TimeSamples();
    for (auto& layer : layers) {
        layer->SetTimeSamples(start);
        layer->SetLoop(true);
        layer->Play();
    }
    RunFrames(150);
    // 150 frames are 110250 samples; the two-second loop is 88200 long, so each layer has wrapped
    // once and stands at 22050.
    const std::int64_t expected = (150 * AudioClip::k_sampleRate / 60) % (2 * AudioClip::k_sampleRate);
    for (auto& layer : layers)
        EXPECT_EQ(layer->TimeSamples(), expected);
}

TEST_F(AudioSourceTest, ALayerJoinedLaterAtTheRunningPositionStaysInStep)
{
    AudioSource running(m_Audio);
    AudioSource joining(m_Audio);
    running.SetClip(Clip("a", 1.0));
    joining.SetClip(Clip("b", 1.0));
    running.SetLoop(true);
    joining.SetLoop(true);
    running.Play();
    RunFrames(37);
    // The running source is at 37 * 735 = 27195 here. The five steps below add 115 frames, which
    // takes both one-second loops past their end twice, so the wrap is compared too.
    joining.SetTimeSamples(running.TimeSamples());
    joining.Play();
    for (int i = 0; i < 5; ++i) {
        RunFrames(23);
        EXPECT_EQ(joining.TimeSamples(), running.TimeSamples());
    }
}

TEST_F(AudioSourceTest, TimeAdvancesByWholeSamplesWithoutDrift)
{
    AudioSource source(m_Audio);
    source.SetClip(Clip("long", 10.0));
    source.Play();
    // 1/60 has no exact binary form, so adding up seconds could end a sample off; the position
    // must be exactly 132300.
    RunFrames(60 * 3);
    EXPECT_EQ(source.TimeSamples(), 3 * AudioClip::k_sampleRate);
}

TEST_F(AudioSourceTest, AClipWithoutLoopEndsAndItsPositionGoesBackToZero)
{
    AudioSource source(m_Audio);
    source.SetClip(Clip("turn1", 0.5));
    source.Play();
    // Half a second is 22050 samples, or 30 frames. After 29 the clip is at 21315 and still
    // sounds; two more take it clearly past the end.
    RunFrames(29);
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_GT(source.TimeSamples(), 0);
    RunFrames(2);
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(source.TimeSamples(), 0);
}

TEST_F(AudioSourceTest, PlayStartsFromTheSetPositionAndStopResetsIt)
{
    AudioSource source(m_Audio);
    source.SetClip(Clip("music", 1.0));
    source.SetTimeSamples(1000);
    EXPECT_EQ(source.TimeSamples(), 1000);
    source.Play();
    ASSERT_EQ(m_Backend.History().size(), 1u);
    EXPECT_EQ(m_Backend.History().back().voice.position, 1000);
    source.Stop();
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(source.TimeSamples(), 0);

    // Ten seconds into a one-second clip is clamped to its last sample, 44099.
    source.SetTimeSamples(10 * AudioClip::k_sampleRate);
    EXPECT_EQ(source.TimeSamples(), AudioClip::k_sampleRate - 1);
    // A new clip starts at 0 and does not inherit the position of the old one.
    source.SetClip(Clip("other", 1.0));
    EXPECT_EQ(source.TimeSamples(), 0);
}

TEST_F(AudioSourceTest, OneShotsOverlapEachOtherAndThePlayingClip)
{
    AudioSource source(m_Audio);
    source.SetClip(Clip("ambience", 5.0));
    source.SetVolume(0.5f);
    source.Play();
    source.PlayOneShot(Clip("PlaceInfluence", 0.2));
    RunFrames(3);
    // A one-shot's scale multiplies the source's volume: 0.5 * 0.5 = 0.25. It starts three frames
    // after the first one, so the start times differ by 2205 samples.
    source.PlayOneShot(Clip("PlaceInfluence", 0.2), 0.5f);
    EXPECT_EQ(m_Backend.Playing().size(), 3u);
    EXPECT_FLOAT_EQ(m_Backend.History()[1].voice.volume, 0.5f);
    EXPECT_FLOAT_EQ(m_Backend.History()[2].voice.volume, 0.25f);
    EXPECT_EQ(m_Backend.History()[2].startTime - m_Backend.History()[1].startTime, 3 * AudioClip::k_sampleRate / 60);

    // A one-shot of 0.2 s lasts 12 frames. The first is now 13 frames old and gone, the second 10
    // frames old and still sounding beside the clip.
    RunFrames(10);
    EXPECT_EQ(m_Backend.Playing().size(), 2u);
    source.Stop();
    EXPECT_TRUE(m_Backend.Playing().empty());
}

TEST_F(AudioSourceTest, AOneShotAloneMakesTheSourcePlaying)
{
    AudioSource source(m_Audio);
    source.PlayOneShot(Clip("CardDrawn", 0.1));
    EXPECT_TRUE(source.IsPlaying());
    // 0.1 s is six frames, so the seventh is past the end.
    RunFrames(7);
    EXPECT_FALSE(source.IsPlaying());
}

TEST_F(AudioSourceTest, TheListenerVolumeScalesOnlySourcesThatDoNotIgnoreIt)
{
    AudioSource music(m_Audio);
    AudioSource effects(m_Audio);
    music.SetIgnoreListenerVolume(true);
    music.SetVolume(0.5f);
    music.SetClip(Clip("music", 5.0));
    music.Play();
    effects.SetClip(Clip("effect", 5.0));
    effects.Play();
    effects.PlayOneShot(Clip("shot", 5.0), 0.5f);

    // No Update runs between this call and the checks: the change must reach voices that already
    // play. The shot ends at 1 * 0.5 * 0.5 = 0.25.
    m_Audio.SetListenerVolume(0.5f);
    EXPECT_FLOAT_EQ(PlayingVolume("music"), 0.5f);
    EXPECT_FLOAT_EQ(PlayingVolume("effect"), 0.5f);
    EXPECT_FLOAT_EQ(PlayingVolume("shot"), 0.25f);

    m_Audio.SetListenerVolume(0.0f);
    EXPECT_FLOAT_EQ(PlayingVolume("music"), 0.5f);
    EXPECT_FLOAT_EQ(PlayingVolume("effect"), 0.0f);
    EXPECT_FLOAT_EQ(PlayingVolume("shot"), 0.0f);

    // The listener volume is still 0, so the switch alone brings the effect back to full volume.
    effects.SetIgnoreListenerVolume(true);
    EXPECT_FLOAT_EQ(PlayingVolume("effect"), 1.0f);
    // Values above 1 are clamped to 1.
    m_Audio.SetListenerVolume(7.0f);
    EXPECT_FLOAT_EQ(m_Audio.ListenerVolume(), 1.0f);
}

TEST_F(AudioSourceTest, ADestroyedSourceStopsWhatItPlays)
{
    {
        AudioSource source(m_Audio);
        source.SetClip(Clip("music", 5.0));
        source.Play();
        source.PlayOneShot(Clip("shot", 5.0));
        EXPECT_EQ(m_Backend.Playing().size(), 2u);
    }
    EXPECT_TRUE(m_Backend.Playing().empty());
    // Would reach the destroyed source if the system still kept it.
    m_Audio.SetListenerVolume(0.3f);
}

}
}
