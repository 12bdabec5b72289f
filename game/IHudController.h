#pragma once

#include <cstdint>

namespace game {

class GameWorld;
class IAchievementManagerWrapper;

// What the heads-up displays and the region score panels need of the in-game controller: the
// state mirror they redraw from, the achievements a score counts into, the banners' visibility and
// a score panel's press. The controller implements it on its object "/KelvorDrovik".
class IHudController
{
public:
    virtual ~IHudController() = default;

    // Null while there is no mirror.
    virtual GameWorld* GetGameWorld() const = 0;
    // Null when the app has no achievements layer.
    virtual IAchievementManagerWrapper* GetAchievementManager() const = 0;
    virtual bool IsHidingSuperpowerBanners() const = 0;
    // Region 1 Europe to 7 Southeast Asia, as the map's score panels number them.
    virtual void OnMapScorePanelPressed(int32_t region) = 0;
};

}
