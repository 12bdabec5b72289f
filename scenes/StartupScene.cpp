/*
 * Builds the two scenes the app starts with. The first shows a canvas with an installer component,
 * which is told to go on to Startup. Startup creates the rules and network objects, the loading
 * screen, the logo and one object that carries the screen manager and the other managers. The
 * splash component made with the loading screen links these parts: the screen manager gets its
 * object and the logo gets the component itself, so it has to be built before either is wired up.
 */
#include "scenes/StartupScene.h"

#include "game/FirstStartup.h"
#include "online/Network.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/assets/AssetManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenes/AchievementTable.h"
#include "scenes/FrontEndKit.h"
#include "shell/AchievementManagerWrapper.h"
#include "shell/AndroidSplitBinaryLoader.h"
#include "shell/AvatarManager.h"
#include "shell/AvatarPortraits.h"
#include "shell/LoadLevelSplashScreen.h"
#include "shell/LogoSplashScreen.h"
#include "shell/PlatformManager.h"
#include "shell/ProfileManager.h"
#include "shell/ScreenManager.h"

namespace scenes {

using namespace platform;
using scene::SceneObject;

namespace {

// The logo lies above the front end, whose canvas has order 0, and the loading screen lies above
// both.
constexpr int k_LogoOrder = 50;
constexpr int k_LoadingOrder = 100;

// The logo state grows the title from 0.9 to full size over k_LogoSeconds, 0.6, and then gives way
// to Shown, which moves nothing. The track finds its object by the name Title, so it must match
// the box made in BuildLogo.
std::shared_ptr<const anim::AnimatorController> LogoController()
{
    anim::AnimatorController::Desc desc;
    desc.states = {
        { shell::UISM_LogoScreen::k_LogoState,
          StartupScene::k_LogoSeconds,
          false,
          1,
          { anim::AnimationTrack::OfScale({ { 0, { 0.9f, 0.9f, 1 } }, { StartupScene::k_LogoSeconds, { 1, 1, 1 } } },
                                          "Title") } },
        { "Shown", 1, true, 1, {} },
    };
    desc.transitions = { { shell::UISM_LogoScreen::k_LogoState, "Shown", {}, true, 1, 0 } };
    return anim::AnimatorController::Create(std::move(desc));
}

void BuildLogo(scene::Scene& scene)
{
    SceneObject* logo = FrontEndKit::AddCanvas(scene, "Logo", k_LogoOrder);
    WidgetKit::AddImage(*logo, FrontEndKit::k_Backdrop, true);
    SceneObject* title = WidgetKit::AddBox(*logo, "Title", { 460, 380, 1000, 320 }, WidgetKit::k_Centre);
    WidgetKit::AddLabel(*title, "KELVOR", 150, WidgetKit::k_Ink);
    SceneObject* line = WidgetKit::AddBox(*logo, "Rule", { 760, 700, 400, 6 }, WidgetKit::k_Centre);
    WidgetKit::AddImage(*line, FrontEndKit::k_Accent);
    logo->AddComponent<shell::LogoSplashScreen>();
    logo->AddComponent<shell::UISM_LogoScreen>();
    // The animator sits on the logo's root, with the Title box that its track names directly below
    // it.
    logo->AddComponent<anim::Animator>()->SetController(LogoController());
}

// Returns the splash component, which Build passes on to the screen manager and the logo.
shell::LoadLevelSplashScreen* BuildLoadingScreen(scene::Scene& scene)
{
    SceneObject* root = FrontEndKit::AddCanvas(scene, "LoadingScreen", k_LoadingOrder);
    SceneObject* panel = WidgetKit::AddFolder(*root, "Panel");
    WidgetKit::AddImage(*panel, FrontEndKit::k_Backdrop, true);
    SceneObject* title = WidgetKit::AddBox(*panel, "Title", { 460, 380, 1000, 120 }, WidgetKit::k_Centre);
    FrontEndKit::AddLocalizedLabel(*title, "Loading_Title", 72, WidgetKit::k_Ink);
    SceneObject* track = WidgetKit::AddBox(*panel, "Bar", { 460, 560, 1000, 28 }, WidgetKit::k_Centre);
    WidgetKit::AddImage(*track, WidgetKit::k_ButtonFace);
    SceneObject* fill = WidgetKit::AddFolder(*track, "Fill");
    auto* bar = WidgetKit::AddImage(*fill, FrontEndKit::k_Accent);
    // A filled image can show part of itself, which lets the splash use it as a progress bar
    // through m_loadProgressBar.
    bar->SetType(ui::Image::EType::Filled);
    SceneObject* percent = WidgetKit::AddBox(*panel, "Percentage", { 460, 600, 1000, 70 }, WidgetKit::k_Centre);
    ui::Text* text = WidgetKit::AddLabel(*percent, "0%", 40, WidgetKit::k_Ink);

    // The component sits on the root and not on the panel, so hiding the panel does not switch off
    // the component that has to show it again.
    auto* splash = root->AddComponent<shell::LoadLevelSplashScreen>();
    splash->m_loadingScreenCanvasNode = panel;
    splash->m_loadProgressBar = bar;
    splash->m_loadPercentageText = text;
    panel->SetActive(false);
    return splash;
}

}

// Each scene's lambda keeps its own copy of the services, as the builders run after this call has
// returned.
void StartupScene::Register(scene::SceneManager& scenes, FrontEndServices services)
{
    scenes.Register(k_FirstScene, [services](scene::Scene& scene) { BuildFirstScene(scene, services); });
    scenes.Register(k_name, [services](scene::Scene& scene) { Build(scene, services); });
}

void StartupScene::BuildFirstScene(scene::Scene& scene, const FrontEndServices& services)
{
    SceneObject* root = FrontEndKit::AddCanvas(scene, "Installer", 0);
    WidgetKit::AddImage(*root, FrontEndKit::k_Backdrop, true);
    SceneObject* error = WidgetKit::AddBox(*root, "Error", { 160, 480, 1600, 120 }, WidgetKit::k_Centre);
    WidgetKit::AddLabel(*error, shell::AndroidSplitBinaryLoader::k_ErrorText, 40, WidgetKit::k_Ink);
    auto* loader = root->AddComponent<shell::AndroidSplitBinaryLoader>(services.assetsRoot, services.dataFolder);
    // The loader gets the next scene by name; it is the name under which Register enters Build.
    loader->nextScene = k_name;
    loader->m_ErrorLabel = error;
}

void StartupScene::Build(scene::Scene& scene, const FrontEndServices& services)
{
    scene.CreateRoot("FirstStartup")->AddComponent<game::FirstStartup>(services.dataFolder, services.processorCount);
    scene.CreateRoot("Network")->AddComponent<online::Network>();
    // Built before the manager object, because its result is needed twice further down.
    shell::LoadLevelSplashScreen* splash = BuildLoadingScreen(scene);
    BuildLogo(scene);
    SceneObject* managerObject = scene.CreateRoot("ScreenManager");
    auto* manager = managerObject->AddComponent<shell::ScreenManager>();
    managerObject->AddComponent<shell::PlatformManager>(services.device);
    managerObject->AddComponent<shell::ProfileManager>(services.preferences, services.dataFolder);
    managerObject->AddComponent<shell::AvatarManager>(shell::AvatarManager::StandardTable(),
                                                      &shell::AvatarPortraits::Draw);
    // The rows are filled in as soon as the component exists, in the same statement.
    managerObject->AddComponent<shell::AchievementManagerWrapper>(services.preferences)->m_achievements
        = AchievementTable::Rows();
    // The manager gets the root of the loading screen, which stays active, not the panel that was
    // hidden.
    manager->m_loadingScreenRootNode = splash->GetObject();
    // Without an audio device there is no start-game source at all; with a device but no asset
    // manager there is a source without a clip.
    if (services.audio) {
        manager->m_startGameAudio = std::make_unique<audio::AudioSource>(*services.audio);
        if (services.assets)
            manager->m_startGameAudio->SetClip(services.assets->LoadClip(k_StartGameSound));
    }
    // The path has to match the canvas name given in BuildLogo. The logo needs the splash
    // component, not its object.
    if (auto* logo = scene.Find("/Logo"))
        logo->GetComponent<shell::LogoSplashScreen>()->m_loadLevelSplashScreen = splash;
}

}
