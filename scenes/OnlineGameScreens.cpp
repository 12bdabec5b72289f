/*
 * Builds the online screens of the front end under one canvas: game creation, game details, game
 * search, quick match and friends. Each builder makes a panel, puts the screen component on it,
 * creates the widgets, stores them in the screen's handles and binds presses to its methods.
 * Shared parts come from templates, which need matching member names rather than a common base.
 * Callbacks that capture an object hold a handle and look it up when they run, so one that is gone
 * is skipped. The details screen has to exist before the lobby and the search are linked to it.
 */
#include "scenes/OnlineGameScreens.h"

#include "online/UIC_FriendsList.h"
#include "online/UIP_FriendSlot.h"
#include "online/UIP_OnlineGameSlot.h"
#include "online/UIP_ProfilePopup.h"
#include "online/UI_FriendsList.h"
#include "online/UI_OnlineCreateGame.h"
#include "online/UI_OnlineFindGame.h"
#include "online/UI_OnlineJoinViewGame.h"
#include "online/UI_OnlineLobby.h"
#include "online/UI_QuickMatch.h"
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
#include "scenes/OnlineScreens.h"
#include "scenes/ScreenArea.h"
#include "shell/AutoType.h"
#include "shell/Avatar_UI.h"
#include "shell/NavigationButton.h"
#include "shell/UIP_GameSlot.h"
#include "shell/UI_DragSource.h"
#include "shell/UI_DropTarget.h"

#include <functional>

