/*
 * Follows announcements from the library's event to the closed popup. A test queues encoded events
 * on the fake library and steps the scene; the controller takes them in order and opens the
 * matching popup, whose panel the test reads by path. While an announcement is open the events
 * behind it wait in the controller, so a test has to close one, by Continue or by waiting out its
 * pause, before the next can appear. The mode setting decides which of the two applies, and the
 * fixture starts in manual mode.
 */
#include "PopupTableFixture.h"

#include "engine/records/GameEvent.h"
#include "game/ECard.h"
#include "game/GameWorld.h"
#include "platform/ui/Markup.h"
#include "popups/AnnouncePopups.h"
#include "popups/AnnounceTurnPictures.h"

#include <cmath>
#include <functional>

namespace popupstest {
namespace {

namespace GameEvent = engine::records::GameEvent;
using support::FakeKelvorLib;

// The announcements of the game scene, opened by the library's events through the controller.
class AnnouncementTest : public PopupTable
{
protected:
    // Turn 2 is the starting point the tests count on: it has six action rounds, and a turn event
    // that was dropped leaves it unchanged. Manual mode keeps an announcement open for as long as
    // a test needs to read it.
    AnnouncementTest()
    {
        m_Controller->GetGameWorld()->m_Turn = 2;
        SetMode(Mode::Manual);
    }
    // Stored in the preferences as plain numbers, so the values have to agree with those the
    // controller reads.
    enum class Mode
    {
        Automatic = 0,
        Manual = 1,
        None = 2
    };
    // Writing the preference is not enough: the controller is told to read it again so that the
    // new mode holds for the next event.
    void SetMode(Mode mode)
    {
        m_Preferences.SetInt("Option_Announcements", static_cast<int>(mode));
        m_Controller->ReadAnnouncementsSetting();
    }
    // Everything passed in one call arrives as one batch. The single step is enough to open the
    // first announcement in it; events behind that one stay queued.
    void Deliver(std::vector<FakeKelvorLib::EncodedEvent> batch)
    {
        m_Fake.QueueEvents(std::move(batch));
        Step();
    }
    // Long enough for any intro, pause and outro.
    void Wait(double seconds) { Step(static_cast<int>(seconds * 60) + 1); }
    EPopups Active() const { return m_Popups->GetActivePopup(); }
    bool ContinueShown(EPopups id) const { return Shown(*m_Popups->GetPopup(id), "Panel/Button_Continue"); }
    // Tells whether the button could be pressed, so a test can assert that Continue was really
    // there.
    bool PressContinue(EPopups id) { return Press(*m_Popups->GetPopup(id), "Panel/Button_Continue"); }
    template <typename T>
    T& Announcement(EPopups id)
    {
        T* popup = Popup<T>(id);
        EXPECT_NE(popup, nullptr);
        return *popup;
    }
    // Paths are relative to the popup's panel, as in ShownIn.
    std::string Text(EPopups id, const std::string& path) const
    {
        return TextOf(*m_Popups->GetPopup(id), "Panel/" + path);
    }
    bool ShownIn(EPopups id, const std::string& path) const { return Shown(*m_Popups->GetPopup(id), "Panel/" + path); }
};

// One announcement and a function that builds its event, so that two tests can run the same list
// in different modes.
struct Kind
{
    const char* name;
    EPopups id;
    std::function<FakeKelvorLib::EncodedEvent()> event;
};

// The headline entry carries space race data on purpose: without it the announcement closes by
// itself even in manual mode, which would break the first test that uses this list.
const std::vector<Kind>& Kinds()
{
    static const std::vector<Kind> kinds {
        { "turn", EPopups::ANNOUNCE_TURN,
          [] {
              return FakeKelvorLib::Encode(GameEvent::TurnNumber { .turn_number = 3, .ussr_hand = 8, .usa_hand = 8 });
          } },
        { "USSR round", EPopups::ANNOUNCE_ROUND_USSR,
          [] {
              return FakeKelvorLib::Encode(GameEvent::ActionRound {
                  .action_round = 1, .phasing_player_superpower = 1, .player_ID = k_USSRPlayer });
          } },
        { "US round", EPopups::ANNOUNCE_ROUND_USA,
          [] {
              return FakeKelvorLib::Encode(GameEvent::ActionRound {
                  .action_round = 2, .phasing_player_superpower = 2, .player_ID = k_USPlayer });
          } },
        { "DEFCON", EPopups::ANNOUNCE_DEFCON,
          [] { return FakeKelvorLib::Encode(GameEvent::DefconLevel { .defcon_level = 3 }); } },
        { "end of turn", EPopups::ANNOUNCE_ENDTURN,
          [] { return FakeKelvorLib::Encode(GameEvent::EndTurn { .ussr_ops = 3, .usa_ops = 3, .defcon = 3 }); } },
        { "headline", EPopups::ANNOUNCE_HEADLINE,
          [] { return FakeKelvorLib::Encode(GameEvent::HeadlineAnnounce { .space_race = 1 }); } },
        { "reshuffle", EPopups::ANNOUNCE_RESHUFFLE,
          [] { return FakeKelvorLib::Encode(GameEvent::ShuffledDiscardIntoDeck {}); } },
    };
    return kinds;
}

TEST_F(AnnouncementTest, EveryKindWaitsForContinueInManualModeAndHoldsTheEvents)
{
    for (const Kind& kind : Kinds()) {
        SCOPED_TRACE(kind.name);
        // Set back for every kind, so that the DEFCON event with level 3 is a change each time; an
        // earlier entry has already lowered it.
        m_Controller->GetGameWorld()->m_DefconLevel = 5;
        // The second event serves as a marker: the track stays untouched while the announcement is
        // open and turns 7 once the queue moves on.
        Deliver({ kind.event(), FakeKelvorLib::Encode(GameEvent::VPTrack { .vp_track = 7 }) });
        ASSERT_EQ(Active(), kind.id);
        EXPECT_TRUE(ContinueShown(kind.id));
        EXPECT_EQ(Text(kind.id, "Button_Continue/Text"), "Continue");
        // Well beyond the time after which the same announcements close in automatic mode, so an
        // announcement still open here is really waiting for Continue.
        Wait(8);
        EXPECT_EQ(Active(), kind.id);
        // The event behind the announcement waits for it.
        EXPECT_EQ(m_Controller->GetEventsRemainingToProcess(), 1);
        ASSERT_TRUE(PressContinue(kind.id));
        EXPECT_FALSE(ContinueShown(kind.id));
        // Leaves time for the outro. Nothing else is delivered: the controller takes up the
        // waiting event by itself once the popup has gone.
        Wait(1);
        EXPECT_EQ(Active(), EPopups::NONE);
        EXPECT_EQ(m_Controller->GetEventsRemainingToProcess(), 0);
        EXPECT_EQ(m_Controller->GetGameWorld()->m_VPTrack, 7);
        // Cleared so that the next kind has to bring the 7 again and cannot pass on the old value.
        m_Controller->GetGameWorld()->m_VPTrack = 0;
    }
    // Closing an announcement is not a popup closing.
    EXPECT_EQ(Count(game::SoundEffects::CloseMenu), 0u);
}

TEST_F(AnnouncementTest, EveryKindClosesAfterItsPauseInAutomaticModeAndNotBefore)
{
    SetMode(Mode::Automatic);
    for (const Kind& kind : Kinds()) {
        SCOPED_TRACE(kind.name);
        m_Controller->GetGameWorld()->m_DefconLevel = 5;
        Deliver({ kind.event() });
        ASSERT_EQ(Active(), kind.id);
        EXPECT_FALSE(ContinueShown(kind.id));
        // The two waits bracket the pause: still open after about 1.5 seconds, closed after about
        // 4.5.
        Wait(1.5);
        EXPECT_EQ(Active(), kind.id) << "still in its pause";
        Wait(3);
        EXPECT_EQ(Active(), EPopups::NONE);
    }
}

TEST_F(AnnouncementTest, NoneShowsNoAnnouncementButTheMirrorStillFollows)
{
    SetMode(Mode::None);
    // With no announcement to hold the queue, both events are applied within the single step of
    // Deliver.
    Deliver({ FakeKelvorLib::Encode(GameEvent::TurnNumber { .turn_number = 4 }),
              FakeKelvorLib::Encode(GameEvent::DefconLevel { .defcon_level = 2 }) });
    EXPECT_EQ(Active(), EPopups::NONE);
    EXPECT_EQ(m_Controller->GetGameWorld()->m_Turn, 4);
    EXPECT_EQ(m_Controller->GetGameWorld()->m_DefconLevel, 2);
}

TEST_F(AnnouncementTest, TwoAnnouncementsOfOneBatchComeOneAfterTheOther)
{
    SetMode(Mode::Automatic);
    Deliver({ FakeKelvorLib::Encode(GameEvent::TurnNumber { .turn_number = 3 }),
              FakeKelvorLib::Encode(GameEvent::ShuffledDiscardIntoDeck {}) });
    EXPECT_EQ(Active(), EPopups::ANNOUNCE_TURN);
    // Enough for the first announcement to run its course and for the second, held back until
    // then, to open without another delivery.
    Wait(4);
    EXPECT_EQ(Active(), EPopups::ANNOUNCE_RESHUFFLE);
    Wait(4);
    EXPECT_EQ(Active(), EPopups::NONE);
}

TEST_F(AnnouncementTest, ADoubleTapClosesAnAutomaticAnnouncementAtOnce)
{
    // Handed straight to the popup's handler, so the click count can be set without timing real
    // clicks.
    platform::ui::PointerEventData tap;
    for (const Mode mode : { Mode::Automatic, Mode::Manual }) {
        SetMode(mode);
        Deliver({ FakeKelvorLib::Encode(GameEvent::ShuffledDiscardIntoDeck {}) });
        auto& reshuffle = Announcement<popups::AnnouncePopup_Reshuffle>(EPopups::ANNOUNCE_RESHUFFLE);
        tap.clickCount = 1;
        reshuffle.OnDoubleClick(tap);
        // Half a second. Together with the same wait below it stays short of the automatic pause,
        // so a popup that has closed by then was closed by the double tap.
        Step(30);
        EXPECT_EQ(Active(), EPopups::ANNOUNCE_RESHUFFLE);
        tap.clickCount = 2;
        reshuffle.OnDoubleClick(tap);
        Step(30);
        EXPECT_EQ(Active(), mode == Mode::Automatic ? EPopups::NONE : EPopups::ANNOUNCE_RESHUFFLE);
        // In manual mode the double tap is ignored and the popup is still open, so it has to be
        // closed by hand.
        m_Popups->SetPopup(EPopups::NONE);
    }
}

TEST_F(AnnouncementTest, AnEndAfterADismissalClosesNothingElse)
{
    Deliver({ FakeKelvorLib::Encode(GameEvent::ShuffledDiscardIntoDeck {}) });
    auto& reshuffle = Announcement<popups::AnnouncePopup_Reshuffle>(EPopups::ANNOUNCE_RESHUFFLE);
    m_Popups->SetPopup(EPopups::DETAILS_DEFCON);
    EXPECT_FALSE(reshuffle.IsActive());
    // Both calls come late, after another popup has taken the place of this one. An announcement
    // that is no longer active must not close whatever is open now.
    reshuffle.EndAnnounce();
    reshuffle.OnActionButtonGeneric();
    EXPECT_EQ(Active(), EPopups::DETAILS_DEFCON);
}

TEST_F(AnnouncementTest, ANewTurnNamesItsPeriodTheDealtHandsAndTheRounds)
{
    // The periods change at turns 4 and 8, and just those turns name added cards. There are six
    // rounds in the early period and seven afterwards, and has_extra_round adds one for the USSR
    // (1) or the USA (2): turn 4 with the value 2 gives 7 and 8. The last case leaves the hands
    // out of the event, and the panel then shows the 9 of the rules.
    const struct
    {
        GameEvent::TurnNumber event;
        const char* war;
        const char* added;
        const char* ussrHand;
        const char* usaHand;
        const char* ussrRounds;
        const char* usaRounds;
    } cases[] = {
        { { .turn_number = 1, .ussr_hand = 8, .usa_hand = 8 },
          "EARLY",
          nullptr,
          "8 Cards in Hand",
          "8 Cards in Hand",
          "6 Action Rounds",
          "6 Action Rounds" },
        // The hands the library deals are shown, not the rules' count.
        { { .turn_number = 4, .ussr_hand = 9, .usa_hand = 7, .has_extra_round = 2 },
          "MID",
          "MID WAR Cards added",
          "9 Cards in Hand",
          "7 Cards in Hand",
          "7 Action Rounds",
          "8 Action Rounds" },
        { { .turn_number = 8, .ussr_hand = 10, .usa_hand = 9, .has_extra_round = 1 },
          "LATE",
          "LATE WAR Cards added",
          "10 Cards in Hand",
          "9 Cards in Hand",
          "8 Action Rounds",
          "7 Action Rounds" },
        { { .turn_number = 7, .has_extra_round = 0 },
          "MID",
          nullptr,
          "9 Cards in Hand",
          "9 Cards in Hand",
          "7 Action Rounds",
          "7 Action Rounds" },
    };
    const EPopups id = EPopups::ANNOUNCE_TURN;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.event.turn_number);
        Deliver({ FakeKelvorLib::Encode(c.event) });
        ASSERT_EQ(Active(), id);
        EXPECT_EQ(Text(id, "Turn/Value"), std::to_string(c.event.turn_number));
        EXPECT_EQ(Text(id, "War"), c.war);
        // The text is looked up only in the cases that expect the line to be shown.
        EXPECT_EQ(ShownIn(id, "CardsAdded"), c.added != nullptr);
        if (c.added != nullptr) {
            EXPECT_EQ(Text(id, "CardsAdded/Text"), c.added);
        }
        EXPECT_EQ(Text(id, "USSR/Cards"), c.ussrHand);
        EXPECT_EQ(Text(id, "USA/Cards"), c.usaHand);
        EXPECT_EQ(Text(id, "USSR/Rounds"), c.ussrRounds);
        EXPECT_EQ(Text(id, "USA/Rounds"), c.usaRounds);
        EXPECT_EQ(ShownIn(id, "USSR/ExtraRound"), c.event.has_extra_round == 1);
        EXPECT_EQ(ShownIn(id, "USA/ExtraRound"), c.event.has_extra_round == 2);
        // The turn's own picture and music clip come with its announcement.
        const platform::ui::Image* picture
            = Part(*m_Popups->GetPopup(id), "Panel/Picture")->GetComponent<platform::ui::Image>();
        ASSERT_NE(picture, nullptr);
        // The pictures are stored from index 0, so turn 4 has the one at index 3.
        EXPECT_EQ(picture->GetSprite(),
                  popups::AnnounceTurnPictures::Sprites().at(static_cast<size_t>(c.event.turn_number - 1)));
        ASSERT_FALSE(m_Music->m_TurnClips.empty());
        EXPECT_EQ(m_Music->m_TurnClips.back(), c.event.turn_number);
        // Closes the announcement so that the next case's event is not held up behind it.
        PressContinue(id);
        Wait(1);
    }
}

