#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform::assets {

// Named factories of objects made in code, found by an asset path like files are: the scene
// layer registers its templates ("Cards/Standard/C001") here and instantiates them by name.
template <typename T>
class FactoryRegistry
{
public:
    using Factory = std::function<std::unique_ptr<T>()>;

    // A second registration under a name replaces the first.
    void Register(std::string name, Factory factory) { m_Factories[std::move(name)] = std::move(factory); }
    bool Unregister(std::string_view name)
    {
        auto it = m_Factories.find(name);
        if (it == m_Factories.end())
            return false;
        m_Factories.erase(it);
        return true;
    }
    bool Has(std::string_view name) const { return m_Factories.find(name) != m_Factories.end(); }

    // A new object, or null when nothing is registered under the name (or the factory made none).
    std::unique_ptr<T> Create(std::string_view name) const
    {
        auto it = m_Factories.find(name);
        return it == m_Factories.end() || !it->second ? nullptr : it->second();
    }

    // The names directly inside a folder ("Cards/Standard" lists "Cards/Standard/C001", not deeper ones), sorted.
    std::vector<std::string> NamesIn(std::string_view folder) const
    {
        std::string prefix(folder);
        if (!prefix.empty() && prefix.back() != '/')
            prefix += '/';
        std::vector<std::string> names;
        for (auto it = m_Factories.lower_bound(prefix); it != m_Factories.end() && it->first.starts_with(prefix);
             ++it) {
            if (it->first.find('/', prefix.size()) == std::string::npos)
                names.push_back(it->first);
        }
        return names;
    }

private:
    std::map<std::string, Factory, std::less<>> m_Factories;
};

}
