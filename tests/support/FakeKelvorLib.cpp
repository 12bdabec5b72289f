/*
 * Implements an in-process fake of the library's entry points: it fills a table of plain function
 * pointers, installs it in KelvorModule, and hands control back to the default module on
 * destruction. Static functions reach the one live object through s_Instance. A call goes through
 * Dispatch, which converts its arguments, records them and lets Serve look for a canned answer.
 * Entries with behaviour of their own make the same Dispatch call for the record, drop its result,
 * and then work on the queues, callbacks and move buffer. Queued lists and saves reach the front
 * end only through the callbacks it registered.
 */
#include "tests/support/FakeKelvorLib.h"

#include "engine/KelvorModule.h"
#include "engine/records/GameEventWriter.h"
#include "engine/records/GamePlayerRecords.h"

#include <algorithm>
#include <cassert>
#include <cstring>

namespace support {

using namespace engine::records;

namespace {

// How far a call's buffer reaches: the argument after the buffer is a byte size or an element count;
// a few calls pass none and rely on a fixed buffer.
enum class ECapacity
{
    ByteSize,
    Count,
    Fixed
};

struct CapacityRule
{
    std::string_view entry;
    ECapacity kind;
    // Used only for ECapacity::Fixed; the other kinds take their limit from the call's own
    // argument.
    std::size_t fixedBytes;
};

// An entry missing here is treated as ByteSize, so a new call that passes a count or has a fixed
// buffer needs a row, or its answer is cut at the wrong length.
constexpr CapacityRule k_CapacityRules[] = {
    { "GetInstanceList", ECapacity::Count, 0 },
    { "NetworkGetActiveGames", ECapacity::Count, 0 },
    { "NetworkGetCompletedGames", ECapacity::Count, 0 },
    { "NetworkGetAvailableGames", ECapacity::Count, 0 },
    { "NetworkGetMatchmakingGames", ECapacity::Count, 0 },
    { "NetworkGetFriendsList", ECapacity::Count, 0 },
    { "NetworkGetGameFriends", ECapacity::Count, 0 },
    { "GetHeadlineInstance", ECapacity::Fixed, 4 },
    { "NetworkGetGamePlayerTimers", ECapacity::Fixed, 2 * 12 },
    { "NetworkRemotePlayerProfile", ECapacity::Fixed, 108 },
    { "NetworkLocalPlayerProfile", ECapacity::Fixed, 108 },
    { "NetworkGetNotificationSetting", ECapacity::Fixed, 256 },
};

// The returned entry view may point at the caller's string, so the rule must not outlive the name
// passed in.
CapacityRule RuleFor(std::string_view entry)
{
    for (const CapacityRule& rule : k_CapacityRules)
        if (rule.entry == entry)
            return rule;
    return { entry, ECapacity::ByteSize, 0 };
}

}

// The table holds plain function pointers, which carry no object, so the entry points find the
// fake through this static.
FakeKelvorLib* FakeKelvorLib::s_Instance = nullptr;

// Each branch pushes exactly one element to writable, null for anything the call cannot write
// through. Position i there therefore matches argument i, which Serve relies on to find the
// capacity argument next to the buffer.
template <typename T>
FakeKelvorLib::Arg FakeKelvorLib::ToArg(T value, std::vector<void*>& writable)
{
    if constexpr (std::is_same_v<T, const char*>) {
        writable.push_back(nullptr);
        // A std::string cannot be built from a null pointer, so null text takes the address
        // alternative, and Call::Text throws for it.
        return value != nullptr ? Arg { std::string(value) } : Arg { static_cast<const void*>(nullptr) };
    } else if constexpr (std::is_pointer_v<T> && std::is_function_v<std::remove_pointer_t<T>>) {
        writable.push_back(nullptr);
        return Arg { reinterpret_cast<const void*>(value) };
    } else if constexpr (std::is_pointer_v<T>) {
        // A pointer to const is input to the call, so Serve must not choose it as the output
        // buffer.
        if constexpr (std::is_const_v<std::remove_pointer_t<T>>)
            writable.push_back(nullptr);
        else
            writable.push_back(static_cast<void*>(value));
        return Arg { static_cast<const void*>(value) };
    } else {
        writable.push_back(nullptr);
        // Integers of different widths widen to one type, so they compare with the int64_t keys a
        // test scripts. The value is kept: an int32_t of -1 is matched by -1, but a uint32_t with
        // all bits set by 4294967295.
        return Arg { static_cast<int64_t>(value) };
    }
}

template <typename Result, typename... Args>
Result FakeKelvorLib::Dispatch(const char* name, Args... args)
{
    FakeKelvorLib& fake = Instance();
    std::vector<void*> writable;
    // Braced initialisation evaluates the pack from left to right, so writable fills in argument
    // order. Ordinary function arguments would not guarantee that order.
    Call call { name, { ToArg(args, writable)... } };
    // Recorded before the answer is looked up, so calls with nothing canned appear in the log too.
    fake.m_Calls.push_back(call);
    const int64_t result = fake.Serve(call, writable);
    // An integer result cannot stand for an address, so generic entries returning a pointer answer
    // null. GetGameParameters and NetworkGetLocalName return real pointers from their own
    // functions.
    if constexpr (std::is_pointer_v<Result>)
        return nullptr;
    else if constexpr (!std::is_void_v<Result>)
        return static_cast<Result>(result);
}

FakeKelvorLib::FakeKelvorLib()
{
    assert(s_Instance == nullptr && "one FakeKelvorLib at a time");
    s_Instance = this;
    // Every entry first records its call and answers from the canned data; the entries with
    // behaviour of their own replace theirs below.
#define KELVOR_FAKE_ENTRY(Result, Name, Parameters, Arguments)                                                         \
    m_Table.Name = [] Parameters -> Result { return Named<Result>(#Name) Arguments; };
    // Expands to one captureless lambda per entry point, which converts to the plain function
    // pointer the table needs. The overrides must follow this line, or the generic lambdas would
    // overwrite them.
    KELVOR_LIB_ENTRY_POINTS(KELVOR_FAKE_ENTRY)
#undef KELVOR_FAKE_ENTRY
    m_Table.ExitCurrentGame = &FakeKelvorLib::ExitCurrentGame;
    m_Table.UpdateGame = &FakeKelvorLib::UpdateGame;
    m_Table.ForceUpdateStateMachineInput = &FakeKelvorLib::ForceUpdateStateMachineInput;
    m_Table.HasTemporaryMoveBuffer = &FakeKelvorLib::HasTemporaryMoveBuffer;
    m_Table.CommitTemporaryMoveBuffer = &FakeKelvorLib::CommitTemporaryMoveBuffer;
    m_Table.RevertTemporaryMoveBuffer = &FakeKelvorLib::RevertTemporaryMoveBuffer;
    m_Table.SetGameOptionsListener = &FakeKelvorLib::SetGameOptionsListener;
    m_Table.SetSaveDataFunc = &FakeKelvorLib::SetSaveDataFunc;
    m_Table.SelectGameOption = &FakeKelvorLib::SelectGameOption;
    m_Table.SelectGameOptionWithData = &FakeKelvorLib::SelectGameOptionWithData;
    m_Table.ResendGameOptionsList = &FakeKelvorLib::ResendGameOptionsList;
    m_Table.GetGameParameters = &FakeKelvorLib::GetGameParameters;
    m_Table.NetworkGetLocalName = &FakeKelvorLib::NetworkGetLocalName;
    m_Table.NetworkUpdate = &FakeKelvorLib::NetworkUpdate;
    m_Table.GetCardEventResolveState = &FakeKelvorLib::GetCardEventResolveState;
    m_Table.NetworkGetChatChannelMessageList = &FakeKelvorLib::NetworkGetChatChannelMessageList;
    // Comes after all the assignments, so the module is given a finished table.
    engine::KelvorModule::UseEntryPoints(m_Table);
}

FakeKelvorLib::~FakeKelvorLib()
{
    // The module is switched away before s_Instance is cleared, because the table's functions
    // depend on that pointer.
    engine::KelvorModule::UseModule(engine::KelvorModule::DefaultPath());
    s_Instance = nullptr;
}

FakeKelvorLib& FakeKelvorLib::Instance()
{
    assert(s_Instance != nullptr && "the fake's table outlived the fake");
    return *s_Instance;
}

// Returns copies in call order, so the result stays valid while further calls are recorded, unlike
// the reference from the overload without a name.
std::vector<FakeKelvorLib::Call> FakeKelvorLib::Calls(std::string_view name) const
{
    std::vector<Call> calls;
    std::copy_if(m_Calls.begin(), m_Calls.end(), std::back_inserter(calls),
                 [&](const Call& call) { return call.name == name; });
    return calls;
}

std::vector<std::string> FakeKelvorLib::CallNames() const
{
    std::vector<std::string> names;
    for (const Call& call : m_Calls)
        names.push_back(call.name);
    return names;
}

void FakeKelvorLib::SetResult(std::string_view entry, std::vector<int64_t> key, int64_t result)
{
    // Scripting the same entry and key again replaces the earlier result.
    m_Results[{ std::string(entry), std::move(key) }] = result;
}

// Common end of SetRecord, which passes an element size of 0, and SetRecordList. An empty list is
// still stored, so Serve finds it and answers a count of 0.
void FakeKelvorLib::SetBytes(std::string_view entry, std::vector<int64_t> key, std::vector<std::byte> bytes,
                             std::size_t elementSize)
{
    m_Canned[{ std::string(entry), std::move(key) }] = { std::move(bytes), elementSize };
}

// For players { {123, 0}, {456, -1} } and viewer 123, instance 1 holds player 123 with side 0,
// instance 2 holds player 456 with side -1, and the viewer's list is 1, 2. A later call with fewer
// players shortens the lists of the viewers it names but leaves the old instance records in place.
void FakeKelvorLib::SetPlayers(const std::vector<std::pair<int32_t, int32_t>>& players,
                               const std::vector<int32_t>& viewers)
{
    const auto playerType = static_cast<int64_t>(engine::records::InstanceType::Player);
    std::vector<int32_t> instances;
    for (std::size_t i = 0; i < players.size(); ++i) {
        const int32_t instance = static_cast<int32_t>(i) + 1;
        instances.push_back(instance);
        SetRecord(
            "GetInstanceData", { playerType, instance },
            engine::records::GameData::PlayerData { .superpower = players[i].second, .playerID = players[i].first });
    }
    // The key order differs between the two entries: viewer then type here, type then instance for
    // GetInstanceData above.
    for (const int32_t viewer : viewers)
        SetRecordList("GetInstanceList", { viewer, playerType }, instances);
}

void FakeKelvorLib::SetPlayerInfo(int32_t playerID, std::string name, uint16_t avatar0, uint16_t avatar1,
                                  uint32_t forfeit)
{
    SetRecord("GetGamePlayerInfo", { playerID },
              engine::records::GamePlayerInfo { .userID = static_cast<uint32_t>(playerID),
                                                .forfeit = forfeit,
                                                .avatarIndex0 = avatar0,
                                                .avatarIndex1 = avatar1,
                                                .displayName = std::move(name) });
}

void FakeKelvorLib::SetGameParameters(const GameParameters& parameters)
{
    // Kept in encoded form because GetGameParameters returns a pointer straight into this vector;
    // setting new parameters ends the life of pointers handed out before.
    m_GameParameters = ToBytes(parameters);
}

// Replaces the channel's whole list rather than adding to it.
void FakeKelvorLib::SetChatMessages(uint32_t channelID, std::vector<GameData::ChatChannelMessageEntry> messages)
{
    m_Chat[channelID] = std::move(messages);
}

void FakeKelvorLib::QueueOptionList(std::string prompt, std::vector<GameOption> options, int32_t playerID)
{
    m_PendingLists.push_back({ playerID, std::move(prompt), std::move(options) });
}

void FakeKelvorLib::QueueSave(std::vector<std::byte> worldData, const ShortSaveStruct& summary)
{
    m_Saves.emplace_back(std::move(worldData), ToBytes(summary));
}

void FakeKelvorLib::QueueNetworkEvents(const std::vector<NetworkEvent>& events)
{
    m_NetworkEvents.insert(m_NetworkEvents.end(), events.begin(), events.end());
}

// An empty optional keeps "nothing scripted" apart from a scripted 0, which Serve must return
// instead of its default.
std::optional<int64_t> FakeKelvorLib::FindResult(const Key& key) const
{
    if (const auto found = m_Results.find(key); found != m_Results.end())
        return found->second;
    return std::nullopt;
}

// The generic answer: copy the canned record or list into the caller's buffer, cut to its capacity.
int64_t FakeKelvorLib::Serve(const Call& call, const std::vector<void*>& writable)
{
    // Only the first non-null writable pointer receives an answer. Without one, bufferIndex equals
    // the argument count, so no argument is left out of the key.
    const auto buffer = std::find_if(writable.begin(), writable.end(), [](void* p) { return p != nullptr; });
    const auto bufferIndex = static_cast<std::size_t>(buffer - writable.begin());
    const CapacityRule rule = RuleFor(call.name);
    // The capacity argument follows the buffer; it bounds the answer rather than selecting it.
    const std::size_t capacityIndex = rule.kind == ECapacity::Fixed ? call.args.size() : bufferIndex + 1;
    // Text and addresses never enter the key. Arguments 123, 3, buffer, 50 put the buffer at index
    // 2 and the capacity at index 3, which leaves the key { 123, 3 }.
    std::vector<int64_t> key;
    for (std::size_t i = 0; i < call.args.size(); ++i)
        if (const auto* value = std::get_if<int64_t>(&call.args[i]); value != nullptr && i != capacityIndex)
            key.push_back(*value);
    const Key fullKey { call.name, key };
    const std::optional<int64_t> result = FindResult(fullKey);
    const auto canned = m_Canned.find(fullKey);
    if (buffer == writable.end() || canned == m_Canned.end())
        return result.value_or(0);

    const auto* sizeArg = capacityIndex < call.args.size() ? std::get_if<int64_t>(&call.args[capacityIndex]) : nullptr;
    // A negative size is raised to 0 first, since converting it to std::size_t would give a huge
    // capacity.
    const int64_t limit = sizeArg != nullptr ? std::max<int64_t>(*sizeArg, 0) : 0;
    const std::size_t elementSize = canned->second.elementSize;
    std::size_t capacity = rule.fixedBytes;
    if (rule.kind == ECapacity::ByteSize)
        capacity = static_cast<std::size_t>(limit);
    else if (rule.kind == ECapacity::Count)
        capacity = static_cast<std::size_t>(limit) * std::max<std::size_t>(elementSize, 1);

    const std::vector<std::byte>& bytes = canned->second.bytes;
    std::size_t length = std::min(bytes.size(), capacity);
    // A list is cut to whole elements: three 4-byte elements asked for with a byte size of 10 give
    // a length of 8, so two are copied.
    if (elementSize > 0)
        length -= length % elementSize;
    // An empty canned list has no bytes to copy from (and memcpy must not see its null data).
    if (length > 0)
        std::memcpy(*buffer, bytes.data(), length);
    // A scripted result replaces only the return value; the bytes have already been copied.
    if (result)
        return *result;
    // For a list this counts the elements copied, not those canned. A single record answers 1 even
    // when it was cut.
    return elementSize > 0 ? static_cast<int64_t>(length / elementSize) : 1;
}

void FakeKelvorLib::DeliverList(const char* during)
{
    if (m_Listener == nullptr || !m_CurrentList)
        return;
    // A copy, because the listener may call back into the fake, for example ExitCurrentGame, which
    // resets m_CurrentList while the prompt and options are still in use.
    const OptionList list = *m_CurrentList;
    // The encoded options live only until the listener returns, so it must copy what it wants to
    // keep.
    std::vector<std::byte> native(list.options.size() * GameOption::k_Size);
    WriteRecords<GameOption>(list.options, native);
    // Logged before the callback runs, so the listener's own code can already see the delivery.
    m_Deliveries.push_back({ during, list });
    m_Listener(list.playerID, list.prompt.c_str(), static_cast<int32_t>(list.options.size()),
               native.empty() ? nullptr : native.data());
}

// Delivers at most one list per call. Without a listener the queue is left untouched, so its lists
// wait for one to be set.
void FakeKelvorLib::DeliverNextList(const char* during)
{
    if (m_Listener == nullptr || m_PendingLists.empty())
        return;
    // The list stays current after delivery, which is what lets ResendGameOptionsList send it
    // again.
    m_CurrentList = std::move(m_PendingLists.front());
    m_PendingLists.pop_front();
    DeliverList(during);
}

// The canned answers, recorded calls, deliveries, committed moves, network events and both
// callbacks survive this call.
void FakeKelvorLib::ExitCurrentGame()
{
    Dispatch<void>("ExitCurrentGame");
    FakeKelvorLib& fake = Instance();
    fake.m_Batches.clear();
    fake.m_PendingLists.clear();
    fake.m_CurrentList.reset();
    fake.m_Saves.clear();
    fake.m_MoveBuffer.clear();
}

// Works in a fixed order: events into the buffer, then the saves, then one option list. The
// callbacks thus run after the buffer is filled but before the caller gets the return value.
int32_t FakeKelvorLib::UpdateGame(void* pGameEvents, int32_t maxEvents)
{
    Dispatch<void>("UpdateGame", pGameEvents, maxEvents);
    FakeKelvorLib& fake = Instance();
    int32_t written = 0;
    // A null or empty buffer keeps the batch queued, yet saves and the option list are still
    // delivered.
    if (pGameEvents != nullptr && maxEvents > 0 && !fake.m_Batches.empty()) {
        // Despite its name, maxEvents is used as the buffer's size in bytes.
        GameEventWriter writer({ static_cast<std::byte*>(pGameEvents), static_cast<std::size_t>(maxEvents) });
        std::vector<EncodedEvent>& batch = fake.m_Batches.front();
        std::size_t taken = 0;
        // Stops at the first record the writer refuses, even if a later one would fit, so events
        // keep their order.
        while (taken < batch.size() && writer.AppendRecord(batch[taken].type, batch[taken].record))
            ++taken;
        batch.erase(batch.begin(), batch.begin() + static_cast<std::ptrdiff_t>(taken));
        // The batch leaves the queue only once it is used up, so a partly written one is finished
        // before the next begins. An empty batch uses up one update.
        if (batch.empty())
            fake.m_Batches.pop_front();
        written = writer.Count();
    }
    // All waiting saves go out in one update, unlike option lists. The callback is tested again
    // each round, so one that unregisters itself ends the loop.
    while (fake.m_SaveFunc != nullptr && !fake.m_Saves.empty()) {
        // Moved out and popped before the callback, which may itself clear the queue through
        // ExitCurrentGame.
        const auto save = std::move(fake.m_Saves.front());
        fake.m_Saves.pop_front();
        fake.m_SaveFunc(save.first.data(), static_cast<int32_t>(save.first.size()), save.second.data());
    }
    fake.DeliverNextList("UpdateGame");
    return written;
}

// Leaves the event batches and saves queued and returns 0; only an option list can be delivered
// here.
int32_t FakeKelvorLib::ForceUpdateStateMachineInput(void* pGameEvents, int32_t maxEvents)
{
    Dispatch<void>("ForceUpdateStateMachineInput", pGameEvents, maxEvents);
    Instance().DeliverNextList("ForceUpdateStateMachineInput");
    return 0;
}

int32_t FakeKelvorLib::HasTemporaryMoveBuffer()
{
    Dispatch<void>("HasTemporaryMoveBuffer");
    return Instance().m_MoveBuffer.empty() ? 0 : 1;
}

void FakeKelvorLib::CommitTemporaryMoveBuffer()
{
    Dispatch<void>("CommitTemporaryMoveBuffer");
    FakeKelvorLib& fake = Instance();
    // Appended, so CommittedMoves gathers the moves of successive commits in order.
    fake.m_Committed.insert(fake.m_Committed.end(), fake.m_MoveBuffer.begin(), fake.m_MoveBuffer.end());
    fake.m_MoveBuffer.clear();
}

void FakeKelvorLib::RevertTemporaryMoveBuffer()
{
    Dispatch<void>("RevertTemporaryMoveBuffer");
    Instance().m_MoveBuffer.clear();
}

void FakeKelvorLib::SetGameOptionsListener(KelvorGameOptionsListenerFunc listener)
{
    Dispatch<void>("SetGameOptionsListener", listener);
    // Setting a listener delivers nothing by itself; waiting lists go out with the next update.
    Instance().m_Listener = listener;
}

void FakeKelvorLib::SetSaveDataFunc(KelvorSaveWorldDataFunc saveFunc)
{
    Dispatch<void>("SetSaveDataFunc", saveFunc);
    Instance().m_SaveFunc = saveFunc;
}

void FakeKelvorLib::SelectGameOption(int32_t optionIndex)
{
    Dispatch<void>("SelectGameOption", optionIndex);
    // The index is stored without checking it against the current list. Empty data keeps this
    // distinct from a selection made with data 0.
    Instance().m_MoveBuffer.push_back({ optionIndex, std::nullopt });
}

void FakeKelvorLib::SelectGameOptionWithData(int32_t optionIndex, uint32_t selectionData)
{
    Dispatch<void>("SelectGameOptionWithData", optionIndex, selectionData);
    Instance().m_MoveBuffer.push_back({ optionIndex, selectionData });
}

void FakeKelvorLib::ResendGameOptionsList()
{
    Dispatch<void>("ResendGameOptionsList");
    // Does nothing before a first list has been delivered; otherwise it logs a further delivery of
    // the same list.
    Instance().DeliverList("ResendGameOptionsList");
}

const void* FakeKelvorLib::GetGameParameters()
{
    Dispatch<void>("GetGameParameters");
    const std::vector<std::byte>& parameters = Instance().m_GameParameters;
    // The pointer refers to the fake's own storage, and null means no parameters were set.
    return parameters.empty() ? nullptr : parameters.data();
}

const char* FakeKelvorLib::NetworkGetLocalName()
{
    Dispatch<void>("NetworkGetLocalName");
    // Gives an empty string, not null, when no name was set. The pointer holds until the name
    // changes or the fake is destroyed.
    return Instance().m_LocalName.c_str();
}

int32_t FakeKelvorLib::NetworkUpdate(void* pNetworkEvents, int32_t maxEvents)
{
    Dispatch<void>("NetworkUpdate", pNetworkEvents, maxEvents);
    FakeKelvorLib& fake = Instance();
    if (pNetworkEvents == nullptr || maxEvents <= 0)
        return 0;
    // Here maxEvents counts records, so the buffer must hold maxEvents * NetworkEvent::k_Size
    // bytes. With five events queued and maxEvents 2, two are written and three wait for the next
    // call.
    const std::size_t count = std::min(fake.m_NetworkEvents.size(), static_cast<std::size_t>(maxEvents));
    auto* out = static_cast<std::byte*>(pNetworkEvents);
    for (std::size_t i = 0; i < count; ++i)
        fake.m_NetworkEvents[i].Write({ out + i * NetworkEvent::k_Size, NetworkEvent::k_Size });
    fake.m_NetworkEvents.erase(fake.m_NetworkEvents.begin(),
                               fake.m_NetworkEvents.begin() + static_cast<std::ptrdiff_t>(count));
    return static_cast<int32_t>(count);
}

int32_t FakeKelvorLib::GetCardEventResolveState(int32_t cardCount, void* pCardData)
{
    Dispatch<void>("GetCardEventResolveState", cardCount, pCardData);
    FakeKelvorLib& fake = Instance();
    // With no states scripted the call answers 0 and leaves the cards as they were.
    if (pCardData == nullptr || cardCount <= 0 || fake.m_ResolveStates.empty())
        return 0;
    const ByteSpan cards { static_cast<std::byte*>(pCardData),
                           static_cast<std::size_t>(cardCount) * GameData::CardEventResolveState::k_Size };
    for (int32_t i = 0; i < cardCount; ++i) {
        const ByteSpan slot = cards.subspan(static_cast<std::size_t>(i) * GameData::CardEventResolveState::k_Size,
                                            GameData::CardEventResolveState::k_Size);
        // The caller's buffer is both input and output: the card's instance id is read from the
        // slot, and the record is written back with its state filled in. A card without a scripted
        // state keeps the one it came with, and the call still returns 1.
        auto state = GameData::CardEventResolveState::Read(slot);
        if (const auto found = fake.m_ResolveStates.find(state.card_instance_id); found != fake.m_ResolveStates.end())
            state.resolve_state = found->second;
        state.Write(slot);
    }
    return 1;
}

uint32_t FakeKelvorLib::NetworkGetChatChannelMessageList(uint32_t channelID, uint32_t firstMessageIndex,
                                                         uint32_t maxMessageCount, void* pData, int32_t maxDataSize)
{
    Dispatch<void>("NetworkGetChatChannelMessageList", channelID, firstMessageIndex, maxMessageCount, pData,
                   maxDataSize);
    FakeKelvorLib& fake = Instance();
    const auto channel = fake.m_Chat.find(channelID);
    if (pData == nullptr || maxDataSize <= 0 || channel == fake.m_Chat.end())
        return 0;
    // The smallest of three limits: the caller's count, the format's maximum, and the whole
    // entries that fit the buffer. Division rounds down, so a partial entry is never written.
    const std::size_t room = std::min<std::size_t>(
        { maxMessageCount, static_cast<std::size_t>(GameData::ChatChannelMessageList::k_MaxEntries),
          static_cast<std::size_t>(maxDataSize) / GameData::ChatChannelMessageEntry::k_Size });
    const ByteSpan out { static_cast<std::byte*>(pData), static_cast<std::size_t>(maxDataSize) };
    uint32_t written = 0;
    for (const auto& message : channel->second) {
        // Filters on the message's own index, not its position in the list.
        if (message.chatMessageIndex < firstMessageIndex || written >= room)
            continue;
        // Entries are packed from the start of the buffer. With messages 4, 5 and 6, a first index
        // of 5 and enough room, message 5 goes to slot 0, message 6 to slot 1, and the result is
        // 2. Messages stay stored, so the same request can be repeated.
        message.Write(out.subspan(written * GameData::ChatChannelMessageEntry::k_Size));
        ++written;
    }
    return written;
}

}
