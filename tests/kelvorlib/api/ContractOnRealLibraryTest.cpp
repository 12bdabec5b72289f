#include "tests/engine/contract/KelvorLibContract.h"

#include "engine/KelvorLib.h"
#include "engine/KelvorModule.h"

namespace kelvorlib::api::test {

namespace {

using engine::KelvorLib;
using engine::records::SelectionHint;

// The build's libKelvorLib.so in a local game against the computer, the local player on the
// USSR, so the set-up asks the local player at once.
class RealLibrary : public contract::LibraryUnderTest
{
public:
    void Start() override
    {
        engine::KelvorModule::UseModule(KELVOR_BINARY_DIR "/lib/libKelvorLib.so");
        KelvorLib::Initialize(KELVOR_SOURCE_DIR "/kelvorlib/scripts", 2);
        using engine::records::AppPlayerData;
        std::array<AppPlayerData, 2> players;
        players[0] = { .id = 123, .playerType = AppPlayerData::PlayerType::PlayerType_Local, .name = "Local" };
        players[1] = { .id = 456, .playerType = AppPlayerData::PlayerType::PlayerType_AI, .name = "Computer" };
        KelvorLib::StartGame(engine::records::GameParameters {}, players, 17);
    }

    void Stop() override
    {
        KelvorLib::ExitCurrentGame();
        KelvorLib::Shutdown();
    }

    int32_t FollowUpPosition(std::span<const engine::records::GameOption> options) override
    {
        for (std::size_t i = 0; i < options.size(); ++i)
            if (options[i].selectionHint == SelectionHint::PLAY_EVENT_CARD)
                return static_cast<int32_t>(i);
        return 0;
    }
};

}

}

namespace contract {

INSTANTIATE_TEST_SUITE_P(RealLibrary, KelvorLibContract,
                         ::testing::Values(LibraryFactory {
                             "Real", [] { return std::make_unique<kelvorlib::api::test::RealLibrary>(); } }),
                         LibraryFactoryName);

}
