#pragma once

#include "kelvorlib/data/ScriptLoader.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace kelvorlib::data::testing {

inline std::filesystem::path ShippedScriptFolder()
{
    return std::filesystem::path(KELVOR_SOURCE_DIR) / "kelvorlib" / "scripts";
}

// The scripts the library ships, loaded once per test program.
inline const ScriptLoader::Result& ShippedResult()
{
    static const ScriptLoader::Result result = ScriptLoader::Load(ShippedScriptFolder());
    return result;
}

// Tests on the shipped database; a test stops at once when the scripts do not load.
class ShippedScripts : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(ShippedResult().Ok()) << ShippedResult().Error; }

private:
    const RulesDatabase m_Empty;

protected:
    const RulesDatabase& m_Db { ShippedResult().Ok() ? *ShippedResult().Database : m_Empty };
};

}
