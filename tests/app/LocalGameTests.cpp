/*
 * Starts and ends a local game against the computer and asks the library itself, not only
 * LocalGame, whether a game runs. Player indexes, the kind of game and the defcon level come from
 * KelvorLib's static calls. The second test gives Start a scripts path that leads nowhere and
 * expects false, no running game and a log message.
 */
#include "app/LocalGame.h"

#include "engine/KelvorLib.h"
#include "engine/records/GameData.h"
#include "engine/records/InstanceType.h"
#include "platform/log/Log.h"
#include "tests/platform/log/LogCapture.h"

#include <gtest/gtest.h>

#include <array>

namespace app {
namespace {

using engine::KelvorLib;

const char* const k_Scripts = KELVOR_SOURCE_DIR "/kelvorlib/scripts";

int32_t LibraryDefcon()
{
    // The buffer starts zeroed, so bytes the library does not write read as 0.
    std::array<std::byte, 256> buffer {};
    KelvorLib::GetInstanceData(static_cast<int32_t>(engine::records::InstanceType::World), 0, buffer.data(),
                               static_cast<int32_t>(buffer.size()));
    return engine::records::GameData::WorldData::Read(buffer).defconLevel;
}

TEST(LocalGame, StartsTheLocalPlayerAgainstTheComputerAndEndsIt)
{
    LocalGame game;
    ASSERT_TRUE(game.Start(k_Scripts, 1, 5));
    EXPECT_TRUE(game.IsRunning());
    EXPECT_EQ(KelvorLib::GetLocalPlayerIndex(), LocalGame::k_LocalPlayerID);
    EXPECT_EQ(KelvorLib::GetLocalOpponentPlayerIndex(1), LocalGame::k_ComputerPlayerID);
    EXPECT_EQ(KelvorLib::GetIsOnlineGame(), 0);
    EXPECT_EQ(KelvorLib::GetIsHotseatGame(), 0);
    EXPECT_EQ(LibraryDefcon(), 5);
    game.End();
    EXPECT_FALSE(game.IsRunning());
    EXPECT_EQ(LibraryDefcon(), 0) << "the library still runs a game";
}

TEST(LocalGame, WithoutItsRulesScriptsNoGameRuns)
{
    // Created before Start, so that the message logged during that call is captured.
    platform::test::LogCapture log;
    LocalGame game;
    EXPECT_FALSE(game.Start(KELVOR_BINARY_DIR "/no-such-scripts", 1, 5));
    EXPECT_FALSE(game.IsRunning());
    EXPECT_TRUE(log.Contains("did not start a game"));
}

}
}
