/*
 * Checks the hand-over screen on its own, with its objects built by hand over a started game. The
 * fixture wires them into the overlay's public fields; the tests then change the turn, round,
 * phasing player and victory track of the world, call SetData with the next player's name, avatar
 * and side, and read the texts back. SetData takes the world as it is at the call, so the world
 * has to be set first. Index 0 is the USSR half and index 1 the USA half.
 */
#include "tests/game/TableFixture.h"

#include "board/ColorBySuperPower.h"
#include "popups/HotseatOverlay.h"

namespace popupstest {
namespace {

using platform::scene::SceneObject;

using popups::HotseatOverlay;

// Records each index it is handed instead of drawing it, so a test sees the value and also how
// often it was set.
class Avatar : public game::IAvatar_UI
{
public:
    void SetAvatar(int32_t index) override { m_Shown.push_back(index); }
    std::vector<int32_t> m_Shown;
};

// The hand-over screen over a started game: both halves with their texts and marks.
class HotseatOverlayTest : public gametest::TableScene
{
protected:
    HotseatOverlayTest()
    {
        Start();
        SceneObject* base = m_Table->CreateChild("Hotseat");
        m_Overlay = base->AddComponent<HotseatOverlay>();
        // The overlay sits on the same object that it shows and hides, so its methods are also
        // called while that object is inactive.
        m_Overlay->m_HotseatBase = base;
        m_Overlay->m_HotseatName = base->CreateChild("Name")->AddComponent<platform::ui::Text>();
        m_Avatar = base->CreateChild("Avatar")->AddComponent<Avatar>();
        m_Overlay->m_HotseatAvatar = m_Avatar;
        auto* colorizer = base->AddComponent<board::ColorBySuperPower>();
        board::ColorBySuperPower::ColorizeImageTextEntry entry;
        // Pure red and pure blue cannot be mistaken for each other, so the tint label tells which
        // side's colour was applied.
        entry.USSR_color = { 1, 0, 0, 1 };
        entry.USA_color = { 0, 0, 1, 1 };
        m_Tint = base->CreateChild("Tint")->AddComponent<platform::ui::Text>();
        entry.textFields.emplace_back(m_Tint);
        // The entry is copied into the list, so its colours and text field have to be filled in
        // before this.
        colorizer->m_RecolorImageTextEntries.push_back(entry);
        m_Overlay->m_HotseatColorizer = colorizer;
        for (std::size_t side = 0; side < 2; ++side) {
            HotseatOverlay::Half& half = m_Overlay->m_Halves[side];
            SceneObject* object = base->CreateChild(side == 0 ? "USSR" : "USA");
            half.m_PhasingPlayerBase = object;
            half.m_TurnText = object->CreateChild("Turn")->AddComponent<platform::ui::Text>();
            half.m_RoundText = object->CreateChild("Round")->AddComponent<platform::ui::Text>();
            half.m_PhasingPlayerNode = object->CreateChild("Phasing");
            half.m_VPLeaderText = object->CreateChild("Leader")->AddComponent<platform::ui::Text>();
            half.m_VPText = object->CreateChild("Points")->AddComponent<platform::ui::Text>();
        }
        base->SetActive(false);
    }

    const HotseatOverlay::Half& Half(std::size_t side) const { return m_Overlay->m_Halves[side]; }
    // Asks for the half's own switch and not its visibility in the hierarchy, because the screen
    // around it stays hidden in the tests that only call SetData.
    bool Shown(std::size_t side) const { return Half(side).m_PhasingPlayerBase->IsActiveSelf(); }

