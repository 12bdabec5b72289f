// The game events that open popups: announcements, results and the crisis display.
#include "game/PopupEvents.h"

#include "engine/KelvorLib.h"
#include "engine/records/GameData.h"
#include "engine/records/GamePlayerRecords.h"
#include "game/ECard.h"
#include "game/EventRecord.h"
#include "game/IActionPopup_Bidding.h"
#include "game/IActionPopup_Coup.h"
#include "game/IActionPopup_Crisis.h"
#include "game/IActionPopup_Realignment.h"
#include "game/IActionPopup_Scoring.h"
#include "game/IActionPopup_SpaceRace.h"
#include "game/IActionPopup_Trap.h"
#include "game/IActionPopup_War.h"
#include "game/IActionPopup_YesNo.h"
#include "game/IAnnouncePopup_Defcon.h"
#include "game/IAnnouncePopup_EndTurn.h"
#include "game/IAnnouncePopup_Headline.h"
#include "game/IAnnouncePopup_Reshuffle.h"
#include "game/IAnnouncePopup_Round.h"
#include "game/IAnnouncePopup_Turn.h"
#include "game/IDetailsPopup_FinalScoring.h"
#include "game/KelvorDrovik.h"
#include "platform/log/Log.h"
#include "platform/scene/World.h"

