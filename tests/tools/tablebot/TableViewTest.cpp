/*
 * Runs the game table scene over a scripted library and checks what TableView offers to a player
 * and what TableAudit reports. A test scripts records, options or events on m_Fake, steps frames
 * so that the scene takes them in, and then asks the view again, since what it offers changes with
 * the table. Shown() reduces the controls to sorted pairs of kind and name for comparison. The
 * audit test works the other way round: it changes the library and steps no frame, so that the
 * table lags behind and the difference has to be reported.
 */
#include "tools/tablebot/TableView.h"
#include "tools/tablebot/TableAudit.h"

#include "board/Country.h"
#include "engine/records/GameData.h"
#include "engine/records/GameEvent.h"
#include "engine/records/GamePlayerRecords.h"
#include "engine/records/InstanceType.h"
#include "game/KelvorDrovik.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "scenes/KelvorDrovikScene.h"
#include "scenes/WidgetKit.h"
#include "tests/support/TableSceneWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tablebot::test {

namespace {

using platform::scene::SceneObject;
using scenes::WidgetKit;
using Kind = Control::Kind;
namespace GameData = engine::records::GameData;

constexpr int32_t k_Israel = 26;

// The game table built from the shipped layouts over a scripted library with an empty game.
class TableViewTest : public ::testing::Test, protected support::TableSceneWorld
{
protected:
    // The library's answers are scripted before the scene loads, because the controller
    // initialises itself from them in the frames that follow. The view comes last, as it is built
    // from a controller that has to be initialised already.
    void SetUp() override
    {
        // A game of player 1 as the USSR against player 2, at peace.
        m_Fake.SetResult("GetLocalPlayerIndex", {}, 1);
        m_Fake.SetPlayers({ { 1, 0 }, { 2, 1 } }, { 1 });
        for (const uint32_t player : { 1u, 2u })
            m_Fake.SetRecord("GetGamePlayerHandState", { player },
                             engine::records::GamePlayerHandState { .userID = player });
        // DEFCON 5 with every other field at its default is the starting state. The audit test
        // writes this same record again before each of its cases.
        m_Fake.SetRecord("GetInstanceData", { 0, 0 }, GameData::WorldData { .defconLevel = 5 });
        ASSERT_NE(m_World.GetSceneManager().LoadScene(scenes::KelvorDrovikScene::k_name), nullptr);
        Step(4);
        m_Controller = m_World.Find(game::KelvorDrovik::k_ScenePath)->GetComponent<game::KelvorDrovik>();
        ASSERT_TRUE(m_Controller->IsInitialized());
        m_View.emplace(m_World, *m_Controller);
    }
    // Drops the view while the world and the controller it was built from still exist.
    void TearDown() override { m_View.reset(); }
    SceneObject& Find(const std::string& path) const
    {
        SceneObject* object = m_World.Find(path);
        EXPECT_NE(object, nullptr) << path;
        return *object;
    }
    // A popup in a slot of its own the way the popups are built: a box with a face that takes the
    // pointer and buttons named "Button_" and what they do.
    SceneObject& AddPopup(const std::string& slot)
    {
        // The slot folder, not the box in it, carries the name that OpenPopup() reports: a popup
        // added to slot "Tested" is reported as "Tested" although its box is called "Popup".
        SceneObject& folder = *WidgetKit::AddFolder(Find(TableView::k_PopupSlotsPath), slot);
        SceneObject& popup = *WidgetKit::AddBox(folder, "Popup", { 0, 0, 1200, 620 });
        WidgetKit::AddImage(popup, WidgetKit::k_Panel, true);
        return popup;
    }
    // The buttons share one line of the popup, each 200 wide, so callers move left on by 220 to
    // keep a gap of 20. The name goes into the object's name, while the label is what the view
    // reports: the button "Hide" is listed as "View Map".
    platform::ui::Button& AddButton(SceneObject& popup, const std::string& name, float left, const std::string& label)
    {
        return *WidgetKit::AddButton(popup, "Button_" + name, { left, 520, 200, 64 }, label, WidgetKit::k_ButtonFace);
    }
    // The library asks for influence in Israel, or for nothing.
    void OfferIsraelOrNone()
    {
        using engine::records::SelectionHint;
        m_Fake.QueueOptionList(
            "Place influence",
            { { .optionIndex = 0,
                .selectionID = k_Israel,
                .selectionHint = SelectionHint::OPERATIONS_INFLUENCE_COUNTRY,
                .optionText = "Israel" },
              { .optionIndex = 1, .selectionID = 0, .selectionHint = SelectionHint::NONE, .optionText = "None" } });
        // The queued list needs frames to reach the controller and to show on the table as a
        // glowing country and a None button.
        Step(3);
    }
    // Sorting makes the comparison independent of the order in which the view lists its controls.
    // Pairs compare by kind first and by name second, so the expected lists have to be written in
    // that order too.
    std::vector<std::pair<Kind, std::string>> Shown() const
    {
        std::vector<std::pair<Kind, std::string>> shown;
        for (const Control& control : m_View->Controls())
            shown.emplace_back(control.m_Kind, control.m_Name);
        std::sort(shown.begin(), shown.end());
        return shown;
    }

