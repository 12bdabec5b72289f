#include "board/ECountry.h"
#include "game/EAnimationLocatorIndex.h"
#include "game/GameWorld.h"
#include "game/KelvorDrovik.h"
#include "game/PopupManager.h"
#include "motion/AnimateObject.h"
#include "motion/AnimationManager.h"
#include "shell/LoadLevelSplashScreen.h"
#include "shell/UIC_OfflineGameList.h"
#include "shell/UI_OfflineGameList.h"
#include "tests/scenes/FrontEndFixture.h"
#include "tools/tablebot/TableAudit.h"
#include "tools/tutorialwalk/LibraryTap.h"
#include "tools/tutorialwalk/TutorialWalk.h"
#include "tutorial/Tutorial.h"
#include "tutorial/TutorialDriver.h"
#include "tutorial/TutorialSteps1.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

namespace scenes {
namespace {

using game::TutorialStep;
using Type = TutorialStep::TutorialStepType;

using platform::scene::Vector2;
using Report = tutorialwalk::LibraryTap::OpponentReport;

// Lessons pictured on the way, each with its callout: on a magnified card, on the map, over a popup.
struct Snapshot
{
    enum class EOver
    {
        Card,
        Map,
        Popup
    };
    int m_Row;
    EOver m_Over;
};
constexpr std::array<Snapshot, 3> k_Snapshots {
    { { 32, Snapshot::EOver::Card }, { 48, Snapshot::EOver::Map }, { 178, Snapshot::EOver::Popup } }
};
const std::filesystem::path k_SnapshotFolder = std::filesystem::path(KELVOR_BINARY_DIR) / "snapshots" / "tutorial";
// Frames the game scene may take to load behind the loading screen.
constexpr int k_LoadFrames = 3000;

// The tutorial as a new player takes it: from the main menu's button, row by row, by the mouse only,
// on the build's rules library with the shipped step table.
class TutorialWalkOnRealLibrary : public FrontEndOnRealLibrary
{
protected:
    void SetUp() override
    {
        FrontEndOnRealLibrary::SetUp();
        m_Tap.emplace(KELVOR_BINARY_DIR "/lib/libKelvorLib.so");
        ASSERT_TRUE(m_Tap->IsInstalled());
        platform::ui::Canvas::SetScreenSize(WindowSize());
        // A quick player's pace: the fastest animations.
        m_Preferences.SetInt(motion::AnimateObject::k_AnimSpeedsKey, 2);
        m_Walk.emplace(
            m_World, m_Input, [this](int frames) { Step(frames); }, WindowSize(), &*m_Tap);
    }
    void TearDown() override
    {
        FrontEndOnRealLibrary::TearDown();
        m_Walk.reset();
        m_Tap.reset();
    }
    virtual Vector2 WindowSize() const { return { k_Width, k_Height }; }

    bool InGame() const
    {
        const game::KelvorDrovik* controller = m_Walk->Controller();
        const shell::LoadLevelSplashScreen* splash = shell::LoadLevelSplashScreen::Instance();
        return controller != nullptr && controller->IsInitialized() && splash != nullptr
            && splash->IsLoadSequenceComplete();
    }
    bool StepUntilInGame()
    {
        for (int frame = 0; frame < k_LoadFrames && !InGame(); ++frame)
            Step();
        return InGame();
    }
    void StartFromMainMenu()
    {
        ASSERT_TRUE(StepUntil([this] { return IsCurrent(Id::MainMenu); }));
        Click("/FrontEnd/MainMenu/Buttons/Tutorial");
        ASSERT_TRUE(StepUntilInGame());
    }
    // Leaves the game from the pause panel and resumes the tutorial's slot from the saved games.
    void LeaveAndResume()
    {
        ClickNamed("ButtonPause");
        ClickNamed("Leave");
        ASSERT_TRUE(StepUntil([this] { return IsCurrent(Id::MainMenu); }));
        Click("/FrontEnd/MainMenu/Buttons/SavedGames");
        ASSERT_TRUE(StepUntil([this] { return IsCurrent(Id::OfflineResume); }));
        auto* saved = Find("/FrontEnd/OfflineResume")->GetComponent<shell::UI_OfflineGameList>();
        const shell::UIP_GameSlot* entry = saved->m_gameList.GetGameFromID(0);
        ASSERT_NE(entry, nullptr);
        Click(entry->GetObject()->GetPath());
        ASSERT_TRUE(StepUntilInGame());
    }

