/*
 * Plays a local game on the real engine library through the game table scene, frame by frame,
 * until a provisional move turns up after the first turn. It then takes that move back and
 * compares the log strip with what it showed before. Names and turns are copied out as plain
 * values, while headers are compared by address, so the test can tell new text from new objects.
 * The frame loop drives the game itself by closing popups, committing moves and picking options.
 */
#include "cards/CardArtSet.h"
#include "cards/KelvorCardDefinitions.h"
#include "engine/KelvorLib.h"
#include "game/GameOptions.h"
#include "game/KelvorDrovik.h"
#include "game/PopupManager.h"
#include "platform/scene/FrameLoop.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/World.h"
#include "platform/store/PreferenceStore.h"
#include "platform/ui/Canvas.h"
#include "popups/GameLog.h"
#include "popups/GameLogItem.h"
#include "scenes/KelvorDrovikScene.h"
#include "tests/support/RealLibraryGame.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace popupstest {
namespace {

using engine::KelvorLib;
using game::EPopups;

// A plain copy of a log item's name and turn, so the list taken before the undo can still be
// compared after the log is rendered again.
struct Shown
{
    std::string name;
    int32_t turn { 0 };
    bool operator==(const Shown&) const = default;
};

// A local game against the easy computer in the build's libKelvorLib.so on the game table scene:
// once a turn is over, a provisional move is taken back and the log is rendered again from the
// library's turn log.
TEST(GameLogOnRealLibrary, UndoRendersTheLogAgainWithEveryItemUnderItsTurn)
{
    testsupport::StartLocalGameOnRealLibrary(23);

    platform::store::PreferenceStore preferences { std::filesystem::path("/nonexistent/kelvor-log-test/prefs.json") };
    preferences.SetInt("Option_Announcements", 2);
    preferences.SetInt("Option_AnimSpeeds", 2);
    cards::CardArtSet::TemplateRegistry templates;
    platform::ui::Canvas::SetScreenSize({ 1920, 1080 });
    cards::KelvorCardDefinitions::CreateDefinitions();
    cards::CardArtSet::RegisterArtSets(templates);
    platform::scene::World world;
    platform::scene::FrameLoop loop(world);
    // The scene is handed the addresses of preferences and templates. Both are declared before
    // world, so they are destroyed after it.
    scenes::KelvorDrovikScene::Register(
        world.GetSceneManager(), { std::filesystem::path(KELVOR_SOURCE_DIR) / "assets", &preferences, &templates });
    ASSERT_NE(world.GetSceneManager().LoadScene(scenes::KelvorDrovikScene::k_name), nullptr);
    loop.OnRender = [&world] { platform::ui::Canvas::UpdateAllLayouts(world); };
    for (int i = 0; i < 4; ++i)
        loop.Step(1.0 / 60.0);
    auto* controller = world.Find(game::KelvorDrovik::k_ScenePath)->GetComponent<game::KelvorDrovik>();
    auto* popups = world.Find(game::KelvorDrovik::k_ScenePath)->GetComponent<game::PopupManager>();
    auto* log = world.Find("/uGui_HUD/HUD_Lower/LogTray")->GetComponent<popups::GameLog>();
    ASSERT_TRUE(controller->IsInitialized());
    ASSERT_NE(log, nullptr);

    // An item that is gone reads as turn -1, which fails the turn check below without a null
    // pointer being followed.
    const auto items = [log] {
        std::vector<Shown> shown;
        for (const auto& item : log->GetItems())
            shown.push_back(item.Get() != nullptr ? Shown { item->m_LogItemName->GetText(), item->turnNumber() }
                                                  : Shown { "<gone>", -1 });
        return shown;
    };

    bool bUndone = false;
    std::vector<Shown> before;
    std::vector<const popups::GameLogItem*> headersBefore;
    // 30000 steps of 1/60 second give the game 500 seconds of its own time to reach the undo.
    for (int frame = 0; frame < 30000 && !bUndone; ++frame) {
        loop.Step(1.0 / 60.0);
        if (popups->HasActivePopup())
            popups->SetPopup(EPopups::NONE);
        controller->m_ActionConfirmButton_Continue->SetActive(false);
        const bool bProvisional = KelvorLib::HasTemporaryMoveBuffer() != 0;
        // Turn 2 or later means a turn has closed, which the clean-up and header counts below rely
        // on. With no events left to process, the snapshot is not taken halfway through an update.
        if (bProvisional && controller->GetGameWorld()->m_Turn >= 2 && controller->GetEventsRemainingToProcess() == 0) {
            before = items();
            for (const auto& header : log->GetTurnHeaders())
                headersBefore.push_back(header.Get());
            controller->OnActionConfirmButtonUndoPressed();
            bUndone = true;
            break;
        }
        // Moves made before the undo conditions hold are committed here, which carries the game on
        // to turn 2.
        if (controller->m_ActionConfirmButton_Commit->IsActiveSelf())
            controller->OnActionConfirmButtonCommitPressed();
        if (game::GameOptions::OptionCount() > 0 && !popups->HasActivePopup()
            && controller->GetEventsRemainingToProcess() == 0)
            game::GameOptions::SelectOption(testsupport::FirstMovingOption());
    }
    ASSERT_TRUE(bUndone) << "no provisional move after the first turn";
    for (int i = 0; i < 10; ++i)
        loop.Step(1.0 / 60.0);

    const std::vector<Shown> after = items();
    EXPECT_EQ(static_cast<int32_t>(after.size()), KelvorLib::GetGameTurnLogCount());
    // The turn loop leaves out the first and the newest item, so four items leave at least two to
    // check.
    ASSERT_GE(after.size(), 4u);
    // What came before the provisional move reads as it did.
    for (size_t i = 0; i + 1 < std::min(before.size(), after.size()); ++i)
        EXPECT_EQ(after[i].name, before[i].name) << "item " << i;
    // Every item but the newest is filed under a turn; a clean-up under the turn it closes.
    int32_t lastTurn = 0;
    int32_t cleanups = 0;
    for (size_t i = 1; i + 1 < after.size(); ++i) {
        const Shown& item = after[i];
        EXPECT_GT(item.turn, 0) << item.name;
        EXPECT_GE(item.turn, lastTurn) << item.name;
        lastTurn = item.turn;
        if (item.name.find(", Cleanup") != std::string::npos) {
            ++cleanups;
            // The number in the name must agree with the turn the item is filed under, so turn 1
            // must read "Turn 1, Cleanup".
            EXPECT_EQ(item.name, "Turn " + std::to_string(item.turn) + ", Cleanup");
        }
    }
    EXPECT_GE(cleanups, 1);
    // The headers stay: the same objects, one per turn.
    std::vector<const popups::GameLogItem*> headersAfter;
    for (const auto& header : log->GetTurnHeaders())
        headersAfter.push_back(header.Get());
    EXPECT_EQ(headersAfter, headersBefore);
    EXPECT_GE(headersAfter.size(), 2u);

    // The options and the library are reached through static calls rather than through world, so
    // they are reset here explicitly.
    world.GetSceneManager().CancelAll();
    game::GameOptions::Reset();
    KelvorLib::SetGameOptionsHandler(nullptr);
    KelvorLib::SetSaveDataHandler(nullptr);
    KelvorLib::ExitCurrentGame();
}

}
}
