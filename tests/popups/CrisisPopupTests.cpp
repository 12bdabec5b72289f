#include "PopupTableFixture.h"

#include "cards/KelvorCard.h"
#include "cards/KelvorCardManager.h"
#include "game/GameWorld.h"
#include "motion/DragManager.h"
#include "motion/DragTargetZone.h"
#include "motion/KelvorAnimationLocator.h"
#include "popups/ActionPopup_Crisis.h"

namespace popupstest {
namespace {

using popups::ActionPopup_Crisis;

// The crisis popup of the game scene, for the USSR player at the device.
class CrisisPopupTest : public PopupTable
{
protected:
    CrisisPopupTest()
    {
        m_Crisis = Popup<ActionPopup_Crisis>(EPopups::OSTREL);
        game::GameWorld::m_LocalPlayerSuperpower = engine::records::EPlayer::USSR;
    }
    motion::DragManager* Drags() const { return static_cast<motion::DragManager*>(m_Controller->m_DragManager.Get()); }
    bool Visible(const std::string& path) const { return Shown(*m_Crisis, path); }
    bool ShowsFaces(const char* side) const
    {
        return m_Crisis->GetObject()
            ->Find(std::string("Panel/") + side + "/Statecraft/Place")
            ->GetComponent<motion::KelvorAnimationLocator>()
            ->IsVisibleToLocalPlayer();
    }

    ActionPopup_Crisis* m_Crisis { nullptr };
};

TEST_F(CrisisPopupTest, OpeningInstallsTheLocalStatecraftZoneAndClosingRemovesIt)
{
    ASSERT_NE(m_Crisis, nullptr);
    m_Popups->SetPopup(EPopups::OSTREL);
    const motion::DragTargetZone* zone = Drags()->GetDragTargetZone(ActionPopup_Crisis::k_StatecraftZone);
    ASSERT_NE(zone, nullptr);
    EXPECT_EQ(zone->GetObject()->GetPath(), m_Crisis->GetObject()->GetPath() + "/Panel/USSR/Statecraft");
    // The opponent's card shows its back until the library reveals it; a reveal for the local
    // player changes nothing of that.
    EXPECT_TRUE(ShowsFaces("USSR"));
    EXPECT_FALSE(ShowsFaces("USA"));
    m_Crisis->SetHiddenStatecraftCards(false);
    EXPECT_TRUE(ShowsFaces("USA"));
    m_Popups->SetPopup(EPopups::NONE);
    EXPECT_EQ(Drags()->GetDragTargetZone(ActionPopup_Crisis::k_StatecraftZone), nullptr);
}

// The popup is open over the whole crisis phase and its backdrop covers the table's Commit and
// Undo: it shows them itself while the table does, and they answer as the table's do.
TEST_F(CrisisPopupTest, TheTablesCommitAndUndoShowOnThePopupAndAnswerAsTheTablesDo)
{
    m_Popups->SetPopup(EPopups::OSTREL);
    Step();
    EXPECT_FALSE(Visible("Panel/Buttons/Button_Commit"));
    EXPECT_FALSE(Visible("Panel/Buttons/Button_Undo"));
    for (const auto& [button, call] : { std::pair { "Button_Commit", "CommitTemporaryMoveBuffer" },
                                        std::pair { "Button_Undo", "RevertTemporaryMoveBuffer" } }) {
        // A statecraft card chosen: a provisional move the library asks to commit.
        Offer({ Option(229, SelectionHint::SELECT_STATECRAFT_CARD) });
        ASSERT_TRUE(game::GameOptions::SelectOptionByHint(SelectionHint::SELECT_STATECRAFT_CARD));
        m_Controller->m_ActionConfirmButton_Commit->SetActive(true);
        m_Controller->m_ActionConfirmButton_Undo->SetActive(true);
        Step();
        ASSERT_TRUE(Visible(std::string("Panel/Buttons/") + button)) << button;
        m_Fake.ClearCalls();
        ASSERT_TRUE(Press(*m_Crisis, std::string("Panel/Buttons/") + button));
        EXPECT_EQ(m_Fake.Calls(call).size(), 1u) << button;
        Step();
        EXPECT_FALSE(Visible("Panel/Buttons/Button_Commit")) << "the table's Commit went with " << button;
        m_Popups->SetPopup(EPopups::OSTREL);
    }
}

TEST_F(CrisisPopupTest, AResultHoldsThePumpUntilCheck)
{
    m_Popups->SetPopup(EPopups::OSTREL);
    EXPECT_FALSE(m_Crisis->BlockGameUpdate());
    m_Crisis->DisplayModifierUSSR(true, 2);
    m_Crisis->DisplayModifierUS(true, -1);
    m_Crisis->DisplayCrisisCardResult(5, 6);
    EXPECT_TRUE(Visible("Panel/Crisis/Result"));
    EXPECT_TRUE(Visible("Panel/Crisis/Result/Die"));
    EXPECT_EQ(TextOf(*m_Crisis, "Panel/Crisis/Result/Value"), "6");
    EXPECT_EQ(TextOf(*m_Crisis, "Panel/USSR/Modifier/Value"), "2");
    EXPECT_EQ(TextOf(*m_Crisis, "Panel/USA/Modifier/Value"), "-1");
    EXPECT_TRUE(m_Crisis->BlockGameUpdate());
    EXPECT_TRUE(m_Popups->BlockGameUpdate());
    ASSERT_TRUE(Press(*m_Crisis, "Panel/Buttons/Button_Check"));
    EXPECT_FALSE(Visible("Panel/Crisis/Result"));
    EXPECT_FALSE(m_Crisis->BlockGameUpdate());
    EXPECT_EQ(m_Popups->GetActivePopup(), EPopups::OSTREL) << "the crisis table stays for the next crisis";

    // A roll outside a die's faces hides the die and still shows the result.
    m_Crisis->DisplayCrisisCardResult(0, 3);
    EXPECT_FALSE(Visible("Panel/Crisis/Result/Die"));
    EXPECT_EQ(TextOf(*m_Crisis, "Panel/Crisis/Result/Value"), "3");
}

TEST_F(CrisisPopupTest, SnapshotOfACrisisResult)
{
    m_Popups->SetPopup(EPopups::OSTREL);
    SceneObject* card
        = m_Controller->GetObject()->GetComponent<cards::KelvorCardManager>()->GetCardFromInstanceID(242, true);
    ASSERT_NE(card, nullptr);
    card->SetActive(false);
    m_Crisis->SetResolveCrisisCard(card->GetComponent<cards::KelvorCard>());
    m_Crisis->DisplayModifierUSSR(true, 1);
    m_Crisis->DisplayModifierUS(true, 2);
    m_Crisis->DisplayCrisisCardResult(4, 5);
    Step(30);
    Snapshot("popup-crisis");
    EXPECT_TRUE(Visible("Panel/Crisis/Result"));
}

}
}