namespace game {

using engine::KelvorLib;
using engine::records::EPlayer;
using EventType = engine::records::GameEvent::EventType;
namespace GameEvent = engine::records::GameEvent;

namespace {

// Event records name cards by instance ID, while the popups take the card number, so this is
// subtracted wherever a card goes from one to the other.
constexpr int32_t k_CardOffset = GameWorld::k_CardInstanceOffset;
constexpr int32_t k_SouthEastAsiaScoringInstanceID = GetCardInstanceId(ECard::SOUTHEASTASIASCORING);
constexpr int32_t k_SouthEastAsiaRegion = 7;

// phasing side numbers count 1 USSR, 2 US.
EPlayer SideFromNumber(int32_t side)
{
    // Any other number gives NONE, which keeps HandleAnnouncementEvent from announcing a round
    // that belongs to neither side.
    return side == 1 ? EPlayer::USSR : side == 2 ? EPlayer::US : EPlayer::NONE;
}

// A missing world, object or text component gives an empty string, so callers can pass the result
// on without checks.
std::string LabelText(platform::scene::World* world, const char* path)
{
    auto* object = world != nullptr ? world->Find(path) : nullptr;
    auto* text = object != nullptr ? object->GetComponent<platform::ui::Text>() : nullptr;
    return text != nullptr ? text->GetText() : std::string();
}

}

// Opens a popup subject to the player's announcement setting. When it is Off, fill never runs, so
// anything that has to happen regardless belongs outside fill. The automatic flag is set before
// fill, which could therefore still override it.
template <typename Popup, typename Fill>
void PopupEvents::Announce(EPopups id, Fill fill)
{
    const auto announcements = static_cast<EAnnouncementType>(m_Controller.GetAnnouncementType());
    if (announcements == EAnnouncementType::Off)
        return;
    OpenPopup<Popup>(id, [&](Popup& popup) {
        popup.SetDisplayAutomatic(announcements == EAnnouncementType::Automatic);
        fill(popup);
    });
}

// Fills the popup before SetPopup brings it up, so old contents are not shown first. When the
// manager or the popup is missing, fill is not called at all, and HandleScoringCardPlayed relies
// on that. The call to fill is immediate, so lambdas may capture locals by reference.
template <typename Popup, typename Fill>
void PopupEvents::OpenPopup(EPopups id, Fill fill)
{
    PopupManager* popups = m_Controller.GetPopupManager();
    Popup* popup = popups != nullptr ? popups->GetPopupAs<Popup>(id) : nullptr;
    if (popup == nullptr)
        return;
    fill(*popup);
    popups->SetPopup(id);
}

// Record has to be the type that belongs to event.type; the caller pairs the two. It is decoded
// once and stays alive until fill has returned.
template <typename Record, typename Popup, typename Fill>
void PopupEvents::OpenFromRecord(const GameEventDecoder::Event& event, EPopups id, Fill fill)
{
    const Record record = EventRecord<Record>(event);
    OpenPopup<Popup>(id, [&](Popup& popup) { fill(popup, record); });
}

// The controller must have a GameWorld, as it is dereferenced before the switch. In the round,
// turn and DEFCON cases the popup is filled first and the world updated afterwards, so fill still
// sees the old values. A simulated event opens no popup in those cases, but the world still takes
// its values.
void PopupEvents::HandleAnnouncementEvent(const GameEventDecoder::Event& event)
{
    GameWorld& world = *m_Controller.GetGameWorld();
    switch (event.type) {
    case EventType::ActionRound: {
        const auto round = EventRecord<GameEvent::ActionRound>(event);
        const EPlayer phasing = SideFromNumber(round.phasing_player_superpower);
        if (round.isSimulating == 0 && round.action_round > 0 && phasing != EPlayer::NONE)
            Announce<IAnnouncePopup_Round>(
                phasing == EPlayer::USSR ? EPopups::ANNOUNCE_ROUND_USSR : EPopups::ANNOUNCE_ROUND_USA,
                [&](IAnnouncePopup_Round& popup) {
                    // Round 8 makes the total 8. Otherwise it is 6 up to turn 3 and 7 from turn 4
                    // on, so round 2 of turn 3 shows 6 and round 2 of turn 4 shows 7.
                    const int32_t total = round.action_round == 8 ? 8 : world.m_Turn > 3 ? 7 : 6;
                    // Using the side as an index is sound here because NONE was ruled out before
                    // the popup was requested.
                    const int32_t milOps = world.m_MilitaryOps[static_cast<std::size_t>(phasing)];
                    // Military operations still owed, never below 0: at DEFCON 4 with 1 done, 3
                    // are needed; with 4 or more done, none are.
                    const int32_t needed = milOps > world.m_DefconLevel ? 0 : world.m_DefconLevel - milOps;
                    popup.SetRoundNumber(world.m_Turn, round.action_round, total, milOps, needed,
                                         round.action_round == 8);
                    popup.SetCardIcons(round.player_ID, round.affected_by_missile_envy != 0,
                                       round.affected_by_kremlin_flu != 0);
                    // The count is passed on only when the local side is phasing. For the
                    // opponent's round the popup gets 0, so it cannot show how many scoring cards
                    // they hold.
                    popup.SetScoreCardCount(phasing == GameWorld::m_LocalPlayerSuperpower ? round.scoring_card_count
                                                                                          : 0);
                });
        // Stands outside the test above, so simulated rounds and round 0 still move the turn
        // track.
        world.SetActionRound(round.action_round, round.end_of_turn);
        m_Controller.MarkTurnTrack();
        break;
    }
    case EventType::TurnNumber: {
        const auto turn = EventRecord<GameEvent::TurnNumber>(event);
        if (turn.isSimulating == 0 && turn.turn_number > 0)
            Announce<IAnnouncePopup_Turn>(EPopups::ANNOUNCE_TURN, [&](IAnnouncePopup_Turn& popup) {
                popup.SetTurnNumber(turn.turn_number, turn.ussr_hand, turn.usa_hand, turn.has_extra_round);
            });
        world.m_Turn = turn.turn_number;
        m_Controller.MarkTurnTrack();
        break;
    }
    case EventType::DefconLevel: {
        const auto defcon = EventRecord<GameEvent::DefconLevel>(event);
        if (defcon.isSimulating == 0) {
            // The music follows each level that is not simulated, including one reported before
            // the first turn or equal to the current level.
            if (IMusicHandler_Kelvor* music = m_Controller.m_musicHandler.Get())
                music->SetNewDefconMusic(defcon.defcon_level);
            // The old level is still in the world at this point, so a drop from 5 to 4 reaches the
            // popup as 5 and 4. Before the first turn m_Turn is 0 and the starting level is taken
            // over silently. The sound stands outside Announce and plays even with announcements
            // off.
            if (world.m_Turn > 0 && defcon.defcon_level != world.m_DefconLevel) {
                m_Controller.PlaySoundEffect(SoundEffects::DefconChange);
                Announce<IAnnouncePopup_Defcon>(EPopups::ANNOUNCE_DEFCON, [&](IAnnouncePopup_Defcon& popup) {
                    popup.SetDefconValues(world.m_DefconLevel, defcon.defcon_level);
                });
            }
        }
        world.m_DefconLevel = defcon.defcon_level;
        m_Controller.MarkDefconTrack();
        break;
    }
    case EventType::EndTurn: {
        const auto end = EventRecord<GameEvent::EndTurn>(event);
        Announce<IAnnouncePopup_EndTurn>(EPopups::ANNOUNCE_ENDTURN, [&](IAnnouncePopup_EndTurn& popup) {
            popup.SetEndTurnData(end.defcon, end.ussr_ops, end.usa_ops, end.space_race);
        });
        break;
    }
    case EventType::HeadlineAnnounce: {
        // Zero announces the headline without names. With 1 the right-hand player's name is passed
        // first, and with any other value the left-hand player's.
        const int32_t spaceRace = EventRecord<GameEvent::HeadlineAnnounce>(event).space_race;
        Announce<IAnnouncePopup_Headline>(EPopups::ANNOUNCE_HEADLINE, [&](IAnnouncePopup_Headline& popup) {
            if (spaceRace == 0) {
                popup.SetHeadlineData(false, "", "");
                return;
            }
            // The names come from the HUD's own labels. Reading them inside fill means the scene
            // is searched only when the announcement really opens.
            const std::string right = LabelText(m_Controller.GetWorld(), "/uGui_HUD/HUD_Upper/Player_R/Name");
            const std::string left = LabelText(m_Controller.GetWorld(), "/uGui_HUD/HUD_Upper/Player_L/Name");
            if (spaceRace == 1)
                popup.SetHeadlineData(true, right, left);
            else
                popup.SetHeadlineData(true, left, right);
        });
        break;
    }
    case EventType::Reshuffle:
        Announce<IAnnouncePopup_Reshuffle>(EPopups::ANNOUNCE_RESHUFFLE, [](IAnnouncePopup_Reshuffle&) {});
        // Independent of the announcement setting, so the discard scroll is reset even when no
        // popup opens.
        if (IHUD_Lower* lower = m_Controller.m_lowerHUD.Get())
            lower->ResetDiscardScroll();
        break;
    default:
        break;
    }
}

// Does two separate jobs: it checks an achievement for the local side, whoever played the card,
// and opens the scoring popup only for a card someone else played. The check has to come first,
// because the early return would skip it for the local player's own cards.
void PopupEvents::HandleScoringCardPlayed(const GameEvent::ScoringCardPlayed& event)
{
    if (event.card_id == k_SouthEastAsiaScoringInstanceID) {
        // The library writes the region's score into this buffer as raw bytes, and Read turns them
        // into a record. Its size is passed along so that the call knows how much room there is.
        std::array<std::byte, KelvorDrovik::k_maxDataSize> buffer {};
        KelvorLib::GetGameRegionScoreState(k_SouthEastAsiaRegion, k_SouthEastAsiaScoringInstanceID, buffer.data(),
                                           static_cast<int32_t>(buffer.size()));
        const auto score = engine::records::GameData::GameRegionScoreState::Read(buffer);
        const EPlayer local = GameWorld::m_LocalPlayerSuperpower;
        // More than 7 means 8 points or more, and only the local side's own score counts.
        if ((local == EPlayer::US && score.usa.region_victory_points > 7)
            || (local == EPlayer::USSR && score.ussr.region_victory_points > 7))
            m_Controller.IncrementAchievement(EAchievements::Score8VPFromSoutheastAsiaScoring, 1);
    }
    if (event.player_id == m_Controller.GetLocalPlayerIndex())
        return;
    // Set inside fill, which runs only when the popup exists, so the sound is not played for a
    // popup that never opened.
    bool bOpened = false;
    OpenPopup<IActionPopup_Scoring>(EPopups::SCORING, [&](IActionPopup_Scoring& popup) {
        popup.UpdateDisplay(m_Controller.GetLocalPlayerIndex(), event.card_id - k_CardOffset, nullptr, m_Controller,
                            true);
        bOpened = true;
    });
    if (bOpened)
        m_Controller.PlaySoundEffect(SoundEffects::ScoreCard);
}

// Most cases hand over to OpenFromRecord, which decodes the event and fills the popup. The others
// are written out because they also count statistics, hold back the popup or use another order of
// calls.
void PopupEvents::HandleResultEvent(const GameEventDecoder::Event& event)
{
    switch (event.type) {
    case EventType::GameOver: {
        // The library repeats the report on every pump after the end, so a dropped one comes back.
        const PopupManager* popups = m_Controller.GetPopupManager();
        // A popup that is open or parked holds the game over back until it is gone. Without a
        // popup manager there is nothing to wait for, and the game over opens at once.
        if (popups != nullptr && popups->HasActiveOrHiddenPopup())
            break;
        const auto over = EventRecord<GameEvent::GameOver>(event);
        m_Controller.OpenGameOver(over.winner, over.win_type);
        break;
    }
    case EventType::Realignment:
        OpenFromRecord<GameEvent::Realignment, IActionPopup_Realignment>(
            event, EPopups::REALIGN, [&](IActionPopup_Realignment& popup, const auto& realign) {
                popup.UpdateDisplay(realign.realign_player_index, realign.country, m_Controller);
            });
        break;
    case EventType::CoupRoll:
        OpenFromRecord<GameEvent::CoupRoll, IActionPopup_Coup>(
            event, EPopups::COUP, [&](IActionPopup_Coup& popup, const auto& coup) {
                popup.UpdateDisplay(coup.coup_player_index, coup.country_id, coup.roll);
            });
        break;
    case EventType::WarRoll:
        OpenFromRecord<GameEvent::WarRoll, IActionPopup_War>(
            event, EPopups::WAR, [&](IActionPopup_War& popup, const auto& war) {
                popup.UpdateDisplay(war.player_index, war.country_id, m_Controller);
            });
        break;
    case EventType::SpaceRaceRoll: {
        // Decoded here rather than through OpenFromRecord, because the record is needed even when
        // no popup opens. The local player's attempt is counted and the track marked for simulated
        // rolls too; only the popup is kept for real ones.
        const auto roll = EventRecord<GameEvent::SpaceRaceRoll>(event);
        if (roll.space_race_player_index == m_Controller.GetLocalPlayerIndex()) {
            ++m_Controller.m_Stats_SpaceRaceAttemps;
            platform::log::Message("Successfully got space race simulated event!");
        }
        m_Controller.MarkSpaceRaceTrack();
        if (roll.isSimulating == 0)
            OpenPopup<IActionPopup_SpaceRace>(EPopups::SPACE_RACE, [&](IActionPopup_SpaceRace& popup) {
                popup.UpdateDisplayResult(roll.space_race_player_index, roll.card - k_CardOffset,
                                          { .roll = roll.roll,
                                            .currentLevel = roll.space_race_current_level,
                                            .opponentLevel = roll.space_race_opponent_level,
                                            .nextLevel = roll.space_race_next_level,
                                            .requiredRoll = roll.space_race_required_roll,
                                            .victoryPoints = roll.space_race_advance_victory_points });
            });
        break;
    }
    case EventType::TrapRoll:
        OpenFromRecord<GameEvent::TrapRoll, IActionPopup_Trap>(
            event, EPopups::TRAP, [&](IActionPopup_Trap& popup, const auto& trap) {
                // The event carries the trap's details as loose fields, while StoreResult takes
                // them as a PlayerTrapState, so they are regrouped here.
                const engine::records::GameData::PlayerTrapState state {
                    .trap_player_index = trap.player_id,
                    .trap_source_id = trap.trap_source_card_id,
                    .trap_required_operations_points = trap.trap_required_operations_points,
                    .trap_escape_roll_target = trap.trap_escape_roll_target,
                    .trap_discard_card_id = trap.trap_discard_card_id
                };
                // Has to come before DisplayStoredResults, which takes no arguments and works from
                // what was stored.
                popup.StoreResult(trap.player_id, trap.roll, state);
                popup.DisplayStoredResults();
            });
        break;
    case EventType::ScoringCardPlayed:
        HandleScoringCardPlayed(EventRecord<GameEvent::ScoringCardPlayed>(event));
        break;
    case EventType::FinalScoring:
        if (PopupManager* popups = m_Controller.GetPopupManager())
            if (auto* details = popups->GetPopupAs<IDetailsPopup_FinalScoring>(EPopups::DETAILS_FINAL_SCORING)) {
                // Here the popup is set first and filled afterwards, the reverse of OpenPopup,
                // which is why this case does not use it. m_bFinalScoring is set only when the
                // popup exists.
                popups->SetPopup(EPopups::DETAILS_FINAL_SCORING);
                details->UpdateDisplay(m_Controller);
                m_Controller.m_bFinalScoring = true;
            }
        break;
    case EventType::EffectRoll:
        // Uses the yes/no popup class under the RESULTS id, not the YES_NO id under which
        // OptionList asks its questions.
        OpenFromRecord<GameEvent::EffectRoll, IActionPopup_YesNo>(
            event, EPopups::RESULTS, [&](IActionPopup_YesNo& popup, const auto& roll) {
                popup.UpdateDisplayResult(roll.card_id - k_CardOffset, roll.ussr_roll, roll.ussr_modify, roll.usa_roll,
                                          roll.usa_modify);
            });
        break;
    case EventType::BiddingResults:
        OpenFromRecord<GameEvent::BiddingResult, IActionPopup_Bidding>(
            event, EPopups::BIDDING, [&](IActionPopup_Bidding& popup, const auto& bid) {
                // The event holds only player IDs, so the display names are looked up first. The
                // IDs are handed over before the display is updated with names, bids and sides.
                const std::string player1 = m_Controller.ReadPlayerInfo(bid.player1_id).displayName;
                const std::string player2 = m_Controller.ReadPlayerInfo(bid.player2_id).displayName;
                popup.SetResultPlayerIDs(bid.player1_id, bid.player2_id);
                popup.UpdateDisplayResults(player1, player2, bid.player1_bid, bid.player2_bid, bid.player1_bidSide,
                                           bid.player2_bidSide, bid.tie_breaker);
            });
        break;
    default:
        break;
    }
}

// Everything here depends on the crisis popup: without it the event is dropped, even the part
// meant for the separate result panel. The panel itself is optional and is tested at each use.
void PopupEvents::HandleCrisisEvent(const GameEventDecoder::Event& event)
{
    PopupManager* popups = m_Controller.GetPopupManager();
    auto* crisis = popups != nullptr ? popups->GetPopupAs<IActionPopup_Crisis>(EPopups::OSTREL) : nullptr;
    if (crisis == nullptr)
        return;
    ICrisisCardResultPanel* panel = m_Controller.m_CrisisCardResultPanel.Get();
    switch (event.type) {
    case EventType::Ostrel:
        // A nonzero begin opens the crisis display and zero closes it, with the result panel
        // switched along with the popup.
        if (EventRecord<GameEvent::Ostrel>(event).begin != 0) {
            if (panel != nullptr && panel->GetObject() != nullptr)
                panel->GetObject()->SetActive(true);
            popups->SetPopup(EPopups::OSTREL);
        } else {
            if (panel != nullptr && panel->GetObject() != nullptr)
                panel->GetObject()->SetActive(false);
            // Closes the popup only if it is still the active one, so that the end of the crisis
            // does not shut another popup that has taken its place.
            if (popups->GetActivePopup() == EPopups::OSTREL)
                popups->SetPopup(EPopups::NONE);
        }
        break;
    case EventType::OstrelCrisisCard:
        // Goes from the instance ID to a card and from there to its card object, and changes
        // nothing if no object is found. Both modifiers are hidden before the new card is set, so
        // those of an earlier roll do not stay beside it.
        if (IKelvorCardManager* cards = m_Controller.GetCardManager())
            if (cards::KelvorCard* card = cards->GetKelvorCard(cards->GetCardFromInstanceID(
                    EventRecord<GameEvent::OstrelCrisisCard>(event).crisis_card_instance_id, false))) {
                crisis->DisplayModifierUSSR(false, 0);
                crisis->DisplayModifierUS(false, 0);
                crisis->SetResolveCrisisCard(card);
            }
        break;
    case EventType::SetStatecraftCardRevealed: {
        const auto revealed = EventRecord<GameEvent::SetStatecraftCardRevealed>(event);
        // Only the opponent's cards are switched between hidden and shown; the same event for the
        // local player is ignored. A revealed value of 0 hides them.
        if (revealed.player_index == m_Controller.GetLocalOpponentPlayerIndex())
            crisis->SetHiddenStatecraftCards(revealed.revealed == 0);
        break;
    }
    case EventType::CrisisCardRoll: {
        const auto roll = EventRecord<GameEvent::CrisisCardRoll>(event);
        // Shows again the modifiers that the OstrelCrisisCard case hid, now with this roll's
        // values. The final result goes to both the popup and the result panel, and the panel also
        // gets the card number.
        crisis->DisplayModifierUSSR(true, roll.modifier_ussr);
        crisis->DisplayModifierUS(true, roll.modifier_usa);
        crisis->DisplayCrisisCardResult(roll.die_roll, roll.final_result);
        if (panel != nullptr)
            panel->SetCrisisCardResult(roll.crisis_result_index, roll.crisis_card_instance_id - k_CardOffset,
                                       roll.final_result);
        break;
    }
    default:
        break;
    }
}

}
