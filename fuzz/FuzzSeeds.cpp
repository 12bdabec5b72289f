// Writes the seed corpora of the fuzz programs from the project's own writers: the saves, blobs,
// event batches and option lists of a short game between two easy computers, the frames the
// server and the client exchange about it, the stores' files and a picture. Each corpus is a
// folder named after its fuzz program under the folder given as the only argument.
#include "fuzz/FuzzRules.h"
#include "game/OfflineProfilesFile.h"
#include "game/ShortSaveFile.h"
#include "kelvorlib/api/GameSession.h"
#include "kelvorlib/api/WorldBlob.h"
#include "platform/store/CredentialStore.h"
#include "platform/store/PreferenceStore.h"
#include "protocol/Base64.h"
#include "protocol/FrameCodec.h"
#include "protocol/MessageSchema.h"
#include "protocol/MessageTypes.h"
#include "protocol/SeatViewMessage.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;
using kelvorlib::api::GameSession;
using kelvorlib::api::Seat;
using kelvorlib::api::WorldBlob;

// main sets this before the first seed function runs, since the seed functions build their output
// paths from it.
fs::path g_Root;

// Writes one seed file, replacing a file of the same name. size() is used as the byte count, so
// Bytes has to be a contiguous container of one-byte elements, such as a string or a vector of
// std::byte. A prefix of 0 to 255 goes in front as a single byte, for programs that take their
// first input byte as a setting; the default -1 leaves it out.
template <typename Bytes>
void Seed(const char* corpus, const std::string& name, const Bytes& bytes, int prefix = -1)
{
    // An ofstream creates no folders, so without this the first seed of a corpus would not be
    // written.
    fs::create_directories(g_Root / corpus);
    std::ofstream out(g_Root / corpus / name, std::ios::binary | std::ios::trunc);
    // Zero is a real prefix, used by the preferences and map seeds, so only negative values mean
    // none.
    if (prefix >= 0)
        out.put(static_cast<char>(prefix));
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Gives one message as wire bytes, ready to be joined with others into a stream. A body the codec
// does not encode becomes an empty string and adds nothing.
std::string Frame(const nlohmann::json& body)
{
    return protocol::FrameCodec::Encode(body).value_or(std::string());
}

// Seats a computer on both sides, ids 100 and 101, with default game parameters. The rules sit in
// a function static, so they outlive the session, and the program aborts there if the scripts do
// not load.
std::unique_ptr<GameSession> EasyGame(uint32_t seed)
{
    std::array<Seat, 2> seats;
    for (int i = 0; i < 2; ++i)
        seats[i] = { .m_PlayerId = 100 + i,
                     .m_Type = Seat::PlayerType::PlayerType_AI,
                     .m_Level = Seat::AIDifficultyLevel::AIDifficultyLevel_Easy,
                     .m_Name = i == 0 ? "Ussr" : "Usa",
                     .m_Avatars = {} };
    return GameSession::Start(fuzz::Rules(), engine::records::GameParameters {}, seats, seed);
}

// Plays one game and samples it along the way. Each sample goes to six corpora, so files with the
// same id show the same moment as events, blob, header and frames.
void GameSeeds()
{
    auto session = EasyGame(7);
    std::vector<std::byte> buffer(16384);
    int saved = 0;
    // Calls 0, 50 and so on to 550 are the sampled ones, twelve in all. One that yields no events
    // is not made up for, so there may be fewer than twelve samples.
    for (int call = 0; call < 600 && saved < 12; ++call) {
        const int32_t count = session->Update(buffer, {});
        if (call % 50 != 0 || count <= 0)
            continue;
        // The id takes the old value and the rest of the pass sees the new one: sample "0" works
        // with saved at 1.
        const std::string id = std::to_string(saved++);
        // The count takes four bytes in the machine's own order, and the whole buffer follows,
        // including what lies past the last event: 16388 bytes.
        std::vector<std::byte> batch(4);
        std::memcpy(batch.data(), &count, 4);
        batch.insert(batch.end(), buffer.begin(), buffer.end());
        Seed("game_events", id, batch);
        // The decoder's pacing byte: a few events a frame, every other batch dropped midway.
        batch.insert(batch.begin() + 4, static_cast<std::byte>((saved % 2) << 7 | saved));
        // With saved at 1 the inserted byte is 0x81, with 2 it is 0x02. As saved ends at 12 at
        // most, it never reaches bit 7. The game_events seed is written before the insert because
        // it has no such byte.
        Seed("event_decoder", id, batch);

        const std::vector<std::byte> blob = session->SaveBlob();
        Seed("world_blob", id, blob);
        Seed("base64", id, protocol::Base64Encode(blob));
        const auto header
            = game::ShortSaveFile::Write(session->Summary(static_cast<int32_t>(blob.size())), blob.size());
        Seed("short_save", id, header);

        std::string error;
        // The view message carries the unwrapped payload, while the world_blob seed keeps the blob
        // whole.
        const auto payload = WorldBlob::Unwrap(blob, WorldBlob::k_Version, error);
        protocol::SeatViewMessage view;
        view.m_GameId = 5;
        view.m_Seat = saved % 2;
        view.m_View.assign(payload->begin(), payload->end());
        view.m_Events.assign(buffer.begin(), buffer.begin() + 64);
        view.m_Timers.resize(2);
        nlohmann::json update = view.ToJson();
        update["type"] = protocol::msg::k_GameUpdate;
        // The same view goes out under two types; as a reply it also carries code and re.
        nlohmann::json resume = view.ToJson();
        resume["type"] = protocol::MessageSchema::ReplyType(protocol::msg::k_ResumeGame);
        resume["code"] = 0;
        resume["re"] = 3;
        Seed("frames_client", id, Frame(resume) + Frame(update), 255);
        // saved runs from 1 to 12 here, which under the FeedFrames rule means pieces of 2 to 13
        // bytes, so the frame is spread over many reads. The 255 above gives 256-byte pieces.
        Seed("frames_client", id + "-split", Frame(update), saved);
    }
}

void ProtocolSeeds()
{
    const std::string hello
        = Frame({ { "type", protocol::msg::k_Hello }, { "id", 1 }, { "version", protocol::k_ProtocolVersion } });
    const std::string login = Frame(
        { { "type", protocol::msg::k_Login }, { "id", 2 }, { "email", "a@b.c" }, { "password", "secret-words" } });
    const std::string move
        = Frame({ { "type", protocol::msg::k_Move }, { "id", 3 }, { "game_id", 5 }, { "position", 1 }, { "data", 0 } });
    Seed("frames_server", "session", hello + login + move, 255);
    // Pieces of 3 bytes, and no login between the hello and the move.
    Seed("frames_server", "split", hello + move, 2);
}

// Requests of both logged-in connections of the server_requests program (odd ids the first, even
// the second): a game created, joined, launched, resumed and moved in, then the social, chat,
// matchmaking and settings requests, and a forfeit with its result and a rematch.
void ServerSeeds()
{
    int64_t id = 2;
    // Picks the next id above the last one with the parity of the wanted connection: step 2 if the
    // last id already has it, else 1. From 2, a first-connection request gets 3, a
    // second-connection one then 4, and another of the second 6. The counter is shared by
    // reference, so ids keep rising across the three seeds.
    const auto request = [&id](bool second, nlohmann::json body) {
        id += (id % 2 == 0) == second ? 2 : 1;
        body["id"] = id;
        return Frame(body);
    };
    const nlohmann::json game { { "game_id", 1 } };
    // Takes body by value and merges more into the copy, so game can be reused for each request.
    const auto with = [](nlohmann::json body, const nlohmann::json& more) {
        body.update(more);
        return body;
    };
    std::string staging = request(false,
                                  { { "type", protocol::msg::k_CreateGame },
                                    { "max_players", 2 },
                                    { "invite", 0 },
                                    { "seconds", 2700 },
                                    { "flags", 0 },
                                    { "scenario", 0 },
                                    { "sides", 0 },
                                    { "influence", 0 } })
        + request(true, { { "type", protocol::msg::k_OpenGames } })
        + request(true, with({ { "type", protocol::msg::k_JoinGame } }, game))
        + request(false, with({ { "type", protocol::msg::k_LaunchGame } }, game));
    std::string play = staging;
    for (bool second : { false, true }) {
        play += request(second, with({ { "type", protocol::msg::k_ResumeGame } }, game));
        play += request(second, with({ { "type", protocol::msg::k_MonitorGame } }, game));
    }
    // The connections take turns, the first on even moves. Positions cycle through 0, 1, 2, and as
    // 2 and 3 share no factor, each connection tries all three: the first sends 0, 2, 1, the
    // second 1, 0, 2.
    for (int move = 0; move < 24; ++move)
        play += request(move % 2 == 1,
                        with({ { "type", protocol::msg::k_Move }, { "position", move % 3 }, { "data", 0 } }, game));
    play += request(false, { { "type", protocol::msg::k_GameLists } })
        + request(true, with({ { "type", protocol::msg::k_GameTimers } }, game))
        + request(false, with({ { "type", protocol::msg::k_ForfeitGame }, { "last_player", false } }, game))
        + request(true, with({ { "type", protocol::msg::k_GameResult } }, game))
        + request(false, with({ { "type", protocol::msg::k_RematchGame } }, game));
    Seed("server_requests", "game", play, 255);
    // The staging requests alone, without the moves; 7 means 8-byte pieces under the FeedFrames
    // rule.
    Seed("server_requests", "staging-split", staging, 7);

    // This stream stands by itself: it holds none of the staging requests, though its ids go on
    // from theirs.
    const std::string social = request(false, { { "type", protocol::msg::k_AddFriend }, { "username", "Boris" } })
        + request(true, { { "type", protocol::msg::k_AddFriendById }, { "user_id", 1 } })
        + request(false, { { "type", protocol::msg::k_Friends }, { "first", 0 } })
        + request(true, { { "type", protocol::msg::k_Profile }, { "user_id", 1 } })
        + request(false, { { "type", protocol::msg::k_OnlineStatus }, { "user_ids", { 1, 2 } } })
        + request(true, { { "type", protocol::msg::k_ChatSend }, { "channel", 0 }, { "text", "hello there" } })
        + request(false, { { "type", protocol::msg::k_ChatFetch }, { "channel", 0 }, { "first", 1 }, { "max", 8 } })
        + request(false, { { "type", protocol::msg::k_ChatPosition }, { "channel", 0 }, { "index", 1 } })
        + request(true,
                  { { "type", protocol::msg::k_RequestMatch },
                    { "spread", 200 },
                    { "wait", 600 },
                    { "seconds", 2700 },
                    { "flags", 0 },
                    { "scenario", 0 },
                    { "sides", 0 },
                    { "influence", 0 } })
        + request(false, { { "type", protocol::msg::k_MatchList } })
        + request(true, { { "type", protocol::msg::k_DeleteMatch }, { "request_id", 1 } })
        + request(false, { { "type", protocol::msg::k_NextGame }, { "scenario_flags", 1 }, { "card_flags", 0 } })
        + request(true, { { "type", protocol::msg::k_SetAvatars }, { "avatar0", 3 }, { "avatar1", 9 } })
        + request(false, { { "type", protocol::msg::k_GetNotifications } })
        + request(true, { { "type", protocol::msg::k_SetNotification }, { "index", 1 }, { "enabled", true } })
        + request(false, { { "type", protocol::msg::k_RemoveFriend }, { "user_id", 2 } })
        + request(true, { { "type", protocol::msg::k_Heartbeat } });
    Seed("server_requests", "social", social, 255);
}

void FileSeeds()
{
    using game::OfflineProfilesFile;
    std::vector<OfflineProfilesFile::MyProfile> profiles(2);
    profiles[0].data.name = "Ana";
    profiles[1].data.name = "Boris";
    for (auto& profile : profiles)
        profile.nameHash = OfflineProfilesFile::HashString(profile.data.name);
    // sizePerEntry holds the checksum of the list, not a size. It is computed after the name
    // hashes are filled in, and numEntries has to match the length of profiles.
    const OfflineProfilesFile::OfflineProfileHeader header {
        .id = 1, .numEntries = 2, .sizePerEntry = OfflineProfilesFile::ListChecksum(profiles), .lastUpdated = 0
    };
    Seed("offline_profiles", "two", OfflineProfilesFile::Write(header, profiles));

    // The Seed call above has already made g_Root, so the stores can put their file straight into
    // it.
    const fs::path scratch = g_Root / "scratch.json";
    {
        platform::store::PreferenceStore preferences(scratch);
        preferences.SetInt("MusicVolume", 7);
        preferences.SetFloat("Zoom", 1.5f);
        preferences.SetString("Language", "English");
        preferences.Save();
    }
    std::ifstream in(scratch, std::ios::binary);
    // The store has left its scope before its file is read back. The leading 0 marks preferences,
    // the 1 below credentials.
    Seed("stores", "preferences", std::string(std::istreambuf_iterator<char>(in), {}), 0);
    // Both stores use the same path, so the preferences have to go before the credential store
    // opens it.
    fs::remove(scratch);
    {
        platform::store::CredentialStore credentials(scratch);
        credentials.Set("password", "correct horse");
    }
    std::ifstream secrets(scratch, std::ios::binary);
    Seed("stores", "credentials", std::string(std::istreambuf_iterator<char>(secrets), {}), 1);
    fs::remove(scratch);
}

// Writes a 4 by 3 picture in one colour as PNG and BMP. SDL saves the files itself, past Seed, so
// the folder is made here. Surfaces live in main memory and need no SDL_Init.
void PictureSeed()
{
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 4, 3, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 200, 30, 30, 255));
    fs::create_directories(g_Root / "picture");
    IMG_SavePNG(surface, (g_Root / "picture" / "small.png").c_str());
    SDL_SaveBMP(surface, (g_Root / "picture" / "small.bmp").c_str());
    SDL_FreeSurface(surface);
}