    game::KelvorDrovik* m_Controller { nullptr };
    // Optional because the world has no controller to build it from until SetUp() has loaded the
    // scene.
    std::optional<TableView> m_View;
};

}

TEST_F(TableViewTest, TheTableOffersItsShownButtonsAndGlowingCountriesAndNothingElse)
{
    EXPECT_EQ(m_View->OpenPopup(), std::nullopt);
    EXPECT_TRUE(m_View->Controls().empty()) << "an empty game offers nothing";

    OfferIsraelOrNone();
    // A country's control is named after its scene object, not after the option text "Israel", so
    // the expected name is read from the board.
    const board::Country* israel = m_Controller->GetGameWorld()->GetCountry(k_Israel);
    const std::vector<std::pair<Kind, std::string>> expected { { Kind::None, "None" },
                                                               { Kind::Country, israel->GetObject()->GetName() } };
    EXPECT_EQ(Shown(), expected);

    // The point handed out for a control is one a ray takes to that control.
    for (const Control& control : m_View->Controls()) {
        // The ray may hit a child of the control, such as its label, so the loop climbs the
        // parents until it meets the control's own object. A ray that hits nothing, or something
        // outside the control, ends at null and fails the check.
        SceneObject* hit = platform::ui::EventSystem::Current()->Raycast(control.m_Point);
        while (hit && hit != control.m_Object.Get())
            hit = hit->GetParent();
        EXPECT_NE(hit, nullptr) << control.m_Name;
    }
}

TEST_F(TableViewTest, AnOpenPopupIsAnsweredByItsShownInteractableReachableButtons)
{
    OfferIsraelOrNone();
    // The popup is put together by hand, so the test itself switches Base on here and off again
    // when it closes the popup.
    Find("/uGui_HUD/Popups/Base").SetActive(true);
    SceneObject& popup = AddPopup("Tested");
    AddButton(popup, "Roll", 20, "Roll");
    // Commit is shown but not interactable, and Cancel is hidden, so each of the two is left out
    // for a reason of its own.
    AddButton(popup, "Commit", 240, "Done").SetInteractable(false);
    AddButton(popup, "Cancel", 460, "Cancel").GetObject()->SetActive(false);
    platform::ui::Button& hide = AddButton(popup, "Hide", 680, "View Map");
    Step();
    EXPECT_EQ(m_View->OpenPopup(), "Tested");
    // The dimmed backdrop keeps the None button and the country out of reach.
    const std::vector<std::pair<Kind, std::string>> expected { { Kind::PopupButton, "Roll" },
                                                               { Kind::PopupButton, "View Map" } };
    EXPECT_EQ(Shown(), expected);

    // A button something else covers is out of reach too.
    SceneObject* cover = WidgetKit::AddBox(popup, "Cover", { 660, 500, 260, 100 });
    // The cover takes the pointer over x 660 to 920 and y 500 to 600 of the popup. That encloses
    // the Hide button at 680 to 880 by 520 to 584 and stays clear of Roll, which ends at x 220.
    WidgetKit::AddImage(*cover, WidgetKit::k_Panel, true);
    Step();
    const std::vector<std::pair<Kind, std::string>> uncovered { { Kind::PopupButton, "Roll" } };
    EXPECT_EQ(Shown(), uncovered);
    // Hide is still interactable, so it was dropped for being covered and not for its own state.
    EXPECT_TRUE(hide.IsInteractable());

    // A closed popup is no longer open.
    popup.SetActive(false);
    Find("/uGui_HUD/Popups/Base").SetActive(false);
    Step();
    EXPECT_EQ(m_View->OpenPopup(), std::nullopt);
    // The two are the None button and Israel: the option list offered at the start still stands
    // and is within reach again.
    EXPECT_EQ(Shown().size(), 2u);
}