TEST(AnnounceTurnPictures, EachTurnHasItsOwnPictureWithAHandNearerMidnight)
{
    using popups::AnnounceTurnPictures;
    // Drawn once for all turns and read here without a scene, which is why this test needs no
    // fixture.
    const auto& pictures = AnnounceTurnPictures::Sprites();
    for (int turn = 1; turn <= AnnounceTurnPictures::k_Turns; ++turn) {
        SCOPED_TRACE(turn);
        const platform::ui::Sprite& picture = pictures.at(static_cast<size_t>(turn - 1));
        ASSERT_FALSE(picture.IsEmpty());
        EXPECT_EQ(picture.Size().x, AnnounceTurnPictures::k_Size);
        // Round: the corners are clear, the middle is not.
        EXPECT_EQ(picture.bitmap->GetPixel(0, 0).a, 0);
        // Alpha runs from 0 to 1 here, so 1 is fully opaque.
        EXPECT_EQ(picture.bitmap->GetPixel(AnnounceTurnPictures::k_Size / 2, AnnounceTurnPictures::k_Size / 2).a, 1);
        // The first turn has no picture before it to compare with.
        if (turn > 1) {
            EXPECT_LT(AnnounceTurnPictures::MinutesToMidnight(turn), AnnounceTurnPictures::MinutesToMidnight(turn - 1));
            EXPECT_NE(picture.bitmap->Pixels(), pictures.at(static_cast<size_t>(turn - 2)).bitmap->Pixels());
        }
    }
    // The minutes fall with each turn but do not reach zero, even in the last one.
    EXPECT_GT(AnnounceTurnPictures::MinutesToMidnight(AnnounceTurnPictures::k_Turns), 0);
    // The ring just right of twelve o'clock is lit from the first turn, in the period's colour; the
    // ring just left of it only in the last turn.
    const int ringY = static_cast<int>(AnnounceTurnPictures::k_Size * 0.06f);
    // With an even picture size these two columns lie equally far from the vertical centre line,
    // one on each side of twelve o'clock.
    const int right = AnnounceTurnPictures::k_Size / 2 + 3;
    const int left = AnnounceTurnPictures::k_Size / 2 - 4;
    // Allows each channel to be off by one step of 1/255, as rounding to bytes can cause. Alpha is
    // not compared.
    const auto near = [](platform::ui::Color a, platform::ui::Color b) {
        constexpr float k_Byte = 1.0f / 255;
        return std::abs(a.r - b.r) <= k_Byte && std::abs(a.g - b.g) <= k_Byte && std::abs(a.b - b.b) <= k_Byte;
    };
    const auto ring
        = [&](int turn, int x) { return pictures.at(static_cast<size_t>(turn - 1)).bitmap->GetPixel(x, ringY); };
    // One turn from each period, so all three colours are looked for in the ring.
    for (const int turn : { 1, 5, 9 })
        EXPECT_TRUE(near(ring(turn, right), AnnounceTurnPictures::PeriodColour(turn))) << turn;
    // Turns 9 and 10 share a period, so what differs between these two checks is how far the ring
    // has filled, not its colour.
    EXPECT_FALSE(near(ring(9, left), AnnounceTurnPictures::PeriodColour(9)));
    EXPECT_TRUE(near(ring(10, left), AnnounceTurnPictures::PeriodColour(10)));
    // Without different colours for the periods, the ring checks above would pass even if every
    // turn used the same one.
    EXPECT_FALSE(near(AnnounceTurnPictures::PeriodColour(1), AnnounceTurnPictures::PeriodColour(5)));
    EXPECT_FALSE(near(AnnounceTurnPictures::PeriodColour(5), AnnounceTurnPictures::PeriodColour(9)));
}

