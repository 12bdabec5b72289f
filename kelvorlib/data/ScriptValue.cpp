/*
 * Maps a type tag to a lower-case word; a value outside the enum falls past the switch and gives
 * "unknown".
 */
#include "kelvorlib/data/ScriptValue.h"

namespace kelvorlib::data {

const char* ScriptValue::TypeName(EType type)
{
    switch (type) {
    case EType::Nil:
        return "nil";
    case EType::Boolean:
        return "boolean";
    case EType::Integer:
        return "integer";
    case EType::Number:
        return "number";
    case EType::Text:
        return "text";
    case EType::Table:
        return "table";
    }
    return "unknown";
}

}
