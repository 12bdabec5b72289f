#include "scenes/TutorialPanelsBuilder.h"

#include "game/KelvorDrovik.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenes/CardPlacesBuilder.h"
#include "scenes/WidgetKit.h"
#include "tutorial/Tutorial.h"
#include "tutorial/TutorialArt.h"
#include "tutorial/TutorialCalloutMarker.h"
#include "tutorial/TutorialDriver.h"
#include "tutorial/TutorialInterfaceCallouts.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace scenes {

namespace {

using platform::scene::SceneObject;
using Rect = WidgetKit::Rect;

constexpr float k_TextSize = 22;
constexpr platform::ui::Color k_ConfirmFace { 0.2f, 0.45f, 0.3f, 1 };
constexpr platform::ui::Color k_CalloutInk { 1.0f, 0.65f, 0.0f, 1 };
constexpr float k_CalloutLine = 4;
constexpr WidgetKit::Vector2 k_CalloutLabel { 300, 40 };
// Where a card magnified for a lesson lies: the middle of the table between the bars, clear of the
// side panels, where the player's own magnified cards lie too.
constexpr Rect k_TutorialMagnifyArea { 0, 132, 1920, 718 };
constexpr Rect k_TutorialMagnifyCard { 780, 176, 360, 504 };

// The panels' face: the drawn frame, stretched between its corners.
platform::ui::Image* AddPanelFace(SceneObject& object, bool bRaycastTarget)
{
    platform::ui::Image* face = WidgetKit::AddImage(object, { 1, 1, 1, 1 }, bRaycastTarget);
    face->SetSprite(tutorial::TutorialArt::Panel());
    face->SetType(platform::ui::Image::EType::Sliced);
    return face;
}

void Place(SceneObject& object, WidgetKit::Vector2 anchorMin, WidgetKit::Vector2 anchorMax, WidgetKit::Vector2 pivot,
           WidgetKit::Vector2 size, WidgetKit::Vector2 position = {})
{
    auto* rect = object.GetComponent<platform::ui::RectTransform>();
    rect->SetAnchors(anchorMin, anchorMax);
    rect->SetPivot(pivot);
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(position);
}

// An interface callout: a frame of four lines that its marker keeps around the marked element, and
// its words beside the frame.
SceneObject* AddInterfaceCallout(SceneObject& parent, const tutorial::TutorialInterfaceCallout& callout)
{
    SceneObject* frame = WidgetKit::AddBox(parent, "TutorialCallout" + std::to_string(callout.m_Type), { 0, 0, 10, 10 },
                                           WidgetKit::k_Centre);
    Place(*frame, { 0.5f, 0.5f }, { 0.5f, 0.5f }, { 0.5f, 0.5f }, { 10, 10 });
    struct Line
    {
        const char* m_Name;
        WidgetKit::Vector2 m_Min, m_Max, m_Pivot, m_Size;
    };
    for (const Line& line : { Line { "Top", { 0, 1 }, { 1, 1 }, { 0.5f, 1 }, { 0, k_CalloutLine } },
                              Line { "Bottom", { 0, 0 }, { 1, 0 }, { 0.5f, 0 }, { 0, k_CalloutLine } },
                              Line { "Left", { 0, 0 }, { 0, 1 }, { 0, 0.5f }, { k_CalloutLine, 0 } },
                              Line { "Right", { 1, 0 }, { 1, 1 }, { 1, 0.5f }, { k_CalloutLine, 0 } } }) {
        SceneObject* bar = WidgetKit::AddBox(*frame, line.m_Name, { 0, 0, 1, 1 });
        Place(*bar, line.m_Min, line.m_Max, line.m_Pivot, line.m_Size);
        WidgetKit::AddImage(*bar, k_CalloutInk);
    }
    SceneObject* label = WidgetKit::AddBox(*frame, "Label", { 0, 0, k_CalloutLabel.x, k_CalloutLabel.y });
    if (callout.m_LabelPlace == tutorial::TutorialInterfaceCallout::ELabel::Left)
        Place(*label, { 0, 0.5f }, { 0, 0.5f }, { 1, 0.5f }, k_CalloutLabel, { -8, 0 });
    else
        Place(*label, { 0.5f, 0 }, { 0.5f, 0 }, { 0.5f, 1 }, k_CalloutLabel, { 0, -8 });
    AddPanelFace(*label, false);
    WidgetKit::AddLabel(*label, std::string(callout.m_Label), 20, k_CalloutInk);
    frame->AddComponent<tutorial::TutorialCalloutMarker>(callout);
    frame->SetActive(false);
    return frame;
}

// A panel with a confirm button at its lower right, bound to the driver.
SceneObject* AddPanel(SceneObject& hud, std::string name, Rect rect, tutorial::TutorialDriver* driver,
                      platform::scene::Handle<SceneObject>& confirm)
{
    SceneObject* panel = WidgetKit::AddBox(hud, std::move(name), rect, WidgetKit::k_Centre);
    // Centred on its place: the lessons' layouts give the panel's centre.
    auto* place = panel->GetComponent<platform::ui::RectTransform>();
    place->SetPivot({ 0.5f, 0.5f });
    place->SetAnchoredPosition({ 0, 0 });
    AddPanelFace(*panel, true);
    platform::ui::Button* button = WidgetKit::AddButton(
        *panel, "ButtonConfirm", { rect.width - 140, rect.height - 64, 120, 48 }, "OK", k_ConfirmFace);
    // The button keeps to the lower right corner of whatever size a layout gives the panel.
    Place(*button->GetObject(), { 1, 0 }, { 1, 0 }, { 1, 0 }, { 120, 48 }, { -20, 16 });
    if (driver != nullptr)
        WidgetKit::Bind(*button, *driver, &tutorial::TutorialDriver::OnActionConfirmButtonTutorialPressed);
    confirm = button->GetObject();
    panel->SetActive(false);
    return panel;
}

// A fixed example panel: a title and one line per example.
SceneObject* AddExamplePanel(SceneObject& hud, std::string name, std::string title,
                             std::initializer_list<const char*> lines, tutorial::TutorialDriver* driver,
                             platform::scene::Handle<SceneObject>& confirm)
{
    const Rect rect { 0, 0, 620, 120 + 44.0f * static_cast<float>(lines.size()) };
    SceneObject* panel = AddPanel(hud, std::move(name), rect, driver, confirm);
    WidgetKit::AddText(*WidgetKit::AddBox(*panel, "Title", { 20, 12, rect.width - 40, 40 }), std::move(title), 28,
                       WidgetKit::k_Ink);
    float y = 60;
    int index = 0;
    for (const char* line : lines) {
        SceneObject* row
            = WidgetKit::AddBox(*panel, "Example" + std::to_string(index++), { 20, y, rect.width - 40, 40 });
        WidgetKit::AddText(*row, line, k_TextSize, WidgetKit::k_Ink)->SetRichText(true);
        y += 44;
    }
    return panel;
}

}

