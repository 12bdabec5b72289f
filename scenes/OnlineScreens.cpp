/*
 * Builds the online panels of the front end and the online overlay of a running game as trees of
 * scene objects. A panel is made in one pattern: add the object, attach its controller component,
 * create the widgets, store them in the controller's fields and connect clicks and submits to its
 * methods. From then on control runs from a widget to its controller, which changes what shows
 * through the stored fields. The lobby and the running game share the code that fills a chat
 * window. Game entries and chat lines are not created up front: the lists receive functions that
 * build one on demand. Callbacks written as lambdas hold handles and do nothing when the target is
 * gone.
 */
#include "scenes/OnlineScreens.h"

#include "board/ColorBySuperPower.h"
#include "online/InGameNetworkListener.h"
#include "online/InformationPopup.h"
#include "online/Popup_Chat.h"
#include "online/UIP_NotificationPopup.h"
#include "online/UIP_OnlineGameSlot.h"
#include "online/UI_Connecting.h"
#include "online/UI_CreateAccount.h"
#include "online/UI_Login.h"
#include "online/UI_Newsletter.h"
#include "online/UI_OnlineLobby.h"
#include "platform/anim/Animator.h"
#include "platform/ui/RectTransform.h"
#include "scenes/LocalPlayScreens.h"
#include "scenes/ScreenArea.h"

