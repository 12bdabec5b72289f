// The controller's handling of the library's game events, one record at a time.
#include "game/KelvorDrovik.h"

#include "board/Country.h"
#include "board/GenericInfluence.h"
#include "game/ECard.h"
#include "engine/KelvorLib.h"
#include "engine/records/GameData.h"
#include "engine/records/GamePlayerRecords.h"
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
#include "game/IDetailsPopup_GameOver.h"
#include "game/EPauseType.h"
#include "game/GameOptions.h"
#include "game/ILoadLevelSplashScreen.h"
#include "platform/log/Log.h"
#include "platform/scene/World.h"

namespace game {

using engine::KelvorLib;
using engine::records::ECardLocation;
using engine::records::EPlayer;
using EventType = engine::records::GameEvent::EventType;
namespace GameEvent = engine::records::GameEvent;

namespace {

// Event records carry card instance IDs, while GameWorld's location, resolve and reveal calls take
// the ID less this offset. Not every call wants it removed: PutCardInPlay, SetChinaCard and the
// animation handlers are given the ID as it arrives, so check the callee before adding or dropping
// the subtraction.
constexpr int32_t k_CardOffset = GameWorld::k_CardInstanceOffset;
// Held as an instance ID, so HandleScoringCardPlayed can compare it with event.card_id directly,
// before any offset is taken off.
constexpr int32_t k_SouthEastAsiaScoringInstanceID = GetCardInstanceId(ECard::SOUTHEASTASIASCORING);
constexpr int32_t k_SouthEastAsiaRegion = 7;

// Nothing here compares event.type with Record, so the case that calls it has to name the matching
// record. Two record names differ from their event type: Achievement is read as AchievementData
// and BiddingResults as BiddingResult.
template <typename Record>
Record As(const GameEventDecoder::Event& event)
{
    return Record::Read(event.record);
}

// phasing side numbers count 1 USSR, 2 US.
EPlayer SideFromNumber(int32_t side)
{
    // Any number other than 1 or 2 becomes NONE, which the ActionRound case uses to leave out its
    // popup.
    return side == 1 ? EPlayer::USSR : side == 2 ? EPlayer::US : EPlayer::NONE;
}

// A null world, a path that finds no object and an object without a Text component all give an
// empty string, so the caller needs no checks of its own.
std::string LabelText(platform::scene::World* world, const char* path)
{
    auto* object = world != nullptr ? world->Find(path) : nullptr;
    auto* text = object != nullptr ? object->GetComponent<platform::ui::Text>() : nullptr;
    return text != nullptr ? text->GetText() : std::string();
}

}

// With announcements off this returns before the popup is even looked up, so fill does not run.
// Callers therefore keep world updates, track marks and sounds outside the fill callback; anything
// placed inside it would be lost with that setting.
template <typename Popup, typename Fill>
void KelvorDrovik::Announce(EPopups id, Fill fill)
{
    if (m_announcementType == EAnnouncementType::Off)
        return;
    OpenPopup<Popup>(id, [&](Popup& popup) {
        // Set before fill runs, so the popup already knows its display mode when it receives its
        // data.
        popup.SetDisplayAutomatic(m_announcementType == EAnnouncementType::Automatic);
        fill(popup);
    });
}

// Looks up the popup, lets fill load it, then makes it the current one. If the manager or the
// popup is absent, nothing happens and the caller is not told. The callback runs at most once and
// before this returns, which is why callers can capture locals by reference.
template <typename Popup, typename Fill>
void KelvorDrovik::OpenPopup(EPopups id, Fill fill)
{
    PopupManager* popups = m_PopupManager.Get();
    Popup* popup = popups != nullptr ? popups->GetPopupAs<Popup>(id) : nullptr;
    if (popup == nullptr)
        return;
    // Filling comes before SetPopup so that the popup is not brought up with the data of its
    // previous use.
    fill(*popup);
    popups->SetPopup(id);
}

// Decodes the record for the event's type and applies it to the world, the tracks or a popup;
// unlisted types are ignored. m_GameWorld is dereferenced at once and must be set before the first
// event arrives, whereas the managers, buttons and log are tested for null where they are used.
void KelvorDrovik::HandleEvent(const GameEventDecoder::Event& event)
{
    GameWorld& world = *m_GameWorld;
    switch (event.type)
    {
    case EventType::OutputEventPause:
    {
        const auto pause = As<GameEvent::OutputEventPause>(event);
        // Only the WaitForDestination pause has an effect here, and the player named by
        // exclude_player_index does not get the wait. Other pause types fall through without a
        // trace.
        if (pause.pause_type == static_cast<int32_t>(EPauseType::WaitForDestination)
            && pause.exclude_player_index != m_LocalPlayerIndex)
            if (IAnimationManager* animations = m_AnimationManager.Get())
                animations->AddWaitForDestination(static_cast<int32_t>(pause.animation_data));
        break;
    }
    case EventType::OutputEventAnimationCard:
    {
        const auto card = As<GameEvent::OutputEventAnimationCard>(event);
        HandleEventAnimationCard(card.card_instance_id, card.animation_source_location,
                                 card.animation_source_instance_id, card.animation_destination_location,
                                 card.animation_destination_instance_id, card.animation_event_hint);
        break;
    }
    case EventType::OutputEventAnimationAddInfluence:
    {
        const auto add = As<GameEvent::OutputEventAnimationAddInfluence>(event);
        HandleEventAnimationAddInfluence(add.source_player_index, add.source_card_instance_id, add.country_instance_id,
                                         add.influence_count, add.animation_event_hint);
        break;
    }
    case EventType::OutputEventAnimationRemoveInfluence:
    {
        const auto remove = As<GameEvent::OutputEventAnimationRemoveInfluence>(event);
        HandleEventAnimationRemoveInfluence(remove.source_player_index, remove.source_card_instance_id,
                                            remove.country_instance_id, remove.influence_count,
                                            remove.animation_event_hint);
        break;
    }
    case EventType::OutputEventAnimationTargetCountry:
    {
        const auto target = As<GameEvent::OutputEventAnimationTargetCountry>(event);
        HandleEventAnimationTargetCountry(target.source_player_index, target.source_card_instance_id,
                                          target.country_instance_id, target.target_type, target.animation_event_hint);
        // Raised for target-country, victory-point and commit events, but not in the cases for
        // card and influence animations. None of these handlers lowers the flag again.
        m_bBreakFromEventLoop = true;
        break;
    }
    case EventType::OutputEventAnimationVictoryPoints:
    {
        const auto vp = As<GameEvent::OutputEventAnimationVictoryPoints>(event);
        HandleEventAnimationVictoryPoints(vp.source_card_instance_id, vp.victory_point_count, vp.animation_event_hint);
        m_bBreakFromEventLoop = true;
        break;
    }
    case EventType::CountryDefinition:
    {
        const auto country = As<GameEvent::CountryDefinition>(event);
        world.SetCountryBattleground(country.id, country.battleground != 0);
        world.SetCountryStabilityValue(country.id, country.stability);
        break;
    }
    case EventType::CountryInfluence: HandleCountryInfluence(As<GameEvent::CountryInfluence>(event)); break;
    case EventType::CardLocation:
    {
        const auto card = As<GameEvent::CardLocation>(event);
        world.SetCardLocation(card.id - k_CardOffset, card.location, false);
        // Looks only at where the card is now, not at where it came from. A card reaching the
        // other side's hand makes no sound.
        const bool bLocalHand
            = (card.location == ECardLocation::USSRHAND && GameWorld::m_LocalPlayerSuperpower == EPlayer::USSR)
            || (card.location == ECardLocation::USHAND && GameWorld::m_LocalPlayerSuperpower == EPlayer::US);
        if (bLocalHand)
            PlaySoundEffect(SoundEffects::CardDrawn);
        break;
    }
    case EventType::CardInPlayStatus:
    {
        const auto card = As<GameEvent::CardInPlayStatus>(event);
        // A non-zero inplay adds the entry with its source card, owner and duration; zero removes
        // it, and for that the in-play instance ID alone is enough.
        if (card.inplay != 0)
            world.PutCardInPlay(card.cardinplay_instance_id, card.sourcecard_instance_id, card.owner_index,
                                card.duration_type);
        else
            world.RemoveCardFromPlay(card.cardinplay_instance_id);
        break;
    }
    case EventType::PhasingPlayer:
        world.m_PhasingPlayer = As<GameEvent::PhasingPlayer>(event).phasing_player;
        MarkTurnTrack();
        break;
    case EventType::VPTrack:
    {
        const int32_t vp = As<GameEvent::VPTrack>(event).vp_track;
        world.m_VPTrack = vp;
        // The track is signed: positive favours the US, negative the USSR. Both peaks are stored
        // as positive sizes and only grow. If the track goes from 5 to -3, the US peak stays at 5
        // or more and the USSR peak becomes at least 3; a track of 0 changes neither.
        if (vp >= 1 && vp > m_Stats_MaxVpUSA)
            m_Stats_MaxVpUSA = vp;
        if (vp < 0 && -vp > m_Stats_MaxVpUSSR)
            m_Stats_MaxVpUSSR = -vp;
        MarkVPTrack();
        break;
    }
    case EventType::MilitaryOps:
    {
        const auto ops = As<GameEvent::MilitaryOps>(event);
        world.SetMilitaryOps(ops.ussr_milops, ops.us_milops);
        // Military operations are redrawn by the same call that the DefconLevel event uses.
        MarkDefconTrack();
        break;
    }
    case EventType::SpaceRaceTrack: HandleSpaceRaceTrack(As<GameEvent::SpaceRaceTrack>(event)); break;
    case EventType::CardsSpaced:
    {
        const auto spaced = As<GameEvent::CardsSpaced>(event);
        world.SetCardsSpaced(spaced.ussr_cards_spaced, spaced.us_cards_spaced);
        MarkSpaceRaceTrack();
        break;
    }
    case EventType::ChinaCard:
    {
        const auto china = As<GameEvent::ChinaCard>(event);
        world.SetChinaCard(china.instanceID, china.player, china.faceup > 0, false);
        break;
    }
    case EventType::AssignSides: HandleSidesAssigned(); break;
    case EventType::PushResolveCard:
        world.PushResolveCard(As<GameEvent::PushResolveCard>(event).card - k_CardOffset, false);
        break;
    case EventType::PopResolveCard:
        world.PopResolveCard(As<GameEvent::PopResolveCard>(event).card - k_CardOffset);
        break;
    case EventType::PushRevealCard:
        world.PushRevealedCard(As<GameEvent::PushRevealCard>(event).card - k_CardOffset, false);
        break;
    case EventType::PopRevealCard:
        world.PopRevealedCard(As<GameEvent::PopRevealCard>(event).card - k_CardOffset);
        break;
    case EventType::SetRevealCardPlayer:
    {
        // Stored even when the tray or the animation control is absent, and before the visibility
        // test below, which reads the new value.
        m_RevealCardPlayerIndex = As<GameEvent::SetRevealCardPlayer>(event).player_index;
        // Player 0 reveals the cards to whoever sits at the device.
        if (IAnimationControl* control = GetAnimationControl(); control != nullptr && m_RevealedCardsTray)
            control->SetVisibleToLocalPlayer(m_RevealedCardsTray.Get(),
                                             m_RevealCardPlayerIndex == 0
                                                 || m_RevealCardPlayerIndex == m_LocalPlayerIndex);
        break;
    }
    case EventType::SetHeadlineCardRevealed:
    {
        const auto headline = As<GameEvent::SetHeadlineCardRevealed>(event);
        const EPlayer side = world.GetSuperpowerFromPlayerID(headline.player_index);
        // Leaving here matters because the selections below treat whatever is not US as USSR; a
        // player without a side would otherwise change the USSR headline.
        if (side == EPlayer::NONE)
            break;
        // The revealed flag is recorded for either side, the local one included; only the change
        // of visibility is limited to the opponent's headline.
        const bool bRevealed = headline.revealed != 0;
        (side == EPlayer::US ? m_RevealedHeadlineCardUS : m_RevealedHeadlineCardUSSR) = bRevealed;
        // The local player's own headline stays visible.
        platform::scene::SceneObject* locator
            = (side == EPlayer::US ? m_HeadlineLocatorUS : m_HeadlineLocatorUSSR).Get();
        if (IAnimationControl* control = GetAnimationControl();
            headline.player_index != m_LocalPlayerIndex && locator != nullptr && control != nullptr)
            control->SetVisibleToLocalPlayer(locator, bRevealed);
        break;
    }
    case EventType::LoadProgress: HandleLoadProgress(As<GameEvent::LoadProgress>(event).progress); break;
    case EventType::CommitPlayerDecision: HandleCommitRequest(As<GameEvent::CommitPlayerDecision>(event)); break;
    case EventType::PauseForRevealedCards:
        // Another player's pause is ignored, so the Continue button and its prompt appear only for
        // the player who has to confirm.
        if (As<GameEvent::PauseForRevealedCards>(event).player_index == m_LocalPlayerIndex)
        {
            if (auto* label = m_ActionConfirmButton_Continue_Text.Get())
                label->SetText("Continue");
            if (auto* button = m_ActionConfirmButton_Continue.Get())
                button->SetActive(true);
            ShowOptionPrompt("Confirm Revealed Cards");
        }
        break;
    case EventType::TutorialAISelectedOption:
        if (IsTutorialRunning())
        {
            const auto selected = As<GameEvent::TutorialAISelectedOption>(event);
            const TutorialStep* step = GetTutorial()->GetCurrentStep();
            // The tutorial moves on only when the current step is an opponent action that waits
            // for the AI and both the hint and the ID agree with the step. The hint is compared as
            // an unsigned 16-bit value. Any other AI choice leaves the step where it is.
            if (step != nullptr && step->m_StepType == TutorialStep::TutorialStepType::OpponentAction
                && step->IsWaitForAIAction() && step->m_SelectionHint == static_cast<uint16_t>(selected.selection_hint)
                && step->m_SelectionID == selected.selection_id)
                GetTutorial()->AdvanceTutorial();
        }
        break;
    case EventType::Achievement:
    {
        const auto achievement = As<GameEvent::AchievementData>(event);
        IncrementAchievement(static_cast<EAchievements>(achievement.achievementID), achievement.data);
        break;
    }
    case EventType::LogUpdated:
        if (IGameLog* log = m_GameLog.Get())
            log->UpdateGameLog();
        break;
    case EventType::ActionRound:
    case EventType::TurnNumber:
    case EventType::DefconLevel:
    case EventType::EndTurn:
    case EventType::HeadlineAnnounce:
    // HandleAnnouncementEvent switches on the type again, so a type added to this group also needs
    // a case there, or it ends in that function's empty default. The same holds for the result and
    // crisis groups below.
    case EventType::Reshuffle: HandleAnnouncementEvent(event); break;
    case EventType::GameOver:
    case EventType::Realignment:
    case EventType::CoupRoll:
    case EventType::WarRoll:
    case EventType::SpaceRaceRoll:
    case EventType::TrapRoll:
    case EventType::ScoringCardPlayed:
    case EventType::FinalScoring:
    case EventType::EffectRoll:
    case EventType::BiddingResults: HandleResultEvent(event); break;
    case EventType::Ostrel:
    case EventType::OstrelCrisisCard:
    case EventType::SetStatecraftCardRevealed:
    case EventType::CrisisCardRoll: HandleCrisisEvent(event); break;
    default: break;
    }
}

// The event gives the country's final totals, but influence markers may still be on their way to
// it. The rule kept here is that the counts on the board plus those of the markers flagged
// m_bApplyUpdateAtDestination add up to the event's totals. Without an animation manager or a
// known country, the totals are passed on unchanged.
void KelvorDrovik::HandleCountryInfluence(const GameEvent::CountryInfluence& event)
{
    int32_t ussr = event.ussr_influence;
    int32_t us = event.us_influence;
    const board::Country* country = m_GameWorld->GetCountry(event.id);
    if (IAnimationManager* animations = m_AnimationManager.Get(); animations != nullptr && country != nullptr)
        // Markers in flight apply their counts when they land; the event must not count them twice.
        for (AnimationEntry* entry :
             animations->GetCurrentAnimationEntriesToDestination(LocatorIndex(EAnimationLocatorIndex::COUNTRY), event.id))
        {
            // Entries whose object is gone or carries no influence marker say nothing about the
            // counts and are skipped.
            auto* object = entry != nullptr ? entry->m_AnimateObject.Get() : nullptr;
            auto* marker = object != nullptr ? object->GetComponent<board::GenericInfluence>() : nullptr;
            if (marker == nullptr)
                continue;
            // A flagged marker will add its counts on landing, so they are taken off now. With an
            // event total of 5 USSR and a flagged marker of 2, the board is set to 3 and the
            // landing brings it to 5. The reduced totals also feed the comparison made for later
            // markers.
            if (entry->m_bApplyUpdateAtDestination)
            {
                ussr -= marker->m_USSRInfluence;
                us -= marker->m_USInfluence;
            }
            else if (marker->m_USSRInfluence == ussr - country->USSRInfluence()
                     && marker->m_USInfluence == us - country->USInfluence())
            {
                // This marker accounts for exactly the change still open on both sides. If the
                // country shows 3 USSR and the event says 5, an unflagged marker with 2 USSR and
                // no US change fits. It is flagged to deliver the change itself, and the return
                // leaves the board at 3 until it lands.
                entry->m_bApplyUpdateAtDestination = true;
                return;
            }
        }
    // Reached when no unflagged marker explains the change; markers that did not match are
    // disregarded and the board is set at once.
    m_GameWorld->SetCountryInfluence(event.id, ussr, us);
}

void KelvorDrovik::HandleSpaceRaceTrack(const GameEvent::SpaceRaceTrack& event)
{
    const int32_t u = event.ussr_space;
    const int32_t a = event.us_space;
    m_GameWorld->SetSpaceRaceTrack(u, a);
    // Finds the side that has moved while the other still stands on its starting box. In the late
    // war scenario those boxes are 4 for the USSR and 6 for the US, otherwise both are 0. So 0 and
    // 1 gives US, 1 and 0 gives USSR, and 1 and 1 gives NONE.
    EPlayer first = EPlayer::NONE;
    if (m_GameWorld->m_GameParameters.scenario == engine::records::EScenario::LATEWAR)
        first = u == 4 && a > 6 ? EPlayer::US : u >= 5 && a == 6 ? EPlayer::USSR : EPlayer::NONE;
    else
        first = u == 0 && a >= 1 ? EPlayer::US : u >= 1 && a == 0 ? EPlayer::USSR : EPlayer::NONE;
    // The NONE test is needed because the local superpower could itself be NONE, and two equal
    // NONE values must not earn the achievement.
    if (first != EPlayer::NONE && first == GameWorld::m_LocalPlayerSuperpower)
        IncrementAchievement(EAchievements::AdvanceSpaceRaceFirst, 1);
    MarkSpaceRaceTrack();
}

// Completes the hotseat hand-over that HandleLoadProgress had to postpone because the player had
// no side yet. The table is rebuilt in every case, before any hand-over is shown.
void KelvorDrovik::HandleSidesAssigned()
{
    RebuildTable();
    if (KelvorLib::GetIsHotseatGame() == 0 || !m_bShowHoteatAfterSidesAssigned)
        return;
    // Cleared before showing, so a further AssignSides event rebuilds the table without asking for
    // the hand-over again.
    m_bShowHoteatAfterSidesAssigned = false;
    ShowHandOver(m_LocalPlayerIndex, m_GameWorld->GetSuperpowerFromPlayerID(m_LocalPlayerIndex) == EPlayer::US);
}

// Reports short of completion only move the splash screen's bar. The completing report closes the
// library's load step, rebuilds the world from the local player's view and then brings music, log,
// achievements and hand-over into line with it.
void KelvorDrovik::HandleLoadProgress(float progress)
{
    ILoadLevelSplashScreen* splash = ILoadLevelSplashScreen::instance.Get();
    // An exact comparison: only a value equal to k_LoadComplete gets past this block, and every
    // other value counts as partial progress.
    if (progress != k_LoadComplete)
    {
        if (splash != nullptr)
            splash->SetProgressDisplay(progress, k_LibraryLoadStep);
        return;
    }
    if (splash != nullptr)
        splash->MarkLoadComplete(k_LibraryLoadStep);
    // Has to come before the lines below, which read the Defcon level and the player's side from
    // the world.
    m_GameWorld->Rebuild(m_LocalPlayerIndex);
    if (IMusicHandler_Kelvor* music = m_musicHandler.Get())
        music->SetNewDefconMusic(m_GameWorld->m_DefconLevel);
    if (IGameLog* log = m_GameLog.Get())
        log->ScrollLogToRight();
    const bool bHotseat = KelvorLib::GetIsHotseatGame() != 0;
    // Achievements are switched off in hotseat games, where several players share one device, and
    // switched on again for other games.
    if (IAchievementManagerWrapper* achievements = m_achievementManager.Get())
        achievements->m_bEnabled = !bHotseat;
    if (bHotseat)
    {
        const int32_t id = KelvorLib::GetNewLocalPlayerID();
        const EPlayer side = m_GameWorld->GetSuperpowerFromPlayerID(id);
        // Without a side the hand-over cannot say which superpower is next, so it is left to
        // HandleSidesAssigned by way of this flag.
        if (side == EPlayer::NONE)
            m_bShowHoteatAfterSidesAssigned = true;
        else
            ShowHandOver(id, side == EPlayer::US);
    }
    RefreshAfterRebuild();
}

// In the tutorial the pending moves are committed at once and no button appears. Otherwise the
// commit button is shown and the event loop is asked to stop, so that the decision waits for the
// player.
void KelvorDrovik::HandleCommitRequest(const GameEvent::CommitPlayerDecision& event)
{
    if (IsTutorialRunning())
    {
        // The moves go to the library first, and the queued achievements that belong to them are
        // released afterwards.
        KelvorLib::CommitTemporaryMoveBuffer();
        if (IAchievementManagerWrapper* achievements = m_achievementManager.Get())
            achievements->CommitQueue();
        return;
    }
    m_bBreakFromEventLoop = true;
    if (auto* commit = m_ActionConfirmButton_Commit.Get())
        commit->SetActive(true);
    const auto show = [](const platform::scene::Handle<platform::scene::SceneObject>& object, bool bActive) {
        if (auto* target = object.Get())
            target->SetActive(bActive);
    };
    // At most one of the three notices is visible, and each branch switches off those of the other
    // so that none remains from an earlier request. A winner without a side shows no notice at
    // all.
    if (event.winnerPlayerIndex != 0)
    {
        const EPlayer side = m_GameWorld->GetSuperpowerFromPlayerID(event.winnerPlayerIndex);
        show(m_ActionConfirmButton_VictoryUSSR, side == EPlayer::USSR);
        show(m_ActionConfirmButton_VictoryUSA, side == EPlayer::US);
        show(m_ActionConfirmButton_DefconWarning, false);
    }
    else
    {
        // Warns when committing would take Defcon below 2, the point at which the game ends: a
        // pending level of 2 gives no warning, a level of 1 does.
        show(m_ActionConfirmButton_DefconWarning, KelvorLib::GetPendingDefconLevel(m_LocalPlayerIndex) < 2);
        show(m_ActionConfirmButton_VictoryUSSR, false);
        show(m_ActionConfirmButton_VictoryUSA, false);
    }
    GameOptions::SetCommitMessage();
}

// For round, turn and Defcon events, isSimulating holds back popups and sounds but not the change
// to the world. The announcement comes before the world is updated, so a popup can still read the
// previous state.
void KelvorDrovik::HandleAnnouncementEvent(const GameEventDecoder::Event& event)
{
    GameWorld& world = *m_GameWorld;
    switch (event.type)
    {
    case EventType::ActionRound:
    {
        const auto round = As<GameEvent::ActionRound>(event);
        const EPlayer phasing = SideFromNumber(round.phasing_player_superpower);
        if (round.isSimulating == 0 && round.action_round > 0 && phasing != EPlayer::NONE)
            Announce<IAnnouncePopup_Round>(
                phasing == EPlayer::USSR ? EPopups::ANNOUNCE_ROUND_USSR : EPopups::ANNOUNCE_ROUND_USA,
                [&](IAnnouncePopup_Round& popup) {
                    // The eighth round is always shown as 8 of 8. Otherwise turns 1 to 3 have 6
                    // rounds and later turns 7, so round 2 is shown out of 6 in turn 3 and out of
                    // 7 in turn 4.
                    const int32_t total = round.action_round == 8 ? 8 : world.m_Turn > 3 ? 7 : 6;
                    // The side's enum value is the array index, so this relies on NONE having been
                    // ruled out above.
                    const int32_t milOps = world.m_MilitaryOps[static_cast<std::size_t>(phasing)];
                    // Operations still required to match the Defcon level, never below zero:
                    // Defcon 4 with 1 operation needs 3 more, while Defcon 3 with 5 operations
                    // needs 0.
                    const int32_t needed = milOps > world.m_DefconLevel ? 0 : world.m_DefconLevel - milOps;
                    popup.SetRoundNumber(world.m_Turn, round.action_round, total, milOps, needed,
                                         round.action_round == 8);
                    popup.SetCardIcons(round.player_ID, round.affected_by_missile_envy != 0,
                                       round.affected_by_kremlin_flu != 0);
                    // The opponent's count is replaced by 0, so the popup does not give away what
                    // that side holds.
                    popup.SetScoreCardCount(phasing == GameWorld::m_LocalPlayerSuperpower ? round.scoring_card_count
                                                                                          : 0);
                });
        world.SetActionRound(round.action_round, round.end_of_turn);
        MarkTurnTrack();
        break;
    }
    case EventType::TurnNumber:
    {
        const auto turn = As<GameEvent::TurnNumber>(event);
        if (turn.isSimulating == 0 && turn.turn_number > 0)
            Announce<IAnnouncePopup_Turn>(EPopups::ANNOUNCE_TURN, [&](IAnnouncePopup_Turn& popup) {
                popup.SetTurnNumber(turn.turn_number, turn.ussr_hand, turn.usa_hand, turn.has_extra_round != 0);
            });
        // Later ActionRound popups take their turn number and round total from this field, so it
        // must be set even when the turn itself is not announced.
        world.m_Turn = turn.turn_number;
        MarkTurnTrack();
        break;
    }
    case EventType::DefconLevel:
    {
        const auto defcon = As<GameEvent::DefconLevel>(event);
        if (defcon.isSimulating == 0)
        {
            if (IMusicHandler_Kelvor* music = m_musicHandler.Get())
                music->SetNewDefconMusic(defcon.defcon_level);
            // The world still holds the old level here. Storing the new one earlier would make
            // this comparison fail every time and lose the "from" value for the popup. Before turn
            // 1 the level changes silently, as during setup.
            if (world.m_Turn > 0 && defcon.defcon_level != world.m_DefconLevel)
            {
                PlaySoundEffect(SoundEffects::DefconChange);
                Announce<IAnnouncePopup_Defcon>(EPopups::ANNOUNCE_DEFCON, [&](IAnnouncePopup_Defcon& popup) {
                    popup.SetDefconValues(world.m_DefconLevel, defcon.defcon_level);
                });
            }
        }
        world.m_DefconLevel = defcon.defcon_level;
        MarkDefconTrack();
        break;
    }
    case EventType::EndTurn:
    {
        const auto end = As<GameEvent::EndTurn>(event);
        Announce<IAnnouncePopup_EndTurn>(EPopups::ANNOUNCE_ENDTURN, [&](IAnnouncePopup_EndTurn& popup) {
            popup.SetEndTurnData(end.defcon, end.ussr_ops, end.usa_ops, end.space_race);
        });
        break;
    }
    case EventType::HeadlineAnnounce:
    {
        const int32_t spaceRace = As<GameEvent::HeadlineAnnounce>(event).space_race;
        Announce<IAnnouncePopup_Headline>(EPopups::ANNOUNCE_HEADLINE, [&](IAnnouncePopup_Headline& popup) {
            // Zero announces a headline without names. For 1 the right-hand player's name is
            // passed first, for any other value the left-hand one. The names are read from the HUD
            // labels at this moment, so a missing label gives an empty name.
            if (spaceRace == 0)
            {
                popup.SetHeadlineData(false, "", "");
                return;
            }
            const std::string right = LabelText(GetWorld(), "/uGui_HUD/HUD_Upper/Player_R/PlayerName_R");
            const std::string left = LabelText(GetWorld(), "/uGui_HUD/HUD_Upper/Player_L/PlayerName_L");
            if (spaceRace == 1)
                popup.SetHeadlineData(true, right, left);
            else
                popup.SetHeadlineData(true, left, right);
        });
        break;
    }
    case EventType::Reshuffle:
        Announce<IAnnouncePopup_Reshuffle>(EPopups::ANNOUNCE_RESHUFFLE, [](IAnnouncePopup_Reshuffle&) {});
        // Outside the announcement, so the discard view is reset even when announcements are off.
        if (IHUD_Lower* lower = m_lowerHUD.Get())
            lower->ResetDiscardScroll();
        break;
    default: break;
    }
}

// Does two separate things: checks an achievement, then shows the scoring popup. The check must
// stay above the early return, because the local side can score from a card that either player has
// played.
void KelvorDrovik::HandleScoringCardPlayed(const GameEvent::ScoringCardPlayed& event)
{
    if (event.card_id == k_SouthEastAsiaScoringInstanceID)
    {
        // The library writes the region's score state into this buffer, limited by the size passed
        // along, and Read then turns the bytes into a record.
        std::array<std::byte, k_maxDataSize> buffer {};
        KelvorLib::GetGameRegionScoreState(k_SouthEastAsiaRegion, k_SouthEastAsiaScoringInstanceID, buffer.data(),
                                           static_cast<int32_t>(buffer.size()));
        const auto score = engine::records::GameData::GameRegionScoreState::Read(buffer);
        const EPlayer local = GameWorld::m_LocalPlayerSuperpower;
        // Eight points or more count, seven do not, and only the local side's own regional points
        // are considered.
        if ((local == EPlayer::US && score.usa.region_victory_points > 7)
            || (local == EPlayer::USSR && score.ussr.region_victory_points > 7))
            IncrementAchievement(EAchievements::Score8VPFromSoutheastAsiaScoring, 1);
    }
    // The popup is for cards played by someone else; for the local player's own card neither popup
    // nor sound follows.
    if (event.player_id == m_LocalPlayerIndex)
        return;
    // OpenPopup returns nothing, so the callback sets this to show that the popup was found.
    // Without it the sound would play with nothing on screen.
    bool bOpened = false;
    OpenPopup<IActionPopup_Scoring>(EPopups::SCORING, [&](IActionPopup_Scoring& popup) {
        popup.UpdateDisplay(m_LocalPlayerIndex, event.card_id - k_CardOffset, nullptr, *this, true);
        bOpened = true;
    });
    if (bOpened)
        PlaySoundEffect(SoundEffects::ScoreCard);
}

void KelvorDrovik::HandleResultEvent(const GameEventDecoder::Event& event)
{
    switch (event.type)
    {
    case EventType::GameOver:
    {
        // The library repeats the report on every pump after the end, so a dropped one comes back.
        const PopupManager* popups = m_PopupManager.Get();
        // A hidden popup counts as well as the active one, so the game-over screen waits until the
        // popups before it have been dealt with instead of replacing them.
        if (popups != nullptr && popups->HasActiveOrHiddenPopup())
            break;
        const auto over = As<GameEvent::GameOver>(event);
        OpenGameOver(over.winner, over.win_type);
        break;
    }
    case EventType::Realignment:
    {
        const auto realign = As<GameEvent::Realignment>(event);
        OpenPopup<IActionPopup_Realignment>(EPopups::REALIGN, [&](IActionPopup_Realignment& popup) {
            popup.UpdateDisplay(realign.realign_player_index, realign.country, *this);
        });
        break;
    }
    case EventType::CoupRoll:
    {
        const auto coup = As<GameEvent::CoupRoll>(event);
        OpenPopup<IActionPopup_Coup>(EPopups::COUP, [&](IActionPopup_Coup& popup) {
            popup.UpdateDisplay(coup.coup_player_index, coup.country_id, coup.roll);
        });
        break;
    }
    case EventType::WarRoll:
    {
        const auto war = As<GameEvent::WarRoll>(event);
        OpenPopup<IActionPopup_War>(EPopups::WAR, [&](IActionPopup_War& popup) {
            popup.UpdateDisplay(war.player_index, war.country_id, *this);
        });
        break;
    }
    case EventType::SpaceRaceRoll:
    {
        const auto roll = As<GameEvent::SpaceRaceRoll>(event);
        // The attempt is counted and the track marked before isSimulating is looked at; only the
        // popup depends on it.
        if (roll.space_race_player_index == m_LocalPlayerIndex)
        {
            ++m_Stats_SpaceRaceAttemps;
            platform::log::Message("Successfully got space race simulated event!");
        }
        MarkSpaceRaceTrack();
        if (roll.isSimulating == 0)
            OpenPopup<IActionPopup_SpaceRace>(EPopups::SPACE_RACE, [&](IActionPopup_SpaceRace& popup) {
                popup.UpdateDisplay(roll.space_race_player_index, roll.card - k_CardOffset, nullptr, roll.roll);
            });
        break;
    }
    case EventType::TrapRoll:
    {
        const auto trap = As<GameEvent::TrapRoll>(event);
        OpenPopup<IActionPopup_Trap>(EPopups::TRAP, [&](IActionPopup_Trap& popup) {
            const engine::records::GameData::PlayerTrapState state {
                .trap_player_index = trap.player_id,
                .trap_source_id = trap.trap_source_card_id,
                .trap_required_operations_points = trap.trap_required_operations_points,
                .trap_escape_roll_target = trap.trap_escape_roll_target,
                .trap_discard_card_id = trap.trap_discard_card_id
            };
            // The result has to be stored first, since DisplayStoredResults takes no arguments and
            // shows what was stored.
            popup.StoreResult(trap.player_id, trap.roll, state);
            popup.DisplayStoredResults();
        });
        break;
    }
    case EventType::ScoringCardPlayed: HandleScoringCardPlayed(As<GameEvent::ScoringCardPlayed>(event)); break;
    case EventType::FinalScoring:
        if (PopupManager* popups = m_PopupManager.Get())
            if (auto* details = popups->GetPopupAs<IDetailsPopup_FinalScoring>(EPopups::DETAILS_FINAL_SCORING))
            {
                // Here the popup is made current before it is filled, the reverse of OpenPopup,
                // and the final-scoring flag is set only if the popup exists.
                popups->SetPopup(EPopups::DETAILS_FINAL_SCORING);
                details->UpdateDisplay(*this);
                m_bFinalScoring = true;
            }
        break;
    case EventType::EffectRoll:
    {
        const auto roll = As<GameEvent::EffectRoll>(event);
        OpenPopup<IActionPopup_YesNo>(EPopups::RESULTS, [&](IActionPopup_YesNo& popup) {
            popup.UpdateDisplayResult(roll.card_id - k_CardOffset, roll.ussr_roll, roll.ussr_modify, roll.usa_roll,
                                      roll.usa_modify);
        });
        break;
    }
    case EventType::BiddingResults:
    {
        const auto bid = As<GameEvent::BiddingResult>(event);
        OpenPopup<IActionPopup_Bidding>(EPopups::BIDDING, [&](IActionPopup_Bidding& popup) {
            const std::string player1 = ReadPlayerInfo(bid.player1_id).displayName;
            const std::string player2 = ReadPlayerInfo(bid.player2_id).displayName;
            popup.UpdateDisplayResults(player1, player2, bid.player1_bid, bid.player2_bid, bid.player1_bidSide,
                                       bid.player2_bidSide, bid.tie_breaker);
        });
        break;
    }
    default: break;
    }
}

// Every case depends on the crisis popup. If it cannot be found, nothing is done, and the separate
// result panel is not switched on or off either. That panel may be null on its own and is tested
// before each use.
void KelvorDrovik::HandleCrisisEvent(const GameEventDecoder::Event& event)
{
    PopupManager* popups = m_PopupManager.Get();
    auto* crisis = popups != nullptr ? popups->GetPopupAs<IActionPopup_Crisis>(EPopups::OSTREL) : nullptr;
    if (crisis == nullptr)
        return;
    ICrisisCardResultPanel* panel = m_CrisisCardResultPanel.Get();
    switch (event.type)
    {
    case EventType::Ostrel:
        if (As<GameEvent::Ostrel>(event).begin != 0)
        {
            if (panel != nullptr && panel->GetObject() != nullptr)
                panel->GetObject()->SetActive(true);
            popups->SetPopup(EPopups::OSTREL);
        }
        else
        {
            if (panel != nullptr && panel->GetObject() != nullptr)
                panel->GetObject()->SetActive(false);
            // Closes the popup only if it is still the current one, so that ending the crisis does
            // not dismiss a different popup opened in the meantime.
            if (popups->GetActivePopup() == EPopups::OSTREL)
                popups->SetPopup(EPopups::NONE);
        }
        break;
    case EventType::OstrelCrisisCard:
        if (IKelvorCardManager* cards = GetCardManager())
            if (cards::KelvorCard* card = cards->GetKelvorCard(cards->GetCardFromInstanceID(
                    As<GameEvent::OstrelCrisisCard>(event).crisis_card_instance_id, false)))
            {
                // Clears both modifiers before the new card is set, so the values of the previous
                // roll do not stand beside it. An ID that resolves to no card leaves the popup as
                // it was.
                crisis->DisplayModifierUSSR(false, 0);
                crisis->DisplayModifierUS(false, 0);
                crisis->SetResolveCrisisCard(card);
            }
        break;
    case EventType::SetStatecraftCardRevealed:
    {
        const auto revealed = As<GameEvent::SetStatecraftCardRevealed>(event);
        // Only the opponent's cards are ever concealed from this player, so events about the local
        // player's own are ignored. The sense is reversed on the way: revealed 0 becomes hidden
        // true.
        if (revealed.player_index == m_LocalOpponentPlayerIndex)
            crisis->SetHiddenStatecraftCards(revealed.revealed == 0);
        break;
    }
    case EventType::CrisisCardRoll:
    {
        const auto roll = As<GameEvent::CrisisCardRoll>(event);
        // Turns the modifiers that OstrelCrisisCard had hidden back on, now with the values of
        // this roll, before the result itself is displayed.
        crisis->DisplayModifierUSSR(true, roll.modifier_ussr);
        crisis->DisplayModifierUS(true, roll.modifier_usa);
        crisis->DisplayCrisisCardResult(roll.die_roll, roll.final_result);
        if (panel != nullptr)
            panel->SetCrisisCardResult(roll.crisis_result_index, roll.crisis_card_instance_id - k_CardOffset,
                                       roll.final_result);
        break;
    }
    default: break;
    }
}

}
