#pragma once

#include "kelvorlib/data/ScriptLoader.h"

#include <gtest/gtest.h>

namespace kelvorlib::api::test {

// The rules of the source tree's scripts, loaded once per test program.
inline const rules::RulesDatabase& Database()
{
    static const data::ScriptLoader::Result s_Result = data::ScriptLoader::Load(KELVOR_SOURCE_DIR "/kelvorlib/scripts");
    if (!s_Result.Ok())
        ADD_FAILURE() << s_Result.Error;
    return *s_Result.Database;
}

}