void ScriptSeeds()
{
    using kelvorlib::data::ScriptLoader;
    for (std::size_t i = 0; i < ScriptLoader::k_ScriptNames.size(); ++i) {
        std::ifstream in(fs::path(KELVOR_SOURCE_DIR "/kelvorlib/scripts") / ScriptLoader::k_ScriptNames[i],
                         std::ios::binary);
        // The leading byte is the script's index in k_ScriptNames, so a change in that list's
        // order changes these seeds. A script that cannot be opened leaves a seed of that one
        // byte.
        Seed("rules_scripts", ScriptLoader::k_ScriptNames[i], std::string(std::istreambuf_iterator<char>(in), {}),
             static_cast<int>(i));
    }
}

// A fresh sandbox per input: the shipped scripts, and small chunks that reach the memory ceiling,
// the instruction budget and the copy of a global out of the state.
void SandboxSeeds()
{
    using kelvorlib::data::ScriptLoader;
    for (const char* name : ScriptLoader::k_ScriptNames) {
        std::ifstream in(fs::path(KELVOR_SOURCE_DIR "/kelvorlib/scripts") / name, std::ios::binary);
        Seed("lua_sandbox", name, std::string(std::istreambuf_iterator<char>(in), {}));
    }
    // Each pass keeps another 4096-byte string reachable from t, so the collector can free none of
    // them.
    Seed("lua_sandbox", "memory", std::string("local t = {} for i = 1, 1e9 do t[i] = string.rep('x', 4096) end"));
    // Runs forever while holding a single number, so memory use never stops it.
    Seed("lua_sandbox", "budget", std::string("local n = 0 while true do n = n + 1 end"));
    // Covers nested tables, integers, a text and a boolean in one global.
    Seed("lua_sandbox", "data", std::string("Database = { cards = { { id = 1, ops = 3, name = 'A' } }, flag = true }"));
    // The table contains itself, so a copy that simply followed references would never end.
    Seed("lua_sandbox", "cycle", std::string("Database = {} Database.self = Database"));
    // Found by this program: built-in work inside a loop outlasting the instruction budget, and a
    // text the state holds once copied out once for every reference to it.
    Seed("lua_sandbox", "builtin-loop", std::string("local t = {} for i = 1, 1e9 do tdofi= string.rep('x', 4096) end"));
    // The text is 1 MiB and is referenced 8192 times: one copy inside the state, but 8 GiB if
    // every reference were copied out.
    Seed("lua_sandbox", "copied-text",
         std::string("local s = string.rep('x', 1 << 20) Database = {} for i = 1, 8192 do Database[i] = s end"));
}

