/*
 * Assembles the common pieces of the menu screens: canvases, localized labels and buttons, and
 * screen panels with an opening and closing animation. AddScreen makes the panel, and AddTitle and
 * AddBackButton then fill it, building on the localized helpers. Texts are given as keys, which a
 * UILocalizedText component beside the text holds.
 */
#include "scenes/FrontEndKit.h"

#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "shell/NavigationButton.h"
#include "shell/ScreenManager.h"
#include "shell/UILocalizedText.h"

namespace scenes {

using namespace platform;

namespace {

constexpr float k_TransitionSeconds = 0.18f;
// A closed panel sits at 94 percent of its size, so opening it grows it slightly.
constexpr float k_ClosedScale = 0.94f;

// Built on the first call and then shared by the panels' animators. It is const, so no panel can
// alter it for the others.
std::shared_ptr<const anim::AnimatorController> OpenCloseController()
{
    static const std::shared_ptr<const anim::AnimatorController> controller = [] {
        using anim::AnimatorController;
        AnimatorController::Desc desc;
        desc.parameters = { { shell::ScreenManager::k_OpenTransitionName, anim::EParameterType::Bool, 0 } };
        // Each state has a single key at time 0 and so holds a fixed scale; the visible movement
        // comes from blending between the two during a transition.
        desc.states = {
            { shell::ScreenManager::k_ClosedStateName,
              0.1f,
              false,
              1,
              { anim::AnimationTrack::OfScale({ { 0, { k_ClosedScale, k_ClosedScale, 1 } } }) } },
            { shell::ScreenManager::k_OpenStateName,
              0.1f,
              false,
              1,
              { anim::AnimationTrack::OfScale({ { 0, { 1, 1, 1 } } }) } },
        };
        // One Bool drives both directions: true leads from closed to open, false leads back. The
        // state and parameter names come from ScreenManager, so both sides use the same strings.
        desc.transitions = {
            { shell::ScreenManager::k_ClosedStateName,
              shell::ScreenManager::k_OpenStateName,
              { { shell::ScreenManager::k_OpenTransitionName, anim::EConditionMode::If, 0 } },
              false,
              1,
              k_TransitionSeconds },
            { shell::ScreenManager::k_OpenStateName,
              shell::ScreenManager::k_ClosedStateName,
              { { shell::ScreenManager::k_OpenTransitionName, anim::EConditionMode::IfNot, 0 } },
              false,
              1,
              k_TransitionSeconds },
        };
        // A new panel starts closed and stays so until the parameter is set.
        desc.defaultState = shell::ScreenManager::k_ClosedStateName;
        return AnimatorController::Create(std::move(desc));
    }();
    return controller;
}

}

scene::SceneObject* FrontEndKit::AddCanvas(scene::Scene& scene, std::string name, int sortingOrder)
{
    SceneObject* root = scene.CreateRoot(std::move(name));
    auto* canvas = root->AddComponent<ui::Canvas>();
    canvas->SetReferenceResolution(WidgetKit::k_Canvas);
    canvas->SetScaleMode(ui::Canvas::EScaleMode::Expand);
    canvas->SetSortingOrder(sortingOrder);
    return root;
}

ui::Text* FrontEndKit::AddLocalizedLabel(SceneObject& parent, std::string key, float size, ui::Color color,
                                         ui::EAlignment alignment)
{
    // The key is copied into the label first and moved into the component afterwards; the other
    // way round the label would receive a moved-from string.
    ui::Text* text = WidgetKit::AddLabel(parent, key, size, color, alignment);
    text->GetObject()->AddComponent<shell::UILocalizedText>(std::move(key));
    return text;
}

ui::Button* FrontEndKit::AddLocalizedButton(SceneObject& parent, std::string name, WidgetKit::Rect rect,
                                            std::string key, bool bEnabled)
{
    ui::Button* button
        = WidgetKit::AddButton(parent, std::move(name), rect, {}, bEnabled ? WidgetKit::k_ButtonFace : k_Disabled);
    // The localizing component must sit on the same object as the text, which AddButton creates as
    // a child named Text.
    SceneObject* label = button->GetObject()->Find("Text");
    label->AddComponent<shell::UILocalizedText>(std::move(key));
    // A disabled button needs both steps: the flag stops the input, while the grey caption goes
    // with the face colour chosen above.
    if (!bEnabled) {
        button->SetInteractable(false);
        label->GetComponent<ui::Text>()->SetColor({ 0.55f, 0.56f, 0.6f, 1 });
    }
    return button;
}

void FrontEndKit::AddOpenCloseAnimation(SceneObject& panel)
{
    panel.AddComponent<ui::CanvasGroup>();
    panel.AddComponent<anim::Animator>()->SetController(OpenCloseController());
}

scene::SceneObject* FrontEndKit::AddScreen(SceneObject& canvas, std::string name, SceneNameRefs id)
{
    // The identifier is registered on the same object that carries the animator, so the panel
    // found by its id is the one to animate.
    SceneObject* panel = WidgetKit::AddFolder(canvas, std::move(name));
    WidgetKit::AddImage(*panel, k_Backdrop, true);
    AddOpenCloseAnimation(*panel);
    panel->AddComponent<shell::RegisterMenu>(id);
    return panel;
}

void FrontEndKit::AddTitle(SceneObject& panel, std::string key)
{
    SceneObject* title = WidgetKit::AddBox(panel, "Title", { 160, 40, 1600, 90 }, WidgetKit::k_Top);
    AddLocalizedLabel(*title, std::move(key), k_TitleSize, WidgetKit::k_Ink);
}

ui::Button* FrontEndKit::AddNavigation(SceneObject& parent, std::string name, WidgetKit::Rect rect, std::string key,
                                       SceneNameRefs target, bool bPush)
{
    ui::Button* button = AddLocalizedButton(parent, std::move(name), rect, std::move(key), true);
    // The name was moved into the button's creation, so it is read back from the object here.
    auto* navigation
        = button->GetObject()->AddComponent<shell::NavigationButton>(target, button->GetObject()->GetName());
    WidgetKit::Bind(*button, *navigation,
                    bPush ? &shell::NavigationButton::PushScene : &shell::NavigationButton::PopScene);
    return button;
}

void FrontEndKit::AddBackButton(SceneObject& panel)
{
    // Going back pops the current screen, so no target is named. The rect is repeated for Anchor
    // below and both must stay equal.
    ui::Button* back = AddNavigation(panel, "Back", { 60, 960, 260, 70 }, "Common_Back", SceneNameRefs::NoScene, false);
    WidgetKit::Anchor(*back->GetObject(), { 60, 960, 260, 70 }, WidgetKit::k_BottomLeft);
}

}
