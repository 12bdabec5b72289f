/*
 * Runs the card gallery screen in a scene of its own and operates it through its toggles and
 * buttons. Entering the menu or changing a toggle starts a rebuild that is spread over frames, so
 * the tests step the loop with Settle before they read the caption, the buttons or the large card.
 * Each filled button holds an index into m_cards, and pressing it shows that entry large. The
 * tests go through the valid selections, some choices that are refused, the drawing modes, the
 * history popup, and the loading and dropping of an art set's templates.
 */
#include "cards/CardArtSet.h"
#include "cards/KelvorCard.h"
#include "cards/KelvorCardDefinitions.h"
#include "motion/DragObject.h"
#include "platform/scene/FrameLoop.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"
#include "platform/store/PreferenceStore.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"
#include "scenes/CardGalleryBuilder.h"
#include "shell/AutoType.h"
#include "shell/LocalizationService.h"
#include "shell/UILocalizedText.h"
#include "shell/UIP_CardGalleryButton.h"
#include "shell/UI_CardGallery.h"
#include "tests/platform/log/LogCapture.h"
#include "tests/platform/store/TempFolder.h"

#include <gtest/gtest.h>

#include <set>

namespace shell {
namespace {

using platform::scene::SceneObject;
using platform::ui::Toggle;

// The gallery's screen alone, on the real card art and the real localization tables.
class CardGalleryTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_Log = std::make_unique<platform::test::LogCapture>();
        // Card definitions, art templates and localization tables are all in place before the
        // gallery is built, since it draws on each of them.
        cards::KelvorCardDefinitions::CreateDefinitions();
        cards::CardArtSet::RegisterArtSets(m_Templates);
        LocalizationService::Configure(std::filesystem::path(KELVOR_SOURCE_DIR) / "assets" / "localization",
                                       &m_Preferences);
        m_Scene = &m_World.CreateScene("FrontEnd");
        SceneObject* panel = m_Scene->CreateRoot("CardGallery");
        m_Gallery = scenes::CardGalleryBuilder::Build(*panel, &m_Templates);
        Frames(1);
    }
    void TearDown() override
    {
        // The scene with its localized labels is unloaded before the service that supplies their
        // texts is released.
        m_World.UnloadScene(*m_Scene);
        LocalizationService::Release();
    }

    void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
            m_Loop.Step(1.0 / 60.0);
    }
    // Runs frames until the rebuild ends; the number of frames it took.
    int Settle()
    {
        int frames = 0;
        // The limit of 1000 frames turns a rebuild that never ends into a failed expectation
        // instead of a hang. The result is 0 when no rebuild is running.
        while (m_Gallery->IsRebuilding() && frames < 1000) {
            Frames(1);
            ++frames;
        }
        EXPECT_FALSE(m_Gallery->IsRebuilding());
        return frames;
    }
    void Enter()
    {
        m_Gallery->OnEnterMenu();
        Settle();
    }
    // SetIsOn notifies the gallery, so this can start a rebuild by itself. A test that wants to
    // start the rebuild by hand uses SetIsOnWithoutNotify instead.
    static void On(const platform::scene::Handle<Toggle>& toggle, bool bOn = true) { toggle.Get()->SetIsOn(bOn); }
    static std::string Label(const platform::scene::Handle<UILocalizedText>& label)
    {
        return label.Get()->GetObject()->GetComponent<platform::ui::Text>()->GetText();
    }
    static std::string Label(const platform::scene::Handle<platform::ui::Text>& label)
    {
        return label.Get()->GetText();
    }
    // The card number an entry stands for, from its event key "${Card_N_Event}".
    static int Number(const UI_CardGallery::CardGalleryCard& entry)
    {
        // Skips the seven characters of the prefix; stoi then stops at the first character that is
        // not a digit, so "${Card_42_Event}" gives 42.
        return std::stoi(entry.m_event.substr(std::string("${Card_").size()));
    }
    // Null while no card is shown large, as after ClearCardLists or OnExitMenu, so tests check it
    // before use where that is in doubt.
    cards::KelvorCard* Large() const { return m_Gallery->m_fullCard.Get(); }
    std::string Caption() const { return m_Gallery->m_lowerText.Get()->GetMessage(); }

    std::unique_ptr<platform::test::LogCapture> m_Log;
    // The order of these members matters: m_Preferences takes its path from m_Folder, and m_Loop
    // is built on m_World.
    platform::test::TempFolder m_Folder;
    platform::store::PreferenceStore m_Preferences { m_Folder.Path() / "preferences.json" };
    cards::CardArtSet::TemplateRegistry m_Templates;
    platform::scene::World m_World;
    platform::scene::FrameLoop m_Loop { m_World };
    platform::scene::Scene* m_Scene { nullptr };
    UI_CardGallery* m_Gallery { nullptr };
};

