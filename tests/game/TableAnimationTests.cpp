/*
 * Drives card and marker flights through the controller and checks where they go, how long they
 * rest and what they change on landing. A test starts the controller, then calls an animation
 * handler directly or queues encoded events in the fake library, looks at the running entry before
 * any frame passes, and steps frames until nothing runs or waits. Card flights also need
 * SetLocalSuperpowerAppearance() after Start(), because it registers the locators that a
 * destination index and id are resolved against. Influence markers share state with the world: a
 * count reported during a flight is held back until the marker lands.
 */
#include "TableFixture.h"

#include "cards/KelvorCardStateIndicator.h"
#include "platform/scene/Camera.h"
#include "platform/ui/RectTransform.h"

namespace gametest {
namespace {

using engine::records::ECardLocation;
using game::EAnimationLocatorIndex;
using game::KelvorDrovik;
using game::LocatorIndex;

// Except in the locator table test, the local side is the USSR, so the opponent's places are the
// US locators.
class TableAnimationTest : public TableScene
{
protected:
    // The card number's object, on the opponent's hand locator, shown.
    SceneObject* OpponentCard(int32_t number)
    {
        // This is the card number, while the animation events carry an instance id 100 higher:
        // OpponentCard(30) is the object that an event for 130 moves.
        SceneObject* card = Card(number);
        card->SetActive(true);
        // Gives the flight a real starting place. Without it the card would not be lying on the
        // opponent's hand when the event arrives.
        m_Manager->PlaceAnimateObject(m_Controller->m_OpponentHandLocatorUS.Get(), card, true);
        return card;
    }
    // Null when nothing is flying the object, which is how a test proves that no flight was
    // started. Ask before stepping to the landing, while the entry is still current.
    motion::AnimationEntry* Flight(const SceneObject* object)
    {
        return m_Manager->GetCurrentAnimationEntry(object->GetComponent<motion::AnimateObject>());
    }
};

TEST_F(TableAnimationTest, LocatorRegistrationTableForEachSide)
{
    // One expected registration. Index and id together form the key; the id is a player's instance
    // id for a place that belongs to one player and 0 for a common one. The locator is a pointer
    // to member, so the tables can be written before the controller is at hand.
    struct Row
    {
        int32_t index;
        int32_t id;
        game::KelvorDrovik::ObjectHandle KelvorDrovik::*locator;
    };
    constexpr int32_t L = k_LocalInstance;
    constexpr int32_t O = k_OpponentInstance;
    // Places that stay the same whichever superpower the local player has. The local hand is among
    // them despite its player id, since one tray serves both sides. These rows are checked again
    // at the end, when no side is set.
    const std::vector<Row> shared {
        { LocatorIndex(EAnimationLocatorIndex::HAND), L, &KelvorDrovik::m_LocalPlayerHandTray },
        { LocatorIndex(EAnimationLocatorIndex::DRAWPILE), 0, &KelvorDrovik::m_DrawPileLocator },
        { LocatorIndex(EAnimationLocatorIndex::DISCARD), 0, &KelvorDrovik::m_DiscardedCardsLocator },
        { LocatorIndex(EAnimationLocatorIndex::REMOVED), 0, &KelvorDrovik::m_RemovedCardsLocator },
        { LocatorIndex(EAnimationLocatorIndex::RESOLVING), 0, &KelvorDrovik::m_ResolvingCardsTray },
        { LocatorIndex(EAnimationLocatorIndex::REVEALED), 0, &KelvorDrovik::m_RevealedCardsTray },
        { LocatorIndex(EAnimationLocatorIndex::ANNOUNCEMENT), 0, &KelvorDrovik::m_AnnouncementCardLocator },
    };
    // Places that depend on the side, as they should be while the local player is the US: the
    // local id leads to the US locators and the opponent's id to the USSR ones. ANNOUNCEMENT also
    // occurs in the shared table, but under id 0, so the keys do not collide.
    const std::vector<Row> us {
        { LocatorIndex(EAnimationLocatorIndex::HEADLINE), L, &KelvorDrovik::m_HeadlineLocatorUS },
        { LocatorIndex(EAnimationLocatorIndex::HEADLINE), O, &KelvorDrovik::m_HeadlineLocatorUSSR },
        { LocatorIndex(EAnimationLocatorIndex::HAND), O, &KelvorDrovik::m_OpponentHandLocatorUSSR },
        { LocatorIndex(EAnimationLocatorIndex::ANNOUNCEMENT), L, &KelvorDrovik::m_CardsInPlayAnnounceLocatorUS },
        { LocatorIndex(EAnimationLocatorIndex::ANNOUNCEMENT), O, &KelvorDrovik::m_CardsInPlayAnnounceLocatorUSSR },
        { LocatorIndex(EAnimationLocatorIndex::INPLAYDISCARD), L, &KelvorDrovik::m_CardsInPlayDiscardLocatorUS },
        { LocatorIndex(EAnimationLocatorIndex::INPLAYDISCARD), O, &KelvorDrovik::m_CardsInPlayDiscardLocatorUSSR },
    };
    // Turns the fixture's sides around for this test and has to be in place before Start() sets up
    // the game.
    m_Fake.SetResult("GetLocalPlayerIndex", {}, k_USPlayer);
    Start();
    // A card in play brings a locator of its own, looked up below by its id 501 and not through
    // the tables.
    World().PutCardInPlay(501, 150, k_USPlayer, 1);
    game::KelvorDrovik& kd = *m_Controller;
    // Input for the visibility checks: the USSR, here the opponent, is the one revealing, and its
    // headline card has not been revealed yet.
    kd.m_RevealCardPlayerIndex = k_USSRPlayer;
    kd.m_RevealedHeadlineCardUSSR = false;
    // The second run repeats the call with nothing changed. If it registered every locator again,
    // the single removal after the loop would still leave a HEADLINE entry behind.
    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE(::testing::Message() << "run " << run);
        kd.SetLocalSuperpowerAppearance();
        for (const std::vector<Row>* rows : { &shared, &us })
            for (const Row& row : *rows) {
                // Compares component pointers, so a locator of the right kind on the wrong object
                // fails too.
                const auto* expected = (kd.*row.locator)->GetComponent<motion::AnimationLocator>();
                EXPECT_EQ(m_Manager->GetAnimationLocator(row.index, row.id), expected) << row.index << "/" << row.id;
            }
        EXPECT_NE(m_Manager->GetAnimationLocator(LocatorIndex(EAnimationLocatorIndex::CARDINPLAY), 501), nullptr);
        // The magnify locator has no index and id to look it up by here, so the check is that it
        // knows its manager.
        EXPECT_EQ(kd.m_MagnifyCardLocator->GetComponent<motion::AnimationLocator>()->GetAnimationManager(), m_Manager);
        auto visible = [](const game::KelvorDrovik::ObjectHandle& locator) {
            return locator->GetComponent<motion::KelvorAnimationLocator>()->IsVisibleToLocalPlayer();
        };
        EXPECT_TRUE(visible(kd.m_HeadlineLocatorUS));
        EXPECT_FALSE(visible(kd.m_HeadlineLocatorUSSR));
        EXPECT_FALSE(visible(kd.m_OpponentHandLocatorUSSR));
        // The opponent reveals: the local player sees backs.
        EXPECT_FALSE(visible(kd.m_RevealedCardsTray));
    }
    // Registered once: one removal leaves nothing behind.
    EXPECT_TRUE(m_Manager->RemoveAnimationLocator(LocatorIndex(EAnimationLocatorIndex::HEADLINE), L));
    EXPECT_EQ(m_Manager->GetAnimationLocator(LocatorIndex(EAnimationLocatorIndex::HEADLINE), L), nullptr);

