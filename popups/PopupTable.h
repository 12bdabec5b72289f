#pragma once

#include "engine/records/EPlayer.h"
#include "game/SoundEffects.h"
#include "platform/scene/Handle.h"
#include "platform/scene/SceneObject.h"

#include <cstdint>

namespace cards {
class KelvorCard;
}
namespace board {
class Country;
}
namespace game {
class KelvorDrovik;
}
namespace motion {
class KelvorAnimationLocator;
}

namespace popups {

// A display copy that a popup owns: a card or a country shown inside the popup, never entered in
// the card table or the map. Reset destroys it; a copy already gone reads as none.
class DisplayCopy
{
public:
    platform::scene::SceneObject* Get() const { return m_copy.Get(); }
    void Set(platform::scene::SceneObject* copy);
    void Reset();

private:
    platform::scene::Handle<platform::scene::SceneObject> m_copy;
};

// What the popups use of the table around them: the controller, its sound effects, the sides of
// the players, and display copies of cards and countries.
class PopupTable
{
public:
    static game::KelvorDrovik* FindController(const platform::scene::SceneObject& from);
    // Through the controller's music handler; nothing without a controller.
    static void PlaySound(game::KelvorDrovik* controller, game::SoundEffects effect);
    // The side of a player id by the controller's state mirror; NONE without one.
    static engine::records::EPlayer SideOf(const game::KelvorDrovik* controller, int32_t playerID);
    static engine::records::EPlayer LocalSide();

    // A face-up copy of a card on a popup's card place, in the place's drawing and scale; none when
    // the card manager cannot make it.
    static platform::scene::SceneObject* CreateCardCopy(game::KelvorDrovik* controller, int32_t cardInstanceID,
                                                        motion::KelvorAnimationLocator* place);
    // The card copy's icon background in a side's colour.
    static void SetCardIconBackground(game::KelvorDrovik* controller, platform::scene::SceneObject* card,
                                      engine::records::EPlayer side);
    // The player's own card flown to a place (a popup's card place, a tray of the table); nothing
    // when the card cannot fly or the place is no locator.
    static void FlyCard(cards::KelvorCard* card, platform::scene::SceneObject* place);
    // A copy of a country's map widget under parent at its centre, scaled; none when the map lacks it.
    static board::Country* CreateCountryCopy(platform::scene::SceneObject& parent, int32_t countryIndex, float scale);
};

}
