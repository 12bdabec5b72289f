/*
 * Walks the tutorial driver through its table of rows and checks what ends a row, what a row shows
 * or hides, and where an interrupted tutorial goes on. The fixture gives the controller bare
 * panels, callouts and popups; Start() then initialises it, which puts the driver on row 29, and
 * AdvanceTo() walks on from there. Tests feed the driver button presses, popup changes, chosen
 * options, opponent reports and finished flights, or call UpdateTutorial() for rows that are
 * polled, and compare Current() afterwards. The resume tests also read the row kept in the saved
 * preferences.
 */
#include "tests/game/GameSceneFixture.h"

#include "board/ECountry.h"
#include "game/SaveSlot.h"
#include "tests/platform/store/TempFolder.h"
#include "tutorial/TutorialDriver.h"
#include "tutorial/TutorialSteps1.h"

#include <array>
#include <map>

namespace {

using engine::records::SelectionHint;
using game::EPopups;
using game::GameOptions;
using game::TutorialStep;
using gametest::Offer;
using platform::scene::SceneObject;
using tutorial::TutorialDriver;
using Type = TutorialStep::TutorialStepType;

// The callouts have the types 10 to 35, stored at the indices 0 to 25.
constexpr int k_InterfaceCallouts = 26;

// Cards 101 to 127 as plain objects. Magnifying moves a card until the test lands it; returning a
// card the player magnified sends the cancel the magnify panel would, which steps the tutorial back.
class Cards : public platform::scene::Component, public game::IKelvorCardManager
{
public:
    // A card is created the first time it is asked for and handed out again afterwards, so tests
    // can compare pointers from separate calls. Ids outside the range give null.
    SceneObject* GetCardFromInstanceID(int32_t id, bool) override
    {
        if (id < 101 || id > 127)
            return nullptr;
        if (!m_Cards[id])
            m_Cards[id] = GetObject()->CreateChild("Card" + std::to_string(id));
        return m_Cards[id].Get();
    }
    cards::KelvorCard* GetKelvorCard(SceneObject*) const override { return nullptr; }
    int32_t GetCardInstanceID(const SceneObject*) const override { return 0; }
    bool IsCurrentlyDragging(const SceneObject*) const override { return false; }
    void MakeSelectable(SceneObject*, int32_t, bool) override { }
    void MakeFacedown(SceneObject*, bool) override { }
    void SetUnplayableIcon(SceneObject*, int32_t, int32_t) override { }
    void UnmagnifyFromIcon(SceneObject*) override { }
    // The controller shows the card as magnified at once, while IsMagnifying() stays true until a
    // test resets m_Moving. This lets a test look at the time in between.
    void Magnify(SceneObject* card, bool bTutorial) override
    {
        m_Magnified.push_back(card);
        m_Controller->m_MagnifiedCard = card;
        m_Controller->m_MagnifiedForTutorial = bTutorial;
        m_Moving = card;
    }
    void Unmagnify(SceneObject* card, bool, bool) override
    {
        m_Returned.push_back(card);
        // Whose card it is has to be read before the flag is cleared below. The step back comes
        // last, so that the driver already finds no magnified card when it is called.
        const bool bPlayers = !m_Controller->m_MagnifiedForTutorial;
        m_Controller->m_MagnifiedCard.Reset();
        m_Controller->m_MagnifiedForTutorial = false;
        if (bPlayers)
            m_Controller->GetTutorial()->BackupTutorial();
    }
    // Without the null check, a null card would equal the empty m_Moving handle and count as
    // moving.
    bool IsMagnifying(const SceneObject* card) const override { return card != nullptr && card == m_Moving.Get(); }
    void SelectCard(SceneObject*) override { }
    SceneObject* CreateCardInPlayObject(int32_t, int32_t) override { return nullptr; }
    void SetCardIconBackground(SceneObject*, engine::records::EPlayer) override { }
    SceneObject* GetCardInPlaySourceCard(const SceneObject*) const override { return nullptr; }
    void UpdateCardInPlaySelectionState(SceneObject*) override { }
    int32_t CompareTrayEntries(const SceneObject*, const SceneObject*, engine::records::EPlayer) const override
    {
        return 0;
    }

