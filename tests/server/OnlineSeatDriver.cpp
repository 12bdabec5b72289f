// One player of an online game driven through libKelvorLib.so's entry points, as the front end
// drives them: a process of its own, since the library holds one game at a time. The test that
// starts it reads its progress lines on stdout ("MOVE n", "OVER", "RATING before after") and its
// exit code (0 = every check held; the first failed check is printed as "FAIL ...").
//
//   OnlineSeatDriver create EMAIL PASSWORD NAME
//   OnlineSeatDriver host|guest EMAIL PASSWORD SEED
//
// The host creates a game and launches it once someone has joined; the guest joins the first
// open game. Both then play it to its end with random legal choices, ride out a server restart by
// logging in again and resuming, chat in the game's channel and read the rating change.

#include "engine/KelvorLib.h"
#include "engine/KelvorModule.h"
#include "engine/records/ENetworkGameState.h"
#include "engine/records/ENetworkUserState.h"
#include "engine/records/GameData.h"
#include "engine/records/GameEventReader.h"
#include "engine/records/GamePlayerRecords.h"
#include "engine/records/NetworkEvent.h"
#include "engine/records/NetworkRecords.h"
#include "engine/records/ShortSaveStruct.h"

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace {

using engine::KelvorLib;
using engine::records::ENetworkGameState;
using engine::records::ENetworkUserState;
using engine::records::NetworkEvent;
using engine::records::ShortSaveStruct;
using Clock = std::chrono::steady_clock;
using EventType = NetworkEvent::EventType;

constexpr auto k_StepTimeout = std::chrono::seconds(20);
constexpr auto k_GameTimeout = std::chrono::seconds(240);
constexpr int32_t k_EventBufferSize = 16384;

// _Exit skips destructors, exit handlers and stream flushing, so the message is flushed by hand
// first and the library gets no Shutdown call.
[[noreturn]] void Fail(const std::string& what)
{
    std::printf("FAIL %s\n", what.c_str());
    std::fflush(stdout);
    std::_Exit(1);
}

void Check(bool condition, const std::string& what)
{
    if (!condition)
        Fail(what);
}

// Stdout is usually fully buffered when it goes to a pipe, so without the flush the parent would
// see progress only in late blocks.
void Line(const std::string& text)
{
    std::printf("%s\n", text.c_str());
    std::fflush(stdout);
}

// Holds one player's login, random choices and view of the running game. Everything runs by
// polling: Pump moves the network client, UpdateGame moves the game, and OnOptions stores the
// choices the library reports. Host or Guest logs in and reaches a game; Play then enters it,
// answers each stored list once the game has loaded, and finishes with chat and ratings. m_bLost,
// set in Pump, sends Play through Reconnect and Enter again.
class SeatDriver
{
public:
    SeatDriver(std::string email, std::string password, uint32_t seed)
        : m_Email(std::move(email)), m_Password(std::move(password)), m_Random(seed)
    {
        // The options listener is a plain function pointer with no argument for an object, so it
        // finds the driver here; a second driver would take over the callbacks.
        s_Driver = this;
    }

    void CreateAccount(const std::string& name)
    {
        KelvorLib::NetworkSetCreateAccount(m_Email.c_str(), m_Password.c_str(), name.c_str());
        KelvorLib::NetworkConnect("");
        const auto reply = WaitFor(EventType::Event_CreateAccountReply);
        Check(reply == 9, "account creation answers E_NETWORK_ACCOUNT_CREATION_PENDING, got " + std::to_string(reply));
    }

    void Host()
    {
        LogIn();
        std::array<uint32_t, 2> invited { 0, 0 };
        engine::records::GameParameters parameters;
        parameters.chooseSidesMethod = engine::records::EChooseSidesMethod::RANDOM;
        const auto bytes = engine::records::ToBytes(parameters);
        // The 86400 seconds are the 24 hours that OnLoaded later checks the local clock against.
        KelvorLib::NetworkCreateGame(2, invited.data(), 86400, bytes.data(), static_cast<int32_t>(bytes.size()));
        Check(WaitFor(EventType::Event_CreateGameReply) == 0, "the game is created");
        // A staged game can be listed before anyone has joined, so launching waits until the
        // second seat has a user and that user is ready.
        const ShortSaveStruct staged = WaitForGame([](const ShortSaveStruct& game) {
            return game.gameState == ENetworkGameState::E_GAMESTATE_STAGING && game.player2ID != 0
                && game.player2State == static_cast<uint16_t>(ENetworkUserState::E_USERSTATE_READY);
        });
        KelvorLib::NetworkLaunchGame(static_cast<uint32_t>(staged.gameID));
        Play(staged.gameID);
    }

    void Guest()
    {
        LogIn();
        int32_t gameId = 0;
        // The list is requested afresh on each round, since the host may create its game after the
        // guest has logged in. The refresh event is awaited before the list is read.
        Until("an open game to join", [&] {
            KelvorLib::NetworkRefreshAvailableGames();
            WaitFor(EventType::Event_AvailableGamesRefreshed);
            std::vector<std::byte> buffer(128 * ShortSaveStruct::k_Size);
            const int32_t count = KelvorLib::NetworkGetAvailableGames(buffer.data(), 128);
            if (count > 0)
                gameId = engine::records::ReadRecord<ShortSaveStruct>(buffer).gameID;
            return count > 0;
        });
        KelvorLib::NetworkJoinGame(gameId);
        Check(WaitFor(EventType::Event_JoinGameReply) == 0, "the join is accepted");
        Play(gameId);
    }

private:
    static void OnOptions(int32_t, const char*, int32_t count, const void* options)
    {
        // The records are copied into m_List, so Answer can read them after this call has
        // returned. An empty list also raises the flag, but Play answers only when there is
        // something to choose.
        s_Driver->m_List = engine::records::ReadRecords<engine::records::GameOption>(
            { static_cast<const std::byte*>(options),
              static_cast<std::size_t>(count) * engine::records::GameOption::k_Size },
            count);
        s_Driver->m_bNewList = true;
    }

    // Pumps the client once; answers the events it handed out.
    std::vector<NetworkEvent> Pump()
    {
        std::array<std::byte, 32 * NetworkEvent::k_Size> buffer {};
        const int32_t count = KelvorLib::NetworkUpdate(buffer.data(), 32);
        auto events = engine::records::ReadRecords<NetworkEvent>(buffer, count);
        // A loss is remembered here because callers look only for their own event types; the flag
        // stays set until LogIn or Reconnect clears it.
        for (const NetworkEvent& event : events)
            m_bLost |= event.type == EventType::Event_ConnectionLost;
        return events;
    }

    void Until(const std::string& what, const std::function<bool()>& done)
    {
        const auto deadline = Clock::now() + k_StepTimeout;
        while (!done()) {
            Check(Clock::now() < deadline, "timed out waiting for " + what);
            Pump();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }

    // Returns the data of the first matching event, which for replies is the result code. Fail
    // never returns, so the timeout path needs no value.
    int32_t WaitFor(EventType type)
    {
        const auto deadline = Clock::now() + k_StepTimeout;
        while (Clock::now() < deadline) {
            for (const NetworkEvent& event : Pump())
                if (event.type == type)
                    return event.data;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        Fail("timed out waiting for network event " + std::to_string(static_cast<int>(type)));
    }

    ShortSaveStruct WaitForGame(const std::function<bool(const ShortSaveStruct&)>& match)
    {
        std::optional<ShortSaveStruct> found;
        Until("a game in the active list", [&] {
            std::vector<std::byte> buffer(64 * ShortSaveStruct::k_Size);
            const int32_t count = KelvorLib::NetworkGetActiveGames(buffer.data(), 64);
            for (const ShortSaveStruct& game : engine::records::ReadRecords<ShortSaveStruct>(buffer, count))
                if (match(game))
                    found = game;
            return found.has_value();
        });
        return *found;
    }

    void LogIn()
    {
        KelvorLib::NetworkSetLoginPassword(m_Email.c_str(), m_Password.c_str());
        KelvorLib::NetworkConnect("");
        Until("the login", [&] {
            for (const NetworkEvent& event : Pump()) {
                Check(event.type != EventType::Event_LoginError,
                      "login refused with code " + std::to_string(event.data));
                if (event.type == EventType::Event_LoginComplete)
                    return true;
            }
            return false;
        });
        m_bLost = false;
    }

    // After a lost connection: log in again (by the session token) until the server is back.
    void Reconnect()
    {
        KelvorLib::ExitCurrentGame();
        const auto deadline = Clock::now() + k_StepTimeout;
        while (true) {
            Check(Clock::now() < deadline, "the server comes back");
            // The inner loop ends as soon as a loss is seen, so a flag left from the last attempt
            // would stop this one before its first pump.
            m_bLost = false;
            KelvorLib::NetworkSetLoginPassword(m_Email.c_str(), m_Password.c_str());
            KelvorLib::NetworkConnect("");
            // Each attempt gets two seconds, or less if the connection drops. A server that stays
            // silent thus allows about ten tries within the 20 second limit.
            for (auto until = Clock::now() + std::chrono::seconds(2); Clock::now() < until && !m_bLost;) {
                for (const NetworkEvent& event : Pump())
                    if (event.type == EventType::Event_LoginComplete)
                        return;
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            }
            // Ends the failed attempt before the next NetworkConnect; the pause keeps quick
            // refusals from turning into a busy loop.
            KelvorLib::NetworkDisconnect();
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
    }

    void Enter(int32_t gameId)
    {
        KelvorLib::NetworkResumeGame(gameId);
        KelvorLib::SetGameOptionsListener(&SeatDriver::OnOptions);
        Check(KelvorLib::GetIsOnlineGame() == 1, "the resumed game is an online game");
        Check(KelvorLib::GetCurrentGameID() == static_cast<uint32_t>(gameId), "the current game id is the game's");
        Check(KelvorLib::GetIsHotseatGame() == 0 && KelvorLib::GetIsTutorialGame() == 0,
              "an online game is no hotseat or tutorial");
        // The old list and flags are cleared before the resend, since OnOptions may fill them
        // during that call and clearing afterwards would discard the new list. m_LogCount is kept,
        // because OnLoaded compares the resumed game with it.
        m_bLoaded = false;
        m_bNewList = false;
        m_List.clear();
        KelvorLib::ResendGameOptionsList();
    }

    // Decodes one batch; answers whether the game is over.
    bool ReadBatch(const std::vector<std::byte>& buffer, int32_t count)
    {
        engine::records::GameEventReader reader(buffer, count);
        bool over = false;
        while (const auto event = reader.Next()) {
            using Type = engine::records::GameEvent::EventType;
            // Progress of 2.0 or more counts as loaded; until then m_bLoaded stays unset and Play
            // holds back its answers.
            if (event->type == Type::LoadProgress
                && engine::records::GameEventReader::As<engine::records::GameEvent::LoadProgress>(*event).progress
                    >= 2.0f)
                OnLoaded();
            Check(event->type != Type::CommitPlayerDecision, "an online game never asks for a commit");
            over |= event->type == Type::GameOver;
        }
        return over;
    }

    void OnLoaded()
    {
        m_bLoaded = true;
        // In an online game the local player index is the user id rather than a seat number, and
        // GetGamePlayerTimer below takes that same value.
        Check(KelvorLib::GetLocalPlayerIndex() == static_cast<int32_t>(KelvorLib::NetworkGetLocalID()),
              "the local player is the logged-in user");
        // A game rebuilt after a restart goes on from where it stood, never from before.
        const int32_t logCount = KelvorLib::GetGameTurnLogCount();
        // m_LogCount is the highest count seen after one of this player's answers, and 0 on the
        // first entry. With 12 logged before a restart, 11 afterwards fails and 13 passes, since
        // the opponent may have moved.
        Check(logCount >= m_LogCount,
              "the resumed game has all its logged moves: " + std::to_string(logCount) + " < "
                  + std::to_string(m_LogCount));
        engine::records::GamePlayerTimer timer;
        std::array<std::byte, 256> record {};
        KelvorLib::GetGamePlayerTimer(KelvorLib::GetLocalPlayerIndex(), record.data(), 256);
        timer = engine::records::ReadRecord<engine::records::GamePlayerTimer>(record);
        Check(timer.userID == KelvorLib::NetworkGetLocalID() && timer.timerHours <= 24,
              "the local clock comes from the server");
    }

    void Answer()
    {
        // Cleared before the selection, because the next list can arrive inside the calls below;
        // clearing it later would lose that list and stall the game.
        m_bNewList = false;
        std::vector<int32_t> visible;
        // Collects positions in the full list, not positions among the visible options. With four
        // options of which 0 and 2 are hidden, visible is {1, 3}; a draw of 5 gives 5 % 2 = 1 and
        // so position 3.
        for (std::size_t i = 0; i < m_List.size(); ++i)
            if (!m_List[i].isHidden)
                visible.push_back(static_cast<int32_t>(i));
        // When every option is hidden, any of them may be picked, so the game still moves on.
        if (visible.empty())
            for (std::size_t i = 0; i < m_List.size(); ++i)
                visible.push_back(static_cast<int32_t>(i));
        const int32_t position = visible[m_Random() % visible.size()];
        KelvorLib::SelectGameOption(position);
        // Half the time the way the magnified card panel does it: the next list before the call returns.
        if (m_Random() % 2 == 0)
            KelvorLib::ForceUpdateStateMachineInput(nullptr, 0);
        m_LogCount = std::max(m_LogCount, KelvorLib::GetGameTurnLogCount());
        Line("MOVE " + std::to_string(++m_Moves));
    }

    void Play(int32_t gameId)
    {
        // The guest can get here before the host has launched, so the playing state is awaited
        // before the game is resumed.
        WaitForGame([&](const ShortSaveStruct& game) {
            return game.gameID == gameId && game.gameState == ENetworkGameState::E_GAMESTATE_PLAYING;
        });
        Enter(gameId);
        std::vector<std::byte> buffer(k_EventBufferSize);
        const auto deadline = Clock::now() + k_GameTimeout;
        bool over = false;
        while (!over) {
            Check(Clock::now() < deadline, "the game ends in time");
            Pump();
            if (m_bLost) {
                Line("RECONNECT");
                Reconnect();
                Enter(gameId);
                continue;
            }
            const int32_t count = KelvorLib::UpdateGame(buffer.data(), k_EventBufferSize);
            over = ReadBatch(buffer, count);
            // An answer needs a loaded game and a list not yet answered, so each list is used
            // once. The sleep applies only after an empty batch, so a backlog of events is drained
            // without delay.
            if (!over && m_bLoaded && m_bNewList && !m_List.empty())
                Answer();
            else if (count == 0)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        Line("OVER");
        Chat(gameId);
        Ratings(gameId);
        KelvorLib::NetworkGameFinished();
        KelvorLib::ExitCurrentGame();
        Check(KelvorLib::GetIsOnlineGame() == 0, "leaving the game ends it in the library");
    }

    void Chat(int32_t gameId)
    {
        const auto channel = static_cast<uint32_t>(gameId);
        const std::string text = "gg " + m_Email;
        KelvorLib::NetworkSubmitChatMessage(channel, static_cast<uint32_t>(text.size()), text.c_str());
        Until("both players' messages in the game's channel", [&] {
            if (KelvorLib::NetworkGetChatChannelMessageCount(channel) < 2)
                return false;
            std::vector<std::byte> buffer(8192);
            const uint32_t count = KelvorLib::NetworkGetChatChannelMessageList(channel, 1, 32, buffer.data(), 8192);
            const auto entries
                = engine::records::ReadRecords<engine::records::GameData::ChatChannelMessageEntry>(buffer, count);
            bool own = false;
            bool other = false;
            for (const auto& entry : entries) {
                // Its own text must match in full; the other player's email is unknown here, so
                // that message is recognised by a different user id and the shared "gg " prefix.
                own |= entry.chatUserID == KelvorLib::NetworkGetLocalID() && entry.chatMessage == text;
                other |= entry.chatUserID != KelvorLib::NetworkGetLocalID() && entry.chatMessage.starts_with("gg ");
            }
            return own && other;
        });
    }

    void Ratings(int32_t gameId)
    {
        engine::records::NetworkGameResultData result;
        Until("the game's result", [&] {
            std::array<std::byte, 256> buffer {};
            if (KelvorLib::NetworkGetGameResultData(static_cast<uint32_t>(gameId), buffer.data(), 256) == 0)
                return false;
            result = engine::records::ReadRecord<engine::records::NetworkGameResultData>(buffer);
            return true;
        });
        for (const auto& player : result.result_player_data) {
            // The change is checked for each player in the result, but only the local user's
            // ratings are printed.
            Check(player.initialRating != player.updatedRating, "every rating changes at the end");
            if (player.userID == KelvorLib::NetworkGetLocalID())
                Line("RATING " + std::to_string(player.initialRating) + " " + std::to_string(player.updatedRating));
        }
    }

    std::string m_Email;
    std::string m_Password;
    // The seed fixes the sequence of draws; Answer takes two per list, one for the option and one
    // for the way of updating.
    std::mt19937 m_Random;
    std::vector<engine::records::GameOption> m_List;
    bool m_bNewList { false };
    bool m_bLoaded { false };
    bool m_bLost { false };
    int m_Moves { 0 };
    int32_t m_LogCount { 0 };

    static SeatDriver* s_Driver;
};

SeatDriver* SeatDriver::s_Driver = nullptr;

}

int main(int argc, char** argv)
{
    if (argc != 5) {
        std::fprintf(stderr, "usage: OnlineSeatDriver create|host|guest EMAIL PASSWORD NAME|SEED\n");
        return 2;
    }
    const std::string mode = argv[1];
    engine::KelvorModule::UseModule(KELVOR_BINARY_DIR "/lib/libKelvorLib.so");
    KelvorLib::Initialize(KELVOR_SOURCE_DIR "/kelvorlib/scripts", 1);
    KelvorLib::NetworkCreate();
    // In create mode the last argument is a name, so a fixed seed is used; that mode draws no
    // choices.
    SeatDriver driver(argv[2], argv[3],
                      mode == "create" ? 1u : static_cast<uint32_t>(std::strtoul(argv[4], nullptr, 10)));
    if (mode == "create")
        driver.CreateAccount(argv[4]);
    else if (mode == "host")
        driver.Host();
    else if (mode == "guest")
        driver.Guest();
    else
        return 2;
    KelvorLib::NetworkDisconnect();
    KelvorLib::Shutdown();
    // A failed check ends the process earlier, so this line appears only after a full run and the
    // library's shutdown.
    Line("DONE");
    return 0;
}
