#include "scenes/OnlineGameScreens.h"

#include "online/UIC_FriendsList.h"
#include "online/UIP_FriendSlot.h"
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
#include "shell/AutoType.h"
#include "shell/Avatar_UI.h"
#include "shell/NavigationButton.h"
#include "shell/UIP_GameSlot.h"
#include "shell/UI_DragSource.h"
#include "shell/UI_DropTarget.h"

#include <functional>

namespace scenes {

using namespace platform;
using scene::SceneObject;
using scene::Vector2;
using SceneNameRefs = game::IScreenManager::SceneNameRefs;
using Rect = WidgetKit::Rect;
using Color = ui::Color;
template <typename T>
using Handle = scene::Handle<T>;

namespace {

constexpr Color k_Red { 0.62f, 0.12f, 0.1f, 1 };
constexpr Color k_Blue { 0.12f, 0.22f, 0.55f, 1 };
constexpr Color k_Grey { 0.3f, 0.3f, 0.32f, 1 };
constexpr Color k_Soft { 0.72f, 0.72f, 0.74f, 1 };
constexpr Color k_Shade { 0, 0, 0, 0.72f };
constexpr Color k_Entry { 0.16f, 0.18f, 0.23f, 1 };
constexpr Color k_Online { 0.2f, 0.62f, 0.3f, 1 };
// The face of a panel laid over a screen, opaque so the screen under it does not show through.
constexpr Color k_Overlay { 0.09f, 0.11f, 0.15f, 1 };
constexpr float k_Text = 28;
constexpr float k_Heading = 32;

// Places parts inside a box whose size is known, so rects read in the box's own terms.
class Panel
{
public:
    Panel(SceneObject& box, Vector2 size = WidgetKit::k_Canvas) : m_Box(box), m_Size(size) { }

