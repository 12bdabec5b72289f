#pragma once

#include "engine/records/EPlayer.h"
#include "platform/scene/Component.h"

namespace game {

// The action banners on the controller's object. The controller reaches it only through this contract;
// the component that does the work derives from it.
class ActionBannerManager : public platform::scene::Component
{
public:
    // On hides every banner at once and keeps them hidden while a popup is up.
    virtual void SetDisableAllActionBanners(bool bDisable) = 0;
    virtual void HideAllActionBanners() = 0;
    // Makes the side's banners the active set and hands their drop zones to the drag manager.
    virtual void SetLocalSuperpower(engine::records::EPlayer side) = 0;
};

}
