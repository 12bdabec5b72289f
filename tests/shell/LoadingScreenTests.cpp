/*
 * Tests two parts of the start-up path: the loading screen that runs a sequence of numbered steps,
 * and the loader that copies the rules scripts before it opens the Startup scene. Both fixtures
 * register scenes that create one marker object, so finding that object shows that the scene was
 * really loaded. Loads advance with the frame loop, so the tests step frames between a request and
 * its result. The loading screen hides its panel and counts a sequence as complete once all steps
 * are done or a load fails.
 */
#include "platform/scene/FrameLoop.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"
#include "platform/store/AtomicFile.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "shell/AndroidSplitBinaryLoader.h"
#include "shell/LoadLevelSplashScreen.h"
#include "tests/platform/log/LogCapture.h"
#include "tests/platform/store/TempFolder.h"

#include <gtest/gtest.h>

#include <vector>

namespace shell {
namespace {

using platform::scene::SceneObject;

// The loading screen with its panel, bar and percentage, over a scene manager that knows the
// scenes "A" and "B".
class LoadingScreenTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_World.GetSceneManager().Register("A", [](platform::scene::Scene& scene) { scene.CreateRoot("InA"); });
        m_World.GetSceneManager().Register("B", [](platform::scene::Scene& scene) { scene.CreateRoot("InB"); });
        SceneObject* root = m_World.CreateScene("Startup").CreateRoot("LoadingScreen");
        SceneObject* panel = root->CreateChild("Panel");
        m_Bar = panel->CreateChild("Bar")->AddComponent<platform::ui::Image>();
        m_Text = panel->CreateChild("Text")->AddComponent<platform::ui::Text>();
        // The panel starts hidden, so a test can see that beginning a sequence is what shows it.
        panel->SetActive(false);
        m_Splash = root->AddComponent<LoadLevelSplashScreen>();
        m_Splash->m_loadingScreenCanvasNode = panel;
        m_Splash->m_loadProgressBar = m_Bar;
        m_Splash->m_loadPercentageText = m_Text;
        m_Panel = panel;
    }
    // Pending loads are dropped while the screen still exists, and the static instance pointer is
    // cleared because it would otherwise outlive this test's world.
    void TearDown() override
    {
        m_World.GetSceneManager().CancelAll();
        game::ILoadLevelSplashScreen::instance = nullptr;
    }
    void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
            m_Loop.Step(1.0 / 60.0);
    }

    // Declared before the world, so the capture is in place first and is removed last.
    platform::test::LogCapture m_Log;
    platform::scene::World m_World;
    platform::scene::FrameLoop m_Loop { m_World };
    LoadLevelSplashScreen* m_Splash { nullptr };
    SceneObject* m_Panel { nullptr };
    platform::ui::Image* m_Bar { nullptr };
    platform::ui::Text* m_Text { nullptr };
};

