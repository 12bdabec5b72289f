#pragma once

#include "board/hud/HudWidgets.h"
#include "game/GameWorld.h"
#include "game/IHudController.h"

namespace hud {

// The redraw rule of the four heads-up tracks: a change only marks a track, and a marked track
// draws itself from the controller's state mirror in its next frame. While the controller or its
// mirror is not there yet the mark stays, so the track draws as soon as they are. A track is marked
// when it is made, so it shows the state from its first frame on.
template <typename Contract>
class RedrawnTrack : public Contract
{
public:
    RedrawnTrack() { this->m_bNeedsUpdate = true; }

protected:
    virtual void Redraw(const game::GameWorld& world, const game::IHudController& controller) = 0;

    void Update() override
    {
        if (!this->m_bNeedsUpdate)
            return;
        const game::IHudController* controller = AsHudController(FindController(this->GetWorld()));
        const game::GameWorld* world = controller != nullptr ? controller->GetGameWorld() : nullptr;
        if (world == nullptr)
            return;
        Redraw(*world, *controller);
        this->m_bNeedsUpdate = false;
    }
};

}