    // Before sides: the shared places only, and the per-side ones of the previous side are gone.
    SetPlayers({ { k_USSRPlayer, -1 }, { k_USPlayer, -1 } });
    // The rebuild takes the cleared sides into the world first; the call after it then works from
    // a world in which neither player has a superpower.
    World().Rebuild(k_USPlayer);
    kd.SetLocalSuperpowerAppearance();
    for (const Row& row : shared)
        EXPECT_NE(m_Manager->GetAnimationLocator(row.index, row.id), nullptr) << row.index;
    // HEADLINE for the local id was already removed by hand above, so the other six rows are what
    // prove that the call drops the places of the former side.
    for (const Row& row : us)
        EXPECT_EQ(m_Manager->GetAnimationLocator(row.index, row.id), nullptr) << row.index << "/" << row.id;
}

TEST_F(TableAnimationTest, OpponentsCardIsAnnouncedThenFliesOn)
{
    Start();
    // Without this the destination indices below would have no locators to resolve to, and a card
    // without a destination gets hidden instead of flown.
    m_Controller->SetLocalSuperpowerAppearance();
    SceneObject* card = OpponentCard(30);
    m_Controller->HandleEventAnimationCard(130, LocatorIndex(EAnimationLocatorIndex::HAND), k_OpponentInstance,
                                           LocatorIndex(EAnimationLocatorIndex::RESOLVING), 0,
                                           KelvorDrovik::k_HintAnnounceUnseen);
    ASSERT_NE(Flight(card), nullptr);
    // The hint splits the move in two. The running leg ends at the announcement place and rests
    // there; the leg to the resolving tray is the one entry waiting in the queue.
    EXPECT_EQ(Flight(card)->m_DestinationLocatorIndex, LocatorIndex(EAnimationLocatorIndex::ANNOUNCEMENT));
    EXPECT_FLOAT_EQ(Flight(card)->m_PauseAtDestination, KelvorDrovik::k_AnnouncementPause);
    EXPECT_EQ(m_Manager->GetQueuedCount(), 1U);
    StepUntilLanded();
    // The announcement was only a stop on the way: once both legs are done the card hangs under
    // the place the event named.
    EXPECT_EQ(card->GetParent(), m_Controller->m_ResolvingCardsTray.Get());

    // The local player's own card flies straight there.
    SceneObject* own = Card(10);
    own->SetActive(true);
    m_Manager->PlaceAnimateObject(m_Controller->m_LocalPlayerHandTray.Get(), own, true);
    m_Controller->HandleEventAnimationCard(110, LocatorIndex(EAnimationLocatorIndex::HAND), k_LocalInstance,
                                           LocatorIndex(EAnimationLocatorIndex::RESOLVING), 0,
                                           KelvorDrovik::k_HintAnnounceUnseen);
    ASSERT_NE(Flight(own), nullptr);
    // Same hint, but the card comes from the local hand, so its player has seen it already. The
    // first leg is the whole flight and nothing is queued.
    EXPECT_EQ(Flight(own)->m_DestinationLocatorIndex, LocatorIndex(EAnimationLocatorIndex::RESOLVING));
    EXPECT_EQ(m_Manager->GetQueuedCount(), 0U);
}

TEST_F(TableAnimationTest, CardFlightCases)
{
    Start();
    m_Controller->SetLocalSuperpowerAppearance();
    // Inside the local hand: nothing flies.
    SceneObject* own = Card(10);
    own->SetActive(true);
    m_Controller->HandleEventAnimationCard(110, LocatorIndex(EAnimationLocatorIndex::HAND), k_LocalInstance,
                                           LocatorIndex(EAnimationLocatorIndex::HAND), k_LocalInstance, 0);
    EXPECT_EQ(Flight(own), nullptr);
    // A move that goes nowhere must leave the card alone. Hiding is kept for a destination without
    // a locator, as with card 32 below.
    EXPECT_TRUE(own->IsActiveSelf());

    // To the opponent's headline slot from a place not the local player's: a pause on arrival.
    SceneObject* card = OpponentCard(31);
    m_Controller->HandleEventAnimationCard(131, LocatorIndex(EAnimationLocatorIndex::HAND), k_OpponentInstance,
                                           LocatorIndex(EAnimationLocatorIndex::HEADLINE), k_OpponentInstance, 0);
    ASSERT_NE(Flight(card), nullptr);
    // The event's hint is 0, so this pause comes from the destination alone and not from an
    // announcement.
    EXPECT_FLOAT_EQ(Flight(card)->m_PauseAtDestination, KelvorDrovik::k_OpponentHeadlinePause);

    // The local player's own headline: no pause; ANNOUNCE announces it anyway.
    m_Controller->HandleEventAnimationCard(110, LocatorIndex(EAnimationLocatorIndex::HAND), k_LocalInstance,
                                           LocatorIndex(EAnimationLocatorIndex::HEADLINE), k_LocalInstance,
                                           KelvorDrovik::k_HintAnnounce);
    ASSERT_NE(Flight(own), nullptr);
    // k_HintAnnounce applies to the local player's card as well, whereas k_HintAnnounceUnseen let
    // card 10 fly straight in the test above.
    EXPECT_EQ(Flight(own)->m_DestinationLocatorIndex, LocatorIndex(EAnimationLocatorIndex::ANNOUNCEMENT));
    // Card 31 is still in the air from the previous step, so this waits for both cards.
    StepUntilLanded();
    // The local side is the USSR, so HEADLINE with the local id means the USSR locator.
    EXPECT_EQ(own->GetParent(), m_Controller->m_HeadlineLocatorUSSR.Get());

    // No locator at the destination: the card is hidden.
    SceneObject* lost = OpponentCard(32);
    // No card in play has the id 999, so the lookup for CARDINPLAY finds nothing.
    m_Controller->HandleEventAnimationCard(132, LocatorIndex(EAnimationLocatorIndex::HAND), k_OpponentInstance,
                                           LocatorIndex(EAnimationLocatorIndex::CARDINPLAY), 999, 0);
    EXPECT_FALSE(lost->IsActiveSelf());
}

TEST_F(TableAnimationTest, CoupBannerShowsWhileTheCardRestsAtTheAnnouncement)
{
    auto banner = std::make_shared<SceneObject>("Banner");
    auto* banners = banner->AddComponent<cards::KelvorCardStateIndicator>();
    // The list is optional and has to be created before entries can be added to it.
    banners->m_CardStateIndicators.emplace();
    // One child per state, listed in the order of creation, so state i is child i - 1.
    for (int i = 1; i <= 6; ++i)
        banners->m_CardStateIndicators->emplace_back(banner->CreateChild("State" + std::to_string(i)));
    m_Controller->m_AnnouncementCardStatePrefab = banner;
    Start();
    m_Controller->SetLocalSuperpowerAppearance();
    SceneObject* card = OpponentCard(30);
    // The hint carries flags in its low bits and the state number from bit 8 upwards: 5 << 8 is
    // 1280, which selects state 5, the coup banner.
    const int32_t hint = KelvorDrovik::k_HintAnnounceUnseen | KelvorDrovik::k_HintCardState | (5 << 8);
    m_Controller->HandleEventAnimationCard(130, LocatorIndex(EAnimationLocatorIndex::HAND), k_OpponentInstance,
                                           LocatorIndex(EAnimationLocatorIndex::DISCARD), 0, hint);
    int bannerFrames = 0;
    // A loop of its own instead of StepUntilLanded(), because the banner has to be examined in
    // each frame. The limit of 2000 ends the test even if a flight never finishes.
    for (int frame = 0; frame < 2000 && (m_Manager->GetRunningCount() > 0 || m_Manager->GetQueuedCount() > 0);
         ++frame) {
        Step();
        // The banner is looked for beneath the card, as it travels with the card and not with the
        // locator.
        if (const auto* shown = card->GetComponentInChildren<cards::KelvorCardStateIndicator>(true)) {
            // Whenever a banner is there, exactly one state may show: state 5, which is child 4.
            for (int i = 1; i <= 6; ++i)
                EXPECT_EQ(shown->GetObject()->GetChild(static_cast<std::size_t>(i - 1))->IsActiveSelf(), i == 5) << i;
            ++bannerFrames;
        }
    }
    // Shown through the two-second rest, gone with the last leg.
    EXPECT_GE(bannerFrames, 100);
    // The banner must not stay on the card in the discard pile, where it would show again with the
    // card.
    EXPECT_EQ(card->GetComponentInChildren<cards::KelvorCardStateIndicator>(true), nullptr);
    EXPECT_EQ(card->GetParent(), m_Controller->m_DiscardedCardsLocator.Get());
    // The sound goes with the banner's appearance, so it is heard once although the banner stays
    // for a hundred frames or more.
    EXPECT_EQ(
        std::count(m_Music->m_Effects.begin(), m_Music->m_Effects.end(), game::SoundEffects::CardStateBanner_Coup), 1);
}

TEST_F(TableAnimationTest, InfluenceMarkerLandsAndAppliesAHeldBackChangeOnce)
{
    Start();
    // The starting point for the sums below: 1 for the USSR and 0 for the US.
    World().SetCountryInfluence(20, 1, 0);
    m_Controller->HandleEventAnimationAddInfluence(k_USSRPlayer, 0, 20, 2, 0);
    ASSERT_EQ(m_Controller->GetMapAnimations().size(), 1U);
    SceneObject* marker = m_Controller->GetMapAnimations()[0].animate_object.Get();
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(marker->GetParent(), m_Controller->m_MarkerAnimationLayer.Get());
    EXPECT_FLOAT_EQ(marker->GetComponent<motion::AnimateObject>()->GetCurrentScale(), KelvorDrovik::k_MarkerScale);
    // The marker carries the amount added, 2, and not the country's new total of 3.
    EXPECT_EQ(marker->GetComponent<board::GenericInfluence>()->m_USSRInfluence, 2);
    EXPECT_FLOAT_EQ(Flight(marker)->m_PauseAtDestination, 0.1f);

    // The library's change arrives while the marker flies: held back until it lands.
    m_Fake.QueueEvents({ support::FakeKelvorLib::Encode(
        GameEvent::CountryInfluence { .id = 20, .ussr_influence = 3, .us_influence = 0 }) });
    Step();
    // The event has been taken in, but the country still shows the old 1 while the marker is on
    // its way.
    EXPECT_EQ(World().GetCountry(20)->USSRInfluence(), 1);
    StepUntilLanded();
    // 1 held and 2 added give 3, the same total the library reported. Applying both the marker's
    // amount and the reported change would give 5.
    EXPECT_EQ(World().GetCountry(20)->USSRInfluence(), 3);
    EXPECT_TRUE(m_Controller->GetMapAnimations().empty());
    EXPECT_EQ(m_Controller->m_MarkerAnimationLayer->GetChildCount(), 0U);
    // Some more frames after the landing, to catch a held-back change that is applied a second
    // time later.
    Step(10);
    EXPECT_EQ(World().GetCountry(20)->USSRInfluence(), 3);
}

// A game that starts with influence on the map (a late scenario) reports it as markers flying to
// their countries; a rebuild of the table from the library's state while they fly already shows
// it, so the markers must not add their counts once more when they land.
TEST_F(TableAnimationTest, MarkersInTheAirWhenTheTableIsRebuiltLandWithoutAddingTwice)
{
    Start();
    // Recorded after Start(), so the world does not begin with these counts and the rebuild below
    // finds them in the library's state.
    m_Fake.SetRecord("GetInstanceData", { static_cast<int32_t>(engine::records::InstanceType::Country), 20 },
                     engine::records::GameData::CountryData {
                         .index = 20, .stability_value = 2, .ussr_influence = 2, .us_influence = 3 });
    // Each tuple holds the player and the totals after that player's marker: the USSR adds 2,
    // giving 2 and 0, then the US adds 3, giving 2 and 3.
    for (const auto& [player, ussr, us] : { std::tuple { k_USSRPlayer, 2, 0 }, std::tuple { k_USPlayer, 2, 3 } }) {
        m_Controller->HandleEventAnimationAddInfluence(player, 0, 20, player == k_USSRPlayer ? 2 : 3, 0);
        m_Fake.QueueEvents({ support::FakeKelvorLib::Encode(
            GameEvent::CountryInfluence { .id = 20, .ussr_influence = ussr, .us_influence = us }) });
        Step();
    }
    // Both markers must still be flying here, otherwise the rebuild would not meet any marker in
    // the air.
    ASSERT_EQ(m_Controller->GetMapAnimations().size(), 2U);
    // This event makes the table rebuild. The counts are right immediately afterwards, although
    // neither marker has landed.
    m_Fake.QueueEvents({ support::FakeKelvorLib::Encode(GameEvent::LoadProgress { .progress = 2.0f }) });
    Step();
    EXPECT_EQ(World().GetCountry(20)->USSRInfluence(), 2);
    EXPECT_EQ(World().GetCountry(20)->USInfluence(), 3);
    StepUntilLanded();
    EXPECT_TRUE(m_Controller->GetMapAnimations().empty());
    // Adding the markers' own amounts on landing would turn 2 and 3 into 4 and 6.
    EXPECT_EQ(World().GetCountry(20)->USSRInfluence(), 2);
    EXPECT_EQ(World().GetCountry(20)->USInfluence(), 3);
}

// Two changes of one country in a row, each with its marker, the second while the first still
// flies: a removed marker on its way off the map takes no count of a later marker (the opponent's
// move right after a coup), and influence taken away before its marker lands is not added back.
TEST_F(TableAnimationTest, TwoChangesInARowEndAtTheLibrarysCount)
{
    // One change as the library reports it. The two counts are the country's totals after the
    // change, not differences; the marker itself always stands for 1 in this test.
    struct Change
    {
        bool m_bAdd;
        int32_t m_Player;
        int32_t m_USSR;
        int32_t m_US;
    };
    struct Case
    {
        const char* m_What;
        std::pair<int32_t, int32_t> m_Start;
        std::array<Change, 2> m_Changes;
    };
    // In the first case the country goes from 0 USSR and 1 US to 2 and 0, then to 2 and 1. The
    // coup also brings in 2 USSR influence that no marker carries, so the final counts cannot be
    // had by summing markers. In the second it goes from 0 and 0 to 1 and 0 and back; a placement
    // added on landing would wrongly leave 1.
    const Case cases[] {
        { "a coup, then the opponent's placement",
          { 0, 1 },
          { { { false, k_USPlayer, 2, 0 }, { true, k_USPlayer, 2, 1 } } } },
        { "a placement, then its removal",
          { 0, 0 },
          { { { true, k_USSRPlayer, 1, 0 }, { false, k_USPlayer, 0, 0 } } } },
    };
    Start();
    for (const Case& c : cases) {
        // Resets the country, so a case does not build on the result of the one before.
        World().SetCountryInfluence(20, c.m_Start.first, c.m_Start.second);
        for (const Change& change : c.m_Changes) {
            if (change.m_bAdd)
                m_Controller->HandleEventAnimationAddInfluence(change.m_Player, 0, 20, 1, 0);
            else
                m_Controller->HandleEventAnimationRemoveInfluence(change.m_Player, 0, 20, 1, 0);
            m_Fake.QueueEvents({ support::FakeKelvorLib::Encode(GameEvent::CountryInfluence {
                .id = 20, .ussr_influence = change.m_USSR, .us_influence = change.m_US }) });
            // A single frame takes in the event but does not finish the flight, so the second
            // change meets the first marker still in the air.
            Step();
        }
        StepUntilLanded();
        EXPECT_EQ(m_Controller->m_MarkerAnimationLayer->GetChildCount(), 0U) << c.m_What;
        // The last report decides, whatever order the two markers land in.
        EXPECT_EQ(World().GetCountry(20)->USSRInfluence(), c.m_Changes[1].m_USSR) << c.m_What;
        EXPECT_EQ(World().GetCountry(20)->USInfluence(), c.m_Changes[1].m_US) << c.m_What;
    }
}

TEST_F(TableAnimationTest, RemovedInfluenceFliesFromTheCountryToTheSource)
{
    Start();
    m_Controller->HandleEventAnimationRemoveInfluence(k_USPlayer, 0, 20, 1, 0);
    // A removal leaves no entry in GetMapAnimations(), so its marker has to be found through the
    // layer.
    const auto markers = m_Controller->m_MarkerAnimationLayer->GetComponentsInChildren<board::GenericInfluence>();
    ASSERT_EQ(markers.size(), 1U);
    SceneObject* marker = markers[0]->GetObject();
    EXPECT_EQ(markers[0]->m_USInfluence, 1);
    // It starts at the country and its gap waits at the source, a US flight falling back to the US headline.
    const SceneObject* target = World().GetCountryObject(20)->Find("InfluenceMarker/USAInfluence01");
    ASSERT_NE(target, nullptr);
    EXPECT_EQ(marker->GetWorldPosition().x, target->GetWorldPosition().x);
    EXPECT_EQ(m_Manager->GetPlaceholder(marker, false)->GetWorldPosition().x,
              m_Controller->m_HeadlineLocatorUS->GetWorldPosition().x);
    // Unlike a placement, a removal has no count to deliver at the end of its flight.
    EXPECT_TRUE(m_Controller->GetMapAnimations().empty());
    StepUntilLanded();
    EXPECT_EQ(m_Controller->m_MarkerAnimationLayer->GetChildCount(), 0U);
}

TEST_F(TableAnimationTest, OnlyTheOpponentsTargetIsShownAndHoldsTheEvents)
{
    Start();
    m_Controller->HandleEventAnimationTargetCountry(k_USSRPlayer, 0, 20, 1, 0);
    EXPECT_EQ(m_Manager->GetRunningCount(), 0U);
    EXPECT_FALSE(m_Manager->PauseForAnimationManager());

    m_Controller->HandleEventAnimationTargetCountry(k_USPlayer, 0, 20, 1, 0);
    EXPECT_EQ(m_Manager->GetRunningCount(), 1U);
    // This flag is what makes the controller leave further events in the queue while the marker
    // flies.
    EXPECT_TRUE(m_Manager->PauseForAnimationManager());
    StepUntilLanded();
    EXPECT_FALSE(m_Manager->PauseForAnimationManager());
    EXPECT_EQ(m_Controller->m_MarkerAnimationLayer->GetChildCount(), 0U);
}

TEST_F(TableAnimationTest, ATargetEventHoldsTheRestOfItsBatchUntilTheMarkerHasLanded)
{
    Start();
    // All three events arrive in one batch. The target comes first, so the track and the country
    // definition behind it must wait although they have nothing to do with the marker.
    m_Fake.QueueEvents({ support::FakeKelvorLib::Encode(GameEvent::OutputEventAnimationTargetCountry {
                             .source_player_index = k_USPlayer, .country_instance_id = 20, .target_type = 1 }),
                         support::FakeKelvorLib::Encode(GameEvent::VPTrack { .vp_track = 3 }),
                         support::FakeKelvorLib::Encode(
                             GameEvent::CountryDefinition { .id = 21, .stability = 4, .battleground = 1 }) });
    Step();
    EXPECT_EQ(m_Manager->GetRunningCount(), 1U);
    Step(20);
    // After 21 frames in all the marker is still flying and the second event has not been handled.
    EXPECT_EQ(World().m_VPTrack, 0);
    StepUntilLanded();
    // StepUntilLanded() stops in the frame in which the marker lands; one more gives the
    // controller the chance to handle the rest of the batch.
    Step();
    EXPECT_EQ(World().m_VPTrack, 3);
    EXPECT_EQ(World().GetCountry(21)->GetStabilityValue(), 4);
    EXPECT_TRUE(World().GetCountry(21)->IsBattleground());
}

TEST_F(TableAnimationTest, APopupsVictoryPointsStandForTheLibrarysNextEvent)
{
    Start();
    SceneObject* result = m_Table->CreateChild("ScoringResult");
    m_Controller->StartAnimationVictoryPoints(0, result);
    // A popup without points starts nothing, and leaves no credit that would swallow a later
    // library event.
    EXPECT_EQ(m_Manager->GetRunningCount(), 0U);

    m_Controller->StartAnimationVictoryPoints(2, result);
    ASSERT_EQ(m_Manager->GetRunningCount(), 1U);
    m_Controller->HandleEventAnimationVictoryPoints(0, 2, 0);
    // The library reports the same 2 points the popup is already showing. The event is used up
    // without a second marker, and the popup's own marker does not hold the events.
    EXPECT_EQ(m_Manager->GetRunningCount(), 1U);
    EXPECT_FALSE(m_Manager->PauseForAnimationManager());

    // A second library event animates, even with 0 points, and holds the events.
    m_Controller->HandleEventAnimationVictoryPoints(0, 0, 0);
    // The popup stood for one event only, so this one gets its own marker beside the first.
    EXPECT_EQ(m_Manager->GetRunningCount(), 2U);
    EXPECT_TRUE(m_Manager->PauseForAnimationManager());
    StepUntilLanded();
    EXPECT_FALSE(m_Manager->PauseForAnimationManager());
}

TEST_F(TableAnimationTest, AFlyingMarkersTargetFollowsThePannedMap)
{
    // Camera and HUD rectangle get the same size, 1920 by 1080, with 540 as half the height, so
    // that a country's place on the map can be carried over to the HUD.
    auto* camera = m_World.Find("/MapCanvas")->CreateChild("Camera")->AddComponent<platform::scene::Camera>();
    camera->SetOrthographic(true);
    camera->SetOrthographicSize(540);
    camera->SetPixelSize({ 1920, 1080 });
    camera->GetObject()->SetLocalPosition({ 0, 0, 10 });
    m_World.Find("/uGui_HUD")->AddComponent<platform::ui::RectTransform>()->SetSizeDelta({ 1920, 1080 });
    Start();
    SceneObject* widget = World().GetCountryObject(20);
    widget->SetLocalPosition({ 100, 50, 0 });
    m_Controller->HandleEventAnimationAddInfluence(k_USPlayer, 0, 20, 1, 0);
    SceneObject* marker = m_Controller->GetMapAnimations().at(0).animate_object.Get();
    SceneObject* placeholder = m_Manager->GetPlaceholder(marker, false);
    ASSERT_NE(placeholder, nullptr);
    // Read before the country moves, as the base for the comparison at the end.
    const float before = placeholder->LocalTransform().localPosition.x;
    widget->SetLocalPosition({ 300, 50, 0 });
    Step();
    // The country moved by 200, from 100 to 300. Asking for more than 100 shows that the target
    // follows during the flight without fixing the exact scale.
    EXPECT_GT(placeholder->LocalTransform().localPosition.x, before + 100);
}

}
}
