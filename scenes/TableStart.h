#pragma once

#include "game/KelvorDrovik.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"
#include "platform/scene/SceneLoad.h"

#include <memory>

namespace scenes {

// Brings the map into the game scene and starts the table on it: when the game scene starts, the
// map scene is loaded added to it, and in the frame the map is in the controller initialises from
// the game the library is running. Without a map scene to load the table stays uninitialised.
class TableStart : public platform::scene::Component
{
public:
    static constexpr const char* k_MapScene = "KelvorDrovikMapAlt";

    platform::scene::Handle<game::KelvorDrovik> m_Controller;

    bool IsMapLoaded() const { return m_Load && m_Load->IsDone(); }

protected:
    void Start() override;

private:
    std::shared_ptr<platform::scene::SceneLoad> m_Load;
};

}
