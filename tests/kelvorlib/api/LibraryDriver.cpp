/*
 * Implements the test driver that stands between the tests and the library's call surface. Update
 * runs one UpdateGame, decodes the batch and turns commit requests and game over into flags;
 * option lists and saves arrive separately through static callbacks that find the driver by
 * s_Current. The pump methods repeat Update until a flag is raised, and Select, Commit, Revert and
 * the start methods lower flags before calling the library. Only one driver may exist at a time,
 * because the callbacks share that single pointer.
 */
#include "tests/kelvorlib/api/LibraryDriver.h"

#include "engine/KelvorLib.h"
#include "engine/KelvorModule.h"
#include "engine/RecordBuffer.h"
#include "engine/records/GameData.h"
#include "engine/records/InstanceType.h"

#include <gtest/gtest.h>

namespace kelvorlib::api::test {

namespace {

using engine::KelvorLib;
using engine::RecordBuffer;
using engine::records::InstanceType;
namespace GameEvent = engine::records::GameEvent;
namespace GameData = engine::records::GameData;

// Names the call during which a callback runs, for the tests of when lists may arrive.
class During
{
public:
    During(std::string& slot, const char* name) : m_Slot(slot) { m_Slot = name; }
    // Writes the fixed outside text and does not restore an earlier name, so these scopes must not
    // be nested. The slot is held by reference and must outlive the object.
    ~During() { m_Slot = "(outside any call)"; }

private:
    std::string& m_Slot;
};

}

LibraryDriver* LibraryDriver::s_Current = nullptr;

LibraryDriver::LibraryDriver() : m_Buffer(k_BufferSize)
{
    // Set before the callbacks are registered, because they dereference it without a check. The
    // module is chosen before Initialize, which is the first call made through it.
    s_Current = this;
    engine::KelvorModule::UseModule(KELVOR_BINARY_DIR "/lib/libKelvorLib.so");
    KelvorLib::Initialize(KELVOR_SOURCE_DIR "/kelvorlib/scripts", 4);
    KelvorLib::SetGameOptionsListener(&LibraryDriver::OnOptions);
    KelvorLib::SetSaveDataFunc(&LibraryDriver::OnSave);
}

LibraryDriver::~LibraryDriver()
{
    // The game ends first, the callbacks are removed next, and s_Current is cleared last, so a
    // callback made during the exit still finds a live driver.
    KelvorLib::ExitCurrentGame();
    KelvorLib::SetGameOptionsListener(nullptr);
    KelvorLib::SetSaveDataFunc(nullptr);
    KelvorLib::Shutdown();
    s_Current = nullptr;
}

std::array<engine::records::AppPlayerData, 2> LibraryDriver::Players(PlayerType first, PlayerType second)
{
    std::array<engine::records::AppPlayerData, 2> players;
    players[0] = { .id = k_PlayerIds[0], .userAvatars = { 1, 2 }, .playerType = first, .name = "First" };
    players[1] = { .id = k_PlayerIds[1], .userAvatars = { 3, 4 }, .playerType = second, .name = "Second" };
    return players;
}

void LibraryDriver::StartGame(uint32_t seed, engine::records::EChooseSidesMethod sides, PlayerType first,
                              PlayerType second)
{
    // Parameters other than the choice of sides keep their defaults.
    engine::records::GameParameters parameters;
    parameters.chooseSidesMethod = sides;
    StartGame(parameters, seed, first, second);
}

void LibraryDriver::StartGame(const engine::records::GameParameters& parameters, uint32_t seed, PlayerType first,
                              PlayerType second)
{
    // Reset before the library is called, so anything it reports during the start belongs to the
    // new game. Events, deliveries and the batch number run on from one game to the next.
    m_bNewList = m_bCommitAsked = m_bGameOver = false;
    m_Selections = 0;
    m_Saves.clear();
    KelvorLib::StartGame(parameters, Players(first, second), seed);
}

void LibraryDriver::Resume(const std::vector<std::byte>& blob, int32_t version)
{
    // Unlike StartGame, this keeps the saves and the selection count, so saves made after a resume
    // go on counting from the earlier total.
    m_bNewList = m_bCommitAsked = m_bGameOver = false;
    m_List.clear();
    // An empty blob is passed as a null pointer with size 0, since data() of an empty vector need
    // not be null.
    KelvorLib::ResumeGame(blob.empty() ? nullptr : blob.data(), static_cast<int32_t>(blob.size()), version);
}

void LibraryDriver::OnOptions(int32_t, const char*, int32_t count, const void* options)
{
    LibraryDriver& self = *s_Current;
    // A null pointer or a count of 0 or less gives an empty byte range, so no memory behind
    // options is read. With 3 options the range is 3 times k_Size bytes.
    const std::size_t n = options != nullptr && count > 0 ? static_cast<std::size_t>(count) : 0;
    self.m_List = engine::records::ReadRecords<engine::records::GameOption>(
        { static_cast<const std::byte*>(options), n * engine::records::GameOption::k_Size }, count);
    // An empty delivery lowers the flag, so a raised flag means List() has at least one entry. The
    // delivery is still recorded below.
    self.m_bNewList = !self.m_List.empty();
    self.m_Deliveries.push_back({ self.m_During, self.m_List });
}

void LibraryDriver::OnSave(const void* blob, int32_t size, const void* summary)
{
    const auto* bytes = static_cast<const std::byte*>(blob);
    // The blob is copied and the summary decoded during the callback, so a Save does not depend on
    // the library's memory. It also notes how many selections came before it.
    s_Current->m_Saves.push_back({ std::vector<std::byte>(bytes, bytes + size),
                                   engine::records::ShortSaveStruct::Read({ static_cast<const std::byte*>(summary),
                                                                            engine::records::ShortSaveStruct::k_Size }),
                                   s_Current->m_Selections });
}

int32_t LibraryDriver::Update()
{
    int32_t count = 0;
    {
        During during(m_During, "UpdateGame");
        count = KelvorLib::UpdateGame(m_Buffer.data(), k_BufferSize);
    }
    // Raised even for an empty batch, so LastBatch() is then empty instead of repeating the
    // previous one. The first batch is number 1.
    ++m_Batch;
    engine::records::GameEventReader reader(m_Buffer, count);
    int32_t read = 0;
    while (const auto event = reader.Next()) {
        ++read;
        EXPECT_TRUE(GameEvent::DispatchedRecordSize(event->type).has_value())
            << "undispatched event type " << static_cast<int>(event->type);
        // The record bytes are copied because the next update writes over m_Buffer.
        m_Events.push_back({ event->type, { event->record.begin(), event->record.end() }, m_Batch });
        // The flag is only ever raised here and stays up over later batches until Commit, Revert,
        // StartGame or Resume lowers it.
        m_bCommitAsked |= event->type == GameEvent::EventType::CommitPlayerDecision;
        m_bGameOver |= event->type == GameEvent::EventType::GameOver;
    }
    // The reader ends early on a record it cannot follow, so fewer records read than the library
    // reported marks a batch that does not decode.
    EXPECT_EQ(read, count) << "the front end's reader rejects the batch";
    return count;
}

bool LibraryDriver::PumpUntilDecision(int maxCalls)
{
    for (int call = 0; call < maxCalls && !m_bGameOver; ++call) {
        // Updates at least once before looking at the flags, so a flag left up from before makes
        // the pump return after a single call.
        Update();
        if (m_bNewList || m_bCommitAsked)
            return true;
    }
    return false;
}

bool LibraryDriver::PumpCommitting(int maxCalls)
{
    for (int call = 0; call < maxCalls && !m_bGameOver; ++call) {
        Update();
        // Commits first and then looks for a list, so a list that came along with the request
        // still ends the pump.
        if (m_bCommitAsked)
            Commit();
        if (m_bNewList)
            return true;
    }
    return false;
}

void LibraryDriver::Select(int32_t position)
{
    SelectWith("SelectGameOption", position);
}

void LibraryDriver::SelectWith(const char* call, int32_t position)
{
    // Lowered before the call, so a list delivered from inside it would count as new. The
    // selection count goes up for out-of-range positions as well.
    m_bNewList = false;
    ++m_Selections;
    // The name given is only the label for deliveries; SelectGameOption is called whatever it
    // says.
    During during(m_During, call);
    KelvorLib::SelectGameOption(position);
}

void LibraryDriver::ForceUpdate()
{
    During during(m_During, "ForceUpdateStateMachineInput");
    KelvorLib::ForceUpdateStateMachineInput(nullptr, 0);
}

void LibraryDriver::Commit()
{
    m_bCommitAsked = false;
    During during(m_During, "CommitTemporaryMoveBuffer");
    KelvorLib::CommitTemporaryMoveBuffer();
}

void LibraryDriver::Revert()
{
    m_bCommitAsked = false;
    // The list on hand belongs to the state being undone, so the next pump has to wait for a fresh
    // delivery.
    m_bNewList = false;
    During during(m_During, "RevertTemporaryMoveBuffer");
    KelvorLib::RevertTemporaryMoveBuffer();
}

void LibraryDriver::Resend()
{
    During during(m_During, "ResendGameOptionsList");
    KelvorLib::ResendGameOptionsList();
}

std::optional<int32_t> LibraryDriver::Find(engine::records::SelectionHint hint, int32_t id) const
{
    // Both hint and id must match, and the first match wins. The result is a position that can be
    // passed to Select.
    for (std::size_t i = 0; i < m_List.size(); ++i)
        if (m_List[i].selectionHint == hint && m_List[i].selectionID == id)
            return static_cast<int32_t>(i);
    return std::nullopt;
}

std::vector<LibraryDriver::Event> LibraryDriver::LastBatchEvents() const
{
    std::vector<Event> events;
    // Walks all events since the driver was made and returns copies, so its cost grows with the
    // length of the run.
    for (const Event& event : m_Events)
        if (event.m_Batch == m_Batch)
            events.push_back(event);
    return events;
}

std::vector<GameEvent::EventType> LibraryDriver::LastBatch() const
{
    std::vector<GameEvent::EventType> types;
    for (const Event& event : LastBatchEvents())
        types.push_back(event.m_Type);
    return types;
}

int32_t LibraryDriver::Influence(int32_t country, int side) const
{
    RecordBuffer buffer(256);
    KelvorLib::GetInstanceData(static_cast<int32_t>(InstanceType::Country), country, buffer.Data(), buffer.Size());
    const auto data = buffer.Read<GameData::CountryData>();
    return side == 0 ? data.ussr_influence : data.us_influence;
}

std::vector<int32_t> LibraryDriver::Snapshot() const
{
    std::vector<int32_t> digest;
    RecordBuffer world(256);
    KelvorLib::GetInstanceData(static_cast<int32_t>(InstanceType::World), 0, world.Data(), world.Size());
    const auto worldData = world.Read<GameData::WorldData>();
    // Values go in a fixed order, because two snapshots are compared element by element.
    digest.insert(digest.end(),
                  { worldData.turnNumber, worldData.actionRound, worldData.phasingPlayer, worldData.VPTrack,
                    worldData.defconLevel, worldData.ussr_milops, worldData.us_milops, worldData.ussr_space,
                    worldData.us_space, worldData.chinacard_player });
    // Covers ids 3 to 86, which is 84 countries with two values each, so 168 entries.
    for (int32_t country = 3; country <= 86; ++country) {
        digest.push_back(Influence(country, 0));
        digest.push_back(Influence(country, 1));
    }
    std::array<int32_t, 147> ids {};
    for (int32_t type = 3; type <= 12; ++type) {
        const int32_t n = KelvorLib::GetInstanceList(KelvorLib::GetLocalPlayerIndex(), type, ids.data(), 147);
        // Marks where each list starts. Without it, card 17 moving from the end of list 3 to the
        // start of list 4 would leave the digest unchanged; with it, -3, 17, -4 becomes -3, -4,
        // 17.
        digest.push_back(-type);
        // Only the first n ids are taken, since the rest of the array may hold ids from an earlier
        // list.
        digest.insert(digest.end(), ids.begin(), ids.begin() + n);
    }
    const int32_t items = KelvorLib::GetGameTurnLogCount();
    // The item count goes in before the entries, so a log that gained an item without entries
    // still gives a different digest.
    digest.push_back(items);
    for (int32_t item = 0; item < items; ++item) {
        RecordBuffer log(4096);
        const int32_t entries = KelvorLib::GetGameTurnLogBuffer(item, log.Data(), log.Size());
        const auto record = log.Read<GameData::GameTurnLog>();
        for (int32_t i = 0; i < entries; ++i)
            digest.insert(digest.end(),
                          { record.entries[i].logType, record.entries[i].logSourceInstanceID,
                            record.entries[i].logTargetInstanceID, record.entries[i].logData });
    }
    return digest;
}

}