TEST_F(AnnouncementTest, ARoundCountsDownWarnsOfHeldScoringCardsAndShowsTheSpaceRaceRound)
{
    // The rounds remaining include the current one: turn 5 has seven rounds, so round 6 leaves 7 -
    // 6 + 1 = 2, and round 7 is the final one. Round 8 lies past the regular count and is the
    // space race round. In turn 2, with six rounds, round 1 still has 6 remaining.
    const struct
    {
        int32_t turn;
        int32_t round;
        int32_t scoring;
        const char* remaining;
        bool bSpaceRace;
        const char* notice;
        const char* noticeText;
    } cases[] = {
        { 2, 6, 0, "Final Round!", false, nullptr, nullptr },
        { 5, 7, 0, "Final Round!", false, nullptr, nullptr },
        { 5, 8, 0, "Final Round!", true, nullptr, nullptr },
        { 2, 1, 1, "6 Rounds Remaining", false, "ScoreCardsGeneral", "1 Score Card currently in Hand" },
        { 2, 1, 2, "6 Rounds Remaining", false, "ScoreCardsGeneral", "2 Score Cards currently in Hand" },
        // Two rounds remaining: one card warns, two are critical; three remaining with one is general.
        { 5, 6, 1, "2 Rounds Remaining", false, "ScoreCardsWarning",
          "1 Score Card in Hand, Game LOSS at End of TURN imminent" },
        { 5, 6, 2, "2 Rounds Remaining", false, "ScoreCardsCritical", nullptr },
        { 5, 5, 1, "3 Rounds Remaining", false, "ScoreCardsGeneral", "1 Score Card currently in Hand" },
    };
    const EPopups id = EPopups::ANNOUNCE_ROUND_USSR;
    // The USSR's military operations come first, so its panel shows 1. At DEFCON 3 it needs 2 more
    // to match the level.
    m_Controller->GetGameWorld()->m_MilitaryOps = { 1, 4 };
    m_Controller->GetGameWorld()->m_DefconLevel = 3;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.turn) + "/" + std::to_string(c.round) + "/" + std::to_string(c.scoring));
        // Set directly because no turn event is delivered here, and the number of rounds depends
        // on the turn.
        m_Controller->GetGameWorld()->m_Turn = c.turn;
        Deliver({ FakeKelvorLib::Encode(GameEvent::ActionRound { .action_round = c.round,
                                                                 .phasing_player_superpower = 1,
                                                                 .player_ID = k_USSRPlayer,
                                                                 .scoring_card_count = c.scoring }) });
        ASSERT_EQ(Active(), id);
        EXPECT_EQ(Text(id, "Round/Value"), std::to_string(c.round));
        EXPECT_EQ(Text(id, "RoundsRemaining"), c.remaining);
        EXPECT_EQ(ShownIn(id, "SpaceRaceRound"), c.bSpaceRace);
        EXPECT_EQ(Text(id, "MilOps/Value"), "1");
        EXPECT_EQ(Text(id, "MilOpsNeeded/Value"), "2");
        // All three notices are checked each time, so one left over from the case before would be
        // noticed.
        for (const char* notice : { "ScoreCardsGeneral", "ScoreCardsWarning", "ScoreCardsCritical" })
            EXPECT_EQ(ShownIn(id, notice), c.notice != nullptr && std::string(notice) == c.notice) << notice;
        // The critical notice is checked for being shown but not for its wording, hence the null
        // text in its case.
        if (c.noticeText != nullptr)
            EXPECT_EQ(Text(id, std::string(c.notice) + "/Text"), c.noticeText);
        PressContinue(id);
        Wait(1);
    }
}

