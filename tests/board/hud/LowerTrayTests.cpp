/*
 * Tests the lower bar, which shows one of four panels at a time: hand, discard, removed or log.
 * The fixture builds the panels and hands them to the widget before the first frame; the tests
 * then press buttons or set a state and read back which panels are active, where the strips are
 * scrolled and how cards lie. Effects are checked straight after the call, without another frame,
 * so the widget has to apply them immediately.
 */
#include "HudFixture.h"

#include "board/ColorBySuperPower.h"
#include "board/hud/HUD_Lower.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollView.h"

namespace hudtest {
namespace {

using hud::HUD_Lower;
using State = HUD_Lower::DisplayState;
using platform::ui::RectTransform;

// The lower bar with its three rows; each row is a 100-wide viewport over a 400-wide strip of cards.
class LowerTrayTest : public HudScene
{
protected:
    struct Row
    {
        SceneObject* root { nullptr };
        platform::ui::ScrollView* scroll { nullptr };
        platform::ui::HorizontalLayoutGroup* grid { nullptr };
    };

    LowerTrayTest()
    {
        SceneObject* bar = At("/uGui_HUD/HUD_Lower");
        m_Hand = MakeRow(bar, "Hand");
        m_Discard = MakeRow(bar, "Discard");
        m_Removed = MakeRow(bar, "Removed");
        m_Log = bar->CreateChild("Log");
        m_Lower = bar->AddComponent<HUD_Lower>();
        m_Lower->m_handDisplayRootNode = m_Hand.root;
        m_Lower->m_discardDisplayRootNode = m_Discard.root;
        m_Lower->m_removedDisplayRootNode = m_Removed.root;
        m_Lower->m_logDisplayRootNode = m_Log;
        // The discard row is the one row whose scroll view the widget gets, as it is the one that
        // has to be moved to its end.
        m_Lower->m_discardDisplayScrollView = m_Discard.scroll;
        m_Lower->m_handDisplayGrid = m_Hand.grid;
        m_Lower->m_discardDisplayGrid = m_Discard.grid;
        m_Lower->m_removedDisplayGrid = m_Removed.grid;
        m_Colorizer = bar->AddComponent<board::ColorBySuperPower>();
        m_Tray = Child<platform::ui::Image>(bar, "Tray");
        // The two sides get different colours, so the tray's colour tells which side was applied.
        m_Colorizer->m_RecolorImageTextEntries.push_back(
            { .USSR_color = k_Lit, .USA_color = k_LitUS, .images = { m_Tray }, .textFields = {} });
        m_Lower->m_colorizer = m_Colorizer;
    }

    Row MakeRow(SceneObject* bar, const std::string& name)
    {
        Row row;
        row.root = bar->CreateChild(name);
        auto* viewport = row.root->AddComponent<RectTransform>();
        viewport->SetSizeDelta({ 100, 50 });
        row.scroll = row.root->AddComponent<platform::ui::ScrollView>();
        row.scroll->SetAxes(true, false);
        SceneObject* strip = row.root->CreateChild("Cards");
        auto* content = strip->AddComponent<RectTransform>();
        content->SetAnchors({ 0, 0 }, { 0, 0 });
        // 400 of content in a viewport of 100 leaves 300 to scroll. Without this overflow a scroll
        // position would have no distance to stand for.
        content->SetSizeDelta({ 400, 50 });
        row.scroll->SetContent(content);
        row.grid = strip->AddComponent<platform::ui::HorizontalLayoutGroup>();
        // The group leaves the cards' sizes alone, so the distance between two cards comes from
        // the width given to AddCard.
        row.grid->SetChildControlSize(false, false);
        row.grid->SetChildForceExpand(false, false);
        return row;
    }

    static RectTransform* AddCard(const Row& row, float width)
    {
        SceneObject* card = row.grid->GetObject()->CreateChild("Card");
        auto* rect = card->AddComponent<RectTransform>();
        rect->SetSizeDelta({ width, 50 });
        return rect;
    }

    // Reads each panel's own flag in the order hand, discard, removed, log. Comparing the whole
    // list also catches a second panel left on.
    std::vector<bool> RowsShown() const
    {
        return { m_Hand.root->IsActiveSelf(), m_Discard.root->IsActiveSelf(), m_Removed.root->IsActiveSelf(),
                 m_Log->IsActiveSelf() };
    }

