/*
 * Switches banners on and off in the set that SetLocalSuperpower last copied into m_ActiveBanners,
 * and points the drag manager's zones at that same set. Display and Hide both look banners up
 * through GetActiveBanner, so with no active set they do nothing. The disable flag stops Display
 * but not Hide.
 */
#include "popups/ActionBannerManager.h"

#include "motion/DragTargetZone.h"

namespace popups {

using engine::records::EPlayer;

void ActionBannerManager::SetLocalSuperpower(EPlayer side)
{
    if (side == EPlayer::US)
        m_ActiveBanners = m_BannersUS;
    else if (side == EPlayer::USSR)
        m_ActiveBanners = m_BannersUSSR;
    else
        m_ActiveBanners = {};

    motion::DragManager* drags = m_DragManager.Get();
    if (drags == nullptr)
        return;
    for (const KindDefinition& definition : k_Kinds) {
        if (definition.zone == k_NoZone)
            continue;
        platform::scene::SceneObject* banner = GetActiveBanner(definition.kind);
        // A missing banner writes null, so the zone does not keep the target of the side that was
        // active before.
        drags->SetDragTargetZone(definition.zone,
                                 banner != nullptr ? banner->GetComponent<motion::DragTargetZone>() : nullptr);
    }
}

void ActionBannerManager::SetDisableAllActionBanners(bool bDisable)
{
    if (bDisable == m_DisableAllActionBanners)
        return;
    m_DisableAllActionBanners = bDisable;
    // Lifting the ban shows nothing by itself; banners come back only when they are displayed
    // again.
    if (bDisable)
        HideAllActionBanners();
}

void ActionBannerManager::HideAllActionBanners()
{
    for (const KindDefinition& definition : k_Kinds)
        Hide(definition.kind);
}

void ActionBannerManager::DisplayActionBannerOpponentEvent()
{
    Display(EKind::OpponentEvent);
    SetActionBannersForOpponentEvent();
}

void ActionBannerManager::SetActionBannersForOpponentEvent()
{
    for (const EKind kind :
         { EKind::OpsCoupBottom, EKind::OpsInfluenceBottom, EKind::OpsRealignmentBottom, EKind::SpaceRaceBottom })
        Display(kind);
}

void ActionBannerManager::Display(EKind kind)
{
    if (m_DisableAllActionBanners)
        return;
    if (platform::scene::SceneObject* banner = GetActiveBanner(kind))
        banner->SetActive(true);
}

void ActionBannerManager::Hide(EKind kind)
{
    if (platform::scene::SceneObject* banner = GetActiveBanner(kind))
        banner->SetActive(false);
}

}
