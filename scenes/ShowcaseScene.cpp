/*
 * Builds a demonstration scene for the UI toolkit: a drawn image with marked-up text, a set of
 * working controls and a scrolling list, side by side on a 1920 by 1080 canvas. Register hands
 * Build to the scene manager, and Build sets up the canvas and event system before filling the
 * three panels. The panel builders share the small helpers at the top, which create a child
 * object, style it and place it from its parent's top-left corner. Callbacks that update a label
 * hold it by handle and skip the update when it is gone. DrawEmblem computes its bitmap pixel by
 * pixel, so the image needs no asset.
 */
#include "scenes/ShowcaseScene.h"

#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/Markup.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/VerticalLayoutGroup.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace scenes {

using namespace platform;
using scene::SceneObject;
using ui::Color;
using ui::Vector2;

namespace {

constexpr Color k_background { 0.07f, 0.09f, 0.14f, 1 };
constexpr Color k_panel { 0.13f, 0.16f, 0.23f, 1 };
constexpr Color k_accent { 0.80f, 0.18f, 0.16f, 1 };
constexpr Color k_steel { 0.35f, 0.42f, 0.55f, 1 };
constexpr Color k_paper { 0.93f, 0.91f, 0.85f, 1 };

// The list wraps round this table, so its length need not match the number of rows.
constexpr std::array k_capitals = { "Moscow", "Washington", "Berlin", "Havana", "Paris", "London", "Beijing",
    "Hanoi", "Warsaw", "Prague", "Budapest", "Tehran", "Cairo", "Tokyo", "Seoul", "Ankara", "Rome", "Athens" };

// A rect anchored to the top-left corner of its parent: x right and y down from that corner, in
// canvas units, which is how a screen is sketched.
ui::RectTransform* Place(SceneObject& object, float x, float y, float width, float height)
{
    auto* rect = object.GetComponent<ui::RectTransform>();
    // Works on bare objects as well as on those whose graphic has already brought a rect, so it
    // can be called before or after other components are added.
    if (!rect)
        rect = object.AddComponent<ui::RectTransform>();
    // Both anchors sit on the same corner, so the size delta is the full size and does not vary
    // with the parent. The y is negated because the UI's axis points up while callers count
    // downwards.
    rect->SetAnchors({ 0, 1 }, { 0, 1 });
    rect->SetPivot({ 0, 1 });
    rect->SetAnchoredPosition({ x, -y });
    rect->SetSizeDelta({ width, height });
    return rect;
}

ui::Image* AddImage(SceneObject& parent, const char* name, Color color)
{
    SceneObject* object = parent.CreateChild(name);
    auto* image = object->AddComponent<ui::Image>();
    image->SetColor(color);
    return image;
}

ui::Text* AddText(SceneObject& parent, const char* name, std::string text, float size, Color color,
    ui::EAlignment alignment = ui::EAlignment::UpperLeft)
{
    SceneObject* object = parent.CreateChild(name);
    auto* label = object->AddComponent<ui::Text>();
    label->SetText(std::move(text));
    label->SetFontSize(size);
    label->SetColor(color);
    label->SetAlignment(alignment);
    // Labels often lie on top of a control. Leaving them out of hit testing lets a press reach the
    // button or box underneath.
    label->SetRaycastTarget(false);
    return label;
}

// A label filling its parent, inset a little.
ui::Text* AddFillingText(SceneObject& parent, const char* name, std::string text, float size, Color color,
    ui::EAlignment alignment)
{
    ui::Text* label = AddText(parent, name, std::move(text), size, color, alignment);
    // Stretching replaces a fixed rect, so the label keeps its inset of 6 when the parent changes
    // size; callers must not also call Place on it.
    label->GetRectTransform()->Stretch(6);
    return label;
}

ui::Text* AddSectionTitle(SceneObject& panel, const char* text, float y)
{
    ui::Text* title = AddText(panel, "Title", fmt::format("<b>{}</b>", text), 26, k_paper);
    Place(*title->GetObject(), 24, y, 560, 34);
    return title;
}

void BuildEmblemPanel(SceneObject& root)
{
    ui::Image* panel = AddImage(root, "EmblemPanel", k_panel);
    // The three panels are 600 wide and start at 40, 660 and 1280, which leaves gaps of 20 and a
    // margin of 40 at either side of the canvas.
    Place(*panel->GetObject(), 40, 120, 600, 900);
    SceneObject& object = *panel->GetObject();
    AddSectionTitle(object, "Image drawn at run time", 20);
    ui::Image* emblem = AddImage(object, "Emblem", Color::White());
    emblem->SetSprite(ui::Sprite::Whole(ShowcaseScene::DrawEmblem(256), "Emblem"));
    // Centred in the panel: (600 - 256) / 2 = 172. The bitmap is drawn at 256 as well, so one
    // pixel covers one canvas unit.
    Place(*emblem->GetObject(), 172, 70, 256, 256);

    AddSectionTitle(object, "Marked-up text", 360);
    // The last line passes its tags through EscapeMarkup, so they appear as characters instead of
    // turning the text bold.
    ui::Text* markup = AddText(object, "Markup",
        "Plain, <b>bold</b>, <i>italic</i> and <b><i>both</i></b>.\n"
        "<color=#E0403A>Red</color>, <color=#58B0FFFF>blue</color> and <color=#F2C94C>gold</color> ink.\n"
        "<size=40>Large</size> and <size=16>small</size> type.\n"
        "Escaped: " + ui::EscapeMarkup("<b>not bold</b>"),
        24, k_paper);
    markup->SetLineSpacing(1.2f);
    Place(*markup->GetObject(), 24, 410, 552, 300);
}

ui::Button* BuildButton(SceneObject& panel, ui::Text& counter)
{
    ui::Image* face = AddImage(panel, "Button", k_accent);
    Place(*face->GetObject(), 24, 70, 260, 64);
    auto* button = face->GetObject()->AddComponent<ui::Button>();
    AddFillingText(*face->GetObject(), "Label", "<b>Press me</b>", 26, Color::White(), ui::EAlignment::MiddleCenter);
    scene::Handle<ui::Text> counterHandle(&counter);
    // The count lives on the heap so that copies of the callback share one number, and so that the
    // lambda can raise it without being mutable. It is raised before formatting, so the first
    // press reads 1, and only while the label still exists.
    auto clicks = std::make_shared<int>(0);
    button->OnClick.Add([counterHandle, clicks] {
        if (counterHandle)
            counterHandle->SetText(fmt::format("Clicked {} times", ++*clicks));
    });
    return button;
}

void BuildToggle(SceneObject& panel)
{
    SceneObject* object = panel.CreateChild("Toggle");
    Place(*object, 24, 220, 400, 44);
    auto* toggle = object->AddComponent<ui::Toggle>();
    ui::Image* box = AddImage(*object, "Box", k_paper);
    Place(*box->GetObject(), 0, 2, 40, 40);
    ui::Image* check = AddImage(*box->GetObject(), "Check", k_accent);
    // The check is a child of the 40 by 40 box, so an inset of 8 leaves a mark of 24 by 24 that
    // moves with the box.
    check->GetRectTransform()->Stretch(8);
    ui::Text* label = AddText(*object, "Label", "Alternate space race", 24, k_paper, ui::EAlignment::MiddleLeft);
    Place(*label->GetObject(), 56, 0, 340, 44);
    // The box and the check are handed over before the state is set, so the toggle already knows
    // its graphics when it is switched on.
    toggle->SetTargetGraphic(box);
    toggle->SetCheckGraphic(check);
    toggle->SetIsOn(true);
}

void BuildSlider(SceneObject& panel)
{
    // This starting text is written by hand, because the callback is attached only after the value
    // has been set. Keep its 3 in step with SetValue below.
    ui::Text* value = AddText(panel, "SliderValue", "Animation speed: 3", 24, k_paper);
    Place(*value->GetObject(), 24, 300, 400, 34);
    ui::Image* track = AddImage(panel, "Slider", k_steel);
    Place(*track->GetObject(), 24, 346, 520, 20);
    SceneObject& object = *track->GetObject();
    ui::Image* fill = AddImage(object, "Fill", Color { 0.95f, 0.75f, 0.25f, 1 });
    fill->SetRaycastTarget(false);
    fill->GetRectTransform()->Stretch();
    ui::Image* handle = AddImage(object, "Handle", k_paper);
    handle->GetRectTransform()->SetSizeDelta({ 28, 44 });
    auto* slider = object.AddComponent<ui::Slider>();
    slider->SetFillRect(fill->GetRectTransform());
    slider->SetHandleRect(handle->GetRectTransform());
    slider->SetTargetGraphic(handle);
    // The range and whole-number mode come before the value, so that 3 is taken within 1 to 5 and
    // not within whatever range a new slider has.
    slider->SetRange(1, 5);
    slider->SetWholeNumbers(true);
    slider->SetValue(3);
    scene::Handle<ui::Text> valueHandle(value);
    // The slider is limited to whole numbers, so the cast to int drops no fraction.
    slider->OnValueChanged.Add([valueHandle](float speed) {
        if (valueHandle)
            valueHandle->SetText(fmt::format("Animation speed: {}", static_cast<int>(speed)));
    });
}

void BuildInputField(SceneObject& panel)
{
    ui::Image* frame = AddImage(panel, "InputField", k_paper);
    Place(*frame->GetObject(), 24, 420, 520, 56);
    SceneObject& object = *frame->GetObject();
    // The text and the placeholder fill the same frame and overlap; the field is given both, so it
    // can manage which one is seen.
    ui::Text* text = AddFillingText(object, "Text", "", 24, Color { 0.1f, 0.1f, 0.12f, 1 }, ui::EAlignment::MiddleLeft);
    ui::Text* placeholder = AddFillingText(object, "Placeholder", "<i>Player name</i>", 24, Color { 0.45f, 0.45f, 0.5f, 1 },
        ui::EAlignment::MiddleLeft);
    auto* field = object.AddComponent<ui::InputField>();
    field->SetTextComponent(text);
    field->SetPlaceholder(placeholder);
    // The limit is set before the starting text, whose 14 characters fit within the 24.
    field->SetCharacterLimit(24);
    field->SetText("Comrade Drovik");
}

void BuildControlsPanel(SceneObject& root)
{
    ui::Image* panel = AddImage(root, "ControlsPanel", k_panel);
    Place(*panel->GetObject(), 660, 120, 600, 900);
    SceneObject& object = *panel->GetObject();
    AddSectionTitle(object, "Controls", 20);
    // Created ahead of the button because BuildButton needs the label to report to. Its x of 304
    // is the button's right edge at 284 plus a gap of 20.
    ui::Text* counter = AddText(object, "ClickCount", "Not clicked yet", 24, k_paper, ui::EAlignment::MiddleLeft);
    Place(*counter->GetObject(), 304, 70, 280, 64);
    BuildButton(object, *counter);
    BuildToggle(object);
    BuildSlider(object);
    BuildInputField(object);
}

void BuildScrollList(SceneObject& root)
{
    ui::Image* panel = AddImage(root, "ListPanel", k_panel);
    Place(*panel->GetObject(), 1280, 120, 600, 900);
    SceneObject& object = *panel->GetObject();
    AddSectionTitle(object, "Scroll list", 20);

    ui::Image* viewport = AddImage(object, "Viewport", Color { 0.05f, 0.06f, 0.09f, 1 });
    Place(*viewport->GetObject(), 24, 70, 552, 806);
    // Clips the rows to the viewport; without it, rows scrolled out of view would be drawn over
    // the rest of the panel.
    viewport->GetObject()->AddComponent<ui::RectMask>();
    auto* view = viewport->GetObject()->AddComponent<ui::ScrollView>();

    SceneObject* content = viewport->GetObject()->CreateChild("Content");
    auto* contentRect = content->AddComponent<ui::RectTransform>();
    // Anchored along the viewport's whole top edge with a width delta of 0, so the content is as
    // wide as the viewport. The pivot at the top makes it grow downwards as rows are added.
    contentRect->SetAnchors({ 0, 1 }, { 1, 1 });
    contentRect->SetPivot({ 0, 1 });
    contentRect->SetSizeDelta({ 0, 0 });
    auto* column = content->AddComponent<ui::VerticalLayoutGroup>();
    column->SetSpacing(4);
    column->SetPadding({ 8, 8, 8, 8 });
    // Rows are widened to fill the column but keep their preferred height, so a short list is not
    // stretched.
    column->SetChildForceExpand(true, false);
    // The height comes from the rows: n of them need 48 * n + 12, counting spacing and padding.
    // Sixteen make 780 and fit the 806-high viewport; seventeen make 828 and have to scroll. The
    // width stays with the anchors.
    content->AddComponent<ui::ContentSizeFitter>()->SetFit(ui::ContentSizeFitter::EFit::Unconstrained,
        ui::ContentSizeFitter::EFit::PreferredSize);
    view->SetContent(contentRect);
    view->SetAxes(false, true);

    for (int i = 0; i < ShowcaseScene::k_rowCount; ++i) {
        const Color shade = i % 2 ? Color { 0.20f, 0.24f, 0.33f, 1 } : Color { 0.16f, 0.19f, 0.27f, 1 };
        ui::Image* row = AddImage(*content, "Row", shade);
        row->GetObject()->SetName(fmt::format("Row{}", i + 1));
        auto* element = row->GetObject()->AddComponent<ui::LayoutElement>();
        element->SetPreferredHeight(44);
        // Wraps after 18 names, so row 19 shows Moscow again.
        const char* capital = k_capitals[static_cast<size_t>(i) % k_capitals.size()];
        // The points run 1, 3, 5, 2, 4 and then repeat, which keeps them between 1 and 5. The row
        // number is padded to two digits to align the first rows.
        AddFillingText(*row->GetObject(), "Label",
            fmt::format("{:02}  <b>{}</b>  <color=#F2C94C>{} VP</color>", i + 1, capital, (i * 7) % 5 + 1), 22, k_paper,
            ui::EAlignment::MiddleLeft);
    }
}

}

