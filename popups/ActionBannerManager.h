#pragma once

#include "game/IActionBannerManager.h"
#include "motion/DragManager.h"
#include "motion/InterfaceSelectionHints.h"
#include "platform/scene/Handle.h"
#include "platform/scene/SceneObject.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace popups {

// The strips of the table that a dragged card is dropped on to say what it is played for. Two sets
// of fourteen banners, one dressed for each side, sit in the scene; the local side's set is the
// active one and its drop zones fill the drag manager's zone table. The card views show single
// banners while a card is selectable or dragged; while a popup is up none can show.
class ActionBannerManager : public game::IActionBannerManager
{
public:
    enum class EKind : int32_t
    {
        Generic,
        OpponentEvent,
        PlayEvent,
        OpsInfluence,
        OpsRealignment,
        OpsCoup,
        SpaceRace,
        OpsInfluenceBottom,
        OpsRealignmentBottom,
        OpsCoupBottom,
        SpaceRaceBottom,
        Headline,
        Discard,
        ScoringCard,
        Count,
    };
    static constexpr std::size_t k_KindCount = static_cast<std::size_t>(EKind::Count);
    // No zone: the lower operation banners only stand beside the opponent-event banner.
    static constexpr int32_t k_NoZone = 0;

    struct KindDefinition
    {
        EKind kind;
        // The stable part of the banner objects' names ("Banner_<name>_USSR", "Banner_<name>_US").
        const char* name;
        const char* label;
        int32_t zone;
    };
    using Zone = motion::InterfaceSelectionHints;
    static constexpr std::array<KindDefinition, k_KindCount> k_Kinds { {
        { EKind::Generic, "Generic", "CHOOSE", Zone::E_DRAGTARGET_GENERIC },
        { EKind::OpponentEvent, "OpponentEvent", "OPPONENT EVENT", Zone::E_DRAGTARGET_OPPONENTEVENT },
        { EKind::PlayEvent, "PlayEvent", "PLAY EVENT", Zone::E_DRAGTARGET_PLAYEVENT },
        { EKind::OpsInfluence, "OpsInfluence", "INFLUENCE", Zone::E_DRAGTARGET_OPS_INFLUENCE },
        { EKind::OpsRealignment, "OpsRealignment", "REALIGNMENT", Zone::E_DRAGTARGET_OPS_REALIGNMENT },
        { EKind::OpsCoup, "OpsCoup", "COUP", Zone::E_DRAGTARGET_OPS_COUP },
        { EKind::SpaceRace, "SpaceRace", "SPACE RACE", Zone::E_DRAGTARGET_SPACERACE },
        { EKind::OpsInfluenceBottom, "OpsInfluenceBottom", "INFLUENCE", k_NoZone },
        { EKind::OpsRealignmentBottom, "OpsRealignmentBottom", "REALIGNMENT", k_NoZone },
        { EKind::OpsCoupBottom, "OpsCoupBottom", "COUP", k_NoZone },
        { EKind::SpaceRaceBottom, "SpaceRaceBottom", "SPACE RACE", k_NoZone },
        { EKind::Headline, "Headline", "HEADLINE", Zone::E_DRAGTARGET_HEADLINE },
        { EKind::Discard, "Discard", "DISCARD", Zone::E_DRAGTARGET_DISCARD },
        { EKind::ScoringCard, "ScoringCard", "SCORE", Zone::E_DRAGTARGET_SCORING },
    } };

    using BannerSet = std::array<platform::scene::Handle<platform::scene::SceneObject>, k_KindCount>;

    // Both sets of banners laid out in area, two rows of seven, each kind in a place of its own so
    // the banners shown together never overlap; all hidden. The manager goes on the controller's
    // object, where the card views look for it.
    static ActionBannerManager* Build(platform::scene::SceneObject& controllerObject,
                                      platform::scene::SceneObject& area, motion::DragManager* drags);

    void SetDisableAllActionBanners(bool bDisable) override;
    void HideAllActionBanners() override;
    void DisplayActionBannerGeneric() override { Display(EKind::Generic); }
    void DisplayActionBannerScoring() override { Display(EKind::ScoringCard); }
    void DisplayActionBannerHeadline() override { Display(EKind::Headline); }
    void DisplayActionBannerDiscard() override { Display(EKind::Discard); }
    void DisplayActionBannerPlayEvent() override { Display(EKind::PlayEvent); }
    void DisplayActionBannerOpponentEvent() override;
    void DisplayActionBannerOpsInfluence() override { Display(EKind::OpsInfluence); }
    void DisplayActionBannerOpsRealignment() override { Display(EKind::OpsRealignment); }
    void DisplayActionBannerOpsCoup() override { Display(EKind::OpsCoup); }
    void DisplayActionBannerSpaceRace() override { Display(EKind::SpaceRace); }
    void SetActionBannersForOpponentEvent() override;
    // Any side but the two leaves no active banner and empties the zones.
    void SetLocalSuperpower(engine::records::EPlayer side) override;

    bool GetDisableAllActionBanners() const { return m_DisableAllActionBanners; }
    platform::scene::SceneObject* GetActiveBanner(EKind kind) const { return m_ActiveBanners[Index(kind)].Get(); }

    // Scene data.
    platform::scene::Handle<motion::DragManager> m_DragManager;
    BannerSet m_BannersUSSR {};
    BannerSet m_BannersUS {};

private:
    static constexpr std::size_t Index(EKind kind) { return static_cast<std::size_t>(kind); }
    void Display(EKind kind);
    void Hide(EKind kind);

    BannerSet m_ActiveBanners {};
    bool m_DisableAllActionBanners { false };
};

}
