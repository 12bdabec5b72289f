/*
 * Drives the login and account forms as a player would, by typing and clicking at object paths,
 * and compares what follows with tables of expected texts. Input that a form refuses must end in
 * its popup without a login or account call on the fake client. Accepted input must leave the
 * recorded call and move on to the connecting screen. There the tests deliver the server's answer
 * as an event, run a few frames and read the result text, so the connecting screen has to be
 * awaited before an answer is delivered.
 */
#include "online/UI_Connecting.h"
#include "online/UI_Login.h"
#include "tests/online/OnlineScreensFixture.h"
#include "tests/platform/store/TempFolder.h"

namespace online::test {
namespace {

using engine::records::EServerError;

class LoginScreenTest : public OnlineScreensTest
{
protected:
    static constexpr const char* k_Login = "/FrontEnd/Login";
    static constexpr const char* k_Account = "/FrontEnd/CreateAccount";

    // Paths are absolute from the scene root: "Email" becomes "/FrontEnd/Login/Email", and a
    // nested part such as "MessagePopup/Panel/Text" is joined in the same way.
    std::string Login(const std::string& part) const { return std::string(k_Login) + "/" + part; }
    std::string Account(const std::string& part) const { return std::string(k_Account) + "/" + part; }
    bool PopupShown() const { return Shown(Login("MessagePopup")); }
    std::string PopupText() const { return TextAt(Login("MessagePopup/Panel/Text")); }
    platform::ui::Toggle* Remember() const { return At<platform::ui::Toggle>(Login("Remember")); }
};

// The rows fix the order of the checks: with both fields empty the e-mail is complained about
// first, and a typed password does not change that. The popup is closed in each round, so a popup
// left over from the row before can't satisfy the next one.
TEST_F(LoginScreenTest, EmptyFieldsShowTheirMessageAndNeverReachTheFacade)
{
    const struct
    {
        const char* email;
        const char* password;
        const char* message;
    } cases[] = {
        { "", "", "Please enter a valid e-mail address." },
        { "", "secret", "Please enter a valid e-mail address." },
        { "ada@example.test", "", "Please enter a password." },
    };
    Open(Id::Login);
    for (const auto& c : cases) {
        Type(Login("Email"), c.email);
        Type(Login("Password"), c.password);
        Click(Login("LoginButton"));
        EXPECT_TRUE(PopupShown()) << c.email << "/" << c.password;
        EXPECT_EQ(PopupText(), c.message);
        Click(Login("MessagePopup/Panel/BackButton"));
        EXPECT_FALSE(PopupShown());
    }
    // Looked at once after the loop, so a call from one of the three rows would still be found
    // here.
    EXPECT_TRUE(m_Fake.Calls("NetworkSetLoginPassword").empty());
    EXPECT_TRUE(IsCurrent(Id::Login));
}

TEST_F(LoginScreenTest, ALoginGoesToTheFacadeAndOnToTheConnectingScreen)
{
    Open(Id::Login);
    Type(Login("Email"), "ada@example.test");
    Type(Login("Password"), "correct horse");
    Click(Login("LoginButton"));
    // Stops at a wrong count before the entry is indexed below. The login is expected in the
    // record right after the click, before the connecting screen has been awaited.
    const auto logins = m_Fake.Calls("NetworkSetLoginPassword");
    ASSERT_EQ(logins.size(), 1u);
    EXPECT_EQ(logins[0].Text(0), "ada@example.test");
    EXPECT_EQ(logins[0].Text(1), "correct horse");
    ASSERT_TRUE(AwaitScreen(Id::ConnectingScreen));
    EXPECT_EQ(TextAt("/FrontEnd/Connecting/ConnectingView"), UI_Connecting::k_ConnectingText);
    EXPECT_EQ(m_Fake.Calls("NetworkConnect").size(), 1u);
}

// The password is stored nowhere: "remember" keeps the e-mail, and the client's own saved session
// stands in for the password at the next login with that e-mail.
TEST_F(LoginScreenTest, RememberKeepsTheEmailAndNeverThePassword)
{
    struct Case
    {
        bool bRemember;
        int stored;
    };
    // The order matters: the remembered case runs last, so its stored e-mail and switch are what
    // the check with another e-mail after the loop starts from.
    for (const Case c : { Case { false, 0 }, Case { true, 1 } }) {
        Open(Id::Login);
        Type(Login("Email"), "ada@example.test");
        Type(Login("Password"), "correct horse");
        Remember()->SetIsOn(c.bRemember);
        // The screen is left without pressing the login button, so the preferences below have to
        // be written without a login being made.
        m_Screens->PopScene();
        Frames(40);
        // The default of -1 tells a key that was never written from a stored 0, which is what the
        // first case expects.
        EXPECT_EQ(m_Preferences.GetInt(UI_Login::k_RememberKey, -1), c.stored);
        EXPECT_EQ(m_Preferences.GetString(UI_Login::k_LastUsernameKey), "ada@example.test");
        // Looks for the password as plain text in the files directly inside the test's folder,
        // whichever file it might have ended up in.
        for (const auto& file : std::filesystem::directory_iterator(m_Folder.Path()))
            EXPECT_EQ(platform::test::ReadFile(file.path()).find("correct horse"), std::string::npos) << file.path();

        Open(Id::Login);
        EXPECT_EQ(At<platform::ui::InputField>(Login("Email"))->GetText(), "ada@example.test");
        EXPECT_EQ(At<platform::ui::InputField>(Login("Password"))->GetText(), "");
        EXPECT_EQ(Remember()->IsOn(), c.bRemember);
        // From here on the record holds only what the next click causes, so the expected count is
        // exactly 0 or 1.
        m_Fake.ClearCalls();
        Click(Login("LoginButton"));
        EXPECT_EQ(PopupShown(), !c.bRemember) << "a password is needed unless remembered";
        EXPECT_EQ(m_Fake.Calls("NetworkSetLoginPassword").size(), c.bRemember ? 1u : 0u);
        // Only the remembered case leaves the login screen. The other stays there with its popup
        // open, and waiting for the connecting screen would fail.
        if (c.bRemember)
            AwaitConnecting();
        m_Screens->GoToScene(Id::MainMenu);
        Frames(40);
    }
    // Another e-mail than the remembered one has no saved session.
    Open(Id::Login);
    // The password field is still empty and "remember" is still on; the changed e-mail alone makes
    // the password necessary again.
    Type(Login("Email"), "bob@example.test");
    m_Fake.ClearCalls();
    Click(Login("LoginButton"));
    EXPECT_TRUE(PopupShown());
    EXPECT_EQ(PopupText(), "Please enter a password.");
}

// The preferences are written before the screen opens, because it fills its fields from them on
// opening. Nothing is typed, so this login starts with an empty password and depends on the saved
// session.
TEST_F(LoginScreenTest, ARefusedSavedSessionAsksForThePassword)
{
    m_Preferences.SetInt(UI_Login::k_RememberKey, 1);
    m_Preferences.SetString(UI_Login::k_LastUsernameKey, "ada@example.test");
    Open(Id::Login);
    Click(Login("LoginButton"));
    AwaitConnecting();
    Deliver(EventType::Event_LoginError, static_cast<int32_t>(EServerError::E_NETWORK_ACCOUNT_ERROR));
    Frames(2);
    EXPECT_EQ(TextAt("/FrontEnd/Connecting/ResultView/Text"), UI_Connecting::k_SessionExpiredText);
    Click("/FrontEnd/Connecting/ResultView/OK");
    EXPECT_TRUE(AwaitScreen(Id::Login)) << "back to the login, to type the password";
}

// Here a password was typed, and the refusal is worded as a wrong name or password instead of an
// expired session. The form's popup isn't involved: the text comes from the connecting screen's
// result view.
TEST_F(LoginScreenTest, AWrongPasswordShowsItsMessage)
{
    Open(Id::Login);
    Type(Login("Email"), "ada@example.test");
    Type(Login("Password"), "wrong horse");
    Click(Login("LoginButton"));
    AwaitConnecting();
    Deliver(EventType::Event_LoginError, static_cast<int32_t>(EServerError::E_NETWORK_INCORRECT_PASSWORD));
    Frames(2);
    EXPECT_EQ(TextAt("/FrontEnd/Connecting/ResultView/Text"), "Invalid Username or Password.");
}

// The address is built anew at each call from the stored server and the current language, so one
// pointer serves all rows and the screen needn't be opened. A host with a port, also a bracketed
// IPv6 one, gives a page. A missing port, or a "/", "?" or "@" in the host, gives an empty string.
TEST_F(LoginScreenTest, TheForgottenPasswordPageIsOnTheChosenServerInTheLoadedLanguage)
{
    const auto* login = At<UI_Login>(k_Login);
    const struct
    {
        const char* server;
        const char* language;
        const char* page;
    } cases[] = {
        { "127.0.0.1:4433", "DE", "https://127.0.0.1:4433/reset_password.php?lang=DE" },
        { "play.example.test:8443", "EN", "https://play.example.test:8443/reset_password.php?lang=EN" },
        { "[::1]:4433", "EN", "https://[::1]:4433/reset_password.php?lang=EN" },
        { "", "EN", "" },
        { "no port", "EN", "" },
        { "evil.test/x?:1", "EN", "" },
        { "user@evil.test:1", "EN", "" },
    };
    for (const auto& c : cases) {
        m_Preferences.SetString(UI_Login::k_ServerKey, c.server);
        shell::LocalizationService::Instance().LocalizationLanguage(c.language);
        EXPECT_EQ(login->ResetPasswordUrl(), c.page) << c.server;
    }
    // The localization service is one shared instance, so the language is set back for the tests
    // that run after this one. The loop uses EXPECT, which lets a failed row still reach this
    // line.
    shell::LocalizationService::Instance().LocalizationLanguage("EN");
}

// Each row corrects just the field the row before was refused for, so its message belongs to the
// next check in line. "secret" against "Secret" shows that the confirmation is compared with
// regard to case.
TEST_F(LoginScreenTest, TheAccountFieldsAreCheckedInOrder)
{
    const struct
    {
        const char* email;
        const char* name;
        const char* password;
        const char* confirm;
        bool bTerms;
        const char* message;
    } cases[] = {
        { "", "", "", "", false, "Please enter a valid E-mail address" },
        { "a@b", "", "", "", false, "Please enter a Username" },
        { "a@b", "Ada", "", "", false, "Please enter a password" },
        { "a@b", "Ada", "secret", "Secret", false, "The Password and Confirmation fields do not match" },
        { "a@b", "Ada", "secret", "secret", false, "Agree to the Terms & Conditions to create an account" },
    };
    Open(Id::Login);
    Click(Login("CreateAccount"));
    ASSERT_TRUE(AwaitScreen(Id::CreateNewAccountScreen));
    for (const auto& c : cases) {
        Type(Account("Email"), c.email);
        Type(Account("Username"), c.name);
        Type(Account("Password"), c.password);
        Type(Account("Confirm"), c.confirm);
        At<platform::ui::Toggle>(Account("Terms"))->SetIsOn(c.bTerms);
        Click(Account("Create"));
        EXPECT_TRUE(Shown(Account("MessagePopup"))) << c.message;
        EXPECT_EQ(TextAt(Account("MessagePopup/Panel/Text")), c.message);
        Click(Account("MessagePopup/Panel/BackButton"));
    }
    EXPECT_TRUE(m_Fake.Calls("NetworkSetCreateAccount").empty());
}

TEST_F(LoginScreenTest, ACompleteAccountIsCreatedAndItsAnswersShown)
{
    const struct
    {
        EServerError code;
        const char* text;
        bool bToLogin;
    } cases[] = {
        { EServerError::E_NETWORK_DUPLICATE_USERNAME, "Username already in use.", false },
        { EServerError::E_NETWORK_DUPLICATE_EMAIL, "E-mail already in use.", false },
        { EServerError::E_NETWORK_ACCOUNT_CREATION_PENDING, "Please check your e-mail for your account information.",
          true },
    };
    for (const auto& c : cases) {
        // The rounds end on different screens, the login or the account form, so each one starts
        // again from the login.
        m_Screens->GoToScene(Id::Login);
        ASSERT_TRUE(AwaitScreen(Id::Login));
        Click(Login("CreateAccount"));
        ASSERT_TRUE(AwaitScreen(Id::CreateNewAccountScreen));
        Type(Account("Email"), "ada@example.test");
        Type(Account("Username"), "Ada");
        Type(Account("Password"), "correct horse");
        Type(Account("Confirm"), "correct horse");
        // A click flips the switch, so this relies on the terms being off when the form opens. If
        // they were still on from the round before, the click would turn them off and no account
        // would be sent.
        Click(Account("Terms"));
        m_Fake.ClearCalls();
        Click(Account("Create"));
        const auto accounts = m_Fake.Calls("NetworkSetCreateAccount");
        ASSERT_EQ(accounts.size(), 1u);
        // The call takes the e-mail, the password and then the name, which is not the order of the
        // fields on the form.
        EXPECT_EQ(accounts[0].Text(0), "ada@example.test");
        EXPECT_EQ(accounts[0].Text(1), "correct horse");
        EXPECT_EQ(accounts[0].Text(2), "Ada");
        AwaitConnecting();
        Deliver(EventType::Event_CreateAccountReply, static_cast<int32_t>(c.code));
        Frames(2);
        EXPECT_EQ(TextAt("/FrontEnd/Connecting/ResultView/Text"), c.text);
        Click("/FrontEnd/Connecting/ResultView/OK");
        EXPECT_TRUE(AwaitScreen(c.bToLogin ? Id::Login : Id::CreateNewAccountScreen)) << c.text;
    }
}

TEST_F(LoginScreenTest, TheInformationPopupsOpenOnTheirButtonAndCloseOnTheirOwn)
{
    const struct
    {
        Id screen;
        // These are strings that own their text, since the paths are put together at run time; a
        // plain pointer into such a temporary would dangle once the table is built.
        std::string button;
        std::string popup;
    } cases[] = {
        { Id::Login, Login("Help"), Login("HelpPopup") },
        { Id::CreateNewAccountScreen, Account("EmailInfo"), Account("EmailInfoPopup") },
    };
    for (const auto& c : cases) {
        m_Screens->GoToScene(c.screen);
        ASSERT_TRUE(AwaitScreen(c.screen));
        EXPECT_FALSE(Shown(c.popup));
        Click(c.button);
        EXPECT_TRUE(Shown(c.popup)) << c.button;
        Click(c.popup + "/Panel/Close");
        EXPECT_FALSE(Shown(c.popup)) << c.button;
    }
}

// One opened screen with a typed e-mail is drawn at two sizes of the same 16:9 shape, so the
// layout is exercised at both scales.
TEST_F(LoginScreenTest, SnapshotsOfTheLoginScreen)
{
    Open(Id::Login);
    Type(Login("Email"), "ada@example.test");
    EXPECT_GT(Snapshot("online-login-1920x1080", 1920, 1080), 8u);
    EXPECT_GT(Snapshot("online-login-1280x720", 1280, 720), 8u);
}

}
}