namespace scenes {

template <typename T>
using Handle = scene::Handle<T>;

namespace {

constexpr Color k_Entry { 0.16f, 0.18f, 0.23f, 1 };
constexpr Color k_Online { 0.2f, 0.62f, 0.3f, 1 };
// The face of a panel laid over a screen, opaque so the screen under it does not show through.
constexpr Color k_Overlay { 0.09f, 0.11f, 0.15f, 1 };
constexpr float k_Text = 28;
constexpr float k_Heading = 32;

// A portrait of a player's avatar in the area.
shell::Avatar_UI* AddPortrait(const Area& area, std::string name, Rect rect)
{
    SceneObject* box = area.Box(std::move(name), rect);
    WidgetKit::AddImage(*box, Color::White(), true);
    auto* avatar = box->AddComponent<shell::Avatar_UI>();
    avatar->m_startingAvatarIndex = 0;
    return avatar;
}

// The waiting dialog of a request screen: title, text and a cancel button that hides it and tells
// the screen.
template <typename Screen>
void AddWaitingDialog(SceneObject& panel, online::RequestWaitDialog& dialog, Screen& screen, void (Screen::*onCancel)(),
                      std::string name = "Waiting", std::string buttonName = "Cancel", std::string caption = "CANCEL")
{
    // The returned area is the inner box, and its parent is the whole popup. Showing and hiding go
    // through the parent, so that is the object the dialog keeps.
    const Area box = AddPopup(panel, std::move(name), { 900, 360 });
    dialog.m_messagePopupTitle
        = box.Label("Title", { 40, 24, 820, 56 }, "", k_Heading, WidgetKit::k_Ink, ui::EAlignment::MiddleCenter);
    dialog.m_messagePopupText
        = box.Label("Text", { 40, 96, 820, 130 }, "", k_Text, WidgetKit::k_Ink, ui::EAlignment::MiddleCenter);
    ui::Button* cancel = box.Button(std::move(buttonName), { 330, 256, 240, 70 }, std::move(caption));
    dialog.m_messagePopup = box.object.GetParent();
    // A press has two listeners, one that hides the popup and one that calls the screen's
    // onCancel. Closing is therefore not up to the screen when the dialog is cancelled.
    cancel->OnClick.Add([popup = Handle<SceneObject>(box.object.GetParent())] {
        if (SceneObject* alive = popup.Get())
            alive->SetActive(false);
    });
    On(*cancel, screen, onCancel);
    dialog.m_messagePopupCancelButton = cancel->GetObject();
    dialog.m_minDialogDisplayTime = 1.0f;
}

// The extra-influence slider with its two badges, from -range to +range.
ui::Slider* AddInfluenceSlider(const Area& area, float top, Handle<ui::Text>& usaLabel, Handle<ui::Text>& ussrLabel,
                               Handle<SceneObject>& usaBadge, Handle<SceneObject>& ussrBadge,
                               const std::function<void()>& onChange)
{
    area.Label("InfluenceHeader", { 960, top, 840, 44 }, "EXTRA INFLUENCE", k_Heading);
    // The four handles are reference parameters, so the screen's own members are filled here. The
    // label is looked up inside the badge, which therefore has to be made first.
    ussrBadge = area.Marker("InfluenceUSSR", { 960, top + 56, 120, 44 }, "", k_Red);
    ussrLabel = ussrBadge->GetComponentInChildren<ui::Text>(true);
    usaBadge = area.Marker("InfluenceUSA", { 1680, top + 56, 120, 44 }, "", k_Blue);
    usaLabel = usaBadge->GetComponentInChildren<ui::Text>(true);
    SceneObject* track = area.Box("Influence", { 1100, top + 60, 560, 36 });
    ui::Image* face = WidgetKit::AddImage(*track, WidgetKit::k_ButtonFace, true);
    SceneObject* fill = WidgetKit::AddFolder(*track, "Fill");
    WidgetKit::AddImage(*fill, { 0.5f, 0.5f, 0.55f, 1 });
    // Measured against the track's 560 by 36 and not the full canvas, because the handle is a
    // child of the track.
    SceneObject* handle = WidgetKit::AddBox(*track, "Handle", { 0, 0, 24, 36 }, WidgetKit::k_TopLeft, { 560, 36 });
    WidgetKit::AddImage(*handle, WidgetKit::k_Ink);
    auto* slider = track->AddComponent<ui::Slider>();
    slider->SetTargetGraphic(face);
    // With whole numbers on, -6 to 6 gives 13 stops with 0 in the middle.
    slider->SetRange(-6, 6);
    slider->SetWholeNumbers(true);
    slider->SetFillRect(fill->GetComponent<ui::RectTransform>());
    slider->SetHandleRect(handle->GetComponent<ui::RectTransform>());
    // Set silently and before the listener is added: the caller stores the slider in its screen
    // after this function returns, so a notice now would reach a screen that has no slider yet.
    slider->SetValueWithoutNotify(0);
    // The new value is dropped here, so the callback has to read it from the slider the screen
    // holds.
    slider->OnValueChanged.Add([onChange](float) { onChange(); });
    area.Label("TowardsUSSR", { 1100, top + 100, 200, 36 }, "< USSR", 24, k_Muted);
    area.Label("TowardsUSA", { 1460, top + 100, 200, 36 }, "USA >", 24, k_Muted, ui::EAlignment::MiddleRight);
    return slider;
}

// The four card-set toggles under their heading, in a column at x.
template <typename Screen>
void AddCardSets(const Area& area, Screen& screen, float x, float top)
{
    area.Label("CardsHeader", { x, top, 740, 44 }, "CARD SETS", k_Heading);
    // Pointers to members let one table serve different screen types, as long as they have toggle
    // handles under these four names; a screen without one of them does not compile.
    const std::pair<const char*, Handle<ui::Toggle> Screen::*> cards[] = {
        { "Optional Cards", &Screen::m_optionalCards },
        { "Promotional Pack 1", &Screen::m_promoPackOne },
        { "Promotional Pack 2", &Screen::m_promoPackTwo },
        { "Alternate Space Race", &Screen::m_alternateSpaceRace },
    };
    // Runs in step with the table above: entry i names the object whose caption and handle are in
    // row i, so both need the same order and length.
    const char* names[] = { "Optional", "PromoOne", "PromoTwo", "AltSpace" };
    // The toggles get no group, so the card sets can be switched independently of each other.
    for (std::size_t i = 0; i < std::size(cards); ++i)
        screen.*cards[i].second
            = area.Check(names[i], { x, top + 50 + static_cast<float>(i) * 52, 740, 46 }, cards[i].first, nullptr);
}

// The four scenario toggles (one group) and the card sets, in a column at x.
template <typename Screen>
void AddGameOptions(const Area& area, Screen& screen, float x, float top)
{
    area.Label("ScenarioHeader", { x, top, 300, 44 }, "SCENARIO", k_Heading);
    screen.m_GameTypeText = area.Label("ScenarioLabel", { x + 300, top, 440, 44 }, "", k_Text, k_Muted);
    // The group sits on the area's own object, so a screen with a second exclusive choice has to
    // put that group on another object.
    auto* group = area.object.template AddComponent<ui::ToggleGroup>();
    const std::pair<const char*, Handle<ui::Toggle> Screen::*> scenarios[] = {
        { "Standard Game", &Screen::m_StandardGame },
        { "Chinese Civil War", &Screen::m_chineseCivilWar },
        { "Late War", &Screen::m_debugLateWar },
        { "Pre-game Crisis (Ostrel)", &Screen::m_ostrel },
    };
    float y = top + 50;
    int index = 0;
    for (const auto& [label, member] : scenarios) {
        // Objects are named by place, Scenario0 to Scenario3, so reordering the table changes
        // which scenario a name stands for.
        ui::Toggle* toggle = area.Check("Scenario" + std::to_string(index++), { x, y, 740, 46 }, label, group);
        // The four toggles share one handler, and this binding does not say which toggle changed,
        // so the screen has to look at its own handles.
        OnToggle(*toggle, screen, &Screen::OnGameTypeChanged);
        screen.*member = toggle;
        y += 52;
    }
    // With top at 150 the scenarios stand at 200, 252, 304 and 356, which leaves y at 408 and puts
    // the card sets at 412. Their last row ends at 664, clear of the sides heading at 740.
    AddCardSets(area, screen, x, y + 4);
}

// The local player's name and rating in the upper right corner.
template <typename Screen>
void AddUserLabels(const Area& area, Screen& screen)
{
    screen.m_userNameLabel
        = area.Label("UserName", { 1360, 40, 420, 44 }, "", k_Text, WidgetKit::k_Ink, ui::EAlignment::MiddleRight);
    screen.m_userRatingLabel
        = area.Label("UserRating", { 1360, 84, 420, 36 }, "", 24, k_Muted, ui::EAlignment::MiddleRight);
}

void AddHeading(const Area& area, std::string text)
{
    area.Label("Title", { 160, 40, 1200, 80 }, std::move(text), 52, WidgetKit::k_Ink);
}

// One seat of the creation or details layout: avatar, name and the side markers.
template <typename Nodes>
SceneObject* AddSeat(SceneObject& panel, bool bRight, float top, Handle<ui::Text>& name,
                     Handle<shell::Avatar_UI>& avatar, Nodes& nodes)
{
    const Vector2 size { 400, 380 };
    // The left seat spans x 960 to 1360 and the right one 1400 to 1800, which leaves a gap of 40
    // and fits the width of the influence block above them.
    SceneObject* seat
        = WidgetKit::AddBox(panel, bRight ? "Seat2" : "Seat1", { bRight ? 1400.0f : 960.0f, top, size.x, size.y });
    WidgetKit::AddImage(*seat, FrontEndKit::k_Panel, true);
    const Area area { *seat, size };
    area.Label("Header", { 0, 6, 400, 46 }, bRight ? "PLAYER 2" : "PLAYER 1", k_Heading, WidgetKit::k_Ink,
               ui::EAlignment::MiddleCenter);
    avatar = AddPortrait(area, "Avatar", { 120, 60, 160, 160 });
    name = area.Label("Name", { 10, 230, 380, 44 }, "", k_Text, WidgetKit::k_Ink, ui::EAlignment::MiddleCenter);
    // The four side markers share one rect, so no more than one of them can be read at a time; the
    // screen chooses through the node handles. Nodes can be whatever type has these four members.
    const Rect side { 100, 290, 200, 40 };
    nodes.avatarUS = area.Marker("SideUS", side, "USA", k_Blue);
    nodes.avatarUSSR = area.Marker("SideUSSR", side, "USSR", k_Red);
    nodes.avatarRandom = area.Marker("SideRandom", side, "RANDOM", k_Blank);
    nodes.avatarBid = area.Marker("SideBid", side, "BID", k_Blank);
    return seat;
}

// A list entry: a pressable face of the given size carrying the entry's component.
template <typename Slot>
Slot* AddEntry(SceneObject& parent, std::string name, Vector2 size, void (Slot::*onPress)())
{
    SceneObject* root
        = WidgetKit::AddBox(parent, std::move(name), { 0, 0, size.x, size.y }, WidgetKit::k_TopLeft, size);
    ui::Image* face = WidgetKit::AddImage(*root, k_Entry, true);
    auto* button = root->AddComponent<ui::Button>();
    button->SetTargetGraphic(face);
    // The slot sits on the same object as the button, so a caller gets the entry's root back from
    // slot->GetObject() and can add children to it.
    auto* slot = root->AddComponent<Slot>();
    WidgetKit::Bind(*button, *slot, onPress);
    return slot;
}

online::UIP_FriendSlot* MakeFriendSlot(SceneObject& parent)
{
    const Vector2 size { 520, 84 };
    auto* slot = AddEntry(parent, "Friend", size, &online::UIP_FriendSlot::OnSelect);
    SceneObject* root = slot->GetObject();
    const Area area { *root, size };
    slot->m_avatar = AddPortrait(area, "Avatar", { 8, 8, 68, 68 });
    slot->m_friendNameLabel = area.Label("Name", { 90, 6, 300, 40 }, "", k_Text);
    slot->m_ratingLabel = area.Label("Rating", { 90, 44, 200, 34 }, "", 22, k_Muted);
    SceneObject* status = area.Box("Status", { 400, 24, 110, 36 });
    slot->m_statusBase = status;
    const Area statusArea { *status, { 110, 36 } };
    // The three states fill the same box and cover one another, so the slot has to show one and
    // hide the others.
    slot->m_statusUnknown = statusArea.Marker("Unknown", { 0, 0, 110, 36 }, "?", k_Blank, 20);
    slot->m_statusOnline = statusArea.Marker("Online", { 0, 0, 110, 36 }, "ONLINE", k_Online, 20);
    slot->m_statusOffline = statusArea.Marker("Offline", { 0, 0, 110, 36 }, "OFFLINE", k_Blank, 20);
    slot->m_RectTransform = root->GetComponent<ui::RectTransform>();
    // Slots get a drag source on the friends screen too, since MakeProfileSlot builds on this
    // function. Of the two lists, the creation screen's is the one that sets m_allowDragDrop.
    auto* drag = root->AddComponent<shell::UI_DragSource>();
    drag->restriction = shell::UI_DragSource::Restriction::Horizontal;
    slot->m_dragSource = drag;
    return slot;
}

// The friends panel of the creation screen: the list whose entries are dragged onto the open seat.
void AddFriendsPanel(SceneObject& panel, online::UI_OnlineCreateGame& screen)
{
    SceneObject* base = WidgetKit::AddBox(panel, "FriendsPanel", { 120, 150, 580, 820 });
    WidgetKit::AddImage(*base, k_Overlay, true);
    const Area area { *base, { 580, 820 } };
    area.Label("Header", { 20, 10, 540, 50 }, "DRAG A FRIEND TO THE OPEN SEAT", 24, WidgetKit::k_Ink,
               ui::EAlignment::MiddleCenter);
    // The list component goes on the screen's panel and not on the base, so hiding the base does
    // not make the component's own object inactive.
    auto* list = panel.AddComponent<online::UIC_FriendsList>();
    ui::ScrollView* view = nullptr;
    // AddList returns the content container and passes the scroll view out through the last
    // argument; the list needs both.
    list->m_contentContainer = AddList(*base, "List", { 10, 70, 560, 660 }, 8, &view);
    list->m_scrollView = view;
    list->m_friendListBase = base;
    list->m_allowDragDrop = true;
    list->m_friendSlotTemplate = &MakeFriendSlot;
    ui::Button* close = area.Button("Close", { 170, 740, 240, 64 }, "CLOSE");
    close->OnClick.Add([base = Handle<SceneObject>(base)] {
        if (SceneObject* alive = base.Get())
            alive->SetActive(false);
    });
    // Starts hidden. The invite button of the creation screen opens it and its own close button
    // hides it again.
    base->SetActive(false);
    screen.m_friendsList = list;
}

void BuildCreateGame(SceneObject& canvas, const FrontEndServices& services)
{
    using Screen = online::UI_OnlineCreateGame;
    SceneObject* panel = FrontEndKit::AddScreen(canvas, "OnlineCreate", SceneNameRefs::OnlineCreate);
    auto* screen = panel->AddComponent<Screen>(services.preferences);
    FrontEndKit::BindEnterExit(*panel, *screen);
    FrontEndKit::AddBackButton(*panel);
    const Area area { *panel };
    AddHeading(area, "CREATE ONLINE GAME");
    AddUserLabels(area, *screen);
    AddGameOptions(area, *screen, 120, 150);

    area.Label("SidesHeader", { 120, 740, 300, 44 }, "SIDES", k_Heading);
    screen->m_SidesLabel = area.Label("SidesLabel", { 420, 740, 440, 44 }, "", k_Text, k_Muted);
    // The panel already carries the scenario group, so the sides get a folder with a group of
    // their own. In one shared group, choosing a side would switch the chosen scenario off.
    SceneObject* sidesFolder = WidgetKit::AddFolder(*panel, "SideChoice");
    auto* sides = sidesFolder->AddComponent<ui::ToggleGroup>();
    const Area sidesArea { *sidesFolder };
    screen->m_sidesStandard = sidesArea.Check("ChooseSides", { 120, 790, 266, 46 }, "Choose Sides", sides);
    screen->m_sidesRandom = sidesArea.Check("RandomSides", { 392, 790, 266, 46 }, "Random Sides", sides);
    screen->m_sidesBid = sidesArea.Check("BidSides", { 664, 790, 266, 46 }, "Bid for Sides", sides);
    // Runs after the three handles are stored, because it takes the toggles back out of them. One
    // handler serves the three, so the screen reads its handles to learn the choice.
    for (ui::Toggle* toggle : { screen->m_sidesStandard.Get(), screen->m_sidesRandom.Get(), screen->m_sidesBid.Get() })
        OnToggle(*toggle, *screen, &Screen::OnChooseSideButtonPressed);

    area.Label("TimeHeader", { 120, 860, 300, 44 }, "TIME PER PLAYER", k_Heading);
    screen->m_timerValueText = area.Label("TimeLabel", { 420, 860, 260, 44 }, "", k_Text, k_Muted);
    On(*area.Button("Time", { 690, 856, 170, 52 }, "CHANGE"), *screen, &Screen::OnTimerButtonPressed);

    // The helper fills the two labels and two badges through references but returns the slider,
    // because its object is also kept as the base with which the whole slider can be switched.
    ui::Slider* slider = AddInfluenceSlider(
        area, 150, screen->m_AdditionalInfluenceLabelUSA, screen->m_AdditionalInfluenceLabelUSSR,
        screen->m_additionalInfluenceBaseUSA, screen->m_additionalInfluenceBaseUSSR, [self = Handle<Screen>(screen)] {
            if (Screen* alive = self.Get())
                alive->OnAdditionalInfluenceChanged();
        });
    screen->m_AdditionalInfluence = slider;
    screen->m_additionalInfluenceSliderBase = slider->GetObject();

    // Player 1 is the left seat and player 2 the right one; bRight picks the matching name, avatar
    // and side nodes of the screen.
    for (const bool bRight : { false, true }) {
        SceneObject* seat = AddSeat(*panel, bRight, 330, bRight ? screen->m_player2Name : screen->m_player1Name,
                                    bRight ? screen->m_player2Avatar : screen->m_player1Avatar,
                                    bRight ? screen->m_player2Nodes : screen->m_player1Nodes);
        auto* drop = seat->AddComponent<shell::UI_DropTarget>();
        // Both seats take drops and neither refuses one here. The screen is given the source and
        // the target, so it can tell which entry landed on which seat.
        drop->m_OnDropEvent.Add(
            [self = Handle<Screen>(screen)](shell::UI_DragSource& source, shell::UI_DropTarget& target) {
                if (Screen* alive = self.Get())
                    alive->FriendInviteDropped(&source, &target);
            });
    }
    // Has to run before the invite button is wired, because that button's listener takes the
    // panel's base from screen->m_friendsList.
    AddFriendsPanel(*panel, *screen);
    ui::Button* invite = area.Button("Invite", { 1400, 730, 400, 60 }, "INVITE A FRIEND");
    On(*invite, *screen, &Screen::InitFriendList);
    // A press on the invite button both calls the screen's InitFriendList and opens the panel,
    // through two separate listeners.
    invite->OnClick.Add([base = Handle<SceneObject>(screen->m_friendsList->m_friendListBase)] {
        if (SceneObject* alive = base.Get())
            alive->SetActive(true);
    });
    screen->m_inviteButton = invite->GetObject();
    // Has the same rect as the invite button, so the two are to take turns; the screen keeps both
    // objects to switch between them.
    ui::Button* clear = area.Button("ClearInvite", { 1400, 730, 400, 60 }, "CLEAR INVITE");
    On(*clear, *screen, &Screen::OnClearInviteButtonPressed);
    screen->m_clearInviteButton = clear->GetObject();
    ui::Toggle* swap = area.Check("PlayUSSR", { 960, 730, 400, 60 }, "Play as the USSR", nullptr);
    swap->OnValueChanged.Add([self = Handle<Screen>(screen)](bool bOn) {
        if (Screen* alive = self.Get())
            alive->SetPlayerSlotsSwapped(bOn);
    });

    ui::Button* create = area.Button("Create", { 1500, 960, 360, 70 }, "CREATE GAME");
    // The rect is the one the button was made with, now tied to the bottom right corner, so that
    // on a canvas of another size the button keeps its distance to that corner.
    WidgetKit::Anchor(*create->GetObject(), { 1500, 960, 360, 70 }, WidgetKit::k_BottomRight);
    On(*create, *screen, &Screen::OnCreateGameButtonPressed);
    AddWaitingDialog(*panel, screen->m_messagePopup, *screen, &Screen::HandleCreateCanceled);
    // The seat swap starts over with each visit, as the screen does.
    scene::Handle<ui::Toggle> swapHandle(swap);
    // The reset is silent, so it does not run SetPlayerSlotsSwapped on the way in. The menu
    // component has to be on the panel already, since the result of the lookup is used at once.
    panel->GetComponent<shell::RegisterMenu>()->m_OnEnterMenu.Add([swapHandle] {
        if (ui::Toggle* alive = swapHandle.Get())
            alive->SetIsOnWithoutNotify(false);
    });
}

// The player profile popup: name, avatar, rating, the record and both statistics groups, and the
// friend button behind its confirmation.
online::UIP_ProfilePopup* AddProfilePopup(SceneObject& panel, std::function<void()> onClose = {})
{
    using Popup = online::UIP_ProfilePopup;
    const Area box = AddPopup(panel, "Profile", { 1100, 760 });
    // The popup component sits on the cover, and the confirmation and message popups are added
    // under the cover too, so hiding it at close takes them along.
    SceneObject* cover = box.object.GetParent();
    auto* popup = cover->AddComponent<Popup>();
    popup->m_avatar = AddPortrait(box, "Avatar", { 40, 40, 180, 180 });
    // What shows a player's profile, hidden as one for a friend who never played here.
    const Area content { *WidgetKit::AddFolder(box.object, "Content"), { 1100, 760 } };
    popup->m_displayNameLabel = content.Label("Name", { 250, 40, 600, 60 }, "", 44);
    content.Label("RatingHeader", { 250, 110, 260, 40 }, "RATING", k_Text, k_Muted);
    popup->m_ratingNumLabel = content.Label("Rating", { 520, 110, 200, 40 }, "", k_Text);
    content.Label("RecordHeader", { 250, 160, 260, 40 }, "AGAINST YOU", k_Text, k_Muted);
    popup->m_winsVSNumLabel = content.Label("Record", { 520, 160, 200, 40 }, "", k_Text);
    content.Label("StdHeader", { 480, 250, 280, 40 }, "STANDARD", k_Text, k_Muted, ui::EAlignment::MiddleCenter);
    content.Label("AltHeader", { 780, 250, 280, 40 }, "OTHER GAMES", k_Text, k_Muted, ui::EAlignment::MiddleCenter);
    const char* rows[] = { "Rating",    "Games completed", "Forfeits", "US wins - losses", "USSR wins - losses",
                           "US losses", "USSR losses" };
    for (int column = 0; column < 2; ++column) {
        // The captions are made once, together with the first column; the second pass adds just
        // its cells. Cells are matched to captions by index, so the two arrays must keep the same
        // order.
        Popup::StatsLabels& labels = column == 0 ? popup->m_std : popup->m_alt;
        Handle<ui::Text>* cells[] = { &labels.rating,   &labels.gamesCompleted, &labels.forfeits,  &labels.usWins,
                                      &labels.ussrWins, &labels.usLosses,       &labels.ussrLosses };
        for (std::size_t row = 0; row < std::size(cells); ++row) {
            // The seven rows stand from 300 to 588 in steps of 48, so the last ends at 632 and
            // leaves 28 above the buttons at 660.
            const float y = 300 + static_cast<float>(row) * 48;
            if (column == 0)
                content.Label("Row" + std::to_string(row), { 40, y, 440, 44 }, rows[row], k_Text);
            *cells[row] = content.Label((column == 0 ? "Std" : "Alt") + std::to_string(row),
                                        { column == 0 ? 480.0f : 780.0f, y, 280, 44 }, "", k_Text, WidgetKit::k_Ink,
                                        ui::EAlignment::MiddleCenter);
        }
    }
    // Stands on Content, so it disappears together with the statistics when Content is hidden. Its
    // caption starts empty and is written through the AutoTypeRich added to it below.
    ui::Button* friendButton = content.Button("Friend", { 40, 660, 400, 70 }, "");
    SceneObject* caption = friendButton->GetObject()->Find("Text");
    popup->m_addRemoveFriendButtonText = caption->AddComponent<shell::AutoTypeRich>();
    popup->m_addRemoveFriendButton = friendButton->GetObject();
    // Stands on the box and not on Content, so that the popup can still be closed while Content is
    // hidden.
    ui::Button* close = box.Button("Close", { 820, 660, 240, 70 }, "CLOSE");
    // The popup first runs its own OnExit, then is hidden, and the owner hears of it last. The
    // details screen passes no onClose, and calling an empty std::function would throw, hence the
    // test.
    close->OnClick.Add([self = Handle<Popup>(popup), onClose] {
        if (Popup* alive = self.Get()) {
            alive->OnExit();
            alive->GetObject()->SetActive(false);
            if (onClose)
                onClose();
        }
    });

    const Area confirm = AddPopup(*cover, "Confirm", { 900, 320 });
    popup->m_confirmMessagePopup
        = confirm.Label("Question", { 40, 40, 820, 100 }, "", k_Text, WidgetKit::k_Ink, ui::EAlignment::MiddleCenter);
    ui::Button* yes = confirm.Button("Yes", { 160, 200, 240, 70 }, "YES");
    // The question has to be answered with yes before FriendButtonClicked runs; the friend button
    // itself does no more than open the confirmation.
    On(*yes, *popup, &Popup::FriendButtonClicked);
    const Handle<SceneObject> confirmCover(confirm.object.GetParent());
    // Captures a handle by value, so the same small lambda can be copied into both buttons and
    // stays valid after this function returns.
    const auto hideConfirm = [confirmCover] {
        if (SceneObject* alive = confirmCover.Get())
            alive->SetActive(false);
    };
    yes->OnClick.Add(hideConfirm);
    confirm.Button("No", { 500, 200, 240, 70 }, "NO")->OnClick.Add(hideConfirm);
    friendButton->OnClick.Add([confirmCover] {
        if (SceneObject* alive = confirmCover.Get())
            alive->SetActive(true);
    });

    // Laid out like the waiting dialog, but built by hand because its button just hides it: there
    // is no screen method to call on closing.
    const Area message = AddPopup(*cover, "Message", { 900, 360 });
    popup->m_messagePopup.m_messagePopupTitle
        = message.Label("Title", { 40, 24, 820, 56 }, "", k_Heading, WidgetKit::k_Ink, ui::EAlignment::MiddleCenter);
    popup->m_messagePopup.m_messagePopupText
        = message.Label("Text", { 40, 96, 820, 130 }, "", k_Text, WidgetKit::k_Ink, ui::EAlignment::MiddleCenter);
    ui::Button* ok = message.Button("Close", { 330, 256, 240, 70 }, "OK");
    const Handle<SceneObject> messageCover(message.object.GetParent());
    ok->OnClick.Add([messageCover] {
        if (SceneObject* alive = messageCover.Get())
            alive->SetActive(false);
    });
    popup->m_messagePopup.m_messagePopup = messageCover.Get();
    popup->m_messagePopup.m_messagePopupCancelButton = ok->GetObject();
    popup->m_messagePopup.m_minDialogDisplayTime = 1.0f;
    return popup;
}

online::UI_OnlineJoinViewGame* BuildGameDetails(SceneObject& canvas)
{
    using Screen = online::UI_OnlineJoinViewGame;
    SceneObject* panel = FrontEndKit::AddScreen(canvas, "GameDetails", SceneNameRefs::ViewAndJoinGame);
    auto* screen = panel->AddComponent<Screen>();
    FrontEndKit::BindEnterExit(*panel, *screen);
    FrontEndKit::AddBackButton(*panel);
    const Area area { *panel };
    AddHeading(area, "GAME DETAILS");
    AddUserLabels(area, *screen);
    // Adds an AutoTypeRich to the object that holds the label's Text and returns that component,
    // since it and not the Text is what these handles of the details screen are given.
    const auto typed = [](ui::Text* label) { return label->GetObject()->AddComponent<shell::AutoTypeRich>(); };
    area.Label("ScenarioHeader", { 120, 150, 300, 44 }, "SCENARIO", k_Heading);
    screen->m_GameTypeText = typed(area.Label("ScenarioLabel", { 420, 150, 440, 44 }, "", k_Text, k_Muted));
    // The game-type popup of the creation layout is never opened here; its copy is kept hidden.
    screen->m_GameTypePopupText = area.Label("ScenarioCopy", { 120, 200, 740, 44 }, "", k_Text);
    // The Text is on a child of the label's box, so the parent is switched off to hide the label
    // as a whole.
    screen->m_GameTypePopupText->GetObject()->GetParent()->SetActive(false);
    // With top at 270 the last card row ends at 522, above the sides heading at 560.
    AddCardSets(area, *screen, 120, 270);
    area.Label("SidesHeader", { 120, 560, 300, 44 }, "SIDES", k_Heading);
    screen->m_SidesLabel = typed(area.Label("SidesLabel", { 420, 560, 440, 44 }, "", k_Text, k_Muted));
    area.Label("TimeHeader", { 120, 620, 300, 44 }, "TIME PER PLAYER", k_Heading);
    screen->m_timerValueText = typed(area.Label("TimeLabel", { 420, 620, 440, 44 }, "", k_Text, k_Muted));
    area.Label("InfluenceHeader", { 960, 150, 840, 44 }, "EXTRA INFLUENCE", k_Heading);
    // The same two badges as on the creation screen but without a slider between them, so the
    // influence can be shown here and not changed.
    screen->m_additionalInfluenceBaseUSSR = area.Marker("InfluenceUSSR", { 960, 206, 160, 44 }, "", k_Red);
    screen->m_AdditionalInfluenceLabelUSSR
        = screen->m_additionalInfluenceBaseUSSR->GetComponentInChildren<ui::Text>(true);
    screen->m_additionalInfluenceBaseUSA = area.Marker("InfluenceUSA", { 1640, 206, 160, 44 }, "", k_Blue);
    screen->m_AdditionalInfluenceLabelUSA
        = screen->m_additionalInfluenceBaseUSA->GetComponentInChildren<ui::Text>(true);
    for (const bool bRight : { false, true }) {
        SceneObject* seat = AddSeat(*panel, bRight, 300, bRight ? screen->m_player2Name : screen->m_player1Name,
                                    bRight ? screen->m_player2Avatar : screen->m_player1Avatar,
                                    bRight ? screen->m_player2Nodes : screen->m_player1Nodes);
        // Turns the whole seat into a button. The press graphic is the Image that AddSeat put on
        // the seat, so no second face is needed.
        auto* press = seat->AddComponent<ui::Button>();
        press->SetTargetGraphic(seat->GetComponent<ui::Image>());
        // The extra argument is bound with the handler: the left seat calls OnPlayerPressed with
        // false, the right one with true.
        On(*press, *screen, &Screen::OnPlayerPressed, bRight);
    }
    // Made without a caption; the screen writes it through m_RightButtonText, so the wording can
    // follow the state of the game shown.
    ui::Button* action = area.Button("Action", { 1500, 960, 360, 70 }, "");
    WidgetKit::Anchor(*action->GetObject(), { 1500, 960, 360, 70 }, WidgetKit::k_BottomRight);
    screen->m_RightButtonText = action->GetObject()->Find("Text")->AddComponent<shell::AutoTypeRich>();
    On(*action, *screen, &Screen::OnJoinGameButtonPressed);
    const Area confirm = AddPopup(*panel, "Confirm", { 900, 360 });
    screen->m_confirmPopupText
        = confirm.Label("Question", { 40, 30, 820, 180 }, "", k_Text, WidgetKit::k_Ink, ui::EAlignment::MiddleCenter);
    // Neither button gets a listener that hides the popup, so closing it is up to the two screen
    // methods.
    On(*confirm.Button("Yes", { 160, 250, 240, 70 }, "YES"), *screen, &Screen::OnConfirmPopupConfirmPressed);
    On(*confirm.Button("No", { 500, 250, 240, 70 }, "NO"), *screen, &Screen::OnConfirmPopupCancelPressed);
    screen->m_confirmPopup = confirm.object.GetParent();
    // Passes no close callback, so closing the profile leaves this screen untouched.
    screen->m_profilePopup = AddProfilePopup(*panel);
    return screen;
}

void BuildFindGame(SceneObject& canvas, online::UI_OnlineJoinViewGame* details)
{
    using Screen = online::UI_OnlineFindGame;
    SceneObject* panel = FrontEndKit::AddScreen(canvas, "OnlineFindGame", SceneNameRefs::OnlineFindGame);
    auto* screen = panel->AddComponent<Screen>();
    FrontEndKit::BindEnterExit(*panel, *screen);
    FrontEndKit::AddBackButton(*panel);
    const Area area { *panel };
    AddHeading(area, "FIND A GAME");
    AddUserLabels(area, *screen);
    // The last argument is null because this screen keeps no handle to the scroll view.
    screen->m_contentContainer = AddList(*panel, "Games", { 160, 150, 1600, 780 }, 8, nullptr);
    // The slot template is a function that builds a new slot under the given parent. Its return
    // type is spelled out so that the result is handed on as a UIP_GameSlot pointer.
    screen->m_gameSlotTemplate
        = [](SceneObject& parent) -> shell::UIP_GameSlot* { return OnlineScreens::MakeGameSlot(parent); };
    SceneObject* empty = area.Box("NoGames", { 560, 480, 800, 80 });
    WidgetKit::AddLabel(*empty, "No open games. Create one, or try again later.", k_Heading, k_Muted);
    // Starts hidden, so the message does not show before the screen has had a chance to ask for
    // games.
    empty->SetActive(false);
    screen->m_noGamesMessage = empty;
    ui::Button* refresh = area.Button("Refresh", { 1500, 960, 360, 70 }, "REFRESH");
    WidgetKit::Anchor(*refresh->GetObject(), { 1500, 960, 360, 70 }, WidgetKit::k_BottomRight);
    On(*refresh, *screen, &Screen::RequestAvailableGameList);
    const Area confirm = AddPopup(*panel, "ConfirmJoin", { 800, 300 });
    confirm.Label("Question", { 40, 40, 720, 100 }, "JOIN THIS GAME?", k_Heading, WidgetKit::k_Ink,
                  ui::EAlignment::MiddleCenter);
    On(*confirm.Button("Yes", { 120, 190, 240, 70 }, "JOIN"), *screen, &Screen::HandleJoinConfirmed);
    On(*confirm.Button("No", { 440, 190, 240, 70 }, "CANCEL"), *screen, &Screen::HandleJoinCanceled);
    screen->m_confirmJoinPopup = confirm.object.GetParent();
    // HandleJoinCanceled is also called by the cancel button of the waiting dialog, so hiding this
    // question is a listener of its own on the "No" button, found here by its name.
    confirm.object.Find("No")->GetComponent<ui::Button>()->OnClick.Add(
        [cover = Handle<SceneObject>(confirm.object.GetParent())] {
            if (SceneObject* alive = cover.Get())
                alive->SetActive(false);
        });
    AddWaitingDialog(*panel, screen->m_messagePopup, *screen, &Screen::HandleJoinCanceled);
    // The details screen is built earlier and passed in, so that a chosen game can be shown there.
    screen->m_joinGameScreen = details;
}

// A label with a button beside it that moves to the next row of its table.
template <typename Screen>
Handle<ui::Text> AddCycle(const Area& area, Screen& screen, std::string name, float y, std::string heading,
                          void (Screen::*onPress)())
{
    // The heading, value and button stand at 960, 1320 and 1630, and their object names come from
    // the one name: "Time" gives TimeHeader, TimeLabel and Time.
    area.Label(name + "Header", { 960, y, 360, 44 }, std::move(heading), k_Heading);
    ui::Text* label = area.Label(name + "Label", { 1320, y, 300, 44 }, "", k_Text, k_Muted);
    // The button is 52 high and the text row 44, so starting 4 higher centres it on the row.
    On(*area.Button(name, { 1630, y - 4, 170, 52 }, "CHANGE"), screen, onPress);
    return label;
}

void BuildQuickMatch(SceneObject& canvas, const FrontEndServices& services)
{
    using Screen = online::UI_QuickMatch;
    SceneObject* panel = FrontEndKit::AddScreen(canvas, "QuickMatch", SceneNameRefs::QuickMatchScreen);
    auto* screen = panel->AddComponent<Screen>(services.preferences);
    FrontEndKit::BindEnterExit(*panel, *screen);
    FrontEndKit::AddBackButton(*panel);
    const Area area { *panel };
    AddHeading(area, "QUICK MATCH");
    AddUserLabels(area, *screen);
    AddGameOptions(area, *screen, 120, 150);
    area.Label("SidesHeader", { 120, 740, 740, 44 }, "PLAY AS", k_Heading);
    SceneObject* sidesFolder = WidgetKit::AddFolder(*panel, "SideChoice");
    auto* sides = sidesFolder->AddComponent<ui::ToggleGroup>();
    const Area sidesArea { *sidesFolder };
    // Unlike on the creation screen, no handler is bound to the sides, so the choice has to be
    // read from these handles when it is needed.
    screen->m_Side_USA = sidesArea.Check("SideUSA", { 120, 790, 266, 46 }, "USA", sides);
    screen->m_Side_USSR = sidesArea.Check("SideUSSR", { 392, 790, 266, 46 }, "USSR", sides);
    screen->m_Side_Random = sidesArea.Check("SideRandom", { 664, 790, 266, 46 }, "Random", sides);

    // The rows at 360, 420 and 480 start below the influence block, which begins at 150 and ends
    // with its side captions at 286.
    screen->m_RankingValue = AddCycle(area, *screen, "Rating", 360, "RATING SPREAD", &Screen::OnRankingButtonPressed);
    screen->m_TimerValue = AddCycle(area, *screen, "Time", 420, "TIME PER PLAYER", &Screen::OnTimerButtonPressed);
    screen->m_ExpireValue = AddCycle(area, *screen, "Wait", 480, "REQUEST EXPIRES", &Screen::OnWaitTimerButtonPressed);
    screen->m_AdditionalInfluence = AddInfluenceSlider(
        area, 150, screen->m_AdditionalInfluenceLabelUSA, screen->m_AdditionalInfluenceLabelUSSR,
        screen->m_additionalInfluenceBaseUSA, screen->m_additionalInfluenceBaseUSSR, [self = Handle<Screen>(screen)] {
            if (Screen* alive = self.Get())
                alive->OnAdditionalInfluenceChanged();
        });
    ui::Button* request = area.Button("Request", { 1500, 960, 360, 70 }, "FIND A MATCH");
    WidgetKit::Anchor(*request->GetObject(), { 1500, 960, 360, 70 }, WidgetKit::k_BottomRight);
    On(*request, *screen, &Screen::OnCreateMatchmakingButtonPressed);
    AddWaitingDialog(*panel, screen->m_messagePopup, *screen, &Screen::HandleCreateCanceled);
}

// The offline profile entries keep the names "Profile1", "Profile2", ... in list order.
online::UIP_FriendSlot* MakeProfileSlot(SceneObject& parent)
{
    // Entries queued for destruction are still children, so they are left out of the count. If a
    // list is refilled while three old entries wait to go, the next one is Profile1 and not
    // Profile4.
    std::size_t live = 0;
    for (std::size_t i = 0; i < parent.GetChildCount(); ++i)
        if (!parent.GetChild(i)->IsDestroyQueued())
            ++live;
    // Comes after the count because it adds the new entry to the same parent. With two live
    // entries the new one becomes Profile3.
    online::UIP_FriendSlot* slot = MakeFriendSlot(parent);
    slot->GetObject()->SetName("Profile" + std::to_string(live + 1));
    return slot;
}

// One statistics column of the friends screen, its cells named by their place.
void AddStatsColumn(const Area& area, online::UI_FriendsList::StatsColumn& column, float x,
                    std::vector<Handle<SceneObject>>& onlineOnly)
{
    // The position is cast to int for the name because std::to_string on a float would add
    // decimals: x 1180 gives Cell1180_464.
    column.RatingNumLabel = area.Label("Cell" + std::to_string(static_cast<int>(x)) + "_464", { x, 464, 260, 44 }, "",
                                       k_Text, WidgetKit::k_Ink, ui::EAlignment::MiddleCenter);
    // The rating cell alone goes on the online list; the six cells below it are kept for offline
    // profiles too. The label's parent is listed, so its whole box is switched.
    onlineOnly.emplace_back(column.RatingNumLabel->GetObject()->GetParent());
    // The order has to follow the captions in BuildFriends, since both columns and captions start
    // at 520 and step by 56 with nothing else to tie them together.
    Handle<ui::Text>* cells[]
        = { &column.GamesCompletedNumLabel, &column.ForfeitsNumLabel, &column.USWinsNumLabel,
            &column.USSRWinsNumLabel,       &column.USLossesNumLabel, &column.USSRLossesNumLabel };
    float y = 520;
    for (auto* cell : cells) {
        *cell = area.Label("Cell" + std::to_string(static_cast<int>(x)) + "_" + std::to_string(static_cast<int>(y)),
                           { x, y, 260, 44 }, "0", k_Text, WidgetKit::k_Ink, ui::EAlignment::MiddleCenter);
        y += 56;
    }
}

// The friends and profiles screen: the list on the left, the shown player's header and statistics
// on the right, the friend's profile popup and the add, confirm and message popups.
void BuildFriends(SceneObject& canvas)
{
    using Screen = online::UI_FriendsList;
    SceneObject* panel = FrontEndKit::AddScreen(canvas, "Profiles", SceneNameRefs::FriendsScreen);
    auto* screen = panel->AddComponent<Screen>();
    FrontEndKit::BindEnterExit(*panel, *screen);
    FrontEndKit::AddTitle(*panel, "MainMenu_Profiles");
    FrontEndKit::AddBackButton(*panel);
    const Area area { *panel };
    // References into the screen, so what is appended below lands directly in its own lists. An
    // object on neither list is not switched through them.
    std::vector<Handle<SceneObject>>& online = screen->m_OnlineOnlyObjects;
    std::vector<Handle<SceneObject>>& offline = screen->m_OfflineOnlyObjects;
    screen->m_friendListTitleText = area.Label("ListTitle", { 160, 150, 520, 50 }, "", k_Heading);
    auto* list = panel->AddComponent<online::UIC_FriendsList>();
    ui::ScrollView* view = nullptr;
    list->m_contentContainer = AddList(*panel, "List", { 160, 210, 540, 600 }, 8, &view);
    list->m_scrollView = view;
    // The entries are friend slots that get a numbered name on top, counted among the children
    // already in the container.
    list->m_friendSlotTemplate = &MakeProfileSlot;
    screen->m_friendsList = list;
    // Made without a caption; its text is stored in the screen, which can then word it for friends
    // or for offline profiles.
    ui::Button* add = area.Button("Create", { 160, 830, 540, 60 }, "");
    screen->m_addFriendPopupText = add->GetObject()->GetComponentInChildren<ui::Text>(true);
    On(*add, *screen, &Screen::OnAddFriendPressed);
    On(*area.Button("Delete", { 160, 900, 260, 60 }, "DELETE"), *screen, &Screen::AskToRemoveFriend);
    ui::Button* select = area.Button("Select", { 440, 900, 260, 60 }, "SELECT");
    On(*select, *screen, &Screen::SaveOfflineProfile);
    offline.emplace_back(select->GetObject());

    screen->m_localPlayerAvatar = AddPortrait(area, "Avatar", { 760, 210, 180, 180 });
    screen->m_localPlayerNameText = area.Label("Name", { 980, 220, 330, 56 }, "", 40);
    ui::Button* avatars = area.Button("Avatars", { 980, 300, 300, 60 }, "AVATARS");
    On(*avatars, *screen, &Screen::OnAvatarsPressed);
    // A press on this button has two listeners: the screen's OnAvatarsPressed and the navigation
    // component, which is bound to PushScene.
    auto* navigation
        = avatars->GetObject()->AddComponent<shell::NavigationButton>(SceneNameRefs::AvatarSelectScreen, "Avatars");
    WidgetKit::Bind(*avatars, *navigation, &shell::NavigationButton::PushScene);
    offline.emplace_back(avatars->GetObject());
    screen->m_localPlayerName
        = area.Label("OwnName", { 1360, 40, 420, 44 }, "", k_Text, WidgetKit::k_Ink, ui::EAlignment::MiddleRight);
    screen->m_localPlayerRating
        = area.Label("OwnRating", { 1360, 84, 420, 36 }, "", 24, k_Muted, ui::EAlignment::MiddleRight);
    // Takes the same rect as the avatars button. That one is on the offline list and this one on
    // the online list, so the two do not cover each other as long as one list is shown at a time.
    ui::Button* own = area.Button("OwnProfile", { 980, 300, 300, 60 }, "MY PROFILE");
    On(*own, *screen, &Screen::HandleClickOnLocalPlayer);
    online.emplace_back(own->GetObject());

    // The shown player's header: name, rating, a line of extra text, games in progress and the
    // record against the local player.
    SceneObject* header = area.Box("ProfileView", { 1330, 150, 470, 250 });
    // Both handles and the online list refer to this one object, so switching it through one of
    // them is seen by the others.
    screen->m_rightSideProfile = header;
    screen->m_friendInfoDisplayRoot = header;
    online.emplace_back(header);
    const Area top { *header, { 470, 250 } };
    screen->m_displayNameLabel = top.Label("ShownName", { 0, 0, 470, 44 }, "", k_Heading);
    // The handle takes the box, so the caption is added in a second step; Label would have
    // returned the Text inside instead.
    screen->m_ratingTextLabel = top.Box("RatingCaption", { 0, 48, 150, 36 });
    WidgetKit::AddLabel(*screen->m_ratingTextLabel.Get(), "RATING", 24, k_Muted, ui::EAlignment::MiddleLeft);
    screen->m_ratingNumLabel = top.Label("ShownRating", { 150, 48, 150, 36 }, "", 24);
    screen->m_WLDLabel = top.Label("Extra", { 0, 88, 470, 36 }, "", 24, k_Muted);
    SceneObject* sub = top.Box("Record", { 0, 124, 470, 76 });
    screen->m_friendInfoProfileSubRoot = sub;
    const Area record { *sub, { 470, 76 } };
    record.Label("InProgressCaption", { 0, 0, 200, 36 }, "IN PROGRESS", 22, k_Muted);
    screen->m_inProgressNumLabel = record.Label("InProgress", { 200, 0, 80, 36 }, "", 22);
    // Spans the whole row in which the won and lost captions and numbers stand, so it is an
    // alternative to those four and not an addition to them.
    screen->m_winsVSLocalTextLabel = record.Box("OwnWins", { 0, 38, 470, 36 });
    WidgetKit::AddLabel(*screen->m_winsVSLocalTextLabel.Get(), "YOUR ONLINE RECORD", 22, k_Muted,
                        ui::EAlignment::MiddleLeft);
    // Two handles share one object here. If the screen switches them differently, the later call
    // decides whether it is seen.
    screen->m_lossesVSTextLocalLabel = screen->m_winsVSLocalTextLabel;
    screen->m_winsVSTextLabel = record.Box("WinsCaption", { 0, 38, 170, 36 });
    WidgetKit::AddLabel(*screen->m_winsVSTextLabel.Get(), "WON VS YOU", 22, k_Muted, ui::EAlignment::MiddleLeft);
    screen->m_winsVSNumLabel = record.Label("WinsVs", { 170, 38, 60, 36 }, "", 22);
    screen->m_lossesVSTextLabel = record.Box("LossesCaption", { 240, 38, 170, 36 });
    WidgetKit::AddLabel(*screen->m_lossesVSTextLabel.Get(), "LOST VS YOU", 22, k_Muted, ui::EAlignment::MiddleLeft);
    screen->m_lossesVSNumLabel = record.Label("LossesVs", { 410, 38, 60, 36 }, "", 22);

    area.Label("StandardHeader", { 1180, 410, 260, 44 }, "STANDARD", k_Text, k_Muted, ui::EAlignment::MiddleCenter);
    area.Label("OtherHeader", { 1460, 410, 300, 44 }, "OTHER SCENARIOS", k_Text, k_Muted, ui::EAlignment::MiddleCenter);
    // The caption joins the rating cells of both columns on the online list, so the rating row
    // comes and goes as a whole.
    online.emplace_back(area.Label("RowRating", { 760, 464, 420, 44 }, "Rating")->GetObject()->GetParent());
    float y = 520;
    for (const char* row :
         { "Games completed", "Forfeits", "US wins - losses", "USSR wins - losses", "US losses", "USSR losses" }) {
        // Six captions from 520 to 800, level with the cells of AddStatsColumn; a caption added
        // here needs a cell there.
        area.Label("Row" + std::to_string(static_cast<int>(y)), { 760, y, 420, 44 }, row);
        y += 56;
    }
    // The x positions match the column headings and also become part of the cell names, so moving
    // a column renames its cells.
    AddStatsColumn(area, screen->m_std, 1180, online);
    AddStatsColumn(area, screen->m_alt, 1480, online);

    // This screen wants to know when the profile closes, so it passes a callback that runs after
    // the popup is hidden.
    screen->m_ProfilePopup = AddProfilePopup(*panel, [self = Handle<Screen>(screen)] {
        if (Screen* alive = self.Get())
            alive->OnProfilePopupClose();
    });
    // "Panel" is the inner box of the popup and "Content" the folder AddProfilePopup made in it.
    // Both are found by name, so renaming either breaks the lookup.
    SceneObject* popupPanel = screen->m_ProfilePopup->GetObject()->Find("Panel");
    screen->m_rightSideProfilePopup = popupPanel->Find("Content");
    // A sibling of Content, so it can stay visible while Content is hidden. It lies over the place
    // where the statistics begin at 300, so the two are shown in turn.
    SceneObject* nonGame
        = WidgetKit::AddBox(*popupPanel, "NonGameFriend", { 40, 300, 1020, 120 }, WidgetKit::k_TopLeft, { 1100, 760 });
    screen->m_nonGameFriendText = WidgetKit::AddLabel(*nonGame, "", k_Text, WidgetKit::k_Ink);
    nonGame->SetActive(false);
    screen->m_nonGameFriend = nonGame;

    const Area addPopup = AddPopup(*panel, "AddPopup", { 800, 320 });
    addPopup.Label("Text", { 40, 30, 720, 50 }, "NAME", k_Heading, WidgetKit::k_Ink, ui::EAlignment::MiddleCenter);
    SceneObject* inputBox = addPopup.Box("Input", { 100, 100, 600, 64 });
    ui::Image* inputFace = WidgetKit::AddImage(*inputBox, { 0.14f, 0.16f, 0.2f, 1 }, true);
    ui::Text* inputText = WidgetKit::AddLabel(*inputBox, "", k_Text, WidgetKit::k_Ink, ui::EAlignment::MiddleLeft);
    // The field works on the face and the text made just before it, which is why the label is left
    // empty here and is given to it as its text component.
    auto* input = inputBox->AddComponent<ui::InputField>();
    input->SetTargetGraphic(inputFace);
    input->SetTextComponent(inputText);
    input->SetCharacterLimit(31);
    screen->m_addFriendUserName = input;
    // Neither button hides the popup here, so the screen's methods have to close it. That leaves
    // them free to keep it open when the name cannot be used.
    On(*addPopup.Button("Confirm", { 140, 200, 240, 70 }, "OK"), *screen, &Screen::OnAddFriendPopupConfirm);
    On(*addPopup.Button("Cancel", { 420, 200, 240, 70 }, "CANCEL"), *screen, &Screen::OnAddFriendPopupCancel);
    screen->m_addFriendPopup = addPopup.object.GetParent();

    const Area confirm = AddPopup(*panel, "ConfirmPopup", { 900, 340 });
    screen->m_confirmPopupTitleText
        = confirm.Label("Title", { 40, 20, 820, 50 }, "", k_Heading, WidgetKit::k_Ink, ui::EAlignment::MiddleCenter);
    screen->m_confirmPopupText
        = confirm.Label("Text", { 40, 90, 820, 80 }, "", k_Text, WidgetKit::k_Ink, ui::EAlignment::MiddleCenter);
    On(*confirm.Button("Yes", { 160, 220, 240, 70 }, "DELETE"), *screen, &Screen::RemoveFriend);
    On(*confirm.Button("No", { 500, 220, 240, 70 }, "KEEP"), *screen, &Screen::OnConfirmPopupCancel);
    screen->m_confirmPopup = confirm.object.GetParent();

    // Reuses the waiting dialog as a plain message: the object names and the caption are replaced,
    // and the button tells the screen that the message was closed.
    AddWaitingDialog(*panel, screen->m_messagePopup, *screen, &Screen::OnMessagePopupClose, "MessagePopup", "Close",
                     "OK");
}

// A press on a game or an invitation in the lobby shows it on the details screen.
void OpenDetailsFromLobby(SceneObject& canvas, online::UI_OnlineJoinViewGame& details)
{
    // The lobby is found by its panel's name, so it has to be on this canvas before this runs.
    // Without it the function returns quietly and the other screens are still built.
    SceneObject* panel = canvas.Find("OnlineLobby");
    online::UI_OnlineLobby* lobby = panel != nullptr ? panel->GetComponent<online::UI_OnlineLobby>() : nullptr;
    if (lobby == nullptr)
        return;
    // The lobby gets a function and not a pointer to the screen. It passes on the game's header
    // and whether the player was invited; the third argument goes unused.
    lobby->m_joinGameScreen = [screen = Handle<online::UI_OnlineJoinViewGame>(&details)](
                                  const engine::records::ShortSaveStruct& header, bool bInvited, bool) {
        if (online::UI_OnlineJoinViewGame* alive = screen.Get())
            alive->SetGameData(header, bInvited);
    };
}

}

void OnlineGameScreens::Build(SceneObject& canvas, const FrontEndServices& services)
{
    BuildCreateGame(canvas, services);
    // Built before the lobby link and the search because both are given this screen. The lobby
    // itself is not made here, so it must already stand on the canvas.
    online::UI_OnlineJoinViewGame* details = BuildGameDetails(canvas);
    OpenDetailsFromLobby(canvas, *details);
    BuildFindGame(canvas, details);
    BuildQuickMatch(canvas, services);
    BuildFriends(canvas);
}

}