// No case steps a frame after its change, so the table keeps showing the state that SetUp() left
// and the audit has something to find.
TEST_F(TableViewTest, TheAuditFindsWhereTheTableDisagreesWithTheLibrary)
{
    const std::vector<std::string> before = TableAudit::Compare(m_World, *m_Controller);
    // The message is only streamed when the check fails, and then the list holds at least one
    // entry for front() to return.
    EXPECT_TRUE(before.empty()) << before.front();

    // A change to the scripted library paired with the start of the message it should cause. Only
    // the start is compared, so a message may go on with details that the case does not fix.
    struct Case
    {
        const char* m_What;
        std::function<void()> m_Change;
        std::string m_Expected;
    };
    const std::string israel = m_Controller->GetGameWorld()->GetCountry(k_Israel)->GetObject()->GetName();
    const std::vector<Case> cases {
        { "influence",
          [&] {
              m_Fake.SetRecord("GetInstanceData",
                               { static_cast<int32_t>(engine::records::InstanceType::Country), k_Israel },
                               GameData::CountryData {
                                   .index = k_Israel, .stability_value = 4, .ussr_influence = 0, .us_influence = 2 });
          },
          israel + " shows US influence '', the library has 2" },
        { "victory points",
          [&] {
              // The whole record is replaced, so DEFCON 5 is repeated here to keep the victory
              // points the only field that differs from the table.
              m_Fake.SetRecord("GetInstanceData", { 0, 0 }, GameData::WorldData { .VPTrack = 3, .defconLevel = 5 });
          },
          "the victory point track shows '00', the library has 3" },
        { "DEFCON",
          [&] {
              // The lamps were set at DEFCON 5, so the lamp for 4 is still dark when the library
              // moves to 4.
              m_Fake.SetRecord("GetInstanceData", { 0, 0 }, GameData::WorldData { .defconLevel = 4 });
          },
          "DEFCON lamp 4 is dark at DEFCON 4" },
        { "hand",
          [&] {
              // The library's hand gains two cards, but the row is not rebuilt, which gives the 0
              // against 2 in the message.
              m_Fake.SetRecordList("GetInstanceList",
                                   { 1, static_cast<int32_t>(engine::records::InstanceType::Cards_USSRHand) },
                                   std::vector<int32_t> { 101, 102 });
          },
          "the hand row holds 0 cards, the library's USSR hand 2 and the China card 0 (its view lies in " },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.m_What);
        // Only the world record is put back between cases. The influence scripted by the first
        // case stays in place, so later cases can bring up its mismatch as well; that is why the
        // expected message is searched for in the whole list instead of being the only one.
        m_Fake.SetRecord("GetInstanceData", { 0, 0 }, GameData::WorldData { .defconLevel = 5 });
        c.m_Change();
        const std::vector<std::string> errors = TableAudit::Compare(m_World, *m_Controller);
        // A hand mismatch goes on to say where the China card's view lies.
        EXPECT_NE(std::find_if(errors.begin(), errors.end(),
                               [&](const std::string& error) { return error.starts_with(c.m_Expected); }),
                  errors.end())
            << (errors.empty() ? std::string("no mismatch") : errors.front());
    }
}

}

