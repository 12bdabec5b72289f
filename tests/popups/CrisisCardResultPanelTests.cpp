/*
 * Checks how the crisis result panel turns a card number and a die result into a filled or emptied
 * slot. The fixture starts a game and builds the panel by hand, with named sprites, so that a test
 * can read back which picture was picked. SetCrisisCardResult leaves the icon, value, band and
 * card number in the slot, and a tap then brings up that slot's card. Slots count from 1 in the
 * panel's calls and from 0 in its list.
 */
#include "tests/game/TableFixture.h"

#include "platform/ui/Bitmap.h"
#include "popups/CrisisCardResultPanel.h"

namespace popupstest {
namespace {

using platform::scene::SceneObject;

using cards::KelvorCardDefinition;
using popups::CrisisCardResultPanel;

// A panel of three slots over a started game; base sprites are told apart by name.
class CrisisCardResultPanelTest : public gametest::TableScene
{
protected:
    static constexpr int k_Slots = 3;

    CrisisCardResultPanelTest()
    {
        Start();
        SceneObject* object = m_Table->CreateChild("CrisisResults");
        m_Panel = object->AddComponent<CrisisCardResultPanel>();
        // The order is part of the test: a band from GetResultBand is the index into this list, 0
        // middling, 1 against, 2 favours. Result 3 on a USSR card has band 1 and so gets
        // "against".
        for (const char* name : { "middling", "against", "favours" })
            m_Panel->m_CrisisCardResultBaseSprites.push_back(NamedSprite(name));
        // Icons go by card number minus 141: 141 gets icon0, 143 icon2 and 146 icon5.
        for (int row = 0; row < 6; ++row)
            m_Panel->m_CrisisCardSprites.push_back(NamedSprite("icon" + std::to_string(row)));
        for (int i = 1; i <= k_Slots; ++i) {
            SceneObject* slot = object->CreateChild("Slot" + std::to_string(i));
            popups::CrisisCardResultDisplay display;
            display.m_ResultBase = slot;
            display.m_ResultBaseImage = slot->CreateChild("Base")->AddComponent<platform::ui::Image>();
            display.m_CardIconImage = slot->CreateChild("Icon")->AddComponent<platform::ui::Image>();
            display.m_ResultValue = slot->CreateChild("Value")->AddComponent<platform::ui::Text>();
            SceneObject* place = CardLocator("SlotLocator" + std::to_string(i), { 0, 0, 0 });
            place->GetComponent<motion::KelvorAnimationLocator>()->SetHidden(false);
            display.m_CrisisCardResultLocator = place;
            // Slots start switched off, so an active slot in a test proves that a result turned it
            // on.
            slot->SetActive(false);
            m_Panel->m_CrisisCardResultDisplays.push_back(display);
        }
    }

    static platform::ui::Sprite NamedSprite(std::string name)
    {
        auto bitmap = std::make_shared<platform::ui::Bitmap>(1, 1);
        return platform::ui::Sprite::Whole(bitmap, std::move(name));
    }
    const popups::CrisisCardResultDisplay& Slot(int i) const
    {
        return m_Panel->GetDisplays().at(static_cast<std::size_t>(i - 1));
    }

