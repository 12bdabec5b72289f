/*
 * Checks which banners the manager shows and which drop zones it hands to the drag manager.
 * Choosing the local side picks one of two banner sets and registers that set's zones; the display
 * calls then switch banners of that set on, and hiding or disabling switches them off. The fixture
 * wires both managers by hand, and the tests look at the banner objects themselves and not just at
 * what the manager reports.
 */
#include "popups/ActionBannerManager.h"

#include "motion/DragManager.h"
#include "motion/DragTargetZone.h"
#include "platform/scene/Scene.h"
#include "platform/scene/World.h"

#include <gtest/gtest.h>

#include <string>

namespace popupstest {
namespace {

using engine::records::EPlayer;
using popups::ActionBannerManager;
using EKind = ActionBannerManager::EKind;
using platform::scene::SceneObject;

// Both sets of banners, each with its drop zone, and the drag manager whose zone table they fill.
class ActionBannerManagerTest : public testing::Test
{
protected:
    // Stands in for the scene's wiring: the banner manager gets its drag manager and one banner
    // per kind and side. The arrays are indexed by the kind's enum value, so they must be filled
    // through Index and not in the order of the table.
    ActionBannerManagerTest()
    {
        SceneObject* root = m_World.CreateScene("Banners").CreateRoot("KelvorDrovik");
        m_Drags = root->AddComponent<motion::DragManager>();
        m_Banners = root->AddComponent<ActionBannerManager>();
        m_Banners->m_DragManager = m_Drags;
        for (const auto& kind : ActionBannerManager::k_Kinds) {
            m_Banners->m_BannersUSSR[Index(kind.kind)] = Banner(*root, kind.name, "USSR");
            m_Banners->m_BannersUS[Index(kind.kind)] = Banner(*root, kind.name, "US");
        }
    }

    static std::size_t Index(EKind kind) { return static_cast<std::size_t>(kind); }
    // Banners start hidden, so one found active later was switched on by the manager or by the
    // test itself.
    static SceneObject* Banner(SceneObject& parent, const std::string& kind, const std::string& side)
    {
        SceneObject* banner = parent.CreateChild("Banner_" + kind + "_" + side);
        banner->AddComponent<motion::DragTargetZone>();
        banner->SetActive(false);
        return banner;
    }
    // Any side but US reads the USSR set. The result is null once the banner has been destroyed,
    // which ShownKinds has to allow for.
    SceneObject* Shown(EKind kind, EPlayer side) const
    {
        const auto& set = side == EPlayer::US ? m_Banners->m_BannersUS : m_Banners->m_BannersUSSR;
        return set[Index(kind)].Get();
    }
    // Goes through both sets in the order of k_Kinds, not in the order of showing. A kind shown on
    // both sides is listed twice, so a banner of the wrong set makes a comparison fail.
    std::vector<EKind> ShownKinds() const
    {
        std::vector<EKind> shown;
        for (const auto& kind : ActionBannerManager::k_Kinds)
            for (const EPlayer side : { EPlayer::USSR, EPlayer::US })
                if (Shown(kind.kind, side) != nullptr && Shown(kind.kind, side)->IsActiveSelf())
                    shown.push_back(kind.kind);
        return shown;
    }

