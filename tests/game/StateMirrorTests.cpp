/*
 * Tests how the game table mirrors the state reported by the game library. A fake library is
 * scripted with records, lists and return values, then Start builds the scene from them, and the
 * tests compare three things: where the world files a card, which tray holds its view, and what
 * the views show. Later tests change the running table through world calls, queued events or a
 * changed record. Scripting has to come before Start wherever a test checks the first rebuild. The
 * library names cards by instance id, which is the card number plus 100 here, so 110 in a script
 * is card 10 in a check.
 */
#include "TableFixture.h"

#include "engine/records/InstanceType.h"
#include "game/ICrisisCardResultPanel.h"

namespace gametest {
namespace {

using engine::records::ECardLocation;
using engine::records::EPlayer;
using engine::records::InstanceType;
using engine::records::GameData::CountryData;
using engine::records::GameData::WorldData;
using game::EAnimationLocatorIndex;
using game::LocatorIndex;

// The fake looks up its answers by integer arguments, so the enum has to be turned into a number
// before it can be part of a key.
constexpr int64_t Type(InstanceType type)
{
    return static_cast<int64_t>(type);
}

// Adds one shared game position to the table scene; the tests that need it choose the viewer and
// may change other answers before they call Start.
class StateMirrorTest : public TableScene
{
protected:
    // A game in its second turn: each hand, a discard, both headlines, one resolving card.
    void ScriptTable(int32_t viewer)
    {
        // The distinct values let a check tell which field reached which member. The holder 2 of
        // the China card is the US, whose hand it must join, and face up is 1.
        m_Fake.SetRecord("GetInstanceData", { Type(InstanceType::World), 0 },
                         WorldData { .turnNumber = 2,
                                     .actionRound = 3,
                                     .phasingPlayer = 1,
                                     .VPTrack = -4,
                                     .defconLevel = 3,
                                     .chinacard_player = 2,
                                     .chinacard_faceup = 1,
                                     .reveal_card_list_player = k_USPlayer });
        m_Fake.SetRecord(
            "GetInstanceData", { Type(InstanceType::Country), 20 },
            CountryData {
                .index = 20, .is_battleground = 1, .stability_value = 2, .ussr_influence = 3, .us_influence = 1 });
        // The second country is the one whose box is hidden outside its scenario; its influence of
        // 2 shows that hidden boxes are filled as well.
        m_Fake.SetRecord("GetInstanceData", { Type(InstanceType::Country), 87 },
                         CountryData { .index = 87, .stability_value = 3, .ussr_influence = 2 });
        // The card lists are keyed by the viewer too. A rebuild that asks as another player does
        // not find them, so the viewer must match the local player of the test.
        m_Fake.SetRecordList("GetInstanceList", { viewer, Type(InstanceType::Cards_USSRHand) },
                             std::vector<int32_t> { 110, 111 });
        m_Fake.SetRecordList("GetInstanceList", { viewer, Type(InstanceType::Cards_USHand) },
                             std::vector<int32_t> { 120 });
        m_Fake.SetRecordList("GetInstanceList", { viewer, Type(InstanceType::Cards_Discarded) },
                             std::vector<int32_t> { 130 });
        m_Fake.SetRecordList("GetInstanceList", { viewer, Type(InstanceType::Cards_Resolving) },
                             std::vector<int32_t> { 140 });
        m_Fake.SetRecordList("GetHeadlineInstance", { Type(InstanceType::Cards_USSRHeadline) },
                             std::vector<int32_t> { 112 });
        // The headline call gives two answers: the list holds the card and the return value tells
        // whether it is revealed. The USSR's card 12 is open, the US's card 21 is not.
        m_Fake.SetResult("GetHeadlineInstance", { Type(InstanceType::Cards_USSRHeadline) }, 1);
        m_Fake.SetRecordList("GetHeadlineInstance", { Type(InstanceType::Cards_USHeadline) },
                             std::vector<int32_t> { 121 });
        m_Fake.SetResult("GetHeadlineInstance", { Type(InstanceType::Cards_USHeadline) }, 0);
    }
};

TEST_F(StateMirrorTest, RebuildForTheUSShowsTheUSHandAndBothHeadlines)
{
    // Replaces the table's default local player, which is the USSR, and has to be set before Start
    // reads it.
    m_Fake.SetResult("GetLocalPlayerIndex", {}, k_USPlayer);
    ScriptTable(k_USPlayer);
    Start();
    game::KelvorDrovik& kd = *m_Controller;

    EXPECT_EQ(game::GameWorld::m_LocalPlayerSuperpower, EPlayer::US);
    EXPECT_EQ(Parent(20), kd.m_LocalPlayerHandTray.Get());
    EXPECT_TRUE(Card(20)->IsActiveSelf());
    // The opponent's cards have no place on screen and wait in limbo, although the world still
    // lists them in the USSR hand, as checked further down.
    EXPECT_EQ(Parent(10), kd.m_CardLimbo.Get());
    EXPECT_EQ(Parent(11), kd.m_CardLimbo.Get());
    EXPECT_EQ(Parent(30), kd.m_DiscardedCardsTray.Get());
    EXPECT_EQ(Parent(40), kd.m_ResolvingCardsTray.Get());
    EXPECT_TRUE(World().CardIsResolving(40));
    EXPECT_EQ(Parent(12), kd.m_HeadlineLocatorUSSR.Get());
    EXPECT_EQ(Parent(21), kd.m_HeadlineLocatorUS.Get());
    // Position set: the headline card sits on its locator.
    EXPECT_EQ(Card(12)->GetWorldPosition().x, kd.m_HeadlineLocatorUSSR->GetWorldPosition().x);
    // These follow the return values 1 and 0 of the headline calls. Both cards lie on their
    // locators either way.
    EXPECT_TRUE(kd.m_RevealedHeadlineCardUSSR);
    EXPECT_FALSE(kd.m_RevealedHeadlineCardUS);
    // The China card is the US's, face up.
    EXPECT_EQ(World().GetCardLocation(6), ECardLocation::USHAND);
    EXPECT_EQ(Parent(6), kd.m_LocalPlayerHandTray.Get());
    ASSERT_TRUE(View(6).m_FacedownLabel);
    EXPECT_FALSE(View(6).m_FacedownLabel->IsActiveSelf());
    EXPECT_EQ(World().GetCardList(ECardLocation::USSRHAND), (std::vector<int32_t> { 10, 11 }));
    EXPECT_EQ(World().m_Turn, 2);
    EXPECT_EQ(World().m_VPTrack, -4);
    EXPECT_EQ(kd.m_RevealCardPlayerIndex, k_USPlayer);

    const board::Country* country = World().GetCountry(20);
    ASSERT_NE(country, nullptr);
    EXPECT_EQ(country->USSRInfluence(), 3);
    EXPECT_EQ(country->USInfluence(), 1);
    EXPECT_TRUE(country->IsBattleground());
    // The civil war box stays hidden outside its scenario but still takes its values.
    EXPECT_FALSE(World().GetCountryObject(87)->IsActiveSelf());
    EXPECT_EQ(World().GetCountry(87)->USSRInfluence(), 2);
}

// The same position without a scripted local player: the default viewer is the USSR, so the two
// hands trade places and the US card is hidden as well.
TEST_F(StateMirrorTest, RebuildForTheUSSRShowsTheUSSRHand)
{
    ScriptTable(k_USSRPlayer);
    Start();
    EXPECT_EQ(game::GameWorld::m_LocalPlayerSuperpower, EPlayer::USSR);
    EXPECT_EQ(Parent(10), m_Controller->m_LocalPlayerHandTray.Get());
    EXPECT_EQ(Parent(11), m_Controller->m_LocalPlayerHandTray.Get());
    EXPECT_EQ(Parent(20), m_Controller->m_CardLimbo.Get());
    EXPECT_FALSE(Card(20)->IsActiveSelf());
}

// Before the sides are chosen, both players carry -1 as their superpower. The rebuild must then
// apply nothing from the script, even though a full position is there to be read.
TEST_F(StateMirrorTest, RebuildBeforeSidesShowsNoCardAndKeepsTheWorld)
{
    SetPlayers({ { k_USSRPlayer, -1 }, { k_USPlayer, -1 } });
    // The displays are added before Start so that the rebuild can find them and set them up.
    auto* hud = m_World.Find("/uGui_HUD/HUD_Upper");
    auto* left = hud->CreateChild("Player_L")->AddComponent<game::IHUD_PlayerDisplay>();
    auto* right = hud->CreateChild("Player_R")->AddComponent<game::IHUD_PlayerDisplay>();
    ScriptTable(k_USSRPlayer);
    Start();

    EXPECT_EQ(game::GameWorld::m_LocalPlayerSuperpower, EPlayer::NONE);
    EXPECT_EQ(World().m_PlayerID, (std::array<int32_t, 2> { -1, -1 }));
    EXPECT_TRUE(m_Controller->m_bHideSuperpowerBanners);
    // The ID and the side mark are set independently: the left display stands for k_USSRPlayer and
    // is still marked as the US one.
    EXPECT_EQ(left->m_playerIDOverride, k_USSRPlayer);
    EXPECT_EQ(right->m_playerIDOverride, k_USPlayer);
    EXPECT_TRUE(left->m_bIsUSA);
    EXPECT_FALSE(right->m_bIsUSA);
    // One card from each scripted place, the China card included, so a single list applied too
    // early is noticed.
    for (const int32_t card : { 6, 10, 12, 20, 30, 40 })
        EXPECT_EQ(Parent(card), m_Controller->m_CardLimbo.Get()) << card;
    // The script says turn 2 and influence 3; the zeros show that the world was not touched.
    EXPECT_EQ(World().m_Turn, 0);
    EXPECT_EQ(World().GetCountry(20)->USSRInfluence(), 0);
}

// Filing records where a card belongs, while the last argument decides whether its view moves at
// once. The checks therefore look at location and parent separately, and the steps build on each
// other: card 30 has to be in the discard tray before it can be reshuffled from there.
TEST_F(StateMirrorTest, FilingMovesACardOnlyWhenForcedOrReshuffled)
{
    Start();
    game::KelvorDrovik& kd = *m_Controller;
    World().SetCardLocation(30, ECardLocation::DISCARDED, false);
    EXPECT_EQ(World().GetCardLocation(30), ECardLocation::DISCARDED);
    // Filed as discarded, but the view has not moved from limbo.
    EXPECT_EQ(Parent(30), kd.m_CardLimbo.Get());

    World().SetCardLocation(30, ECardLocation::DISCARDED, true);
    EXPECT_EQ(Parent(30), kd.m_DiscardedCardsTray.Get());
    EXPECT_TRUE(Card(30)->IsActiveSelf());

    // Reshuffled from the discard pile: it leaves the tray unforced; from a hand it only files.
    World().SetCardLocation(30, ECardLocation::DECK, false);
    EXPECT_EQ(Parent(30), kd.m_CardLimbo.Get());
    // Card 10 belongs to the default viewer's own hand, so the forced call puts it in the hand
    // tray, where the unforced one leaves it.
    World().SetCardLocation(10, ECardLocation::USSRHAND, true);
    World().SetCardLocation(10, ECardLocation::DECK, false);
    EXPECT_EQ(Parent(10), kd.m_LocalPlayerHandTray.Get());
    EXPECT_EQ(World().GetCardList(ECardLocation::DECK), (std::vector<int32_t> { 30, 10 }));

    // Filed again where it is, it moves to the end of the list, once.
    World().SetCardLocation(30, ECardLocation::DECK, false);
    EXPECT_EQ(World().GetCardList(ECardLocation::DECK), (std::vector<int32_t> { 10, 30 }));

    // A resolving card stays in the resolving tray whatever it is filed as.
    World().PushResolveCard(40, true);
    World().SetCardLocation(40, ECardLocation::INPLAY, true);
    World().SetCardLocation(40, ECardLocation::USSRHEADLINE, true);
    EXPECT_EQ(Parent(40), kd.m_ResolvingCardsTray.Get());
    World().PopResolveCard(40);
    EXPECT_EQ(Parent(40), kd.m_CardLimbo.Get());
    EXPECT_FALSE(World().CardIsResolving(40));
}

// No flight carries the China Card to or from no holder (a crisis result or a scenario takes it
// out of the game): its view leaves the hand row at once, and comes back into it at once.
TEST_F(StateMirrorTest, TheChinaCardWithNoHolderLeavesTheHandRow)
{
    constexpr int32_t k_China = 6;
    ScriptTable(k_USPlayer);
    m_Fake.SetResult("GetLocalPlayerIndex", {}, k_USPlayer);
    Start();
    game::KelvorDrovik& kd = *m_Controller;
    ASSERT_EQ(Parent(k_China), kd.m_LocalPlayerHandTray.Get());

    // The second argument is the new holder, with 0 for nobody, 1 for the USSR and 2 for the US;
    // the third is the face. The last is false here, so the move to limbo comes from the missing
    // holder and not from a forced move.
    World().SetChinaCard(0, 0, true, false);
    EXPECT_EQ(World().GetCardLocation(k_China), ECardLocation::NONE);
    EXPECT_EQ(Parent(k_China), kd.m_CardLimbo.Get());

    // Back to the US face down, and then to the USSR: between holders it waits for its flight.
    World().SetChinaCard(0, 2, false, false);
    EXPECT_EQ(World().GetCardLocation(k_China), ECardLocation::USHAND);
    EXPECT_EQ(Parent(k_China), kd.m_LocalPlayerHandTray.Get());
    ASSERT_TRUE(View(k_China).m_FacedownLabel);
    EXPECT_TRUE(View(k_China).m_FacedownLabel->IsActiveSelf());
    // The location changes to the USSR at once while the view stays in the local row. Moving it
    // here would leave the flight without a card to pick up.
    World().SetChinaCard(0, 1, true, false);
    EXPECT_EQ(World().GetCardLocation(k_China), ECardLocation::USSRHAND);
    EXPECT_EQ(Parent(k_China), kd.m_LocalPlayerHandTray.Get());
}

// The library's batches as the local US player meets them in play: the USSR's China Card flies
// out of the opponent's hand to be resolved and on into the local hand before its new holder is
// named; a deal flies each card from the draw pile into the hand before filing it there. Both
// flights name the hand by the player's instance id, which differs from its player id: every card
// ends in the hand row, the China Card face down, and nothing is left in the animation layer.
TEST_F(StateMirrorTest, TheChinaCardPassedAndADealtCardFlyIntoTheLocalHandRow)
{
    using engine::records::GameEvent::CardLocation;
    using engine::records::GameEvent::ChinaCard;
    using engine::records::GameEvent::OutputEventAnimationCard;
    using engine::records::GameEvent::PushResolveCard;
    using support::FakeKelvorLib;
    // The card's number; the events below name the same card by its instance id, 106.
    constexpr int32_t k_China = 6;
    const int32_t hand = LocatorIndex(EAnimationLocatorIndex::HAND);
    ScriptTable(k_USPlayer);
    m_Fake.SetResult("GetLocalPlayerIndex", {}, k_USPlayer);
    Start();
    game::KelvorDrovik& kd = *m_Controller;
    // With true as the last argument the view moves immediately, so the card leaves the local row
    // without a flight. The count below must be taken after this, or the card would be counted
    // before it arrives.
    World().SetChinaCard(0, 1, true, true);
    ASSERT_EQ(Parent(k_China), kd.m_CardLimbo.Get());
    const int32_t before = static_cast<int32_t>(kd.m_LocalPlayerHandTray->GetChildCount());

    // The order of the batch matters: the card flies to the resolving place, is pushed as
    // resolving, flies on to the local hand, and only then gets its new holder. Both ends of the
    // trip use the same hand location, and only the instance id tells the opponent's hand from the
    // local one.
    m_Fake.QueueEvents({ FakeKelvorLib::Encode(OutputEventAnimationCard {
                             .card_instance_id = 106,
                             .animation_source_location = hand,
                             .animation_source_instance_id = k_OpponentInstance,
                             .animation_destination_location = LocatorIndex(EAnimationLocatorIndex::RESOLVING) }),
                         FakeKelvorLib::Encode(PushResolveCard { .card = 106 }),
                         FakeKelvorLib::Encode(OutputEventAnimationCard {
                             .card_instance_id = 106,
                             .animation_source_location = LocatorIndex(EAnimationLocatorIndex::RESOLVING),
                             .animation_destination_location = hand,
                             .animation_destination_instance_id = k_LocalInstance }),
                         FakeKelvorLib::Encode(ChinaCard { .instanceID = 106, .player = 2, .faceup = 0 }),
                         FakeKelvorLib::Encode(OutputEventAnimationCard {
                             .card_instance_id = 125,
                             .animation_source_location = LocatorIndex(EAnimationLocatorIndex::DRAWPILE),
                             .animation_destination_location = hand,
                             .animation_destination_instance_id = k_LocalInstance }),
                         FakeKelvorLib::Encode(CardLocation { .id = 125, .location = ECardLocation::USHAND }) });
    Step();
    // The bound makes the test fail if the flights do not come to an end.
    ASSERT_LT(StepUntilLanded(), 2000);

    EXPECT_EQ(World().GetCardLocation(k_China), ECardLocation::USHAND);
    EXPECT_EQ(Parent(k_China), kd.m_LocalPlayerHandTray.Get());
    ASSERT_TRUE(View(k_China).m_FacedownLabel);
    EXPECT_TRUE(View(k_China).m_FacedownLabel->IsActiveSelf());
    EXPECT_EQ(Parent(25), kd.m_LocalPlayerHandTray.Get());
    EXPECT_TRUE(Card(25)->IsActiveSelf());
    // Exactly two arrivals, cards 6 and 25. A view added twice or left behind would change the
    // count.
    EXPECT_EQ(static_cast<int32_t>(kd.m_LocalPlayerHandTray->GetChildCount()), before + 2);
    EXPECT_EQ(m_Manager->GetDefaultAnimationLayer()->GetChildCount(), 0u);
}

// Covers entries added one by one, taken out by id, and replaced as a whole by the library's list.
TEST_F(StateMirrorTest, CardsInPlayFollowTheLibraryList)
{
    Start();
    using engine::records::GameEvent::CardInPlayStatus;
    // The last argument selects the display: 1 goes to the lasting one, 2 to the one for the
    // current turn. Id 502 comes twice, and the first entry stays: four calls leave three entries,
    // and the second of them is still in the turn display.
    World().PutCardInPlay(501, 150, k_USPlayer, 1);
    World().PutCardInPlay(502, 151, k_USSRPlayer, 2);
    World().PutCardInPlay(502, 152, k_USSRPlayer, 1);
    World().PutCardInPlay(503, 153, k_USSRPlayer, 1);
    ASSERT_EQ(World().GetCardsInPlay().size(), 3U);
    EXPECT_EQ(World().GetCardsInPlay()[0].m_Object->GetParent(), m_Controller->m_CardsInPlayDisplayUS.Get());
    EXPECT_EQ(World().GetCardsInPlay()[1].m_Object->GetParent(), m_Controller->m_CardsInPlayTurnDisplayUSSR.Get());
    // USSR effects go first in their display.
    EXPECT_EQ(m_Controller->m_CardsInPlayDisplayUSSR->GetChild(0), World().GetCardsInPlay()[2].m_Object.Get());
    EXPECT_NE(m_Manager->GetAnimationLocator(LocatorIndex(EAnimationLocatorIndex::CARDINPLAY), 501), nullptr);

    // The handle turns false once its object is destroyed, which proves that the view is gone and
    // not just dropped from the list. The second removal of the same id finds nothing and returns
    // false.
    const platform::scene::Handle<SceneObject> removed = World().GetCardsInPlay()[0].m_Object;
    EXPECT_TRUE(World().RemoveCardFromPlay(501));
    EXPECT_FALSE(World().RemoveCardFromPlay(501));
    EXPECT_FALSE(removed);
    EXPECT_EQ(m_Manager->GetAnimationLocator(LocatorIndex(EAnimationLocatorIndex::CARDINPLAY), 501), nullptr);

    m_Fake.SetRecordList(
        "GetCardsInPlay", {},
        std::vector<CardInPlayStatus> { { 601, 160, k_USPlayer, 1, 1 }, { 602, 161, k_USPlayer, 2, 1 } });
    // The call returns the number of entries as well as filling the list, so both have to be
    // scripted, and they must agree.
    m_Fake.SetResult("GetCardsInPlay", {}, 2);
    // With 501 removed, the first entry is now 502. It is not in the new list, so the refresh must
    // destroy its object.
    const platform::scene::Handle<SceneObject> old = World().GetCardsInPlay()[0].m_Object;
    World().RefreshCardsInPlay();
    EXPECT_FALSE(old);
    ASSERT_EQ(World().GetCardsInPlay().size(), 2U);
    EXPECT_EQ(World().GetCardsInPlay()[0].m_CardInPlayInstanceID, 601);
    EXPECT_NE(m_Manager->GetAnimationLocator(LocatorIndex(EAnimationLocatorIndex::CARDINPLAY), 602), nullptr);
}

// Countries and cards share one list of options, and the hint decides how an id is read: 20 and 87
// are countries, 110 is card 10.
TEST_F(StateMirrorTest, SelectionFollowsTheOptionList)
{
    Start();
    m_Fake.QueueOptionList("Choose",
                           { Offer(20, SelectionHint::SELECT_COUP_COUNTRY), Offer(110, SelectionHint::PLAY_EVENT_CARD),
                             Offer(87, SelectionHint::SELECT_COUP_COUNTRY) });
    Step();
    EXPECT_TRUE(World().GetCountry(20)->IsColliderEnabled());
    // The neighbouring number was not offered and must stay closed to clicks.
    EXPECT_FALSE(World().GetCountry(21)->IsColliderEnabled());
    EXPECT_TRUE(World().GetCountry(87)->IsColliderEnabled());
    std::vector<int32_t> glowing;
    // Looks at every card number up to 146 and skips those without a view. Card 20 must not glow
    // although the id 20 was offered, because that option means a country.
    for (int32_t number = 1; number <= 146; ++number)
        if (Card(number) != nullptr && View(number).IsGlowActive())
            glowing.push_back(number);
    EXPECT_EQ(glowing, (std::vector<int32_t> { 10 }));
}

TEST_F(StateMirrorTest, HandMarksComeFromTheLibrary)
{
    Start();
    // Set before the update, since the turn decides which of the two marks a card gets.
    World().m_Turn = 3;
    World().SetCardLocation(10, ECardLocation::USSRHAND, true);
    World().SetCardLocation(11, ECardLocation::USSRHAND, true);
    // Card 10 gets state 1 and card 11 state 0; only the first is to be marked.
    m_Fake.SetResolveStates({ { 110, 1 }, { 111, 0 } });
    m_Controller->UpdatePlayerHandResolveState();
    // Turn 3: the early-war mark on the card that cannot be played, no mark on the other.
    EXPECT_TRUE(View(10).m_UnplayableEarlyWarIcon->IsActiveSelf());
    EXPECT_FALSE(View(10).m_UnplayableIcon->IsActiveSelf());
    EXPECT_FALSE(View(11).m_UnplayableEarlyWarIcon->IsActiveSelf());
    EXPECT_FALSE(View(11).m_UnplayableIcon->IsActiveSelf());
    // Stops the test when the library was never asked, because back() on an empty list of calls is
    // undefined.
    ASSERT_FALSE(m_Fake.Calls("GetCardEventResolveState").empty());
    EXPECT_EQ(m_Fake.Calls("GetCardEventResolveState").back().Int(0), 2);
}

// Map widgets know the controller only through the board interface, so everything here goes
// through the pointer found in the scene. It has to be the same controller, and it has to report
// the world's live values.
TEST_F(StateMirrorTest, MapWidgetsReachTheControllerAsTheirBoardController)
{
    Start();
    board::IBoardController* board = board::IBoardController::Find(&m_World);
    ASSERT_EQ(board, m_Controller);
    World().SetPhasingPlayer(2);
    EXPECT_EQ(board->GetPhasingPlayer(), 2);
    EXPECT_FALSE(board->IsDecisionPopupBlocked());
    board->OpenCountryDecision(board::ECountryDecision::COUP, 20);
    EXPECT_EQ(m_Popups->GetActivePopup(), EPopups::COUP);
    // The popup opened by the line above is itself what blocks further decisions; before it, the
    // same question was answered with false.
    EXPECT_TRUE(board->IsDecisionPopupBlocked());
}

TEST_F(StateMirrorTest, CrisisDisplayIsRebuiltFromTheLibrarysRecord)
{
    // Stands in for the real panel and records each call, which lets the test check arguments and
    // counts without any drawing.
    class ResultPanel : public game::ICrisisCardResultPanel
    {
    public:
        void SetCrisisCardResult(int32_t slot, int32_t card, int32_t result) override
        {
            m_Results.push_back({ slot, card, result });
        }
        void UpdateAnimationLocators(game::IAnimationControl&) override { ++m_Registrations; }
        std::vector<std::array<int32_t, 3>> m_Results;
        int m_Registrations { 0 };
    };
    auto* panel = m_Table->CreateChild("CrisisResults")->AddComponent<ResultPanel>();
    // Starts hidden, so that each later check shows whether the rebuild switched the panel on.
    panel->GetObject()->SetActive(false);
    m_Controller->m_CrisisCardResultPanel = panel;
    using engine::records::GameData::CrisisCardResolutionState;
    // Two cards are already resolved and none is being resolved now. The arrays run in parallel:
    // 241 goes with result 1, 242 with result 3.
    m_Fake.SetRecord("GetCrisisCardResolutionState", {},
                     CrisisCardResolutionState { .statecraft_cards_revealed = 1,
                                                 .resolved_crisis_card_count = 2,
                                                 .resolved_crisis_card_instance_id = { 241, 242 },
                                                 .resolved_crisis_card_result = { 1, 3 } });
    Start();
    // Slots count from 1 and the ids have become card numbers, so the second entry turns into slot
    // 2, card 142, result 3.
    EXPECT_EQ(panel->m_Results, (std::vector<std::array<int32_t, 3>> { { 1, 141, 1 }, { 2, 142, 3 } }));
    EXPECT_EQ(panel->m_Registrations, 1);
    // The rebuild calls the crisis display once even without a current card, passing null, and
    // neither the popup nor the panel is shown.
    EXPECT_EQ(m_Crisis->m_Cards, (std::vector<cards::KelvorCard*> { nullptr }));
    EXPECT_EQ(m_Crisis->m_Hidden, (std::vector<bool> { false }));
    EXPECT_NE(m_Popups->GetActivePopup(), EPopups::OSTREL);
    EXPECT_FALSE(panel->GetObject()->IsActiveSelf());

    m_Cards->GetCardFromInstanceID(243, true);
    // Now a card is being resolved and the statecraft cards are not revealed yet. That makes the
    // rebuild pass the card on as hidden, show the panel and open the popup.
    m_Fake.SetRecord("GetCrisisCardResolutionState", {},
                     CrisisCardResolutionState { .crisis_card_instance_id = 243, .statecraft_cards_revealed = 0 });
    m_Controller->RebuildCrisisCardResolution();
    // The display keeps its earlier call, so the last entry is the one made by this rebuild.
    EXPECT_EQ(m_Crisis->m_Cards.back(), m_Cards->GetKelvorCard(m_Cards->GetCardFromInstanceID(243, false)));
    EXPECT_TRUE(m_Crisis->m_Hidden.back());
    EXPECT_TRUE(panel->GetObject()->IsActiveSelf());
    EXPECT_EQ(m_Popups->GetActivePopup(), EPopups::OSTREL);
}

}
}
