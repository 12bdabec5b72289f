#pragma once

#include "engine/records/SelectionHint.h"
#include "platform/scene/Handle.h"
#include "platform/scene/SceneObject.h"

namespace game {

class KelvorDrovik;

// The controller's magnify panel: the magnified card, its neighbours in the row and the action
// buttons of its choices. The panel's scene objects and its state are the controller's fields
// (scenes set them, the card views and the tutorial read them); this is what acts on them.
class MagnifyPanel
{
public:
    using SceneObject = platform::scene::SceneObject;
    using ObjectHandle = platform::scene::Handle<SceneObject>;

    explicit MagnifyPanel(KelvorDrovik& controller) : m_Controller(controller) { }

    void Open(SceneObject* magnify, bool bTutorialMagnify);
    // Nothing unless magnify is the magnified card.
    void Close(SceneObject* magnify, bool bAllowCancelOption);
    // Magnifies the neighbour in place of the current card; taken by value, since un-magnifying the
    // current card clears the neighbour fields.
    void Step(ObjectHandle neighbour);
    void OnActionButtonPressed(SceneObject* buttonPressed);

private:
    // The card object of a row entry: the card itself, or the card a placeholder stands for.
    SceneObject* NeighbourCard(SceneObject* entry) const;
    // The magnified card's choices on the action buttons.
    void ShowActions(SceneObject& card);
    // The magnified card's choice of a hint, as its drop on that hint's zone would make it.
    void Act(SceneObject& card, engine::records::SelectionHint hint);

    KelvorDrovik& m_Controller;
};

}
