#pragma once

#include "engine/abi/KelvorLibAbi.h"
#include "engine/records/AppPlayerData.h"
#include "engine/records/GameOption.h"
#include "engine/records/GameParameters.h"
#include "engine/records/ShortSaveStruct.h"
#include "engine/records/TutorialAIStep.h"

#include <functional>
#include <span>
#include <string_view>

namespace engine {

// The app's only door into the native rules library: one static method per entry point, each with
// the entry point's name and arguments, forwarding them unchanged. Entry points bind on first call
// (see KelvorModule); a missing one is logged once and answers zero. Texts passed in are the
// caller's NUL-terminated UTF-8 strings, valid for the call; records cross as zero-filled byte
// buffers (see RecordBuffer). A few typed forms below build the native blocks the raw calls take.
class KelvorLib
{
public:
    static constexpr std::string_view DLL_NAME = "KelvorLib";

    using GameOptionsListenerDelegate = KelvorGameOptionsListenerFunc;
    using SaveWorldDataDelegate = KelvorSaveWorldDataFunc;

#define KELVOR_DECLARE_METHOD(Result, Name, Parameters, Arguments) static Result Name Parameters;
    KELVOR_LIB_ENTRY_POINTS(KELVOR_DECLARE_METHOD)
#undef KELVOR_DECLARE_METHOD

    // The players become a temporary block of 52-byte records, released when the call returns.
    static void StartGame(const records::GameParameters& parameters, std::span<const records::AppPlayerData> players,
                          uint32_t randomSeed);
    // Empty arrays pass as null.
    static void StartTutorial(const records::GameParameters& parameters,
                              std::span<const records::AppPlayerData> players, uint32_t randomSeed,
                              std::span<const records::TutorialAIStep> setupSteps,
                              std::span<const records::TutorialAIStep> aiSteps, std::span<const uint16_t> drawDeckOrder,
                              std::span<const uint8_t> dieResults);
    // The library's own record of the current game, read in place; zeros when it answers null.
    static records::GameParameters ReadGameParameters();

    // Trampolines: the library calls a fixed function that decodes the native records and hands them
    // to the handler. An empty handler registers null, so the library delivers nothing.
    using GameOptionsHandler
        = std::function<void(int32_t playerID, std::string_view prompt, std::span<const records::GameOption> options)>;
    using SaveDataHandler
        = std::function<void(std::span<const std::byte> worldData, const records::ShortSaveStruct& summary)>;
    static void SetGameOptionsHandler(GameOptionsHandler handler);
    static void SetSaveDataHandler(SaveDataHandler handler);

private:
    static void OnGameOptions(int32_t playerID, const char* pOptionPrompt, int32_t numOptions, const void* pOptions);
    static void OnSaveData(const void* pSaveData, int32_t size, const void* pShortSave);

    static GameOptionsHandler s_GameOptionsHandler;
    static SaveDataHandler s_SaveDataHandler;
};

}