    CrisisCardResultPanel* m_Panel { nullptr };
};

TEST(CrisisCardResultBand, TheBaseFollowsTheCardsSideAndTheResult)
{
    using F = KelvorCardDefinition::ECardFaction;
    // Results 0 and 7 lie outside a die and give band 0 for each faction. For the USSR, 1 to 3
    // give band 1 and 6 gives 2; for the USA, 1 gives band 1 and 4 to 6 give 2. The rest is band
    // 0.
    const struct
    {
        F faction;
        std::array<int32_t, 8> bands; // results 0 to 7
    } cases[] = {
        { F::E_CARDFACTION_USSR, { 0, 1, 1, 1, 0, 0, 2, 0 } },
        { F::E_CARDFACTION_USA, { 0, 1, 0, 0, 2, 2, 2, 0 } },
        { F::E_CARDFACTION_NEUTRAL, { 0, 0, 0, 0, 0, 0, 0, 0 } },
        { F::E_CARDFACTION_NONE, { 0, 0, 0, 0, 0, 0, 0, 0 } },
    };
    for (const auto& c : cases)
        for (int32_t result = 0; result < 8; ++result)
            EXPECT_EQ(CrisisCardResultPanel::GetResultBand(c.faction, result),
                      c.bands[static_cast<std::size_t>(result)])
                << "faction " << c.faction << " result " << result;
}

TEST_F(CrisisCardResultPanelTest, AResultFillsItsSlotWithIconValueAndBand)
{
    const struct
    {
        int32_t card, result;
        const char *base, *icon;
    } cases[] = {
        { 141, 3, "against", "icon0" }, { 141, 5, "middling", "icon0" }, { 141, 6, "favours", "icon0" },
        { 142, 1, "against", "icon1" }, { 143, 3, "middling", "icon2" }, { 146, 4, "favours", "icon5" },
    };
    // The cases reuse slot 2, so each call has to replace what the one before left there.
    for (const auto& c : cases) {
        m_Panel->SetCrisisCardResult(2, c.card, c.result);
        const auto& slot = Slot(2);
        EXPECT_TRUE(slot.m_ResultBase->IsActiveSelf());
        EXPECT_EQ(slot.m_CrisisCardNumber, c.card);
        EXPECT_EQ(slot.m_CrisisCardResult, c.result);
        EXPECT_EQ(slot.m_ResultBaseImage->GetSprite().name, c.base) << c.card << "/" << c.result;
        EXPECT_EQ(slot.m_CardIconImage->GetSprite().name, c.icon);
        EXPECT_EQ(slot.m_ResultValue->GetText(), std::to_string(c.result));
    }
    EXPECT_FALSE(Slot(1).m_ResultBase->IsActiveSelf());
}

TEST_F(CrisisCardResultPanelTest, EmptyStrayAndUnknownResultsLeaveTheSlotEmpty)
{
    // The slot is filled first, so that result 0 has something to clear.
    m_Panel->SetCrisisCardResult(1, 144, 2);
    m_Panel->SetCrisisCardResult(1, 144, 0);
    EXPECT_FALSE(Slot(1).m_ResultBase->IsActiveSelf());
    EXPECT_EQ(Slot(1).m_CrisisCardNumber, 0);

    // Slot numbers outside the panel are ignored.
    m_Panel->SetCrisisCardResult(0, 144, 2);
    m_Panel->SetCrisisCardResult(k_Slots + 1, 144, 2);
    for (int i = 1; i <= k_Slots; ++i)
        EXPECT_FALSE(Slot(i).m_ResultBase->IsActiveSelf());

    // A card outside the crisis table, or a result beyond a die, empties the slot for the panel.
    m_Panel->SetCrisisCardResult(3, 145, 4);
    // Card number 0 marks an empty slot. The good result 145/4 goes in first, so the 0 can't be
    // left over from the start.
    m_Panel->SetCrisisCardResult(3, 20, 4);
    EXPECT_EQ(Slot(3).m_CrisisCardNumber, 0);
    m_Panel->SetCrisisCardResult(3, 145, 7);
    EXPECT_EQ(Slot(3).m_CrisisCardResult, 0);
}

TEST_F(CrisisCardResultPanelTest, ThePanelRegistersOneLocatorPerSlot)
{
    m_Panel->UpdateAnimationLocators(*m_Controller->GetAnimationControl());
    for (int i = 1; i <= k_Slots; ++i)
        EXPECT_EQ(m_Manager->GetAnimationLocator(CrisisCardResultPanel::k_CrisisResultLocator, i)->GetObject(),
                  Slot(i).m_CrisisCardResultLocator.Get());
}

TEST_F(CrisisCardResultPanelTest, ATapShowsTheSlotsCrisisCardMagnifiedWithItsResult)
{
    // Instance 245 is card number 145: the panel is given the plain number, and the card on the
    // table is found at 100 more.
    SceneObject* card = m_Cards->GetCardFromInstanceID(245, true);
    ASSERT_NE(card, nullptr);
    card->SetActive(false);
    m_Panel->SetCrisisCardResult(1, 145, 4);
    // Card 20 isn't a crisis card, so slot 2 stays empty; pressing it, or a slot past the last,
    // must not bring up the card.
    m_Panel->SetCrisisCardResult(2, 20, 4);
    m_Panel->OnCrisisCardResultDisplayPressed(2);
    m_Panel->OnCrisisCardResultDisplayPressed(k_Slots + 1);
    EXPECT_FALSE(card->IsActiveSelf());

    m_Panel->OnCrisisCardResultDisplayPressed(1);
    EXPECT_TRUE(card->IsActiveSelf());
    const auto* view = card->GetComponent<cards::KelvorCard>();
    // No frame is stepped between the tap and this check, so a magnification still under way
    // counts too.
    EXPECT_TRUE(view->IsMagnified() || view->IsMagnifying());
}

TEST_F(CrisisCardResultPanelTest, ATapOnACardShownElsewhereDoesNothing)
{
    SceneObject* card = m_Cards->GetCardFromInstanceID(241, true);
    ASSERT_NE(card, nullptr);
    card->SetActive(true);
    SceneObject* parent = card->GetParent();
    m_Panel->SetCrisisCardResult(1, 141, 2);
    m_Panel->OnCrisisCardResultDisplayPressed(1);
    // The parent is compared as well, since the tap must not pull the card from the place where it
    // is shown.
    EXPECT_EQ(card->GetParent(), parent);
    EXPECT_FALSE(card->GetComponent<cards::KelvorCard>()->IsMagnified());
}

}
}
