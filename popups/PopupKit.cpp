/*
 * Assembles popups from scene objects laid out in rectangles measured from the parent's top left
 * corner, with y growing downwards. AddBox does that conversion, and the other builders add
 * images, text or buttons on top of it. AddPanel has to come before TintBySide and AddSideBadges,
 * which need the title bar and colorizer it creates; Colorize later recolours through that same
 * colorizer. Action buttons send their clicks to the popup manager, not to the popup. The small
 * helpers at the end skip missing parts.
 */
#include "popups/PopupKit.h"

#include "board/ColorBySuperPower.h"
#include "board/CountryWidgetBuilder.h"
#include "board/GenericInfluence.h"
#include "game/PopupManager.h"
#include "game/Popup_Base.h"
#include "motion/KelvorAnimationLocator.h"
#include "platform/scene/Handle.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <cctype>

namespace popups {

using namespace platform;
using platform::scene::Handle;

// The prefix is kept as given, while each subject character is upper-cased and followed by a
// space, and asterisks are dropped: "War*" becomes "W A R " with its trailing space.
std::string PopupKit::SpacedTitle(std::string_view prefix, std::string_view subject)
{
    std::string title(prefix);
    for (const char c : subject) {
        if (c == '*')
            continue;
        // A plain char may be negative, for which toupper is undefined, hence the cast to unsigned
        // first.
        title += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        title += ' ';
    }
    return title;
}

PopupKit::SceneObject* PopupKit::AddBox(SceneObject& parent, std::string name, Rect rect)
{
    SceneObject* box = parent.CreateChild(std::move(name));
    auto* transform = box->AddComponent<ui::RectTransform>();
    // The anchor is the parent's top left in a space where y grows upwards, so y is negated and
    // the bottom edge becomes the minimum: { 10, 20, 100, 50 } gives offsets (10, -70) and (110,
    // -20).
    transform->SetAnchors({ 0, 1 }, { 0, 1 });
    transform->SetPivot({ 0.5f, 0.5f });
    transform->SetOffsetMin({ rect.x, -(rect.y + rect.height) });
    transform->SetOffsetMax({ rect.x + rect.width, -rect.y });
    return box;
}

PopupKit::SceneObject* PopupKit::AddFolder(SceneObject& parent, std::string name)
{
    SceneObject* folder = parent.CreateChild(std::move(name));
    folder->AddComponent<ui::RectTransform>()->Stretch();
    return folder;
}

ui::Image* PopupKit::AddImage(SceneObject& object, Color color, bool bRaycastTarget)
{
    auto* image = object.AddComponent<ui::Image>();
    image->SetColor(color);
    image->SetRaycastTarget(bRaycastTarget);
    return image;
}

ui::Text* PopupKit::AddText(SceneObject& parent, std::string name, Rect rect, std::string text, float size, Color color,
                            ui::EAlignment alignment)
{
    SceneObject* object = AddBox(parent, std::move(name), rect);
    auto* label = object->AddComponent<ui::Text>();
    label->SetText(std::move(text));
    label->SetFontSize(size);
    label->SetBold(true);
    label->SetColor(color);
    label->SetAlignment(alignment);
    label->SetWrapping(true);
    // Text ignores the pointer so that it does not block the object it labels.
    label->SetRaycastTarget(false);
    return label;
}

ui::Text* PopupKit::AddValueField(SceneObject& parent, std::string name, Rect rect, std::string caption)
{
    SceneObject* well = AddBox(parent, std::move(name), rect);
    AddImage(*well, k_Well);
    AddText(*well, "Caption", { 4, 4, rect.width - 8, 28 }, std::move(caption), 20, k_Dim);
    // The value takes what the caption leaves, less a margin of 4: a well 80 high gives it 44.
    // Only this label is returned, as the caption stays fixed.
    return AddText(*well, "Value", { 4, 32, rect.width - 8, rect.height - 36 }, "", 40);
}

ui::Button* PopupKit::AddButton(SceneObject& parent, std::string name, Rect rect, std::string label, Color face)
{
    SceneObject* object = AddBox(parent, "Button_" + name, rect);
    ui::Image* image = AddImage(*object, face, true);
    // ButtonLabel finds the caption by this name, so the two must change together.
    SceneObject* text = object->CreateChild("Text");
    text->AddComponent<ui::RectTransform>()->Stretch(2);
    auto* caption = text->AddComponent<ui::Text>();
    caption->SetText(std::move(label));
    caption->SetFontSize(28);
    caption->SetBold(true);
    caption->SetColor(k_Ink);
    caption->SetAlignment(ui::EAlignment::MiddleCenter);
    caption->SetWrapping(false);
    caption->SetRaycastTarget(false);
    auto* button = object->AddComponent<ui::Button>();
    button->SetTargetGraphic(image);
    return button;
}

PopupKit::Panel PopupKit::AddPanel(SceneObject& slot, float titleSize)
{
    SceneObject* panel = AddFolder(slot, k_PanelName);
    // The frame takes the pointer, so a press on the panel never reaches the table below.
    AddImage(*panel, k_Frame, true);
    // The inset of 3 on each side leaves the frame visible as a thin border.
    AddImage(*AddBox(*panel, "Face", { 3, 3, k_Width - 6, k_Height - 6 }), k_Panel);
    SceneObject* bar = AddBox(*panel, "Title", { 3, 3, k_Width - 6, k_TitleHeight });
    ui::Image* barFace = AddImage(*bar, k_USSR);
    ui::Text* title = AddText(*bar, "Text", { 12, 0, k_Width - 30, k_TitleHeight }, "", titleSize);
    title->SetWrapping(false);
    // Added to the slot and not to the panel, because Colorize searches the popup's own object;
    // the slot must be that object for the tint to work.
    auto* colorizer = slot.AddComponent<board::ColorBySuperPower>();
    board::ColorBySuperPower::ColorizeImageTextEntry tint;
    tint.USSR_color = k_USSR;
    tint.USA_color = k_USA;
    tint.images.emplace_back(barFace);
    colorizer->m_RecolorImageTextEntries.push_back(std::move(tint));
    return { panel, title, colorizer };
}

void PopupKit::TintBySide(const Panel& panel, ui::Image* image)
{
    // Joins the entry AddPanel pushed, so the image changes colour together with the title bar.
    // Calling front() needs that entry to exist.
    if (panel.colorizer && image)
        panel.colorizer->m_RecolorImageTextEntries.front().images.emplace_back(image);
}

PopupKit::SideBadges PopupKit::AddSideBadges(const Panel& panel, std::string ussrLabel, std::string usaLabel)
{
    // Both badges get the same rectangle at the right end of the title bar, so they overlap.
    // Neither is hidden here; choosing the one to show is left to the caller.
    SceneObject* bar = panel.title->GetObject()->GetParent();
    const auto add = [bar](std::string name, std::string label, Color face) {
        // Wide enough for the longest side label, "USSR ATTEMPT".
        constexpr float k_BadgeWidth = 190;
        SceneObject* badge = AddBox(*bar, std::move(name), { k_Width - 20 - k_BadgeWidth, 10, k_BadgeWidth, 44 });
        AddImage(*badge, face);
        AddText(*badge, "Text", { 0, 0, k_BadgeWidth, 44 }, std::move(label), 22)->SetWrapping(false);
        return badge;
    };
    return { add("USSR_Display", std::move(ussrLabel), k_USSR), add("USA_Display", std::move(usaLabel), k_USA) };
}

PopupKit::SceneObject* PopupKit::AddCountryPlace(SceneObject& parent, std::string name, Rect rect, std::string caption)
{
    SceneObject* area = AddBox(parent, std::move(name), rect);
    AddImage(*area, k_Well);
    AddText(*area, "Caption", { 0, 4, rect.width, 28 }, std::move(caption), 20, k_Dim);
    // Returns the area below the caption, not the well: a rectangle 134 high leaves 100 for the
    // country.
    return AddBox(*area, "Country", { 0, 34, rect.width, rect.height - 34 });
}

ui::Button* PopupKit::AddActionButton(SceneObject& row, game::Popup_Base& popup, EAction action, std::string name,
                                      Rect rect, std::string label, Color face)
{
    ui::Button* button = AddButton(row, std::move(name), rect, std::move(label), face);
    AddLayoutSize(*button->GetObject(), rect.width, rect.height);
    // Captures a handle instead of the raw pointer, so a click after the popup is gone finds null
    // and does nothing. The manager is also looked up at the click, so the popup need not have one
    // while it is being built.
    button->OnClick.Add([self = Handle<game::Popup_Base>(&popup), action] {
        game::Popup_Base* alive = self.Get();
        game::PopupManager* manager = alive ? alive->GetPopupManager() : nullptr;
        if (!manager)
            return;
        switch (action) {
        case EAction::Cancel:
            manager->OnPopupActionButtonCancel();
            break;
        case EAction::Check:
            manager->OnPopupActionButtonCheck();
            break;
        case EAction::Commit:
            manager->OnPopupActionButtonCommit();
            break;
        case EAction::Roll:
            manager->OnPopupActionButtonRoll();
            break;
        case EAction::Generic:
            manager->OnPopupActionButtonGeneric();
            break;
        }
    });
    return button;
}

PopupKit::SceneObject* PopupKit::AddRowActionButton(SceneObject& row, game::Popup_Base& popup, EAction action,
                                                    std::string name, std::string label, Color face)
{
    // The position stays at 0, 0 because the row's layout places its children.
    SceneObject* button = AddActionButton(row, popup, action, std::move(name), { 0, 0, k_ButtonWidth, k_ButtonHeight },
                                          std::move(label), face)
                              ->GetObject();
    button->SetActive(false);
    return button;
}

// Unlike AddActionButton this attaches no click handler, so the caller adds its own to the
// returned button. It starts hidden, like the other row parts.
ui::Button* PopupKit::AddRowButtonFace(SceneObject& row, std::string name, std::string label, Color face, float width)
{
    ui::Button* button = AddButton(row, std::move(name), { 0, 0, width, k_ButtonHeight }, std::move(label), face);
    AddLayoutSize(*button->GetObject(), width, k_ButtonHeight);
    button->GetObject()->SetActive(false);
    return button;
}

// A row item without a button component: it shows a label among the buttons but cannot be pressed.
PopupKit::SceneObject* PopupKit::AddRowMark(SceneObject& row, std::string name, std::string label, Color face,
                                            float width, float textSize)
{
    const Rect mark { 0, 0, width, k_ButtonHeight };
    SceneObject* object = AddBox(row, std::move(name), mark);
    AddLayoutSize(*object, mark.width, mark.height);
    AddImage(*object, face);
    AddText(*object, "Text", mark, std::move(label), textSize);
    object->SetActive(false);
    return object;
}

// Needed by whatever goes into a button row, since the row controls its children's size and goes
// by these preferred values.
void PopupKit::AddLayoutSize(SceneObject& object, float width, float height)
{
    auto* size = object.AddComponent<ui::LayoutElement>();
    size->SetPreferredWidth(width);
    size->SetPreferredHeight(height);
}

PopupKit::SceneObject* PopupKit::AddButtonRow(SceneObject& panel)
{
    SceneObject* row = AddBox(panel, "Buttons", k_ButtonRow);
    auto* layout = row->AddComponent<ui::HorizontalLayoutGroup>();
    layout->SetSpacing(24);
    layout->SetChildAlignment(ui::EAlignment::MiddleCenter);
    // Children take their preferred size and are not stretched to fill the row, so they keep their
    // own width and sit together in the middle.
    layout->SetChildControlSize(true, true);
    layout->SetChildForceExpand(false, false);
    return row;
}

motion::KelvorAnimationLocator* PopupKit::AddCardPlace(SceneObject& parent, std::string name, Rect rect, bool bFull)
{
    SceneObject* place = AddBox(parent, std::move(name), rect);
    auto* locator = place->AddComponent<motion::KelvorAnimationLocator>();
    locator->SetCardDisplayState(bFull ? motion::EKelvorCardDisplayState::DISPLAY_FULL
                                       : motion::EKelvorCardDisplayState::DISPLAY_HALF);
    // Only the width sets the scale, with 180 as full size: a place 90 wide shows its card at 0.5.
    locator->SetCardDisplayScale(rect.width / 180.0f);
    return locator;
}

board::GenericInfluence* PopupKit::AddInfluenceMarker(SceneObject& parent, std::string name, Rect rect)
{
    // The name is copied for the place first, because the next statement moves it into the marker.
    SceneObject* place = AddBox(parent, name + "Place", rect);
    board::GenericInfluence* marker
        = board::CountryWidgetBuilder::BuildInfluenceMarker(*place, std::move(name), { 0, 0 });
    // Scaled by height alone and equally on both axes, so the marker keeps its proportions and the
    // rectangle's width has no effect on its size.
    const float scale = rect.height / board::CountryWidgetBuilder::k_MarkerSize.y;
    marker->GetObject()->SetLocalScale({ scale, scale, 1 });
    return marker;
}

void PopupKit::Colorize(game::Popup_Base& popup, bool bIsUSA)
{
    // A popup whose own object carries no colorizer keeps its colours.
    if (auto* colorizer = popup.GetObject()->GetComponent<board::ColorBySuperPower>())
        colorizer->Colorize(bIsUSA);
}

void PopupKit::Close(game::Popup_Base& popup)
{
    if (game::PopupManager* manager = popup.GetPopupManager())
        manager->SetPopup(game::EPopups::NONE);
}

void PopupKit::SetShown(SceneObject* object, bool bShown)
{
    if (object)
        object->SetActive(bShown);
}

void PopupKit::ShowButton(const Handle<ui::Button>& button, bool bShown)
{
    if (ui::Button* alive = button.Get())
        alive->GetObject()->SetActive(bShown);
}

void PopupKit::SetText(const Handle<ui::Text>& label, std::string text)
{
    if (ui::Text* alive = label.Get())
        alive->SetText(std::move(text));
}

ui::Text* PopupKit::ButtonLabel(const ui::Button& button)
{
    // Relies on the child name AddButton gives; a button built otherwise may have no such child
    // and then yields null.
    scene::SceneObject* text = button.GetObject()->Find("Text");
    return text ? text->GetComponent<ui::Text>() : nullptr;
}

std::string PopupKit::Signed(int32_t value, bool bPlusForZero)
{
    // The flag matters only for zero, which reads "+0" with it and "0" without. Negative values
    // bring their own minus sign from to_string.
    const bool bPlus = bPlusForZero ? value >= 0 : value > 0;
    return (bPlus ? "+" : "") + std::to_string(value);
}

}
