/*
 * Tests the small shell components one at a time: popups, menus, a tray toggle, a rotating object,
 * a part remover, a link button and the intro overlay. Each test builds its objects in the
 * fixture's scene, calls the component directly or steps the frame loop, and then reads the result
 * from the object, its animator or a recorded list. Input and rotation depend on stepped frames,
 * while popups and the tray flag change within the call.
 */
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/scene/FrameLoop.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask.h"
#include "scenes/FrontEndKit.h"
#include "shell/KelvorIntroCanvasBlast.h"
#include "shell/LoadLevelSplashScreen.h"
#include "shell/Menu.h"
#include "shell/RegisterPopup.h"
#include "shell/SceneWidgets.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace shell {
namespace {

using platform::scene::SceneObject;

class WidgetTest : public ::testing::Test
{
protected:
    // The step length is in seconds. A step of zero runs a frame in which no time passes.
    void Frames(int count, double step = 1.0 / 60.0)
    {
        for (int i = 0; i < count; ++i)
            m_Loop.Step(step);
    }

    // The loop and the scene below are both initialized from the world, so it has to be declared
    // first.
    platform::scene::World m_World;
    platform::scene::FrameLoop m_Loop { m_World };
    platform::scene::Scene& m_Scene { m_World.CreateScene("Widgets") };
};

// A screen class that records the reports of its popups.
class RecordingScreen : public platform::scene::Component, public INotifyParentMenu
{
public:
    void Notified(PopupNotificationType type, const std::string& popupName, SceneObject* data) override
    {
        // A report reads as the type's number, the popup's name and a mark when data came along,
        // such as "1 Confirm Resolution data".
        reports.push_back(std::to_string(static_cast<int>(type)) + " " + popupName + (data ? " data" : ""));
    }
    std::vector<std::string> reports;
};

TEST_F(WidgetTest, APopupReportsItsOpeningDataAndClosingToItsScreen)
{
    SceneObject* screen = m_Scene.CreateRoot("Screen");
    auto* owner = screen->AddComponent<RecordingScreen>();
    SceneObject* panel = screen->CreateChild("Popup");
    auto* popup = panel->AddComponent<RegisterPopup>(screen, "Confirm Resolution");
    panel->SetActive(false);

    popup->OpenPopup();
    EXPECT_TRUE(panel->IsActiveSelf());
    // The screen serves only as some object that is not null, since the recorder notes just
    // whether data arrived.
    popup->PopupData(screen);
    EXPECT_TRUE(panel->IsActiveSelf()) << "data changes no visibility";
    popup->ClosePopupConfirm();
    EXPECT_FALSE(panel->IsActiveSelf());
    popup->OpenPopup();
    popup->ClosePopupCancel();
    EXPECT_FALSE(panel->IsActiveSelf());
    // The numbers are the notification types: 0 for opening, 1 for data, 2 for confirming and 3
    // for cancelling. Each close names its own reason, so the screen can tell the two apart.
    EXPECT_EQ(owner->reports,
              std::vector<std::string>({ "0 Confirm Resolution", "1 Confirm Resolution data", "2 Confirm Resolution",
                                         "0 Confirm Resolution", "3 Confirm Resolution" }));
}

TEST_F(WidgetTest, APopupWithoutAListeningScreenStillShowsAndHides)
{
    SceneObject* screen = m_Scene.CreateRoot("Plain");
    SceneObject* panel = screen->CreateChild("Popup");
    auto* popup = panel->AddComponent<RegisterPopup>(screen, "List");
    // The screen object exists but has no component that takes notifications, so showing and
    // hiding must work without one.
    EXPECT_FALSE(popup->HasParentToNotify());
    popup->ClosePopupCancel();
    EXPECT_FALSE(panel->IsActiveSelf());
    popup->OpenPopup();
    EXPECT_TRUE(panel->IsActiveSelf());
}

TEST_F(WidgetTest, TheMenuManagerKeepsOneMenuOpenAndOnlyAnOpenMenuTakesInput)
{
    auto addMenu = [this](const char* name) {
        SceneObject* panel = m_Scene.CreateRoot(name);
        scenes::FrontEndKit::AddOpenCloseAnimation(*panel);
        return panel->AddComponent<Menu>();
    };
    Menu* first = addMenu("First");
    Menu* second = addMenu("Second");
    auto* manager = m_Scene.CreateRoot("Menus")->AddComponent<MenuManager>();
    // Set before the first frame, so the manager opens this menu by itself without a ShowMenu
    // call.
    manager->CurrentMenu = first;
    Frames(30);
    EXPECT_TRUE(first->IsOpen());
    EXPECT_TRUE(first->GetObject()->GetComponent<platform::ui::CanvasGroup>()->IsInteractable());
    EXPECT_FALSE(second->GetObject()->GetComponent<platform::ui::CanvasGroup>()->IsInteractable());

    manager->ShowMenu(second);
    EXPECT_FALSE(first->IsOpen());
    EXPECT_TRUE(second->IsOpen());
    // The open flag flips at once in ShowMenu, but one frame is too short for the opening
    // animation to finish.
    Frames(1);
    EXPECT_FALSE(second->GetObject()->GetComponent<platform::ui::CanvasGroup>()->IsInteractable())
        << "input waits until the menu rests in Open";
    Frames(30);
    EXPECT_TRUE(second->GetObject()->GetComponent<platform::ui::CanvasGroup>()->IsInteractable());
    EXPECT_TRUE(second->GetObject()->GetComponent<platform::ui::CanvasGroup>()->GetBlocksRaycasts());
    // The menu that was replaced must have given up input, or both panels would react to the same
    // click.
    EXPECT_FALSE(first->GetObject()->GetComponent<platform::ui::CanvasGroup>()->IsInteractable());
}

TEST_F(WidgetTest, TheTrayToggleFlipsItsHiddenFlag)
{
    SceneObject* tray = m_Scene.CreateRoot("Tray");
    platform::anim::AnimatorController::Desc desc;
    // The hidden flag starts at 0, so the tray is shown and the first toggle hides it.
    desc.parameters = { { TrayAnim::k_HiddenParameter, platform::anim::EParameterType::Bool, 0 } };
    desc.states = { { "Shown", 1, true, 1, {} } };
    auto* animator = tray->AddComponent<platform::anim::Animator>();
    animator->SetController(platform::anim::AnimatorController::Create(std::move(desc)));
    auto* toggle = tray->AddComponent<TrayAnim>();
    toggle->toggleTray = animator;
    Frames(1);

    toggle->TrayToggle();
    EXPECT_TRUE(animator->GetBool(TrayAnim::k_HiddenParameter));
    // MenuOpen is the opposite of the animator's flag, and the two have to change together.
    EXPECT_FALSE(toggle->MenuOpen);
    toggle->TrayToggle();
    EXPECT_FALSE(animator->GetBool(TrayAnim::k_HiddenParameter));
    EXPECT_TRUE(toggle->MenuOpen);
}

TEST_F(WidgetTest, RotationFollowsSpeedAxesAndDirection)
{
    SceneObject* wheel = m_Scene.CreateRoot("Wheel");
    auto* rotate = wheel->AddComponent<RotateObject>();
    rotate->isRotateZ = true;
    rotate->isRotateY = true;
    rotate->myRotationSpeedY = 90;
    rotate->positiveRotation = false;
    // A frame of zero length lets the component turn positiveRotation into a sign without rotating
    // anything yet.
    Frames(1, 0);
    EXPECT_EQ(rotate->posOrNeg, -1);
    // Ten steps of 0.05 make half a second. At 90 degrees per second about Y that gives 45
    // degrees, negative because of the direction. Z keeps its default speed and reaches -50.
    Frames(10, 0.05);
    EXPECT_NEAR(wheel->LocalTransform().localRotationZ, -50, 1e-3);
    EXPECT_NEAR(rotate->AngleY(), -45, 1e-3);
    // The turn about Y shows as a horizontal scale equal to its cosine, about 0.707 at 45 degrees.
    EXPECT_NEAR(wheel->LocalTransform().localScale.x, std::cos(45 * 3.14159265 / 180), 1e-4)
        << "a turn about Y narrows the flat object";
    EXPECT_FLOAT_EQ(wheel->LocalTransform().localScale.y, 1) << "X does not turn";
}

TEST_F(WidgetTest, TheMobileCleanerRemovesTheListedPartsAndItself)
{
    SceneObject* object = m_Scene.CreateRoot("Masked");
    auto* image = object->AddComponent<platform::ui::Image>();
    auto* mask = object->AddComponent<platform::ui::RectMask>();
    // This image is on a child and is not listed, so it shows that the cleaner goes by its lists
    // and does not search the hierarchy.
    auto* kept = object->CreateChild("Kept")->AddComponent<platform::ui::Image>();
    auto* cleaner = object->AddComponent<MobileHideImageAndMask>();
    cleaner->m_ImageObjects.emplace_back(image);
    cleaner->m_MaskObjects.emplace_back(mask);
    Frames(2);
    EXPECT_EQ(object->GetComponent<platform::ui::Image>(), nullptr);
    EXPECT_EQ(object->GetComponent<platform::ui::RectMask>(), nullptr);
    EXPECT_EQ(object->GetComponent<MobileHideImageAndMask>(), nullptr);
    EXPECT_EQ(object->Find("Kept")->GetComponent<platform::ui::Image>(), kept);
}

TEST_F(WidgetTest, AUrlButtonOpensOnlyAPageItHas)
{
    std::vector<std::string> opened;
    // Stands in for the system's browser and only records the address it is given.
    auto opener = [&opened](std::string_view url) {
        opened.emplace_back(url);
        return true;
    };
    auto* button = m_Scene.CreateRoot("Link")->AddComponent<URLButton>("https://example.org/rules", opener);
    button->GoToURL();
    button->URL.clear();
    // With the address cleared the opener must not be called at all, so the list keeps its single
    // entry.
    button->GoToURL();
    EXPECT_EQ(opened, std::vector<std::string>({ "https://example.org/rules" }));
}

TEST_F(WidgetTest, TheIntroOverlayHidesOnceTheFrontEndIsLoadedAgain)
{
    auto* splash = m_Scene.CreateRoot("LoadingScreen")->AddComponent<LoadLevelSplashScreen>();
    SceneObject* overlay = m_Scene.CreateRoot("Overlay");
    auto* blast = m_Scene.CreateRoot("Intro")->AddComponent<KelvorIntroCanvasBlast>();
    blast->m_rootNode = overlay;
    Frames(1);
    // A failed ASSERT returns from this lambda only, so the test body would go on. ASSERT also
    // requires the lambda to return nothing.
    auto completeSequence = [&] {
        ASSERT_TRUE(splash->BeginLoadingSequence(1, true, 0, false));
        ASSERT_TRUE(splash->MarkLoadComplete(0));
        Frames(2);
    };
    completeSequence();
    blast->CheckForDisableCanvasBlastCondition();
    EXPECT_TRUE(overlay->IsActiveSelf()) << "the start-up load keeps the intro";
    // The same sequence runs a second time. Only the number of completed loads differs, and that
    // decides whether the overlay goes.
    completeSequence();
    blast->CheckForDisableCanvasBlastCondition();
    EXPECT_FALSE(overlay->IsActiveSelf()) << "back from a game the intro is gone";
    // This static pointer outlives the test's world, so it is cleared to keep later tests from
    // reaching a destroyed splash screen.
    game::ILoadLevelSplashScreen::instance = nullptr;
}

}
}
