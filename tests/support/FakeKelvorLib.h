#pragma once

#include "engine/abi/KelvorLibAbi.h"
#include "engine/records/GameData.h"
#include "engine/records/GameEvent.h"
#include "engine/records/GameOption.h"
#include "engine/records/GameParameters.h"
#include "engine/records/InstanceType.h"
#include "engine/records/NetworkEvent.h"
#include "engine/records/ShortSaveStruct.h"

#include <deque>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace support {

// A recording stand-in for libKelvorLib.so, installed in process behind engine::KelvorLib for the
// front end's tests. It answers what a test scripts and records every call with its arguments.
//
//   support::FakeKelvorLib fake;                                  // installs itself; one at a time
//   fake.SetResult("GetLocalPlayerIndex", {}, 123);               // scalar answers, keyed by int args
//   fake.SetRecord("GetGamePlayerInfo", { 123 }, GamePlayerInfo { .userID = 123, ... });
//   fake.SetRecordList("GetInstanceList", { 123, 3 }, std::vector<int32_t> { 101, 102 });
//   fake.QueueEvents({ FakeKelvorLib::Encode(GameEvent::VPTrack { .vp_track = 2 }) });
//   fake.QueueOptionList("Choose a card", { GameOption { ... } });
//   engine::KelvorLib::UpdateGame(buffer, 16384);                 // writes the batch, delivers the list
//   fake.Calls("SelectGameOption").at(0).Int(0);                  // what the front end sent
//
// Canned records and results are keyed by the entry's integer arguments, leaving out the buffer's
// size or count; an entry that takes a buffer answers the record, cut to the capacity the caller passed (a byte size, or a count for the
// list calls). Its result is 1 when a record was canned (a count for lists) unless SetResult names one.
// Delivery follows the library's rules: option lists and saves are delivered only inside UpdateGame,
// ForceUpdateStateMachineInput (lists) and ResendGameOptionsList (the current list again), never
// inside a selection and never while the listener is null. Each selection enters the move buffer,
// which Commit makes final and Revert drops. ExitCurrentGame ends the scripted game: what is still
// queued for it (events, lists, saves, provisional moves) is dropped.
class FakeKelvorLib
{
public:
    using Arg = std::variant<int64_t, std::string, const void*>;

    struct Call
    {
        std::string name {};
        std::vector<Arg> args;

        int64_t Int(std::size_t index) const { return std::get<int64_t>(args.at(index)); }
        // A null text is recorded as a null address.
        const std::string& Text(std::size_t index) const { return std::get<std::string>(args.at(index)); }
        const void* Address(std::size_t index) const { return std::get<const void*>(args.at(index)); }
    };

    struct EncodedEvent
    {
        engine::records::GameEvent::EventType type { 0 };
        std::vector<std::byte> record;
    };

    struct OptionList
    {
        int32_t playerID { 0 };
        std::string prompt {};
        std::vector<engine::records::GameOption> options;
    };

    struct Selection
    {
        int32_t position { 0 };
        std::optional<uint32_t> data;
        bool operator==(const Selection&) const = default;
    };

    struct Delivery
    {
        // The entry point inside which the callback ran.
        std::string during {};
        OptionList list;
    };

    FakeKelvorLib();
    ~FakeKelvorLib();
    FakeKelvorLib(const FakeKelvorLib&) = delete;
    FakeKelvorLib& operator=(const FakeKelvorLib&) = delete;

    // The table behind the call surface. An entry changed (or nulled, to stage a missing entry point)
    // before its first call through KelvorLib takes effect; later changes are not seen.
    KelvorLibEntryPoints& Table() { return m_Table; }

    const std::vector<Call>& Calls() const { return m_Calls; }
    std::vector<Call> Calls(std::string_view name) const;
    std::vector<std::string> CallNames() const;
    void ClearCalls() { m_Calls.clear(); }

    void SetResult(std::string_view entry, std::vector<int64_t> key, int64_t result);

    template <typename Record>
    void SetRecord(std::string_view entry, std::vector<int64_t> key, const Record& record)
    {
        SetBytes(entry, std::move(key), engine::records::ToBytes(record), 0);
    }

    template <typename Record>
    void SetRecordList(std::string_view entry, std::vector<int64_t> key, const std::vector<Record>& records)
    {
        std::vector<std::byte> bytes;
        for (const Record& record : records) {
            const auto one = ToWire(record);
            bytes.insert(bytes.end(), one.begin(), one.end());
        }
        SetBytes(entry, std::move(key), std::move(bytes), WireSizeOf<Record>());
    }

    void SetGameParameters(const engine::records::GameParameters& parameters);
    // The players (player id, side or -1 while none) as instances 1, 2, ... of the player list
    // that each viewer asks for, as the library lists them for the state mirror.
    void SetPlayers(const std::vector<std::pair<int32_t, int32_t>>& players, const std::vector<int32_t>& viewers);
    // What GetGamePlayerInfo answers for the player: its name, its two avatars and whether it forfeited.
    void SetPlayerInfo(int32_t playerID, std::string name, uint16_t avatar0 = 0, uint16_t avatar1 = 0,
                       uint32_t forfeit = 0);
    void SetLocalName(std::string name) { m_LocalName = std::move(name); }
    // resolve_state per card instance id, for GetCardEventResolveState.
    void SetResolveStates(std::map<int32_t, int32_t> states) { m_ResolveStates = std::move(states); }
    void SetChatMessages(uint32_t channelID, std::vector<engine::records::GameData::ChatChannelMessageEntry> messages);

