#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace kelvorlib::data {

// A value copied out of a Lua state: nil, a flag, an integer, a number, a text or a table.
// Tables keep their sequence part (keys 1 to n) apart from their text keys. Reading the rules
// database from these copies, rather than from the Lua stack, keeps every Lua call in one
// place and lets the database builder be plain C++.
class ScriptValue
{
public:
    enum class EType
    {
        Nil,
        Boolean,
        Integer,
        Number,
        Text,
        Table
    };

    EType Type { EType::Nil };
    bool Boolean { false };
    std::int64_t Integer { 0 };
    double Number { 0.0 };
    std::string Text;
    std::vector<ScriptValue> Items; // keys 1 to n
    std::map<std::string, ScriptValue, std::less<>> Fields;

    bool IsNil() const { return Type == EType::Nil; }
    bool IsTable() const { return Type == EType::Table; }

    // Null when absent (a nil field is absent in Lua too).
    const ScriptValue* Field(std::string_view name) const
    {
        const auto found = Fields.find(name);
        return found == Fields.end() ? nullptr : &found->second;
    }
    // Position from 1, as in Lua.
    const ScriptValue* Item(std::size_t position) const
    {
        return position >= 1 && position <= Items.size() ? &Items[position - 1] : nullptr;
    }

    static const char* TypeName(EType type);
};

}
