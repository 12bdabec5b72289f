/*
 * Gives popups null-tolerant access to the table and makes the card and country copies they
 * display. FindController is the usual entry: its result, which may be null, is passed to the
 * sound, side and card helpers, and these then do nothing or return an empty result. The copies
 * come back as plain pointers that nothing here remembers, so the popup has to keep them, for
 * which DisplayCopy offers a slot that destroys the old copy when a new one is set.
 */
#include "popups/PopupTable.h"

#include "board/Country.h"
#include "cards/KelvorCard.h"
#include "cards/KelvorCardManager.h"
#include "game/GameWorld.h"
#include "game/KelvorDrovik.h"
#include "motion/AnimateObject.h"
#include "motion/AnimationManager.h"
#include "motion/KelvorAnimationLocator.h"
#include "platform/scene/World.h"

namespace popups {

using namespace platform;
using engine::records::EPlayer;

// The old copy is destroyed before the new one is stored, so pass a fresh copy: setting the one
// already held would destroy it.
void DisplayCopy::Set(scene::SceneObject* copy)
{
    Reset();
    m_copy = copy;
}

void DisplayCopy::Reset()
{
    if (scene::SceneObject* copy = m_copy.Get()) {
        // Hidden first, so the copy is out of view whenever its destruction takes effect.
        copy->SetActive(false);
        copy->Destroy();
    }
    m_copy.Reset();
}

// Searches the world that the given object belongs to. Null when the object is in no world,
// nothing stands at the scene path, or the object there has no controller component.
game::KelvorDrovik* PopupTable::FindController(const scene::SceneObject& from)
{
    const scene::World* world = from.GetWorld();
    scene::SceneObject* object = world ? world->Find(game::KelvorDrovik::k_ScenePath) : nullptr;
    return object ? object->GetComponent<game::KelvorDrovik>() : nullptr;
}

void PopupTable::PlaySound(game::KelvorDrovik* controller, game::SoundEffects effect)
{
    if (controller)
        controller->PlaySoundEffect(effect);
}

EPlayer PopupTable::SideOf(const game::KelvorDrovik* controller, int32_t playerID)
{
    const game::GameWorld* world = controller ? controller->GetGameWorld() : nullptr;
    return world ? world->GetSuperpowerFromPlayerID(playerID) : EPlayer::NONE;
}

EPlayer PopupTable::LocalSide()
{
    return game::GameWorld::m_LocalPlayerSuperpower;
}

scene::SceneObject* PopupTable::CreateCardCopy(game::KelvorDrovik* controller, int32_t cardInstanceID,
                                               motion::KelvorAnimationLocator* place)
{
    // The card manager is looked up as a component on the controller's own object.
    auto* manager = controller ? controller->GetObject()->GetComponent<cards::KelvorCardManager>() : nullptr;
    scene::SceneObject* copy = manager ? manager->CreateTemporaryCard(cardInstanceID) : nullptr;
    if (!copy)
        return nullptr;
    auto* card = copy->GetComponent<cards::KelvorCard>();
    if (card)
        card->MakeFacedown(false);
    // A copy that can be animated is handed to the place's own placement; another is simply
    // parented to it. The display state is read from the place, so it is applied only when there
    // is one. Without a place the copy is still returned, active, for the caller to put somewhere.
    if (place) {
        if (auto* animate = copy->GetComponent<motion::AnimateObject>())
            place->PlaceAnimateObject(animate, true, false, false);
        else
            copy->SetParent(place->GetObject(), false);
        if (card)
            card->SetCardDisplayState(place->GetCardDisplayState(), place->GetCardDisplayScale());
    }
    copy->SetActive(true);
    return copy;
}

void PopupTable::SetCardIconBackground(game::KelvorDrovik* controller, scene::SceneObject* card, EPlayer side)
{
    auto* manager = controller ? controller->GetObject()->GetComponent<cards::KelvorCardManager>() : nullptr;
    auto* view = card ? card->GetComponent<cards::KelvorCard>() : nullptr;
    // Index 1 is for the US; any other side, NONE included, gets 0.
    if (manager && view)
        manager->SetCardIconBackground(view, side == EPlayer::US ? 1 : 0);
}

void PopupTable::FlyCard(cards::KelvorCard* card, scene::SceneObject* place)
{
    auto* animate = card ? card->GetObject()->GetComponent<motion::AnimateObject>() : nullptr;
    auto* locator = place ? place->GetComponent<motion::AnimationLocator>() : nullptr;
    motion::AnimationManager* manager = animate ? animate->GetAnimationManager() : nullptr;
    if (!locator || !manager)
        return;
    // The locator is given the card's own animation manager before the flight starts, so both ends
    // of the flight belong to the same manager.
    locator->SetAnimationManager(manager);
    manager->StartAnimationToLocator(animate, locator, 0, nullptr, 0);
}

board::Country* PopupTable::CreateCountryCopy(scene::SceneObject& parent, int32_t countryIndex, float scale)
{
    const scene::World* world = parent.GetWorld();
    if (!world)
        return nullptr;
    std::unique_ptr<scene::SceneObject> copy = board::Country::CreateTemporaryCountry(*world, countryIndex);
    if (!copy)
        return nullptr;
    // Ownership moves to the parent here, and only the plain pointer is used from now on. Position
    // and scale are set after the adoption because they are relative to the parent: a scale of 1.6
    // gives (1.6, 1.6, 1).
    scene::SceneObject* adopted = parent.AdoptChild(std::move(copy));
    adopted->SetLocalPosition({ 0, 0, 0 });
    adopted->SetLocalScale({ scale, scale, 1 });
    adopted->SetActive(true);
    return adopted->GetComponent<board::Country>();
}

}