    // Plays rows until the tutorial completes or the row stop becomes current; every row made
    // current is recorded, every fault of what the player sees is collected.
    void Walk(std::optional<int> stop = std::nullopt)
    {
        for (int row = m_Walk->CurrentRow(); row >= 0 && row != stop; row = m_Walk->CurrentRow()) {
            m_Visited.push_back(row);
            m_Walk->Settle();
            // What settled shows from the next frames on (callouts wait for a card's arrival).
            Step(2);
            if (m_Walk->CurrentRow() != row)
                continue;
            for (const std::string& fault : m_Walk->CheckRow())
                m_Faults.push_back(fault);
            if (const std::optional<std::string> filter = m_Walk->CheckChoiceFilter())
                m_Faults.push_back(*filter);
            AuditAtRest(row);
            TakeSnapshot(row);
            if (const std::optional<std::string> stuck = m_Walk->PlayRow()) {
                m_Stuck = *stuck;
                return;
            }
            CheckReported(row);
        }
    }
    // Pictures the lesson with what its callout stands on; the checks of the row above have found
    // the callout on its target.
    void TakeSnapshot(int row)
    {
        const auto snapshot = std::find_if(k_Snapshots.begin(), k_Snapshots.end(),
                                           [row](const Snapshot& taken) { return taken.m_Row == row; });
        if (snapshot == k_Snapshots.end())
            return;
        const game::KelvorDrovik* controller = m_Walk->Controller();
        const bool bInterfaceCallout = std::any_of(
            controller->m_TutorialInterfaceCallouts.begin(), controller->m_TutorialInterfaceCallouts.end(),
            [](const auto& callout) { return callout && callout->IsActiveInHierarchy(); });
        switch (snapshot->m_Over) {
        case Snapshot::EOver::Card:
            EXPECT_NE(controller->m_MagnifiedCard.Get(), nullptr) << row;
            EXPECT_TRUE(bInterfaceCallout) << row;
            break;
        case Snapshot::EOver::Map:
            EXPECT_FALSE(m_Walk->Driver()->GetCreatedElements().empty()) << row;
            break;
        case Snapshot::EOver::Popup:
            EXPECT_TRUE(controller->GetPopupManager()->HasActivePopup()) << row;
            EXPECT_TRUE(bInterfaceCallout) << row;
            break;
        }
        EXPECT_TRUE(
            m_Walk->Snapshot(k_SnapshotFolder / fmt::format("row{}-{}x{}.png", row, WindowSize().x, WindowSize().y)));
    }
    // A computer's row that waits for the library's report ends only once the library has made it.
    void CheckReported(int row)
    {
        const TutorialStep& step = tutorial::TutorialSteps1::m_TutorialSteps[static_cast<std::size_t>(row)];
        if (step.m_StepType != Type::OpponentAction)
            return;
        const std::vector<int> named = NamedRows();
        if (std::find(named.begin(), named.end(), row) == named.end())
            m_Faults.push_back(fmt::format("row {} ended before the library reported it", row));
    }
    // The computer's rows the library's reports name, in the order they came: each report names the
    // next computer row of the table after the last one named, from the first row the tutorial shows
    // (those before it are the set-up, which the library plays unreported while the game loads). A
    // report that is not that row's choice is a fault.
    std::vector<int> NamedRows()
    {
        std::vector<int> named;
        const auto& steps = tutorial::TutorialSteps1::m_TutorialSteps;
        std::size_t next = k_FirstRow;
        for (const Report& report : m_Tap->OpponentReports()) {
            while (next < steps.size() && steps[next].m_StepType != Type::OpponentAction)
                ++next;
            if (next == steps.size() || Report { steps[next].m_SelectionHint, steps[next].m_SelectionID } != report) {
                m_Faults.push_back(fmt::format("the library reports {:x}/{} where the table's next computer row is {}",
                                               report.m_Hint, report.m_ID, next));
                return named;
            }
            named.push_back(static_cast<int>(next++));
        }
        return named;
    }
    static std::vector<int> ComputerRows()
    {
        std::vector<int> rows;
        const auto& steps = tutorial::TutorialSteps1::m_TutorialSteps;
        for (int row = k_FirstRow; row < static_cast<int>(steps.size()); ++row)
            if (steps[static_cast<std::size_t>(row)].m_StepType == Type::OpponentAction)
                rows.push_back(row);
        return rows;
    }
    // The choice rows the player acts on, in table order.
    static std::vector<int> ChoiceRows(int from = 0)
    {
        std::vector<int> rows;
        for (const int row : PlayerRows(from))
            if (tutorial::TutorialSteps1::m_TutorialSteps[static_cast<std::size_t>(row)].m_StepType == Type::UserAction)
                rows.push_back(row);
        return rows;
    }
    std::vector<int> RefusedRows() const
    {
        std::vector<int> rows;
        for (const auto& refused : m_Walk->RefusedChoices())
            rows.push_back(refused.m_Row);
        return rows;
    }
    // The table shows what the library holds whenever a lesson stands on an uncovered table.
    void AuditAtRest(int row)
    {
        const game::KelvorDrovik* controller = m_Walk->Controller();
        if (tutorial::TutorialSteps1::m_TutorialSteps[static_cast<std::size_t>(row)].m_StepType != Type::TextPopup
            || controller->m_MagnifiedCard.Get() != nullptr || controller->GetPopupManager()->HasActiveOrHiddenPopup())
            return;
        for (const std::string& mismatch : tablebot::TableAudit::Compare(m_World, *controller))
            m_Faults.push_back(fmt::format("row {}: {}", row, mismatch));
    }
    // The rows the player acts on, in table order: every lesson and every choice. (Waits and the
    // opponent's rows may pass between two frames, and so may a choice that the drop of the card of
    // the choice before it makes too.)
    static std::vector<int> PlayerRows(int from = 0)
    {
        std::vector<int> rows;
        const auto& steps = tutorial::TutorialSteps1::m_TutorialSteps;
        for (int row = from; row < static_cast<int>(steps.size()); ++row)
            if (const Type type = steps[static_cast<std::size_t>(row)].m_StepType;
                type == Type::TextPopup || (type == Type::UserAction && !IsChainedChoice(row)))
                rows.push_back(row);
        return rows;
    }
    static bool IsChainedChoice(int row)
    {
        const auto& steps = tutorial::TutorialSteps1::m_TutorialSteps;
        const game::TutorialStep& step = steps[static_cast<std::size_t>(row)];
        const game::TutorialStep& before = steps[static_cast<std::size_t>(row - 1)];
        return before.m_StepType == Type::UserAction && before.m_SelectionID == step.m_SelectionID
            && step.m_SelectionID > game::GameWorld::k_CardInstanceOffset;
    }
    // The rows seen current, in table order, without the rows the library plays.
    std::vector<int> ActedOn() const
    {
        EXPECT_TRUE(std::is_sorted(m_Visited.begin(), m_Visited.end()));
        std::vector<int> rows;
        for (const int row : m_Visited) {
            const Type type = tutorial::TutorialSteps1::m_TutorialSteps[static_cast<std::size_t>(row)].m_StepType;
            EXPECT_FALSE(tutorial::Tutorial::IsPlayedByLibrary(
                tutorial::TutorialSteps1::m_TutorialSteps[static_cast<std::size_t>(row)]))
                << row;
            if (type == Type::TextPopup || (type == Type::UserAction && !IsChainedChoice(row)))
                rows.push_back(row);
        }
        return rows;
    }
    std::string Faults() const
    {
        std::string text;
        for (const std::string& fault : m_Faults)
            text += fault + "\n";
        return text;
    }

