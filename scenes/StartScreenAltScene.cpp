/*
 * Builds the front-end scene as one canvas whose panels are the screens, each made by a builder
 * function and tied to its screen id. Build runs first the audio object, then the canvas with its
 * backdrop, then the screens, then the event system. The order matters where one part hands
 * something to a later one: the settings screen gets the audio handler, and the rulebook gets its
 * page-turn source after its panel exists. Buttons lead to other screens through a SceneNameRefs
 * target, except for those with a handler of their own. Handlers that run later hold copies or
 * handles, not references to the arguments of the build.
 */
#include "scenes/StartScreenAltScene.h"

#include "platform/assets/AssetManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/input/EKey.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"
#include "scenes/CardGalleryBuilder.h"
#include "scenes/FrontEndKit.h"
#include "scenes/LocalPlayScreens.h"
#include "scenes/OnlineGameScreens.h"
#include "scenes/OnlineScreens.h"
#include "scenes/SettingsScreens.h"
#include "scenes/TutorialScript.h"
#include "shell/AudioSettingsHandler.h"
#include "shell/AutoType.h"
#include "shell/NavigationButton.h"
#include "shell/RegisterMenu.h"
#include "shell/ScreenManager.h"
#include "shell/ScrollRect_AutoScroll.h"
#include "shell/UILocalizedText.h"
#include "shell/UI_Credits.h"
#include "shell/UI_MainMenu.h"
#include "shell/UI_Rulebook.h"

#include <iterator>

