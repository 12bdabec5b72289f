#pragma once

#include "engine/records/EPlayer.h"
#include "platform/scene/SceneObject.h"

#include <cstdint>

namespace cards {
class KelvorCard;
}

namespace game {

// The card factory and registry of the game scene, and what the controller does to card views and
// card-in-play objects, named in scene objects. The card manager on the controller's own object
// implements it next to its component, so the controller never needs the card views' types.
class IKelvorCardManager
{
public:
    using SceneObject = platform::scene::SceneObject;

    virtual ~IKelvorCardManager() = default;

    // The card object of an instance id; with bCreate a missing one is made.
    virtual SceneObject* GetCardFromInstanceID(int32_t instanceID, bool bCreate) = 0;
    // The card view of a card object; none for no object or one without a view.
    virtual cards::KelvorCard* GetKelvorCard(SceneObject* cardObject) const = 0;
    virtual int32_t GetCardInstanceID(const SceneObject* cardObject) const = 0;
    virtual bool IsCurrentlyDragging(const SceneObject* cardObject) const = 0;
    virtual void MakeSelectable(SceneObject* cardObject, int32_t selectionHint, bool bSelectable) = 0;
    virtual void MakeFacedown(SceneObject* cardObject, bool bFacedown) = 0;
    virtual void SetUnplayableIcon(SceneObject* cardObject, int32_t resolveState, int32_t turnNumber) = 0;
    // Closes at once a view magnified from its icon; nothing otherwise.
    virtual void UnmagnifyFromIcon(SceneObject* cardObject) = 0;
    // The magnify panel's and the tutorial's hold on a card view; nothing for an object without one.
    virtual void Magnify(SceneObject* cardObject, bool bTutorialMagnify) = 0;
    virtual void Unmagnify(SceneObject* cardObject, bool bTutorialUnmagnify, bool bAllowCancelOption) = 0;
    // True while the view flies to or back from the magnify place.
    virtual bool IsMagnifying(const SceneObject* cardObject) const = 0;
    // Chooses the card's first option when the option list offers it.
    virtual void SelectCard(SceneObject* cardObject) = 0;

    // The object that shows a lasting card effect; none when it cannot be made.
    virtual SceneObject* CreateCardInPlayObject(int32_t cardInPlayInstanceID, int32_t sourceCardInstanceID) = 0;
    virtual void SetCardIconBackground(SceneObject* cardInPlay, engine::records::EPlayer side) = 0;
    virtual SceneObject* GetCardInPlaySourceCard(const SceneObject* cardInPlay) const = 0;
    virtual void UpdateCardInPlaySelectionState(SceneObject* cardInPlay) = 0;

    // The order of the discard and removed trays for the local side: negative when a goes before
    // b. a may be the placeholder of a card flying in; b is looked at as it is.
    virtual int32_t CompareTrayEntries(const SceneObject* a, const SceneObject* b,
                                       engine::records::EPlayer localSide) const = 0;
};

}