    // The first row the tutorial shows.
    static constexpr std::size_t k_FirstRow = 29;

    std::optional<tutorialwalk::LibraryTap> m_Tap;
    std::optional<tutorialwalk::TutorialWalk> m_Walk;
    std::vector<int> m_Visited;
    std::vector<std::string> m_Faults;
    std::string m_Stuck;
};

// The same at another window size.
class TutorialWalkAtWindowSize : public TutorialWalkOnRealLibrary, public ::testing::WithParamInterface<Vector2>
{
protected:
    Vector2 WindowSize() const override { return GetParam(); }
};

// Every choice row is first offered another choice, which the library must not hear of, and every
// computer row is the library's reported choice, in the table's order.
TEST_P(TutorialWalkAtWindowSize, EveryRowIsPlayedByPointerToTheEndAndTheCompletionIsRecorded)
{
    StartFromMainMenu();
    ASSERT_EQ(m_Walk->CurrentRow(), static_cast<int>(k_FirstRow));
    Walk();
    EXPECT_EQ(m_Stuck, "");
    EXPECT_EQ(ActedOn(), PlayerRows());
    // (A choice row that the choice before it leaves standing is tried as well.)
    const std::vector<int> refused = RefusedRows();
    const std::vector<int> choices = ChoiceRows();
    EXPECT_TRUE(std::includes(refused.begin(), refused.end(), choices.begin(), choices.end()))
        << ::testing::PrintToString(refused);
    for (const int row : refused)
        EXPECT_EQ(tutorial::TutorialSteps1::m_TutorialSteps[static_cast<std::size_t>(row)].m_StepType, Type::UserAction)
            << row;
    EXPECT_EQ(NamedRows(), ComputerRows());
    EXPECT_TRUE(m_Faults.empty()) << Faults();
    EXPECT_FALSE(m_Walk->Driver()->IsRunning());
    EXPECT_EQ(m_Preferences.GetInt(tutorial::TutorialDriver::k_CompletedKey), 1);
}

INSTANTIATE_TEST_SUITE_P(WindowSizes, TutorialWalkAtWindowSize,
                         ::testing::Values(Vector2 { 1920, 1080 }, Vector2 { 1280, 720 }),
                         [](const ::testing::TestParamInfo<Vector2>& size) {
                             return fmt::format("{}x{}", size.param.x, size.param.y);
                         });

}
}

