// One player of the online end-to-end test: the app's front end on the build's libKelvorLib.so,
// played by mouse and keyboard through the event system against the server the test started. It
// creates its account on the account screen, follows the activation mail, logs in on the login
// screen, and talks in the lobby chat with the other player. Each step it completes is printed as
// a line on stdout; it exits 0 once every step is done, 1 at the first that is not.
//
//   online_player --name Ada --peer Boris --port 7000 --dir DIR [--first]
//
// DIR holds the server's cert.pem and outbox/. The first player speaks first; the other answers
// once it has read the first player's line.

#include "online/Popup_Chat.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Markup.h"
#include "protocol/MessageTypes.h"
#include "tests/scenes/FrontEndFixture.h"
#include "tests/server/TestClient.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <fstream>
#include <iostream>
#include <map>
#include <thread>

namespace {

using Id = game::IScreenManager::SceneNameRefs;
using platform::scene::SceneObject;

constexpr std::chrono::seconds k_StepLimit { 60 };
constexpr const char* k_Password = "correct horse";

// The front end of the fixture, driven outside a test: its steps wait on the real network.
class Player : public scenes::FrontEndOnRealLibrary
{
public:
    Player(std::string name, std::string peer, uint16_t port, std::filesystem::path dir, bool bFirst)
        : m_Name(std::move(name)), m_Peer(std::move(peer)), m_Port(port), m_Dir(std::move(dir)), m_bFirst(bFirst)
    { }

    int Play()
    {
        SetUp();
        const bool bDone = Run();
        TearDown();
        return bDone ? 0 : 1;
    }

private:
    void TestBody() override { }

    // As the server keeps it: in lower case.
    std::string Email() const
    {
        std::string email = m_Name + "@example.test";
        std::transform(email.begin(), email.end(), email.begin(), [](unsigned char c) { return std::tolower(c); });
        return email;
    }
    // The server keeps markup characters out of chat, so the line has none.
    std::string Line(const std::string& speaker) const { return "Hello from " + speaker + ", over"; }

