/*
 * Records component hooks so that tests can compare their order and number. A Probe writes a
 * "tag.Hook" line to the Journal it was given and then runs the action set for that hook, which
 * lets a test change the scene from inside a hook. Several probes can share one journal, told
 * apart by their tags; it must outlive them, because OnDestroy is written too.
 */
#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/SceneObject.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform::scene::test {

// The calls the probes saw, as "tag.Hook" lines in order.
struct Journal
{
    std::vector<std::string> lines;

    void Add(const std::string& line) { lines.push_back(line); }
    size_t Count(const std::string& line) const
    {
        size_t count = 0;
        for (const auto& entry : lines)
            count += entry == line ? 1 : 0;
        return count;
    }
    // Position of the first occurrence, or lines.size() when absent.
    size_t IndexOf(const std::string& line) const
    {
        for (size_t i = 0; i < lines.size(); ++i)
            if (lines[i] == line)
                return i;
        return lines.size();
    }
};

// A component that writes its hooks to a journal and runs an optional action in each.
class Probe : public Component
{
public:
    Probe(Journal& journal, std::string tag) : m_Journal(&journal), m_Tag(std::move(tag)) { }

    // Set these after AddComponent returns; on an active object the first OnEnable has already run
    // by then.
    std::function<void(Probe&)> onEnable, onStart, onUpdate, onLateUpdate, onFixedUpdate, onDisable, onDestroy;
    Handle<SceneObject> reference;

    std::unique_ptr<Component> Clone() const override
    {
        // The copy shares the journal and is marked by an apostrophe, so "a" becomes "a'". Actions
        // are not copied.
        auto copy = std::make_unique<Probe>(*m_Journal, m_Tag + "'");
        copy->reference = reference;
        return copy;
    }
    // Clone leaves the reference pointing at the original's target; here it is translated through
    // the clone map.
    void OnCloned(const CloneMap& map) override { reference = map.Remap(reference); }

    const std::string& Tag() const { return m_Tag; }

protected:
    void Awake() override { Note("Awake", nullptr); }
    void OnEnable() override { Note("OnEnable", onEnable); }
    void Start() override { Note("Start", onStart); }
    void Update() override { Note("Update", onUpdate); }
    void LateUpdate() override { Note("LateUpdate", onLateUpdate); }
    void FixedUpdate() override { Note("FixedUpdate", onFixedUpdate); }
    void OnDisable() override { Note("OnDisable", onDisable); }
    void OnDestroy() override { Note("OnDestroy", onDestroy); }

private:
    void Note(const char* hook, const std::function<void(Probe&)>& action)
    {
        // The line is written before the action, so hooks the action sets off appear after the one
        // that caused them.
        m_Journal->Add(m_Tag + "." + hook);
        if (action)
            action(*this);
    }

    Journal* m_Journal;
    std::string m_Tag;
};

}