namespace scenes {
namespace {

struct LeftAt
{
    int m_Row;
    // Where the resumed game goes on: the last row the slot's save agrees with. That is the row
    // itself once the library has saved what came before it; a choice inside a popup (which a save
    // cannot open again) goes back to the row that opened the popup; and a lesson the library has
    // not saved up to yet (it saves the headline choice and the lessons' magnified card only later)
    // goes back to the last row before the unsaved choice.
    int m_ResumedAt;
};

TEST_F(TutorialWalkOnRealLibrary, ATutorialLeftAtAnyKindOfRowResumesThereAndGoesOnToTheEnd)
{
    // A lesson on a magnified card, a choice on the map, a lesson on a card a wait row magnified, a
    // choice in the scoring popup, a choice of a card. (The lessons before the first save have no
    // save to resume.)
    constexpr std::array<LeftAt, 5> k_Rows { { { 44, 40 }, { 48, 40 }, { 129, 122 }, { 188, 185 }, { 232, 232 } } };
    StartFromMainMenu();
    for (const LeftAt& left : k_Rows) {
        Walk(left.m_Row);
        ASSERT_EQ(m_Stuck, "");
        ASSERT_EQ(m_Walk->CurrentRow(), left.m_Row);
        m_Walk->Settle();
        m_Walk->WaitForChoice();
        LeaveAndResume();
        EXPECT_EQ(m_Walk->CurrentRow(), left.m_ResumedAt) << "left at " << left.m_Row;
        m_Visited.clear();
    }
    Walk();
    EXPECT_EQ(m_Stuck, "");
    EXPECT_EQ(ActedOn(), PlayerRows(k_Rows.back().m_ResumedAt));
    EXPECT_TRUE(m_Faults.empty()) << Faults();
    EXPECT_EQ(m_Preferences.GetInt(tutorial::TutorialDriver::k_CompletedKey), 1);
}

TEST_F(TutorialWalkOnRealLibrary, ANewTutorialStartsAtTheFirstLessonWhateverTheLastOneWasLeftAt)
{
    StartFromMainMenu();
    Walk(40);
    ASSERT_EQ(m_Walk->CurrentRow(), 40);
    ClickNamed("ButtonPause");
    ClickNamed("Leave");
    StartFromMainMenu();
    EXPECT_EQ(m_Walk->CurrentRow(), 29);
}

}
}