TEST_F(AnnouncementTest, TheOpponentsRoundShowsNoScoringCardNotice)
{
    // Round 6 is the final round of turn 2 and three scoring cards are held, the most pressing
    // case there could be on the player's own side. Here the round belongs to the opponent, and
    // nothing may be given away.
    Deliver({ FakeKelvorLib::Encode(GameEvent::ActionRound {
        .action_round = 6, .phasing_player_superpower = 2, .player_ID = k_USPlayer, .scoring_card_count = 3 }) });
    const EPopups id = EPopups::ANNOUNCE_ROUND_USA;
    ASSERT_EQ(Active(), id);
    for (const char* notice : { "ScoreCardsGeneral", "ScoreCardsWarning", "ScoreCardsCritical" })
        EXPECT_FALSE(ShownIn(id, notice)) << notice;
}

TEST_F(AnnouncementTest, LastingEffectsShowForThePhasingSideAndOnlyWhatTheBufferHolds)
{
    using game::ECard;
    using game::GetCardInstanceId;
    // The owner matters as much as the card: the same effect can count for one side or against the
    // other.
    const auto inPlay = [](ECard card, int32_t owner) {
        return GameEvent::CardInPlayStatus { .sourcecard_instance_id = GetCardInstanceId(card), .owner_index = owner };
    };
    // 51 records fill the 1024-byte buffer; the count the library reports runs past them.
    std::vector<GameEvent::CardInPlayStatus> cards {
        inPlay(ECard::CONTAINMENT, k_USSRPlayer), // the phasing side's own: shown
        inPlay(ECard::NUCLEARSUBS, k_USPlayer), // the opponent's own: not shown
        inPlay(ECard::BEARTRAP, k_USPlayer), // against the phasing side: shown
        inPlay(ECard::REDSCAREPURGE, k_USSRPlayer), // its own against the other side: not shown
        inPlay(ECard::NORAD, k_USPlayer), // whoever owns it
    };
    // Blank records fill the buffer exactly, so that the next card added is the first one that no
    // longer fits.
    while (cards.size() < 51)
        cards.push_back(inPlay(ECard::NONE, 0));
    // Flower Power is record 52. Its icon must stay hidden, although as an effect of the
    // opponent's against the phasing side it might otherwise be expected.
    cards.push_back(inPlay(ECard::FLOWERPOWER, k_USPlayer));
    m_Fake.SetRecordList("GetCardsInPlay", {}, cards);
    // 52 records and 40 more make a reported count of 92, while the buffer holds 51. A reader that
    // trusted the count would run past the end.
    m_Fake.SetResult("GetCardsInPlay", {}, static_cast<int64_t>(cards.size()) + 40);
    // Missile Envy comes from this flag of the event and not from the list of cards in play.
    Deliver({ FakeKelvorLib::Encode(GameEvent::ActionRound { .action_round = 2,
                                                             .phasing_player_superpower = 1,
                                                             .player_ID = k_USSRPlayer,
                                                             .affected_by_missile_envy = 1 }) });
    const EPopups id = EPopups::ANNOUNCE_ROUND_USSR;
    ASSERT_EQ(Active(), id);
    const struct
    {
        const char* icon;
        bool bShown;
    } icons[] = {
        { "Missile Envy", true },  { "Kremlin Flu", false },  { "Containment", true },
        { "Nuclear Subs", false }, { "Trap", true },          { "Red Scare/Purge", false },
        { "NORAD", true },         { "Flower Power", false }, { "Cuban Missile Crisis", false },
    };
    // Every icon is checked, also those that nothing mentions, such as Kremlin Flu, so that an
    // effect shown by mistake is found.
    for (const auto& icon : icons)
        EXPECT_EQ(ShownIn(id, std::string("Effects/") + icon.icon), icon.bShown) << icon.icon;
}

