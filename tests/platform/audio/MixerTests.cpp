/*
 * Checks the mixing itself, with no audio device: voices are started on clips of one constant
 * value, and Render or Skip moves the output on. Since every sample of a clip is equal, the sum in
 * a frame shows which voices sound there. MarkFrame fixes the time at which commands take effect
 * and positions are read, so tests call it after rendering and before asking for a position.
 */
#include "platform/audio/Mixer.h"

#include <gtest/gtest.h>

namespace platform::audio {
namespace {

// Clips hold 16-bit samples: what comes out is within one step of what went in.
constexpr float k_sampleStep = 1.0f / 16384;

// A clip whose every sample is the same value, so mixed output shows which voices sound.
std::shared_ptr<const AudioClip> ConstantClip(std::int64_t frames, float value)
{
    return std::make_shared<const AudioClip>("constant",
                                             std::vector<float>(static_cast<std::size_t>(frames * 2), value));
}

std::vector<float> Render(Mixer& mixer, int frames)
{
    // Filled with -9, far outside the sample range, so any part Render leaves unwritten stands
    // out.
    std::vector<float> out(static_cast<std::size_t>(frames * 2), -9.0f);
    mixer.Render(out.data(), frames);
    return out;
}

TEST(Mixer, VoicesAddUpScaledByTheirVolumesAndClip)
{
    Mixer mixer;
    // The voices add up to 0.25 * 1 + 0.5 * 0.5 = 0.5. Index 19 is the right sample of the tenth
    // and last frame.
    mixer.Start(ConstantClip(100, 0.25f), 0, false, 1.0f);
    const VoiceId half = mixer.Start(ConstantClip(100, 0.5f), 0, false, 0.5f);
    auto out = Render(mixer, 10);
    EXPECT_NEAR(out[0], 0.5f, k_sampleStep);
    EXPECT_NEAR(out[19], 0.5f, k_sampleStep);

    // The sum is now 0.25 + 0.5 + 0.5 = 1.25, which must come out as 1.
    mixer.SetVolume(half, 1.0f);
    mixer.Start(ConstantClip(100, 0.5f), 0, false, 1.0f);
    out = Render(mixer, 10);
    EXPECT_NEAR(out[0], 1.0f, k_sampleStep);
}

TEST(Mixer, AOneShotStopsAtItsEndAndALoopWrapsWithinABuffer)
{
    Mixer mixer;
    const VoiceId once = mixer.Start(ConstantClip(4, 0.5f), 0, false, 1.0f);
    // The three-frame loop has to wrap twice within one buffer of eight, ending at 8 % 3 = 2. Once
    // the other voice ends after frame 3, only its 0.25 remains.
    const VoiceId loop = mixer.Start(ConstantClip(3, 0.25f), 0, true, 1.0f);
    const auto out = Render(mixer, 8);
    for (int frame = 0; frame < 8; ++frame)
        EXPECT_NEAR(out[frame * 2], frame < 4 ? 0.75f : 0.25f, k_sampleStep) << frame;
    mixer.MarkFrame();
    EXPECT_FALSE(mixer.IsPlaying(once));
    EXPECT_EQ(mixer.Position(once), 0);
    EXPECT_TRUE(mixer.IsPlaying(loop));
    EXPECT_EQ(mixer.Position(loop), 8 % 3);
}

TEST(Mixer, WithALeadAVoiceStartedAfterABufferWasTakenLosesNothing)
{
    Mixer mixer;
    // Both starts belong to a mark made at 0 mixed frames, so with a lead of 16 they sound from
    // frame 16, whichever buffer was taken in between.
    mixer.SetLead(16);
    mixer.MarkFrame();
    const VoiceId first = mixer.Start(ConstantClip(40, 0.5f), 0, false, 1.0f);
    // The audio thread takes a buffer between the two starts of the same frame.
    const auto early = Render(mixer, 10);
    const VoiceId second = mixer.Start(ConstantClip(40, 0.5f), 0, false, 1.0f);
    EXPECT_NEAR(early[0], 0.0f, k_sampleStep);
    EXPECT_NEAR(early[19], 0.0f, k_sampleStep);

    const auto later = Render(mixer, 10);
    // This buffer covers frames 10 to 19: index 5 is frame 15, still silent, and index 6 is frame
    // 16, where both voices give 0.5 + 0.5.
    EXPECT_NEAR(later[2 * 5], 0.0f, k_sampleStep);
    EXPECT_NEAR(later[2 * 6], 1.0f, k_sampleStep);
    mixer.MarkFrame();
    EXPECT_EQ(mixer.Position(first), mixer.Position(second));
    // Positions read at the command time too: what is mixed so far plus the lead.
    EXPECT_EQ(mixer.Position(first), 20 + 16 - 16);
}

TEST(Mixer, TurningLoopOffLetsTheCurrentPassFinish)
{
    Mixer mixer;
    const VoiceId voice = mixer.Start(ConstantClip(100, 0.5f), 0, true, 1.0f);
    // 250 frames are two full passes of 100 and half of a third. With looping off, 49 more reach
    // frame 99, and the single one after that ends the voice.
    mixer.Skip(250);
    mixer.MarkFrame();
    mixer.SetLoop(voice, false);
    EXPECT_EQ(mixer.Position(voice), 50);
    mixer.Skip(49);
    mixer.MarkFrame();
    EXPECT_TRUE(mixer.IsPlaying(voice));
    mixer.Skip(1);
    mixer.MarkFrame();
    EXPECT_FALSE(mixer.IsPlaying(voice));
    EXPECT_TRUE(mixer.Voices().empty());
}

TEST(Mixer, PositionsAreClampedOrWrapped)
{
    Mixer mixer;
    const VoiceId loop = mixer.Start(ConstantClip(100, 0.5f), 250, true, 1.0f);
    EXPECT_EQ(mixer.Position(loop), 50);
    // A negative position becomes 0 even for a loop; it does not wrap back from the end.
    mixer.SetPosition(loop, -5);
    EXPECT_EQ(mixer.Position(loop), 0);
    const VoiceId once = mixer.Start(ConstantClip(100, 0.5f), 0, false, 1.0f);
    // The clip's length is already past its last frame, so a voice that does not loop ends.
    mixer.SetPosition(once, 100);
    EXPECT_FALSE(mixer.IsPlaying(once));
    EXPECT_EQ(mixer.Start(nullptr, 0, true, 1.0f), k_noVoice);
    // An empty clip has no frame to wrap to, so even a loop on it must not count as playing.
    EXPECT_FALSE(mixer.IsPlaying(mixer.Start(ConstantClip(0, 0.5f), 0, true, 1.0f)));
}

}
}
