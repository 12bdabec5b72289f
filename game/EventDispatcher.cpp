// The controller's handling of the library's game events, one record at a time.
#include "game/EventDispatcher.h"

#include "board/Country.h"
#include "board/GenericInfluence.h"
#include "engine/KelvorLib.h"
#include "game/EPauseType.h"
#include "game/GameOptions.h"
#include "game/ILoadLevelSplashScreen.h"
#include "game/KelvorDrovik.h"

#include <vector>

namespace game {

using engine::KelvorLib;
using engine::records::ECardLocation;
using engine::records::EPlayer;
using EventType = engine::records::GameEvent::EventType;
namespace GameEvent = engine::records::GameEvent;

namespace {

constexpr int32_t k_CardOffset = GameWorld::k_CardInstanceOffset;

// The caller must name the record that belongs to event.type; the bytes are read as whatever
// Record is given.
template <typename Record>
Record As(const GameEventDecoder::Event& event)
{
    return Record::Read(event.record);
}

}

// The three country flights differ only in the field that supplies the handler's fourth argument,
// so the caller passes a member pointer for it: influence_count for adding and removing influence,
// target_type for targeting a country.
template <typename Record>
void EventDispatcher::ForwardCountryFlight(const GameEventDecoder::Event& event, CountryFlight handler,
                                           int32_t Record::*count)
{
    const auto record = As<Record>(event);
    (m_Controller.*handler)(record.source_player_index, record.source_card_instance_id, record.country_instance_id,
                            record.*count, record.animation_event_hint);
}

// Handles one event by its type: short cases write to the game world or the controller here,
// longer ones go to the Handle methods below or to m_Popups. The game world is dereferenced before
// the type is looked at, so the controller must have one before the first event arrives.
void EventDispatcher::Dispatch(const GameEventDecoder::Event& event)
{
    GameWorld& world = *m_Controller.GetGameWorld();
    switch (event.type) {
    case EventType::OutputEventPause: {
        const auto pause = As<GameEvent::OutputEventPause>(event);
        // The wait is for everyone but the player named in exclude_player_index. For this kind of
        // pause animation_data holds a locator index, so 9 would wait for flights to ANNOUNCEMENT.
        if (pause.pause_type == static_cast<int32_t>(EPauseType::WaitForDestination)
            && pause.exclude_player_index != m_Controller.GetLocalPlayerIndex())
            if (IAnimationManager* animations = m_Controller.m_AnimationManager.Get())
                animations->AddWaitForDestination(static_cast<int32_t>(pause.animation_data));
        break;
    }
    case EventType::OutputEventAnimationCard: {
        const auto card = As<GameEvent::OutputEventAnimationCard>(event);
        m_Controller.HandleEventAnimationCard(card.card_instance_id, card.animation_source_location,
                                              card.animation_source_instance_id, card.animation_destination_location,
                                              card.animation_destination_instance_id, card.animation_event_hint);
        break;
    }
    case EventType::OutputEventAnimationAddInfluence:
        ForwardCountryFlight(event, &KelvorDrovik::HandleEventAnimationAddInfluence,
                             &GameEvent::OutputEventAnimationAddInfluence::influence_count);
        break;
    case EventType::OutputEventAnimationRemoveInfluence:
        ForwardCountryFlight(event, &KelvorDrovik::HandleEventAnimationRemoveInfluence,
                             &GameEvent::OutputEventAnimationRemoveInfluence::influence_count);
        break;
    case EventType::OutputEventAnimationTargetCountry:
        ForwardCountryFlight(event, &KelvorDrovik::HandleEventAnimationTargetCountry,
                             &GameEvent::OutputEventAnimationTargetCountry::target_type);
        // The two influence flights above leave this flag alone; this flight, the victory point
        // flight and a commit request outside the tutorial raise it.
        m_Controller.m_bBreakFromEventLoop = true;
        break;
    case EventType::OutputEventAnimationVictoryPoints: {
        const auto vp = As<GameEvent::OutputEventAnimationVictoryPoints>(event);
        m_Controller.HandleEventAnimationVictoryPoints(vp.source_card_instance_id, vp.victory_point_count,
                                                       vp.animation_event_hint);
        m_Controller.m_bBreakFromEventLoop = true;
        break;
    }
    case EventType::CountryDefinition: {
        const auto country = As<GameEvent::CountryDefinition>(event);
        world.SetCountryBattleground(country.id, country.battleground != 0);
        world.SetCountryStabilityValue(country.id, country.stability);
        break;
    }
    case EventType::CountryInfluence:
        HandleCountryInfluence(As<GameEvent::CountryInfluence>(event));
        break;
    case EventType::CardLocation: {
        const auto card = As<GameEvent::CardLocation>(event);
        // The event's id includes k_CardOffset, which the game world's location, resolve and
        // reveal calls expect to be taken off. The in-play and China card calls get their ids
        // unchanged, so the two forms must not be mixed.
        world.SetCardLocation(card.id - k_CardOffset, card.location, false);
        // The drawn sound is for the local side's own hand only; a card that goes to the
        // opponent's hand makes no sound.
        const bool bLocalHand
            = (card.location == ECardLocation::USSRHAND && GameWorld::m_LocalPlayerSuperpower == EPlayer::USSR)
            || (card.location == ECardLocation::USHAND && GameWorld::m_LocalPlayerSuperpower == EPlayer::US);
        if (bLocalHand)
            m_Controller.PlaySoundEffect(SoundEffects::CardDrawn);
        break;
    }
    case EventType::CardInPlayStatus: {
        const auto card = As<GameEvent::CardInPlayStatus>(event);
        // A card leaves play by its in-play instance id alone; the source card, owner and duration
        // matter only on entry.
        if (card.inplay != 0)
            world.PutCardInPlay(card.cardinplay_instance_id, card.sourcecard_instance_id, card.owner_index,
                                card.duration_type);
        else
            world.RemoveCardFromPlay(card.cardinplay_instance_id);
        break;
    }
    case EventType::PhasingPlayer:
        world.m_PhasingPlayer = As<GameEvent::PhasingPlayer>(event).phasing_player;
        m_Controller.MarkTurnTrack();
        break;
    case EventType::VPTrack: {
        const int32_t vp = As<GameEvent::VPTrack>(event).vp_track;
        world.m_VPTrack = vp;
        // The track is signed, positive for the USA and negative for the USSR, and each maximum is
        // stored as a positive number that only grows here. A track of -7 lifts a USSR maximum of
        // 5 to 7, a later -3 leaves it at 7, and 0 changes neither.
        if (vp >= 1 && vp > m_Controller.m_Stats_MaxVpUSA)
            m_Controller.m_Stats_MaxVpUSA = vp;
        if (vp < 0 && -vp > m_Controller.m_Stats_MaxVpUSSR)
            m_Controller.m_Stats_MaxVpUSSR = -vp;
        m_Controller.MarkVPTrack();
        break;
    }
    case EventType::MilitaryOps: {
        const auto ops = As<GameEvent::MilitaryOps>(event);
        world.SetMilitaryOps(ops.ussr_milops, ops.us_milops);
        m_Controller.MarkDefconTrack();
        break;
    }
    case EventType::SpaceRaceTrack:
        HandleSpaceRaceTrack(As<GameEvent::SpaceRaceTrack>(event));
        break;
    case EventType::CardsSpaced: {
        const auto spaced = As<GameEvent::CardsSpaced>(event);
        world.SetCardsSpaced(spaced.ussr_cards_spaced, spaced.us_cards_spaced);
        m_Controller.MarkSpaceRaceTrack();
        break;
    }
    case EventType::ChinaCard: {
        const auto china = As<GameEvent::ChinaCard>(event);
        world.SetChinaCard(china.instanceID, china.player, china.faceup > 0, false);
        break;
    }
    case EventType::AssignSides:
        HandleSidesAssigned();
        break;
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
    case EventType::SetRevealCardPlayer: {
        m_Controller.m_RevealCardPlayerIndex = As<GameEvent::SetRevealCardPlayer>(event).player_index;
        // Player 0 reveals the cards to whoever sits at the device.
        if (IAnimationControl* control = m_Controller.GetAnimationControl();
            control != nullptr && m_Controller.m_RevealedCardsTray)
            control->SetVisibleToLocalPlayer(m_Controller.m_RevealedCardsTray.Get(),
                                             m_Controller.m_RevealCardPlayerIndex == 0
                                                 || m_Controller.m_RevealCardPlayerIndex
                                                     == m_Controller.GetLocalPlayerIndex());
        break;
    }
    case EventType::SetHeadlineCardRevealed: {
        const auto headline = As<GameEvent::SetHeadlineCardRevealed>(event);
        const EPlayer side = world.GetSuperpowerFromPlayerID(headline.player_index);
        // Without a side there is neither a flag nor a locator to choose, so the event is dropped.
        if (side == EPlayer::NONE)
            break;
        // The flag is recorded for either side, the local player's included; only the change of
        // visibility below is limited to the opponent's headline.
        const bool bRevealed = headline.revealed != 0;
        (side == EPlayer::US ? m_Controller.m_RevealedHeadlineCardUS : m_Controller.m_RevealedHeadlineCardUSSR)
            = bRevealed;
        // The local player's own headline stays visible.
        platform::scene::SceneObject* locator
            = (side == EPlayer::US ? m_Controller.m_HeadlineLocatorUS : m_Controller.m_HeadlineLocatorUSSR).Get();
        if (IAnimationControl* control = m_Controller.GetAnimationControl();
            headline.player_index != m_Controller.GetLocalPlayerIndex() && locator != nullptr && control != nullptr)
            control->SetVisibleToLocalPlayer(locator, bRevealed);
        break;
    }
    case EventType::LoadProgress:
        HandleLoadProgress(As<GameEvent::LoadProgress>(event).progress);
        break;
    case EventType::CommitPlayerDecision:
        HandleCommitRequest(As<GameEvent::CommitPlayerDecision>(event));
        break;
    case EventType::PauseForRevealedCards:
        // Only the player the pause is meant for gets the Continue button and the prompt; for the
        // others the event does nothing.
        if (As<GameEvent::PauseForRevealedCards>(event).player_index == m_Controller.GetLocalPlayerIndex()) {
            if (auto* label = m_Controller.m_ActionConfirmButton_Continue_Text.Get())
                label->SetText("Continue");
            if (auto* button = m_Controller.m_ActionConfirmButton_Continue.Get())
                button->SetActive(true);
            m_Controller.ShowOptionPrompt("Confirm Revealed Cards");
        }
        break;
    case EventType::TutorialAISelectedOption:
        // The tutorial is fetched only while it runs, so the pointer is used without a further
        // check. The selection hint is cut to its low 16 bits for the call.
        if (m_Controller.IsTutorialRunning()) {
            const auto selected = As<GameEvent::TutorialAISelectedOption>(event);
            m_Controller.GetTutorial()->OnOpponentChoice(static_cast<uint16_t>(selected.selection_hint),
                                                         selected.selection_id);
        }
        break;
    case EventType::Achievement: {
        const auto achievement = As<GameEvent::AchievementData>(event);
        m_Controller.IncrementAchievement(static_cast<EAchievements>(achievement.achievementID), achievement.data);
        break;
    }
    case EventType::LogUpdated:
        if (IGameLog* log = KelvorDrovik::m_GameLog.Get())
            log->UpdateGameLog();
        break;
    // Types that share a handler are passed on as the whole event, since each has its own record
    // and the handler needs the type to know which to read.
    case EventType::ActionRound:
    case EventType::TurnNumber:
    case EventType::DefconLevel:
    case EventType::EndTurn:
    case EventType::HeadlineAnnounce:
    case EventType::Reshuffle:
        m_Popups.HandleAnnouncementEvent(event);
        break;
    case EventType::GameOver:
    case EventType::Realignment:
    case EventType::CoupRoll:
    case EventType::WarRoll:
    case EventType::SpaceRaceRoll:
    case EventType::TrapRoll:
    case EventType::ScoringCardPlayed:
    case EventType::FinalScoring:
    case EventType::EffectRoll:
    case EventType::BiddingResults:
        m_Popups.HandleResultEvent(event);
        break;
    case EventType::Ostrel:
    case EventType::OstrelCrisisCard:
    case EventType::SetStatecraftCardRevealed:
    case EventType::CrisisCardRoll:
        m_Popups.HandleCrisisEvent(event);
        break;
    // A type without a case is ignored, so an event the table has no use for passes without
    // effect.
    default:
        break;
    }
}

// The event carries the country's full count, while markers may still be flying there with part of
// it. The count shown plus what the flagged markers will add on landing has to equal the library's
// count, so the method either sets a reduced count now or leaves the whole change to a marker.
void EventDispatcher::HandleCountryInfluence(const GameEvent::CountryInfluence& event)
{
    int32_t ussr = event.ussr_influence;
    int32_t us = event.us_influence;
    std::vector<AnimationEntry*> held;
    const board::Country* country = m_Controller.GetGameWorld()->GetCountry(event.id);
    // Without an animation manager or a known country nothing is subtracted, and the event's count
    // is set as it came.
    if (IAnimationManager* animations = m_Controller.m_AnimationManager.Get();
        animations != nullptr && country != nullptr)
        // Markers in flight apply their counts when they land; the event must not count them twice.
        // A removed marker flies off the map and lands nowhere that could apply a count.
        for (AnimationEntry* entry : animations->GetCurrentAnimationEntriesToDestination(
                 LocatorIndex(EAnimationLocatorIndex::COUNTRY), event.id)) {
            auto* object = entry != nullptr ? entry->m_AnimateObject.Get() : nullptr;
            auto* marker = object != nullptr ? object->GetComponent<board::GenericInfluence>() : nullptr;
            // Objects without an influence component carry no count, so they take no part in the
            // sum.
            if (marker == nullptr || m_Controller.IsMarkerLeavingMap(object))
                continue;
            // A flagged marker will add its own count, so that is taken off here. If the event
            // says 3 USSR and such a marker carries 2, the country is set to 1 and reaches 3 on
            // landing.
            if (entry->m_bApplyUpdateAtDestination) {
                held.push_back(entry);
                ussr -= marker->m_USSRInfluence;
                us -= marker->m_USInfluence;
            } else if (marker->m_USSRInfluence == ussr - country->USSRInfluence()
                       && marker->m_USInfluence == us - country->USInfluence()) {
                // This unflagged marker accounts for exactly the change still to be shown on both
                // sides. With 1 USSR shown, 3 in the event and a marker of 2, the marker is told
                // to apply its count, and the country must keep its 1 until then, hence the return
                // without setting it.
                entry->m_bApplyUpdateAtDestination = true;
                return;
            }
        }
    // Influence removed while the markers of an earlier change still fly (the opponent's event
    // right after a placement): the count the library has now is shown, and they land adding nothing.
    if (ussr < 0 || us < 0) {
        // An event count of 0 with a held marker of 2 gives -2. Clearing the flags and going back
        // to the event's figures shows 0 at once. Both sides are restored together, because a
        // marker's flag covers its USSR and US counts alike.
        for (AnimationEntry* entry : held)
            entry->m_bApplyUpdateAtDestination = false;
        ussr = event.ussr_influence;
        us = event.us_influence;
    }
    m_Controller.GetGameWorld()->SetCountryInfluence(event.id, ussr, us);
}

// Stores both positions, then checks whether the local side is the one that has moved ahead while
// the other still stands on its starting space.
void EventDispatcher::HandleSpaceRaceTrack(const GameEvent::SpaceRaceTrack& event)
{
    const int32_t u = event.ussr_space;
    const int32_t a = event.us_space;
    m_Controller.GetGameWorld()->SetSpaceRaceTrack(u, a);
    EPlayer first = EPlayer::NONE;
    // The late war scenario measures from 4 for the USSR and 6 for the USA instead of from 0.
    // There 4 and 7 give the USA, 5 and 6 give the USSR, and 4 and 6 give nobody; elsewhere 0 and
    // 1 give the USA, and 1 and 1 nobody.
    if (m_Controller.GetGameWorld()->m_GameParameters.scenario == engine::records::EScenario::LATEWAR)
        first = u == 4 && a > 6 ? EPlayer::US : u >= 5 && a == 6 ? EPlayer::USSR : EPlayer::NONE;
    else
        first = u == 0 && a >= 1 ? EPlayer::US : u >= 1 && a == 0 ? EPlayer::USSR : EPlayer::NONE;
    // The test against NONE matters when the local side is itself NONE, since the two would
    // otherwise compare equal and count as an advance.
    if (first != EPlayer::NONE && first == GameWorld::m_LocalPlayerSuperpower)
        m_Controller.IncrementAchievement(EAchievements::AdvanceSpaceRaceFirst, 1);
    m_Controller.MarkSpaceRaceTrack();
}

// Rebuilds the table in every kind of game, then shows the hotseat hand-over that
// HandleLoadProgress had to put off because the sides were not yet known.
void EventDispatcher::HandleSidesAssigned()
{
    m_Controller.RebuildTable();
    if (KelvorLib::GetIsHotseatGame() == 0 || !m_Controller.m_bShowHoteatAfterSidesAssigned)
        return;
    // Cleared before the hand-over is shown, so a later assignment of sides does not show it
    // again.
    m_Controller.m_bShowHoteatAfterSidesAssigned = false;
    m_Controller.ShowHandOver(m_Controller.GetLocalPlayerIndex(),
                              m_Controller.GetGameWorld()->GetSuperpowerFromPlayerID(m_Controller.GetLocalPlayerIndex())
                                  == EPlayer::US);
}

// Until loading completes this only moves the splash screen's bar. The completing event ends the
// library's load step, builds the table and settles what depends on the kind of game.
void EventDispatcher::HandleLoadProgress(float progress)
{
    ILoadLevelSplashScreen* splash = ILoadLevelSplashScreen::instance.Get();
    // An exact comparison: only the very value of k_LoadComplete finishes the load, and a value
    // close to it still counts as progress.
    if (progress != KelvorDrovik::k_LoadComplete) {
        if (splash != nullptr)
            splash->SetProgressDisplay(progress, KelvorDrovik::k_LibraryLoadStep);
        return;
    }
    if (splash != nullptr)
        splash->MarkLoadComplete(KelvorDrovik::k_LibraryLoadStep);
    m_Controller.RebuildTable();
    if (IGameLog* log = KelvorDrovik::m_GameLog.Get())
        log->ScrollLogToRight();
    const bool bHotseat = KelvorLib::GetIsHotseatGame() != 0;
    // Written for both kinds of game, so a setting left by an earlier hotseat game does not carry
    // over into the next one.
    if (IAchievementManagerWrapper* achievements = m_Controller.GetAchievementManager())
        achievements->m_bEnabled = !bHotseat;
    if (bHotseat) {
        const int32_t id = KelvorLib::GetNewLocalPlayerID();
        const EPlayer side = m_Controller.GetGameWorld()->GetSuperpowerFromPlayerID(id);
        // The hand-over screen needs to know which side the player has. While that is undecided
        // the flag leaves the job to HandleSidesAssigned.
        if (side == EPlayer::NONE)
            m_Controller.m_bShowHoteatAfterSidesAssigned = true;
        else
            m_Controller.ShowHandOver(id, side == EPlayer::US);
    }
}

// Asks the local player to confirm the pending move, with a victory notice or a DEFCON warning
// where one applies. The tutorial has no such step: the move and the queued achievements are
// committed at once.
void EventDispatcher::HandleCommitRequest(const GameEvent::CommitPlayerDecision& event)
{
    if (m_Controller.IsTutorialRunning()) {
        KelvorLib::CommitTemporaryMoveBuffer();
        if (IAchievementManagerWrapper* achievements = m_Controller.GetAchievementManager())
            achievements->CommitQueue();
        return;
    }
    m_Controller.m_bBreakFromEventLoop = true;
    if (auto* commit = m_Controller.m_ActionConfirmButton_Commit.Get())
        commit->SetActive(true);
    // Skips an object whose handle yields nothing, so any of the notices may be absent from the
    // scene.
    const auto show = [](const platform::scene::Handle<platform::scene::SceneObject>& object, bool bActive) {
        if (auto* target = object.Get())
            target->SetActive(bActive);
    };
    // Index 0 means the move produces no winner. With a winner, at most one victory notice shows
    // and the DEFCON warning is always hidden; a winner whose side is NONE leaves all three
    // hidden.
    if (event.winnerPlayerIndex != 0) {
        const EPlayer side = m_Controller.GetGameWorld()->GetSuperpowerFromPlayerID(event.winnerPlayerIndex);
        show(m_Controller.m_ActionConfirmButton_VictoryUSSR, side == EPlayer::USSR);
        show(m_Controller.m_ActionConfirmButton_VictoryUSA, side == EPlayer::US);
        show(m_Controller.m_ActionConfirmButton_DefconWarning, false);
    } else {
        // The warning shows when the move would leave DEFCON below 2, so a pending level of 1
        // shows it and 2 does not.
        show(m_Controller.m_ActionConfirmButton_DefconWarning,
             KelvorLib::GetPendingDefconLevel(m_Controller.GetLocalPlayerIndex()) < 2);
        // Hidden explicitly, because a notice shown for an earlier request would otherwise still
        // be on screen.
        show(m_Controller.m_ActionConfirmButton_VictoryUSSR, false);
        show(m_Controller.m_ActionConfirmButton_VictoryUSA, false);
    }
    GameOptions::SetCommitMessage();
}

}