TEST_F(AnnouncementTest, TheEndOfTurnLossFliesOnceOnContinue)
{
    // Each side loses what its operations fall short of the DEFCON level: 3 - 1 = 2 for the USSR
    // and 3 - 3 = 0 for the USA. The space race value 2 puts the marker on the USA's side.
    Deliver(
        { FakeKelvorLib::Encode(GameEvent::EndTurn { .ussr_ops = 1, .usa_ops = 3, .defcon = 3, .space_race = 2 }) });
    const EPopups id = EPopups::ANNOUNCE_ENDTURN;
    ASSERT_EQ(Active(), id);
    EXPECT_EQ(Count(game::SoundEffects::EndTurn), 1u);
    EXPECT_EQ(Text(id, "USSR/PointsLost/Value"), "2");
    EXPECT_EQ(Text(id, "USA/PointsLost/Value"), "0");
    EXPECT_EQ(Text(id, "USSR/DEFCON/Value"), "3");
    EXPECT_TRUE(ShownIn(id, "USA/SpaceRace"));
    EXPECT_FALSE(ShownIn(id, "USSR/SpaceRace"));
    // The USSR's loss is the US's gain.
    EXPECT_TRUE(ShownIn(id, "VictoryPoints/US"));
    EXPECT_EQ(Text(id, "VictoryPoints/US/Text"), "+2");
    auto& endTurn = Announcement<popups::AnnouncePopup_EndTurn>(id);
    // Holds the net points still to be sent off, positive when they go to the US.
    EXPECT_EQ(endTurn.GetVictoryPoints(), 2);
    ASSERT_TRUE(PressContinue(id));
    // Sent off by Continue and cleared at once, before the popup has closed, so that the end of
    // the announcement has nothing left to send a second time.
    EXPECT_EQ(endTurn.GetVictoryPoints(), 0);
    EXPECT_FALSE(ShownIn(id, "VictoryPoints"));
    Wait(1);
    EXPECT_EQ(Active(), EPopups::NONE);
}