// The layout files as shipped; the first byte picks the reader (even: the map, odd: the table).
void LayoutSeeds()
{
    int reader = 0;
    for (const char* name : { "map.csv", "table.csv" }) {
        std::ifstream in(fs::path(KELVOR_SOURCE_DIR "/assets/layout") / name, std::ios::binary);
        // map.csv gets 0 and table.csv 1, so the order of the names decides which reader each file
        // meets.
        Seed("layouts", name, std::string(std::istreambuf_iterator<char>(in), {}), reader++);
    }
    // A place at NaN passed every range check of the table's reader.
    std::ifstream in(fs::path(KELVOR_SOURCE_DIR "/assets/layout") / "table.csv", std::ios::binary);
    std::string table(std::istreambuf_iterator<char>(in), {});
    const std::string place = "place,HUD_Upper,0,";
    // Swaps the 0 in the third column for nan and leaves the rest of the row alone. If the shipped
    // table no longer has this text, find returns npos and replace throws std::out_of_range.
    table.replace(table.find(place), place.size(), "place,HUD_Upper,nan,");
    Seed("layouts", "table-nan.csv", table, 1);
}

void CsvSeeds()
{
    // The + 1 drops the leading slash: joined with /, an absolute path would replace the source
    // folder instead of extending it. Both folders feed one flat corpus, so a file name found in
    // both keeps only the later content.
    for (const char* folder : { "/assets/localization", "/assets/layout" })
        for (const auto& entry : fs::directory_iterator(fs::path(KELVOR_SOURCE_DIR) / (folder + 1))) {
            std::ifstream in(entry.path(), std::ios::binary);
            Seed("csv", entry.path().filename().string(), std::string(std::istreambuf_iterator<char>(in), {}));
        }
}

}

int main(int argc, char** argv)
{
    // Anything but one argument ends the program before a file is written.
    if (argc != 2) {
        std::fprintf(stderr, "usage: fuzz_seeds FOLDER\n");
        return 2;
    }
    g_Root = argv[1];
    // Each function builds its own data, so their order does not matter once g_Root is set.
    GameSeeds();
    ProtocolSeeds();
    ServerSeeds();
    FileSeeds();
    PictureSeed();
    ScriptSeeds();
    SandboxSeeds();
    LayoutSeeds();
    CsvSeeds();
    return 0;
}
