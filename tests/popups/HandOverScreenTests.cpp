#include "PopupTableFixture.h"

#include "game/GameWorld.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "popups/HotseatOverlay.h"

namespace popupstest {
namespace {

// The hand-over screen as the game scene builds it: it covers the table and its tap hands over.
class HandOverScreenTest : public PopupTable
{
protected:
    popups::HotseatOverlay* Overlay() const
    {
        return dynamic_cast<popups::HotseatOverlay*>(m_Controller->m_HotseatScreen.Get());
    }
    // What a press in the middle of the object would reach.
    SceneObject* HitAtCentreOf(const SceneObject& object) const
    {
        const auto corners = object.GetComponent<platform::ui::RectTransform>()->GetWorldCorners().corners;
        return platform::ui::EventSystem::Current()->Raycast((corners[0] + corners[2]) * 0.5f);
    }
    static bool IsWithin(const SceneObject* hit, const SceneObject& root)
    {
        for (const SceneObject* at = hit; at != nullptr; at = at->GetParent())
            if (at == &root)
                return true;
        return false;
    }
};

// The table's own buttons, over the map and the hand, stay out of reach under the cover, and so
// does everything that flies or is dragged over the table.
TEST_F(HandOverScreenTest, TheCoverHidesTheTablesButtonsAndItsFlights)
{
    popups::HotseatOverlay* overlay = Overlay();
    ASSERT_NE(overlay, nullptr);
    SceneObject& cover = *overlay->m_HotseatBase;
    SceneObject* hud = m_World.Find("/uGui_HUD");
    ASSERT_NE(hud, nullptr);
    for (const char* name : { "ButtonHelp", "ButtonStandardHelp", "ButtonPause", "RegionButtons/Region0" }) {
        SCOPED_TRACE(name);
        SceneObject* button = hud->Find(name);
        ASSERT_NE(button, nullptr);
        button->SetActive(true);
        overlay->SetIsVisible(false);
        Step(2);
        ASSERT_TRUE(IsWithin(HitAtCentreOf(*button), *button));
        overlay->SetIsVisible(true);
        Step(2);
        const SceneObject* hit = HitAtCentreOf(*button);
        EXPECT_TRUE(IsWithin(hit, cover)) << (hit ? hit->GetPath() : "nothing");
    }
    for (const char* layer : { "AnimationLayer", "MarkerLayer", "DraggingCards", "PausePanel", "HelpInfluence" }) {
        SCOPED_TRACE(layer);
        const SceneObject* part = hud->Find(layer);
        ASSERT_NE(part, nullptr);
        EXPECT_LT(part->GetSiblingIndex(), cover.GetSiblingIndex());
    }
}

TEST_F(HandOverScreenTest, TheScreenHidesTheWholeTableAndNamesTheNextPlayer)
{
    popups::HotseatOverlay* overlay = Overlay();
    ASSERT_NE(overlay, nullptr);
    EXPECT_FALSE(overlay->m_HotseatBase->IsActiveSelf());
    game::GameWorld& world = *m_Controller->GetGameWorld();
    world.m_Turn = 3;
    world.m_ActionRound = 2;
    world.m_PhasingPlayer = 2;
    world.m_VPTrack = 4;
    overlay->SetIsVisible(true);
    overlay->SetData("Sam", 2, true);
    Step(2);
    EXPECT_TRUE(m_World.Find("/uGui_HUD/HotseatScreen/Button_HotseatContinue")->IsActiveInHierarchy());
    EXPECT_EQ(overlay->m_HotseatName->GetDisplayedText(), "Sam");
    EXPECT_EQ(overlay->m_Halves[popups::HotseatOverlay::k_USAHalf].m_RoundText->GetText(), "ROUND 2");
    const platform::render::Framebuffer picture = Snapshot("popup-hand-over");
    // Nothing of the table shows through: the cover paints one colour over the hand's row.
    const uint32_t hand = picture.GetPixel(100, 1000);
    EXPECT_EQ(hand, picture.GetPixel(1700, 1050));
}

}
}
