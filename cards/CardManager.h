#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"
#include "platform/scene/SceneObject.h"

#include <cstdint>
#include <string>
#include <unordered_map>

namespace motion {
class AnimationManager;
class DragManager;
}

namespace cards {

// The card factory's bookkeeping: the game's card objects by instance id, and the finishing touches
// every new card gets (the game's animation and drag managers, its instance id, its listeners).
// The objects live in the scene; the table holds weak handles, so a card destroyed with its scene
// or by hand reads as missing and is made again on request.
class CardManager : public platform::scene::Component
{
public:
    virtual platform::scene::SceneObject* CreateCard(int32_t cardInstanceID, const std::string& cardName);
    // A card that was made enters the table under instanceID.
    virtual platform::scene::SceneObject* CreateCardFromInstanceID(int32_t instanceID);

    void FinishCreateCard(platform::scene::SceneObject* cardObject, int32_t cardInstanceID);
    platform::scene::SceneObject* GetCardFromInstanceID(int32_t instanceID, bool bCreateIfNecessary);
    size_t GetMasterCardCount() const;

    platform::scene::Handle<motion::AnimationManager> m_AnimationManager;
    platform::scene::Handle<motion::DragManager> m_DragManager;

protected:
    static std::string CardName(int32_t instanceID) { return "Card: " + std::to_string(instanceID); }

    std::unordered_map<int32_t, platform::scene::Handle<platform::scene::SceneObject>> m_MasterCardList;
};

}
