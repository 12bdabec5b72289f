/*
 * Exercises the asset cache against real files written to a test folder. Loads return shared
 * assets, found again by normalised path and, for fonts, by point size as well. A missing file
 * gives null silently, while a refused path, a corrupt file or a missing audio backend gives null
 * and a warning, so the tests count warnings to tell the cases apart. The manager holds its own
 * reference until an unload, and holders keep theirs beyond it.
 */
#include "platform/assets/AssetManager.h"

#include "platform/audio/RecordingBackend.h"
#include "tests/platform/assets/TestAssets.h"
#include "tests/platform/log/LogCapture.h"

#include <gtest/gtest.h>

namespace platform::assets {
namespace {

class AssetManagerTest : public testing::Test
{
protected:
    test::TestAssets m_Files;
    audio::RecordingBackend m_Audio;
    // Declared last because it is built from the folder and the backend above, which then also
    // outlive it.
    AssetManager m_Assets { m_Files.Root(), &m_Audio };
};

TEST_F(AssetManagerTest, AnImageLoadsOnceByPathWithOrWithoutItsExtension)
{
    m_Files.WritePng("Cards/Standard/C001.png", 3);
    const auto image = m_Assets.LoadImage("Cards/Standard/C001");
    ASSERT_TRUE(image);
    EXPECT_EQ(image->GetWidth(), 3);
    // The doubled slash and the "." are normalised away, so this finds the cached image instead of
    // loading a second one.
    EXPECT_EQ(m_Assets.LoadImage("Cards//Standard/./C001"), image);
    EXPECT_TRUE(m_Assets.LoadImage("Cards/Standard/C001.png"));
    EXPECT_TRUE(m_Assets.IsLoaded("Cards/Standard/C001"));
}

TEST_F(AssetManagerTest, MissingAssetsAreNullWithoutComplaint)
{
    test::LogCapture capture;
    EXPECT_FALSE(m_Assets.LoadImage("Cards/Standard/C999"));
    EXPECT_FALSE(m_Assets.LoadClip("Music/Turn11"));
    EXPECT_FALSE(m_Assets.LoadFont("Fonts/Missing", 12));
    EXPECT_EQ(capture.Count(log::ELevel::Warning), 0);
    EXPECT_EQ(m_Assets.LoadedCount(), 0u);
}

TEST_F(AssetManagerTest, PathsLeavingTheAssetsAreRefused)
{
    m_Files.WritePng("inside.png", 1);
    // Rooted one folder deeper, so "../inside" names a file that does exist. The single warning
    // shows that the path was refused rather than not found.
    AssetManager nested(m_Files.Root() / "Cards", &m_Audio);
    for (const char* path : { "../inside", "../inside.png", "/etc/passwd", "" }) {
        test::LogCapture capture;
        EXPECT_FALSE(nested.LoadImage(path)) << path;
        EXPECT_EQ(capture.Count(log::ELevel::Warning), 1) << path;
    }
}

TEST_F(AssetManagerTest, ACorruptFileIsReportedAndNotKept)
{
    m_Files.WriteFile("Broken.png", "not a png");
    m_Files.WriteFile("Broken.wav", "RIFF");
    test::LogCapture capture;
    EXPECT_FALSE(m_Assets.LoadImage("Broken"));
    EXPECT_FALSE(m_Assets.LoadClip("Broken"));
    EXPECT_EQ(capture.Count(log::ELevel::Warning), 2);
    EXPECT_FALSE(m_Assets.IsLoaded("Broken"));
}

TEST_F(AssetManagerTest, SoundsAreDecodedByTheAudioBackend)
{
    m_Files.WriteWav("Music/Turn1.wav", 4410);
    const auto clip = m_Assets.LoadClip("Music/Turn1");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->FrameCount(), 4410);
    EXPECT_EQ(clip->Name(), "Music/Turn1");