TEST_F(CardGalleryTest, TheListHoldsEveryCardOfTheGameOnceAndTheButtonsSufficeForEverySelection)
{
    std::set<int> numbers;
    // The second value of insert is false for a number already in the set, so a duplicate is
    // reported at the entry that repeats it.
    for (const auto& entry : m_Gallery->m_cards)
        EXPECT_TRUE(numbers.insert(Number(entry)).second) << entry.m_cardName;
    std::set<int> expected;
    // The expected numbers are 1 to 110 and 121 to 146, 136 cards in all, with a gap from 111 to
    // 120.
    for (int number = 1; number <= 110; ++number)
        expected.insert(number);
    for (int number = 121; number <= 146; ++number)
        expected.insert(number);
    EXPECT_EQ(numbers, expected);
    // There are exactly as many buttons as the largest selection has cards, so a selection can
    // never run out of them.
    EXPECT_EQ(m_Gallery->m_buttons.size(), scenes::CardGalleryBuilder::LargestSelection(m_Gallery->m_cards));
    EXPECT_GE(m_Gallery->m_buttons.size(), 18u) << "the Mid War US cards";
}

// Steps through every selection of both art sets and presses every button: each card of the game
// shows large with its title, its details and its event text, and its history on request.
TEST_F(CardGalleryTest, EveryCardIsShownWithItsTextsInBothArtSets)
{
    Enter();
    LocalizationService& texts = LocalizationService::Instance();
    const UI_CardGallery& g = *m_Gallery;
    // One combination of toggles. A null set means the standard cards, shown when neither set
    // toggle is on. For the Ostrel cards, period holds the kind and side is null, because their
    // list does not depend on a side.
    struct Selection
    {
        const platform::scene::Handle<Toggle>* set;
        const platform::scene::Handle<Toggle>* period;
        const platform::scene::Handle<Toggle>* side;
    };
    // Two sets with three periods and three sides give 18 selections, and the two Ostrel kinds
    // bring them to 20.
    std::vector<Selection> selections;
    for (const auto* set :
         { static_cast<const platform::scene::Handle<Toggle>*>(nullptr), &g.m_TogglePromoCardDisplay })
        for (const auto* period : { &g.m_ToggleEarlyWar, &g.m_ToggleMidWar, &g.m_ToggleLateWar })
            for (const auto* side : { &g.m_ToggleNeutral, &g.m_ToggleUSSR, &g.m_ToggleUSA })
                selections.push_back({ set, period, side });
    for (const auto* kind : { &g.m_ToggleOstrel_Crisis, &g.m_ToggleOstrel_Statecraft })
        selections.push_back({ &g.m_ToggleOstrelDisplay, kind, nullptr });

    for (const auto* art : { &g.m_ToggleCardDisplay, &g.m_ToggleDeluxeCardDisplay }) {
        On(*art);
        Settle();
        std::set<int> seen;
        for (const Selection& selection : selections) {
            // Both set toggles are written every time, so one left on by the previous selection is
            // switched off. Promo comes first, so the step from promo to Ostrel never has both on,
            // which would select the standard set.
            On(g.m_TogglePromoCardDisplay, selection.set == &g.m_TogglePromoCardDisplay);
            On(g.m_ToggleOstrelDisplay, selection.set == &g.m_ToggleOstrelDisplay);
            On(*selection.period);
            if (selection.side)
                On(*selection.side);
            // Each toggle above can start a rebuild of its own. A new rebuild replaces the one
            // under way, so waiting once after the last change is enough.
            Settle();
            const bool bOstrel = selection.set == &g.m_ToggleOstrelDisplay;
            // A selection may hold no cards. The count of 0 then makes the expected value false,
            // and the loop below has nothing to do.
            EXPECT_EQ(g.m_ToggleHistoryDisplay.Get()->GetObject()->IsActiveSelf(),
                      !bOstrel && g.GetFilledButtonCount());
            for (int i = 0; i < g.GetFilledButtonCount(); ++i) {
                m_Gallery->OnCardGalleryButtonPressed(i);
                const UIP_CardGalleryButton* button = g.m_buttons[static_cast<size_t>(i)].Get();
                ASSERT_EQ(g.m_DisplayingCardIndex, button->GetIndex());
                // The button's index is a position in m_cards, not a card number; the number has
                // to be read from the entry's event key.
                const auto& entry = g.m_cards[static_cast<size_t>(button->GetIndex())];
                const int number = Number(entry);
                seen.insert(number);
                ASSERT_NE(Large(), nullptr) << number;
                EXPECT_EQ(Large()->GetDefinitionIndex(), number);
                EXPECT_TRUE(Large()->GetObject()->IsActiveSelf());
                // The shade is lifted from the button whose card is shown large.
                EXPECT_FALSE(button->m_Fade.Get()->IsActiveSelf());
                EXPECT_EQ(Label(g.m_infoTitle), entry.m_cardName);
                const std::string event = texts.GetTextByKey("Card_" + std::to_string(number) + "_Event");
                EXPECT_FALSE(event.empty()) << number;
                EXPECT_EQ(Label(g.m_infoEvent), event) << number;
                const std::string details = Label(g.m_infoDetails);
                // A "Gallery_" left in the text would be a key that was not replaced by its
                // translation. Three line breaks mean that the details take four lines for every
                // card.
                EXPECT_EQ(details.find("Gallery_"), std::string::npos) << number << ": " << details;
                EXPECT_EQ(std::count(details.begin(), details.end(), '\n'), 3) << details;
                if (bOstrel)
                    continue;
                // The history takes the place of the large card. It is switched off again below,
                // so the next button press starts from the card view.
                On(g.m_ToggleHistoryDisplay);
                EXPECT_TRUE(g.m_historyPopup.Get()->IsActiveSelf());
                EXPECT_FALSE(Large()->GetObject()->IsActiveSelf());
                EXPECT_EQ(Label(g.m_historyPopupTitle), entry.m_cardName);
                const std::string history = texts.GetTextByKey("Card_" + std::to_string(number) + "_History");
                EXPECT_FALSE(history.empty()) << number;
                EXPECT_EQ(Label(g.m_historyPopupText), history) << number;
                On(g.m_ToggleHistoryDisplay, false);
                EXPECT_FALSE(g.m_historyPopup.Get()->IsActiveSelf());
                EXPECT_TRUE(Large()->GetObject()->IsActiveSelf());
            }
        }
        // seen holds distinct numbers and starts empty for each art set, so equal sizes mean that
        // the 20 selections together reached every card.
        EXPECT_EQ(seen.size(), g.m_cards.size()) << "every card once per art set";
    }
}

