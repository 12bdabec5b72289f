/*
 * Forwards calls from the app to the native rules library and brings the library's callbacks back.
 * The raw methods are generated from the entry point list, and each one asks KelvorModule for its
 * address and calls through it. The typed overloads pack records into native byte blocks and then
 * go through those raw methods. In the other direction, two static handlers are shared between the
 * setters, which register or clear a trampoline, and the trampolines, which decode the native
 * memory and call the handler.
 */
#include "engine/KelvorLib.h"

#include "engine/KelvorModule.h"

#include <vector>

namespace engine {

namespace {

// The answer of a method whose entry point is missing. It lets one macro body serve every result
// type: integers become 0 and pointers such as the result of GetGameParameters become null.
template <typename Result>
Result ZeroResult()
{
    // A void result has no value to build, so the return statement is compiled only for the other
    // types.
    if constexpr (!std::is_void_v<Result>)
        return Result {};
}

// Packs records end to end in their native layout, k_Size bytes each, so two 52-byte players give
// a block of 104 bytes. The block owns the memory whose address goes to the library, so the caller
// must keep it in a local until the native call has returned.
template <typename Record>
std::vector<std::byte> NativeBlock(std::span<const Record> records)
{
    // The size must be exact before writing, because WriteRecords gets the block as a fixed
    // destination and cannot make it grow.
    std::vector<std::byte> block(records.size() * Record::k_Size);
    records::WriteRecords(records, block);
    return block;
}

// An empty vector may still return a non-null data pointer, so the empty case is turned into null
// explicitly.
const void* DataOrNull(const std::vector<std::byte>& block)
{
    return block.empty() ? nullptr : block.data();
}

}

// The native callback signatures have no context argument, so a trampoline can find its handler
// only through static state. This allows one handler of each kind per process, and setting a new
// one replaces the old.
KelvorLib::GameOptionsHandler KelvorLib::s_GameOptionsHandler;
KelvorLib::SaveDataHandler KelvorLib::s_SaveDataHandler;

// Builds one forwarding method. The name serves three times: as the table member, as the index of
// the bound flag and as the text for the symbol lookup, so the three cannot disagree. Arguments
// brings its own parentheses, which is why it follows entry directly. Returning the call's result
// also compiles when Result is void.
#define KELVOR_DEFINE_METHOD(Result, Name, Parameters, Arguments)                                                      \
    Result KelvorLib::Name Parameters                                                                                  \
    {                                                                                                                  \
        const auto entry = KelvorModule::Bind(&KelvorLibEntryPoints::Name, EEntryPoint::Name, #Name);                  \
        if (entry == nullptr)                                                                                          \
            return ZeroResult<Result>();                                                                               \
        return entry Arguments;                                                                                        \
    }
// The row for GetPendingDefconLevel, for example, becomes a method that binds that entry and ends
// in return entry (playerID). A new row in the list therefore needs no code here.
KELVOR_LIB_ENTRY_POINTS(KELVOR_DEFINE_METHOD)
#undef KELVOR_DEFINE_METHOD

void KelvorLib::StartGame(const records::GameParameters& parameters, std::span<const records::AppPlayerData> players,
                          uint32_t randomSeed)
{
    // The packed parameters and players are locals because the native call receives only their
    // addresses; they live until it has returned.
    const auto nativeParameters = records::ToBytes(parameters);
    const auto nativePlayers = NativeBlock(players);
    // Four arguments select the generated raw method, not this three-argument overload. The player
    // count is in records, not bytes.
    StartGame(nativeParameters.data(), static_cast<int32_t>(players.size()), DataOrNull(nativePlayers), randomSeed);
}

// Works like the typed StartGame, with four more arrays, each passed as an element count and an
// address. Three setup steps of 6 bytes, for example, go over as count 3 and an 18-byte block.
void KelvorLib::StartTutorial(const records::GameParameters& parameters,
                              std::span<const records::AppPlayerData> players, uint32_t randomSeed,
                              std::span<const records::TutorialAIStep> setupSteps,
                              std::span<const records::TutorialAIStep> aiSteps, std::span<const uint16_t> drawDeckOrder,
                              std::span<const uint8_t> dieResults)
{
    const auto nativeParameters = records::ToBytes(parameters);
    const auto nativePlayers = NativeBlock(players);
    const auto nativeSetup = NativeBlock(setupSteps);
    const auto nativeAI = NativeBlock(aiSteps);
    // The deck order and the die results already have the element types the entry point takes, so
    // the caller's memory is passed directly, without a packed copy. Those arrays must stay
    // unchanged until the call returns.
    StartTutorial(nativeParameters.data(), static_cast<int32_t>(players.size()), DataOrNull(nativePlayers), randomSeed,
                  static_cast<int32_t>(setupSteps.size()), DataOrNull(nativeSetup),
                  static_cast<int32_t>(aiSteps.size()), DataOrNull(nativeAI),
                  static_cast<int32_t>(drawDeckOrder.size()), drawDeckOrder.empty() ? nullptr : drawDeckOrder.data(),
                  static_cast<int32_t>(dieResults.size()), dieResults.empty() ? nullptr : dieResults.data());
}

// Decodes the record at the address the library returns. The library passes no size with it, so
// the read covers exactly k_Size bytes.
records::GameParameters KelvorLib::ReadGameParameters()
{
    const void* address = GetGameParameters();
    // The address is also null when the entry point is missing, because the raw method then
    // answers with a zero result.
    if (address == nullptr)
        return {};
    return records::GameParameters::Read({ static_cast<const std::byte*>(address), records::GameParameters::k_Size });
}

// Takes ownership of the handler and registers the trampoline, or null for an empty handler.
void KelvorLib::SetGameOptionsHandler(GameOptionsHandler handler)
{
    // The handler is stored before the trampoline is registered, so a list delivered during
    // registration already finds the new handler.
    s_GameOptionsHandler = std::move(handler);
    SetGameOptionsListener(s_GameOptionsHandler ? &KelvorLib::OnGameOptions : nullptr);
}

// Follows the same order as SetGameOptionsHandler: store the handler first, then tell the library.
void KelvorLib::SetSaveDataHandler(SaveDataHandler handler)
{
    s_SaveDataHandler = std::move(handler);
    SetSaveDataFunc(s_SaveDataHandler ? &KelvorLib::OnSaveData : nullptr);
}

// Called by the library on the thread that is inside a library call. It turns the raw option block
// into GameOption values before any app code sees it.
void KelvorLib::OnGameOptions(int32_t playerID, const char* pOptionPrompt, int32_t numOptions, const void* pOptions)
{
    // Covers the time in a change of handler when the stored one is already empty but the library
    // still holds the trampoline's address.
    if (!s_GameOptionsHandler)
        return;
    // A null address or a count of zero or less gives an empty block, so a negative number is
    // never converted to a huge unsigned size. Three options make a block of 3 * 64 = 192 bytes.
    const std::size_t count = pOptions != nullptr && numOptions > 0 ? static_cast<std::size_t>(numOptions) : 0;
    const auto options = records::ReadRecords<records::GameOption>(
        { static_cast<const std::byte*>(pOptions), count * records::GameOption::k_Size }, numOptions);
    // Copy before calling out: the handler may replace itself.
    const GameOptionsHandler handler = s_GameOptionsHandler;
    // A string_view must not be built from a null pointer, so a missing prompt becomes an empty
    // text. The prompt and the options last only for this call; a handler that needs them later
    // must copy them.
    handler(playerID, pOptionPrompt != nullptr ? pOptionPrompt : "", options);
}

// Called by the library with a saved world and its short summary. The summary is decoded into a
// value, while the world data is handed on in place.
void KelvorLib::OnSaveData(const void* pSaveData, int32_t size, const void* pShortSave)
{
    if (!s_SaveDataHandler)
        return;
    // A null address or a size that is not positive gives an empty blob, which still reaches the
    // handler.
    const std::size_t blobSize = pSaveData != nullptr && size > 0 ? static_cast<std::size_t>(size) : 0;
    // Without a short save the handler gets a default summary, so it needs no null check.
    const records::ShortSaveStruct summary = pShortSave != nullptr
        ? records::ShortSaveStruct::Read(
            { static_cast<const std::byte*>(pShortSave), records::ShortSaveStruct::k_Size })
        : records::ShortSaveStruct {};
    // The copy keeps the running function alive if the handler calls SetSaveDataHandler and so
    // replaces the stored one.
    const SaveDataHandler handler = s_SaveDataHandler;
    // The span refers to the library's own memory, which is valid only during the callback, so a
    // handler that keeps the world data must copy it before returning.
    handler({ static_cast<const std::byte*>(pSaveData), blobSize }, summary);
}

}