namespace scenes {
namespace {

struct SyncRow
{
    int m_ChoiceRow;
    int m_SyncRow;
    board::ECountry m_Country;
};

// A sync row waits through the flight of the influence the choice before it placed, and ends on the
// frame that flight lands in its country.
TEST_F(TutorialWalkOnRealLibrary, ASyncRowEndsWhenTheFlightOfItsCountryLands)
{
    constexpr std::array<SyncRow, 2> k_Rows { { { 48, 49, board::ECountry::TURKEY },
                                                { 53, 54, board::ECountry::GREECE } } };
    const int32_t countryLocator = game::LocatorIndex(game::EAnimationLocatorIndex::COUNTRY);
    StartFromMainMenu();
    auto* animations = m_Walk->Controller()->GetObject()->GetComponent<motion::AnimationManager>();
    ASSERT_NE(animations, nullptr);
    struct Landing
    {
        int32_t m_Locator;
        int32_t m_ID;
        int m_Frame;
    };
    std::vector<Landing> landings;
    int frame = 0;
    const auto listening = animations->AddOnEndAnimationCallback(
        [&](motion::AnimateObject*, int32_t, int32_t, int32_t locator, int32_t id) {
            landings.push_back({ locator, id, frame });
        });
    for (const SyncRow& sync : k_Rows) {
        SCOPED_TRACE(sync.m_SyncRow);
        Walk(sync.m_ChoiceRow);
        ASSERT_EQ(m_Stuck, "");
        m_Walk->Settle();
        m_Walk->WaitForChoice();
        landings.clear();
        ASSERT_EQ(m_Walk->PlayRow(), std::nullopt);
        // The choice is in: the marker is on its way.
        ASSERT_EQ(m_Walk->CurrentRow(), sync.m_SyncRow);
        const int start = frame;
        for (; frame - start < tutorialwalk::TutorialWalk::k_RowFrames && m_Walk->CurrentRow() == sync.m_SyncRow;
             ++frame)
            Step();
        EXPECT_EQ(m_Walk->CurrentRow(), sync.m_SyncRow + 1);
        const auto landed = std::find_if(landings.begin(), landings.end(), [&](const Landing& landing) {
            return landing.m_Locator == countryLocator && landing.m_ID == static_cast<int32_t>(sync.m_Country);
        });
        ASSERT_NE(landed, landings.end());
        // It flew for frames, and the row ended in the frame it landed.
        EXPECT_GT(landed->m_Frame, start);
        EXPECT_EQ(landed->m_Frame, frame - 1);
    }
    animations->RemoveOnEndAnimationCallback(listening);
    EXPECT_TRUE(m_Faults.empty()) << Faults();
}

}
}