TEST_F(CardGalleryTest, EnteringRebuildsSilentlyAndAToggleChangeSoundsAndListsItsSelection)
{
    Enter();
    // Entering does not count as a rebuild with sound, so the counts further down start from 0:
    // Late War makes 1 and promo makes 2.
    EXPECT_EQ(m_Gallery->GetRebuildSoundCount(), 0);
    // 0 is the standard art; the value is -1 while no set is completely loaded.
    EXPECT_EQ(m_Gallery->m_loadedSet, 0);
    EXPECT_EQ(Caption(), "EARLY WAR CARDS");
    EXPECT_FALSE(m_Gallery->m_loadingScreen.Get()->IsActiveSelf());
    ASSERT_GT(m_Gallery->GetFilledButtonCount(), 0);
    EXPECT_EQ(m_Gallery->m_DisplayingCardIndex, m_Gallery->m_buttons[0].Get()->GetIndex()) << "the first card shows";
    // The selection on entry is USSR, Early War and the standard set, and every filled button has
    // to match all three.
    for (int i = 0; i < m_Gallery->GetFilledButtonCount(); ++i) {
        const auto& entry = m_Gallery->m_cards[static_cast<size_t>(m_Gallery->m_buttons[i].Get()->GetIndex())];
        EXPECT_EQ(entry.faction, UI_CardGallery::USSR);
        EXPECT_EQ(entry.period, UI_CardGallery::EarlyWar);
        EXPECT_EQ(entry.cardset, UI_CardGallery::Standard);
        const SceneObject* card = m_Gallery->m_buttons[i].Get()->GetCard()->GetObject();
        EXPECT_FALSE(card->GetComponent<cards::KelvorCard>()->IsEnabled()) << "gallery cards take no pointer";
        EXPECT_FALSE(card->GetComponent<motion::DragObject>()->IsEnabled());
        EXPECT_EQ(card->GetSiblingIndex(), 0u) << "under the shade";
    }
    // Filled buttons come first in the row; the ones left over are switched off.
    for (size_t i = static_cast<size_t>(m_Gallery->GetFilledButtonCount()); i < m_Gallery->m_buttons.size(); ++i)
        EXPECT_FALSE(m_Gallery->m_buttons[i].Get()->GetObject()->IsActiveSelf());

    On(m_Gallery->m_ToggleLateWar);
    // The art set is in already: the row fills one frame after the caption, without loading.
    const int frames = Settle();
    // Loading a whole art set takes more frames than there are cards, so a count this low shows
    // that the templates already in memory were used.
    EXPECT_LE(frames, 4);
    EXPECT_EQ(m_Gallery->GetRebuildSoundCount(), 1);
    EXPECT_EQ(Caption(), "LATE WAR CARDS");
    On(m_Gallery->m_TogglePromoCardDisplay);
    Settle();
    // Late War is still chosen here, but the caption names the set and not the period.
    EXPECT_EQ(Caption(), "PROMO CARDS");
    EXPECT_EQ(m_Gallery->GetRebuildSoundCount(), 2);
    for (int i = 0; i < m_Gallery->GetFilledButtonCount(); ++i)
        EXPECT_EQ(m_Gallery->m_cards[static_cast<size_t>(m_Gallery->m_buttons[i].Get()->GetIndex())].cardset,
                  UI_CardGallery::Promo);
}