    platform::scene::World m_World;
    motion::DragManager* m_Drags { nullptr };
    ActionBannerManager* m_Banners { nullptr };
};

TEST_F(ActionBannerManagerTest, TheLocalSideDressesTheBannersAndFillsTheirZoneSlots)
{
    // One manager takes both sides in turn, so the second round also proves that the new set's
    // zones replace the old ones.
    for (const EPlayer side : { EPlayer::USSR, EPlayer::US }) {
        m_Banners->SetLocalSuperpower(side);
        for (const auto& kind : ActionBannerManager::k_Kinds) {
            EXPECT_EQ(m_Banners->GetActiveBanner(kind.kind), Shown(kind.kind, side)) << kind.name;
            // Some kinds have a banner but no drop zone, so there is no slot to compare.
            if (kind.zone != ActionBannerManager::k_NoZone) {
                EXPECT_EQ(m_Drags->GetDragTargetZone(kind.zone),
                          Shown(kind.kind, side)->GetComponent<motion::DragTargetZone>())
                    << kind.name;
            }
        }
    }
    // The trap, statecraft and hand zones belong to others.
    for (const int32_t other : { 8, 12, 13 })
        EXPECT_EQ(m_Drags->GetDragTargetZone(other), nullptr);
}

TEST_F(ActionBannerManagerTest, NoSideEmptiesEveryZoneAndShowsNothing)
{
    // A side is chosen first so that the zones are filled and there is something for NONE to
    // clear.
    m_Banners->SetLocalSuperpower(EPlayer::USSR);
    m_Banners->SetLocalSuperpower(EPlayer::NONE);
    for (const int32_t zone : { 1, 2, 3, 4, 5, 6, 7, 9, 10, 11 })
        EXPECT_EQ(m_Drags->GetDragTargetZone(zone), nullptr) << zone;
    m_Banners->DisplayActionBannerGeneric();
    m_Banners->DisplayActionBannerOpponentEvent();
    EXPECT_TRUE(ShownKinds().empty());
}

TEST_F(ActionBannerManagerTest, ASetMissingOneBannerLeavesOnlyItsSlotEmpty)
{
    // Destroyed before the side is chosen, so that registering the zones meets the gap. Slot 10
    // stays empty while its neighbour 9 is filled.
    m_Banners->m_BannersUS[Index(EKind::Discard)]->DestroyImmediate();
    m_Banners->SetLocalSuperpower(EPlayer::US);
    EXPECT_EQ(m_Drags->GetDragTargetZone(10), nullptr);
    EXPECT_NE(m_Drags->GetDragTargetZone(9), nullptr);
    // Showing the missing banner does nothing; in particular it does not fall back to the other
    // side's set.
    m_Banners->DisplayActionBannerDiscard();
    EXPECT_TRUE(ShownKinds().empty());
}

TEST_F(ActionBannerManagerTest, EachDisplayShowsItsBannersOfTheActiveSetOnly)
{
    using Display = void (ActionBannerManager::*)();
    // Each entry pairs a display method with the kinds it should show, listed in the order of
    // k_Kinds because that is how ShownKinds returns them. The last two differ by the
    // OpponentEvent banner alone.
    const struct
    {
        Display display;
        std::vector<EKind> shown;
    } cases[] = {
        { &ActionBannerManager::DisplayActionBannerGeneric, { EKind::Generic } },
        { &ActionBannerManager::DisplayActionBannerScoring, { EKind::ScoringCard } },
        { &ActionBannerManager::DisplayActionBannerHeadline, { EKind::Headline } },
        { &ActionBannerManager::DisplayActionBannerDiscard, { EKind::Discard } },
        { &ActionBannerManager::DisplayActionBannerPlayEvent, { EKind::PlayEvent } },
        { &ActionBannerManager::DisplayActionBannerOpsInfluence, { EKind::OpsInfluence } },
        { &ActionBannerManager::DisplayActionBannerOpsRealignment, { EKind::OpsRealignment } },
        { &ActionBannerManager::DisplayActionBannerOpsCoup, { EKind::OpsCoup } },
        { &ActionBannerManager::DisplayActionBannerSpaceRace, { EKind::SpaceRace } },
        { &ActionBannerManager::DisplayActionBannerOpponentEvent,
          { EKind::OpponentEvent, EKind::OpsInfluenceBottom, EKind::OpsRealignmentBottom, EKind::OpsCoupBottom,
            EKind::SpaceRaceBottom } },
        { &ActionBannerManager::SetActionBannersForOpponentEvent,
          { EKind::OpsInfluenceBottom, EKind::OpsRealignmentBottom, EKind::OpsCoupBottom, EKind::SpaceRaceBottom } },
    };
    m_Banners->SetLocalSuperpower(EPlayer::US);
    for (const auto& entry : cases) {
        (m_Banners->*entry.display)();
        EXPECT_EQ(ShownKinds(), entry.shown);
        // ShownKinds does not tell the sides apart, so this confirms that the banners found belong
        // to the US set.
        for (const EKind kind : entry.shown)
            EXPECT_TRUE(Shown(kind, EPlayer::US)->IsActiveSelf());
        // Showing one banner does not hide another, so without this the next entry would also find
        // the banners of this one.
        m_Banners->HideAllActionBanners();
        EXPECT_TRUE(ShownKinds().empty());
    }
}

TEST_F(ActionBannerManagerTest, AnOpenPopupHidesTheBannersAndHoldsThemBackUntilItCloses)
{
    m_Banners->SetLocalSuperpower(EPlayer::USSR);
    m_Banners->DisplayActionBannerOpsCoup();
    m_Banners->SetDisableAllActionBanners(true);
    EXPECT_TRUE(ShownKinds().empty());
    // Calls made while disabled are dropped, not kept for later: after enabling again below, the
    // coup banner is still hidden until it is asked for once more.
    m_Banners->DisplayActionBannerOpsCoup();
    m_Banners->DisplayActionBannerOpponentEvent();
    EXPECT_TRUE(ShownKinds().empty());

    // A second disable hides nothing again: a banner shown behind the manager's back stays.
    Shown(EKind::Headline, EPlayer::USSR)->SetActive(true);
    m_Banners->SetDisableAllActionBanners(true);
    EXPECT_EQ(ShownKinds(), std::vector<EKind> { EKind::Headline });

    m_Banners->SetDisableAllActionBanners(false);
    EXPECT_EQ(ShownKinds(), std::vector<EKind> { EKind::Headline });
    m_Banners->DisplayActionBannerOpsCoup();
    // The coup banner joins the headline banner without hiding it, and comes first because of its
    // place in k_Kinds.
    EXPECT_EQ(ShownKinds(), (std::vector<EKind> { EKind::OpsCoup, EKind::Headline }));
}

}
}
