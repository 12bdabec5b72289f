/*
 * Builds the front-end panels for local play as trees of widgets and hands those widgets to the
 * shell components that run them. Each builder adds its panel and component first, then creates
 * the labels, toggles and buttons, storing them in the component's fields and binding their events
 * to its methods. The panels hold no pointers to one another: they are linked by scene name
 * through navigation buttons and pushes. List and grid entries are not made here but later,
 * through the template functions stored in the components, so those functions must work long after
 * the build has returned.
 */
#include "scenes/LocalPlayScreens.h"
#include "scenes/TutorialScript.h"

#include "platform/scene/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"
#include "platform/ui/VerticalLayoutGroup.h"
#include "scenes/FrontEndKit.h"
#include "scenes/ScreenArea.h"
#include "shell/Avatar_UI.h"
#include "shell/NavigationButton.h"
#include "shell/UI_AvatarSelect.h"
#include "shell/UI_OfflineCreateGame.h"
#include "shell/UI_OfflineGameList.h"

namespace scenes {

using namespace platform;
using scene::SceneObject;
using scene::Vector2;
using SceneNameRefs = game::IScreenManager::SceneNameRefs;
using Rect = WidgetKit::Rect;
using Color = ui::Color;

namespace {

// The image goes on in plain white, so that a portrait drawn through it keeps its own colours.
shell::Avatar_UI* AddAvatar(const Area& area, std::string name, Rect rect, int32_t index)
{
    SceneObject* box = area.Box(std::move(name), rect);
    WidgetKit::AddImage(*box, Color::White());
    auto* avatar = box->AddComponent<shell::Avatar_UI>();
    avatar->m_startingAvatarIndex = index;
    return avatar;
}

// One seat of the local setup: its avatar, name, which side it plays and who plays it.
SceneObject* BuildSeat(SceneObject& panel, shell::UI_OfflineCreateGame& setup, bool bRight)
{
    // The seats are 400 wide at x 960 and 1400, which leaves a gap of 40 and ends the second at
    // 1800, in line with the right edge of the influence header above. The places inside a seat
    // are relative to its own corner, so both seats share them.
    const Vector2 size { 400, 600 };
    SceneObject* seat
        = WidgetKit::AddBox(panel, bRight ? "Seat2" : "Seat1", { bRight ? 1400.0f : 960.0f, 300, 400, 600 });
    WidgetKit::AddImage(*seat, FrontEndKit::k_Panel);
    const Area area { *seat, size };
    area.Label("Header", { 0, 6, 400, 46 }, bRight ? "PLAYER 2" : "PLAYER 1", k_Header, WidgetKit::k_Ink,
               ui::EAlignment::MiddleCenter);
    (bRight ? setup.m_Player2Avatar : setup.m_Player1Avatar) = AddAvatar(area, "Avatar", { 120, 60, 160, 160 }, 1);
    (bRight ? setup.m_Player2Name : setup.m_Player1Name)
        = area.Label("Name", { 10, 230, 380, 44 }, "", k_Label, WidgetKit::k_Ink, ui::EAlignment::MiddleCenter);
    // A reference, not a copy: the markers below must land in the setup component's own nodes for
    // the seat being built.
    shell::UI_OfflineCreateGame::PlayerNodes& nodes = bRight ? setup.m_Player2Nodes : setup.m_Player1Nodes;
    // The four side markers lie on one rect and would cover each other if more than one were
    // active, so showing a side means hiding the other three.
    const Rect sideRect { 100, 285, 200, 40 };
    nodes.avatarUS = area.Marker("SideUS", sideRect, "USA", k_Blue);
    nodes.avatarUSSR = area.Marker("SideUSSR", sideRect, "USSR", k_Red);
    nodes.avatarRandom = area.Marker("SideRandom", sideRect, "RANDOM", k_Blank);
    nodes.avatarBid = area.Marker("SideBid", sideRect, "BID", k_Blank);
    // Stacked in the same way as the side markers: one place for three kinds of player, of which
    // one should be active at a time.
    const Rect typeRect { 60, 335, 280, 40 };
    nodes.playerTypeHuman = area.Marker("TypePerson", typeRect, "PERSON", WidgetKit::k_ButtonFace);
    nodes.playerTypeAI_Easy = area.Marker("TypeEasy", typeRect, "COMPUTER (EASY)", WidgetKit::k_ButtonFace);
    nodes.playerTypeAI_Hard = area.Marker("TypeHard", typeRect, "COMPUTER (HARD)", WidgetKit::k_ButtonFace);
    ui::Button* type = area.Button("Type", { 60, 400, 280, 60 }, "CHANGE PLAYER");
    On(*type, setup,
       bRight ? &shell::UI_OfflineCreateGame::OnPlayerRPressed : &shell::UI_OfflineCreateGame::OnPlayerLPressed);
    ui::Button* avatar = area.Button("AvatarButton", { 60, 480, 280, 60 }, "AVATAR");
    // The same handler serves both seats; bRight is bound in as its argument so that the setup
    // knows which seat the avatar screen is being opened for.
    On(*avatar, setup, &shell::UI_OfflineCreateGame::OnAvatarSelectPressed, bRight);
    Push(*avatar, SceneNameRefs::AvatarSelectScreen);
    (bRight ? setup.m_Player2AvatarButton : setup.m_Player1AvatarButton) = avatar;
    (bRight ? setup.m_Player2AvatarCaption : setup.m_Player1AvatarCaption) = avatar->GetObject()->Find("Text");
    return seat;
}

// The setup component is the shared state here: toggles, labels and the slider are stored in its
// fields, and their handlers call back into it. A new option needs both its widget here and a
// field there to hold it.
void BuildLocalSetup(SceneObject& canvas, const FrontEndServices& services)
{
    SceneObject* panel = FrontEndKit::AddScreen(canvas, "OfflineCreate", SceneNameRefs::OfflineCreate);
    auto* setup = panel->AddComponent<shell::UI_OfflineCreateGame>(services.preferences, services.dataFolder);
    FrontEndKit::BindEnterExit(*panel, *setup);
    FrontEndKit::AddTitle(*panel, "MainMenu_LocalPlay");
    FrontEndKit::AddBackButton(*panel);
    const Area area { *panel };

    area.Label("ScenarioHeader", { 120, 150, 300, 44 }, "SCENARIO", k_Header);
    setup->m_GameTypeText = area.Label("ScenarioLabel", { 420, 150, 440, 44 }, "", k_Label, k_Muted);
    // This group sits on the panel itself and makes the four scenarios exclusive: switching one on
    // switches the others off.
    auto* scenarios = panel->AddComponent<ui::ToggleGroup>();
    // Each row pairs a caption with the field that receives its toggle, so the loop can create and
    // store them alike. The row order is the order on screen.
    const std::pair<const char*, scene::Handle<ui::Toggle> shell::UI_OfflineCreateGame::*> scenarioToggles[] = {
        { "Standard Game", &shell::UI_OfflineCreateGame::m_StandardGame },
        { "Chinese Civil War", &shell::UI_OfflineCreateGame::m_chineseCivilWar },
        { "Late War", &shell::UI_OfflineCreateGame::m_debugLateWar },
        { "Pre-game Crisis (Ostrel)", &shell::UI_OfflineCreateGame::m_ostrel },
    };
    float y = 200;
    for (const auto& [label, member] : scenarioToggles) {
        // The name's number is recovered from the row's height on the screen: y 200 gives
        // Scenario0, 256 gives Scenario1 and 368 gives Scenario3. The 200 and 56 must stay equal
        // to the start and step of the loop.
        ui::Toggle* toggle = area.Check(std::string("Scenario") + std::to_string(static_cast<int>((y - 200) / 56)),
                                        { 120, y, 740, 48 }, label, scenarios);
        OnToggle(*toggle, *setup, &shell::UI_OfflineCreateGame::OnGameTypeChanged);
        (*setup).*member = toggle;
        y += 56;
    }

    area.Label("CardsHeader", { 120, 440, 740, 44 }, "CARD SETS", k_Header);
    const std::pair<const char*, scene::Handle<ui::Toggle> shell::UI_OfflineCreateGame::*> cardToggles[] = {
        { "Optional Cards", &shell::UI_OfflineCreateGame::m_optionalCards },
        { "Promotional Pack 1", &shell::UI_OfflineCreateGame::m_promoPackOne },
        { "Promotional Pack 2", &shell::UI_OfflineCreateGame::m_promoPackTwo },
        { "Alternate Space Race", &shell::UI_OfflineCreateGame::m_alternateSpaceRace },
    };
    const char* cardNames[] = { "Optional", "PromoOne", "PromoTwo", "AltSpace" };
    y = 490;
    // The card sets have no group, so they combine freely, and no change handler is bound to them
    // here. The names are taken from cardNames by the same index, so both arrays must keep the
    // same length and order.
    for (std::size_t i = 0; i < std::size(cardToggles); ++i) {
        (*setup).*cardToggles[i].second = area.Check(cardNames[i], { 120, y, 740, 48 }, cardToggles[i].first, nullptr);
        y += 56;
    }

    area.Label("SidesHeader", { 120, 730, 300, 44 }, "SIDES", k_Header);
    setup->m_SidesLabel = area.Label("SidesLabel", { 420, 730, 440, 44 }, "", k_Label, k_Muted);
    // The side toggles get a group on a folder of their own, so that choosing a side leaves the
    // scenario group on the panel alone. Their places still continue the panel's column, 50 below
    // the header at 730.
    SceneObject* sidesFolder = WidgetKit::AddFolder(*panel, "SideChoice");
    auto* sides = sidesFolder->AddComponent<ui::ToggleGroup>();
    const Area sidesArea { *sidesFolder };
    setup->m_sidesStandard = sidesArea.Check("ChooseSides", { 120, 780, 360, 48 }, "Choose Sides", sides);
    setup->m_sidesRandom = sidesArea.Check("RandomSides", { 500, 780, 360, 48 }, "Random Sides", sides);
    for (ui::Toggle* toggle : { setup->m_sidesStandard.Get(), setup->m_sidesRandom.Get() })
        OnToggle(*toggle, *setup, &shell::UI_OfflineCreateGame::OnChooseSide);

    area.Label("InfluenceHeader", { 960, 150, 840, 44 }, "EXTRA INFLUENCE", k_Header);
    // Marker returns the coloured box, and its number is a text among the box's children, so the
    // setup keeps both: the box to show or hide, the text to write into.
    setup->m_additionalInfluenceBaseUSSR = area.Marker("InfluenceUSSR", { 960, 210, 120, 44 }, "", k_Red);
    setup->m_AdditionalInfluenceLabelUSSR
        = setup->m_additionalInfluenceBaseUSSR->GetComponentInChildren<ui::Text>(true);
    setup->m_additionalInfluenceBaseUSA = area.Marker("InfluenceUSA", { 1680, 210, 120, 44 }, "", k_Blue);
    setup->m_AdditionalInfluenceLabelUSA = setup->m_additionalInfluenceBaseUSA->GetComponentInChildren<ui::Text>(true);
    SceneObject* sliderBox = area.Box("Influence", { 1100, 214, 560, 36 });
    ui::Image* track = WidgetKit::AddImage(*sliderBox, WidgetKit::k_ButtonFace, true);
    SceneObject* fill = WidgetKit::AddFolder(*sliderBox, "Fill");
    WidgetKit::AddImage(*fill, { 0.5f, 0.5f, 0.55f, 1 });
    // The last size is that of the slider's box, 560 x 36, which the handle is placed against; it
    // has to follow if that box is resized.
    SceneObject* handle = WidgetKit::AddBox(*sliderBox, "Handle", { 0, 0, 24, 36 }, WidgetKit::k_TopLeft, { 560, 36 });
    WidgetKit::AddImage(*handle, WidgetKit::k_Ink);
    auto* slider = sliderBox->AddComponent<ui::Slider>();
    slider->SetTargetGraphic(track);
    // One whole number serves both sides: the low end lies towards the USSR label on the left, the
    // high end towards the USA label on the right, and 0 favours neither. That makes 13 stops from
    // -6 to 6.
    slider->SetRange(-6, 6);
    slider->SetWholeNumbers(true);
    slider->SetFillRect(fill->GetComponent<ui::RectTransform>());
    slider->SetHandleRect(handle->GetComponent<ui::RectTransform>());
    // Set silently and before the listener is added, because the setup has no slider in
    // m_AdditionalInfluence yet and its handler must not run against a half-built panel.
    slider->SetValueWithoutNotify(0);
    // The listener holds a handle rather than a raw pointer, so a change that arrives after the
    // component is gone does nothing. The value is not passed on: the handler takes no argument.
    slider->OnValueChanged.Add([self = scene::Handle<shell::UI_OfflineCreateGame>(setup)](float) {
        if (shell::UI_OfflineCreateGame* alive = self.Get())
            alive->OnAdditionalInfluenceChanged();
    });
    setup->m_AdditionalInfluence = slider;
    area.Label("TowardsUSSR", { 1100, 254, 200, 36 }, "< USSR", 24, k_Muted);
    area.Label("TowardsUSA", { 1460, 254, 200, 36 }, "USA >", 24, k_Muted, ui::EAlignment::MiddleRight);
    setup->m_additionalInfluenceSliderBase = sliderBox;

    BuildSeat(*panel, *setup, false);
    BuildSeat(*panel, *setup, true);
    ui::Button* swap = area.Button("Swap", { 1280, 910, 240, 50 }, "SWAP");
    On(*swap, *setup, &shell::UI_OfflineCreateGame::SwapNames);
    ui::Button* start = area.Button("Start", { 1560, 960, 300, 70 }, "START GAME");
    // The same rect is given again, so the button keeps its place in the layout but now follows
    // the bottom right corner when the canvas has another shape.
    WidgetKit::Anchor(*start->GetObject(), { 1560, 960, 300, 70 }, WidgetKit::k_BottomRight);
    start->OnClick.Add([self = scene::Handle<shell::UI_OfflineCreateGame>(setup)] {
        if (shell::UI_OfflineCreateGame* alive = self.Get())
            alive->CreateGame();
    });
}

// One saved game's entry: the US panel, the USSR panel, the turn, the option icons and the delete button.
shell::UIP_GameSlot* MakeGameSlot(SceneObject& parent)
{
    // The component must be added between the two calls, since BuildGameSlot fills the fields of
    // an entry that already exists on the root.
    SceneObject* root = LocalPlayScreens::AddGameSlotRoot(parent);
    auto* slot = root->AddComponent<shell::UIP_GameSlot>();
    LocalPlayScreens::BuildGameSlot(*root, *slot);
    return slot;
}

}

SceneObject* LocalPlayScreens::AddGameSlotRoot(SceneObject& parent)
{
    // Each entry gets the same rect at the parent's top left corner, so spacing them out is left
    // to the list that holds them.
    return WidgetKit::AddBox(parent, "GameSlot", { 0, 0, k_GameSlotSize.x, k_GameSlotSize.y }, WidgetKit::k_TopLeft,
                             k_GameSlotSize);
}

void LocalPlayScreens::BuildGameSlot(SceneObject& root, shell::UIP_GameSlot& entry)
{
    // The places below are fixed numbers within 1560 x 150, so a change of k_GameSlotSize means
    // going through them as well. Call this once for a root: a second call would add another set
    // of widgets and leave the first one unreferenced.
    const Vector2 size = k_GameSlotSize;
    shell::UIP_GameSlot* slot = &entry;
    ui::Image* face = WidgetKit::AddImage(root, { 0.16f, 0.18f, 0.23f, 1 }, true);
    // The whole entry is one button that opens the game; the delete button further down is a child
    // with its own binding.
    auto* button = root.AddComponent<ui::Button>();
    button->SetTargetGraphic(face);
    WidgetKit::Bind(*button, *slot, &shell::UIP_GameSlot::OnPressSlot);
    const Area area { root, size };
    // Index 0 is the US panel and index 1 the USSR panel; code that reads m_playerPanels depends
    // on that order. The banners run from 16 to 576 and from 600 to 1160.
    for (std::size_t i = 0; i < 2; ++i) {
        const bool bUS = i == 0;
        const float x = bUS ? 16 : 600;
        SceneObject* banner = area.Box(bUS ? "US" : "USSR", { x, 12, 560, 126 });
        shell::UIP_GameSlot::PlayerPanel& panel = slot->m_playerPanels[i];
        panel.m_playerBannerColor = bUS ? k_Blue : k_Red;
        // Kept beside the side's colour so that the entry can repaint the banner without knowing
        // the palette used here.
        panel.m_playerBannerColorBlank = k_Blank;
        panel.m_playerBannerImage = WidgetKit::AddImage(*banner, panel.m_playerBannerColor);
        const Area inside { *banner, { 560, 126 } };
        inside.Label("Side", { 14, 4, 200, 38 }, bUS ? "USA" : "USSR", 26, k_Muted);
        panel.m_playerText = inside.Label("Name", { 14, 42, 380, 44 }, "", 32);
        panel.m_activePlayerObject = inside.Marker("ToMove", { 14, 86, 160, 34 }, "TO MOVE", FrontEndKit::k_Accent);
        panel.m_playerTypeIconBase = inside.Box("Type", { 400, 40, 150, 76 });
        const Area typeArea { *panel.m_playerTypeIconBase.Get(), { 150, 76 } };
        // The three kinds of player share one rect inside the type box, so only one of them can be
        // readable at a time.
        panel.m_playerHumanIcon = typeArea.Marker("Person", { 0, 18, 150, 40 }, "PERSON", WidgetKit::k_ButtonFace);
        panel.m_playerAIEasyIcon = typeArea.Marker("EasyAI", { 0, 18, 150, 40 }, "EASY AI", { 0.2f, 0.42f, 0.24f, 1 });
        panel.m_playerAIHardIcon = typeArea.Marker("HardAI", { 0, 18, 150, 40 }, "HARD AI", { 0.5f, 0.2f, 0.5f, 1 });
        panel.m_playerUnknownAvatar = inside.Marker("Unknown", { 230, 6, 150, 34 }, "RANDOM", k_Blank);
        panel.m_playerBidAvatar = inside.Marker("Bid", { 230, 6, 150, 34 }, "BID", k_Blank);
        // These depend on the saved game, so they start hidden and an entry that has not been
        // filled in claims neither a player to move nor an undecided side. Unknown and Bid also
        // share one rect and must not be shown together.
        for (auto* marker : { &panel.m_activePlayerObject, &panel.m_playerUnknownAvatar, &panel.m_playerBidAvatar })
            (*marker)->SetActive(false);
    }
    // The influence markers hang from the root, not from the banners, but each sits 484 from its
    // banner's left edge: 500 - 16 for the USA and 1084 - 600 for the USSR. Moving a banner means
    // moving its marker too.
    slot->m_USA_Influence = area.Marker("InfluenceUSA", { 500, 14, 70, 32 }, "", k_Blue);
    slot->m_InfluenceText_USA = slot->m_USA_Influence->GetComponentInChildren<ui::Text>(true);
    slot->m_USSR_Influence = area.Marker("InfluenceUSSR", { 1084, 14, 70, 32 }, "", k_Red);
    slot->m_InfluenceText_USSR = slot->m_USSR_Influence->GetComponentInChildren<ui::Text>(true);
    slot->m_turnText = area.Label("Turn", { 1180, 6, 240, 46 }, "", 32);
    slot->m_timer = area.Label("Saved", { 1180, 104, 300, 38 }, "", 22, k_Muted);
    // Runs across the lower part of both banners, where it shares its height with the end of the
    // TO MOVE markers.
    slot->m_gameIDText = area.Label("Status", { 16, 104, 1150, 36 }, "", 28, { 1, 0.6f, 0.5f, 1 });
    const std::pair<const char*, scene::Handle<SceneObject> shell::UIP_GameSlot::*> icons[] = {
        { "OPT", &shell::UIP_GameSlot::m_optionalCardsIcon },
        { "P1", &shell::UIP_GameSlot::m_promoPackOneIcon },
        { "P2", &shell::UIP_GameSlot::m_promoPackTwoIcon },
        { "ASR", &shell::UIP_GameSlot::m_alternateSpaceRaceIcon },
        { "CCW", &shell::UIP_GameSlot::m_chineseCivilWarIcon },
        { "LW", &shell::UIP_GameSlot::m_lateWarIcon },
        { "OST", &shell::UIP_GameSlot::m_ostrelIcon },
    };
    // Seven icons of 36 at a step of 37 start at 1180; the last begins at 1402 and ends at 1438,
    // just short of the delete button at 1442. An eighth would run into that button, so another
    // icon needs narrower boxes or a second row.
    float x = 1180;
    for (const auto& [label, member] : icons) {
        (*slot).*member
            = area.Marker(std::string("Icon") + label, { x, 60, 36, 30 }, label, { 0.36f, 0.34f, 0.2f, 1 }, 13);
        x += 37;
    }
    ui::Button* remove = area.Button("Delete", { 1442, 46, 112, 56 }, "DELETE");
    WidgetKit::Bind(*remove, *slot, &shell::UIP_GameSlot::OnPressDelete);
    slot->m_deleteButton = remove;
    slot->m_deleteButtonObj = remove->GetObject();
    // The overlays cover the entry in a translucent colour, so its texts stay readable beneath.
    // Both start hidden and are kept in the entry, which can switch them independently of each
    // other.
    SceneObject* overlay = WidgetKit::AddFolder(root, "DeleteOverlay");
    WidgetKit::AddImage(*overlay, { 0.7f, 0.1f, 0.1f, 0.35f });
    overlay->SetActive(false);
    slot->m_deleteOverlay = overlay;
    // The entry a join is being confirmed for.
    SceneObject* selected = WidgetKit::AddFolder(root, "SelectedOverlay");
    WidgetKit::AddImage(*selected, { 0.95f, 0.8f, 0.25f, 0.25f });
    selected->SetActive(false);
    slot->m_selectedOverlay = selected;
}

namespace {

// Builds the list's frame, its empty notice and two popups, but no entries: those come from the
// list through its template once there are saved games to show.
void BuildSavedGames(SceneObject& canvas, const FrontEndServices& services)
{
    SceneObject* panel = FrontEndKit::AddScreen(canvas, "OfflineResume", SceneNameRefs::OfflineResume);
    auto* screen = panel->AddComponent<shell::UI_OfflineGameList>(services.preferences, services.dataFolder);
    screen->m_tutorialSteps = TutorialScriptRows();
    FrontEndKit::BindEnterExit(*panel, *screen);
    FrontEndKit::AddTitle(*panel, "MainMenu_SavedGames");
    // The saved games are also where a finished or left local game returns to, with nothing under
    // them on the stack: Back goes to the main menu either way.
    ui::Button* back = FrontEndKit::AddLocalizedButton(*panel, "Back", { 60, 960, 260, 70 }, "Common_Back", true);
    WidgetKit::Anchor(*back->GetObject(), { 60, 960, 260, 70 }, WidgetKit::k_BottomLeft);
    auto* toMenu = back->GetObject()->AddComponent<shell::NavigationButton>(SceneNameRefs::MainMenu, "Back");
    WidgetKit::Bind(*back, *toMenu, &shell::NavigationButton::GoToScene);
    ui::ScrollView* view = nullptr;
    // The list gives back two things: the content object, which becomes the parent of the entries,
    // and through the last argument the scroll view around it.
    SceneObject* content = AddList(*panel, "Games", { 160, 150, 1600, 780 }, 12, &view);
    screen->m_gameList.m_contentContainer = content;
    screen->m_gameList.m_scrollView = view;
    // A plain function is enough as the template, since an entry needs nothing from this screen to
    // be built.
    screen->m_gameList.m_gameSlotTemplate = &MakeGameSlot;
    const Area area { *panel };
    SceneObject* empty = area.Box("NoGames", { 460, 480, 1000, 80 });
    WidgetKit::AddLabel(*empty, "No saved games. Start a local game to have one here.", 32, k_Muted);
    // Hidden from the start, so that the notice does not show before the list has found out
    // whether there are games.
    empty->SetActive(false);
    screen->m_gameList.m_noGamesDisplay = empty;

    const Area confirm = AddPopup(*panel, "ConfirmDelete", { 800, 300 });
    confirm.Label("Text", { 40, 40, 720, 100 }, "DELETE THIS SAVED GAME?", k_Header, WidgetKit::k_Ink,
                  ui::EAlignment::MiddleCenter);
    // Both answers go to one handler, told apart by the bound argument: true deletes, false keeps.
    On(*confirm.Button("Yes", { 120, 180, 240, 70 }, "DELETE"), *screen,
       &shell::UI_OfflineGameList::OnConfirmPopupPressed, true);
    On(*confirm.Button("No", { 440, 180, 240, 70 }, "KEEP"), *screen, &shell::UI_OfflineGameList::OnConfirmPopupPressed,
       false);
    // The area's object is the inner box with the text and buttons. Its parent is stored, so that
    // showing or hiding the popup takes in what surrounds the box as well.
    screen->m_confirmPopup = confirm.object.GetParent();

    const Area message = AddPopup(*panel, "Message", { 900, 300 });
    screen->m_messageText
        = message.Label("Text", { 40, 40, 820, 100 }, "", k_Label, WidgetKit::k_Ink, ui::EAlignment::MiddleCenter);
    On(*message.Button("Close", { 330, 180, 240, 70 }, "OK"), *screen,
       &shell::UI_OfflineGameList::OnMessagePopupClosed);
    screen->m_messagePopup = message.object.GetParent();
}

// Shared by the two side tabs and the grid. The size of the parent is passed in because the two
// callers place their buttons in areas of different sizes, and group may be null for a button that
// excludes no others.
shell::AvatarButton* MakeAvatarButton(SceneObject& parent, const std::string& name, Rect rect, Vector2 parentSize,
                                      ui::ToggleGroup* group)
{
    SceneObject* root = WidgetKit::AddBox(parent, name, rect, WidgetKit::k_TopLeft, parentSize);
    ui::Image* frame = WidgetKit::AddImage(*root, { 0.95f, 0.8f, 0.25f, 1 });
    const Area area { *root, { rect.width, rect.height } };
    // The portrait is inset by 8 on each side of the frame. As the frame is the toggle's check
    // graphic, it appears as a border around the portrait while the toggle is on: a 180 button has
    // a 164 portrait.
    SceneObject* portrait = area.Box("Portrait", { 8, 8, rect.width - 16, rect.height - 16 });
    ui::Image* image = WidgetKit::AddImage(*portrait, Color::White(), true);
    auto* toggle = root->AddComponent<ui::Toggle>();
    toggle->SetTargetGraphic(image);
    toggle->SetCheckGraphic(frame);
    if (group)
        toggle->SetGroup(group);
    auto* button = root->AddComponent<shell::AvatarButton>();
    button->m_image = image;
    button->m_avatarImage = image;
    button->m_avatarButton = toggle;
    // The lock strips end level with the portrait's lower edge: at a height of 180 they run from
    // 136 to 172, and the portrait from 8 to 172. They share one rect and start hidden, so an
    // avatar is open to both sides until a lock is shown.
    button->m_lockImageUSSR = area.Marker("LockUSSR", { 8, rect.height - 44, rect.width - 16, 36 }, "USSR ONLY", k_Red);
    button->m_lockImageUSA = area.Marker("LockUSA", { 8, rect.height - 44, rect.width - 16, 36 }, "USA ONLY", k_Blue);
    button->m_lockImageUSSR->SetActive(false);
    button->m_lockImageUSA->SetActive(false);
    return button;
}

// Two tabs choose the side whose avatar is being set, and the grid beside them offers the avatars.
// The grid starts empty and is filled through m_slotTemplate.
void BuildAvatarSelect(SceneObject& canvas)
{
    SceneObject* panel = FrontEndKit::AddScreen(canvas, "AvatarSelect", SceneNameRefs::AvatarSelectScreen);
    auto* screen = panel->AddComponent<shell::UI_AvatarSelect>();
    FrontEndKit::BindEnterExit(*panel, *screen);
    const Area area { *panel };
    area.Label("Title", { 160, 40, 1600, 90 }, "AVATARS", 54, WidgetKit::k_Ink, ui::EAlignment::MiddleCenter);
    ui::Button* back = FrontEndKit::AddLocalizedButton(*panel, "Back", { 60, 960, 260, 70 }, "Common_Back", true);
    WidgetKit::Anchor(*back->GetObject(), { 60, 960, 260, 70 }, WidgetKit::k_BottomLeft);
    // Back does two things: the screen's own OnBack handles the choice, and the navigation button
    // pops the screen. Popping returns to whichever screen opened this one, so no target scene is
    // named.
    On(*back, *screen, &shell::UI_AvatarSelect::OnBack);
    auto* navigation = back->GetObject()->AddComponent<shell::NavigationButton>(SceneNameRefs::NoScene, "Back");
    WidgetKit::Bind(*back, *navigation, &shell::NavigationButton::PopScene);

    screen->m_playerName = area.Label("Name", { 160, 150, 560, 50 }, "", 40);
    ui::Button* rename = area.Button("Rename", { 160, 210, 240, 56 }, "RENAME");
    On(*rename, *screen, &shell::UI_AvatarSelect::OnChangeNameButtonPressed);
    screen->m_playerNameButton = rename->GetObject();

    SceneObject* tabs = WidgetKit::AddFolder(*panel, "Tabs");
    // The tabs are exclusive, as one side is edited at a time.
    auto* group = tabs->AddComponent<ui::ToggleGroup>();
    const Area tabArea { *tabs };
    for (const bool bUSA : { false, true }) {
        const float x = bUSA ? 440.0f : 160.0f;
        shell::AvatarButton* tab
            = MakeAvatarButton(*tabs, bUSA ? "USA" : "USSR", { x, 300, 240, 240 }, WidgetKit::k_Canvas, group);
        // The tabs start on different avatars, 1 for the USSR and 2 for the USA. The index is set
        // before the tab is stored in the screen.
        tab->m_startingAvatarIndex = bUSA ? 2 : 1;
        OnToggle(*tab->m_avatarButton.Get(), *screen, &shell::UI_AvatarSelect::OnMainAvatarPressed);
        tabArea.Label(bUSA ? "USALabel" : "USSRLabel", { x, 550, 240, 44 }, bUSA ? "AS THE USA" : "AS THE USSR",
                      k_Label, WidgetKit::k_Ink, ui::EAlignment::MiddleCenter);
        (bUSA ? screen->m_mainAvatarUSA : screen->m_mainAvatarUSSR) = tab;
    }

    SceneObject* grid = area.Box("Avatars", { 760, 150, 1000, 800 });
    screen->m_contentContainer = grid;
    screen->m_slotTemplate = [handle = scene::Handle<shell::UI_AvatarSelect>(screen)](SceneObject& parent) {
        // The count is read before the new button is added, so it is that button's index. With
        // five columns, index 7 goes to column 2 and row 1, at (392, 200), and is named Avatar8.
        // Children left in the grid would push new ones further down; four rows fit its height of
        // 800, the last ending at 780.
        const int position = static_cast<int>(parent.GetChildCount());
        shell::AvatarButton* button = MakeAvatarButton(
            parent, "Avatar" + std::to_string(position + 1),
            { static_cast<float>(position % 5) * 196, static_cast<float>(position / 5) * 200, 180, 180 }, { 1000, 800 },
            nullptr);
        // The grid's toggles have no group and report to their own AvatarButton rather than to the
        // screen, so keeping a single choice lit is not done by the toggles themselves.
        OnToggle(*button->m_avatarButton.Get(), *button, &shell::AvatarButton::OnClick);
        return button;
    };

    // A cover over the whole panel in the backdrop's colour, hidden until the screen needs to
    // conceal a grid that is not ready.
    SceneObject* cover = WidgetKit::AddFolder(*panel, "Loading");
    WidgetKit::AddImage(*cover, FrontEndKit::k_Backdrop, true);
    cover->SetActive(false);
    screen->m_LoadingScreen = cover;

    const Area popup = AddPopup(*panel, "RenamePopup", { 800, 320 });
    popup.Label("Text", { 40, 30, 720, 50 }, "NEW NAME", k_Header, WidgetKit::k_Ink, ui::EAlignment::MiddleCenter);
    // The field is stored because the confirm handler gets no text with the click and has to read
    // the new name from here.
    screen->m_playerNameInput = popup.Input("Input", { 100, 100, 600, 64 });
    On(*popup.Button("Confirm", { 280, 200, 240, 70 }, "OK"), *screen,
       &shell::UI_AvatarSelect::OnChangeNamePopupConfirm);
    screen->m_playerNamePopup = popup.object.GetParent();
}

}

void LocalPlayScreens::Build(SceneObject& canvas, const FrontEndServices& services)
{
    // The order is free: the setup's avatar buttons name their target by scene name, so the avatar
    // screen need not exist when they are bound.
    BuildLocalSetup(canvas, services);
    BuildSavedGames(canvas, services);
    BuildAvatarSelect(canvas);
}

}