    // Set by AddCards(); Magnify() and Unmagnify() write through it, so it has to be in place
    // before the first of them runs.
    game::KelvorDrovik* m_Controller { nullptr };
    std::map<int32_t, platform::scene::Handle<SceneObject>> m_Cards;
    platform::scene::Handle<SceneObject> m_Moving;
    // These two lists keep the calls in order, so a test can tell which card came first and which
    // last.
    std::vector<SceneObject*> m_Magnified;
    std::vector<SceneObject*> m_Returned;
};

class TutorialDriverTest : public gametest::GameScene
{
protected:
    // Builds the objects the driver shows and hides, but does not start the tutorial. Start() does
    // that separately, so that a test can first add cards or move a callout to another parent.
    TutorialDriverTest()
    {
        SceneObject* root = m_Controller->GetObject();
        m_Driver = root->AddComponent<TutorialDriver>(&m_TutorialPreferences);
        m_Controller->m_TutorialPanelText = root->CreateChild("TutorialPanelText");
        m_Controller->m_TutorialPanelText->AddComponent<platform::ui::RectTransform>();
        m_Controller->m_TutorialPanelText_Label
            = m_Controller->m_TutorialPanelText->CreateChild("Label")->AddComponent<platform::ui::Text>();
        m_Controller->m_TutorialPanelText_ButtonConfirm = m_Controller->m_TutorialPanelText->CreateChild("Confirm");
        m_Controller->m_TutorialPanelControl = root->CreateChild("TutorialPanelControl");
        m_Controller->m_TutorialPanelControl_ButtonConfirm
            = m_Controller->m_TutorialPanelControl->CreateChild("Confirm");
        m_Controller->m_TutorialPanelBattleground = root->CreateChild("TutorialPanelBattleground");
        m_Controller->m_Tutorial_Display_USSR = root->CreateChild("DisplayUSSR");
        m_Controller->m_Tutorial_Display_USA = root->CreateChild("DisplayUSA");
        for (int i = 0; i < k_InterfaceCallouts; ++i) {
            SceneObject* callout = root->CreateChild("Callout" + std::to_string(i + 10));
            callout->SetActive(false);
            m_Controller->m_TutorialInterfaceCallouts.emplace_back(callout);
        }
        // The prefab is held by pointer and not placed in the scene. It has one hidden arrow for
        // each name, and a callout made for a country switches on the one that its row asks for.
        auto arrows = std::make_shared<SceneObject>("CountryCallout");
        for (std::string_view name : tutorial::Tutorial::m_TutorialCalloutCountryArrowNames)
            arrows->CreateChild(std::string(name))->SetActive(false);
        m_Controller->m_TutorialCalloutCountryPrefab = arrows;
        SceneObject* popups = m_World.Find("/Popups");
        for (EPopups id : { EPopups::ANNOUNCE_TURN, EPopups::ANNOUNCE_HEADLINE })
            AddPopup<game::Popup_Base>(popups, id)->SetPopupManager(m_Popups);
        // The library has to say that this is a tutorial game before Start() initialises the
        // controller.
        m_Fake.SetResult("GetIsTutorialGame", {}, 1);
    }

    // Tests that use cards call this before Start(), so that the manager and the magnify panel
    // exist when the first row is set up.
    Cards* AddCards()
    {
        Cards* cards = m_Controller->GetObject()->AddComponent<Cards>();
        cards->m_Controller = m_Controller;
        m_Controller->m_TutorialMagnifyCardPanel = m_Controller->GetObject()->CreateChild("TutorialMagnifyPanel");
        return cards;
    }

    void Start()
    {
        m_Controller->Initialize();
        // Calls made while initialising are dropped, so that tests count only what happens
        // afterwards.
        m_Fake.ClearCalls();
    }
    int Current() const { return m_Driver->GetCurrentStepIndex(); }
    const TutorialStep& Row(int index) const { return tutorial::TutorialSteps1::m_TutorialSteps.at(index); }
    // Walks the steps by their own ends up to the row.
    void AdvanceTo(int row)
    {
        // Ending one row can carry the driver past several, as when row 116 leads straight to 118,
        // and the index turns negative once the tutorial is over. The loop stops in both cases and
        // the assert reports the miss. The walk only goes forward, so rows have to be asked for in
        // rising order.
        while (Current() >= 0 && Current() < row)
            m_Driver->AdvanceTutorial();
        ASSERT_EQ(Current(), row);
    }
    // Hands over a complete option list and lets the controller take it up at once, without
    // stepping a frame.
    void Deliver(std::vector<engine::records::GameOption> options)
    {
        GameOptions::OnGameOptionsEndList(0, "choose", options);
        m_Controller->UpdateGameOptions();
    }
    // One number for each option in list order, 1 where it is hidden.
    std::vector<int> Hidden() const
    {
        std::vector<int> hidden;
        for (const auto& option : GameOptions::Options())
            hidden.push_back(option.isHidden);
        return hidden;
    }
    bool CalloutShown(int type) const { return m_Controller->m_TutorialInterfaceCallouts[type - 10]->IsActiveSelf(); }

