#pragma once

#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace kelvorlib::data {

// The named values a card entry gives its event (countries, amounts, VP, conditions), read
// from the card scripts. Values keep the type the script gave them; reading a key with the
// wrong type counts as absent, so a rules coder gets the fallback instead of a silent cast.
class EventParameters
{
public:
    using IntList = std::vector<int>;
    using Value = std::variant<bool, int, std::string, IntList>;

    void Set(std::string key, Value value) { m_Values.insert_or_assign(std::move(key), std::move(value)); }

    bool Has(std::string_view key) const { return m_Values.find(key) != m_Values.end(); }
    bool Empty() const { return m_Values.empty(); }
    std::size_t Size() const { return m_Values.size(); }
    const std::map<std::string, Value, std::less<>>& All() const { return m_Values; }

    int GetInt(std::string_view key, int fallback = 0) const { return Get<int>(key, fallback); }
    bool GetBool(std::string_view key, bool fallback = false) const { return Get<bool>(key, fallback); }
    std::string GetText(std::string_view key, std::string fallback = {}) const
    {
        return Get<std::string>(key, std::move(fallback));
    }
    IntList GetIntList(std::string_view key) const { return Get<IntList>(key, {}); }

    bool operator==(const EventParameters&) const = default;

private:
    template <typename T>
    T Get(std::string_view key, T fallback) const
    {
        const auto found = m_Values.find(key);
        if (found == m_Values.end())
            return fallback;
        if (const T* value = std::get_if<T>(&found->second))
            return *value;
        return fallback;
    }

    std::map<std::string, Value, std::less<>> m_Values;
};

}