TEST_F(AnnouncementTest, EqualLossesFlyNothingAndAnAutomaticEndFliesAtItsPause)
{
    SetMode(Mode::Automatic);
    // Both sides fall 2 short of level 4. The losses cancel out, so neither side gets a points
    // marker.
    Deliver({ FakeKelvorLib::Encode(GameEvent::EndTurn { .ussr_ops = 2, .usa_ops = 2, .defcon = 4 }) });
    auto& endTurn = Announcement<popups::AnnouncePopup_EndTurn>(EPopups::ANNOUNCE_ENDTURN);
    EXPECT_EQ(endTurn.GetVictoryPoints(), 0);
    EXPECT_FALSE(ShownIn(EPopups::ANNOUNCE_ENDTURN, "VictoryPoints/US"));
    EXPECT_FALSE(ShownIn(EPopups::ANNOUNCE_ENDTURN, "VictoryPoints/USSR"));
    // Waits out the automatic close; the next event would otherwise be held behind this
    // announcement.
    Wait(5);
    // Five operations are more than level 2 asks for and cost the USSR nothing, but the surplus
    // earns nothing either. The USA loses 2, which gives -2: negative points go to the USSR.
    Deliver({ FakeKelvorLib::Encode(GameEvent::EndTurn { .ussr_ops = 5, .usa_ops = 0, .defcon = 2 }) });
    EXPECT_EQ(endTurn.GetVictoryPoints(), -2);
    Wait(5);
    // No button was pressed, so in automatic mode the points are sent off by the announcement
    // itself.
    EXPECT_EQ(endTurn.GetVictoryPoints(), 0);
    EXPECT_EQ(Active(), EPopups::NONE);
}

