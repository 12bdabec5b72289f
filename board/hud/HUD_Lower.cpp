/*
 * Switches the tray of the lower bar between its card rows and the log. The button handlers and
 * SetDisplayState all end in ShowRow, which stores the state, toggles the four root objects and
 * lays out the chosen row; the discard handler then also moves its scroll view. Start opens the
 * hand, which takes the tray out of its initial empty state. Tray colours are set on their own and
 * do not affect the row shown.
 */
#include "board/hud/HUD_Lower.h"

#include "board/hud/HudWidgets.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/RectTransform.h"

#include <array>

namespace hud {

namespace {

constexpr float k_RightEnd = 1.0f;

}

void HUD_Lower::Start()
{
    OnClickDisplayHandCards();
}

void HUD_Lower::ShowRow(DisplayState state)
{
    // Refers to the member handles instead of copying them; the table is built on each call, so
    // handles assigned later are picked up.
    struct Row
    {
        DisplayState state;
        const platform::scene::Handle<platform::scene::SceneObject>& root;
        const platform::scene::Handle<platform::ui::HorizontalLayoutGroup>& grid;
    };
    // The log lays itself out.
    static const platform::scene::Handle<platform::ui::HorizontalLayoutGroup> noGrid;
    const std::array<Row, 4> rows { {
        { DisplayState::E_HAND_DISPLAY, m_handDisplayRootNode, m_handDisplayGrid },
        { DisplayState::E_DISCARD_DISPLAY, m_discardDisplayRootNode, m_discardDisplayGrid },
        { DisplayState::E_REMOVED_DISPLAY, m_removedDisplayRootNode, m_removedDisplayGrid },
        { DisplayState::E_LOG_DISPLAY, m_logDisplayRootNode, noGrid },
    } };
    m_currentDisplayState = state;
    // The roots are all switched before the layout runs, so the chosen row is already shown when
    // its grid is rebuilt. For the log the empty grid handle ends the chain of tests below.
    for (const Row& row : rows)
        SetShown(row.root, row.state == state);
    for (const Row& row : rows)
        if (row.state == state)
            if (platform::ui::HorizontalLayoutGroup* grid = row.grid.Get())
                if (platform::ui::RectTransform* rect = grid->GetRectTransform())
                    platform::ui::LayoutRebuilder::ForceRebuild(*rect);
}

void HUD_Lower::OnClickDisplayHandCards()
{
    ShowRow(DisplayState::E_HAND_DISPLAY);
}

void HUD_Lower::OnClickDisplayDiscardCards()
{
    ShowRow(DisplayState::E_DISCARD_DISPLAY);
    // Has to follow ShowRow: a normalized position is relative to the content's width, which the
    // rebuild there brings up to date.
    ResetDiscardScroll();
}

void HUD_Lower::OnClickDisplayRemovedCards()
{
    ShowRow(DisplayState::E_REMOVED_DISPLAY);
}

void HUD_Lower::OnClickDisplayLog()
{
    ShowRow(DisplayState::E_LOG_DISPLAY);
}

void HUD_Lower::ResetDiscardScroll()
{
    if (platform::ui::ScrollView* scroll = m_discardDisplayScrollView.Get())
        scroll->SetHorizontalNormalizedPosition(k_RightEnd);
}

void HUD_Lower::SetDisplayState(DisplayState state)
{
    switch (state) {
    case DisplayState::E_HAND_DISPLAY:
        OnClickDisplayHandCards();
        break;
    case DisplayState::E_DISCARD_DISPLAY:
        OnClickDisplayDiscardCards();
        break;
    case DisplayState::E_REMOVED_DISPLAY:
        OnClickDisplayRemovedCards();
        break;
    case DisplayState::E_LOG_DISPLAY:
        OnClickDisplayLog();
        break;
    default:
        break;
    }
}

void HUD_Lower::SetTrayColors(engine::records::EPlayer side)
{
    using engine::records::EPlayer;
    board::ColorBySuperPower* colorizer = m_colorizer.Get();
    // Any value other than the two superpowers keeps the colours last applied.
    if (colorizer != nullptr && (side == EPlayer::USSR || side == EPlayer::US))
        colorizer->Colorize(side == EPlayer::US);
}

}