namespace scenes {

using namespace platform;
using scene::SceneObject;
using SceneNameRefs = game::IScreenManager::SceneNameRefs;
using Rect = WidgetKit::Rect;

namespace {

// Each button takes 50 + 8 = 58, so the eleven entries of the main menu make a column 638 high.
// From top 330 it ends at 968, just above the load-failure line at 980; a twelfth entry would end
// at 1026 and run into that line.
constexpr float k_MenuButtonWidth = 520;
constexpr float k_MenuButtonHeight = 50;
constexpr float k_MenuButtonGap = 8;

// A vertical scroll view over a wrapped, localized text that grows with its content.
ui::ScrollView* AddScrollingText(SceneObject& parent, std::string name, Rect rect, std::string key, float size)
{
    // The view is made first because the text belongs on its content object, not on the view
    // itself. Callers get the view back and reach the text through GetContent()->GetObject().
    ui::ScrollView* view = FrontEndKit::AddScrollView(parent, std::move(name), rect, WidgetKit::k_Centre, { 32, 24 });
    SceneObject* content = view->GetContent()->GetObject();
    ui::Text* text = WidgetKit::AddText(*content, key, size, WidgetKit::k_Ink, ui::EAlignment::UpperLeft);
    text->SetBold(false);
    text->SetWrapping(true);
    text->SetLineSpacing(1.15f);
    // The key is moved only here, at its last use; AddText above still needs it whole.
    content->AddComponent<shell::UILocalizedText>(std::move(key));
    return view;
}

// Lays out the title, the button column, the load-failure line, the language note and the version
// label, and gives the UI_MainMenu component the objects it works with later. Those fields are set
// here by hand, so a new widget the menu has to reach needs a line here too.
void BuildMainMenu(SceneObject& canvas, const FrontEndServices& services)
{
    SceneObject* panel = FrontEndKit::AddScreen(canvas, "MainMenu", SceneNameRefs::MainMenu);
    auto* menu = panel->AddComponent<shell::UI_MainMenu>(services.device);
    FrontEndKit::BindEnterExit(*panel, *menu);

    SceneObject* title = WidgetKit::AddBox(*panel, "Title", { 460, 70, 1000, 170 }, WidgetKit::k_Top);
    FrontEndKit::AddLocalizedLabel(*title, "MainMenu_Title", 130, WidgetKit::k_Ink);
    SceneObject* subtitle = WidgetKit::AddBox(*panel, "Subtitle", { 460, 240, 1000, 60 }, WidgetKit::k_Top);
    FrontEndKit::AddLocalizedLabel(*subtitle, "MainMenu_Subtitle", 34, { 0.8f, 0.78f, 0.7f, 1 });
    SceneObject* rule = WidgetKit::AddBox(*panel, "Rule", { 760, 310, 400, 5 }, WidgetKit::k_Top);
    WidgetKit::AddImage(*rule, FrontEndKit::k_Accent);

    // The buttons of screens still to come are shown disabled.
    struct Entry
    {
        const char* name;
        const char* key;
        SceneNameRefs target;
        bool bAvailable;
    };
    // The table order is the order on screen. Tutorial and Quit carry NoScene because the loop
    // below picks them out by name and does not read their target.
    const Entry entries[] = {
        { "LocalPlay", "MainMenu_LocalPlay", SceneNameRefs::OfflineCreate, true },
        { "OnlinePlay", "MainMenu_OnlinePlay", SceneNameRefs::Login, true },
        { "Tutorial", "MainMenu_Tutorial", SceneNameRefs::NoScene, true },
        { "SavedGames", "MainMenu_SavedGames", SceneNameRefs::OfflineResume, true },
        { "Profiles", "MainMenu_Profiles", SceneNameRefs::FriendsScreen, true },
        { "Settings", "MainMenu_Settings", SceneNameRefs::SettingsScreen, true },
        { "Achievements", "MainMenu_Achievements", SceneNameRefs::Achievements, true },
        { "Rulebook", "MainMenu_Rulebook", SceneNameRefs::Rulebook, true },
        { "CardGallery", "MainMenu_CardGallery", SceneNameRefs::CardGalleryScreen, true },
        { "Credits", "MainMenu_Credits", SceneNameRefs::CreditsScreen, true },
        { "Quit", "MainMenu_Quit", SceneNameRefs::NoScene, true },
    };
    // The height follows the size of the table, so adding or removing a row needs no change here:
    // 11 * 58 = 638 at present.
    SceneObject* column
        = WidgetKit::AddBox(*panel, "Buttons",
                            { 700, 330, k_MenuButtonWidth,
                              static_cast<float>(std::size(entries)) * (k_MenuButtonHeight + k_MenuButtonGap) },
                            WidgetKit::k_Centre);
    float y = 0;
    for (const Entry& entry : entries) {
        const Rect rect { 0, y, k_MenuButtonWidth, k_MenuButtonHeight };
        y += k_MenuButtonHeight + k_MenuButtonGap;
        // A std::string, so that the tests below compare the text and not the pointers. The name
        // is also the name of the button's object, so renaming Quit or Tutorial in the table alone
        // would turn the row into a navigation button to NoScene.
        const std::string name = entry.name;
        if (name == "Quit") {
            ui::Button* button = FrontEndKit::AddLocalizedButton(*column, name, rect, entry.key, true);
            WidgetKit::Bind(*button, *menu, &shell::UI_MainMenu::OnExitButtonPress);
            // The menu keeps the object of the quit button, not the Button component.
            menu->m_QuitGameButton = button->GetObject();
        } else if (name == "Tutorial") {
            ui::Button* button = FrontEndKit::AddLocalizedButton(*column, name, rect, entry.key, true);
            // The click comes long after the build, so the handler holds its own copies of the two
            // values it needs, not the services reference.
            button->OnClick.Add([dataFolder = services.dataFolder, preferences = services.preferences] {
                StartTutorialGame(dataFolder, preferences);
            });
        } else if (entry.bAvailable) {
            FrontEndKit::AddNavigation(*column, name, rect, entry.key, entry.target, true);
        } else {
            FrontEndKit::AddLocalizedButton(*column, name, rect, entry.key, false);
        }
    }

    SceneObject* failure = WidgetKit::AddBox(*panel, "LoadFailure", { 360, 980, 1200, 50 }, WidgetKit::k_Bottom);
    menu->m_LoadFailureText = WidgetKit::AddLabel(*failure, "", 30, { 1, 0.55f, 0.45f, 1 });
    // Hidden from the start, with an empty label; the menu holds the label in m_LoadFailureText
    // for when there is something to report.
    failure->SetActive(false);

    SceneObject* language = WidgetKit::AddBox(*panel, "Language", { 40, 1010, 600, 50 }, WidgetKit::k_BottomLeft);
    FrontEndKit::AddLocalizedLabel(*language, "MainMenu_Language", 26, { 0.7f, 0.7f, 0.72f, 1 },
                                   ui::EAlignment::MiddleLeft);

    SceneObject* version = WidgetKit::AddBox(*panel, "Version", { 1580, 1010, 300, 50 }, WidgetKit::k_BottomRight);
    ui::Text* versionText
        = WidgetKit::AddLabel(*version, "", 28, { 0.7f, 0.7f, 0.72f, 1 }, ui::EAlignment::MiddleRight);
    versionText->GetObject()->AddComponent<shell::AutoTypeRich>();
    menu->m_versionText = versionText;
}

// Makes one tab and one scrolling page for each chapter in k_Chapters. The key stem gives all the
// names: Scoring yields the object TabScoring, the title key Rulebook_Scoring_Title, the page
// ChapterScoring and the text key Rulebook_Scoring_Body.
void BuildRulebook(SceneObject& canvas)
{
    SceneObject* panel = FrontEndKit::AddScreen(canvas, "Rulebook", SceneNameRefs::Rulebook);
    auto* rulebook = panel->AddComponent<shell::UI_Rulebook>();
    FrontEndKit::BindEnterExit(*panel, *rulebook);
    FrontEndKit::AddTitle(*panel, "Rulebook_Title");
    FrontEndKit::AddBackButton(*panel);

    // Eight tabs at a step of 84, which is 72 for the tab and 12 of gap. The 8 is written out, so
    // it has to follow the size of k_Chapters.
    SceneObject* tabs = WidgetKit::AddBox(*panel, "Chapters", { 60, 160, 440, 8 * 84 }, WidgetKit::k_TopLeft);
    auto* group = tabs->AddComponent<ui::ToggleGroup>();
    float y = 0;
    for (const char* chapter : StartScreenAltScene::k_Chapters) {
        const std::string stem = std::string("Rulebook_") + chapter;
        SceneObject* tab = WidgetKit::AddBox(*tabs, std::string("Tab") + chapter, { 0, y, 440, 72 });
        y += 84;
        ui::Image* face = WidgetKit::AddImage(*tab, WidgetKit::k_ButtonFace, true);
        SceneObject* mark = WidgetKit::AddBox(*tab, "Mark", { 0, 0, 10, 72 });
        ui::Image* markImage = WidgetKit::AddImage(*mark, FrontEndKit::k_Accent);
        FrontEndKit::AddLocalizedLabel(*tab, stem + "_Title", 30, WidgetKit::k_Ink);
        auto* toggle = tab->AddComponent<ui::Toggle>();
        toggle->SetTargetGraphic(face);
        toggle->SetCheckGraphic(markImage);
        // All tabs share the one group on the Chapters box, which ties them together as a single
        // choice.
        toggle->SetGroup(group);
        // The handler goes through a handle, so a change that arrives after the rulebook is gone
        // does nothing. The new value is dropped: OnTogglePressed gets neither the value nor the
        // tab.
        toggle->OnValueChanged.Add([self = scene::Handle<shell::UI_Rulebook>(rulebook)](bool) {
            if (shell::UI_Rulebook* alive = self.Get())
                alive->OnTogglePressed();
        });
        // The toggle and its page are appended in the same pass, so the same index in m_Toggles
        // and m_RuleBookChapters means the same chapter. Keep the two in step when changing this
        // loop.
        rulebook->m_Toggles.emplace_back(toggle);

        // Every page has the same rectangle, so the pages lie on top of one another and only one
        // can sensibly be shown at a time.
        ui::ScrollView* text
            = AddScrollingText(*panel, std::string("Chapter") + chapter, { 560, 160, 1300, 760 }, stem + "_Body", 34);
        rulebook->m_RuleBookChapters.emplace_back(text->GetObject());
    }
}

void BuildCredits(SceneObject& canvas)
{
    SceneObject* panel = FrontEndKit::AddScreen(canvas, "Credits", SceneNameRefs::CreditsScreen);
    auto* credits = panel->AddComponent<shell::UI_Credits>();
    FrontEndKit::BindEnterExit(*panel, *credits);
    FrontEndKit::AddTitle(*panel, "Credits_Title");
    FrontEndKit::AddBackButton(*panel);
    // A template, not a single key: each ${...} names a localized text, and the tags and line
    // breaks around them stay the same for every language. Credits_Team is used three times.
    const std::string body
        = "<b>${Credits_Design}</b>\n${Credits_Team}\n\n<b>${Credits_Rules}</b>\n${Credits_Team}\n\n"
          "<b>${Credits_Art}</b>\n${Credits_Team}\n\n<b>${Credits_Libraries}</b>\n${Credits_LibraryList}\n\n\n"
          "${Credits_Thanks}";
    ui::ScrollView* view = AddScrollingText(*panel, "Scroll", { 360, 160, 1200, 760 }, body, 36);
    // AddScrollingText aligns to the upper left and leaves rich text alone, so the credits centre
    // the text and switch on rich text afterwards; the <b> tags depend on the latter.
    view->GetContent()->GetObject()->GetComponent<ui::Text>()->SetAlignment(ui::EAlignment::UpperCenter);
    view->GetContent()->GetObject()->GetComponent<ui::Text>()->SetRichText(true);
    credits->m_scrollRect = view->GetObject()->AddComponent<shell::ScrollRect_AutoScroll>();
}

void BuildCardGallery(SceneObject& canvas, const FrontEndServices& services)
{
    SceneObject* panel = FrontEndKit::AddScreen(canvas, "CardGallery", SceneNameRefs::CardGalleryScreen);
    FrontEndKit::AddTitle(*panel, "Card_Gallery_Title");
    FrontEndKit::AddBackButton(*panel);
    // The gallery builder fills the panel and returns the component that gets the enter and exit
    // calls. It is dereferenced at once, so it must not be null.
    FrontEndKit::BindEnterExit(*panel, *CardGalleryBuilder::Build(*panel, services.cardTemplates));
}

}

void StartScreenAltScene::Register(scene::SceneManager& scenes, FrontEndServices services)
{
    // The lambda holds its own copy of the services, since it runs when the scene is built, after
    // Register has returned.
    scenes.Register(k_name, [services](scene::Scene& scene) { Build(scene, services); });
}

void StartScreenAltScene::Build(scene::Scene& scene, const FrontEndServices& services)
{
    // Enabled once its clips are in, so that its music starts.
    SceneObject* audio = scene.CreateRoot("Audio");
    audio->SetActive(false);
    auto* handler = audio->AddComponent<shell::AudioSettingsHandler>(services.audio, services.preferences);
    platform::audio::AudioSource* music = handler->AddMusic();
    platform::audio::AudioSource* pageTurn = handler->AddSoundEffect();
    // Without a music source or an asset manager no clips are set, but the object is still
    // activated below and the rest of the scene is built as usual.
    if (music && services.assets) {
        music->SetClip(services.assets->LoadClip(StartScreenAltScene::k_Music));
        music->SetLoop(true);
        pageTurn->SetClip(services.assets->LoadClip(StartScreenAltScene::k_PageTurnSound));
    }
    audio->SetActive(true);

    // Order 0 puts this canvas below the logo at 50 and the loading screen at 100 that the startup
    // scene makes.
    SceneObject* canvas = FrontEndKit::AddCanvas(scene, "FrontEnd", 0);
    WidgetKit::AddImage(*canvas, FrontEndKit::k_Backdrop, true);
    BuildMainMenu(*canvas, services);
    BuildRulebook(*canvas);
    // The source is made in this function, so BuildRulebook cannot set it. The lookup relies on
    // the panel name given there.
    if (auto* rulebook = canvas->Find("Rulebook"))
        rulebook->GetComponent<shell::UI_Rulebook>()->m_ToggleAudio = pageTurn;
    BuildCredits(*canvas);
    BuildCardGallery(*canvas, services);
    LocalPlayScreens::Build(*canvas, services);
    OnlineScreens::Build(*canvas, services);
    OnlineGameScreens::Build(*canvas, services);
    SettingsScreens::BuildSettings(*canvas, services, handler);
    SettingsScreens::BuildAchievements(*canvas);

    auto* events = scene.CreateRoot("EventSystem")->AddComponent<ui::EventSystem>();
    events->OnUnhandledKey.Add([](input::EKey key) {
        if (key != input::EKey::Escape)
            return;
        // The manager belongs to the startup scene, so it is looked up at each key press and not
        // kept; without one, Escape does nothing.
        if (shell::ScreenManager* screens = shell::ScreenManager::Instance())
            screens->OnBackPressed();
    });
}

}