TEST_F(CardGalleryTest, TheCrisisPhaseSetListsEverySideWithoutHistoryAndTakesTheCrisisScale)
{
    Enter();
    On(m_Gallery->m_ToggleOstrelDisplay);
    Settle();
    EXPECT_EQ(Caption(), "OSTREL CARDS");
    EXPECT_TRUE(m_Gallery->m_ToggleGroupOstrel.Get()->IsActiveSelf());
    EXPECT_FALSE(m_Gallery->m_ToggleGroupStandardAndPromo.Get()->IsActiveSelf());
    EXPECT_FALSE(m_Gallery->m_ToggleGroupStandardAndPromo_Factions.Get()->IsActiveSelf());
    EXPECT_FALSE(m_Gallery->m_ToggleHistoryDisplay.Get()->GetObject()->IsActiveSelf());
    EXPECT_FALSE(m_Gallery->m_ToggleHistoryDisplayShadow.Get()->IsActiveSelf());
    EXPECT_EQ(m_Gallery->GetFilledButtonCount(), 6) << "the six crisis cards, whatever side is chosen";
    ASSERT_NE(Large(), nullptr);
    // Crisis cards have a scale of their own. The statecraft cards below use the normal one, so
    // the scale follows the kind of card and not the set.
    EXPECT_FLOAT_EQ(Large()->GetObject()->LocalTransform().localScale.x, m_Gallery->m_cardScaleCrisisCard);

    On(m_Gallery->m_ToggleOstrel_Statecraft);
    Settle();
    EXPECT_EQ(m_Gallery->GetFilledButtonCount(), 10) << "both sides' statecraft cards";
    EXPECT_FLOAT_EQ(Large()->GetObject()->LocalTransform().localScale.x, m_Gallery->m_cardScale);

    // Both set toggles on: the standard set again.
    On(m_Gallery->m_TogglePromoCardDisplay);
    Settle();
    // The period toggles kept their choice while their group was hidden, so the caption is back at
    // Early War.
    EXPECT_EQ(Caption(), "EARLY WAR CARDS");
    EXPECT_TRUE(m_Gallery->m_ToggleHistoryDisplay.Get()->GetObject()->IsActiveSelf());
    for (int i = 0; i < m_Gallery->GetFilledButtonCount(); ++i)
        EXPECT_EQ(m_Gallery->m_cards[static_cast<size_t>(m_Gallery->m_buttons[i].Get()->GetIndex())].cardset,
                  UI_CardGallery::Standard);
}

