/*
 * Checks how the popup manager moves between an active popup, a parked one and none. Probe popups
 * count the calls they get and still run the base class's activation and dismissal. The fixture
 * registers three of them and logs the changes reported to its listener, so a test switches popups
 * and then reads counters, log, backdrop and blur. Backdrop and blur are read apart because
 * parking turns off only the blur.
 */
#include "GameSceneFixture.h"

namespace gametest {
namespace {

class ProbePopup : public game::Popup_Base
{
public:
    void ActivatePopup() override
    {
        ++m_Activations;
        Popup_Base::ActivatePopup();
    }
    void DismissPopup() override
    {
        ++m_Dismissals;
        Popup_Base::DismissPopup();
    }
    // The journal is shared by the probes, so it shows the order of rebuilds across popups, which
    // separate counters could not. It must be set before a rebuild.
    void RebuildPopup() override { m_Journal->push_back(m_Tag); }
    bool BlockGameUpdate() override { return m_bBlocks; }
    void OnActionButtonRoll() override { ++m_Rolls; }

    int m_Activations { 0 };
    int m_Dismissals { 0 };
    int m_Rolls { 0 };
    bool m_bBlocks { true };
    std::string m_Tag;
    std::vector<std::string>* m_Journal { nullptr };
};

class PopupManagerTest : public GameScene
{
protected:
    PopupManagerTest()
    {
        auto* root = m_World.Find("/Popups");
        m_Decision = AddPopup<ProbePopup>(root, EPopups::WAR);
        m_Other = AddPopup<ProbePopup>(root, EPopups::SCORING);
        m_Announcement = AddPopup<ProbePopup>(root, EPopups::ANNOUNCE_TURN);
        for (auto [popup, tag] : { std::pair { m_Decision, "war" }, std::pair { m_Other, "scoring" },
                                   std::pair { m_Announcement, "turn" } }) {
            popup->m_Tag = tag;
            popup->m_Journal = &m_Rebuilt;
            popup->SetPopupManager(m_Popups);
        }
        // The new popup comes first and the previous one second, so opening WAR from nothing logs
        // { WAR, NONE }.
        m_Popups->AddOnCurrentPopupChangedCallback([this](EPopups now, EPopups before) {
            m_Changes.push_back({ now, before });
        });
    }

    std::size_t CloseSounds() const
    {
        return static_cast<std::size_t>(
            std::count(m_Music->m_Effects.begin(), m_Music->m_Effects.end(), game::SoundEffects::CloseMenu));
    }
    bool BackdropOn() const { return m_Popups->m_base->IsActiveSelf(); }
    bool BlurOn() const { return m_Popups->m_blurObjectMobile->IsActiveSelf(); }

