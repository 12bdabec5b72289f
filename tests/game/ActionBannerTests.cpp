/*
 * Checks which action banners and card rows are asked for when an option list arrives and when a
 * card is dragged. Two recording components sit in the scene: one logs banner requests in order,
 * the other counts how often the hand and discard rows are opened. A test gives the fake library
 * an option list, steps a frame so that the controller takes it in, then looks at the records, or
 * clears them first and drags card 10.
 */
#include "TableFixture.h"

#include "game/IActionBannerManager.h"
#include "game/IHUD_Lower.h"

namespace gametest {
namespace {

using engine::records::ECardLocation;

// The banner manager belongs to the decision popups, which are not part of this build: a recording
// stand-in on the controller's object shows what the card views ask of it.
class Banners : public game::IActionBannerManager
{
public:
    // Not logged, like SetLocalSuperpower below, so the expected sequences in the tests say
    // nothing about when these two are called.
    void SetDisableAllActionBanners(bool) override { }
    void HideAllActionBanners() override { m_Log.push_back("Hide"); }
    void SetLocalSuperpower(engine::records::EPlayer) override { }
    void DisplayActionBannerGeneric() override { m_Log.push_back("Generic"); }
    void DisplayActionBannerScoring() override { m_Log.push_back("Scoring"); }
    void DisplayActionBannerHeadline() override { m_Log.push_back("Headline"); }
    void DisplayActionBannerDiscard() override { m_Log.push_back("Discard"); }
    void DisplayActionBannerPlayEvent() override { m_Log.push_back("PlayEvent"); }
    void DisplayActionBannerOpponentEvent() override { m_Log.push_back("OpponentEvent"); }
    void DisplayActionBannerOpsInfluence() override { m_Log.push_back("OpsInfluence"); }
    void DisplayActionBannerOpsRealignment() override { m_Log.push_back("OpsRealignment"); }
    void DisplayActionBannerOpsCoup() override { m_Log.push_back("OpsCoup"); }
    void DisplayActionBannerSpaceRace() override { m_Log.push_back("SpaceRace"); }
    void SetActionBannersForOpponentEvent() override { m_Log.push_back("ForOpponentEvent"); }
    std::vector<std::string> m_Log;
};

class LowerStrip : public game::IHUD_Lower
{
public:
    void OnClickDisplayHandCards() override { ++m_HandOpened; }
    void OnClickDisplayDiscardCards() override { ++m_DiscardOpened; }
    void ResetDiscardScroll() override { }
    void SetTrayColors(engine::records::EPlayer) override { }
    int m_HandOpened { 0 };
    int m_DiscardOpened { 0 };
};

class ActionBannerTest : public TableScene
{
protected:
    // Start comes after both recorders are attached and m_lowerHUD is set, so requests made from
    // Start onwards can reach them. Card 10 goes to the USSR hand because the drag test takes hold
    // of View(10).
    ActionBannerTest()
    {
        m_Banners = m_Controller->GetObject()->AddComponent<Banners>();
        m_Lower = m_Table->CreateChild("HUD_Lower")->AddComponent<LowerStrip>();
        m_Controller->m_lowerHUD = m_Lower;
        Start();
        World().SetCardLocation(10, ECardLocation::USSRHAND, true);
    }
    void OfferList(std::vector<GameOption> options)
    {
        // One frame delivers the queued list. The library calls up to then are forgotten, so a
        // later count of SelectGameOption covers just what the test does next; the banner log is
        // kept.
        m_Fake.QueueOptionList("Choose", std::move(options));
        Step();
        m_Fake.ClearCalls();
    }

