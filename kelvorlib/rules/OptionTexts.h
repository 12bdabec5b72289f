#pragma once

#include "kelvorlib/rules/Option.h"

#include <string>

namespace kelvorlib::rules {

// The texts of a list: the prompt and each option's label (at most 54 characters, ASCII),
// made from the small codes the state keeps.
class OptionTexts
{
public:
    static constexpr size_t k_MaxOptionText = 54;

    static std::string Prompt(const RulesDatabase& db, const Decision& decision);
    static std::string Label(const RulesDatabase& db, const Option& option);
};

}