void ShowcaseScene::Register(scene::SceneManager& scenes)
{
    // Only the function is handed over, so nothing is built until the scene manager calls it with
    // a scene.
    scenes.Register(k_name, &ShowcaseScene::Build);
}

void ShowcaseScene::Build(scene::Scene& scene)
{
    SceneObject* root = scene.CreateRoot("Canvas");
    auto* canvas = root->AddComponent<ui::Canvas>();
    canvas->SetReferenceResolution({ 1920, 1080 });
    root->AddComponent<ui::EventSystem>();
    // Added first so that the heading and panels, being later siblings, are drawn over it. It
    // takes no part in hit testing, as it covers the whole canvas.
    ui::Image* background = AddImage(*root, "Background", k_background);
    background->GetRectTransform()->Stretch();
    background->SetRaycastTarget(false);

    ui::Text* heading = AddText(*root, "Heading",
        "<b>KELVOR</b>  <color=#9AA7BD>interface showcase</color>", 48, k_paper);
    Place(*heading->GetObject(), 40, 30, 1200, 70);

    BuildEmblemPanel(*root);
    BuildControlsPanel(*root);
    BuildScrollList(*root);
}

std::shared_ptr<ui::Bitmap> ShowcaseScene::DrawEmblem(int size)
{
    auto bitmap = std::make_shared<ui::Bitmap>(size, size, Color::Clear());
    const float centre = static_cast<float>(size) * 0.5f;
    // Leaves a margin of 2 pixels round the disc: a size of 256 gives a centre of 128 and a radius
    // of 126. The radius is a divisor below, so size must be greater than 4.
    const float radius = centre - 2;
    const float pi = std::numbers::pi_v<float>;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Samples the middle of the pixel and scales it so that the disc's edge lies at
            // distance 1.
            const float dx = (static_cast<float>(x) + 0.5f - centre) / radius;
            const float dy = (static_cast<float>(y) + 0.5f - centre) / radius;
            const float distance = std::sqrt(dx * dx + dy * dy);
            // One pixel of soft edge keeps the disc round.
            const float coverage = std::clamp((1 - distance) * radius, 0.0f, 1.0f);
            if (coverage <= 0)
                continue;
            // Meridians and parallels of an orthographic globe.
            const float depth = std::sqrt(std::max(0.0f, 1 - dx * dx - dy * dy));
            // Scaled so that one unit is 30 degrees and grid lines fall on whole numbers. On the
            // row through the centre, dx = 0.5 gives a depth of 0.866, an angle of 30 degrees and
            // a longitude of 1, which is on a line.
            const float longitude = std::atan2(dx, depth) / pi * 6;
            const float latitude = std::asin(std::clamp(dy, -1.0f, 1.0f)) / pi * 6;
            // A tolerance of 0.06 makes each line reach 1.8 degrees to either side. It is measured
            // as an angle, so the meridians look thinner towards the rim.
            const bool bGrid = std::fabs(longitude - std::round(longitude)) < 0.06f || std::fabs(latitude - std::round(latitude)) < 0.06f;
            // Shades the ball from full brightness in the middle down to 0.55 at the rim; grid
            // lines keep their flat colour.
            const float light = 0.55f + 0.45f * depth;
            Color color = bGrid ? Color { 0.85f, 0.88f, 0.95f, 1 } : Color { 0.16f * light, 0.36f * light, 0.62f * light, 1 };
            bitmap->SetPixel(x, y, color.WithAlpha(coverage));
        }
    }
    // A five-pointed star over the globe: a polygon of ten corners, filled by the even-odd rule.
    std::array<Vector2, 10> star;
    for (size_t i = 0; i < star.size(); ++i) {
        // Corners are 36 degrees apart, alternating between the long and the short reach. At size
        // 256 the first is at about (128, 75.1) and the second at about (140.6, 110.7).
        const float angle = static_cast<float>(i) * pi / 5;
        const float reach = (i % 2 ? 0.17f : 0.42f) * radius;
        star[i] = { centre + reach * std::sin(angle), centre - reach * std::cos(angle) };
    }
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const Vector2 p { static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f };
            bool bInside = false;
            // Starting j at the last corner closes the outline, since it pairs that corner with
            // the first.
            for (size_t i = 0, j = star.size() - 1; i < star.size(); j = i++) {
                const Vector2 a = star[i];
                const Vector2 b = star[j];
                // Counts the edges crossed by a ray running right from p, where an odd number
                // means inside. An edge counts only if its ends lie on different sides of p.y, so
                // level edges are skipped and the division never has a zero divisor. A corner
                // exactly at p.y is counted on one side only.
                if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)
                    bInside = !bInside;
            }
            if (bInside)
                bitmap->SetPixel(x, y, Color { 0.86f, 0.16f, 0.14f, 1 });
        }
    }
    // The star was written last with full opacity, so it replaces the globe's pixels outright; its
    // longest reach, 0.42 of the radius, stays well inside the disc.
    return bitmap;
}

}