TEST_F(LoadingScreenTest, ProgressIsTheStepsShareAndStepsCompleteOnce)
{
    // The arguments are the number of steps, whether the panel is suppressed, the minimum time in
    // seconds and whether scenes wait for manual activation.
    ASSERT_TRUE(m_Splash->BeginLoadingSequence(3, false, 0, false));
    EXPECT_FALSE(m_Splash->BeginLoadingSequence(2, false, 0, false)) << "a sequence runs already";
    EXPECT_TRUE(m_Panel->IsActiveSelf());
    // Step 0 of 3 at 0.9 contributes 0.9 / 3 = 0.3 of the whole, which the label shows as 30%.
    EXPECT_TRUE(m_Splash->SetProgressDisplay(0.9f, 0));
    EXPECT_NEAR(m_Bar->GetFillAmount(), 0.3f, 1e-5f);
    EXPECT_EQ(m_Text->GetText(), "30%");

    std::vector<int> calls;
    ASSERT_TRUE(m_Splash->LoadLevelAsync("A", 1, false, [&](int step) {
        calls.push_back(step);
        EXPECT_FALSE(m_Splash->IsLoadSequenceComplete()) << "the callback runs before the sequence can complete";
    }));
    EXPECT_FALSE(m_Splash->LoadLevelAsync("B", 1, true, nullptr)) << "the step has its load";
    Frames(4);
    EXPECT_EQ(calls, std::vector<int>({ 1 }));
    EXPECT_NE(m_World.Find("/InA"), nullptr);
    // The load of A has already completed step 1, so marking it again is refused and its callback
    // does not run a second time.
    EXPECT_FALSE(m_Splash->MarkLoadComplete(1));
    EXPECT_EQ(calls.size(), 1u);

    // Steps may finish in any order: here 1, then 0, then 2. The sequence completes inside the
    // call that marks the last open step.
    EXPECT_TRUE(m_Splash->MarkLoadComplete(0));
    EXPECT_FALSE(m_Splash->IsLoadSequenceComplete());
    EXPECT_TRUE(m_Splash->MarkLoadComplete(2));
    EXPECT_TRUE(m_Splash->IsLoadSequenceComplete());
    EXPECT_FALSE(m_Panel->IsActiveSelf());
    EXPECT_EQ(m_Splash->GetNumLoadSequencesCompleted(), 1u);
    EXPECT_FALSE(m_Splash->SetProgressDisplay(0.5f, 0)) << "no sequence runs";
}

TEST_F(LoadingScreenTest, ScenesWaitForTheMinimumTimeAndForManualActivation)
{
    ASSERT_TRUE(m_Splash->BeginLoadingSequence(1, true, 2.5f, false));
    ASSERT_TRUE(m_Splash->LoadLevelAsync("A", 0, false, nullptr));
    EXPECT_FALSE(m_Panel->IsActiveSelf()) << "suppressed";
    // 60 frames are 1 s, still short of the 2.5 s minimum; the 100 frames that follow bring it to
    // about 2.67 s, and the scene is let in.
    Frames(60);
    EXPECT_EQ(m_World.Find("/InA"), nullptr) << "the scene is ready but held";
    Frames(100);
    EXPECT_NE(m_World.Find("/InA"), nullptr);
    EXPECT_TRUE(m_Splash->IsLoadSequenceComplete());

    // The same screen runs a second sequence. Its minimum time is 0, so manual activation is the
    // one thing that can hold B back during the 30 frames.
    ASSERT_TRUE(m_Splash->BeginLoadingSequence(1, true, 0, true));
    ASSERT_TRUE(m_Splash->LoadLevelAsync("B", 0, false, nullptr));
    Frames(30);
    EXPECT_EQ(m_World.Find("/InB"), nullptr) << "held until activation is triggered";
    m_Splash->TriggerSceneActivation();
    Frames(3);
    EXPECT_NE(m_World.Find("/InB"), nullptr);
    EXPECT_EQ(m_Splash->GetNumLoadSequencesCompleted(), 2u);
}

TEST_F(LoadingScreenTest, AFailedLoadEndsTheSequenceAndSaysWhichScene)
{
    std::vector<std::string> failed;
    m_Splash->OnLoadFailed.Add([&](const std::string& scene) { failed.push_back(scene); });
    ASSERT_TRUE(m_Splash->BeginLoadingSequence(2, false, 0, false));
    // An unregistered scene fails within the call: the event is raised before it returns, and the
    // sequence ends although step 1 was never begun.
    EXPECT_FALSE(m_Splash->LoadLevelAsync("Missing", 0, false, nullptr));
    EXPECT_EQ(failed, std::vector<std::string>({ "Missing" }));
    EXPECT_TRUE(m_Splash->IsLoadSequenceComplete());
    EXPECT_FALSE(m_Panel->IsActiveSelf());

    // A queued load that is dropped before it is in.
    ASSERT_TRUE(m_Splash->BeginLoadingSequence(1, false, 0, false));
    ASSERT_TRUE(m_Splash->LoadLevelAsync("A", 0, false, nullptr));
    // This load was accepted, so its failure cannot be returned by LoadLevelAsync; it arrives
    // through OnLoadFailed, checked after two more frames.
    m_World.GetSceneManager().CancelAll();
    Frames(2);
    EXPECT_EQ(failed, std::vector<std::string>({ "Missing", "A" }));
    EXPECT_TRUE(m_Splash->IsLoadSequenceComplete());
    EXPECT_TRUE(m_Log.Contains("did not load"));
}