    ProbePopup* m_Decision { nullptr };
    ProbePopup* m_Other { nullptr };
    ProbePopup* m_Announcement { nullptr };
    std::vector<std::string> m_Rebuilt;
    std::vector<std::pair<EPopups, EPopups>> m_Changes;
};

TEST_F(PopupManagerTest, OpeningAndClosingADecisionPopup)
{
    m_Popups->SetPopup(EPopups::WAR);
    EXPECT_TRUE(m_Decision->GetObject()->IsActiveSelf());
    EXPECT_TRUE(BackdropOn());
    EXPECT_TRUE(BlurOn());
    EXPECT_TRUE(m_Popups->BlockGameUpdate());

    // Asking for the popup that is already active does nothing: still one activation and one
    // logged change.
    m_Popups->SetPopup(EPopups::WAR);
    EXPECT_EQ(m_Decision->m_Activations, 1);
    EXPECT_EQ(m_Changes.size(), 1u);

    m_Popups->SetPopup(EPopups::NONE);
    EXPECT_FALSE(m_Decision->GetObject()->IsActiveSelf());
    EXPECT_FALSE(BackdropOn());
    EXPECT_FALSE(BlurOn());
    EXPECT_EQ(CloseSounds(), 1u);
    EXPECT_EQ(m_Changes,
              (std::vector<std::pair<EPopups, EPopups>> { { EPopups::WAR, EPopups::NONE },
                                                          { EPopups::NONE, EPopups::WAR } }));
}

TEST_F(PopupManagerTest, ClosingAnAnnouncementPlaysNoCloseSound)
{
    m_Popups->SetPopup(EPopups::ANNOUNCE_TURN);
    m_Popups->SetPopup(EPopups::NONE);
    EXPECT_EQ(CloseSounds(), 0u);
}

TEST_F(PopupManagerTest, ParkedPopupKeepsTheBackdropAndHoldsTheGame)
{
    m_Popups->SetPopup(EPopups::WAR);
    ASSERT_TRUE(m_Popups->HideActivePopup(m_Decision));
    EXPECT_FALSE(BlurOn());
    EXPECT_EQ(m_Popups->GetHiddenPopup(), EPopups::WAR);

    // Clears the active popup only; the parked one stays and keeps the backdrop on.
    m_Popups->SetPopup(EPopups::NONE);
    EXPECT_TRUE(BackdropOn());
    EXPECT_FALSE(BlurOn());
    EXPECT_TRUE(m_Popups->HasActiveOrHiddenPopup());
    EXPECT_TRUE(m_Popups->BlockGameUpdate());
    // With nothing active, the parked popup's own answer decides whether the game waits, so
    // changing it changes the manager's answer.
    m_Decision->m_bBlocks = false;
    EXPECT_FALSE(m_Popups->BlockGameUpdate());

    // A parked popup comes back only through RestoreHiddenPopup.
    m_Popups->SetPopup(EPopups::WAR);
    EXPECT_EQ(m_Popups->GetActivePopup(), EPopups::NONE);
    m_Popups->SetPopup(EPopups::SCORING);
    // WAR is still parked, so a second popup cannot be. Nor can WAR return while SCORING is
    // active; that has to close first.
    EXPECT_FALSE(m_Popups->HideActivePopup(m_Other));
    EXPECT_FALSE(m_Popups->RestoreHiddenPopup(m_Decision));
    m_Popups->SetPopup(EPopups::NONE);
    EXPECT_TRUE(m_Popups->RestoreHiddenPopup(m_Decision));
    EXPECT_EQ(m_Popups->GetActivePopup(), EPopups::WAR);
    EXPECT_TRUE(BlurOn());
}

TEST_F(PopupManagerTest, UnregisteredIdIsRefusedAndTheActivePopupStays)
{
    m_Popups->SetPopup(EPopups::WAR);
    // Mixes named popups that have no registration with COUNT and a negative value, so the lookup
    // must cope with both.
    for (const EPopups id :
         { EPopups::ANNOUNCE_OSTREL, EPopups::COUNT, static_cast<EPopups>(-4), EPopups::DETAILS_DEFCON }) {
        m_Popups->SetPopup(id);
        EXPECT_EQ(m_Popups->GetActivePopup(), EPopups::WAR);
        EXPECT_EQ(m_Popups->GetPopup(id), nullptr);
    }
    // The refusal comes before the active popup is touched, so it is not dismissed and reopened.
    EXPECT_EQ(m_Decision->m_Dismissals, 0);
    EXPECT_TRUE(BlurOn());
}

TEST_F(PopupManagerTest, RebuildsParkedThenActiveAndRelaysButtonsToTheActiveOne)
{
    m_Popups->SetPopup(EPopups::WAR);
    ASSERT_TRUE(m_Popups->HideActivePopup(m_Decision));
    m_Popups->SetPopup(EPopups::SCORING);
    m_Popups->RebuildPopups();
    EXPECT_EQ(m_Rebuilt, (std::vector<std::string> { "war", "scoring" }));
    m_Popups->OnPopupActionButtonRoll();
    EXPECT_EQ(m_Other->m_Rolls, 1);
    EXPECT_EQ(m_Decision->m_Rolls, 0);
}

TEST_F(PopupManagerTest, ListenerMayRemoveItselfWhileCalled)
{
    int calls = 0;
    game::PopupManager::ListenerId id = 0;
    // The lambda holds id by reference and reads it only when called, by which time the assignment
    // has stored the real value.
    id = m_Popups->AddOnCurrentPopupChangedCallback([&](EPopups, EPopups) {
        ++calls;
        m_Popups->RemoveOnCurrentPopupChangedCallback(id);
    });
    m_Popups->SetPopup(EPopups::WAR);
    m_Popups->SetPopup(EPopups::NONE);
    EXPECT_EQ(calls, 1);
    // The fixture's own listener still hears both changes, so a removal during the call does not
    // disturb the others.
    EXPECT_EQ(m_Changes.size(), 2u);
}

}
}