    HotseatOverlay* m_Overlay { nullptr };
    Avatar* m_Avatar { nullptr };
    platform::ui::Text* m_Tint { nullptr };
};

TEST_F(HotseatOverlayTest, TheScreenShowsAndHidesTheWholeTableCover)
{
    m_Overlay->SetIsVisible(true);
    EXPECT_TRUE(m_Overlay->m_HotseatBase->IsActiveSelf());
    m_Overlay->SetIsVisible(false);
    EXPECT_FALSE(m_Overlay->m_HotseatBase->IsActiveSelf());
}

TEST_F(HotseatOverlayTest, TheNextPlayerIsNamedWithHisAvatarInHisSideColours)
{
    m_Overlay->SetData("Sam <b>the</b> Bold", 22, true);
    // The name reads as the player typed it, markup and all.
    EXPECT_EQ(m_Overlay->m_HotseatName->GetDisplayedText(), "Sam <b>the</b> Bold");
    // One entry means that a single SetData sets the avatar exactly once.
    EXPECT_EQ(m_Avatar->m_Shown, std::vector<int32_t> { 22 });
    EXPECT_EQ(m_Tint->GetColor(), (platform::ui::Color { 0, 0, 1, 1 }));
    m_Overlay->SetData("Ivan", 11, false);
    EXPECT_EQ(m_Tint->GetColor(), (platform::ui::Color { 1, 0, 0, 1 }));
}

TEST_F(HotseatOverlayTest, TheHalfOfTheSideToActReadsTurnPhaseAndLeader)
{
    // The phasing player picks the half, 1 for the USSR and 2 for the USA. The mark is up only
    // when the next player belongs to that half: phasing 2 with a USSR player next shows half 1
    // without it. Round -1 reads SETUP and 0 reads HEADLINE. The sign of vp names the leader, 0
    // leaves both texts empty, and 1 point takes the singular.
    struct Case
    {
        int32_t phasing, turn, round, vp;
        bool bNextIsUSA;
        std::size_t half;
        const char *turnText, *roundText, *leader, *points;
        bool bPhasingMark;
    } const cases[] = {
        { 1, 0, -1, 0, false, 0, "TURN 1", "SETUP", "", "", true },
        { 2, 3, 0, 0, false, 1, "TURN 3", "HEADLINE", "", "", false },
        { 1, 4, 2, -1, false, 0, "TURN 4", "ROUND 2", "USSR LEADS", "1 VICTORY POINT", true },
        { 2, 7, 5, 5, true, 1, "TURN 7", "ROUND 5", "USA LEADS", "5 VICTORY POINTS", true },
        // Nobody phasing: the half follows the next player's side.
        { 0, 2, 1, 2, true, 1, "TURN 2", "ROUND 1", "USA LEADS", "2 VICTORY POINTS", true },
        { 0, 2, 1, -3, false, 0, "TURN 2", "ROUND 1", "USSR LEADS", "3 VICTORY POINTS", true },
        { 1, 5, 3, 0, true, 0, "TURN 5", "ROUND 3", "", "", false },
    };
    for (const Case& c : cases) {
        World().m_PhasingPlayer = c.phasing;
        World().m_Turn = c.turn;
        World().m_ActionRound = c.round;
        World().m_VPTrack = c.vp;
        m_Overlay->SetData("Next", 1, c.bNextIsUSA);
        const std::string context = "turn " + std::to_string(c.turn) + " vp " + std::to_string(c.vp);
        EXPECT_TRUE(Shown(c.half)) << context;
        // With two halves, 1 - c.half is the other one; it may still be up from the case before,
        // so SetData has to switch it off.
        EXPECT_FALSE(Shown(1 - c.half)) << context;
        EXPECT_EQ(Half(c.half).m_TurnText->GetText(), c.turnText) << context;
        EXPECT_EQ(Half(c.half).m_RoundText->GetText(), c.roundText) << context;
        EXPECT_EQ(Half(c.half).m_VPLeaderText->GetText(), c.leader) << context;
        EXPECT_EQ(Half(c.half).m_VPText->GetText(), c.points) << context;
        EXPECT_EQ(Half(c.half).m_PhasingPlayerNode->IsActiveSelf(), c.bPhasingMark) << context;
    }
}

TEST_F(HotseatOverlayTest, TheOtherHalfKeepsWhatItHeld)
{
    World().m_PhasingPlayer = 2;
    World().m_Turn = 6;
    m_Overlay->SetData("Sam", 2, true);
    World().m_PhasingPlayer = 1;
    World().m_Turn = 7;
    m_Overlay->SetData("Ivan", 1, false);
    // SetData fills only the half it brings up, so this one still reads 6 although the world has
    // moved on to turn 7.
    EXPECT_EQ(Half(1).m_TurnText->GetText(), "TURN 6");
    EXPECT_EQ(Half(0).m_TurnText->GetText(), "TURN 7");
}

}
}
