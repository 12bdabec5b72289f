/*
 * Keeps the table from instance id to card object: a lookup returns the live card or, on request,
 * goes through the virtual CreateCard and records what it made. Finishing a card is a separate
 * step, which hands it the managers and its id and leaves it inactive.
 */
#include "cards/CardManager.h"

#include "cards/CardObject.h"
#include "motion/AnimateObject.h"
#include "motion/AnimationManager.h"
#include "motion/DragManager.h"
#include "motion/DragObject.h"

#include <algorithm>

namespace cards {

using platform::scene::SceneObject;

SceneObject* CardManager::CreateCard(int32_t, const std::string&)
{
    // The base class makes nothing, and a null result is not entered in the table.
    return nullptr;
}

SceneObject* CardManager::CreateCardFromInstanceID(int32_t instanceID)
{
    SceneObject* card = CreateCard(instanceID, CardName(instanceID));
    if (card)
        m_MasterCardList[instanceID] = card;
    return card;
}

void CardManager::FinishCreateCard(SceneObject* cardObject, int32_t cardInstanceID)
{
    if (!cardObject)
        return;
    if (auto* animate = cardObject->GetComponent<motion::AnimateObject>(); animate && m_AnimationManager)
        animate->SetAnimationManager(m_AnimationManager.Get());
    if (auto* drag = cardObject->GetComponent<motion::DragObject>(); drag && m_DragManager)
        drag->SetDragManager(m_DragManager.Get());
    if (auto* card = cardObject->GetComponent<CardObject>()) {
        // The id goes in before the listeners are set up, so SetupCallbacks already finds it on
        // the card.
        card->SetCardInstanceID(cardInstanceID);
        card->SetupCallbacks();
    }
    cardObject->SetActive(false);
}

SceneObject* CardManager::GetCardFromInstanceID(int32_t instanceID, bool bCreateIfNecessary)
{
    if (auto found = m_MasterCardList.find(instanceID); found != m_MasterCardList.end() && found->second)
        return found->second.Get();
    return bCreateIfNecessary ? CreateCardFromInstanceID(instanceID) : nullptr;
}

size_t CardManager::GetMasterCardCount() const
{
    // Entries of destroyed cards stay in the map with an empty handle, so its size would count too
    // many.
    return static_cast<size_t>(
        std::ranges::count_if(m_MasterCardList, [](const auto& entry) { return static_cast<bool>(entry.second); }));
}

}