TEST_F(CardGalleryTest, AToggleChoiceThatIsNotOneOfEachLeavesTheScreenAsItWas)
{
    Enter();
    const int filled = m_Gallery->GetFilledButtonCount();
    const int shown = m_Gallery->m_DisplayingCardIndex;
    struct Case
    {
        const char* name;
        const platform::scene::Handle<Toggle>* toggle;
        bool bOn;
    };
    // After entry USSR, Early War and the standard art are on. Switching on a second toggle of a
    // kind therefore gives two choices, and switching off the only one gives none.
    const Case cases[] = {
        { "two sides", &m_Gallery->m_ToggleUSA, true },
        { "no side", &m_Gallery->m_ToggleUSSR, false },
        { "two periods", &m_Gallery->m_ToggleMidWar, true },
        { "both art sets", &m_Gallery->m_ToggleDeluxeCardDisplay, true },
        { "no art set", &m_Gallery->m_ToggleCardDisplay, false },
    };
    // The scene's groups keep one toggle on; out of its group a toggle can make any choice.
    for (const Case& c : cases) {
        Toggle* toggle = c.toggle->Get();
        auto* group = toggle->GetObject()->GetParent()->GetComponent<platform::ui::ToggleGroup>();
        toggle->SetGroup(nullptr);
        const bool bWas = toggle->IsOn();
        // No notification goes out, so the explicit call below is the only rebuild of each case,
        // and the five cases give the five sounds counted at the end.
        toggle->SetIsOnWithoutNotify(c.bOn);
        m_Gallery->RebuildCardLists();
        Settle();
        EXPECT_EQ(m_Gallery->GetFilledButtonCount(), filled) << c.name;
        EXPECT_EQ(m_Gallery->m_DisplayingCardIndex, shown) << c.name;
        // The old value is put back before the toggle rejoins its group, so the group again has
        // exactly one toggle on and the next case starts from the same choice.
        toggle->SetIsOnWithoutNotify(bWas);
        toggle->SetGroup(group);
    }
    EXPECT_EQ(m_Gallery->GetRebuildSoundCount(), 5) << "each rebuild sounds, also one that ends at once";
}

TEST_F(CardGalleryTest, TheDisplayButtonCyclesTheDrawingsAndWaitsForACardWithoutOne)
{
    Enter();
    using State = cards::KelvorCard::EKelvorCardDisplayState;
    // The large card starts with the full drawing, so the first press leads to the half one and
    // the fourth comes round to full.
    const State order[] = { State::DISPLAY_HALF, State::DISPLAY_DOUBLEHALF, State::DISPLAY_ICON, State::DISPLAY_FULL };
    EXPECT_EQ(Large()->GetActiveDisplayState(), State::DISPLAY_FULL);
    for (const State state : order) {
        m_Gallery->DisplayTypeButtonPressed();
        EXPECT_EQ(Large()->GetActiveDisplayState(), state);
        EXPECT_FALSE(Large()->IsEnabled());
    }
    m_Gallery->ClearCardLists();
    EXPECT_EQ(Large(), nullptr);
    m_Gallery->DisplayTypeButtonPressed();
    // The four presses above brought the mode back to 0. This one still moves it to 1, the half
    // drawing, although there is no card to redraw.
    EXPECT_EQ(m_Gallery->m_DisplayMode, 1);
    m_Gallery->RebuildCardLists();
    Settle();
    EXPECT_EQ(Large()->GetActiveDisplayState(), State::DISPLAY_HALF) << "the next large card takes the mode";
}

