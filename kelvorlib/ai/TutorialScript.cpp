/*
 * Looks up the current scripted step among a decision's options and leaves advancing the script to
 * the caller.
 */
#include "kelvorlib/ai/TutorialScript.h"

namespace kelvorlib::ai {

std::optional<int> TutorialScript::Match(const rules::Decision& decision) const
{
    if (Finished())
        return std::nullopt;
    const ScriptStep& step = Current();
    int skip = step.m_Skip;
    for (std::size_t i = 0; i < decision.m_Options.size(); ++i) {
        const rules::Option& option = decision.m_Options[i];
        if (option.m_Hint != step.m_Hint || option.m_Id != step.m_Id)
            continue;
        // With m_Skip 1, the second matching option is returned.
        if (skip == 0)
            return static_cast<int>(i);
        --skip;
    }
    return std::nullopt;
}

}