    // Without an audio backend the same existing file cannot be decoded, which counts as a failure
    // and not as a missing asset.
    AssetManager silent(m_Files.Root());
    test::LogCapture capture;
    EXPECT_FALSE(silent.LoadClip("Music/Turn1"));
    EXPECT_EQ(capture.Count(log::ELevel::Warning), 1);
}

TEST_F(AssetManagerTest, FontsAreKeptPerSize)
{
    m_Files.CopyFont("Fonts/Sans.ttf");
    const auto small = m_Assets.LoadFont("Fonts/Sans", 12);
    const auto large = m_Assets.LoadFont("Fonts/Sans", 40);
    ASSERT_TRUE(small && large);
    EXPECT_NE(small, large);
    EXPECT_EQ(small->PointSize(), 12);
    EXPECT_NE(small->Handle(), nullptr);
    // The same path and size give the same font; a different size is a separate entry.
    EXPECT_EQ(m_Assets.LoadFont("Fonts/Sans", 12), small);

    test::LogCapture capture;
    // Size 0 is rejected even though the font file is good, and the fake file fails to open; each
    // gives one warning.
    EXPECT_FALSE(m_Assets.LoadFont("Fonts/Sans", 0));
    m_Files.WriteFile("Fonts/Fake.ttf", "no font");
    EXPECT_FALSE(m_Assets.LoadFont("Fonts/Fake", 12));
    EXPECT_EQ(capture.Count(log::ELevel::Warning), 2);

    // Unloading a font forgets it at every size.
    EXPECT_TRUE(m_Assets.Unload("Fonts/Sans"));
    EXPECT_FALSE(m_Assets.IsLoaded("Fonts/Sans"));
    // Both sizes are gone, and the two failed loads left no entry behind.
    EXPECT_EQ(m_Assets.LoadedCount(), 0u);
}

TEST_F(AssetManagerTest, AFolderLoadsItsAssetsOfOneKindInNameOrder)
{
    m_Files.WritePng("Avatars/b.png", 2);
    m_Files.WritePng("Avatars/a.PNG", 1);
    m_Files.WritePng("Avatars/Nested/c.png", 3);
    m_Files.WriteWav("Avatars/sound.wav", 10);
    m_Files.WriteFile("Avatars/readme.txt", "x");

    // The extension matches in any letter case and keeps its spelling in the result. The nested
    // folder is not searched, and files of another kind are left out.
    EXPECT_EQ(m_Assets.ListFolder("Avatars", EAssetKind::Image),
              (std::vector<std::string> { "Avatars/a.PNG", "Avatars/b.png" }));
    EXPECT_EQ(m_Assets.ListFolder("Avatars", EAssetKind::Sound), (std::vector<std::string> { "Avatars/sound.wav" }));
    const auto images = m_Assets.LoadAllImages("Avatars");
    ASSERT_EQ(images.size(), 2u);
    // The widths identify the files: "a" was written second but comes first.
    EXPECT_EQ(images[0]->GetWidth(), 1);
    EXPECT_EQ(images[1]->GetWidth(), 2);
    EXPECT_EQ(m_Assets.LoadAllClips("Avatars").size(), 1u);
    EXPECT_TRUE(m_Assets.LoadAllImages("NoSuchFolder").empty());
}

TEST_F(AssetManagerTest, UnloadUnusedForgetsOnlyWhatNobodyHolds)
{
    m_Files.WritePng("held.png", 1);
    m_Files.WritePng("dropped.png", 1);
    m_Files.WriteWav("dropped.wav", 10);
    const auto held = m_Assets.LoadImage("held");
    // The results are discarded, leaving the manager as sole holder. The image and the sound share
    // a name but count as two entries, hence three loaded and two unloaded.
    m_Assets.LoadImage("dropped");
    m_Assets.LoadClip("dropped");
    EXPECT_EQ(m_Assets.LoadedCount(), 3u);

    EXPECT_EQ(m_Assets.UnloadUnused(), 2u);
    EXPECT_TRUE(m_Assets.IsLoaded("held"));
    EXPECT_FALSE(m_Assets.IsLoaded("dropped"));
    EXPECT_EQ(m_Assets.LoadImage("held"), held);
}

TEST_F(AssetManagerTest, UnloadForgetsAnAssetItsHoldersStillHave)
{
    m_Files.WritePng("Music/cover.png", 2);
    const auto first = m_Assets.LoadImage("Music/cover");
    EXPECT_TRUE(m_Assets.Unload("Music/cover"));
    // The entry is already forgotten, so a second unload reports false.
    EXPECT_FALSE(m_Assets.Unload("Music/cover"));
    EXPECT_EQ(first->GetWidth(), 2);
    const auto second = m_Assets.LoadImage("Music/cover");
    // The first image is still held here, so its address cannot be reused and the difference
    // proves a fresh load.
    EXPECT_NE(first, second);
}

}
}