TEST_F(CardGalleryTest, TheHistoryToggleWithoutALargeCardTurnsStraightOffAndARebuildClosesTheHistory)
{
    Enter();
    On(m_Gallery->m_ToggleHistoryDisplay);
    EXPECT_TRUE(m_Gallery->m_bDisplayingHistory);
    // The rebuild has to reset the flag, the toggle and the popup together, or the toggle would
    // show a history that is no longer open.
    On(m_Gallery->m_ToggleMidWar);
    Settle();
    EXPECT_FALSE(m_Gallery->m_bDisplayingHistory);
    EXPECT_FALSE(m_Gallery->m_ToggleHistoryDisplay.Get()->IsOn());
    EXPECT_FALSE(m_Gallery->m_historyPopup.Get()->IsActiveSelf());
    EXPECT_TRUE(Large()->GetObject()->IsActiveSelf());

    m_Gallery->ClearCardLists();
    // Without a large card there is no history to show. The toggle goes back off within this call,
    // as no frame is stepped before the checks.
    On(m_Gallery->m_ToggleHistoryDisplay);
    EXPECT_FALSE(m_Gallery->m_ToggleHistoryDisplay.Get()->IsOn());
    EXPECT_FALSE(m_Gallery->m_bDisplayingHistory);
    EXPECT_FALSE(m_Gallery->m_historyPopup.Get()->IsActiveSelf());
}

// A second rebuild while the first is still loading an art set stops the first, so the list
// never holds templates of both sets.
TEST_F(CardGalleryTest, ARebuildDuringALoadLeavesOneArtSetInTheList)
{
    Enter();
    On(m_Gallery->m_ToggleDeluxeCardDisplay);
    // At one template a frame, 20 frames cannot load the whole list of 136 cards, so the rebuild
    // is sure to be still running.
    Frames(20);
    ASSERT_TRUE(m_Gallery->IsRebuilding());
    EXPECT_EQ(m_Gallery->m_loadedSet, -1) << "no set is complete while one loads";
    On(m_Gallery->m_ToggleCardDisplay);
    Settle();
    EXPECT_EQ(m_Gallery->m_loadedSet, 0);
    for (const auto& entry : m_Gallery->m_cards) {
        ASSERT_NE(entry.card, nullptr) << entry.m_cardName;
        const int number = Number(entry);
        auto* card = entry.card->GetComponent<cards::KelvorCard>();
        ASSERT_NE(card, nullptr);
        EXPECT_EQ(card->GetDefinitionIndex(), number);
    }
    // The card numbers checked above are the same in both art sets, so only the template's name
    // tells which set it came from.
    for (const auto& entry : m_Gallery->m_cards)
        EXPECT_EQ(entry.card->GetName(), "C" + entry.m_cardFileName) << "a standard template";
}

TEST_F(CardGalleryTest, LeavingDropsTheTemplatesAndTheNextEntryLoadsThemAgain)
{
    Enter();
    m_Gallery->OnExitMenu(false);
    EXPECT_EQ(m_Gallery->m_loadedSet, -1);
    EXPECT_EQ(m_Gallery->GetFilledButtonCount(), 0);
    EXPECT_EQ(Large(), nullptr);
    // The entries themselves stay in the list; only their templates are dropped.
    for (const auto& entry : m_Gallery->m_cards)
        EXPECT_EQ(entry.card, nullptr);
    // Called directly instead of through Enter, because the frame count from Settle is needed:
    // more frames than cards means that every template was loaded again.
    m_Gallery->OnEnterMenu();
    EXPECT_GT(Settle(), static_cast<int>(m_Gallery->m_cards.size())) << "one template a frame";
    EXPECT_EQ(m_Gallery->m_loadedSet, 0);
    EXPECT_NE(Large(), nullptr);
}

}
}
