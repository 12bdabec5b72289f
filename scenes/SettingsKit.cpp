/*
 * Builds two kinds of labelled settings row, a slider and a toggle, as small trees of boxes. The
 * row is placed in its parent using parentSize, then its parts are placed against the row's own
 * size, mostly as fractions of its height, so they scale with the rect. The control component is
 * added last, because it is wired to graphics that must already exist. It is returned with no
 * value set and no listener bound, which is left to the caller.
 */
#include "scenes/SettingsKit.h"

#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"
#include "scenes/FrontEndKit.h"

namespace scenes {

using namespace platform;

platform::ui::Slider* SettingsKit::AddVolumeSlider(SceneObject& parent, std::string name, Rect rect, std::string key,
                                                   WidgetKit::Vector2 parentSize)
{
    SceneObject* row = WidgetKit::AddBox(parent, std::move(name), rect, WidgetKit::k_TopLeft, parentSize);
    // The label takes the left 38 percent and the track the rest, less a 12 unit margin on the
    // right. A 600 by 60 row gives a label 228 wide and a track 360 wide and 18 high, starting 21
    // down.
    const float labelWidth = rect.width * 0.38f;
    SceneObject* label = WidgetKit::AddBox(*row, "Label", { 0, 0, labelWidth, rect.height }, WidgetKit::k_TopLeft,
                                           { rect.width, rect.height });
    FrontEndKit::AddLocalizedLabel(*label, std::move(key), rect.height * 0.5f, WidgetKit::k_Ink,
                                   ui::EAlignment::MiddleLeft);
    const float trackHeight = rect.height * 0.3f;
    SceneObject* track = WidgetKit::AddBox(
        *row, "Track", { labelWidth, (rect.height - trackHeight) / 2, rect.width - labelWidth - 12, trackHeight },
        WidgetKit::k_TopLeft, { rect.width, rect.height });
    WidgetKit::AddImage(*track, k_Track, true);
    SceneObject* fill = WidgetKit::AddFolder(*track, "Fill");
    WidgetKit::AddImage(*fill, k_Fill);
    SceneObject* handle = track->CreateChild("Handle");
    // Only a size is set, as the slider moves the handle along the track; it is taller than the
    // track (43.2 against 18 in a row 60 high) so that it stands out.
    auto* handleRect = handle->AddComponent<ui::RectTransform>();
    handleRect->SetSizeDelta({ trackHeight * 1.6f, trackHeight * 2.4f });
    WidgetKit::AddImage(*handle, WidgetKit::k_Ink);
    auto* slider = track->AddComponent<ui::Slider>();
    // The value is a plain fraction, so stored volumes on another scale need converting by the
    // caller.
    slider->SetRange(0, 1);
    slider->SetFillRect(fill->GetComponent<ui::RectTransform>());
    slider->SetHandleRect(handleRect);
    return slider;
}

// The key is looked up as a localization key when bLocalized is set, and otherwise shown as it is.
platform::ui::Toggle* SettingsKit::AddToggle(SceneObject& parent, std::string name, Rect rect, std::string key,
                                             ui::ToggleGroup* group, WidgetKit::Vector2 parentSize, bool bLocalized)
{
    SceneObject* row = WidgetKit::AddBox(parent, std::move(name), rect, WidgetKit::k_TopLeft, parentSize);
    ui::Image* face = WidgetKit::AddImage(*row, WidgetKit::k_ButtonFace, true);
    // In a 400 by 60 row the frame is 30 square at x 16, and the label runs from 62 to 392,
    // leaving 16 after the frame and 8 at the right edge.
    const float box = rect.height * 0.5f;
    SceneObject* frame = WidgetKit::AddBox(*row, "Box", { 16, (rect.height - box) / 2, box, box }, WidgetKit::k_TopLeft,
                                           { rect.width, rect.height });
    WidgetKit::AddImage(*frame, k_Track);
    // Placed against the frame, not the row: a fifth of the frame stays free on each side, so a
    // frame of 30 holds a check of 18.
    SceneObject* mark = WidgetKit::AddBox(*frame, "Check", { box * 0.2f, box * 0.2f, box * 0.6f, box * 0.6f },
                                          WidgetKit::k_TopLeft, { box, box });
    ui::Image* check = WidgetKit::AddImage(*mark, k_Fill);
    SceneObject* label = WidgetKit::AddBox(*row, "Label", { box + 32, 0, rect.width - box - 40, rect.height },
                                           WidgetKit::k_TopLeft, { rect.width, rect.height });
    if (bLocalized)
        FrontEndKit::AddLocalizedLabel(*label, std::move(key), rect.height * 0.42f, WidgetKit::k_Ink,
                                       ui::EAlignment::MiddleLeft);
    else
        WidgetKit::AddLabel(*label, std::move(key), rect.height * 0.42f, WidgetKit::k_Ink, ui::EAlignment::MiddleLeft);
    // The toggle sits on the row, with the row's face as its target graphic, rather than on the
    // small frame.
    auto* toggle = row->AddComponent<ui::Toggle>();
    toggle->SetTargetGraphic(face);
    toggle->SetCheckGraphic(check);
    if (group)
        toggle->SetGroup(group);
    return toggle;
}

}
