/*
 * Builds the settings screen and the achievements list out of UI objects, then hands the pieces to
 * the shell components that run them. BuildSettings creates the UI_SettingsMenu early, because
 * later steps store controls in its fields or bind events to its methods. BuildGroup adds a line
 * with a popup of toggles for one option, and BuildResolution adds the resolution line with its
 * three popups. The lambdas that call the menu hold it through a scene handle and do nothing once
 * it is gone. BuildAchievements creates no entries itself: it leaves UI_Achievements a factory
 * that adds one slot per call.
 */
#include "scenes/SettingsScreens.h"

#include "platform/assets/AssetManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"
#include "scenes/AchievementTable.h"
#include "scenes/FrontEndKit.h"
#include "scenes/SettingsKit.h"
#include "shell/AudioSettingsHandler.h"
#include "shell/RegisterPopup.h"
#include "shell/ScreenManager.h"
#include "shell/UIC_ScreenResolutionList.h"
#include "shell/UI_Achievements.h"
#include "shell/UI_SettingsMenu.h"

#include <cmath>
#include <string>
#include <vector>

namespace scenes {

using namespace platform;
using scene::SceneObject;
using Rect = WidgetKit::Rect;
using SceneNameRefs = game::IScreenManager::SceneNameRefs;

namespace {

constexpr float k_RowHeight = 60;
constexpr float k_LeftX = 220;
// The left column spans 220 to 900 and the right one 1020 to 1700, so both sides of the 1920-wide
// canvas keep a margin of 220.
constexpr float k_RightX = 1020;
constexpr float k_ColumnWidth = 680;
constexpr ui::Color k_Dim { 0, 0, 0, 0.6f };
// The achievements list: three columns of entries.
constexpr WidgetKit::Vector2 k_ListSize { 1560, 790 };
constexpr int k_Columns = 3;
constexpr float k_Gap = 20;
// Slots are 64 high, so a pitch of 70 leaves 6 between rows. The eleventh row ends at 10 * 70 + 64
// = 764, inside the list's 790; a twelfth would end at 834 and overrun it.
constexpr float k_RowPitch = 70;
// The width left after two gaps is shared by three columns: (1560 - 40) / 3 is about 506.7.
// Changing the column count or the gap resizes the slots, and the offsets inside a slot that
// derive from its width follow.
constexpr WidgetKit::Vector2 k_SlotSize { (k_ListSize.x - k_Gap * (k_Columns - 1)) / k_Columns, 64 };

// A modal box over the whole screen: a dimmed backdrop with a panel of the given size in its middle.
SceneObject* AddPopupPanel(SceneObject& screen, std::string name, WidgetKit::Vector2 size)
{
    // The backdrop is the object to show and hide, but the panel inside it is what is returned,
    // since callers fill the panel. They reach the backdrop again with GetParent(), so the panel
    // must stay its direct child.
    SceneObject* popup = WidgetKit::AddFolder(screen, std::move(name));
    WidgetKit::AddImage(*popup, k_Dim, true);
    // Centred on the 1920 by 1080 canvas: a panel of 620 by 360 starts at x 650 and y 360.
    SceneObject* panel = WidgetKit::AddBox(
        *popup, "Panel", { (1920 - size.x) / 2, (1080 - size.y) / 2, size.x, size.y }, WidgetKit::k_Centre);
    WidgetKit::AddImage(*panel, FrontEndKit::k_Panel, true);
    return panel;
}

// The rect is measured from the panel's top-left corner, and size must be the panel's own size, as
// it is passed on as the parent's. The text starts empty; callers keep the returned pointer so
// that the menu can fill it in.
ui::Text* AddPanelText(SceneObject& panel, std::string name, Rect rect, WidgetKit::Vector2 size, float textSize)
{
    SceneObject* box = WidgetKit::AddBox(panel, std::move(name), rect, WidgetKit::k_TopLeft, size);
    return WidgetKit::AddLabel(box ? *box : panel, "", textSize, WidgetKit::k_Ink);
}

ui::Button* AddPanelButton(SceneObject& panel, std::string name, Rect rect, std::string key, WidgetKit::Vector2 size)
{
    ui::Button* button = FrontEndKit::AddLocalizedButton(panel, std::move(name), rect, std::move(key), true);
    // AddLocalizedButton is given no parent size, so the same rect is applied a second time here,
    // now against the panel's size and its top-left corner. Without this step the button would not
    // be laid out relative to the popup panel.
    WidgetKit::Anchor(*button->GetObject(), rect, WidgetKit::k_TopLeft, size);
    return button;
}

// A line that shows the group's choice and opens its popup of toggles.
void BuildGroup(SceneObject& screen, shell::UI_SettingsMenu& menu, shell::UI_SettingsMenu::OptionGroup& group,
                std::string name, float y, std::vector<std::string> labels, void (shell::UI_SettingsMenu::*changed)())
{
    ui::Button* line = WidgetKit::AddButton(screen, name + "Line", { k_RightX, y, k_ColumnWidth, k_RowHeight }, "",
                                            WidgetKit::k_ButtonFace);
    // The line's caption is found by the child name "Text" and used at once, so that name has to
    // match the child WidgetKit::AddButton creates.
    group.screenText = line->GetObject()->Find("Text")->GetComponent<ui::Text>();
    // The height follows the number of options: three labels give 360 and two give 280. The last
    // toggle starts at 100 + 80 * (n - 1) and is 64 high, which leaves 36 below it in both cases.
    const WidgetKit::Vector2 size { 620, 120 + 80 * static_cast<float>(labels.size()) };
    SceneObject* panel = AddPopupPanel(screen, name + "Popup", size);
    group.popup = panel->GetParent();
    group.popupTitleText = AddPanelText(*panel, "Title", { 20, 20, size.x - 40, 60 }, size, 32);
    auto* toggles = panel->AddComponent<ui::ToggleGroup>();
    // Permits a moment, or a whole state, in which no toggle of the group is on. A handler that
    // reads the group therefore has to cope with finding none selected.
    toggles->SetAllowSwitchOff(true);
    // The callbacks outlive this function, so they capture a handle instead of the menu reference
    // and check it each time they fire.
    const scene::Handle<shell::UI_SettingsMenu> self(&menu);
    for (std::size_t i = 0; i < labels.size(); ++i) {
        ui::Toggle* toggle = SettingsKit::AddToggle(*panel, name + std::to_string(i),
                                                    { 40, 100 + 80 * static_cast<float>(i), size.x - 80, 64 },
                                                    labels[i], toggles, size, false);
        // The toggle's new value is dropped and the callback reports only that something changed.
        // The menu method has to read the toggles itself to learn which one is on.
        toggle->OnValueChanged.Add([self, changed](bool) {
            if (shell::UI_SettingsMenu* alive = self.Get())
                (alive->*changed)();
        });
        group.toggles.emplace_back(toggle);
    }
    // Moved only after the loop, which still reads labels[i]. Toggles were appended in the same
    // order, so group.toggles[i] and group.labels[i] describe the same option; keep both lists in
    // step.
    group.labels = std::move(labels);
    SceneObject* popup = group.popup.Get();
    line->OnClick.Add([handle = scene::Handle<SceneObject>(popup)] {
        if (SceneObject* alive = handle.Get())
            alive->SetActive(true);
    });
    // Hidden last, once its contents and the line that opens it are in place. From then on the
    // click handler above is what shows it.
    popup->SetActive(false);
}

void BuildResolution(SceneObject& screen, shell::UI_SettingsMenu& menu, float y)
{
    ui::Button* line = WidgetKit::AddButton(screen, "ResolutionLine", { k_RightX, y, k_ColumnWidth, k_RowHeight }, "",
                                            WidgetKit::k_ButtonFace);
    // The line's own caption serves as the menu's resolution title, so the menu writes the text
    // shown on the closed line through this field.
    menu.m_resoultionTitleText = line->GetObject()->Find("Text")->GetComponent<ui::Text>();
    SceneObject* screenObject = menu.GetObject();

    const WidgetKit::Vector2 listSize { 620, 700 };
    SceneObject* listPanel = AddPopupPanel(screen, "ResolutionList", listSize);
    menu.m_resoultionPopupTitleText = AddPanelText(*listPanel, "Title", { 20, 20, 580, 60 }, listSize, 30);
    SceneObject* content
        = WidgetKit::AddBox(*listPanel, "Content", { 90, 100, 440, 480 }, WidgetKit::k_TopLeft, listSize);
    menu.m_screenResolutionList.m_contentPanel = content;
    // Called later, whenever the menu's list needs another slot. It captures nothing, so it
    // depends on no local of this function, and the content box reaches it as the parent argument.
    menu.m_screenResolutionList.m_slotFactory = [](SceneObject& parent) {
        // The child count is read before the new button is added, so the first slot lands at 0 and
        // the third at 120. Eight slots fit the 480-high content, the last ending at 472. Any
        // other child put into the content box would shift the slots down.
        const float top = 60.0f * static_cast<float>(parent.GetChildCount());
        ui::Button* button
            = WidgetKit::AddButton(parent, "Resolution", { 0, top, 440, 52 }, "", WidgetKit::k_ButtonFace);
        WidgetKit::Anchor(*button->GetObject(), { 0, top, 440, 52 }, WidgetKit::k_TopLeft, { 440, 480 });
        auto* slot = button->GetObject()->AddComponent<shell::UIP_ScreenResolutionSlot>();
        slot->m_resolutionText = button->GetObject()->Find("Text")->GetComponent<ui::Text>();
        slot->m_button = button;
        // Bound after the slot has its text and button, so a click reaches a slot that is fully
        // set up.
        WidgetKit::Bind(*button, *slot, &shell::UIP_ScreenResolutionSlot::OnSelect);
        return slot;
    };
    // The RegisterPopup goes on the backdrop, not on the panel, so it belongs to the whole modal
    // box. It is built with the menu's object and a constant naming the popup, which lets one menu
    // tell its three popups apart.
    auto* list = listPanel->GetParent()->AddComponent<shell::RegisterPopup>(
        screenObject, shell::UI_SettingsMenu::k_ResolutionListPopup);
    menu.m_resolutionListPopup = list;
    WidgetKit::Bind(*AddPanelButton(*listPanel, "Cancel", { 180, 610, 260, 64 }, "Settings_Cancel", listSize), *list,
                    &shell::RegisterPopup::ClosePopupCancel);
    // The line opens only the resolution list. The confirm and countdown popups get no opening
    // control here; the menu receives pointers to them instead.
    WidgetKit::Bind(*line, *list, &shell::RegisterPopup::OpenPopup);

    const WidgetKit::Vector2 confirmSize { 700, 300 };
    SceneObject* confirmPanel = AddPopupPanel(screen, "ResolutionConfirm", confirmSize);
    menu.m_resolutionConfirmPopupText = AddPanelText(*confirmPanel, "Text", { 20, 40, 660, 80 }, confirmSize, 34);
    auto* confirm = confirmPanel->GetParent()->AddComponent<shell::RegisterPopup>(
        screenObject, shell::UI_SettingsMenu::k_ConfirmPopup);
    menu.m_resolutionConfirmPopup = confirm;
    // The two buttons differ only in the close method they are bound to, and that is how the popup
    // distinguishes agreement from refusal. The countdown below uses the same pair for Keep and
    // Revert.
    WidgetKit::Bind(*AddPanelButton(*confirmPanel, "Confirm", { 80, 190, 250, 64 }, "Settings_Confirm", confirmSize),
                    *confirm, &shell::RegisterPopup::ClosePopupConfirm);
    WidgetKit::Bind(*AddPanelButton(*confirmPanel, "Cancel", { 370, 190, 250, 64 }, "Settings_Cancel", confirmSize),
                    *confirm, &shell::RegisterPopup::ClosePopupCancel);

    const WidgetKit::Vector2 countdownSize { 700, 340 };
    SceneObject* countdownPanel = AddPopupPanel(screen, "ResolutionCountdown", countdownSize);
    SceneObject* question
        = WidgetKit::AddBox(*countdownPanel, "Question", { 20, 30, 660, 70 }, WidgetKit::k_TopLeft, countdownSize);
    FrontEndKit::AddLocalizedLabel(*question, "Settings_KeepResolution", 32, WidgetKit::k_Ink);
    // The question above is fixed localized text, while the count is a separate label, so the menu
    // can rewrite the number alone.
    menu.m_resolutionCountdownPopupTextCount
        = AddPanelText(*countdownPanel, "Count", { 20, 110, 660, 90 }, countdownSize, 64);
    auto* countdown = countdownPanel->GetParent()->AddComponent<shell::RegisterPopup>(
        screenObject, shell::UI_SettingsMenu::k_CountdownPopup);
    menu.m_resolutionCountdownPopup = countdown;
    WidgetKit::Bind(*AddPanelButton(*countdownPanel, "Keep", { 80, 240, 250, 64 }, "Settings_Keep", countdownSize),
                    *countdown, &shell::RegisterPopup::ClosePopupConfirm);
    WidgetKit::Bind(*AddPanelButton(*countdownPanel, "Revert", { 370, 240, 250, 64 }, "Settings_Revert", countdownSize),
                    *countdown, &shell::RegisterPopup::ClosePopupCancel);
    // All three backdrops start hidden. GetParent() is needed because hiding just the panel would
    // leave the dimmed backdrop over the screen.
    for (SceneObject* popup : { listPanel->GetParent(), confirmPanel->GetParent(), countdownPanel->GetParent() })
        popup->SetActive(false);
}

}

void SettingsScreens::BuildSettings(SceneObject& canvas, const FrontEndServices& services,
                                    shell::AudioSettingsHandler* audio)
{
    SceneObject* panel = FrontEndKit::AddScreen(canvas, "Settings", SceneNameRefs::SettingsScreen);
    auto* menu = panel->AddComponent<shell::UI_SettingsMenu>(services.preferences, services.device);
    FrontEndKit::BindEnterExit(*panel, *menu);
    FrontEndKit::AddTitle(*panel, "Settings_Title");
    FrontEndKit::AddBackButton(*panel);
    menu->m_audioSettingsHandler = audio;
    // The select sound is optional: with no audio handler, no asset manager or no source returned,
    // the field is left untouched and the rest of the screen is built as usual.
    if (audio && services.assets)
        if (platform::audio::AudioSource* select = audio->AddSoundEffect()) {
            select->SetClip(services.assets->LoadClip(k_ResolutionSound));
            menu->m_screenResolutionSelect = select;
        }

    const scene::Handle<shell::UI_SettingsMenu> self(menu);
    // One handler serves all three sliders. It ignores the value it is given, so the menu has to
    // read the sliders through the fields assigned below.
    auto volumeChanged = [self](float) {
        if (shell::UI_SettingsMenu* alive = self.Get())
            alive->OnVolumeSettingsChanged();
    };
    const char* const volumes[3][2] = { { "Music", "Settings_MusicVolume" },
                                        { "Effects", "Settings_EffectsVolume" },
                                        { "Ambience", "Settings_AmbienceVolume" } };
    ui::Slider* sliders[3] {};
    for (int i = 0; i < 3; ++i) {
        // Rows start at 200, 280 and 360, which leaves the restore button at 450 clear of the last
        // one.
        sliders[i] = SettingsKit::AddVolumeSlider(*panel, volumes[i][0],
                                                  { k_LeftX, 200 + 80.0f * i, k_ColumnWidth, 60 }, volumes[i][1]);
        sliders[i]->OnValueChanged.Add(volumeChanged);
    }
    // The indexes follow the order of the volumes table; reordering its rows without these lines
    // would connect sliders to the wrong volumes.
    menu->m_musicVolumeSlider = sliders[0];
    menu->m_effectsVolumeSlider = sliders[1];
    menu->m_ambianceVolumeSlider = sliders[2];
    ui::Button* restore = FrontEndKit::AddLocalizedButton(*panel, "RestoreDefaults", { k_LeftX, 450, 420, k_RowHeight },
                                                          "Settings_RestoreDefaults", true);
    WidgetKit::Bind(*restore, *menu, &shell::UI_SettingsMenu::OnVolumeRestoreDefaultsPressed);
    menu->m_toggleShowHelp = SettingsKit::AddToggle(*panel, "ShowHelp", { k_LeftX, 560, k_ColumnWidth, k_RowHeight },
                                                    "Settings_ShowHelp", nullptr);
    ui::Button* achievements = FrontEndKit::AddLocalizedButton(
        *panel, "AchievementsButton", { k_LeftX, 660, 420, k_RowHeight }, "Settings_Achievements", true);
    WidgetKit::Bind(*achievements, *menu, &shell::UI_SettingsMenu::OnAchievementsButtonPressed);

    // The position of a label is the index of its option, so reordering the texts changes what
    // each toggle stands for in the menu.
    BuildGroup(*panel, *menu, menu->m_announcements, "Announcements", 200,
               { "Announcements - Auto", "Announcements - Pause", "Announcements - None" },
               &shell::UI_SettingsMenu::OnAnnouncementsChanged);
    BuildGroup(*panel, *menu, menu->m_animationSpeed, "AnimationSpeed", 290,
               { "Animation Speed - Slow", "Animation Speed - Medium", "Animation Speed - Fast" },
               &shell::UI_SettingsMenu::OnAnimSpeedChanged);
    BuildGroup(*panel, *menu, menu->m_audioBlocks, "AudioBlocks", 380,
               { "Music - All Tracks", "Music - Original Theme", "Music - Ostrel Theme" },
               &shell::UI_SettingsMenu::OnAudioBlockChanged);
    BuildGroup(*panel, *menu, menu->m_cardType, "CardType", 470, { "Card Type - Classic", "Card Type - Collector's" },
               &shell::UI_SettingsMenu::OnCardTypeChanged);
    BuildResolution(*panel, *menu, 590);
    menu->m_windowedScreenToggle = SettingsKit::AddToggle(
        *panel, "Windowed", { k_RightX, 680, k_ColumnWidth, k_RowHeight }, "Settings_Windowed", nullptr);
    menu->m_windowedScreenToggle->OnValueChanged.Add([self](bool) {
        if (shell::UI_SettingsMenu* alive = self.Get())
            alive->HandleWindowModeChange();
    });
}

void SettingsScreens::BuildAchievements(SceneObject& canvas)
{
    SceneObject* panel = FrontEndKit::AddScreen(canvas, "Achievements", SceneNameRefs::Achievements);
    auto* screen = panel->AddComponent<shell::UI_Achievements>();
    FrontEndKit::BindEnterExit(*panel, *screen);
    FrontEndKit::AddTitle(*panel, "Achievements_Title");
    FrontEndKit::AddBackButton(*panel);

    SceneObject* list
        = WidgetKit::AddBox(*panel, "List", { 180, 150, k_ListSize.x, k_ListSize.y }, WidgetKit::k_Centre);
    screen->m_contentContainer = list;
    // The factory is stored and run later by the screen, once per slot it wants, with the list box
    // as the parent.
    screen->m_slotFactory = [](SceneObject& parent) {
        // Filled row by row.
        const int index = static_cast<int>(parent.GetChildCount());
        // The remainder picks the column and the quotient the row: index 4 gives column 1 and row
        // 1, so x is about 526.7 and y is 70. Index 3 is the first to wrap back to x 0.
        const Rect rect { static_cast<float>(index % k_Columns) * (k_SlotSize.x + k_Gap),
                          static_cast<float>(index / k_Columns) * k_RowPitch, k_SlotSize.x, k_SlotSize.y };
        SceneObject* entry = WidgetKit::AddBox(parent, "Slot", rect, WidgetKit::k_TopLeft, k_ListSize);
        WidgetKit::AddImage(*entry, FrontEndKit::k_Panel);
        auto* slot = entry->AddComponent<shell::UIP_AchievementSlot>();
        SceneObject* icon = WidgetKit::AddBox(*entry, "Icon", { 3, 3, 58, 58 }, WidgetKit::k_TopLeft, k_SlotSize);
        slot->m_displayImage = WidgetKit::AddImage(*icon, ui::Color::White());
        constexpr float k_TextX = 70;
        constexpr float k_ProgressWidth = 90;
        // Leaves 70 on the left for the icon and 8 on the right, about 428.7 in all. The title
        // gives up another 90, so it ends at about 408.7, exactly where the progress column
        // starts.
        const float textWidth = k_SlotSize.x - k_TextX - 8;
        slot->m_titleText
            = AddPanelText(*entry, "Title", { k_TextX, 3, textWidth - k_ProgressWidth, 26 }, k_SlotSize, 19);
        slot->m_titleText->SetAlignment(ui::EAlignment::MiddleLeft);
        slot->m_descText = AddPanelText(*entry, "Description", { k_TextX, 30, textWidth, 32 }, k_SlotSize, 13);
        slot->m_descText->SetAlignment(ui::EAlignment::UpperLeft);
        slot->m_descText->SetBold(false);
        slot->m_descText->SetWrapping(true);
        const float progressX = k_SlotSize.x - k_ProgressWidth - 8;
        slot->m_progressText = AddPanelText(*entry, "Progress", { progressX, 2, k_ProgressWidth, 16 }, k_SlotSize, 14);
        SceneObject* track = WidgetKit::AddBox(*entry, "ProgressBar", { progressX, 20, k_ProgressWidth, 8 },
                                               WidgetKit::k_TopLeft, k_SlotSize);
        WidgetKit::AddImage(*track, SettingsKit::k_Track);
        SceneObject* fill = WidgetKit::AddFolder(*track, "Fill");
        WidgetKit::AddImage(*fill, SettingsKit::k_Fill);
        auto* bar = track->AddComponent<ui::Slider>();
        bar->SetFillRect(fill->GetComponent<ui::RectTransform>());
        // The slider only displays progress here, so the player must not be able to drag it.
        bar->SetInteractable(false);
        slot->m_progresSlider = bar;
        slot->m_iconLoader = [](const std::string& path) { return AchievementTable::DrawIcon(path); };
        return slot;
    };
}

}