    // The driver keeps the resumption row in a store it saves: a folder of the test's own.
    platform::test::TempFolder m_Folder;
    // Declared after m_Folder because its path is taken from there. The constructor body hands its
    // address to the driver.
    platform::store::PreferenceStore m_TutorialPreferences { m_Folder.Path() / "preferences.json" };
    TutorialDriver* m_Driver { nullptr };
};

TEST_F(TutorialDriverTest, StartsOnTheFirstLessonWithItsPanelAndHoldsThePump)
{
    Start();
    EXPECT_TRUE(m_Controller->IsTutorialRunning());
    EXPECT_EQ(Current(), 29);
    EXPECT_TRUE(m_Controller->m_TutorialPanelText->IsActiveSelf());
    EXPECT_EQ(m_Controller->m_TutorialPanelText_Label->GetText(), Row(29).m_TutorialText);
    EXPECT_TRUE(m_Controller->m_TutorialPanelText_ButtonConfirm->IsActiveSelf());
    EXPECT_TRUE(m_Controller->m_Tutorial_Display_USA->IsActiveSelf());
    EXPECT_FALSE(m_Controller->m_Tutorial_Display_USSR->IsActiveSelf());
    const auto* rect = m_Controller->m_TutorialPanelText->GetComponent<platform::ui::RectTransform>();
    EXPECT_FLOAT_EQ(rect->GetSizeDelta().x, 500.0f);
    EXPECT_TRUE(m_Driver->PauseSimulationForTutorial());
    Step(3);
    // A text row pauses the simulation, so the game does not run on underneath the lesson while
    // frames go by.
    EXPECT_EQ(UpdateGameCalls(), 0u);
}

// Three kinds of row are tried: row 29 has text and a confirm button, row 40 has text but waits
// for a choice, and row 41 shows no text panel. Pressing confirm moves on from the first only.
TEST_F(TutorialDriverTest, ConfirmEndsOnlyTextSteps)
{
    Start();
    m_Driver->OnActionConfirmButtonTutorialPressed();
    EXPECT_EQ(Current(), 30);
    AdvanceTo(40);
    EXPECT_FALSE(m_Controller->m_TutorialPanelText_ButtonConfirm->IsActiveSelf());
    EXPECT_EQ(m_Controller->m_TutorialPanelText_Label->GetText(), Row(40).m_TutorialText);
    m_Driver->OnActionConfirmButtonTutorialPressed();
    EXPECT_EQ(Current(), 40);
    // A row that waits for a choice must not pause the simulation, since the library has to go on
    // running to offer it.
    EXPECT_FALSE(m_Driver->PauseSimulationForTutorial());
    AdvanceTo(41);
    m_Driver->OnActionConfirmButtonTutorialPressed();
    EXPECT_EQ(Current(), 41);
    EXPECT_FALSE(m_Controller->m_TutorialPanelText->IsActiveSelf());
}

TEST_F(TutorialDriverTest, OnlyTheRowsOptionCanBeChosenAndACancelDoesNotStepOn)
{
    Start();
    AdvanceTo(40);
    Deliver({ Offer(114, SelectionHint::SELECT_HEADLINE_EVENT), Offer(123, SelectionHint::SELECT_HEADLINE_EVENT),
              Offer(123, SelectionHint::PLAY_EVENT_CARD), Offer(0, SelectionHint::CANCEL) });
    // Row 40 asks for card 123 as a headline, and both the card and the hint have to match. The
    // second option is the only one that does: card 114 fails on the card, the play option on its
    // hint, and Cancel on both.
    EXPECT_EQ(Hidden(), (std::vector<int> { 1, 0, 1, 1 }));
    EXPECT_FALSE(GameOptions::IsSelectableInstanceID(114));
    EXPECT_TRUE(GameOptions::IsSelectableInstanceID(123));
    // Being hidden does not stop Cancel from being sent by its hint. The library gets the choice,
    // but the row stays, because it was not the choice the row waits for.
    EXPECT_TRUE(GameOptions::SelectOptionByHint(SelectionHint::CANCEL));
    EXPECT_EQ(Current(), 40);
    // The cancel used up the first list, so the library offers the headlines again.
    Deliver({ Offer(114, SelectionHint::SELECT_HEADLINE_EVENT), Offer(123, SelectionHint::SELECT_HEADLINE_EVENT) });
    EXPECT_TRUE(GameOptions::SelectOptionByInstanceIDAndHint(123, SelectionHint::SELECT_HEADLINE_EVENT));
    EXPECT_EQ(Current(), 41);
    ASSERT_EQ(m_Fake.Calls("SelectGameOption").size(), 2u);
    // The first call was the cancel. The second carries index 1, the place of card 123 in the new
    // list.
    EXPECT_EQ(m_Fake.Calls("SelectGameOption")[1].Int(0), 1);
}

TEST_F(TutorialDriverTest, ACancelledChoiceBacksUpARow)
{
    Start();
    AdvanceTo(48);
    m_Driver->BackupTutorial();
    EXPECT_EQ(Current(), 47);
    EXPECT_TRUE(m_Controller->m_TutorialPanelText_ButtonConfirm->IsActiveSelf());
}

// Row 39 is played by the library and gives the player nothing to return to, so stepping back from
// row 40 ends on row 40 again, with its text set up anew.
TEST_F(TutorialDriverTest, BackingUpRightAfterALibraryRowSetsTheSameRowUpAgain)
{
    Start();
    AdvanceTo(40);
    m_Driver->BackupTutorial();
    EXPECT_EQ(Current(), 40);
    EXPECT_EQ(m_Controller->m_TutorialPanelText_Label->GetText(), Row(40).m_TutorialText);
}

// Row 36 waits for the turn announcement, so the coup popup leaves it alone. Row 37 belongs to the
// headline announcement: closing the turn popup does not end it, but it is over once the headline
// popup has opened and closed.
TEST_F(TutorialDriverTest, PopupWaitsEndOnTheirPopupOpeningOrClosing)
{
    Start();
    AdvanceTo(36);
    m_Popups->SetPopup(EPopups::COUP);
    EXPECT_EQ(Current(), 36);
    m_Popups->SetPopup(EPopups::ANNOUNCE_TURN);
    EXPECT_EQ(Current(), 37);
    m_Popups->SetPopup(EPopups::NONE);
    EXPECT_EQ(Current(), 37);
    m_Popups->SetPopup(EPopups::ANNOUNCE_HEADLINE);
    m_Popups->SetPopup(EPopups::NONE);
    EXPECT_EQ(Current(), 38);
}

TEST_F(TutorialDriverTest, AWatchedOpponentStepEndsOnItsReportEvenWhenItCameEarly)
{
    using board::ECountry;
    Start();
    AdvanceTo(72);
    // The hint matches row 72 but the country does not, so the row has to stay. The report for
    // Austria matches in both and ends it.
    m_Driver->OnOpponentChoice(static_cast<uint16_t>(SelectionHint::PLACE_INFLUENCE_COUNTRY),
                               static_cast<uint16_t>(ECountry::HUNGARY));
    EXPECT_EQ(Current(), 72);
    m_Driver->OnOpponentChoice(static_cast<uint16_t>(SelectionHint::PLACE_INFLUENCE_COUNTRY),
                               static_cast<uint16_t>(ECountry::AUSTRIA));
    EXPECT_EQ(Current(), 73);

    // Row 116 waits for a flight; the report for row 117 arrives before the flight ends.
    AdvanceTo(116);
    m_Driver->OnOpponentChoice(static_cast<uint16_t>(SelectionHint::OPERATIONS_INFLUENCE_COUNTRY),
                               static_cast<uint16_t>(ECountry::IRAN));
    EXPECT_EQ(Current(), 116);
    m_Driver->AdvanceTutorial();
    // The early report was remembered. Ending row 116 therefore finds row 117 already answered and
    // passes on to 118.
    EXPECT_EQ(Current(), 118);
}

TEST_F(TutorialDriverTest, ASyncWaitEndsOnItsFlightAndAtOnceWhenTheFlightCameFirst)
{
    using board::ECountry;
    // A flight is matched by the kind of place it ends at and by the id there. With the kind set
    // to country, Greece does not end row 49 but Turkey does.
    const int32_t country = game::LocatorIndex(game::EAnimationLocatorIndex::COUNTRY);
    Start();
    AdvanceTo(49);
    m_Driver->OnEndAnimationCallback(nullptr, 0, 0, country, static_cast<int32_t>(ECountry::GREECE));
    EXPECT_EQ(Current(), 49);
    m_Driver->OnEndAnimationCallback(nullptr, 0, 0, country, static_cast<int32_t>(ECountry::TURKEY));
    EXPECT_EQ(Current(), 50);

    // The marker for Greece lands while the choice row is still current.
    AdvanceTo(53);
    m_Driver->OnEndAnimationCallback(nullptr, 0, 0, country, static_cast<int32_t>(ECountry::GREECE));
    EXPECT_EQ(Current(), 53);
    m_Driver->AdvanceTutorial();
    // The marker for Greece landed during row 53, so the wait in row 54 is over as soon as it
    // begins.
    EXPECT_EQ(Current(), 55);
}

TEST_F(TutorialDriverTest, CalloutsShowWithTheirStepAndGoWithIt)
{
    using board::ECountry;
    Start();
    AdvanceTo(33);
    EXPECT_TRUE(CalloutShown(14));
    m_Driver->OnActionConfirmButtonTutorialPressed();
    EXPECT_FALSE(CalloutShown(14));
    EXPECT_TRUE(CalloutShown(16));

    SceneObject* gameMap = m_World.Find(TutorialDriver::k_GameMapPath);
    ASSERT_NE(gameMap, nullptr);
    // The callouts of row 47 point at these two countries, so their objects have to exist on the
    // map. Where one is absent, the path is split at its last slash: the front part has to name an
    // existing parent, and the rest becomes the name of the new child.
    for (ECountry c : { ECountry::AUSTRIA, ECountry::FINLAND }) {
        const std::string path = board::CountryDefinitions::GetPathName(static_cast<int>(c), false);
        if (m_World.Find(path) == nullptr) {
            SceneObject* parent = m_World.Find(path.substr(0, path.rfind('/')));
            ASSERT_NE(parent, nullptr) << path;
            parent->CreateChild(path.substr(path.rfind('/') + 1));
        }
    }
    AdvanceTo(47);
    ASSERT_EQ(m_Driver->GetCreatedElements().size(), 2u);
    SceneObject* west = m_Driver->GetCreatedElements()[0].Get();
    ASSERT_NE(west, nullptr);
    EXPECT_EQ(west->GetParent(), gameMap);
    EXPECT_TRUE(west->Find("Arrow_W")->IsActiveSelf());
    EXPECT_FALSE(west->Find("Arrow_E")->IsActiveSelf());
    EXPECT_TRUE(m_Driver->GetCreatedElements()[1]->Find("Arrow_E")->IsActiveSelf());
    // Held as a handle because ending the row destroys the element. The handle then reads as null,
    // where a plain pointer would dangle.
    const platform::scene::Handle<SceneObject> first = m_Driver->GetCreatedElements()[0];
    m_Driver->OnActionConfirmButtonTutorialPressed();
    EXPECT_EQ(first.Get(), nullptr);
}

// Row 52 speaks through the control panel in place of the text panel. Row 99 brings its own
// layout, which widens the text panel from the 500 of the first lesson to 940.
TEST_F(TutorialDriverTest, ALayoutAndTheFixedPanelsFollowTheRow)
{
    Start();
    AdvanceTo(52);
    EXPECT_TRUE(m_Controller->m_TutorialPanelControl->IsActiveSelf());
    EXPECT_TRUE(m_Controller->m_TutorialPanelControl_ButtonConfirm->IsActiveSelf());
    EXPECT_FALSE(m_Controller->m_TutorialPanelText->IsActiveSelf());
    m_Driver->OnActionConfirmButtonTutorialPressed();
    EXPECT_FALSE(m_Controller->m_TutorialPanelControl->IsActiveSelf());
    AdvanceTo(99);
    const auto* rect = m_Controller->m_TutorialPanelText->GetComponent<platform::ui::RectTransform>();
    EXPECT_FLOAT_EQ(rect->GetSizeDelta().x, 940.0f);
    EXPECT_FLOAT_EQ(rect->GetAnchoredPosition().y, 140.0f);
}

TEST_F(TutorialDriverTest, DismissingStepClosesThePopupWhenItEnds)
{
    Start();
    AdvanceTo(107);
    // The test opens the popup itself, as walking the rows without a running game does not bring
    // one up. Ending row 107 has to close it again.
    m_Popups->SetPopup(EPopups::COUP);
    ASSERT_EQ(m_Popups->GetActivePopup(), EPopups::COUP);
    m_Driver->OnActionConfirmButtonTutorialPressed();
    EXPECT_EQ(m_Popups->GetActivePopup(), EPopups::NONE);
    EXPECT_EQ(Current(), 108);
}

TEST(TutorialDriverPopupFlags, AChoiceMadeInAPopupKeepsItsCancelHiddenAndOtherRowsTheirFlags)
{
    // m_bCancelHidden is the state expected after PopupFlags() has run, which can differ from the
    // row's own flags: row 212 does not set the flag but still has to come out with it.
    struct Case
    {
        int m_Row;
        bool m_bCancelHidden;
    };
    // The choices made in a popup (row 212 does not hide Cancel itself), lessons over a popup with
    // and without the flag, a choice on the map.
    constexpr std::array<Case, 9> k_Cases { {
        { 103, true },
        { 188, true },
        { 207, true },
        { 212, true },
        { 236, true },
        { 99, true },
        { 100, false },
        { 210, false },
        { 48, false },
    } };
    constexpr uint32_t k_Cancel = TutorialStep::HidePopupButtonCancel;
    for (const Case& c : k_Cases) {
        const TutorialStep& step = tutorial::TutorialSteps1::m_TutorialSteps[static_cast<std::size_t>(c.m_Row)];
        const uint32_t flags = TutorialDriver::PopupFlags(step);
        EXPECT_EQ((flags & k_Cancel) != 0, c.m_bCancelHidden) << c.m_Row;
        // With the Cancel bit masked out on both sides, all other flags have to be the row's own,
        // unchanged.
        EXPECT_EQ(flags & ~k_Cancel, step.m_StepFlags & ~k_Cancel) << c.m_Row;
    }
}

TEST_F(TutorialDriverTest, TheLastStepCompletesTheTutorialOnceAndUnhidesTheOptions)
{
    Start();
    AdvanceTo(279);
    Deliver({ Offer(114, SelectionHint::PLAY_EVENT_CARD), Offer(20, SelectionHint::OPERATIONS_INFLUENCE_COUNTRY) });
    // Row 279 is a lesson and asks for no option, so both are hidden. Completing the tutorial has
    // to show them again, or the player could not go on with the game.
    EXPECT_EQ(Hidden(), (std::vector<int> { 1, 1 }));
    EXPECT_EQ(m_TutorialPreferences.GetInt(TutorialDriver::k_CompletedKey, 0), 0);
    m_Driver->OnActionConfirmButtonTutorialPressed();
    EXPECT_FALSE(m_Controller->IsTutorialRunning());
    EXPECT_EQ(m_TutorialPreferences.GetInt(TutorialDriver::k_CompletedKey, 0), 1);
    EXPECT_EQ(Hidden(), (std::vector<int> { 0, 0 }));
    EXPECT_FALSE(m_Controller->m_TutorialPanelText->IsActiveSelf());
    // A further press after the end has no row to act on and must not bring the pause back.
    m_Driver->OnActionConfirmButtonTutorialPressed();
    EXPECT_FALSE(m_Driver->PauseSimulationForTutorial());
}

// Returning a card that the player magnified makes the manager call BackupTutorial(). Row 32
// returns such a card while it sets itself up, so the driver has to ignore that call or it would
// step back out of the row it is just entering.
TEST_F(TutorialDriverTest, AMagnifyStepReturnsThePlayersCardWithoutSteppingBackIntoItself)
{
    Cards* cards = AddCards();
    Start();
    AdvanceTo(31);
    SceneObject* players = cards->GetCardFromInstanceID(114, true);
    cards->Magnify(players, false);
    // Lands the player's card, so that it rests on the magnify panel when the row changes.
    cards->m_Moving.Reset();
    m_Driver->OnActionConfirmButtonTutorialPressed();
    EXPECT_EQ(Current(), 32);
    EXPECT_EQ(cards->m_Returned, (std::vector<SceneObject*> { players }));
    // The first entry is the test's own call for card 114, the second the driver's for card 123.
    ASSERT_EQ(cards->m_Magnified.size(), 2u);
    EXPECT_EQ(cards->m_Magnified[1], cards->GetCardFromInstanceID(123, false));
    EXPECT_TRUE(m_Controller->m_MagnifiedForTutorial);
}

TEST_F(TutorialDriverTest, CalloutsOnTheMagnifiedCardWaitForItToArrive)
{
    Cards* cards = AddCards();
    // Callout 13 sits on the tutorial's magnify panel.
    m_Controller->m_TutorialInterfaceCallouts[3]->SetParent(m_Controller->m_TutorialMagnifyCardPanel.Get());
    Start();
    AdvanceTo(32);
    EXPECT_FALSE(CalloutShown(13));
    // The driver's card is still moving, so polling does not show the callout yet. It appears on
    // the first poll after the card has landed.
    m_Driver->UpdateTutorial();
    EXPECT_FALSE(CalloutShown(13));
    cards->m_Moving.Reset();
    m_Driver->UpdateTutorial();
    EXPECT_TRUE(CalloutShown(13));
    m_Driver->OnActionConfirmButtonTutorialPressed();
    EXPECT_FALSE(CalloutShown(13));
}

TEST_F(TutorialDriverTest, AMagnifyingCardWaitEndsWhenTheCardHasStopped)
{
    Cards* cards = AddCards();
    Start();
    AdvanceTo(127);
    // The simulation stays paused while the card is on its way.
    EXPECT_TRUE(m_Driver->PauseSimulationForTutorial());
    m_Driver->UpdateTutorial();
    EXPECT_EQ(Current(), 127);
    cards->m_Moving.Reset();
    m_Driver->UpdateTutorial();
    EXPECT_EQ(Current(), 128);
    AdvanceTo(131);
    EXPECT_EQ(m_Controller->m_MagnifiedCard.Get(), nullptr);
    // Nothing is magnified at row 131, yet a card in motion still holds it. The wait looks at the
    // movement, not at the controller's magnified card.
    cards->m_Moving = cards->GetCardFromInstanceID(102, false);
    m_Driver->UpdateTutorial();
    EXPECT_EQ(Current(), 131);
    cards->m_Moving.Reset();
    m_Driver->UpdateTutorial();
    EXPECT_EQ(Current(), 132);
}

TEST_F(TutorialDriverTest, AnOptionsWaitEndsOnceTheListHoldsAnOption)
{
    Start();
    AdvanceTo(200);
    // Empties the list whatever the walk left in it, so the first poll finds no option and the row
    // stays.
    GameOptions::Reset();
    m_Driver->UpdateTutorial();
    EXPECT_EQ(Current(), 200);
    Deliver({ Offer(120, SelectionHint::PLAY_EVENT_CARD) });
    // The wait is polled, so the delivered list takes effect at the next update.
    m_Driver->UpdateTutorial();
    EXPECT_EQ(Current(), 201);
}

}

