#pragma once

#include <functional>
#include <memory>
#include <vector>

namespace platform::ui {

// A list of listeners called over a snapshot: a listener may add or remove listeners (itself
// included) or destroy objects while it runs. One removed during a call is not called later in
// that same call. Copying yields an empty list: a cloned widget gets its listeners from its owner,
// never the template's (they would act on the template).
template <typename... Args>
class Event
{
public:
    using Id = unsigned;

    Event() = default;
    Event(const Event&) { }
    Event& operator=(const Event&) { return *this; }

    Id Add(std::function<void(Args...)> listener)
    {
        auto entry = std::make_shared<Entry>(Entry { ++m_LastId, std::move(listener) });
        m_Entries.push_back(entry);
        return entry->id;
    }
    void Remove(Id id)
    {
        std::erase_if(m_Entries, [id](const std::shared_ptr<Entry>& entry) {
            if (entry->id != id)
                return false;
            entry->bRemoved = true;
            return true;
        });
    }
    void Clear()
    {
        for (auto& entry : m_Entries)
            entry->bRemoved = true;
        m_Entries.clear();
    }
    size_t Count() const { return m_Entries.size(); }

    void Invoke(Args... args) const
    {
        const std::vector<std::shared_ptr<Entry>> snapshot = m_Entries;
        for (const auto& entry : snapshot)
            if (!entry->bRemoved)
                entry->listener(args...);
    }

private:
    struct Entry
    {
        Id id;
        std::function<void(Args...)> listener;
        bool bRemoved { false };
    };

    std::vector<std::shared_ptr<Entry>> m_Entries;
    Id m_LastId { 0 };
};

}
