#pragma once

#include "kelvorlib/rules/Option.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace kelvorlib::ai {

// One scripted choice: the option with this hint and id, after passing over skip earlier matches.
struct ScriptStep
{
    rules::SelectionHint m_Hint { rules::SelectionHint::NONE };
    uint16_t m_Id { 0 };
    uint16_t m_Skip { 0 };

    bool operator==(const ScriptStep&) const = default;
};

// A list of scripted choices taken in order (the tutorial's computer steps, or its set-up steps).
// A step that matches nothing in a list stays current, so the script never skips ahead of the game.
class TutorialScript
{
public:
    TutorialScript() = default;
    TutorialScript(std::vector<ScriptStep> steps, uint32_t position = 0)
        : m_Steps(std::move(steps)), m_Position(position)
    { }

    bool Finished() const { return m_Position >= m_Steps.size(); }
    const ScriptStep& Current() const { return m_Steps[m_Position]; }
    // The position in the decision's list that the current step names, if it names one.
    std::optional<int> Match(const rules::Decision& decision) const;
    void Advance() { ++m_Position; }

    const std::vector<ScriptStep>& Steps() const { return m_Steps; }
    uint32_t Position() const { return m_Position; }

    bool operator==(const TutorialScript&) const = default;

private:
    std::vector<ScriptStep> m_Steps;
    uint32_t m_Position { 0 };
};

}