namespace tablebot::test {

// A glowing card the hand row's edge hides is reached as a player would reach it: a sideways
// stroke along the row that brings it in; a hand row that another tray row hides is brought back
// with the HAND button.
TEST_F(TableViewTest, CardsOutOfSightAreReachedByScrollingTheRowOrShowingTheHand)
{
    using engine::records::SelectionHint;
    std::vector<int32_t> hand;
    std::vector<engine::records::GameOption> play;
    // The list's size before the push serves as the option index, so card 101 gets index 0 and
    // card 114 index 13.
    for (int32_t card = 101; card <= 114; ++card) {
        hand.push_back(card);
        play.push_back({ .optionIndex = static_cast<uint8_t>(play.size()),
                         .selectionID = static_cast<uint16_t>(card),
                         .selectionHint = SelectionHint::PLAY_EVENT_CARD,
                         .optionText = "Play" });
    }
    m_Fake.SetRecordList("GetInstanceList", { 1, static_cast<int32_t>(engine::records::InstanceType::Cards_USSRHand) },
                         hand);
    // The rebuild lays out the hand scripted just above, so the list has to be in place first. The
    // options follow once the row has the cards they refer to.
    m_Controller->RebuildTable();
    m_Fake.QueueOptionList("Play a card", play);
    Step(3);
    const std::vector<Control> controls = m_View->Controls();
    const auto count = [&](Kind kind) {
        return std::count_if(controls.begin(), controls.end(), [&](const Control& c) { return c.m_Kind == kind; });
    };
    ASSERT_GT(count(Kind::Card), 0);
    ASSERT_GT(count(Kind::Scroll), 0) << "fourteen cards overflow the row";
    // Each playable card gives exactly one control, either the card itself or the stroke that
    // brings it in, so the two counts add up to 14. The cast keeps the comparison between signed
    // numbers.
    EXPECT_EQ(count(Kind::Card) + count(Kind::Scroll), static_cast<long>(hand.size()));
    for (const Control& control : controls)
        if (control.m_Kind == Kind::Scroll) {
            // The row fills from the left: the hidden cards lie beyond its right edge.
            EXPECT_LT(control.m_Stroke.x, 0) << control.m_Name;
            // The stroke runs level along the row, and its negative x drags the cards to the left.
            EXPECT_EQ(control.m_Stroke.y, 0) << control.m_Name;
        }

    // The discard row takes the place of the hand row, so neither cards nor strokes are offered
    // any more and the HAND button is the one control left.
    m_Controller->m_lowerHUD->OnClickDisplayDiscardCards();
    Step();
    const std::vector<std::pair<Kind, std::string>> expected { { Kind::HandTray, "HAND" } };
    EXPECT_EQ(Shown(), expected);
}

TEST_F(TableViewTest, AnAnnouncementOrAMagnifiedCardHoldsTheRestOfTheBatch)
{
    namespace GameEvent = engine::records::GameEvent;
    using support::FakeKelvorLib;
    // The controller is already initialised by now, so a changed preference counts only after it
    // reads the setting again.
    m_Preferences.SetInt("Option_Announcements", 1);
    m_Controller->ReadAnnouncementsSetting();
    // The table stands at turn 1, which makes the turn 2 of the event a new one to announce.
    m_Controller->GetGameWorld()->m_Turn = 1;
    // Both events travel in one batch. The first opens an announcement and the second has to wait
    // behind it, which is the one event still counted as remaining below.
    m_Fake.QueueEvents({ FakeKelvorLib::Encode(GameEvent::TurnNumber { .turn_number = 2 }),
                         FakeKelvorLib::Encode(GameEvent::DefconLevel { .defcon_level = 3 }) });
    Step(30);
    ASSERT_EQ(m_View->OpenPopup(), "AnnounceTurn");
    EXPECT_TRUE(m_View->IsAnnouncementShown());
    EXPECT_EQ(m_Controller->GetEventsRemainingToProcess(), 1);
    // Settled does not mean that the batch is empty: a table that waits for the player counts as
    // settled even with an event left.
    EXPECT_TRUE(m_View->IsSettled()) << "the announcement holds the rest of the batch";
    const std::vector<std::pair<Kind, std::string>> expected { { Kind::PopupButton, "Continue" } };
    EXPECT_EQ(Shown(), expected);

    // A card magnified meanwhile holds the batch once the announcement has gone: the controller
    // pumps nothing while a card is magnified, so the table waits for the card to be put back.
    SceneObject& card = *WidgetKit::AddBox(Find("/uGui_HUD"), "MagnifiedCard", { 0, 0, 100, 140 });
    // The card is set before the announcement is dismissed, so there is no frame in which nothing
    // holds the batch. A plain box is enough, since it is the occupied handle that stops the pump.
    m_Controller->m_MagnifiedCard = &card;
    m_Controller->GetPopupManager()->OnPopupActionButtonGeneric();
    // Sixty frames would be plenty for the waiting event to go through if the card did not hold
    // it.
    Step(60);
    EXPECT_EQ(m_View->OpenPopup(), std::nullopt);
    EXPECT_FALSE(m_View->IsAnnouncementShown());
    EXPECT_EQ(m_Controller->GetEventsRemainingToProcess(), 1);
    EXPECT_TRUE(m_View->IsSettled()) << "the magnified card holds the rest of the batch";
    m_Controller->m_MagnifiedCard = {};
    // One frame after the handle is emptied, the DEFCON event is processed and its own
    // announcement opens.
    Step();
    EXPECT_EQ(m_Controller->GetEventsRemainingToProcess(), 0);
    EXPECT_EQ(m_View->OpenPopup(), "AnnounceDefcon");
    EXPECT_TRUE(m_View->IsAnnouncementShown());
}

}
