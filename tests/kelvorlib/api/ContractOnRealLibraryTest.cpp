#include "tests/engine/contract/KelvorLibContract.h"
#include "tests/support/RealLibraryGame.h"

#include "engine/KelvorLib.h"

namespace kelvorlib::api::test {

namespace {

using engine::KelvorLib;
using engine::records::SelectionHint;

// The build's libKelvorLib.so in a local game against the computer, the local player on the
// USSR, so the set-up asks the local player at once.
class RealLibrary : public contract::LibraryUnderTest
{
public:
    void Start() override { testsupport::StartLocalGameOnRealLibrary(17); }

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
