#include "scenes/TutorialPanelsBuilder.h"

#include "game/KelvorDrovik.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "scenes/WidgetKit.h"
#include "tutorial/Tutorial.h"
#include "tutorial/TutorialDriver.h"

#include <array>
#include <memory>
#include <string>

namespace scenes {

namespace {

using platform::scene::SceneObject;
using Rect = WidgetKit::Rect;

constexpr float k_TextSize = 24;
constexpr platform::ui::Color k_ConfirmFace { 0.2f, 0.45f, 0.3f, 1 };

// A panel with a confirm button at its lower right, bound to the driver.
SceneObject* AddPanel(SceneObject& hud, std::string name, Rect rect, tutorial::TutorialDriver* driver,
                      platform::scene::Handle<SceneObject>& confirm)
{
    SceneObject* panel = WidgetKit::AddBox(hud, std::move(name), rect, WidgetKit::k_Centre);
    WidgetKit::AddImage(*panel, WidgetKit::k_Panel, true);
    platform::ui::Button* button = WidgetKit::AddButton(
        *panel, "ButtonConfirm", { rect.width - 140, rect.height - 64, 120, 48 }, "OK", k_ConfirmFace);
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

    SceneObject* text
        = AddPanel(hud, "TutorialPanelText", { 0, 0, 500, 250 }, driver, controller.m_TutorialPanelText_ButtonConfirm);
    controller.m_TutorialPanelText = text;
    platform::ui::Text* label = WidgetKit::AddText(*WidgetKit::AddBox(*text, "Label", { 20, 16, 460, 160 }), "",
                                                   k_TextSize, WidgetKit::k_Ink);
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
    controller.m_Tutorial_Display_USSR = WidgetKit::AddBox(*sides, "USSR", { 0, 0, 200, 32 });
    WidgetKit::AddText(*controller.m_Tutorial_Display_USSR.Get(), "USSR", 20, WidgetKit::k_Ink);
    controller.m_Tutorial_Display_USA = WidgetKit::AddBox(*sides, "USA", { 0, 0, 200, 32 });
    WidgetKit::AddText(*controller.m_Tutorial_Display_USA.Get(), "USA", 20, WidgetKit::k_Ink);

    // The country arrow: eight hidden arrows around the country's centre, each pointing at it.
    auto arrows = std::make_shared<SceneObject>("TutorialCalloutCountry");
    constexpr std::array<Rect, 8> k_Places { { { -20, -90, 40, 50 },
                                               { 40, -90, 50, 50 },
                                               { 50, -20, 50, 40 },
                                               { 40, 40, 50, 50 },
                                               { -20, 40, 40, 50 },
                                               { -90, 40, 50, 50 },
                                               { -100, -20, 50, 40 },
                                               { -90, -90, 50, 50 } } };
    constexpr std::array<const char*, 8> k_Glyphs { "v", "/", "<", "\\", "^", "/", ">", "\\" };
    for (std::size_t i = 0; i < k_Places.size(); ++i) {
        SceneObject* arrow = WidgetKit::AddBox(
            *arrows, std::string(tutorial::Tutorial::m_TutorialCalloutCountryArrowNames[i]), k_Places[i]);
        WidgetKit::AddText(*arrow, k_Glyphs[i], 40, { 1.0f, 0.65f, 0.0f, 1 });
        arrow->SetActive(false);
    }
    controller.m_TutorialCalloutCountryPrefab = std::move(arrows);
}

}