TEST_F(AnnouncementTest, AHeadlineWithoutSpaceRaceDataClosesByItselfEvenInManualMode)
{
    Deliver({ FakeKelvorLib::Encode(GameEvent::HeadlineAnnounce { .space_race = 0 }) });
    const EPopups id = EPopups::ANNOUNCE_HEADLINE;
    ASSERT_EQ(Active(), id);
    EXPECT_FALSE(ShownIn(id, "SpaceRace"));
    // With no space race data there is nothing to confirm, so the button stays away and the
    // announcement runs on a timer. The wait below is shorter than the one that a headline with
    // such data sits through in manual mode.
    EXPECT_FALSE(ContinueShown(id));
    Wait(5);
    EXPECT_EQ(Active(), EPopups::NONE);
}

TEST_F(AnnouncementTest, AHeadlineWithASpaceRaceLeadNamesBothPlayersAsTyped)
{
    // The banner holds the name escaped, as the player display writes it.
    Find<platform::ui::Text>("/uGui_HUD/HUD_Upper/Player_R/Name")->SetText(platform::ui::EscapeMarkup("<b>Ivan</b>"));
    Find<platform::ui::Text>("/uGui_HUD/HUD_Upper/Player_L/Name")->SetText("Sam");
    Deliver({ FakeKelvorLib::Encode(GameEvent::HeadlineAnnounce { .space_race = 1 }) });
    const EPopups id = EPopups::ANNOUNCE_HEADLINE;
    ASSERT_EQ(Active(), id);
    EXPECT_TRUE(ShownIn(id, "SpaceRace"));
    // The tags must appear as typed, neither turned into bold text nor shown in their escaped
    // form. The name on the right of the HUD is the player's, the one on the left the opponent's.
    EXPECT_EQ(Text(id, "SpaceRace/Player"), "<b>Ivan</b>");
    EXPECT_EQ(Text(id, "SpaceRace/Opponent"), "Sam");
}

