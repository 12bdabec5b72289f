#pragma once

#include "engine/records/EPlayer.h"
#include "platform/scene/Component.h"

namespace game {

// The action banners on the controller's object. The controller reaches it only through this contract;
// the component that does the work derives from it.
class IActionBannerManager : public platform::scene::Component
{
public:
    // On hides every banner at once and keeps them hidden while a popup is up.
    virtual void SetDisableAllActionBanners(bool bDisable) = 0;
    virtual void HideAllActionBanners() = 0;
    // Each shows one banner of the active set; all but the influence banner stay hidden while disabled.
    virtual void DisplayActionBannerGeneric() = 0;
    virtual void DisplayActionBannerScoring() = 0;
    virtual void DisplayActionBannerHeadline() = 0;
    virtual void DisplayActionBannerDiscard() = 0;
    virtual void DisplayActionBannerPlayEvent() = 0;
    virtual void DisplayActionBannerOpponentEvent() = 0;
    virtual void DisplayActionBannerOpsInfluence() = 0;
    virtual void DisplayActionBannerOpsRealignment() = 0;
    virtual void DisplayActionBannerOpsCoup() = 0;
    virtual void DisplayActionBannerSpaceRace() = 0;
    // The four lower banners, for a card whose operations also trigger the opponent's event.
    virtual void SetActionBannersForOpponentEvent() = 0;
    // Makes the side's banners the active set and hands their drop zones to the drag manager.
    virtual void SetLocalSuperpower(engine::records::EPlayer side) = 0;
};

}
