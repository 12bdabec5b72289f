#pragma once

#include "kelvorlib/data/RulesDatabase.h"
#include "kelvorlib/data/ScriptValue.h"

#include <string>

namespace kelvorlib::data {

// Turns the Database table the scripts filled into a RulesDatabase, checking the type and range
// of every field it reads. It does not judge how the parts fit together (RulesValidator does).
// Each definition carries the name of the script that made it, so errors name that file.
class DatabaseBuilder
{
public:
    // Empty on success, else "<file>: <what is wrong>".
    static std::string Build(const ScriptValue& database, RulesDatabase& result);
};

}