// The first scene's copy of the rules scripts into the data folder.
class ScriptInstallTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_World.GetSceneManager().Register("Startup",
                                           [](platform::scene::Scene& scene) { scene.CreateRoot("Started"); });
        // Each script holds its own name as a comment, so a test can tell a fresh copy from an
        // older file by its content.
        for (const char* script :
             { "load_database", "kelvor_cards", "kelvor_map", "kelvor_promos", "kelvor_ostrel", "kelvor_load" })
            m_Folder.WriteFile(std::string("package/Lua/") + script + ".lua", std::string("-- ") + script);
    }
    // Builds the first scene and runs it for 12 frames, so a test must arrange its folders before
    // calling this. The returned loader and m_Error belong to the first scene, which Startup
    // replaces on success; use them only when the start has failed.
    AndroidSplitBinaryLoader* Start()
    {
        platform::scene::Scene& scene = m_World.CreateScene("FirstScene");
        SceneObject* root = scene.CreateRoot("Installer");
        SceneObject* error = root->CreateChild("Error");
        auto* loader
            = root->AddComponent<AndroidSplitBinaryLoader>(m_Folder.Path() / "package", m_Folder.Path() / "data");
        // Assigned before the first step, so the label is available whichever frame the copying
        // fails in.
        loader->m_ErrorLabel = error;
        m_Error = error;
        for (int i = 0; i < 12; ++i)
            m_Loop.Step(1.0 / 60.0);
        return loader;
    }

    platform::test::LogCapture m_Log;
    platform::test::TempFolder m_Folder;
    platform::scene::World m_World;
    platform::scene::FrameLoop m_Loop { m_World };
    SceneObject* m_Error { nullptr };
};

TEST_F(ScriptInstallTest, EveryStartReplacesTheScriptsAndLoadsStartupOnce)
{
    // An older file already in the data folder must not be kept; the check below expects the
    // package's content in its place.
    m_Folder.WriteFile("data/Lua/kelvor_map.lua", "-- an old version");
    std::filesystem::remove(m_Folder.Path() / "package/Lua/kelvor_promos.lua");
    Start();
    EXPECT_NE(m_World.Find("/Started"), nullptr);
    // A second load of Startup, or one added beside the first scene, would leave more than one
    // scene here.
    EXPECT_EQ(m_World.Scenes().size(), 1u) << "Startup replaced the first scene, once";
    EXPECT_EQ(platform::store::AtomicFile::Read(m_Folder.Path() / "data/Lua/kelvor_map.lua"), "-- kelvor_map");
    EXPECT_TRUE(std::filesystem::exists(m_Folder.Path() / "data/Lua/kelvor_load.lua"));
    // A script the package lacks is logged and skipped; the start goes on.
    EXPECT_FALSE(std::filesystem::exists(m_Folder.Path() / "data/Lua/kelvor_promos.lua"));
    EXPECT_TRUE(m_Log.Contains("Error unpacking"));
}

// Unlike a script absent from the package, a failed write ends the start: the error object is
// shown and Startup is not loaded, so the rules cannot run on missing or outdated scripts.
TEST_F(ScriptInstallTest, AScriptThatCannotBeWrittenStopsOnTheErrorScreen)
{
    // A file where the scripts' folder should be: the folder cannot be made.
    m_Folder.WriteFile("data/Lua", "not a folder");
    AndroidSplitBinaryLoader* loader = Start();
    EXPECT_TRUE(loader->HasFailed());
    EXPECT_TRUE(m_Error->IsActiveSelf());
    EXPECT_EQ(m_World.Find("/Started"), nullptr);
    EXPECT_TRUE(m_Log.Contains("cannot create"));
}

}
}