TEST_F(AnnouncementTest, ADefconChangeLightsTheNewLevel)
{
    // Two levels above the new one, so the change skips level 3. The loop then makes sure that
    // neither the old level nor the skipped one is lit.
    m_Controller->GetGameWorld()->m_DefconLevel = 4;
    Deliver({ FakeKelvorLib::Encode(GameEvent::DefconLevel { .defcon_level = 2 }) });
    const EPopups id = EPopups::ANNOUNCE_DEFCON;
    ASSERT_EQ(Active(), id);
    for (int level = 1; level <= 5; ++level)
        EXPECT_EQ(ShownIn(id, "Level" + std::to_string(level) + "/Active"), level == 2) << level;
    Snapshot("announce-defcon");
}

TEST_F(AnnouncementTest, AnnouncementsQueuedBehindTheEndOfTheGameAreDropped)
{
    // The game over event opens its own popup and ends the queue: the two events behind it are
    // discarded, not held back as they would be behind an announcement.
    Deliver({ FakeKelvorLib::Encode(GameEvent::GameOver { .winner = k_USSRPlayer,
                                                          .win_type = engine::records::GameOverType::VictoryPoints }),
              FakeKelvorLib::Encode(GameEvent::EndTurn { .ussr_ops = 1, .usa_ops = 1, .defcon = 3 }),
              FakeKelvorLib::Encode(GameEvent::TurnNumber { .turn_number = 3 }) });
    EXPECT_EQ(Active(), EPopups::DETAILS_GAME_OVER);
    EXPECT_EQ(m_Controller->GetEventsRemainingToProcess(), 0);
    // Closing the popup is the moment when waiting events would come through; the few steps give
    // them the chance to.
    m_Popups->SetPopup(EPopups::NONE);
    Step(5);
    EXPECT_EQ(Active(), EPopups::NONE);
    // The turn event was not applied either: the value is still the one set in the fixture's
    // constructor.
    EXPECT_EQ(m_Controller->GetGameWorld()->m_Turn, 2);
}

TEST_F(AnnouncementTest, ANewTurnAnnouncementSnapshot)
{
    Deliver({ FakeKelvorLib::Encode(
        GameEvent::TurnNumber { .turn_number = 4, .ussr_hand = 9, .usa_hand = 9, .has_extra_round = 1 }) });
    ASSERT_EQ(Active(), EPopups::ANNOUNCE_TURN);
    // Gives the intro time to play before the picture is taken. Manual mode keeps the popup open
    // meanwhile.
    Wait(1);
    Snapshot("announce-new-turn");
}

}
}