    Banners* m_Banners { nullptr };
    LowerStrip* m_Lower { nullptr };
};

TEST_F(ActionBannerTest, ANewOptionListShowsTheBannersOfEverySelectableCard)
{
    // Banners are grouped by card, not by option: 111 stands second in the list, yet its SpaceRace
    // comes last, after everything that 110 asks for.
    OfferList({ Offer(110, SelectionHint::SELECT_OPERATIONS_INFLUENCE), Offer(111, SelectionHint::SELECT_SPACE_RACE),
                Offer(110, SelectionHint::SELECT_RESOLVE_OPPONENT_EVENT),
                Offer(110, SelectionHint::SELECT_OPERATIONS_COUP), Offer(110, SelectionHint::SELECT_HEADLINE_EVENT) });
    // Hidden first, then card by card in the list's order; the headline choice has no banner here.
    EXPECT_EQ(m_Banners->m_Log,
              (std::vector<std::string> { "Hide", "OpsInfluence", "OpponentEvent", "OpsCoup", "ForOpponentEvent",
                                          "SpaceRace" }));
}

TEST_F(ActionBannerTest, APickedUpCardShowsTheOneZoneItsChoicesNeed)
{
    struct Case
    {
        std::vector<SelectionHint> hints;
        bool bPopup;
        std::vector<std::string> banners;
        int handOpened;
        bool bSelected;
    };
    // Rows with two hints show which one decides: a scoring card that is also a headline choice
    // logs Scoring alone, and SELECT_CARD_TO_GIVE loses its Generic banner once CHOOSE_EFFECT is
    // offered beside it. An open popup suppresses the hand row and Generic, but not Headline.
    const std::vector<Case> cases {
        { { SelectionHint::PLAY_SCORING_CARD, SelectionHint::SELECT_HEADLINE_EVENT }, false, { "Scoring" }, 0, false },
        { { SelectionHint::SELECT_HEADLINE_EVENT }, true, { "Headline" }, 0, false },
        { { SelectionHint::DISCARD_CARD_FROM_OPP_HAND }, false, { "Discard" }, 0, false },
        { { SelectionHint::ADD_CARD_TO_HAND }, false, {}, 1, false },
        { { SelectionHint::ADD_CARD_TO_HAND }, true, {}, 0, false },
        { { SelectionHint::SELECT_CARD_TO_GIVE }, false, { "Generic" }, 0, false },
        { { SelectionHint::SELECT_CARD_TO_GIVE }, true, {}, 0, false },
        { { SelectionHint::SELECT_CARD_TO_GIVE, SelectionHint::CHOOSE_EFFECT }, false, {}, 0, false },
        { { SelectionHint::DISCARD_CARD_FOR_TRAP, SelectionHint::SELECT_HEADLINE_EVENT }, false, {}, 0, false },
        // Chosen at once: the choice leaves nothing selectable and takes every banner down.
        { { SelectionHint::SELECT_HEADLINE_EVENT, SelectionHint::PLAY_EVENT_CARD }, false, { "Hide" }, 0, true },
    };
    for (const Case& c : cases) {
        std::vector<GameOption> options;
        for (const SelectionHint hint : c.hints)
            options.push_back(Offer(110, hint));
        // The row before may have left COUP up. The list has to arrive with no popup, and the
        // row's own popup is raised after that.
        m_Popups->SetPopup(EPopups::NONE);
        OfferList(options);
        if (c.bPopup)
            m_Popups->SetPopup(EPopups::COUP);
        // Drops what the arriving list itself logged and opened, so the comparison below sees the
        // drag alone.
        m_Banners->m_Log.clear();
        m_Lower->m_HandOpened = 0;

        View(10).BeginDragCallback(nullptr, nullptr);
        EXPECT_TRUE(View(10).IsCurrentlyDragging());
        EXPECT_EQ(m_Banners->m_Log, c.banners) << static_cast<int>(c.hints.front()) << " popup " << c.bPopup;
        EXPECT_EQ(m_Lower->m_HandOpened, c.handOpened) << static_cast<int>(c.hints.front());
        EXPECT_EQ(m_Fake.Calls("SelectGameOption").size(), c.bSelected ? 1U : 0U) << static_cast<int>(c.hints.front());

        // Letting go is judged apart from picking up: whatever the drag showed, its end logs a
        // single Hide.
        m_Banners->m_Log.clear();
        View(10).EndDragCallback(nullptr, nullptr);
        EXPECT_FALSE(View(10).IsCurrentlyDragging());
        EXPECT_EQ(m_Banners->m_Log, std::vector<std::string> { "Hide" });
    }
}

TEST_F(ActionBannerTest, AChoiceFromTheDiscardPileOpensTheDiscardRow)
{
    OfferList({ Offer(130, SelectionHint::PUT_DISCARD_IN_HAND) });
    EXPECT_EQ(m_Lower->m_DiscardOpened, 1);
    // A list without a choice from the discard pile must leave the counter at 1; a second opening
    // would make it 2.
    OfferList({ Offer(130, SelectionHint::SELECT_HEADLINE_EVENT) });
    EXPECT_EQ(m_Lower->m_DiscardOpened, 1);
}

}
}