namespace {

class TutorialResumeTest : public TutorialDriverTest
{
protected:
    // The row kept for a resumption, as the saved preferences hold it.
    int Kept() const
    {
        // Opens a second store on the same file, so the answer is what was written out and not
        // merely what the driver's store holds in memory. It is -1 when no row has been kept.
        platform::store::PreferenceStore saved(m_TutorialPreferences.File());
        return saved.GetInt(game::ITutorialDriver::k_ResumeStepKey, -1);
    }
};

TEST_F(TutorialResumeTest, ARowIsKeptOnceTheTableRestsOnWhatTheLibraryLastSaved)
{
    Start();
    EXPECT_EQ(Kept(), 29);
    AdvanceTo(33);
    EXPECT_EQ(Kept(), 33);
    // A choice row is kept only once the library offers its option.
    AdvanceTo(40);
    // Row 39 is played by the library and the option of row 40 has not come yet, so row 38 is the
    // last one that could be kept.
    EXPECT_EQ(Kept(), 38);
    Deliver({ Offer(114, SelectionHint::SELECT_HEADLINE_EVENT), Offer(123, SelectionHint::SELECT_HEADLINE_EVENT) });
    m_Driver->UpdateTutorial();
    EXPECT_EQ(Kept(), 40);
    // The rows after a choice are kept once a save holds it.
    ASSERT_TRUE(GameOptions::SelectOptionByInstanceIDAndHint(123, SelectionHint::SELECT_HEADLINE_EVENT));
    AdvanceTo(44);
    // The choice is made but no save holds it yet. Resuming at row 44 would meet a game in which
    // the headline was never chosen, so row 40 stays the kept one.
    EXPECT_EQ(Kept(), 40);
    ASSERT_TRUE(game::SaveSlot::Name(m_Folder.Path(), game::SaveSlot::k_TutorialSlot));
    // The content is only filler; what counts here is that a save is written after the choice.
    const std::vector<std::byte> world(16, std::byte { 7 });
    ASSERT_TRUE(game::SaveSlot::Write(world, engine::records::ShortSaveStruct {}));
    game::SaveSlot::Release();
    // The driver notices the new save when it is polled, and keeps the row it has reached by then.
    m_Driver->UpdateTutorial();
    EXPECT_EQ(Kept(), 44);
    // An open popup cannot be opened again from a save.
    m_Popups->SetPopup(EPopups::COUP);
    AdvanceTo(45);
    EXPECT_EQ(Kept(), 44);
    m_Popups->SetPopup(EPopups::NONE);
    m_Driver->UpdateTutorial();
    EXPECT_EQ(Kept(), 45);
}

// A row found in the preferences and the row the tutorial should then start on.
struct Resumption
{
    int m_Kept;
    // -1: the tutorial had been completed and does not run again.
    int m_Current;
};

TEST_F(TutorialResumeTest, AResumedTutorialGoesOnAtTheKeptRowOrStartsOverWhenTheRowIsNotOneToStandOn)
{
    // Brings up the controller once; the loop then restarts the driver alone for each kept row.
    // The completed case comes last, and it is the one that leaves the tutorial stopped.
    Start();
    // A lesson, a choice, a wait, a row the library plays, rows outside the table, the completion.
    for (const Resumption resumption :
         { Resumption { 33, 33 }, Resumption { 48, 48 }, Resumption { 200, 200 }, Resumption { 39, 29 },
           Resumption { 500, 29 }, Resumption { -3, 29 }, Resumption { 280, -1 } }) {
        SCOPED_TRACE(resumption.m_Kept);
        // The table's last row is 279, so 280 stands for a completed tutorial. Rows 500 and -3 are
        // not in the table, and row 39 is not one to wait at, so these three start over at 29.
        m_TutorialPreferences.SetInt(game::ITutorialDriver::k_ResumeStepKey, resumption.m_Kept);
        m_Driver->StartTutorial();
        EXPECT_EQ(Current(), resumption.m_Current);
        EXPECT_EQ(m_Controller->IsTutorialRunning(), resumption.m_Current >= 0);
    }
    EXPECT_EQ(m_TutorialPreferences.GetInt(TutorialDriver::k_CompletedKey, 0), 1);
}

TEST_F(TutorialResumeTest, AResumedLessonShowsTheCardTheRowsBeforeItMagnified)
{
    Cards* cards = AddCards();
    Start();
    // Row 129 speaks of the scoring card that the wait row 127 magnified.
    m_TutorialPreferences.SetInt(game::ITutorialDriver::k_ResumeStepKey, 129);
    // Start() has already begun the tutorial at its first lesson, so it is started a second time
    // to pick up the kept row.
    m_Driver->StartTutorial();
    ASSERT_EQ(Current(), 129);
    ASSERT_FALSE(cards->m_Magnified.empty());
    // The card has to be fetched for the resumed row, since the rows that magnified it are not
    // played again. Only the last call is compared, as that is the card left on show.
    EXPECT_EQ(cards->m_Magnified.back(), cards->GetCardFromInstanceID(102, false));
    EXPECT_TRUE(m_Controller->m_MagnifiedForTutorial);
    // Row 132 comes after row 131 returned the card: nothing is magnified there.
    cards->m_Magnified.clear();
    // Clears the card left from row 129 along with the list of calls, so that an empty list
    // afterwards means the second start magnified nothing.
    m_Controller->m_MagnifiedCard.Reset();
    m_TutorialPreferences.SetInt(game::ITutorialDriver::k_ResumeStepKey, 132);
    m_Driver->StartTutorial();
    ASSERT_EQ(Current(), 132);
    EXPECT_TRUE(cards->m_Magnified.empty());
}

}