    HUD_Lower* m_Lower { nullptr };
    Row m_Hand;
    Row m_Discard;
    Row m_Removed;
    SceneObject* m_Log { nullptr };
    board::ColorBySuperPower* m_Colorizer { nullptr };
    platform::ui::Image* m_Tray { nullptr };
};

TEST_F(LowerTrayTest, StartsOnTheHandAndEachButtonShowsItsRowAlone)
{
    Step();
    EXPECT_EQ(m_Lower->GetCurrentDisplayState(), State::E_HAND_DISPLAY);
    EXPECT_EQ(RowsShown(), (std::vector<bool> { true, false, false, false }));

    struct Case
    {
        void (HUD_Lower::*press)();
        State state;
        std::vector<bool> shown;
    };
    // The hand comes last because the bar starts on it: this way each press has to switch away
    // from another panel.
    const std::vector<Case> cases {
        { &HUD_Lower::OnClickDisplayDiscardCards, State::E_DISCARD_DISPLAY, { false, true, false, false } },
        { &HUD_Lower::OnClickDisplayRemovedCards, State::E_REMOVED_DISPLAY, { false, false, true, false } },
        { &HUD_Lower::OnClickDisplayLog, State::E_LOG_DISPLAY, { false, false, false, true } },
        { &HUD_Lower::OnClickDisplayHandCards, State::E_HAND_DISPLAY, { true, false, false, false } },
    };
    for (const Case& c : cases) {
        (m_Lower->*c.press)();
        EXPECT_EQ(m_Lower->GetCurrentDisplayState(), c.state);
        EXPECT_EQ(RowsShown(), c.shown);
    }
}

TEST_F(LowerTrayTest, DiscardRowOpensAtItsRightEnd)
{
    Step();
    // Moves the strip to the left end first, so the 1 below has to come from the press.
    m_Discard.scroll->SetHorizontalNormalizedPosition(0.0f);
    ASSERT_FLOAT_EQ(m_Discard.scroll->GetHorizontalNormalizedPosition(), 0.0f);
    m_Lower->OnClickDisplayDiscardCards();
    EXPECT_FLOAT_EQ(m_Discard.scroll->GetHorizontalNormalizedPosition(), 1.0f);

    m_Discard.scroll->SetHorizontalNormalizedPosition(0.25f);
    // With another row shown, the reset still moves the hidden discard strip from 0.25 to 1 and
    // leaves the displayed state alone.
    m_Lower->OnClickDisplayRemovedCards();
    m_Lower->ResetDiscardScroll();
    EXPECT_FLOAT_EQ(m_Discard.scroll->GetHorizontalNormalizedPosition(), 1.0f);
    EXPECT_EQ(m_Lower->GetCurrentDisplayState(), State::E_REMOVED_DISPLAY);
}

TEST_F(LowerTrayTest, RemovedRowKeepsWhereThePlayerLeftIt)
{
    Step();
    // The middle is neither end, so a reset to either side would be noticed.
    m_Removed.scroll->SetHorizontalNormalizedPosition(0.5f);
    m_Lower->OnClickDisplayRemovedCards();
    EXPECT_FLOAT_EQ(m_Removed.scroll->GetHorizontalNormalizedPosition(), 0.5f);
}

TEST_F(LowerTrayTest, ShownRowIsLaidOutAtOnce)
{
    Step();
    RectTransform* first = AddCard(m_Removed, 30);
    RectTransform* second = AddCard(m_Removed, 40);
    // Both cards still share one x, so no layout has placed them yet. After the press the second
    // starts 30 further right, the width of the first.
    ASSERT_EQ(first->GetAnchoredPosition().x, second->GetAnchoredPosition().x);
    m_Lower->OnClickDisplayRemovedCards();
    EXPECT_FLOAT_EQ(second->GetWorldCorners().corners[0].x - first->GetWorldCorners().corners[0].x, 30.0f);
}

TEST_F(LowerTrayTest, DisplayStateRunsTheMatchingButtonAndIgnoresOthers)
{
    Step();
    m_Discard.scroll->SetHorizontalNormalizedPosition(0.0f);
    m_Lower->SetDisplayState(State::E_DISCARD_DISPLAY);
    EXPECT_EQ(RowsShown(), (std::vector<bool> { false, true, false, false }));
    EXPECT_FLOAT_EQ(m_Discard.scroll->GetHorizontalNormalizedPosition(), 1.0f);
    // Starting from the discard row shows that these values keep the current panel; from the hand,
    // a fallback to the starting panel would go unnoticed.
    for (const State other : { State::E_NONE_DISPLAY, static_cast<State>(7) }) {
        m_Lower->SetDisplayState(other);
        EXPECT_EQ(m_Lower->GetCurrentDisplayState(), State::E_DISCARD_DISPLAY);
        EXPECT_EQ(RowsShown(), (std::vector<bool> { false, true, false, false }));
    }
    m_Lower->SetDisplayState(State::E_REMOVED_DISPLAY);
    EXPECT_EQ(RowsShown(), (std::vector<bool> { false, false, true, false }));
}

TEST_F(LowerTrayTest, TrayTakesTheColoursOfASideOnly)
{
    // Matches neither side's colour, so a change made for NONE could not hide. No frame runs in
    // this test: the colours apply within the call.
    const Color before { 0.1f, 0.2f, 0.3f, 1 };
    m_Tray->SetColor(before);
    m_Lower->SetTrayColors(EPlayer::NONE);
    EXPECT_EQ(m_Tray->GetColor(), before);
    m_Lower->SetTrayColors(EPlayer::US);
    EXPECT_EQ(m_Tray->GetColor(), k_LitUS);
    m_Lower->SetTrayColors(EPlayer::USSR);
    EXPECT_EQ(m_Tray->GetColor(), k_Lit);
}

}
}