namespace scenes {

namespace {

constexpr Color k_Online { 0.25f, 0.7f, 0.3f, 1 };
constexpr Color k_Offline { 0.45f, 0.45f, 0.48f, 1 };
constexpr Color k_Forfeit { 0.6f, 0.6f, 0.62f, 1 };
// An e-mail address is at most this long.
constexpr int k_EmailCharacters = 254;
// Shared by the login and account creation fields. A lower limit on the login alone would keep a
// long password, accepted at creation, from being typed in full.
constexpr int k_PasswordCharacters = 128;
constexpr float k_TitleSize = 54;

// Stacks a caption and its field in one column: the caption takes y to y + 40, the field y + 44 to
// y + 108. Rows must therefore start at least 108 apart. On the account screen they are 130 apart:
// the row at 170 ends at 278 and the next starts at 300.
ui::InputField* AddField(const Area& area, std::string name, float y, const std::string& caption, int limit,
                         bool bPassword = false)
{
    area.Label(name + "Caption", { 560, y, 800, 40 }, caption, 28, k_Muted);
    // The name is moved away only here, after the caption's name has been made from it.
    ui::InputField* field = area.Input(std::move(name), { 560, y + 44, 800, 64 });
    field->SetCharacterLimit(limit);
    field->SetTabStop(true);
    if (bPassword)
        field->SetContentType(ui::InputField::EContentType::Password);
    return field;
}

// Links each pair of neighbours in both directions, so Tab and its reverse follow the order given.
// Four fields give three pairs. No link is made from the last back to the first, and a list of one
// or none links nothing.
void ChainTabs(std::initializer_list<ui::Selectable*> order)
{
    ui::Selectable* previous = nullptr;
    for (ui::Selectable* current : order) {
        if (previous != nullptr) {
            previous->SetTabNext(current);
            current->SetTabPrevious(previous);
        }
        previous = current;
    }
}

void AddTitle(const Area& area, std::string text)
{
    SceneObject* title = WidgetKit::AddBox(area.object, "Title", { 160, 40, 1600, 90 }, WidgetKit::k_Top);
    WidgetKit::AddLabel(*title, std::move(text), k_TitleSize, WidgetKit::k_Ink);
}

// A "?" button beside a field and the popup of text it opens, closed by its own button.
template <typename Popup>
void AddInformation(SceneObject& panel, const Area& area, std::string name, Rect button, const std::string& text)
{
    // AddPopup returns the area of the inner window. The window's parent is the popup as a whole,
    // so that is the object to show and hide, here and for the other popups built below.
    const Area popup = AddPopup(panel, name + "Popup", { 1000, 400 });
    ui::Text* label
        = popup.Label("Text", { 40, 30, 920, 240 }, text, 30, WidgetKit::k_Ink, ui::EAlignment::MiddleCenter);
    label->SetWrapping(true);
    auto* information = popup.object.GetParent()->AddComponent<Popup>();
    information->m_popup = popup.object.GetParent();
    // Popup must derive from InformationPopup. The cast gives On an object of the class that
    // declares both handlers, so one template serves the different popup types.
    On(*popup.Button("Close", { 380, 300, 240, 70 }, "CLOSE"), static_cast<online::InformationPopup&>(*information),
       &online::InformationPopup::ClosePopup);
    On(*area.Button(std::move(name), button, "?"), static_cast<online::InformationPopup&>(*information),
       &online::InformationPopup::OnClick);
}

void BuildLogin(SceneObject& canvas, const FrontEndServices& services)
{
    SceneObject* panel = FrontEndKit::AddScreen(canvas, "Login", SceneNameRefs::Login);
    // The preferences go in through the constructor; the widgets are assigned afterwards, as they
    // are created below.
    auto* login = panel->AddComponent<online::UI_Login>(services.preferences);
    FrontEndKit::BindEnterExit(*panel, *login);
    const Area area { *panel };
    AddTitle(area, "ONLINE LOGIN");
    FrontEndKit::AddBackButton(*panel);

    ui::InputField* email = AddField(area, "Email", 220, "E-MAIL", k_EmailCharacters);
    ui::InputField* password = AddField(area, "Password", 360, "PASSWORD", k_PasswordCharacters, true);
    login->m_emailPrompt = email;
    login->m_passwordPrompt = password;
    // The null argument is the toggle group: this check box stands alone, unlike the lobby tabs,
    // which pass a shared group.
    login->m_rememberPasswordCheckBox = area.Check("Remember", { 560, 500, 800, 56 }, "Remember me", nullptr);
    ChainTabs({ email, password });
    On(*area.Button("LoginButton", { 560, 600, 800, 80 }, "LOG IN"), *login, &online::UI_Login::OnClickLoginButton);
    Push(*area.Button("CreateAccount", { 560, 710, 390, 70 }, "CREATE ACCOUNT"), SceneNameRefs::CreateNewAccountScreen);
    On(*area.Button("ForgotPassword", { 970, 710, 390, 70 }, "FORGOT PASSWORD"), *login,
       &online::UI_Login::OnClickForgotPasswordButton);
    Push(*area.Button("Newsletter", { 560, 800, 800, 70 }, "NEWSLETTER"), SceneNameRefs::NewsletterSignup);
    AddInformation<online::Login_HelpPopup>(
        *panel, area, "Help", { 1380, 600, 80, 80 },
        "Log in with the e-mail address and password of your account, or create an account first. With "
        "\"Remember me\" the next login needs no password: the game keeps your session, never your password.");
    // Submitting the text of the password field also logs in, through Submit rather than the
    // button's click handler. Only the password field does this; the e-mail field has no submit
    // action.
    password->OnSubmitText.Add([self = scene::Handle<online::UI_Login>(login)](const std::string&) {
        if (online::UI_Login* alive = self.Get())
            alive->Submit();
    });

    // The text starts empty because login supplies it when there is something to report. Login
    // also receives the button's object apart from the popup, so it can treat the two separately.
    const Area message = AddPopup(*panel, "MessagePopup", { 900, 320 });
    login->m_connectionPopupMessage
        = message.Label("Text", { 40, 40, 820, 120 }, "", k_Label, WidgetKit::k_Ink, ui::EAlignment::MiddleCenter);
    ui::Button* back = message.Button("BackButton", { 330, 200, 240, 70 }, "BACK");
    On(*back, *login, &online::UI_Login::ClosePopup);
    login->m_connectionPopup = message.object.GetParent();
    login->m_connectionPopupBackButton = back->GetObject();
}

// Follows the login's pattern, but needs no services. The four text fields and the check box are
// handed to the component, which reads them when the create button calls OnCreateAccount.
void BuildCreateAccount(SceneObject& canvas)
{
    SceneObject* panel = FrontEndKit::AddScreen(canvas, "CreateAccount", SceneNameRefs::CreateNewAccountScreen);
    auto* account = panel->AddComponent<online::UI_CreateAccount>();
    FrontEndKit::BindEnterExit(*panel, *account);
    const Area area { *panel };
    AddTitle(area, "CREATE ACCOUNT");
    FrontEndKit::AddBackButton(*panel);

    ui::InputField* email = AddField(area, "Email", 170, "E-MAIL", k_EmailCharacters);
    ui::InputField* name = AddField(area, "Username", 300, "USERNAME", 31);
    ui::InputField* password = AddField(area, "Password", 430, "PASSWORD", k_PasswordCharacters, true);
    ui::InputField* confirm = AddField(area, "Confirm", 560, "CONFIRM PASSWORD", k_PasswordCharacters, true);
    account->m_emailLabel = email;
    account->m_nameLabel = name;
    account->m_pwdLabel = password;
    account->m_confirmPwdLabel = confirm;
    // The Tab order matches the rows from top to bottom and has to be changed with them. The terms
    // check box is not part of the chain.
    ChainTabs({ email, name, password, confirm });
    // The button's place derives from the e-mail row: AddField puts that field at 170 + 44 = 214
    // with height 64, and it ends at x = 560 + 800 = 1360. The button starts 20 further right.
    // Moving the row means moving this rectangle too.
    AddInformation<online::EmailPopup>(*panel, area, "EmailInfo", { 1380, 214, 64, 64 },
                                       "Your e-mail address is where the account's activation link and a "
                                       "password reset are sent. Other players never see it.");
    account->m_tosAgree = area.Check("Terms", { 560, 700, 800, 56 }, "I agree to the Terms & Conditions", nullptr);
    On(*area.Button("Create", { 560, 800, 800, 80 }, "CREATE ACCOUNT"), *account,
       &online::UI_CreateAccount::OnCreateAccount);

    const Area message = AddPopup(*panel, "MessagePopup", { 900, 320 });
    account->m_messagePopupText
        = message.Label("Text", { 40, 40, 820, 120 }, "", k_Label, WidgetKit::k_Ink, ui::EAlignment::MiddleCenter);
    On(*message.Button("BackButton", { 330, 200, 240, 70 }, "BACK"), *account, &online::UI_CreateAccount::ClosePopup);
    account->m_messagePopup = message.object.GetParent();
}

// Builds two views for one component: a waiting message and a result with an OK button. This
// screen gets no back button, so OK is the only control the player is given here.
void BuildConnecting(SceneObject& canvas)
{
    SceneObject* panel = FrontEndKit::AddScreen(canvas, "Connecting", SceneNameRefs::ConnectingScreen);
    auto* connecting = panel->AddComponent<online::UI_Connecting>();
    // The two timings come from constants of OnlineScreens, so code outside this function can
    // refer to the same values.
    connecting->m_minDisplayAmount = OnlineScreens::k_MinConnectingDisplay;
    connecting->m_connectionTimeout = OnlineScreens::k_ConnectionTimeout;
    FrontEndKit::BindEnterExit(*panel, *connecting);
    const Area area { *panel };

    SceneObject* waiting = area.Box("ConnectingView", { 460, 400, 1000, 200 });
    WidgetKit::AddImage(*waiting, FrontEndKit::k_Panel);
    connecting->m_connectingMessageNode = waiting;
    connecting->m_connectingMessageText = WidgetKit::AddLabel(*waiting, "", 40, WidgetKit::k_Ink);

    // The result box, 410 to 1510 across and 340 to 700 down, fully covers the place of the
    // waiting box. The two would overlap if both showed, which is why each is handed over as a
    // node of its own.
    SceneObject* result = area.Box("ResultView", { 410, 340, 1100, 360 });
    WidgetKit::AddImage(*result, FrontEndKit::k_Panel);
    // Passing the box's size makes the rectangles below relative to the box and not to the screen.
    // The OK button, for instance, is centred: (1100 - 280) / 2 = 410.
    const Area resultArea { *result, { 1100, 360 } };
    ui::Text* text
        = resultArea.Label("Text", { 40, 30, 1020, 200 }, "", 34, WidgetKit::k_Ink, ui::EAlignment::MiddleCenter);
    text->SetWrapping(true);
    connecting->m_networkMessageNode = result;
    connecting->m_networkMessageText = text;
    On(*resultArea.Button("OK", { 410, 260, 280, 70 }, "OK"), *connecting, &online::UI_Connecting::OnSelect);
}

// A pair of markers in one place: which one shows says whether the player is online.
void AddStatusMarkers(const Area& area, shell::UIP_GameSlot::PlayerPanel& panel)
{
    // There is also a third marker, "?", for a status that is not known. All three fill the same
    // rectangle, so no more than one should show at a time. They sit under one root so that the
    // whole group can be switched off together.
    SceneObject* root = area.Box("Status", { 410, 6, 140, 30 });
    const Area inside { *root, { 140, 30 } };
    panel.m_playerStatusIndicatorRoot = root;
    panel.m_playerStatusOnline = inside.Marker("Online", { 0, 0, 140, 30 }, "ONLINE", k_Online, 18);
    panel.m_playerStatusOffline = inside.Marker("Offline", { 0, 0, 140, 30 }, "OFFLINE", k_Offline, 18);
    panel.m_playerStatusUnknown = inside.Marker("Unknown", { 0, 0, 140, 30 }, "?", k_Blank, 18);
    // Hidden at first: a new entry shows no status until the slot turns the root on.
    root->SetActive(false);
}

}

// Starts from the entry of the local game list and adds what an online game needs: ratings, online
// status, a chat marker and more height. The lobby's list holds this function as its template, so
// each call must build a complete, independent entry.
online::UIP_OnlineGameSlot* OnlineScreens::MakeGameSlot(SceneObject& parent)
{
    SceneObject* root = LocalPlayScreens::AddGameSlotRoot(parent);
    auto* slot = root->AddComponent<online::UIP_OnlineGameSlot>();
    // Has to run before the rest: the banners looked up below and m_gameIDText are used at once
    // and must exist by then.
    LocalPlayScreens::BuildGameSlot(*root, *slot);
    slot->m_forfeitTextColor = k_Forfeit;
    // The names do two jobs. They find the banner objects in the entry, and their order sets the
    // index into m_playerPanels: 0 is US, 1 is USSR. Swapping them would put ratings and status on
    // the wrong player's panel.
    const char* sides[] = { "US", "USSR" };
    for (std::size_t i = 0; i < 2; ++i) {
        SceneObject* banner = root->Find(sides[i]);
        const Area inside { *banner, { 560, 126 } };
        shell::UIP_GameSlot::PlayerPanel& panel = slot->m_playerPanels[i];
        panel.m_playerRating
            = inside.Label("Rating", { 400, 48, 146, 36 }, "", 28, k_Muted, ui::EAlignment::MiddleRight);
        AddStatusMarkers(inside, panel);
    }
    // Online entries are taller: the status line of the game's state runs below both panels.
    const Vector2 size { LocalPlayScreens::k_GameSlotSize.x, LocalPlayScreens::k_GameSlotSize.y + 44 };
    root->GetComponent<ui::RectTransform>()->SetSizeDelta(size);
    // The line is placed again after the resize, measured against the new size. It covers 16 to
    // 1166 across, which leaves a gap of 14 before the chat marker at 1180.
    WidgetKit::Anchor(*slot->m_gameIDText->GetObject()->GetParent(), { 16, 150, 1150, 38 }, WidgetKit::k_TopLeft, size);
    const Area area { *root, size };
    slot->m_newChatIcon = area.Marker("NewChat", { 1180, 152, 140, 34 }, "NEW CHAT", FrontEndKit::k_Accent, 18);
    slot->m_newChatIcon->SetActive(false);
    return slot;
}

namespace {

// Builds one clickable line of chat. The width comes from the window it belongs to, while the
// height is fixed at 40.
online::ChatTextLine* MakeChatLine(SceneObject& parent, float width)
{
    SceneObject* root = WidgetKit::AddBox(parent, "Line", { 0, 0, width, 40 }, WidgetKit::k_TopLeft, { width, 40 });
    // The image is fully transparent: it gives the button a graphic as large as the line without
    // painting anything behind the text.
    ui::Image* face = WidgetKit::AddImage(*root, { 0, 0, 0, 0 }, true);
    auto* line = root->AddComponent<online::ChatTextLine>();
    ui::Text* text = WidgetKit::AddLabel(*root, "", 26, WidgetKit::k_Ink, ui::EAlignment::MiddleLeft);
    text->SetBold(false);
    text->SetRichText(true);
    line->m_text = text;
    auto* button = root->AddComponent<ui::Button>();
    button->SetTargetGraphic(face);
    WidgetKit::Bind(*button, *line, &online::ChatTextLine::OnClick);
    return line;
}

// The chat window's parts inside the window of the given size: its header, the scrolling lines,
// the entry field and its send button.
void FillChatWindow(online::Popup_Chat& chat, SceneObject& window, Vector2 size)
{
    // Serves both the wide lobby window and the narrow one in a game, so every position derives
    // from size. With 620 x 600 the lines take 70 to 500 down, the entry field starts at 514 and
    // ends at 580, and the send button spans 420 to 600 across.
    chat.m_PopupWindow = &window;
    chat.m_localChatColor = { 0.95f, 0.85f, 0.45f, 1 };
    chat.m_otherChatColor1 = { 0.55f, 0.8f, 1, 1 };
    chat.m_otherChatColor2 = { 0.6f, 1, 0.65f, 1 };
    const Area area { window, size };
    chat.m_PopupHeader = area.Label("Header", { 20, 10, size.x - 40, 50 }, "", k_Header, WidgetKit::k_Ink,
                                    ui::EAlignment::MiddleCenter);
    ui::ScrollView* view = nullptr;
    // Lines are 32 narrower than their list, which is size.x - 40 wide: 548 against 580 in a
    // window 620 wide.
    const float lineWidth = size.x - 72;
    const Rect linesRect { 20, 70, size.x - 40, size.y - 170 };
    SceneObject* lines = AddList(window, "Lines", linesRect, 2, &view);
    // AddList is not told the window's size, so the view is anchored again with it. Otherwise its
    // rectangle would not be tied to this window's own top left corner.
    WidgetKit::Anchor(*view->GetObject(), linesRect, WidgetKit::k_TopLeft, size);
    chat.m_ChatTextScrollView = view;
    chat.m_ChatTextPanel = lines;
    // Captures the width by value because the chat calls this long after the local variable is
    // gone.
    chat.m_lineTemplate = [lineWidth](SceneObject& content) { return MakeChatLine(content, lineWidth); };
    ui::InputField* entry = area.Input("Entry", { 20, size.y - 86, size.x - 240, 66 });
    entry->SetCharacterLimit(online::Popup_Chat::k_maxChatBytes);
    chat.m_ChatEntryField = entry;
    // Submitting the entry field and pressing the send button both end in SubmitChat, so sending
    // has a single path.
    entry->OnSubmitText.Add([self = scene::Handle<online::Popup_Chat>(&chat)](const std::string&) {
        if (online::Popup_Chat* alive = self.Get())
            alive->SubmitChat();
    });
    On(*area.Button("Send", { size.x - 200, size.y - 86, 180, 66 }, "SEND"), chat, &online::Popup_Chat::SubmitChat);
}

// Adds a tab and, if asked, a count badge and a chat icon on it. The last three pointers go
// together: only countBase is tested, so a caller passes all three or none. The lobby chat tab
// passes none.
ui::Toggle* AddTab(const Area& area, std::string name, float x, const std::string& label, ui::ToggleGroup* group,
                   scene::Handle<SceneObject>* countBase, scene::Handle<ui::Text>* countText,
                   scene::Handle<SceneObject>* newChat)
{
    ui::Toggle* tab = area.Check(name, { x, 150, 420, 60 }, label, group);
    if (countBase != nullptr) {
        const Area inside { *tab->GetObject(), { 420, 60 } };
        SceneObject* badge = inside.Marker("Count", { 350, 12, 56, 36 }, "", FrontEndKit::k_Accent, 22);
        *countBase = badge;
        *countText = badge->GetComponentInChildren<ui::Text>(true);
        // The badge and the icon start hidden and are left to the lobby, which reaches them
        // through the handles filled here. They sit side by side, the icon at 270 to 342 and the
        // badge at 350 to 406.
        badge->SetActive(false);
        SceneObject* icon = inside.Marker("NewChat", { 270, 12, 72, 36 }, "CHAT", k_Blue, 18);
        *newChat = icon;
        icon->SetActive(false);
    }
    return tab;
}

// The account's notification switches, opened from the lobby and filled as they open.
void BuildNotificationPopup(SceneObject& panel, const Area& area)
{
    // The component sits on the cover, the object that the two buttons below switch on and off.
    const Area popup = AddPopup(panel, "NotificationPopup", { 900, 520 });
    SceneObject* cover = popup.object.GetParent();
    auto* notifications = cover->AddComponent<online::UIP_NotificationPopup>();
    popup.Label("Title", { 40, 20, 820, 60 }, "NOTIFICATIONS", k_Header, WidgetKit::k_Ink,
                ui::EAlignment::MiddleCenter);
    notifications->m_DisplayEmail
        = popup.Label("Email", { 40, 90, 820, 50 }, "", k_Label, k_Muted, ui::EAlignment::MiddleCenter);
    // Pairs each label with the field that receives its toggle, so one loop can build them all.
    // The order matters as well: the position becomes the number given to SetData, 0 for E-mail, 1
    // for iOS and 2 for Android. A new entry belongs at the end unless SetData changes too.
    const std::pair<const char*, scene::Handle<ui::Toggle> online::UIP_NotificationPopup::*> switches[] = {
        { "E-mail", &online::UIP_NotificationPopup::m_ToggleEmail },
        { "iOS", &online::UIP_NotificationPopup::m_ToggleIOS },
        { "Android", &online::UIP_NotificationPopup::m_ToggleAndroid },
    };
    float y = 160;
    int32_t index = 0;
    for (const auto& [label, member] : switches) {
        ui::Toggle* toggle = popup.Check(std::string("Toggle") + label, { 200, y, 500, 56 }, label, nullptr);
        // The index is captured by value, so each toggle keeps its own number while the loop
        // counts on. The new state is ignored here; SetData learns only which switch changed.
        toggle->OnValueChanged.Add([self = scene::Handle<online::UIP_NotificationPopup>(notifications), index](bool) {
            if (online::UIP_NotificationPopup* alive = self.Get())
                alive->SetData(index);
        });
        (*notifications).*member = toggle;
        y += 70;
        ++index;
    }
    ui::Button* close = popup.Button("Close", { 330, 420, 240, 70 }, "CLOSE");
    close->OnClick.Add([cover = scene::Handle<SceneObject>(cover)] {
        if (SceneObject* alive = cover.Get())
            alive->SetActive(false);
    });
    ui::Button* open = area.Button("Notifications", { 1500, 60, 360, 60 }, "NOTIFICATIONS");
    WidgetKit::Anchor(*open->GetObject(), { 1500, 60, 360, 60 }, WidgetKit::k_TopRight);
    // Shows the popup first and then calls Setup, which runs again at each opening so that the
    // switches are filled anew. The two handles are checked separately.
    open->OnClick.Add([cover = scene::Handle<SceneObject>(cover),
                       notifications = scene::Handle<online::UIP_NotificationPopup>(notifications)] {
        if (SceneObject* alive = cover.Get())
            alive->SetActive(true);
        if (online::UIP_NotificationPopup* popup = notifications.Get())
            popup->Setup();
    });
}

void BuildNewsletter(SceneObject& canvas)
{
    SceneObject* panel = FrontEndKit::AddScreen(canvas, "Newsletter", SceneNameRefs::NewsletterSignup);
    auto* newsletter = panel->AddComponent<online::UI_Newsletter>();
    FrontEndKit::BindEnterExit(*panel, *newsletter);
    const Area area { *panel };
    AddTitle(area, "NEWSLETTER");
    FrontEndKit::AddBackButton(*panel);
    newsletter->m_inputField = AddField(area, "Email", 260, "E-MAIL", k_EmailCharacters);
    // The component keeps its toggles in a list; this screen adds a single one, the consent.
    newsletter->m_newsletterToggles.emplace_back(
        area.Check("Consent", { 560, 420, 800, 56 }, "I agree to the Terms of Service and Privacy Policy", nullptr));
    On(*area.Button("SignUp", { 560, 520, 800, 80 }, "SIGN UP"), *newsletter,
       &online::UI_Newsletter::OnNewsletterButtonPressed);

    const Area popup = AddPopup(*panel, "Popup", { 900, 360 });
    SceneObject* cover = popup.object.GetParent();
    newsletter->m_popupBase = cover;
    newsletter->m_popupTitle
        = popup.Label("Title", { 40, 20, 820, 60 }, "", k_Header, WidgetKit::k_Ink, ui::EAlignment::MiddleCenter);
    newsletter->m_popupMessage
        = popup.Label("Text", { 40, 100, 820, 120 }, "", k_Label, WidgetKit::k_Ink, ui::EAlignment::MiddleCenter);
    // The caption starts empty like the title and the message. All three texts are handed to the
    // component, so one popup can serve different outcomes.
    ui::Button* button = popup.Button("Button", { 330, 260, 240, 70 }, "");
    newsletter->m_popupButtonText = button->GetObject()->GetComponentInChildren<ui::Text>(true);
    // The popup hides on its button; the screen closes with it after a sent request.
    button->OnClick.Add([cover = scene::Handle<SceneObject>(cover)] {
        if (SceneObject* alive = cover.Get())
            alive->SetActive(false);
    });
    On(*button, *newsletter, &online::UI_Newsletter::OnPopupClose);
}

// The lobby is one panel with two contents in the same place, the game list and the chat, chosen
// by three tabs. The active and completed games share one list, so their tabs change what it holds
// and not which object shows.
void BuildLobby(SceneObject& canvas)
{
    SceneObject* panel = FrontEndKit::AddScreen(canvas, "OnlineLobby", SceneNameRefs::OnlineLobby);
    auto* lobby = panel->AddComponent<online::UI_OnlineLobby>();
    FrontEndKit::BindEnterExit(*panel, *lobby);
    const Area area { *panel };
    AddTitle(area, "ONLINE LOBBY");
    FrontEndKit::AddBackButton(*panel);
    lobby->m_userNameLabel = area.Label("UserName", { 60, 60, 500, 50 }, "", 36);
    lobby->m_userRatingLabel = area.Label("UserRating", { 60, 110, 500, 40 }, "", 28, k_Muted);

    SceneObject* tabs = WidgetKit::AddFolder(*panel, "Tabs");
    // The common group ties the three tabs together, so that choosing one releases the one chosen
    // before.
    auto* group = tabs->AddComponent<ui::ToggleGroup>();
    const Area tabArea { *tabs };
    lobby->m_Toggle_Chat = AddTab(tabArea, "ChatTab", 100, "LOBBY CHAT", group, nullptr, nullptr, nullptr);
    lobby->m_Toggle_ActiveGameList
        = AddTab(tabArea, "ActiveTab", 540, "ACTIVE GAMES", group, &lobby->m_ActiveListCountBase,
                 &lobby->m_ActiveListCountText, &lobby->m_ActiveListNewChatIcon);
    lobby->m_Toggle_CompletedGameList
        = AddTab(tabArea, "CompletedTab", 980, "COMPLETED GAMES", group, &lobby->m_CompleteListCountBase,
                 &lobby->m_CompleteListCountText, &lobby->m_CompleteListNewChatIcon);
    // Selects the starting tab without an event and before the callbacks are attached below. The
    // lobby's handler thus does not run while the panel is still half built.
    lobby->m_Toggle_ActiveGameList->SetIsOnWithoutNotify(true);
    // All three tabs call the same handler and pass themselves along, so the lobby can tell which
    // one changed. The flag is dropped: the call comes for a tab being switched off as well as on.
    for (ui::Toggle* toggle :
         { lobby->m_Toggle_Chat.Get(), lobby->m_Toggle_ActiveGameList.Get(), lobby->m_Toggle_CompletedGameList.Get() })
        toggle->OnValueChanged.Add([self = scene::Handle<online::UI_OnlineLobby>(lobby), toggle](bool) {
            if (online::UI_OnlineLobby* alive = self.Get())
                alive->OnToggleButtonPressed(*toggle);
        });

    SceneObject* listPanel = WidgetKit::AddFolder(*panel, "GameListPanel");
    lobby->m_Popup_GameList = listPanel;
    const Area listArea { *listPanel };
    lobby->m_GameListHeader = listArea.Label("Header", { 100, 220, 1300, 44 }, "GAME LIST", k_Header);
    ui::ScrollView* view = nullptr;
    online::UIC_OnlineGameList& list = lobby->m_onlineGameList;
    list.m_contentContainer = AddList(*listPanel, "Games", { 100, 270, 1600, 660 }, 12, &view);
    list.m_scrollView = view;
    // The list calls this for each entry it needs, which is why MakeGameSlot takes nothing but the
    // parent.
    list.m_gameSlotTemplate = &OnlineScreens::MakeGameSlot;
    SceneObject* empty = listArea.Box("NoGames", { 500, 560, 800, 80 });
    list.m_noGamesText = WidgetKit::AddLabel(*empty, "", 32, k_Muted);
    empty->SetActive(false);
    list.m_noGamesDisplay = empty;

    SceneObject* window = area.Box("Popup_Chat", { 100, 230, 1600, 700 });
    WidgetKit::AddImage(*window, FrontEndKit::k_Panel, true);
    auto* chat = window->AddComponent<online::Popup_Chat>();
    FillChatWindow(*chat, *window, { 1600, 700 });
    // The chat lies over the area of the game list. It starts hidden to agree with the active
    // games tab selected above.
    window->SetActive(false);
    lobby->m_Popup_Chat = chat;

    const std::pair<const char*, SceneNameRefs> screens[] = {
        { "CREATE GAME", SceneNameRefs::OnlineCreate },
        { "FIND GAME", SceneNameRefs::OnlineFindGame },
        { "QUICK MATCH", SceneNameRefs::QuickMatchScreen },
        { "FRIENDS", SceneNameRefs::FriendsScreen },
    };
    float x = 420;
    for (const auto& [label, target] : screens) {
        // The object's name includes the numeric value of its target, which keeps the four names
        // distinct. Reordering SceneNameRefs changes these names, so code should not look the
        // buttons up by a fixed one.
        ui::Button* button
            = area.Button(std::string("Open") + std::to_string(static_cast<int>(target)), { x, 960, 330, 70 }, label);
        WidgetKit::Anchor(*button->GetObject(), { x, 960, 330, 70 }, WidgetKit::k_Bottom);
        Push(*button, target);
        // The step is the button's width of 330 plus a gap of 20, giving 420, 770, 1120 and 1470;
        // the row ends at 1800.
        x += 350;
    }

    BuildNotificationPopup(*panel, area);

    // One popup serves the questions the lobby asks: the text is set by the lobby, and Yes and No
    // go to its two handlers.
    const Area confirm = AddPopup(*panel, "ConfirmPopup", { 900, 360 });
    lobby->m_confirmPopupText
        = confirm.Label("Text", { 40, 30, 820, 180 }, "", k_Label, WidgetKit::k_Ink, ui::EAlignment::MiddleCenter);
    On(*confirm.Button("Yes", { 150, 250, 260, 70 }, "YES"), *lobby, &online::UI_OnlineLobby::OnConfirmButtonPressed);
    On(*confirm.Button("No", { 490, 250, 260, 70 }, "NO"), *lobby, &online::UI_OnlineLobby::OnCancelButtonPressed);
    lobby->m_confirmPopup = confirm.object.GetParent();
}

// On the main menu's online button, a badge that shows while an online game waits for the player.
void AddGameWaitingIcon(SceneObject& canvas)
{
    // The main menu must already be on the canvas under exactly this path. If the button is not
    // found, the badge is left out and the other screens are unaffected.
    SceneObject* button = canvas.Find("MainMenu/Buttons/OnlinePlay");
    if (button == nullptr)
        return;
    const Vector2 size = button->GetComponent<ui::RectTransform>()->GetSizeDelta();
    const Area area { *button, size };
    // Placed from the button's size: 14 from the right edge, since 150 - 136 = 14, and centred in
    // height. A button 100 high would put it at (100 - 36) / 2 = 32.
    SceneObject* icon = area.Marker("GamesWaiting", { size.x - 150, (size.y - 36) / 2, 136, 36 }, "YOUR TURN",
                                    FrontEndKit::k_Accent, 18);
    // The component goes on the button and not on the icon, so it stays active while the icon it
    // controls is hidden.
    button->AddComponent<online::UI_GameWaitingIcon>()->m_gameWaitingIcon = icon;
}

}

// Adds the panels to a canvas that should already hold the main menu, because the last step looks
// for a button there. Only the login uses the services.
void OnlineScreens::Build(SceneObject& canvas, const FrontEndServices& services)
{
    BuildLogin(canvas, services);
    BuildCreateAccount(canvas);
    BuildConnecting(canvas);
    BuildLobby(canvas);
    BuildNewsletter(canvas);
    AddGameWaitingIcon(canvas);
}

// Builds the online part of a running game under hud and returns its chat through the interface
// the game knows. The component belongs to the object tree, so the caller does not own the pointer
// and must not use it once hud's objects are gone.
game::IPopup_Chat* OnlineScreens::BuildInGame(SceneObject& hud)
{
    SceneObject* root = WidgetKit::AddFolder(hud, "OnlinePlay");
    const Area area { *root };

    // The chat: a button that slides its panel out and back, the marker of unread lines on it.
    SceneObject* chatRoot = WidgetKit::AddFolder(*root, "InGameChat");
    // The chat sits on the outer folder and not on the sliding frame, as the toggle button and its
    // marker lie outside that frame. In the lobby it sits on the window itself.
    auto* chat = chatRoot->AddComponent<online::Popup_Chat>();
    const Vector2 size { 620, 600 };
    SceneObject* frame = WidgetKit::AddBox(*chatRoot, "ChatPanel", { 1180, 186, size.x, size.y }, WidgetKit::k_Top);
    WidgetKit::AddImage(*frame, FrontEndKit::k_Panel, true);
    // Must come before the lookup of the Animator below, which expects to find one on this frame.
    FrontEndKit::AddOpenCloseAnimation(*frame);
    auto* panel = frame->AddComponent<online::Chat_InGame_Panel>();
    panel->InGame_Chat = frame->GetComponent<platform::anim::Animator>();
    chat->m_PopupWindowIngamePanel = panel;
    FillChatWindow(*chat, *frame, size);
    // Colours travel along a chain: ColorBySuperPower holds the sets and points to Chat_Colors,
    // which points to the chat.
    auto* colors = frame->AddComponent<online::Chat_Colors>();
    colors->m_chat = chat;
    auto* sides = frame->AddComponent<board::ColorBySuperPower>();
    // The tints follow the side and not the seat. USSR is reddish and USA bluish whichever of them
    // is local, so the first pair is red then blue and the second blue then red.
    sides->m_chatReplacement = { .USSR_color_local = { 1, 0.75f, 0.7f, 1 },
                                 .USSR_color_opp = { 0.6f, 0.8f, 1, 1 },
                                 .USA_color_local = { 0.65f, 0.8f, 1, 1 },
                                 .USA_color_opp = { 1, 0.7f, 0.65f, 1 },
                                 .chat = colors };
    const Area chatArea { *chatRoot };
    ui::Button* toggle = chatArea.Button("ChatButton", { 1180, 136, 130, 44 }, "CHAT");
    WidgetKit::Anchor(*toggle->GetObject(), { 1180, 136, 130, 44 }, WidgetKit::k_Top);
    On(*toggle, *panel, &online::Chat_InGame_Panel::ButtonPressed);
    const Area toggleArea { *toggle->GetObject(), { 130, 44 } };
    // Hangs over the button's upper right corner on purpose: it ends at 136 on a button 130 wide
    // and starts 8 above its top.
    SceneObject* marker = toggleArea.Marker("NewChat", { 100, -8, 36, 26 }, "!", FrontEndKit::k_Accent, 18);
    chat->m_NewChatIndicator = marker;
    marker->SetActive(false);

    // The next game waiting for the player, and the popup of a lost connection.
    auto* listener = root->AddComponent<online::InGameNetworkListener>();
    ui::Button* next = area.Button("NextGame", { 1320, 136, 180, 44 }, "NEXT GAME");
    WidgetKit::Anchor(*next->GetObject(), { 1320, 136, 180, 44 }, WidgetKit::k_Top);
    On(*next, *listener, &online::InGameNetworkListener::HandleNextGameButtonPressed);
    listener->m_nextGameButton = next->GetObject();
    // Stands 10 to the left of the chat button, which starts at 1180, and is centred on the button
    // row: 139 + 19 = 158, the same as 136 + 22.
    SceneObject* waiting = area.Marker("GamesWaiting", { 1130, 139, 40, 38 }, "!", FrontEndKit::k_Accent, 22);
    WidgetKit::Anchor(*waiting, { 1130, 139, 40, 38 }, WidgetKit::k_Top);
    listener->m_gameWaitingIcon = waiting;
    const Area lost = AddPopup(*root, "ConnectionLost", { 800, 300 });
    listener->m_networkMessageText
        = lost.Label("Text", { 40, 40, 720, 100 }, "", k_Label, WidgetKit::k_Ink, ui::EAlignment::MiddleCenter);
    On(*lost.Button("OK", { 280, 190, 240, 70 }, "OK"), *listener,
       &online::InGameNetworkListener::HandleExitAfterNetworkDisconnect);
    // Both fields get the same object, so hiding the message popup also hides the listener's base.
    // The listener itself sits on the root, outside the popup, and stays active when the popup is
    // off.
    listener->m_networkMessagePopup = lost.object.GetParent();
    listener->m_base = lost.object.GetParent();
    return chat;
}

}
