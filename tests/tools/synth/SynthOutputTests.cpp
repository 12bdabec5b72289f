/*
 * Checks the finished sound files and the score code that they come from. Some tests load the
 * built Ogg files and measure length, peak and loudness against limits taken from the scores;
 * these need the clips to be in the build's share folder beforehand. Others work on scores
 * directly: the same piece must render to the same file, and a misspelt melody must throw. The
 * last test draws the music of the first block as a picture and saves it beside the other
 * snapshots.
 */
#include "platform/audio/AudioClip.h"
#include "platform/render/Framebuffer.h"
#include "platform/render/PixelMath.h"
#include "platform/render/PngFile.h"
#include "tests/platform/store/TempFolder.h"
#include "tools/synth/Effects.h"
#include "tools/synth/Music.h"
#include "tools/synth/OggWriter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace synth {
namespace {

using platform::audio::AudioClip;

const std::filesystem::path k_Assets = std::filesystem::path(KELVOR_BINARY_DIR) / "share" / "kelvor";

// The result is null for a file that cannot be used, so callers assert on it before they read
// samples.
std::shared_ptr<const AudioClip> Load(const std::string& path)
{
    const std::string bytes = platform::test::ReadFile(k_Assets / path);
    return AudioClip::FromOgg(platform::test::AsBytes(bytes), path);
}

// The length of the score alone: 32 beats at 120 beats a minute are 16 seconds. Notes that ring on
// after the last beat are not in it.
double Seconds(const Piece& piece)
{
    return piece.beats * 60.0 / piece.bpm;
}

// The largest distance from zero over both channels; 0 for a clip without samples.
float Peak(const AudioClip& clip)
{
    float peak = 0;
    for (std::size_t i = 0; i < clip.Samples().size(); ++i)
        peak = std::max(peak, std::fabs(clip.Sample(i)));
    return peak;
}

// Root mean square of the frames from first to first + count.
double Rms(const AudioClip& clip, std::int64_t first, std::int64_t count)
{
    double sum = 0;
    // Cuts the range at the end of the clip, so a short clip is averaged over the frames it has
    // and not over the count asked for.
    const std::int64_t last = std::min(clip.FrameCount(), first + count);
    for (std::int64_t frame = first; frame < last; ++frame)
        for (int channel = 0; channel < AudioClip::k_channels; ++channel) {
            // The two channels of a frame lie side by side, so channel 1 of frame 3 is sample 7.
            // The mean below divides by two samples a frame for the same reason.
            const double sample = clip.Sample(static_cast<std::size_t>(frame * 2 + channel));
            sum += sample * sample;
        }
    // An empty range gives 0 instead of a division by zero.
    return last > first ? std::sqrt(sum / static_cast<double>((last - first) * 2)) : 0;
}

// The quietest second of the clip.
double QuietestSecond(const AudioClip& clip)
{
    // Starts at 1, the level of a full-scale signal. Only whole seconds are measured, so a shorter
    // rest at the end does not count.
    double quietest = 1;
    for (std::int64_t first = 0; first + AudioClip::k_sampleRate <= clip.FrameCount(); first += AudioClip::k_sampleRate)
        quietest = std::min(quietest, Rms(clip, first, AudioClip::k_sampleRate));
    return quietest;
}

// What one file must satisfy, with its path relative to k_Assets.
struct Expected
{
    std::string path;
    double minSeconds;
    double maxSeconds;
    // Loops are heard without a break: every second of them sounds.
    bool bLoop;
    // Within how long the sound is heard; ambient sounds fade in.
    double onsetSeconds { 0.1 };
};

std::vector<Expected> EveryClip()
{
    std::vector<Expected> clips;
    for (int block = 0; block < k_BlockCount; ++block) {
        // The first layer's score sets the length for all four, which have to loop together.
        const double length = Seconds(DefconBlock(block)[0]);
        // Loops get a hundredth of a second either way, as a longer file would put a gap before
        // the repeat. The pieces played once, further down, may ring on for up to 6 seconds after
        // their score.
        for (int defcon = 2; defcon <= 5; ++defcon)
            clips.push_back({ BlockLayerPath(block, defcon), length - 0.01, length + 0.01, true });
    }
    for (bool bUSA : { false, true }) {
        const double length = Seconds(VictoryTrack(bUSA));
        clips.push_back({ k_VictoryPaths[bUSA ? 1 : 0], length, length + 6, false });
    }
    for (int turn = 1; turn <= k_TurnCount; ++turn) {
        const double length = Seconds(TurnClip(turn));
        clips.push_back({ TurnClipPath(turn), length, length + 6, false });
    }
    const double frontEnd = Seconds(FrontEndMusic());
    clips.push_back({ k_FrontEndMusicPath, frontEnd - 0.01, frontEnd + 0.01, true });
    clips.push_back({ k_StartGamePath, 2, 10, false });
    clips.push_back({ k_PageTurnPath, 0.1, 1, false });
    for (const char* effect : k_EffectNames)
        clips.push_back({ std::string("Sound/") + effect + ".ogg", 0.1, 3.5, false });
    for (const char* ambience : k_AmbienceNames)
        clips.push_back({ std::string("Ambience/") + ambience + ".ogg", 5, 12, false, 2.0 });
    return clips;
}

TEST(SynthOutput, EveryClipDecodesWithItsLengthBelowFullScaleAndSounding)
{
    const std::vector<Expected> clips = EveryClip();
    // Two blocks of four layers, two victory tracks, ten turns, three single clips, 24 effects and
    // five ambiences: 52 in all. A clip added to or dropped from the lists has to be changed here
    // too.
    EXPECT_EQ(clips.size(), 8u + 2 + 10 + 3 + 24 + 5);
    for (const Expected& expected : clips) {
        SCOPED_TRACE(expected.path);
        const auto clip = Load(expected.path);
        ASSERT_TRUE(clip) << "missing or not Ogg Vorbis";
        EXPECT_GE(clip->LengthSeconds(), expected.minSeconds);
        EXPECT_LE(clip->LengthSeconds(), expected.maxSeconds);
        const float peak = Peak(*clip);
        EXPECT_LT(peak, 0.98f) << "the clip clips";
        EXPECT_GT(peak, 0.05f) << "the clip is next to silent";
        // A loop is checked in every whole second, a sound played once only at its start: the
        // first tenth of a second, or the first two seconds of an ambience.
        if (expected.bLoop)
            EXPECT_GT(QuietestSecond(*clip), 0.004) << "a loop falls silent for a whole second";
        else
            EXPECT_GT(Rms(*clip, 0, static_cast<std::int64_t>(AudioClip::k_sampleRate * expected.onsetSeconds)), 0.001)
                << "the sound starts late";
    }
}

TEST(SynthOutput, TheLayersOfABlockAreEquallyLongAndTogetherStayBelowFullScale)
{
    for (int block = 0; block < k_BlockCount; ++block) {
        SCOPED_TRACE(block);
        std::vector<std::shared_ptr<const AudioClip>> layers;
        for (int defcon = 2; defcon <= 5; ++defcon) {
            // The layers are stored from DEFCON 2 upwards, so a layer's index is its DEFCON less
            // 2; the levels below are looked up that way.
            layers.push_back(Load(BlockLayerPath(block, defcon)));
            ASSERT_TRUE(layers.back());
            // The layers must agree to the frame, because they are added sample by sample below.
            EXPECT_EQ(layers.back()->FrameCount(), layers[0]->FrameCount()) << "DEFCON " << defcon;
        }
        float peak = 0;
        for (std::size_t i = 0; i < layers[0]->Samples().size(); ++i) {
            float sum = 0;
            for (const auto& layer : layers)
                sum += layer->Sample(i);
            peak = std::max(peak, std::fabs(sum));
        }
        EXPECT_LT(peak, 0.98f) << "all four layers at full volume clip";
        // Each layer adds to the one above: DEFCON 2 is the loudest mix, DEFCON 5 alone the calmest.
        double mix = 0;
        // Filled from DEFCON 5 down to 2, so levels[0] is the calm layer.
        std::vector<double> levels;
        for (int defcon = 5; defcon >= 2; --defcon)
            levels.push_back(Rms(*layers[static_cast<std::size_t>(defcon - 2)], 0, layers[0]->FrameCount()));
        for (double level : levels) {
            EXPECT_GT(level, 0.01);
            mix += level;
        }
        // The sum includes the calm layer itself, so the other three together must be louder than
        // it: at 0.03 for the calm one they need more than 0.03.
        EXPECT_GT(mix, levels[0] * 2) << "the lower layers are heard over the calm one";
    }
}

TEST(SynthOutput, TheSameScoreGivesTheSameFile)
{
    const platform::test::TempFolder folder;
    const Stereo first = RenderPiece(TurnClip(3), 7);
    const Stereo second = RenderPiece(TurnClip(3), 7);
    ASSERT_EQ(first.left, second.left);
    ASSERT_TRUE(WriteOgg(first, folder.Path() / "a.ogg", 0.4f));
    ASSERT_TRUE(WriteOgg(second, folder.Path() / "b.ogg", 0.4f));
    const std::string a = platform::test::ReadFile(folder.Path() / "a.ogg");
    // Two empty strings would be equal as well, so the comparison below needs this check first.
    EXPECT_FALSE(a.empty());
    EXPECT_EQ(a, platform::test::ReadFile(folder.Path() / "b.ogg"));
    EXPECT_NE(RenderPiece(TurnClip(4), 7).left, first.left) << "each turn has a clip of its own";
}

TEST(SynthOutput, AScoreWithAMisspeltNoteIsRefused)
{
    // H is not a note name here, and the second melody lacks the length after the colon.
    EXPECT_THROW(Melody("A4:1 H4:1"), std::invalid_argument);
    EXPECT_THROW(Melody("A4"), std::invalid_argument);
    // The rest takes up time but gives no event: two notes remain, and the second starts at 1 +
    // 0.5 = 1.5. Pitches are MIDI note numbers, 69 for A4 and 73 for C#5.
    const std::vector<Event> notes = Melody("A4:1 R:.5 C#5:2");
    ASSERT_EQ(notes.size(), 2u);
    EXPECT_DOUBLE_EQ(notes[0].pitch, 69);
    EXPECT_DOUBLE_EQ(notes[1].beat, 1.5);
    EXPECT_DOUBLE_EQ(notes[1].pitch, 73);
}

// The first block's four layers, their sum below, as a picture beside the other snapshots: each
// row shows the peak of every column's stretch of samples.
TEST(SynthOutput, AWaveformPictureOfTheMusicIsWritten)
{
    constexpr int k_Width = 1200;
    constexpr int k_Row = 110;
    std::vector<std::shared_ptr<const AudioClip>> layers;
    // From the calmest layer to DEFCON 2, which is also the order of the rows from the top.
    for (int defcon = 5; defcon >= 2; --defcon)
        layers.push_back(Load(BlockLayerPath(0, defcon)));
    for (const auto& layer : layers)
        ASSERT_TRUE(layer);
    const std::uint32_t colours[5]
        = { platform::render::pixel::Pack(90, 170, 230, 255), platform::render::pixel::Pack(110, 200, 120, 255),
            platform::render::pixel::Pack(230, 190, 80, 255), platform::render::pixel::Pack(220, 80, 70, 255),
            platform::render::pixel::Pack(235, 235, 225, 255) };
    platform::render::Framebuffer picture(k_Width, k_Row * 5, platform::render::pixel::Pack(14, 18, 26, 255));
    const std::int64_t frames = layers[0]->FrameCount();
    int drawn = 0;
    for (int row = 0; row < 5; ++row) {
        const int middle = row * k_Row + k_Row / 2;
        for (int x = 0; x < k_Width; ++x) {
            // Each column ends where the next begins, so no frame is lost or read twice.
            // Multiplying before dividing keeps this exact: with 120000 frames, column 1 covers
            // 100 to 199.
            const std::int64_t first = frames * x / k_Width;
            const std::int64_t last = frames * (x + 1) / k_Width;
            float high = 0;
            for (std::int64_t frame = first; frame < last; ++frame) {
                float value = 0;
                // Rows 0 to 3 take their own layer, row 4 adds all four. Only the left channel is
                // drawn, hence frame * 2.
                for (int layer = 0; layer < 4; ++layer)
                    if (row == 4 || row == layer)
                        value += layers[static_cast<std::size_t>(layer)]->Sample(static_cast<std::size_t>(frame * 2));
                high = std::max(high, std::fabs(value));
            }
            // Full scale reaches 51 pixels from the middle, which leaves a gap between the rows; a
            // peak of 0.5 reaches 25.
            const int reach = static_cast<int>(high * (k_Row / 2 - 4));
            // Both ends are included, so silence still draws a line one pixel high.
            for (int y = middle - reach; y <= middle + reach; ++y) {
                picture.SetPixel(x, y, colours[row]);
                ++drawn;
            }
        }
    }
    // Silence alone would draw one pixel per column and row, 6000 in all. The limit of 24000 asks
    // for more than four on average over the whole picture.
    EXPECT_GT(drawn, k_Width * 5 * 4) << "every row shows sound";
    const std::filesystem::path file = std::filesystem::path(KELVOR_BINARY_DIR) / "snapshots" / "music_waveform.png";
    std::filesystem::create_directories(file.parent_path());
    ASSERT_TRUE(platform::render::PngFile::Save(picture, file));
}

}
}
