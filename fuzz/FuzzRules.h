#pragma once

#include "kelvorlib/data/ScriptLoader.h"

#include <cstdio>
#include <cstdlib>

namespace fuzz {

// The rules of the source tree's scripts, loaded once per fuzz program: the readers of saved games
// check a blob against them.
inline const kelvorlib::data::RulesDatabase& Rules()
{
    static const kelvorlib::data::ScriptLoader::Result s_Result
        = kelvorlib::data::ScriptLoader::Load(KELVOR_SOURCE_DIR "/kelvorlib/scripts");
    if (!s_Result.Ok()) {
        std::fprintf(stderr, "fuzz: the rules scripts do not load: %s\n", s_Result.Error.c_str());
        std::abort();
    }
    return *s_Result.Database;
}

}
