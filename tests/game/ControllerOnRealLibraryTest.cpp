/*
 * Plays one whole local game on the real library and checks, on frames that leave the controller's
 * event queue empty, that the controller's mirror world holds the same numbers as the library's
 * own records. The test acts as the player: it steps the frame loop, confirms commits, closes
 * popups and picks options until the game-over popup is active. The two helpers read records
 * straight from the library, so the expected values do not pass through the controller.
 */
#include "MapFixture.h"
#include "engine/KelvorLib.h"
#include "engine/records/GameData.h"
#include "engine/records/InstanceType.h"
#include "game/GameOptions.h"
#include "game/IDetailsPopup_GameOver.h"
#include "game/KelvorDrovik.h"
#include "game/PopupManager.h"
#include "platform/scene/FrameLoop.h"
#include "platform/scene/Scene.h"
#include "platform/scene/World.h"
#include "tests/support/RealLibraryGame.h"

#include <gtest/gtest.h>

#include <array>

namespace {

using engine::KelvorLib;
using game::EPopups;

// The end type starts as None, so another value after the game shows that UpdateDisplay was called
// with a real ending.
class GameOverPopup : public game::IDetailsPopup_GameOver
{
public:
    void UpdateDisplay(int32_t winnerID, engine::records::GameOverType endType) override
    {
        m_Winner = winnerID;
        m_EndType = endType;
    }
    int32_t m_Winner { 0 };
    engine::records::GameOverType m_EndType { engine::records::GameOverType::None };
};

engine::records::GameData::WorldData LibraryWorld()
{
    // Zero-filled, so a call that writes nothing yields a record of zeros; the defconLevel check
    // at the start of the test relies on this.
    std::array<std::byte, 256> buffer {};
    KelvorLib::GetInstanceData(static_cast<int32_t>(engine::records::InstanceType::World), 0, buffer.data(),
                               static_cast<int32_t>(buffer.size()));
    return engine::records::GameData::WorldData::Read(buffer);
}

engine::records::GameData::CountryData LibraryCountry(int32_t id)
{
    std::array<std::byte, 256> buffer {};
    KelvorLib::GetInstanceData(static_cast<int32_t>(engine::records::InstanceType::Country), id, buffer.data(),
                               static_cast<int32_t>(buffer.size()));
    return engine::records::GameData::CountryData::Read(buffer);
}

// A local game against the easy computer, played to its end by the controller alone: the test
// answers each option list, confirms commits and closes the popups that the events open.
TEST(ControllerOnRealLibrary, PlaysALocalGameToItsEndWithTheMirrorInStep)
{
    testsupport::StartLocalGameOnRealLibrary(17);
    ASSERT_NE(LibraryWorld().defconLevel, 0) << "the build's libKelvorLib.so did not start a game";

    platform::scene::World world;
    platform::scene::FrameLoop loop(world);
    platform::scene::Scene& scene = world.CreateScene("KelvorDrovik");
    gametest::BuildCountryWidgets(scene);
    auto* root = scene.CreateRoot("KelvorDrovik");
    auto* popups = root->AddComponent<game::PopupManager>();
    auto* controller = root->AddComponent<game::KelvorDrovik>();
    auto* gameOver = root->CreateChild("GameOver")->AddComponent<GameOverPopup>();
    popups->SetPopupSlot(EPopups::DETAILS_GAME_OVER, gameOver);
    controller->m_ActionConfirmButton_Commit = root->CreateChild("Commit");
    controller->m_ActionConfirmButton_Continue = root->CreateChild("Continue");
    loop.Step(1.0 / 60.0);
    controller->Initialize();

    // Caps the run at 20000 frames, about 333 seconds of game time at 60 frames per second, so a
    // stuck game ends in a failed check and not in an endless loop.
    constexpr int k_MaxFrames = 20000;
    int batchesChecked = 0;
    for (int frame = 0; frame < k_MaxFrames && popups->GetActivePopup() != EPopups::DETAILS_GAME_OVER; ++frame) {
        loop.Step(1.0 / 60.0);
        // A visible button means a decision is waiting. The commit goes straight to the library,
        // and hiding the button keeps the next frame from committing again.
        if (controller->m_ActionConfirmButton_Commit->IsActiveSelf()) {
            KelvorLib::CommitTemporaryMoveBuffer();
            controller->m_ActionConfirmButton_Commit->SetActive(false);
        }
        controller->m_ActionConfirmButton_Continue->SetActive(false);
        if (popups->HasActivePopup() && popups->GetActivePopup() != EPopups::DETAILS_GAME_OVER)
            popups->SetPopup(EPopups::NONE);
        // While events are still queued the library's records can be ahead of the mirror, so the
        // two are compared only once the queue is empty.
        if (controller->GetEventsRemainingToProcess() == 0) {
            const game::GameWorld& mirror = *controller->GetGameWorld();
            const auto library = LibraryWorld();
            ASSERT_EQ(mirror.m_Turn, library.turnNumber) << "frame " << frame;
            ASSERT_EQ(mirror.m_VPTrack, library.VPTrack) << "frame " << frame;
            ASSERT_EQ(mirror.m_DefconLevel, library.defconLevel) << "frame " << frame;
            ASSERT_EQ(mirror.m_MilitaryOps, (std::array<int32_t, 2> { library.ussr_milops, library.us_milops }))
                << "frame " << frame;
            ASSERT_EQ(mirror.m_SpaceRaceTrack, (std::array<int32_t, 2> { library.ussr_space, library.us_space }))
                << "frame " << frame;
            // Both ends are included, which makes 84 countries per comparison.
            for (int32_t id = 3; id <= 86; ++id) {
                const auto country = LibraryCountry(id);
                ASSERT_EQ(mirror.GetCountry(id)->USSRInfluence(), country.ussr_influence)
                    << "country " << id << ", frame " << frame;
                ASSERT_EQ(mirror.GetCountry(id)->USInfluence(), country.us_influence)
                    << "country " << id << ", frame " << frame;
            }
            ++batchesChecked;
        }
        // Choosing comes after the comparison, because a choice can move the library on before the
        // mirror has seen its events.
        if (game::GameOptions::OptionCount() > 0 && !popups->HasActivePopup()
            && controller->GetEventsRemainingToProcess() == 0)
            game::GameOptions::SelectOption(testsupport::FirstMovingOption());
    }
    // Tells a finished game from a loop that ran into the frame cap.
    EXPECT_EQ(popups->GetActivePopup(), EPopups::DETAILS_GAME_OVER);
    EXPECT_NE(gameOver->m_EndType, engine::records::GameOverType::None);
    // Without this the test could pass without ever having compared the two worlds.
    EXPECT_GT(batchesChecked, 0);

    game::GameOptions::Reset();
    KelvorLib::SetGameOptionsHandler(nullptr);
    KelvorLib::SetSaveDataHandler(nullptr);
    KelvorLib::ExitCurrentGame();
    KelvorLib::Shutdown();
}

}