    template <typename E>
    static EncodedEvent Encode(const E& event)
    {
        return { E::k_Type, engine::records::ToBytes(event) };
    }
    // One batch per UpdateGame; what does not fit the caller's buffer comes with the next call.
    void QueueEvents(std::vector<EncodedEvent> batch) { m_Batches.push_back(std::move(batch)); }
    // Delivered by the next UpdateGame or ForceUpdateStateMachineInput while a listener is set.
    void QueueOptionList(std::string prompt, std::vector<engine::records::GameOption> options, int32_t playerID = 0);
    // Delivered by the next UpdateGame while a save callback is set.
    void QueueSave(std::vector<std::byte> worldData, const engine::records::ShortSaveStruct& summary);
    void QueueNetworkEvents(const std::vector<engine::records::NetworkEvent>& events);

    const std::vector<Delivery>& Deliveries() const { return m_Deliveries; }
    const std::optional<OptionList>& CurrentOptionList() const { return m_CurrentList; }
    const std::vector<Selection>& MoveBuffer() const { return m_MoveBuffer; }
    const std::vector<Selection>& CommittedMoves() const { return m_Committed; }
    bool HasListener() const { return m_Listener != nullptr; }

private:
    struct Canned
    {
        std::vector<std::byte> bytes;
        // 0: one record; otherwise the size of each element of a list.
        std::size_t elementSize { 0 };
    };
    using Key = std::pair<std::string, std::vector<int64_t>>;

    template <typename T>
    static std::size_t WireSizeOf()
    {
        if constexpr (std::is_integral_v<T>)
            return sizeof(T);
        else
            return T::k_Size;
    }
    template <typename T>
    static std::vector<std::byte> ToWire(const T& value)
    {
        if constexpr (std::is_integral_v<T>) {
            std::vector<std::byte> bytes(sizeof(T));
            engine::records::RecordWriter(bytes).Field(0, value);
            return bytes;
        } else
            return engine::records::ToBytes(value);
    }

    template <typename Result, typename... Args>
    static Result Dispatch(const char* name, Args... args);
    template <typename Result>
    static auto Named(const char* name)
    {
        return [name](auto... args) -> Result { return Dispatch<Result>(name, args...); };
    }
    template <typename T>
    static Arg ToArg(T value, std::vector<void*>& writable);

    static FakeKelvorLib& Instance();
    void SetBytes(std::string_view entry, std::vector<int64_t> key, std::vector<std::byte> bytes,
                  std::size_t elementSize);
    int64_t Serve(const Call& call, const std::vector<void*>& writable);
    std::optional<int64_t> FindResult(const Key& key) const;
    void DeliverNextList(const char* during);
    void DeliverList(const char* during);

    // The entry points with behaviour beyond canned answers.
    static void ExitCurrentGame();
    static int32_t UpdateGame(void* pGameEvents, int32_t maxEvents);
    static int32_t ForceUpdateStateMachineInput(void* pGameEvents, int32_t maxEvents);
    static int32_t HasTemporaryMoveBuffer();
    static void CommitTemporaryMoveBuffer();
    static void RevertTemporaryMoveBuffer();
    static void SetGameOptionsListener(KelvorGameOptionsListenerFunc listener);
    static void SetSaveDataFunc(KelvorSaveWorldDataFunc saveFunc);
    static void SelectGameOption(int32_t optionIndex);
    static void SelectGameOptionWithData(int32_t optionIndex, uint32_t selectionData);
    static void ResendGameOptionsList();
    static const void* GetGameParameters();
    static const char* NetworkGetLocalName();
    static int32_t NetworkUpdate(void* pNetworkEvents, int32_t maxEvents);
    static int32_t GetCardEventResolveState(int32_t cardCount, void* pCardData);
    static uint32_t NetworkGetChatChannelMessageList(uint32_t channelID, uint32_t firstMessageIndex,
                                                     uint32_t maxMessageCount, void* pData, int32_t maxDataSize);

    static FakeKelvorLib* s_Instance;

    KelvorLibEntryPoints m_Table {};
    std::vector<Call> m_Calls;
    std::map<Key, int64_t> m_Results;
    std::map<Key, Canned> m_Canned;
    std::vector<std::byte> m_GameParameters;
    std::string m_LocalName;
    std::map<int32_t, int32_t> m_ResolveStates;
    std::map<uint32_t, std::vector<engine::records::GameData::ChatChannelMessageEntry>> m_Chat;

    std::deque<std::vector<EncodedEvent>> m_Batches;
    std::deque<OptionList> m_PendingLists;
    std::optional<OptionList> m_CurrentList;
    std::vector<Delivery> m_Deliveries;
    std::deque<std::pair<std::vector<std::byte>, std::vector<std::byte>>> m_Saves;
    std::deque<engine::records::NetworkEvent> m_NetworkEvents;
    KelvorGameOptionsListenerFunc m_Listener { nullptr };
    KelvorSaveWorldDataFunc m_SaveFunc { nullptr };
    std::vector<Selection> m_MoveBuffer;
    std::vector<Selection> m_Committed;
};

}
