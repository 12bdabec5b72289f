#include "PopupTableFixture.h"

#include "game/GameWorld.h"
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
};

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