void TutorialPanelsBuilder::Build(SceneObject& hud, game::KelvorDrovik& controller)
{
    auto* driver = controller.GetObject()->GetComponent<tutorial::TutorialDriver>();
    const std::size_t firstBuilt = hud.GetChildCount();

    // The place of a card magnified for a lesson, on a panel that leaves the table in sight and
    // carries the callouts on the card's parts, which wait for the card to arrive.
    SceneObject* magnify = WidgetKit::AddBox(hud, "TutorialMagnifyPanel", k_TutorialMagnifyArea, WidgetKit::k_Fill);
    controller.m_TutorialMagnifyCardPanel = magnify;
    const Rect place = WidgetKit::Within(k_TutorialMagnifyCard, k_TutorialMagnifyArea);
    SceneObject* locator = CardPlacesBuilder::AddCardLocator(
        *magnify, "TutorialMagnifyCard", place,
        { .display = motion::EKelvorCardDisplayState::DISPLAY_FULL, .scale = CardPlacesBuilder::k_MagnifyScale });
    WidgetKit::Anchor(*locator, place, WidgetKit::k_Top, { k_TutorialMagnifyArea.width, k_TutorialMagnifyArea.height });
    // A card lands with its centre on its place's pivot.
    auto* placeRect = locator->GetComponent<platform::ui::RectTransform>();
    const WidgetKit::Vector2 low = placeRect->GetOffsetMin();
    const WidgetKit::Vector2 high = placeRect->GetOffsetMax();
    placeRect->SetPivot({ 0.5f, 0.5f });
    placeRect->SetOffsetMin(low);
    placeRect->SetOffsetMax(high);
    controller.m_TutorialMagnifyCardLocator = locator;

    SceneObject* text
        = AddPanel(hud, "TutorialPanelText", { 0, 0, 500, 250 }, driver, controller.m_TutorialPanelText_ButtonConfirm);
    controller.m_TutorialPanelText = text;
    SceneObject* labelBox = WidgetKit::AddBox(*text, "Label", { 20, 16, 460, 160 });
    // The text fills the panel above its button row, at every layout's size.
    Place(*labelBox, { 0, 0 }, { 1, 1 }, { 0.5f, 0.5f }, { -40, -90 }, { 0, 29 });
    platform::ui::Text* label = WidgetKit::AddText(*labelBox, "", k_TextSize, WidgetKit::k_Ink);
    label->SetRichText(true);
    label->SetWrapping(true);
    controller.m_TutorialPanelText_Label = label;

    controller.m_TutorialPanelControl = AddExamplePanel(
        hud, "TutorialPanelControl", "Country control",
        { "Stability 2, US 2, USSR 0: US controls.", "Stability 2, US 3, USSR 1: US controls.",
          "Stability 2, US 2, USSR 1: nobody controls.", "Stability 2, US 0, USSR 0: nobody controls." },
        driver, controller.m_TutorialPanelControl_ButtonConfirm);
    controller.m_TutorialPanelBattleground = AddExamplePanel(
        hud, "TutorialPanelBattleground", "Battleground countries",
        { "Their stability number stands on a red field.", "Coups there lower DEFCON.", "Scoring counts them apart." },
        driver, controller.m_TutorialPanelBattleground_ButtonConfirm);

    // The side shown in the panels: the tutorial's player is always the US.
    SceneObject* sides = WidgetKit::AddBox(*text, "Side", { 20, 200, 200, 32 });
    Place(*sides, { 0, 0 }, { 0, 0 }, { 0, 0 }, { 200, 32 }, { 20, 24 });
    controller.m_Tutorial_Display_USSR = WidgetKit::AddBox(*sides, "USSR", { 0, 0, 200, 32 });
    WidgetKit::AddText(*controller.m_Tutorial_Display_USSR.Get(), "USSR", 20, WidgetKit::k_Ink);
    controller.m_Tutorial_Display_USA = WidgetKit::AddBox(*sides, "USA", { 0, 0, 200, 32 });
    WidgetKit::AddText(*controller.m_Tutorial_Display_USA.Get(), "USA", 20, WidgetKit::k_Ink);

    // The country arrow: eight hidden arrows around the country's centre, each with its tip a little
    // inside the country's box (120 by 66 units). The slanting ones keep close to the country, so a
    // country by the window's edge keeps its arrow in sight.
    auto arrows = std::make_shared<SceneObject>("TutorialCalloutCountry");
    constexpr std::array<Rect, 8> k_Places { { { -20, -76, 40, 50 },
                                               { 15, -76, 50, 50 },
                                               { 44, -20, 50, 40 },
                                               { 15, 26, 50, 50 },
                                               { -20, 26, 40, 50 },
                                               { -65, 26, 50, 50 },
                                               { -94, -20, 50, 40 },
                                               { -65, -76, 50, 50 } } };
    // The pictures are drawn at twice the arrows' size, sharp on a window larger than the canvas.
    constexpr int k_ArtScale = 2;
    for (std::size_t i = 0; i < k_Places.size(); ++i) {
        SceneObject* arrow = WidgetKit::AddBox(
            *arrows, std::string(tutorial::Tutorial::m_TutorialCalloutCountryArrowNames[i]), k_Places[i]);
        WidgetKit::AddImage(*arrow,
                            tutorial::TutorialArt::Arrow(i, static_cast<int>(k_Places[i].width) * k_ArtScale,
                                                         static_cast<int>(k_Places[i].height) * k_ArtScale),
                            { 1, 1, 1, 1 });
        arrow->SetActive(false);
    }
    controller.m_TutorialCalloutCountryPrefab = std::move(arrows);

    for (const tutorial::TutorialInterfaceCallout& callout : tutorial::TutorialInterfaceCallouts::Table())
        controller.m_TutorialInterfaceCallouts.emplace_back(AddInterfaceCallout(
            callout.m_Target == tutorial::TutorialInterfaceCallout::ETarget::MagnifiedCard ? *magnify : hud, callout));
    magnify->SetActive(false);

    // The lessons stand under the pause panel, which must take the pointer over them.
    std::vector<SceneObject*> built;
    for (std::size_t i = firstBuilt; i < hud.GetChildCount(); ++i)
        built.push_back(hud.GetChild(i));
    if (SceneObject* pause = hud.Find("PausePanel"))
        for (SceneObject* lesson : built)
            lesson->SetSiblingIndex(pause->GetSiblingIndex());
}

}