    SceneObject& Object() const { return m_Box; }
    SceneObject* Box(std::string name, Rect rect) const
    {
        return WidgetKit::AddBox(m_Box, std::move(name), rect, WidgetKit::k_TopLeft, m_Size);
    }
    ui::Text* Text(std::string name, Rect rect, std::string text, float size = k_Text, Color color = WidgetKit::k_Ink,
                   ui::EAlignment alignment = ui::EAlignment::MiddleLeft) const
    {
        return WidgetKit::AddLabel(*Box(std::move(name), rect), std::move(text), size, color, alignment);
    }
    ui::Button* Press(std::string name, Rect rect, std::string label) const
    {
        return ui::WidgetKit::AddButton(m_Box, std::move(name), rect, std::move(label), WidgetKit::k_ButtonFace,
                                        WidgetKit::k_Ink, m_Size);
    }
    SceneObject* Badge(std::string name, Rect rect, std::string text, Color face, float size = 24) const
    {
        SceneObject* box = Box(std::move(name), rect);
        WidgetKit::AddImage(*box, face);
        WidgetKit::AddLabel(*box, std::move(text), size, WidgetKit::k_Ink);
        return box;
    }
    ui::Toggle* Choice(std::string name, Rect rect, std::string label, ui::ToggleGroup* group) const
    {
        SceneObject* box = Box(std::move(name), rect);
        ui::Image* face = WidgetKit::AddImage(*box, WidgetKit::k_ButtonFace, true);
        const Panel inside { *box, { rect.width, rect.height } };
        SceneObject* mark = inside.Box("Mark", { 10, rect.height / 2 - 11, 22, 22 });
        ui::Image* markImage = WidgetKit::AddImage(*mark, FrontEndKit::k_Accent);
        inside.Text("Label", { 44, 0, rect.width - 50, rect.height }, std::move(label), 24);
        auto* toggle = box->AddComponent<ui::Toggle>();
        toggle->SetTargetGraphic(face);
        toggle->SetCheckGraphic(markImage);
        if (group)
            toggle->SetGroup(group);
        return toggle;
    }
    shell::Avatar_UI* Portrait(std::string name, Rect rect) const
    {
        SceneObject* box = Box(std::move(name), rect);
        WidgetKit::AddImage(*box, Color::White(), true);
        auto* avatar = box->AddComponent<shell::Avatar_UI>();
        avatar->m_startingAvatarIndex = 0;
        return avatar;
    }

private:
    SceneObject& m_Box;
    Vector2 m_Size;
};

template <typename Target, typename... Args>
void OnPress(ui::Button& button, Target& target, void (Target::*handler)(Args...), Args... args)
{
    WidgetKit::Bind(button, target, handler, args...);
}

template <typename Target>
void OnChange(ui::Toggle& toggle, Target& target, void (Target::*handler)())
{
    toggle.OnValueChanged.Add([self = Handle<Target>(&target), handler](bool) {
        if (Target* alive = self.Get())
            (alive->*handler)();
    });
}

// A shaded cover over the screen with a centred panel; hidden until opened.
Panel AddCover(SceneObject& parent, std::string name, Vector2 size)
{
    SceneObject* cover = WidgetKit::AddFolder(parent, std::move(name));
    WidgetKit::AddImage(*cover, k_Shade, true);
    SceneObject* box = WidgetKit::AddBox(
        *cover, "Panel", { (WidgetKit::k_Canvas.x - size.x) / 2, (WidgetKit::k_Canvas.y - size.y) / 2, size.x, size.y },
        WidgetKit::k_Centre);
    WidgetKit::AddImage(*box, k_Overlay, true);
    cover->SetActive(false);
    return { *box, size };
}

// The waiting dialog of a request screen: title, text and a cancel button that hides it and tells
// the screen.
template <typename Screen>
void AddWaitingDialog(SceneObject& panel, online::RequestWaitDialog& dialog, Screen& screen, void (Screen::*onCancel)(),
                      std::string name = "Waiting", std::string buttonName = "Cancel", std::string caption = "CANCEL")
{
    const Panel box = AddCover(panel, std::move(name), { 900, 360 });
    dialog.m_messagePopupTitle
        = box.Text("Title", { 40, 24, 820, 56 }, "", k_Heading, WidgetKit::k_Ink, ui::EAlignment::MiddleCenter);
    dialog.m_messagePopupText
        = box.Text("Text", { 40, 96, 820, 130 }, "", k_Text, WidgetKit::k_Ink, ui::EAlignment::MiddleCenter);
    ui::Button* cancel = box.Press(std::move(buttonName), { 330, 256, 240, 70 }, std::move(caption));
    dialog.m_messagePopup = box.Object().GetParent();
    cancel->OnClick.Add([popup = Handle<SceneObject>(box.Object().GetParent())] {
        if (SceneObject* alive = popup.Get())
            alive->SetActive(false);
    });
    OnPress(*cancel, screen, onCancel);
    dialog.m_messagePopupCancelButton = cancel->GetObject();
    dialog.m_minDialogDisplayTime = 1.0f;
}

// A vertical scroll list inside the panel; its content is returned.
SceneObject* AddScrollList(SceneObject& panel, std::string name, Rect rect, ui::ScrollView** view)
{
    ui::ScrollView* scroll = FrontEndKit::AddScrollView(panel, std::move(name), rect, WidgetKit::k_TopLeft, { 12, 12 });
    SceneObject* content = scroll->GetContent()->GetObject();
    auto* layout = content->AddComponent<ui::VerticalLayoutGroup>();
    layout->SetSpacing(8);
    layout->SetChildControlSize(false, false);
    layout->SetChildForceExpand(false, false);
    if (view)
        *view = scroll;
    return content;
}

// The extra-influence slider with its two badges, from -range to +range.
ui::Slider* AddInfluenceSlider(const Panel& area, float top, Handle<ui::Text>& usaLabel, Handle<ui::Text>& ussrLabel,
                               Handle<SceneObject>& usaBadge, Handle<SceneObject>& ussrBadge,
                               const std::function<void()>& onChange)
{
    area.Text("InfluenceHeader", { 960, top, 840, 44 }, "EXTRA INFLUENCE", k_Heading);
    ussrBadge = area.Badge("InfluenceUSSR", { 960, top + 56, 120, 44 }, "", k_Red);
    ussrLabel = ussrBadge->GetComponentInChildren<ui::Text>(true);
    usaBadge = area.Badge("InfluenceUSA", { 1680, top + 56, 120, 44 }, "", k_Blue);
    usaLabel = usaBadge->GetComponentInChildren<ui::Text>(true);
    SceneObject* track = area.Box("Influence", { 1100, top + 60, 560, 36 });
    ui::Image* face = WidgetKit::AddImage(*track, WidgetKit::k_ButtonFace, true);
    SceneObject* fill = WidgetKit::AddFolder(*track, "Fill");
    WidgetKit::AddImage(*fill, { 0.5f, 0.5f, 0.55f, 1 });
    SceneObject* handle = WidgetKit::AddBox(*track, "Handle", { 0, 0, 24, 36 }, WidgetKit::k_TopLeft, { 560, 36 });
    WidgetKit::AddImage(*handle, WidgetKit::k_Ink);
    auto* slider = track->AddComponent<ui::Slider>();
    slider->SetTargetGraphic(face);
    slider->SetRange(-6, 6);
    slider->SetWholeNumbers(true);
    slider->SetFillRect(fill->GetComponent<ui::RectTransform>());
    slider->SetHandleRect(handle->GetComponent<ui::RectTransform>());
    slider->SetValueWithoutNotify(0);
    slider->OnValueChanged.Add([onChange](float) { onChange(); });
    area.Text("TowardsUSSR", { 1100, top + 100, 200, 36 }, "< USSR", 24, k_Soft);
    area.Text("TowardsUSA", { 1460, top + 100, 200, 36 }, "USA >", 24, k_Soft, ui::EAlignment::MiddleRight);
    return slider;
}

// The four card-set toggles under their heading, in a column at x.
template <typename Screen>
void AddCardSets(const Panel& area, Screen& screen, float x, float top)
{
    area.Text("CardsHeader", { x, top, 740, 44 }, "CARD SETS", k_Heading);
    const std::pair<const char*, Handle<ui::Toggle> Screen::*> cards[] = {
        { "Optional Cards", &Screen::m_optionalCards },
        { "Promotional Pack 1", &Screen::m_promoPackOne },
        { "Promotional Pack 2", &Screen::m_promoPackTwo },
        { "Alternate Space Race", &Screen::m_alternateSpaceRace },
    };
    const char* names[] = { "Optional", "PromoOne", "PromoTwo", "AltSpace" };
    for (std::size_t i = 0; i < std::size(cards); ++i)
        screen.*cards[i].second
            = area.Choice(names[i], { x, top + 50 + static_cast<float>(i) * 52, 740, 46 }, cards[i].first, nullptr);
}

// The four scenario toggles (one group) and the card sets, in a column at x.
template <typename Screen>
void AddGameOptions(const Panel& area, Screen& screen, float x, float top)
{
    area.Text("ScenarioHeader", { x, top, 300, 44 }, "SCENARIO", k_Heading);
    screen.m_GameTypeText = area.Text("ScenarioLabel", { x + 300, top, 440, 44 }, "", k_Text, k_Soft);
    auto* group = area.Object().template AddComponent<ui::ToggleGroup>();
    const std::pair<const char*, Handle<ui::Toggle> Screen::*> scenarios[] = {
        { "Standard Game", &Screen::m_StandardGame },
        { "Chinese Civil War", &Screen::m_chineseCivilWar },
        { "Late War", &Screen::m_debugLateWar },
        { "Pre-game Crisis (Ostrel)", &Screen::m_ostrel },
    };
    float y = top + 50;
    int index = 0;
    for (const auto& [label, member] : scenarios) {
        ui::Toggle* toggle = area.Choice("Scenario" + std::to_string(index++), { x, y, 740, 46 }, label, group);
        OnChange(*toggle, screen, &Screen::OnGameTypeChanged);
        screen.*member = toggle;
        y += 52;
    }
    AddCardSets(area, screen, x, y + 4);
}

// The local player's name and rating in the upper right corner.
template <typename Screen>
void AddUserLabels(const Panel& area, Screen& screen)
{
    screen.m_userNameLabel
        = area.Text("UserName", { 1360, 40, 420, 44 }, "", k_Text, WidgetKit::k_Ink, ui::EAlignment::MiddleRight);
    screen.m_userRatingLabel
        = area.Text("UserRating", { 1360, 84, 420, 36 }, "", 24, k_Soft, ui::EAlignment::MiddleRight);
}

void AddHeading(const Panel& area, std::string text)
{
    area.Text("Title", { 160, 40, 1200, 80 }, std::move(text), 52, WidgetKit::k_Ink);
}

// One seat of the creation or details layout: avatar, name and the side markers.
template <typename Nodes>
SceneObject* AddSeat(SceneObject& panel, bool bRight, float top, Handle<ui::Text>& name,
                     Handle<shell::Avatar_UI>& avatar, Nodes& nodes)
{
    const Vector2 size { 400, 380 };
    SceneObject* seat
        = WidgetKit::AddBox(panel, bRight ? "Seat2" : "Seat1", { bRight ? 1400.0f : 960.0f, top, size.x, size.y });
    WidgetKit::AddImage(*seat, FrontEndKit::k_Panel, true);
    const Panel area { *seat, size };
    area.Text("Header", { 0, 6, 400, 46 }, bRight ? "PLAYER 2" : "PLAYER 1", k_Heading, WidgetKit::k_Ink,
              ui::EAlignment::MiddleCenter);
    avatar = area.Portrait("Avatar", { 120, 60, 160, 160 });
    name = area.Text("Name", { 10, 230, 380, 44 }, "", k_Text, WidgetKit::k_Ink, ui::EAlignment::MiddleCenter);
    const Rect side { 100, 290, 200, 40 };
    nodes.avatarUS = area.Badge("SideUS", side, "USA", k_Blue);
    nodes.avatarUSSR = area.Badge("SideUSSR", side, "USSR", k_Red);
    nodes.avatarRandom = area.Badge("SideRandom", side, "RANDOM", k_Grey);
    nodes.avatarBid = area.Badge("SideBid", side, "BID", k_Grey);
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
    auto* slot = root->AddComponent<Slot>();
    WidgetKit::Bind(*button, *slot, onPress);
    return slot;
}

online::UIP_FriendSlot* MakeFriendSlot(SceneObject& parent)
{
    const Vector2 size { 520, 84 };
    auto* slot = AddEntry(parent, "Friend", size, &online::UIP_FriendSlot::OnSelect);
    SceneObject* root = slot->GetObject();
    const Panel area { *root, size };
    slot->m_avatar = area.Portrait("Avatar", { 8, 8, 68, 68 });
    slot->m_friendNameLabel = area.Text("Name", { 90, 6, 300, 40 }, "", k_Text);
    slot->m_ratingLabel = area.Text("Rating", { 90, 44, 200, 34 }, "", 22, k_Soft);
    SceneObject* status = area.Box("Status", { 400, 24, 110, 36 });
    slot->m_statusBase = status;
    const Panel statusArea { *status, { 110, 36 } };
    slot->m_statusUnknown = statusArea.Badge("Unknown", { 0, 0, 110, 36 }, "?", k_Grey, 20);
    slot->m_statusOnline = statusArea.Badge("Online", { 0, 0, 110, 36 }, "ONLINE", k_Online, 20);
    slot->m_statusOffline = statusArea.Badge("Offline", { 0, 0, 110, 36 }, "OFFLINE", k_Grey, 20);
    slot->m_RectTransform = root->GetComponent<ui::RectTransform>();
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
    const Panel area { *base, { 580, 820 } };
    area.Text("Header", { 20, 10, 540, 50 }, "DRAG A FRIEND TO THE OPEN SEAT", 24, WidgetKit::k_Ink,
              ui::EAlignment::MiddleCenter);
    auto* list = panel.AddComponent<online::UIC_FriendsList>();
    ui::ScrollView* view = nullptr;
    list->m_contentContainer = AddScrollList(*base, "List", { 10, 70, 560, 660 }, &view);
    list->m_scrollView = view;
    list->m_friendListBase = base;
    list->m_allowDragDrop = true;
    list->m_friendSlotTemplate = &MakeFriendSlot;
    ui::Button* close = area.Press("Close", { 170, 740, 240, 64 }, "CLOSE");
    close->OnClick.Add([base = Handle<SceneObject>(base)] {
        if (SceneObject* alive = base.Get())
            alive->SetActive(false);
    });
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
    const Panel area { *panel };
    AddHeading(area, "CREATE ONLINE GAME");
    AddUserLabels(area, *screen);
    AddGameOptions(area, *screen, 120, 150);

    area.Text("SidesHeader", { 120, 740, 300, 44 }, "SIDES", k_Heading);
    screen->m_SidesLabel = area.Text("SidesLabel", { 420, 740, 440, 44 }, "", k_Text, k_Soft);
    SceneObject* sidesFolder = WidgetKit::AddFolder(*panel, "SideChoice");
    auto* sides = sidesFolder->AddComponent<ui::ToggleGroup>();
    const Panel sidesArea { *sidesFolder };
    screen->m_sidesStandard = sidesArea.Choice("ChooseSides", { 120, 790, 240, 46 }, "Choose Sides", sides);
    screen->m_sidesRandom = sidesArea.Choice("RandomSides", { 370, 790, 240, 46 }, "Random Sides", sides);
    screen->m_sidesBid = sidesArea.Choice("BidSides", { 620, 790, 240, 46 }, "Bid for Sides", sides);
    for (ui::Toggle* toggle : { screen->m_sidesStandard.Get(), screen->m_sidesRandom.Get(), screen->m_sidesBid.Get() })
        OnChange(*toggle, *screen, &Screen::OnChooseSideButtonPressed);

    area.Text("TimeHeader", { 120, 860, 300, 44 }, "TIME PER PLAYER", k_Heading);
    screen->m_timerValueText = area.Text("TimeLabel", { 420, 860, 260, 44 }, "", k_Text, k_Soft);
    OnPress(*area.Press("Time", { 690, 856, 170, 52 }, "CHANGE"), *screen, &Screen::OnTimerButtonPressed);

    ui::Slider* slider = AddInfluenceSlider(
        area, 150, screen->m_AdditionalInfluenceLabelUSA, screen->m_AdditionalInfluenceLabelUSSR,
        screen->m_additionalInfluenceBaseUSA, screen->m_additionalInfluenceBaseUSSR, [self = Handle<Screen>(screen)] {
            if (Screen* alive = self.Get())
                alive->OnAdditionalInfluenceChanged();
        });
    screen->m_AdditionalInfluence = slider;
    screen->m_additionalInfluenceSliderBase = slider->GetObject();

    for (const bool bRight : { false, true }) {
        SceneObject* seat = AddSeat(*panel, bRight, 330, bRight ? screen->m_player2Name : screen->m_player1Name,
                                    bRight ? screen->m_player2Avatar : screen->m_player1Avatar,
                                    bRight ? screen->m_player2Nodes : screen->m_player1Nodes);
        auto* drop = seat->AddComponent<shell::UI_DropTarget>();
        drop->m_OnDropEvent.Add(
            [self = Handle<Screen>(screen)](shell::UI_DragSource& source, shell::UI_DropTarget& target) {
                if (Screen* alive = self.Get())
                    alive->FriendInviteDropped(&source, &target);
            });
    }
    AddFriendsPanel(*panel, *screen);
    ui::Button* invite = area.Press("Invite", { 1400, 730, 400, 60 }, "INVITE A FRIEND");
    OnPress(*invite, *screen, &Screen::InitFriendList);
    invite->OnClick.Add([base = Handle<SceneObject>(screen->m_friendsList->m_friendListBase)] {
        if (SceneObject* alive = base.Get())
            alive->SetActive(true);
    });
    screen->m_inviteButton = invite->GetObject();
    ui::Button* clear = area.Press("ClearInvite", { 1400, 730, 400, 60 }, "CLEAR INVITE");
    OnPress(*clear, *screen, &Screen::OnClearInviteButtonPressed);
    screen->m_clearInviteButton = clear->GetObject();
    ui::Toggle* swap = area.Choice("PlayUSSR", { 960, 730, 400, 60 }, "Play as the USSR", nullptr);
    swap->OnValueChanged.Add([self = Handle<Screen>(screen)](bool bOn) {
        if (Screen* alive = self.Get())
            alive->SetPlayerSlotsSwapped(bOn);
    });

    ui::Button* create = area.Press("Create", { 1500, 960, 360, 70 }, "CREATE GAME");
    WidgetKit::Anchor(*create->GetObject(), { 1500, 960, 360, 70 }, WidgetKit::k_BottomRight);
    OnPress(*create, *screen, &Screen::OnCreateGameButtonPressed);
    AddWaitingDialog(*panel, screen->m_messagePopup, *screen, &Screen::HandleCreateCanceled);
    // The seat swap starts over with each visit, as the screen does.
    scene::Handle<ui::Toggle> swapHandle(swap);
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
    const Panel box = AddCover(panel, "Profile", { 1100, 760 });
    SceneObject* cover = box.Object().GetParent();
    auto* popup = cover->AddComponent<Popup>();
    popup->m_avatar = box.Portrait("Avatar", { 40, 40, 180, 180 });
    // What shows a player's profile, hidden as one for a friend who never played here.
    const Panel content { *WidgetKit::AddFolder(box.Object(), "Content"), { 1100, 760 } };
    popup->m_displayNameLabel = content.Text("Name", { 250, 40, 600, 60 }, "", 44);
    content.Text("RatingHeader", { 250, 110, 260, 40 }, "RATING", k_Text, k_Soft);
    popup->m_ratingNumLabel = content.Text("Rating", { 520, 110, 200, 40 }, "", k_Text);
    content.Text("RecordHeader", { 250, 160, 260, 40 }, "AGAINST YOU", k_Text, k_Soft);
    popup->m_winsVSNumLabel = content.Text("Record", { 520, 160, 200, 40 }, "", k_Text);
    content.Text("StdHeader", { 480, 250, 280, 40 }, "STANDARD", k_Text, k_Soft, ui::EAlignment::MiddleCenter);
    content.Text("AltHeader", { 780, 250, 280, 40 }, "OTHER GAMES", k_Text, k_Soft, ui::EAlignment::MiddleCenter);
    const char* rows[] = { "Rating",    "Games completed", "Forfeits", "US wins - losses", "USSR wins - losses",
                           "US losses", "USSR losses" };
    for (int column = 0; column < 2; ++column) {
        Popup::StatsLabels& labels = column == 0 ? popup->m_std : popup->m_alt;
        Handle<ui::Text>* cells[] = { &labels.rating,   &labels.gamesCompleted, &labels.forfeits,  &labels.usWins,
                                      &labels.ussrWins, &labels.usLosses,       &labels.ussrLosses };
        for (std::size_t row = 0; row < std::size(cells); ++row) {
            const float y = 300 + static_cast<float>(row) * 48;
            if (column == 0)
                content.Text("Row" + std::to_string(row), { 40, y, 440, 44 }, rows[row], k_Text);
            *cells[row] = content.Text((column == 0 ? "Std" : "Alt") + std::to_string(row),
                                       { column == 0 ? 480.0f : 780.0f, y, 280, 44 }, "", k_Text, WidgetKit::k_Ink,
                                       ui::EAlignment::MiddleCenter);
        }
    }
    ui::Button* friendButton = content.Press("Friend", { 40, 660, 400, 70 }, "");
    SceneObject* caption = friendButton->GetObject()->Find("Text");
    popup->m_addRemoveFriendButtonText = caption->AddComponent<shell::AutoTypeRich>();
    popup->m_addRemoveFriendButton = friendButton->GetObject();
    ui::Button* close = box.Press("Close", { 820, 660, 240, 70 }, "CLOSE");
    close->OnClick.Add([self = Handle<Popup>(popup), onClose] {
        if (Popup* alive = self.Get()) {
            alive->OnExit();
            alive->GetObject()->SetActive(false);
            if (onClose)
                onClose();
        }
    });

    const Panel confirm = AddCover(*cover, "Confirm", { 900, 320 });
    popup->m_confirmMessagePopup
        = confirm.Text("Question", { 40, 40, 820, 100 }, "", k_Text, WidgetKit::k_Ink, ui::EAlignment::MiddleCenter);
    ui::Button* yes = confirm.Press("Yes", { 160, 200, 240, 70 }, "YES");
    OnPress(*yes, *popup, &Popup::FriendButtonClicked);
    const Handle<SceneObject> confirmCover(confirm.Object().GetParent());
    const auto hideConfirm = [confirmCover] {
        if (SceneObject* alive = confirmCover.Get())
            alive->SetActive(false);
    };
    yes->OnClick.Add(hideConfirm);
    confirm.Press("No", { 500, 200, 240, 70 }, "NO")->OnClick.Add(hideConfirm);
    friendButton->OnClick.Add([confirmCover] {
        if (SceneObject* alive = confirmCover.Get())
            alive->SetActive(true);
    });

    const Panel message = AddCover(*cover, "Message", { 900, 360 });
    popup->m_messagePopup.m_messagePopupTitle
        = message.Text("Title", { 40, 24, 820, 56 }, "", k_Heading, WidgetKit::k_Ink, ui::EAlignment::MiddleCenter);
    popup->m_messagePopup.m_messagePopupText
        = message.Text("Text", { 40, 96, 820, 130 }, "", k_Text, WidgetKit::k_Ink, ui::EAlignment::MiddleCenter);
    ui::Button* ok = message.Press("Close", { 330, 256, 240, 70 }, "OK");
    const Handle<SceneObject> messageCover(message.Object().GetParent());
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
    const Panel area { *panel };
    AddHeading(area, "GAME DETAILS");
    AddUserLabels(area, *screen);
    const auto typed = [](ui::Text* label) { return label->GetObject()->AddComponent<shell::AutoTypeRich>(); };
    area.Text("ScenarioHeader", { 120, 150, 300, 44 }, "SCENARIO", k_Heading);
    screen->m_GameTypeText = typed(area.Text("ScenarioLabel", { 420, 150, 440, 44 }, "", k_Text, k_Soft));
    // The game-type popup of the creation layout is never opened here; its copy is kept hidden.
    screen->m_GameTypePopupText = area.Text("ScenarioCopy", { 120, 200, 740, 44 }, "", k_Text);
    screen->m_GameTypePopupText->GetObject()->GetParent()->SetActive(false);
    AddCardSets(area, *screen, 120, 270);
    area.Text("SidesHeader", { 120, 560, 300, 44 }, "SIDES", k_Heading);
    screen->m_SidesLabel = typed(area.Text("SidesLabel", { 420, 560, 440, 44 }, "", k_Text, k_Soft));
    area.Text("TimeHeader", { 120, 620, 300, 44 }, "TIME PER PLAYER", k_Heading);
    screen->m_timerValueText = typed(area.Text("TimeLabel", { 420, 620, 440, 44 }, "", k_Text, k_Soft));
    area.Text("InfluenceHeader", { 960, 150, 840, 44 }, "EXTRA INFLUENCE", k_Heading);
    screen->m_additionalInfluenceBaseUSSR = area.Badge("InfluenceUSSR", { 960, 206, 160, 44 }, "", k_Red);
    screen->m_AdditionalInfluenceLabelUSSR
        = screen->m_additionalInfluenceBaseUSSR->GetComponentInChildren<ui::Text>(true);
    screen->m_additionalInfluenceBaseUSA = area.Badge("InfluenceUSA", { 1640, 206, 160, 44 }, "", k_Blue);
    screen->m_AdditionalInfluenceLabelUSA
        = screen->m_additionalInfluenceBaseUSA->GetComponentInChildren<ui::Text>(true);
    for (const bool bRight : { false, true }) {
        SceneObject* seat = AddSeat(*panel, bRight, 300, bRight ? screen->m_player2Name : screen->m_player1Name,
                                    bRight ? screen->m_player2Avatar : screen->m_player1Avatar,
                                    bRight ? screen->m_player2Nodes : screen->m_player1Nodes);
        auto* press = seat->AddComponent<ui::Button>();
        press->SetTargetGraphic(seat->GetComponent<ui::Image>());
        OnPress(*press, *screen, &Screen::OnPlayerPressed, bRight);
    }
    ui::Button* action = area.Press("Action", { 1500, 960, 360, 70 }, "");
    WidgetKit::Anchor(*action->GetObject(), { 1500, 960, 360, 70 }, WidgetKit::k_BottomRight);
    screen->m_RightButtonText = action->GetObject()->Find("Text")->AddComponent<shell::AutoTypeRich>();
    OnPress(*action, *screen, &Screen::OnJoinGameButtonPressed);
    const Panel confirm = AddCover(*panel, "Confirm", { 900, 360 });
    screen->m_confirmPopupText
        = confirm.Text("Question", { 40, 30, 820, 180 }, "", k_Text, WidgetKit::k_Ink, ui::EAlignment::MiddleCenter);
    OnPress(*confirm.Press("Yes", { 160, 250, 240, 70 }, "YES"), *screen, &Screen::OnConfirmPopupConfirmPressed);
    OnPress(*confirm.Press("No", { 500, 250, 240, 70 }, "NO"), *screen, &Screen::OnConfirmPopupCancelPressed);
    screen->m_confirmPopup = confirm.Object().GetParent();
    screen->m_profilePopup = AddProfilePopup(*panel);
    return screen;
}

// One open game of the find-games list: the US and the USSR panel, the options and the turn.
shell::UIP_GameSlot* MakeOpenGameSlot(SceneObject& parent)
{
    const Vector2 size { 1560, 130 };
    auto* slot = AddEntry(parent, "OpenGame", size, &shell::UIP_GameSlot::OnPressSlot);
    SceneObject* root = slot->GetObject();
    const Panel area { *root, size };
    for (std::size_t i = 0; i < 2; ++i) {
        const bool bUS = i == 0;
        SceneObject* banner = area.Box(bUS ? "US" : "USSR", { bUS ? 16.0f : 560.0f, 10, 520, 110 });
        shell::UIP_GameSlot::PlayerPanel& side = slot->m_playerPanels[i];
        side.m_playerBannerColor = bUS ? k_Blue : k_Red;
        side.m_playerBannerColorBlank = k_Grey;
        side.m_playerBannerImage = WidgetKit::AddImage(*banner, side.m_playerBannerColor);
        const Panel inside { *banner, { 520, 110 } };
        inside.Text("Side", { 14, 4, 200, 32 }, bUS ? "USA" : "USSR", 24, k_Soft);
        side.m_playerText = inside.Text("Name", { 14, 38, 360, 40 }, "", k_Text);
        side.m_playerRating = inside.Text("Rating", { 14, 76, 200, 30 }, "", 22, k_Soft);
        side.m_playerUnknownAvatar = inside.Badge("Unknown", { 380, 10, 130, 30 }, "RANDOM", k_Grey, 20);
        side.m_playerBidAvatar = inside.Badge("Bid", { 380, 10, 130, 30 }, "BID", k_Grey, 20);
        side.m_playerUnknownAvatar->SetActive(false);
        side.m_playerBidAvatar->SetActive(false);
    }
    slot->m_timer = area.Text("Timer", { 1100, 14, 440, 36 }, "", 24, k_Soft);
    slot->m_gameIDText = area.Text("Status", { 1100, 84, 440, 36 }, "", 24, k_Soft);
    const std::pair<const char*, Handle<SceneObject> shell::UIP_GameSlot::*> icons[] = {
        { "OPT", &shell::UIP_GameSlot::m_optionalCardsIcon },
        { "P1", &shell::UIP_GameSlot::m_promoPackOneIcon },
        { "P2", &shell::UIP_GameSlot::m_promoPackTwoIcon },
        { "ASR", &shell::UIP_GameSlot::m_alternateSpaceRaceIcon },
        { "CCW", &shell::UIP_GameSlot::m_chineseCivilWarIcon },
        { "LW", &shell::UIP_GameSlot::m_lateWarIcon },
        { "OST", &shell::UIP_GameSlot::m_ostrelIcon },
    };
    float x = 1100;
    for (const auto& [label, member] : icons) {
        (*slot).*member
            = area.Badge(std::string("Icon") + label, { x, 50, 40, 30 }, label, { 0.36f, 0.34f, 0.2f, 1 }, 15);
        x += 44;
    }
    SceneObject* selected = WidgetKit::AddFolder(*root, "Selected");
    WidgetKit::AddImage(*selected, { 0.95f, 0.8f, 0.25f, 0.25f });
    selected->SetActive(false);
    slot->m_selectedOverlay = selected;
    return slot;
}

void BuildFindGame(SceneObject& canvas, online::UI_OnlineJoinViewGame* details)
{
    using Screen = online::UI_OnlineFindGame;
    SceneObject* panel = FrontEndKit::AddScreen(canvas, "OnlineFindGame", SceneNameRefs::OnlineFindGame);
    auto* screen = panel->AddComponent<Screen>();
    FrontEndKit::BindEnterExit(*panel, *screen);
    FrontEndKit::AddBackButton(*panel);
    const Panel area { *panel };
    AddHeading(area, "FIND A GAME");
    AddUserLabels(area, *screen);
    screen->m_contentContainer = AddScrollList(*panel, "Games", { 160, 150, 1600, 780 }, nullptr);
    screen->m_gameSlotTemplate = &MakeOpenGameSlot;
    SceneObject* empty = area.Box("NoGames", { 560, 480, 800, 80 });
    WidgetKit::AddLabel(*empty, "No open games. Create one, or try again later.", k_Heading, k_Soft);
    empty->SetActive(false);
    screen->m_noGamesMessage = empty;
    ui::Button* refresh = area.Press("Refresh", { 1500, 960, 360, 70 }, "REFRESH");
    WidgetKit::Anchor(*refresh->GetObject(), { 1500, 960, 360, 70 }, WidgetKit::k_BottomRight);
    OnPress(*refresh, *screen, &Screen::RequestAvailableGameList);
    const Panel confirm = AddCover(*panel, "ConfirmJoin", { 800, 300 });
    confirm.Text("Question", { 40, 40, 720, 100 }, "JOIN THIS GAME?", k_Heading, WidgetKit::k_Ink,
                 ui::EAlignment::MiddleCenter);
    OnPress(*confirm.Press("Yes", { 120, 190, 240, 70 }, "JOIN"), *screen, &Screen::HandleJoinConfirmed);
    OnPress(*confirm.Press("No", { 440, 190, 240, 70 }, "CANCEL"), *screen, &Screen::HandleJoinCanceled);
    screen->m_confirmJoinPopup = confirm.Object().GetParent();
    confirm.Object().Find("No")->GetComponent<ui::Button>()->OnClick.Add(
        [cover = Handle<SceneObject>(confirm.Object().GetParent())] {
            if (SceneObject* alive = cover.Get())
                alive->SetActive(false);
        });
    AddWaitingDialog(*panel, screen->m_messagePopup, *screen, &Screen::HandleJoinCanceled);
    screen->m_joinGameScreen = details;
}

// A label with a button beside it that moves to the next row of its table.
template <typename Screen>
Handle<ui::Text> AddCycle(const Panel& area, Screen& screen, std::string name, float y, std::string heading,
                          void (Screen::*onPress)())
{
    area.Text(name + "Header", { 960, y, 360, 44 }, std::move(heading), k_Heading);
    ui::Text* label = area.Text(name + "Label", { 1320, y, 300, 44 }, "", k_Text, k_Soft);
    OnPress(*area.Press(name, { 1630, y - 4, 170, 52 }, "CHANGE"), screen, onPress);
    return label;
}

void BuildQuickMatch(SceneObject& canvas, const FrontEndServices& services)
{
    using Screen = online::UI_QuickMatch;
    SceneObject* panel = FrontEndKit::AddScreen(canvas, "QuickMatch", SceneNameRefs::QuickMatchScreen);
    auto* screen = panel->AddComponent<Screen>(services.preferences);
    FrontEndKit::BindEnterExit(*panel, *screen);
    FrontEndKit::AddBackButton(*panel);
    const Panel area { *panel };
    AddHeading(area, "QUICK MATCH");
    AddUserLabels(area, *screen);
    AddGameOptions(area, *screen, 120, 150);
    area.Text("SidesHeader", { 120, 740, 740, 44 }, "PLAY AS", k_Heading);
    SceneObject* sidesFolder = WidgetKit::AddFolder(*panel, "SideChoice");
    auto* sides = sidesFolder->AddComponent<ui::ToggleGroup>();
    const Panel sidesArea { *sidesFolder };
    screen->m_Side_USA = sidesArea.Choice("SideUSA", { 120, 790, 240, 46 }, "USA", sides);
    screen->m_Side_USSR = sidesArea.Choice("SideUSSR", { 370, 790, 240, 46 }, "USSR", sides);
    screen->m_Side_Random = sidesArea.Choice("SideRandom", { 620, 790, 240, 46 }, "Random", sides);

    screen->m_RankingValue = AddCycle(area, *screen, "Rating", 360, "RATING SPREAD", &Screen::OnRankingButtonPressed);
    screen->m_TimerValue = AddCycle(area, *screen, "Time", 420, "TIME PER PLAYER", &Screen::OnTimerButtonPressed);
    screen->m_ExpireValue = AddCycle(area, *screen, "Wait", 480, "REQUEST EXPIRES", &Screen::OnWaitTimerButtonPressed);
    screen->m_AdditionalInfluence = AddInfluenceSlider(
        area, 150, screen->m_AdditionalInfluenceLabelUSA, screen->m_AdditionalInfluenceLabelUSSR,
        screen->m_additionalInfluenceBaseUSA, screen->m_additionalInfluenceBaseUSSR, [self = Handle<Screen>(screen)] {
            if (Screen* alive = self.Get())
                alive->OnAdditionalInfluenceChanged();
        });
    ui::Button* request = area.Press("Request", { 1500, 960, 360, 70 }, "FIND A MATCH");
    WidgetKit::Anchor(*request->GetObject(), { 1500, 960, 360, 70 }, WidgetKit::k_BottomRight);
    OnPress(*request, *screen, &Screen::OnCreateMatchmakingButtonPressed);
    AddWaitingDialog(*panel, screen->m_messagePopup, *screen, &Screen::HandleCreateCanceled);
}

// The offline profile entries keep the names "Profile1", "Profile2", ... in list order.
online::UIP_FriendSlot* MakeProfileSlot(SceneObject& parent)
{
    std::size_t live = 0;
    for (std::size_t i = 0; i < parent.GetChildCount(); ++i)
        if (!parent.GetChild(i)->IsDestroyQueued())
            ++live;
    online::UIP_FriendSlot* slot = MakeFriendSlot(parent);
    slot->GetObject()->SetName("Profile" + std::to_string(live + 1));
    return slot;
}

// One statistics column of the friends screen, its cells named by their place.
void AddStatsColumn(const Panel& area, online::UI_FriendsList::StatsColumn& column, float x,
                    std::vector<Handle<SceneObject>>& onlineOnly)
{
    column.RatingNumLabel = area.Text("Cell" + std::to_string(static_cast<int>(x)) + "_464", { x, 464, 260, 44 }, "",
                                      k_Text, WidgetKit::k_Ink, ui::EAlignment::MiddleCenter);
    onlineOnly.emplace_back(column.RatingNumLabel->GetObject()->GetParent());
    Handle<ui::Text>* cells[]
        = { &column.GamesCompletedNumLabel, &column.ForfeitsNumLabel, &column.USWinsNumLabel,
            &column.USSRWinsNumLabel,       &column.USLossesNumLabel, &column.USSRLossesNumLabel };
    float y = 520;
    for (auto* cell : cells) {
        *cell = area.Text("Cell" + std::to_string(static_cast<int>(x)) + "_" + std::to_string(static_cast<int>(y)),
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
    const Panel area { *panel };
    std::vector<Handle<SceneObject>>& online = screen->m_OnlineOnlyObjects;
    std::vector<Handle<SceneObject>>& offline = screen->m_OfflineOnlyObjects;
    screen->m_friendListTitleText = area.Text("ListTitle", { 160, 150, 520, 50 }, "", k_Heading);
    auto* list = panel->AddComponent<online::UIC_FriendsList>();
    ui::ScrollView* view = nullptr;
    list->m_contentContainer = AddScrollList(*panel, "List", { 160, 210, 540, 600 }, &view);
    list->m_scrollView = view;
    list->m_friendSlotTemplate = &MakeProfileSlot;
    screen->m_friendsList = list;
    ui::Button* add = area.Press("Create", { 160, 830, 540, 60 }, "");
    screen->m_addFriendPopupText = add->GetObject()->GetComponentInChildren<ui::Text>(true);
    OnPress(*add, *screen, &Screen::OnAddFriendPressed);
    OnPress(*area.Press("Delete", { 160, 900, 260, 60 }, "DELETE"), *screen, &Screen::AskToRemoveFriend);
    ui::Button* select = area.Press("Select", { 440, 900, 260, 60 }, "SELECT");
    OnPress(*select, *screen, &Screen::SaveOfflineProfile);
    offline.emplace_back(select->GetObject());

    screen->m_localPlayerAvatar = area.Portrait("Avatar", { 760, 210, 180, 180 });
    screen->m_localPlayerNameText = area.Text("Name", { 980, 220, 330, 56 }, "", 40);
    ui::Button* avatars = area.Press("Avatars", { 980, 300, 300, 60 }, "AVATARS");
    OnPress(*avatars, *screen, &Screen::OnAvatarsPressed);
    auto* navigation
        = avatars->GetObject()->AddComponent<shell::NavigationButton>(SceneNameRefs::AvatarSelectScreen, "Avatars");
    WidgetKit::Bind(*avatars, *navigation, &shell::NavigationButton::PushScene);
    offline.emplace_back(avatars->GetObject());
    screen->m_localPlayerName
        = area.Text("OwnName", { 1360, 40, 420, 44 }, "", k_Text, WidgetKit::k_Ink, ui::EAlignment::MiddleRight);
    screen->m_localPlayerRating
        = area.Text("OwnRating", { 1360, 84, 420, 36 }, "", 24, k_Soft, ui::EAlignment::MiddleRight);
    ui::Button* own = area.Press("OwnProfile", { 980, 300, 300, 60 }, "MY PROFILE");
    OnPress(*own, *screen, &Screen::HandleClickOnLocalPlayer);
    online.emplace_back(own->GetObject());

    // The shown player's header: name, rating, a line of extra text, games in progress and the
    // record against the local player.
    SceneObject* header = area.Box("ProfileView", { 1330, 150, 470, 250 });
    screen->m_rightSideProfile = header;
    screen->m_friendInfoDisplayRoot = header;
    online.emplace_back(header);
    const Panel top { *header, { 470, 250 } };
    screen->m_displayNameLabel = top.Text("ShownName", { 0, 0, 470, 44 }, "", k_Heading);
    screen->m_ratingTextLabel = top.Box("RatingCaption", { 0, 48, 150, 36 });
    WidgetKit::AddLabel(*screen->m_ratingTextLabel.Get(), "RATING", 24, k_Soft, ui::EAlignment::MiddleLeft);
    screen->m_ratingNumLabel = top.Text("ShownRating", { 150, 48, 150, 36 }, "", 24);
    screen->m_WLDLabel = top.Text("Extra", { 0, 88, 470, 36 }, "", 24, k_Soft);
    SceneObject* sub = top.Box("Record", { 0, 124, 470, 76 });
    screen->m_friendInfoProfileSubRoot = sub;
    const Panel record { *sub, { 470, 76 } };
    record.Text("InProgressCaption", { 0, 0, 200, 36 }, "IN PROGRESS", 22, k_Soft);
    screen->m_inProgressNumLabel = record.Text("InProgress", { 200, 0, 80, 36 }, "", 22);
    screen->m_winsVSLocalTextLabel = record.Box("OwnWins", { 0, 38, 470, 36 });
    WidgetKit::AddLabel(*screen->m_winsVSLocalTextLabel.Get(), "YOUR ONLINE RECORD", 22, k_Soft,
                        ui::EAlignment::MiddleLeft);
    screen->m_lossesVSTextLocalLabel = screen->m_winsVSLocalTextLabel;
    screen->m_winsVSTextLabel = record.Box("WinsCaption", { 0, 38, 170, 36 });
    WidgetKit::AddLabel(*screen->m_winsVSTextLabel.Get(), "WON VS YOU", 22, k_Soft, ui::EAlignment::MiddleLeft);
    screen->m_winsVSNumLabel = record.Text("WinsVs", { 170, 38, 60, 36 }, "", 22);
    screen->m_lossesVSTextLabel = record.Box("LossesCaption", { 240, 38, 170, 36 });
    WidgetKit::AddLabel(*screen->m_lossesVSTextLabel.Get(), "LOST VS YOU", 22, k_Soft, ui::EAlignment::MiddleLeft);
    screen->m_lossesVSNumLabel = record.Text("LossesVs", { 410, 38, 60, 36 }, "", 22);

    area.Text("StandardHeader", { 1180, 410, 260, 44 }, "STANDARD", k_Text, k_Soft, ui::EAlignment::MiddleCenter);
    area.Text("OtherHeader", { 1460, 410, 300, 44 }, "OTHER SCENARIOS", k_Text, k_Soft, ui::EAlignment::MiddleCenter);
    online.emplace_back(area.Text("RowRating", { 760, 464, 420, 44 }, "Rating")->GetObject()->GetParent());
    float y = 520;
    for (const char* row :
         { "Games completed", "Forfeits", "US wins - losses", "USSR wins - losses", "US losses", "USSR losses" }) {
        area.Text("Row" + std::to_string(static_cast<int>(y)), { 760, y, 420, 44 }, row);
        y += 56;
    }
    AddStatsColumn(area, screen->m_std, 1180, online);
    AddStatsColumn(area, screen->m_alt, 1480, online);

    screen->m_ProfilePopup = AddProfilePopup(*panel, [self = Handle<Screen>(screen)] {
        if (Screen* alive = self.Get())
            alive->OnProfilePopupClose();
    });
    SceneObject* popupPanel = screen->m_ProfilePopup->GetObject()->Find("Panel");
    screen->m_rightSideProfilePopup = popupPanel->Find("Content");
    SceneObject* nonGame
        = WidgetKit::AddBox(*popupPanel, "NonGameFriend", { 40, 300, 1020, 120 }, WidgetKit::k_TopLeft, { 1100, 760 });
    screen->m_nonGameFriendText = WidgetKit::AddLabel(*nonGame, "", k_Text, WidgetKit::k_Ink);
    nonGame->SetActive(false);
    screen->m_nonGameFriend = nonGame;

    const Panel addPopup = AddCover(*panel, "AddPopup", { 800, 320 });
    addPopup.Text("Text", { 40, 30, 720, 50 }, "NAME", k_Heading, WidgetKit::k_Ink, ui::EAlignment::MiddleCenter);
    SceneObject* inputBox = addPopup.Box("Input", { 100, 100, 600, 64 });
    ui::Image* inputFace = WidgetKit::AddImage(*inputBox, { 0.14f, 0.16f, 0.2f, 1 }, true);
    ui::Text* inputText = WidgetKit::AddLabel(*inputBox, "", k_Text, WidgetKit::k_Ink, ui::EAlignment::MiddleLeft);
    auto* input = inputBox->AddComponent<ui::InputField>();
    input->SetTargetGraphic(inputFace);
    input->SetTextComponent(inputText);
    input->SetCharacterLimit(31);
    screen->m_addFriendUserName = input;
    OnPress(*addPopup.Press("Confirm", { 140, 200, 240, 70 }, "OK"), *screen, &Screen::OnAddFriendPopupConfirm);
    OnPress(*addPopup.Press("Cancel", { 420, 200, 240, 70 }, "CANCEL"), *screen, &Screen::OnAddFriendPopupCancel);
    screen->m_addFriendPopup = addPopup.Object().GetParent();

    const Panel confirm = AddCover(*panel, "ConfirmPopup", { 900, 340 });
    screen->m_confirmPopupTitleText
        = confirm.Text("Title", { 40, 20, 820, 50 }, "", k_Heading, WidgetKit::k_Ink, ui::EAlignment::MiddleCenter);
    screen->m_confirmPopupText
        = confirm.Text("Text", { 40, 90, 820, 80 }, "", k_Text, WidgetKit::k_Ink, ui::EAlignment::MiddleCenter);
    OnPress(*confirm.Press("Yes", { 160, 220, 240, 70 }, "DELETE"), *screen, &Screen::RemoveFriend);
    OnPress(*confirm.Press("No", { 500, 220, 240, 70 }, "KEEP"), *screen, &Screen::OnConfirmPopupCancel);
    screen->m_confirmPopup = confirm.Object().GetParent();

    AddWaitingDialog(*panel, screen->m_messagePopup, *screen, &Screen::OnMessagePopupClose, "MessagePopup", "Close",
                     "OK");
}

// A press on a game or an invitation in the lobby shows it on the details screen.
void OpenDetailsFromLobby(SceneObject& canvas, online::UI_OnlineJoinViewGame& details)
{
    SceneObject* panel = canvas.Find("OnlineLobby");
    online::UI_OnlineLobby* lobby = panel != nullptr ? panel->GetComponent<online::UI_OnlineLobby>() : nullptr;
    if (lobby == nullptr)
        return;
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
    online::UI_OnlineJoinViewGame* details = BuildGameDetails(canvas);
    OpenDetailsFromLobby(canvas, *details);
    BuildFindGame(canvas, details);
    BuildQuickMatch(canvas, services);
    BuildFriends(canvas);
}

}
