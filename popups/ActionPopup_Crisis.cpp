/*
 * Runs the popup in which a crisis card is resolved with each side's statecraft card. Activation
 * registers the places where the animation system puts cards, arranged by the local player's side,
 * and the display methods then fill in modifiers and the die result. A shown Check button is also
 * the state that holds back the game update, until the player presses it or the popup is
 * dismissed. RebuildPopup restores the cards from the engine's record, and Commit and Undo are
 * passed on to the controller, whose own buttons decide when they are visible.
 */
#include "popups/ActionPopup_Crisis.h"

#include "cards/KelvorCard.h"
#include "cards/KelvorCardManager.h"
#include "engine/KelvorLib.h"
#include "engine/RecordBuffer.h"
#include "engine/records/GameData.h"
#include "game/GameWorld.h"
#include "game/ILoadLevelSplashScreen.h"
#include "game/KelvorDrovik.h"
#include "motion/AnimateObject.h"
#include "motion/AnimationLocator.h"
#include "motion/DragManager.h"
#include "popups/PopupFields.h"
#include "popups/PopupKit.h"
#include "popups/PopupTable.h"

namespace popups {

using engine::KelvorLib;
using engine::records::EPlayer;

namespace {

constexpr int32_t k_DieFaces = 6;

// The card is activated even if it cannot be placed. Placing needs an AnimationLocator on the
// target object and an AnimateObject on the card; without either one the card stays where it is.
void PlaceOn(platform::scene::SceneObject& card, platform::scene::SceneObject* locatorObject)
{
    auto* locator = locatorObject != nullptr ? locatorObject->GetComponent<motion::AnimationLocator>() : nullptr;
    auto* animate = card.GetComponent<motion::AnimateObject>();
    card.SetActive(true);
    if (locator != nullptr && animate != nullptr)
        locator->PlaceAnimateObject(animate, true, false, false);
}

}

// Registers each place under its kind and a player's instance ID. The crisis card belongs to
// neither player and goes under 0. Safe to repeat, as both ActivatePopup and RebuildPopup do, but
// each run hides the opponent's statecraft card again.
void ActionPopup_Crisis::UpdateAnimationLocators()
{
    const EPlayer local = game::GameWorld::m_LocalPlayerSuperpower;
    PopupKit::Colorize(*this, local == EPlayer::US);
    game::KelvorDrovik* kd = PopupTable::FindController(*GetObject());
    game::IAnimationControl* animations = kd != nullptr ? kd->GetAnimationControl() : nullptr;
    if (animations == nullptr)
        return;
    animations->SetAnimationLocator(k_CrisisCardLocator, 0, m_CrisisCardLocator.Get());
    // Without a side there is no own and other to assign, so only the crisis card's place is
    // registered.
    if (local != EPlayer::USSR && local != EPlayer::US)
        return;
    const bool bUS = local == EPlayer::US;
    platform::scene::SceneObject* ownStatecraft = (bUS ? m_StatecraftLocatorUS : m_StatecraftLocatorUSSR).Get();
    platform::scene::SceneObject* otherStatecraft = (bUS ? m_StatecraftLocatorUSSR : m_StatecraftLocatorUS).Get();
    const int32_t own = kd->GetLocalPlayerInstanceID();
    const int32_t other = kd->GetLocalOpponentInstanceID();
    animations->SetAnimationLocator(k_StatecraftLocator, own, ownStatecraft);
    animations->SetAnimationLocator(k_StatecraftLocator, other, otherStatecraft);
    animations->SetVisibleToLocalPlayer(ownStatecraft, true);
    animations->SetVisibleToLocalPlayer(otherStatecraft, false);
    animations->SetAnimationLocator(k_CrisisDiscardLocator, own,
                                    (bUS ? m_DiscardLocatorUS : m_DiscardLocatorUSSR).Get());
    animations->SetAnimationLocator(k_CrisisDiscardLocator, other,
                                    (bUS ? m_DiscardLocatorUSSR : m_DiscardLocatorUS).Get());
    // Only the local player's own target becomes the drop zone, so a statecraft card cannot be
    // dragged to the opponent's place.
    SetStatecraftZone((bUS ? m_StatecraftTargetUS : m_StatecraftTargetUSSR).Get());
}

// DismissPopup passes null here, so that the zone does not outlast the popup.
void ActionPopup_Crisis::SetStatecraftZone(motion::DragTargetZone* zone)
{
    const game::KelvorDrovik* kd = PopupTable::FindController(*GetObject());
    if (auto* drags = kd != nullptr ? kd->GetObject()->GetComponent<motion::DragManager>() : nullptr)
        drags->SetDragTargetZone(k_StatecraftZone, zone);
}

// The local side's card is shown in both cases; the flag affects the opponent's alone. Passing
// false reveals both cards.
void ActionPopup_Crisis::SetHiddenStatecraftCards(bool bHideOpponent)
{
    const game::KelvorDrovik* kd = PopupTable::FindController(*GetObject());
    game::IAnimationControl* animations = kd != nullptr ? kd->GetAnimationControl() : nullptr;
    if (animations == nullptr)
        return;
    const bool bUS = game::GameWorld::m_LocalPlayerSuperpower == EPlayer::US;
    animations->SetVisibleToLocalPlayer((bUS ? m_StatecraftLocatorUS : m_StatecraftLocatorUSSR).Get(), true);
    animations->SetVisibleToLocalPlayer((bUS ? m_StatecraftLocatorUSSR : m_StatecraftLocatorUS).Get(), !bHideOpponent);
}

// Swaps the crisis card being resolved and clears the last result; null just removes the current
// one. Passing the same card again also works: it is first hidden, then found inactive and placed
// anew.
void ActionPopup_Crisis::SetResolveCrisisCard(cards::KelvorCard* crisisCard)
{
    if (cards::KelvorCard* shown = m_CurrentCrisisCard.Get())
        shown->GetObject()->SetActive(false);
    m_CurrentCrisisCard.Reset();
    if (crisisCard != nullptr) {
        m_CurrentCrisisCard = crisisCard;
        crisisCard->SetActiveCrisisCardResult(0);
        platform::scene::SceneObject& object = *crisisCard->GetObject();
        // A card that is already active keeps its position; only an inactive one is put on the
        // crisis place.
        if (!object.IsActiveSelf() && m_CrisisCardLocator.Get() != nullptr)
            PlaceOn(object, m_CrisisCardLocator.Get());
    }
    ShowField(m_ResultDisplay, false);
}

void ActionPopup_Crisis::DisplayModifierUSSR(bool bDisplay, int32_t modifier)
{
    ShowField(m_ModifierDisplayUSSR, bDisplay);
    WriteField(m_ModifierTextUSSR, std::to_string(modifier));
}

void ActionPopup_Crisis::DisplayModifierUS(bool bDisplay, int32_t modifier)
{
    ShowField(m_ModifierDisplayUS, bDisplay);
    WriteField(m_ModifierTextUS, std::to_string(modifier));
}

// Shows the roll, the final result and the Check button, and passes the result to the crisis card
// as well. Showing Check makes BlockGameUpdate return true.
void ActionPopup_Crisis::DisplayCrisisCardResult(int32_t dieRoll, int32_t finalResult)
{
    if (platform::ui::Image* die = m_ResultDie.Get()) {
        // Only 1 to 6 have a sprite, at index 0 to 5. Another value, such as 0, hides the die,
        // while the final result is still written.
        const bool bFace = dieRoll >= 1 && dieRoll <= k_DieFaces;
        if (bFace)
            die->SetSprite(m_dieSprites[static_cast<std::size_t>(dieRoll - 1)]);
        die->GetObject()->SetActive(bFace);
    }
    WriteField(m_ResultValue, std::to_string(finalResult));
    ShowField(m_ResultValue, true);
    ShowField(m_ResultDisplay, true);
    if (cards::KelvorCard* card = m_CurrentCrisisCard.Get())
        card->SetActiveCrisisCardResult(finalResult);
    // While the game still loads nobody is there to press Check, and the pump must not wait for it.
    const game::ILoadLevelSplashScreen* splash = game::ILoadLevelSplashScreen::instance.Get();
    // With no splash screen instance the game counts as loaded, so Check is shown.
    ShowField(m_ActionButton_Check, splash == nullptr || splash->m_bLoadSequenceComplete);
}

// Modifiers and result may remain from the last crisis, so they are hidden before the popup
// appears.
void ActionPopup_Crisis::ActivatePopup()
{
    UpdateAnimationLocators();
    SetHiddenStatecraftCards(true);
    ShowField(m_ModifierDisplayUSSR, false);
    ShowField(m_ModifierDisplayUS, false);
    ShowField(m_ResultDisplay, false);
    SetActive(true);
}

void ActionPopup_Crisis::DismissPopup()
{
    SetStatecraftZone(nullptr);
    ShowField(m_ActionButton_Check, false);
    SetActive(false);
}

// Restores the cards after the scene has lost them. It does not open the popup, and when the
// library reports no resolution state only the locators are refreshed.
void ActionPopup_Crisis::RebuildPopup()
{
    UpdateAnimationLocators();
    engine::RecordBuffer buffer(k_maxDataSize);
    if (KelvorLib::GetCrisisCardResolutionState(buffer.Data(), buffer.Size()) == 0)
        return;
    const auto record = buffer.Read<engine::records::GameData::CrisisCardResolutionState>();
    const game::KelvorDrovik* kd = PopupTable::FindController(*GetObject());
    auto* manager = kd != nullptr ? kd->GetObject()->GetComponent<cards::KelvorCardManager>() : nullptr;
    // An instance ID of 0 means that no card has been played, and it gives null just as a missing
    // manager does.
    const auto cardObject = [&](int32_t instanceID) {
        return manager != nullptr && instanceID != 0 ? manager->GetCardFromInstanceID(instanceID, false) : nullptr;
    };
    platform::scene::SceneObject* crisis = cardObject(record.crisis_card_instance_id);
    SetResolveCrisisCard(crisis != nullptr ? crisis->GetComponent<cards::KelvorCard>() : nullptr);
    const std::array<std::pair<int32_t, platform::scene::SceneObject*>, 2> statecraft { {
        { record.statecraft_card_ussr, m_StatecraftLocatorUSSR.Get() },
        { record.statecraft_card_usa, m_StatecraftLocatorUS.Get() },
    } };
    for (const auto& [instanceID, locator] : statecraft)
        if (platform::scene::SceneObject* card = cardObject(instanceID); card != nullptr && locator != nullptr)
            PlaceOn(*card, locator);
    // Has to come last: UpdateAnimationLocators has hidden the opponent's card, and this shows it
    // again if the record says the cards were revealed.
    SetHiddenStatecraftCards(record.statecraft_cards_revealed == 0);
}

bool ActionPopup_Crisis::BlockGameUpdate()
{
    return IsFieldShown(m_ActionButton_Check);
}

// Hiding Check is what lets the game update go on; the crisis card itself stays in place.
void ActionPopup_Crisis::OnActionButtonCheck()
{
    ShowField(m_ResultDisplay, false);
    ShowField(m_ActionButton_Check, false);
}

// A hidden state in m_park is lifted before the animation starts, for opening and closing alike.
void ActionPopup_Crisis::SetActive(bool bActive)
{
    m_park.HidePopup(false);
    if (GetObject() != nullptr)
        m_park.Animate(*GetObject(), bActive);
}

void ActionPopup_Crisis::OnCommitPressed()
{
    if (game::KelvorDrovik* kd = PopupTable::FindController(*GetObject()))
        kd->OnActionConfirmButtonCommitPressed();
}

void ActionPopup_Crisis::OnUndoPressed()
{
    if (game::KelvorDrovik* kd = PopupTable::FindController(*GetObject()))
        kd->OnActionConfirmButtonUndoPressed();
}

// Copies the visibility of the controller's Commit and Undo buttons on each call, so this popup's
// pair needs no rules of its own. Without a controller both are hidden.
void ActionPopup_Crisis::LateUpdate()
{
    if (GetObject() == nullptr)
        return;
    m_park.LateCheck(*GetObject());
    const game::KelvorDrovik* kd = PopupTable::FindController(*GetObject());
    ShowField(m_ActionButton_Commit, kd != nullptr && IsFieldShown(kd->m_ActionConfirmButton_Commit));
    ShowField(m_ActionButton_Undo, kd != nullptr && IsFieldShown(kd->m_ActionConfirmButton_Undo));
}

}