    // Frames, each with a moment for the network, until the condition holds or the step's time is up.
    bool Await(const std::string& what, const std::function<bool()>& condition)
    {
        const auto deadline = std::chrono::steady_clock::now() + k_StepLimit;
        while (!condition()) {
            if (std::chrono::steady_clock::now() > deadline) {
                std::cout << "timed out: " << what << std::endl;
                return false;
            }
            Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        std::cout << what << std::endl;
        return true;
    }
    bool AwaitScreen(Id id, const std::string& what)
    {
        return Await(what, [this, id] { return IsCurrent(id); });
    }
    // Clicks into the field and types, as a player does.
    void TypeInto(const std::string& path, const std::string& text)
    {
        Click(path);
        m_Input.Text(text);
        Step();
    }
    std::string TextOf(const std::string& path) const
    {
        const SceneObject* object = Find(path);
        return object != nullptr ? object->GetComponentInChildren<platform::ui::Text>(true)->GetText() : "";
    }

    // The mailed activation link of this player's account, followed as its owner would.
    bool Activate()
    {
        std::string token;
        for (const auto& mail : std::filesystem::directory_iterator(m_Dir / "outbox")) {
            std::ifstream in(mail.path());
            const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            const std::size_t at = text.find("activate.php?token=");
            if (text.find("To: " + Email()) != std::string::npos && at != std::string::npos)
                token = text.substr(at + 19, protocol::k_SessionTokenChars);
        }
        if (token.empty())
            return false;
        try {
            server::test::TestClient client(m_Port, m_Dir / "cert.pem");
            client.Request({ { "type", "hello" }, { "version", protocol::k_ProtocolVersion } });
            return client.Request({ { "type", "activate" }, { "token", token } })["code"] == 0;
        } catch (const std::exception& error) {
            std::cout << "activation refused: " << error.what() << std::endl;
            return false;
        }
    }

    std::vector<std::string> ChatLines() const
    {
        std::vector<std::string> lines;
        const SceneObject* panel = Find("/FrontEnd/OnlineLobby/Popup_Chat/Lines/Viewport/Content");
        for (std::size_t i = 0; panel != nullptr && i < panel->GetChildCount(); ++i)
            lines.push_back(platform::ui::Markup::StripTags(
                panel->GetChild(i)->GetComponent<online::ChatTextLine>()->m_text->GetText()));
        return lines;
    }
    bool SawLine(const std::string& speaker)
    {
        return Await("read the line of " + speaker, [&] {
            for (const std::string& line : ChatLines())
                if (line.find(speaker + ": " + Line(speaker)) != std::string::npos)
                    return true;
            return false;
        });
    }
    bool Say()
    {
        TypeInto("/FrontEnd/OnlineLobby/Popup_Chat/Entry", Line(m_Name));
        Click("/FrontEnd/OnlineLobby/Popup_Chat/Send");

        return true;
    }

    bool Run()
    {
        const std::string account = "/FrontEnd/CreateAccount/";
        const std::string login = "/FrontEnd/Login/";
        const auto result = [this] { return TextOf("/FrontEnd/Connecting/ResultView/Text"); };
        return AwaitScreen(Id::MainMenu, "main menu")
            && (Click("/FrontEnd/MainMenu/Buttons/OnlinePlay"), AwaitScreen(Id::Login, "login screen"))
            && (Click(login + "CreateAccount"), AwaitScreen(Id::CreateNewAccountScreen, "account screen"))
            && (TypeInto(account + "Email", Email()), TypeInto(account + "Username", m_Name),
                TypeInto(account + "Password", k_Password), TypeInto(account + "Confirm", k_Password),
                Click(account + "Terms"), Click(account + "Create"), true)
            && Await("account created",
                     [&] { return result() == "Please check your e-mail for your account information."; })
            && (Click("/FrontEnd/Connecting/ResultView/OK"), AwaitScreen(Id::Login, "back at the login"))
            && Await("activated", [this] { return Activate(); })
            && (TypeInto(login + "Email", Email()), TypeInto(login + "Password", k_Password),
                Click(login + "LoginButton"), AwaitScreen(Id::OnlineLobby, "in the lobby"))
            && Await("own name shown", [this] { return TextOf("/FrontEnd/OnlineLobby/UserName") == m_Name; })
            && (Click("/FrontEnd/OnlineLobby/Tabs/ChatTab"),
                Await("lobby chat", [this] { return Find("/FrontEnd/OnlineLobby/Popup_Chat")->IsActiveInHierarchy(); }))
            && (m_bFirst ? Say() && SawLine(m_Name) && SawLine(m_Peer) : SawLine(m_Peer) && Say() && SawLine(m_Name));
    }

    std::string m_Name;
    std::string m_Peer;
    uint16_t m_Port;
    std::filesystem::path m_Dir;
    bool m_bFirst;
};

}

int main(int argc, char** argv)
{
    std::map<std::string, std::string> options;
    bool bFirst = false;
    for (int i = 1; i < argc; ++i) {
        const std::string name = argv[i];
        if (name == "--first")
            bFirst = true;
        else if (i + 1 < argc)
            options[name] = argv[++i];
    }
    for (const char* required : { "--name", "--peer", "--port", "--dir" })
        if (!options.contains(required)) {
            std::cerr << "online_player: " << required << " is missing\n";
            return 2;
        }
    const std::filesystem::path dir = options["--dir"];
    const std::string server = "127.0.0.1:" + options["--port"];
    ::setenv("KELVOR_SERVER", server.c_str(), 1);
    ::setenv("KELVOR_TRUST_FILE", (dir / "cert.pem").c_str(), 1);
    Player player(options["--name"], options["--peer"], static_cast<uint16_t>(std::stoi(options["--port"])), dir,
                  bFirst);
    return player.Play();
}
