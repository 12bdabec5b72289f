#pragma once

#include "engine/records/GameOption.h"
#include "engine/records/SelectionHint.h"
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace game {

// The library's current option list, one for the whole app. The option callback stores each list here;
// the screen asks which countries and cards are offered and sends the choice back by the option's
// position in the list. Queries skip hidden options while the finders that select do not, so the
// tutorial can hide what a step does not allow and still script its own choice.
class GameOptions
{
public:
    using SelectionHint = engine::records::SelectionHint;
    using GameOption = engine::records::GameOption;

    // The library never offers more; a longer list is cut here so nothing lands past the table.
    static constexpr int32_t k_MaxOptions = 140;
    static constexpr std::string_view k_WaitingMessage = "Waiting for Opponent to decide...";
    static constexpr std::string_view k_CommitMessage = "Commit Your Decision";
    static constexpr std::string_view k_NoPrompt = "NONE";

    // Registers the option callback and empties the list; the prompt stays as it was.
    static void Initialize();
    static void Reset();
    // True once per newly delivered non-empty list.
    static bool Update();

    static void SetCommitMessage();
    static void SetWaitingMessage();

    static void SelectOption(int32_t position);
    static void SelectOptionWithData(int32_t position, uint32_t selectionData);
    static bool SelectOptionByInstanceID(uint16_t id);
    static bool SelectOptionByHint(SelectionHint hint);
    static bool SelectOptionByInstanceIDAndHint(uint16_t id, SelectionHint hint);
    static bool SelectOptionByHintWithData(SelectionHint hint, uint32_t data);

    static uint16_t GetInstanceIDFromHint(SelectionHint hint);
    static std::string GetOptionPromptFromHint(SelectionHint hint);
    static std::string GetOptionPromptFromIDAndHint(uint16_t id, SelectionHint hint);
    static bool IsSelectableHint(SelectionHint hint);
    static bool IsSelectableInstanceID(uint16_t id);
    static bool IsSelectableInstanceIDWithHint(uint16_t id, SelectionHint hint, bool bAllowHidden);
    static std::vector<SelectionHint> GetSelectionHints(uint16_t id);

    static void UnhideAllOptions();
    static void HideAllOptions();
    static void HideAllOtherOptions(SelectionHint hint, uint16_t id);

    // The option callback, as the call surface hands it over after decoding the native records.
    static void OnGameOptionsEndList(int32_t playerID, std::string_view prompt, std::span<const GameOption> options);

    static std::span<const GameOption> Options()
    {
        return { m_GameOption.data(), static_cast<std::size_t>(m_OptionCount) };
    }
    static int32_t OptionCount() { return m_OptionCount; }
    static const std::string& OptionPrompt() { return m_OptionPrompt; }

    // Set by the game controller: its prompt bar shows each prompt set here, and its table follows
    // each choice sent (nothing stays selectable, the tutorial steps on). Empty outside a game.
    static std::function<void(const std::string& prompt)> s_OnPromptChanged;
    static std::function<void(SelectionHint hint)> s_OnChoiceSent;

private:
    template <typename Match>
    static int32_t FindFirst(Match match);
    template <typename Match>
    static const GameOption* FindFirstVisible(Match match);
    static void AfterChoice(SelectionHint hint);
    static void ShowPrompt();

    static std::vector<GameOption> m_GameOption;
    static int32_t m_OptionCount;
    static std::string m_OptionPrompt;
    static bool s_bNewGameOptions;
};

}
