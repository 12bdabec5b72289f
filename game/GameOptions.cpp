/*
 * Keeps the latest option list in static storage shared by the library's callback and the screen.
 * A list arrives in OnGameOptionsEndList and raises a flag that Update reads and clears; a choice
 * goes back by its position, after which the list counts as empty and the prompt turns to the
 * waiting message. Hiding only marks options, so positions still match those of the delivered
 * list. Initialize must come first, because the table has no room for a list until then.
 */
#include "game/GameOptions.h"

#include "engine/KelvorLib.h"

#include <algorithm>

namespace game {

std::function<void(const std::string&)> GameOptions::s_OnPromptChanged;
std::function<void(GameOptions::SelectionHint)> GameOptions::s_OnChoiceSent;
// Sized by Initialize; only the first m_OptionCount entries belong to the current list, the rest
// are leftovers.
std::vector<GameOptions::GameOption> GameOptions::m_GameOption;
int32_t GameOptions::m_OptionCount { 0 };
std::string GameOptions::m_OptionPrompt;
bool GameOptions::s_bNewGameOptions { false };

void GameOptions::Initialize()
{
    engine::KelvorLib::SetGameOptionsHandler(&GameOptions::OnGameOptionsEndList);
    m_GameOption.assign(k_MaxOptions, GameOption {});
    m_OptionCount = 0;
    s_bNewGameOptions = false;
}

void GameOptions::Reset()
{
    // The table's entries and the registered callback stay; the zero count alone puts the old
    // options out of reach.
    m_OptionCount = 0;
    m_OptionPrompt.clear();
    s_bNewGameOptions = false;
}

bool GameOptions::Update()
{
    const bool bNew = s_bNewGameOptions;
    s_bNewGameOptions = false;
    return bNew;
}

void GameOptions::OnGameOptionsEndList(int32_t, std::string_view prompt, std::span<const GameOption> options)
{
    // With 150 options offered and 140 entries in the table, 140 are kept. An empty list leaves
    // the new-list flag as it was.
    const std::size_t count = std::min(options.size(), m_GameOption.size());
    if (count > 0)
        s_bNewGameOptions = true;
    std::copy_n(options.begin(), count, m_GameOption.begin());
    // Text from the first NUL on is dropped; without one, find returns npos and the whole prompt
    // is kept.
    m_OptionPrompt = std::string(prompt.substr(0, prompt.find('\0')));
    m_OptionCount = static_cast<int32_t>(count);
}

void GameOptions::ShowPrompt()
{
    if (s_OnPromptChanged)
        s_OnPromptChanged(m_OptionPrompt);
}

void GameOptions::SetCommitMessage()
{
    m_OptionPrompt = k_CommitMessage;
    ShowPrompt();
}

void GameOptions::SetWaitingMessage()
{
    m_OptionPrompt = k_WaitingMessage;
    ShowPrompt();
}

void GameOptions::SelectOption(int32_t position)
{
    // Refuses -1 and also a position left from a list already answered, since the count is then 0.
    if (position < 0 || position >= m_OptionCount)
        return;
    // Read before the choice is sent, because the option callback writes to the same table.
    const SelectionHint hint = m_GameOption[static_cast<std::size_t>(position)].selectionHint;
    engine::KelvorLib::SelectGameOption(position);
    AfterChoice(hint);
}

void GameOptions::SelectOptionWithData(int32_t position, uint32_t selectionData)
{
    if (position < 0 || position >= m_OptionCount)
        return;
    const SelectionHint hint = m_GameOption[static_cast<std::size_t>(position)].selectionHint;
    engine::KelvorLib::SelectGameOptionWithData(position, selectionData);
    AfterChoice(hint);
}

void GameOptions::AfterChoice(SelectionHint hint)
{
    // Emptied before the listeners run, so they already find nothing selectable, and a second
    // click on the same list sends nothing.
    m_OptionCount = 0;
    SetWaitingMessage();
    if (s_OnChoiceSent)
        s_OnChoiceSent(hint);
}

template <typename Match>
int32_t GameOptions::FindFirst(Match match)
{
    // The lowest position wins when several options match: matches at 2 and 5 give 2.
    for (int32_t i = 0; i < m_OptionCount; ++i)
        if (match(m_GameOption[static_cast<std::size_t>(i)]))
            return i;
    return -1;
}

template <typename Match>
const GameOptions::GameOption* GameOptions::FindFirstVisible(Match match)
{
    const int32_t found = FindFirst([&](const GameOption& option) { return option.isHidden == 0 && match(option); });
    // Points into the shared table, so the result holds only until the next list is stored.
    return found < 0 ? nullptr : &m_GameOption[static_cast<std::size_t>(found)];
}

bool GameOptions::SelectOptionByInstanceID(uint16_t id)
{
    const int32_t found = FindFirst([&](const GameOption& option) { return option.selectionID == id; });
    if (found < 0)
        return false;
    SelectOption(found);
    return true;
}

bool GameOptions::SelectOptionByHint(SelectionHint hint)
{
    const int32_t found = FindFirst([&](const GameOption& option) { return option.selectionHint == hint; });
    if (found < 0)
        return false;
    SelectOption(found);
    return true;
}

bool GameOptions::SelectOptionByInstanceIDAndHint(uint16_t id, SelectionHint hint)
{
    // Both values must match in one option; the ID in one and the hint in another is no match.
    const int32_t found
        = FindFirst([&](const GameOption& option) { return option.selectionID == id && option.selectionHint == hint; });
    if (found < 0)
        return false;
    SelectOption(found);
    return true;
}

bool GameOptions::SelectOptionByHintWithData(SelectionHint hint, uint32_t data)
{
    const int32_t found = FindFirst([&](const GameOption& option) { return option.selectionHint == hint; });
    if (found < 0)
        return false;
    SelectOptionWithData(found, data);
    return true;
}

uint16_t GameOptions::GetInstanceIDFromHint(SelectionHint hint)
{
    const GameOption* found = FindFirstVisible([&](const GameOption& option) { return option.selectionHint == hint; });
    // 0 stands for no visible match, and equally for a match whose own ID is 0.
    return found != nullptr ? found->selectionID : 0;
}

std::string GameOptions::GetOptionPromptFromHint(SelectionHint hint)
{
    const GameOption* found = FindFirstVisible([&](const GameOption& option) { return option.selectionHint == hint; });
    return found != nullptr ? found->optionText : std::string(k_NoPrompt);
}

std::string GameOptions::GetOptionPromptFromIDAndHint(uint16_t id, SelectionHint hint)
{
    const GameOption* found = FindFirstVisible(
        [&](const GameOption& option) { return option.selectionID == id && option.selectionHint == hint; });
    return found != nullptr ? found->optionText : std::string(k_NoPrompt);
}

bool GameOptions::IsSelectableHint(SelectionHint hint)
{
    return FindFirstVisible([&](const GameOption& option) { return option.selectionHint == hint; }) != nullptr;
}

bool GameOptions::IsSelectableInstanceID(uint16_t id)
{
    return FindFirstVisible([&](const GameOption& option) { return option.selectionID == id; }) != nullptr;
}

bool GameOptions::IsSelectableInstanceIDWithHint(uint16_t id, SelectionHint hint, bool bAllowHidden)
{
    return FindFirst([&](const GameOption& option) {
               return (bAllowHidden || option.isHidden == 0) && option.selectionID == id
                   && option.selectionHint == hint;
           })
        >= 0;
}

std::vector<GameOptions::SelectionHint> GameOptions::GetSelectionHints(uint16_t id)
{
    std::vector<SelectionHint> hints;
    // List order is kept, and a hint offered twice for the ID appears twice.
    for (const GameOption& option : Options())
        if (option.isHidden == 0 && option.selectionID == id)
            hints.push_back(option.selectionHint);
    return hints;
}

void GameOptions::UnhideAllOptions()
{
    for (int32_t i = 0; i < m_OptionCount; ++i)
        m_GameOption[static_cast<std::size_t>(i)].isHidden = 0;
}

void GameOptions::HideAllOptions()
{
    for (int32_t i = 0; i < m_OptionCount; ++i)
        m_GameOption[static_cast<std::size_t>(i)].isHidden = 1;
}

void GameOptions::HideAllOtherOptions(SelectionHint hint, uint16_t id)
{
    for (int32_t i = 0; i < m_OptionCount; ++i) {
        GameOption& option = m_GameOption[static_cast<std::size_t>(i)];
        // Each option is set anew, so a matching one hidden earlier becomes visible again; with no
        // match the whole list ends up hidden.
        option.isHidden = option.selectionHint == hint && option.selectionID == id ? 0 : 1;
    }
}

}
