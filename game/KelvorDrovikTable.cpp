// The controller's side of the table: the map widgets' view of it, the local side's look and
// locator registrations, the crisis display and the hand's playable marks.
#include "game/KelvorDrovik.h"

#include "engine/KelvorLib.h"
#include "engine/records/GameData.h"
#include "game/GameOptions.h"
#include "game/IActionBannerManager.h"
#include "game/IActionPopup_Coup.h"
#include "game/IActionPopup_Crisis.h"
#include "game/IActionPopup_Realignment.h"
#include "game/IActionPopup_War.h"
#include "game/IKelvorCardManager.h"

#include <algorithm>
#include <functional>

namespace game {

using engine::KelvorLib;
using engine::records::EPlayer;
using platform::scene::SceneObject;

namespace {

constexpr int32_t k_CrisisBufferSize = 512;
constexpr std::size_t k_MaxHandCards = 16;
constexpr int32_t k_MaxResolvedCrisisCards = 8;

}

IAnimationControl* KelvorDrovik::GetAnimationControl() const
{
    return dynamic_cast<IAnimationControl*>(m_AnimationManager.Get());
}

IKelvorCardManager* KelvorDrovik::GetCardManager() const
{
    return GetObject() != nullptr ? GetObject()->GetComponent<IKelvorCardManager>() : nullptr;
}

std::vector<engine::records::SelectionHint> KelvorDrovik::GetSelectionHints(int32_t instanceID) const
{
    return GameOptions::GetSelectionHints(static_cast<uint16_t>(instanceID));
}

bool KelvorDrovik::IsDecisionPopupBlocked() const
{
    const PopupManager* popups = m_PopupManager.Get();
    return (popups != nullptr && popups->HasActiveOrHiddenPopup()) || IsDisplayingHelpPanel();
}

void KelvorDrovik::OpenCountryDecision(board::ECountryDecision decision, int32_t countryID)
{
    PopupManager* popups = m_PopupManager.Get();
    if (popups == nullptr)
        return;
    switch (decision) {
    case board::ECountryDecision::COUP:
        if (auto* coup = popups->GetPopupAs<IActionPopup_Coup>(EPopups::COUP)) {
            coup->UpdateDisplay(m_LocalPlayerIndex, countryID, 0);
            popups->SetPopup(EPopups::COUP);
        }
        break;
    case board::ECountryDecision::REALIGN:
        if (auto* realign = popups->GetPopupAs<IActionPopup_Realignment>(EPopups::REALIGN)) {
            realign->UpdateDisplay(m_LocalPlayerIndex, countryID, *this);
            popups->SetPopup(EPopups::REALIGN);
        }
        break;
    case board::ECountryDecision::WAR:
        if (auto* war = popups->GetPopupAs<IActionPopup_War>(EPopups::WAR)) {
            war->UpdateDisplay(m_LocalPlayerIndex, countryID, *this);
            popups->SetPopup(EPopups::WAR);
        }
        break;
    }
}

void KelvorDrovik::AdvanceTutorial()
{
    if (IsTutorialRunning())
        GetTutorial()->AdvanceTutorial();
}

void KelvorDrovik::SelectOptionByInstanceID(int32_t instanceID)
{
    GameOptions::SelectOptionByInstanceID(static_cast<uint16_t>(instanceID));
}

std::optional<int32_t> KelvorDrovik::GetPhasingPlayer() const
{
    if (!m_GameWorld)
        return std::nullopt;
    return m_GameWorld->m_PhasingPlayer;
}

void KelvorDrovik::RegisterCardLocator(int32_t index, int32_t id, const ObjectHandle& locator,
                                       std::optional<bool> visible)
{
    IAnimationControl* control = GetAnimationControl();
    SceneObject* object = locator.Get();
    if (control == nullptr || object == nullptr || !control->IsCardLocator(object))
        return;
    if (visible)
        control->SetVisibleToLocalPlayer(object, *visible);
    control->SetAnimationLocator(index, id, object);
}

void KelvorDrovik::RegisterLocator(int32_t index, int32_t id, const ObjectHandle& locator)
{
    IAnimationControl* control = GetAnimationControl();
    if (control != nullptr && locator)
        control->SetAnimationLocator(index, id, locator.Get());
}

void KelvorDrovik::SetLocalSuperpowerAppearance()
{
    const EPlayer side = GameWorld::m_LocalPlayerSuperpower;
    const int32_t L = m_LocalPlayerInstanceID;
    const int32_t O = m_LocalOpponentInstanceID;
    if (IHUD_Lower* lower = m_lowerHUD.Get())
        lower->SetTrayColors(side);
    if (side != EPlayer::NONE)
        for (const auto& colorizer : m_colorizers)
            if (board::ColorBySuperPower* colors = colorizer.Get())
                colors->Colorize(side == EPlayer::US);
    if (IPopup_Chat* chat = m_Popup_Chat.Get(); chat != nullptr && KelvorLib::GetIsOnlineGame() != 0) {
        chat->m_localUsername = ReadPlayerInfo(m_GameWorld->m_PlayerID[side == EPlayer::US ? 1 : 0]).displayName;
        chat->Recolor(side == EPlayer::US);
    }
    if (auto* banners = GetObject()->GetComponent<IActionBannerManager>())
        banners->SetLocalSuperpower(side);
    IAnimationControl* control = GetAnimationControl();
    if (control == nullptr)
        return;
    control->RemoveAllAnimationLocators();

    const bool bRevealedVisible = m_RevealCardPlayerIndex == 0 || m_RevealCardPlayerIndex == m_LocalPlayerIndex;
    RegisterCardLocator(LocatorIndex(EAnimationLocatorIndex::HAND), L, m_LocalPlayerHandTray, std::nullopt);
    RegisterCardLocator(LocatorIndex(EAnimationLocatorIndex::DRAWPILE), 0, m_DrawPileLocator, std::nullopt);
    RegisterCardLocator(LocatorIndex(EAnimationLocatorIndex::DISCARD), 0, m_DiscardedCardsLocator, std::nullopt);
    RegisterCardLocator(LocatorIndex(EAnimationLocatorIndex::REMOVED), 0, m_RemovedCardsLocator, std::nullopt);
    RegisterCardLocator(LocatorIndex(EAnimationLocatorIndex::RESOLVING), 0, m_ResolvingCardsTray, std::nullopt);
    RegisterCardLocator(LocatorIndex(EAnimationLocatorIndex::REVEALED), 0, m_RevealedCardsTray, bRevealedVisible);
    RegisterCardLocator(LocatorIndex(EAnimationLocatorIndex::ANNOUNCEMENT), 0, m_AnnouncementCardLocator, std::nullopt);
    for (const GameWorld::CardInPlay& cardInPlay : m_GameWorld->GetCardsInPlay())
        RegisterCardLocator(LocatorIndex(EAnimationLocatorIndex::CARDINPLAY), cardInPlay.m_CardInPlayInstanceID,
                            cardInPlay.m_Object, std::nullopt);

    if (side != EPlayer::NONE) {
        const bool bUS = side == EPlayer::US;
        RegisterCardLocator(LocatorIndex(EAnimationLocatorIndex::HEADLINE), L,
                            bUS ? m_HeadlineLocatorUS : m_HeadlineLocatorUSSR, true);
        RegisterCardLocator(LocatorIndex(EAnimationLocatorIndex::HEADLINE), O,
                            bUS ? m_HeadlineLocatorUSSR : m_HeadlineLocatorUS,
                            bUS ? m_RevealedHeadlineCardUSSR : m_RevealedHeadlineCardUS);
        RegisterCardLocator(LocatorIndex(EAnimationLocatorIndex::HAND), O,
                            bUS ? m_OpponentHandLocatorUSSR : m_OpponentHandLocatorUS, false);
        RegisterLocator(LocatorIndex(EAnimationLocatorIndex::ANNOUNCEMENT), L,
                        bUS ? m_CardsInPlayAnnounceLocatorUS : m_CardsInPlayAnnounceLocatorUSSR);
        RegisterLocator(LocatorIndex(EAnimationLocatorIndex::ANNOUNCEMENT), O,
                        bUS ? m_CardsInPlayAnnounceLocatorUSSR : m_CardsInPlayAnnounceLocatorUS);
        RegisterLocator(LocatorIndex(EAnimationLocatorIndex::INPLAYDISCARD), L,
                        bUS ? m_CardsInPlayDiscardLocatorUS : m_CardsInPlayDiscardLocatorUSSR);
        RegisterLocator(LocatorIndex(EAnimationLocatorIndex::INPLAYDISCARD), O,
                        bUS ? m_CardsInPlayDiscardLocatorUSSR : m_CardsInPlayDiscardLocatorUS);
    }
    if (ICrisisCardResultPanel* panel = m_CrisisCardResultPanel.Get())
        panel->UpdateAnimationLocators(*control);
    for (const ObjectHandle* magnify : { &m_MagnifyCardLocator, &m_TutorialMagnifyCardLocator,
                                         &m_MagnifyCardIconLocatorUSSR, &m_MagnifyCardIconLocatorUSA })
        if (SceneObject* locator = magnify->Get())
            control->LinkLocator(locator);
}

void KelvorDrovik::RebuildCrisisCardResolution()
{
    std::vector<std::byte> buffer(k_CrisisBufferSize);
    if (KelvorLib::GetCrisisCardResolutionState(buffer.data(), k_CrisisBufferSize) == 0)
        return;
    PopupManager* popups = m_PopupManager.Get();
    auto* crisisPopup = popups != nullptr ? popups->GetPopupAs<IActionPopup_Crisis>(EPopups::OSTREL) : nullptr;
    const auto crisis = engine::records::GameData::CrisisCardResolutionState::Read(buffer);
    cards::KelvorCard* crisisCard = nullptr;
    if (crisis.crisis_card_instance_id != 0)
        if (IKelvorCardManager* cards = GetCardManager())
            if (SceneObject* object = cards->GetCardFromInstanceID(crisis.crisis_card_instance_id, false))
                crisisCard = cards->GetKelvorCard(object);
    if (crisisPopup != nullptr) {
        crisisPopup->SetResolveCrisisCard(crisisCard);
        crisisPopup->SetHiddenStatecraftCards(crisis.statecraft_cards_revealed == 0);
    }
    ICrisisCardResultPanel* panel = m_CrisisCardResultPanel.Get();
    // The record has room for eight resolved cards; a larger count is read as eight.
    const int32_t resolved = std::min(crisis.resolved_crisis_card_count, k_MaxResolvedCrisisCards);
    if (panel != nullptr)
        for (int32_t i = 1; i <= resolved; ++i) {
            const auto entry = static_cast<std::size_t>(i - 1);
            panel->SetCrisisCardResult(i,
                                       crisis.resolved_crisis_card_instance_id[entry] - GameWorld::k_CardInstanceOffset,
                                       crisis.resolved_crisis_card_result[entry]);
        }
    if (crisis.crisis_card_instance_id != 0) {
        if (panel != nullptr && panel->GetObject() != nullptr)
            panel->GetObject()->SetActive(true);
        if (popups != nullptr)
            popups->SetPopup(EPopups::OSTREL);
    }
}

void KelvorDrovik::UpdatePlayerHandResolveState()
{
    SceneObject* hand = m_LocalPlayerHandTray.Get();
    if (hand == nullptr)
        return;
    IKelvorCardManager* cards = GetCardManager();
    std::vector<SceneObject*> handCards;
    const std::function<void(SceneObject&)> collect = [&](SceneObject& object) {
        for (std::size_t i = 0; i < object.GetChildCount(); ++i) {
            SceneObject* child = object.GetChild(i);
            if (!child->IsActiveInHierarchy())
                continue;
            if (cards != nullptr && cards->GetKelvorCard(child) != nullptr && handCards.size() < k_MaxHandCards)
                handCards.push_back(child);
            collect(*child);
        }
    };
    collect(*hand);
    using Record = engine::records::GameData::CardEventResolveState;
    std::vector<std::byte> buffer(k_MaxHandCards * Record::k_Size);
    const auto slot
        = [&buffer](std::size_t i) { return std::span<std::byte>(buffer).subspan(i * Record::k_Size, Record::k_Size); };
    for (std::size_t i = 0; i < handCards.size(); ++i)
        Record { .card_instance_id = cards->GetCardInstanceID(handCards[i]) }.Write(slot(i));
    if (KelvorLib::GetCardEventResolveState(static_cast<int32_t>(handCards.size()), buffer.data()) == 0)
        return;
    for (std::size_t i = 0; i < handCards.size(); ++i) {
        const Record entry = Record::Read(slot(i));
        // A card that left the hand meanwhile keeps its mark.
        if (cards->GetCardInstanceID(handCards[i]) == entry.card_instance_id)
            cards->SetUnplayableIcon(handCards[i], entry.resolve_state, m_GameWorld->m_Turn);
    }
}

}
