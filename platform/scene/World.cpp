#include "platform/scene/World.h"

#include "platform/log/Log.h"
#include "platform/scene/Component.h"
#include "platform/scene/SceneObject.h"

#include <algorithm>

namespace platform::scene {

World::World()
    : m_persistent(std::make_unique<Scene>(*this, k_persistentSceneName))
{
}

World::~World()
{
    while (!m_scenes.empty())
        UnloadScene(*m_scenes.back());
    m_persistent.reset();
}

Scene& World::CreateScene(std::string name)
{
    m_scenes.push_back(std::make_unique<Scene>(*this, std::move(name)));
    return *m_scenes.back();
}

void World::UnloadScene(Scene& scene)
{
    if (&scene == m_persistent.get()) {
        log::Error("World::UnloadScene: the persistent scene stays loaded");
        return;
    }
    auto it = std::find_if(m_scenes.begin(), m_scenes.end(), [&](const auto& item) { return item.get() == &scene; });
    if (it == m_scenes.end())
        return;
    // Objects go first, while the scene is still listed, so their OnDestroy hooks can find things.
    (*it)->DestroyAll();
    it = std::find_if(m_scenes.begin(), m_scenes.end(), [&](const auto& item) { return item.get() == &scene; });
    if (it != m_scenes.end())
        m_scenes.erase(it);
}

Scene* World::GetScene(std::string_view name) const
{
    for (const auto& scene : m_scenes)
        if (scene->GetName() == name)
            return scene.get();
    return name == k_persistentSceneName ? m_persistent.get() : nullptr;
}

void World::KeepAcrossLoads(SceneObject& root)
{
    SceneObject& top = *root.GetRoot();
    if (top.GetScene() == m_persistent.get())
        return;
    std::unique_ptr<SceneObject> owned = top.ReleaseFromOwner();
    if (!owned) {
        log::Error("World::KeepAcrossLoads: '{}' belongs to no scene", top.GetName());
        return;
    }
    m_persistent->AdoptRoot(std::move(owned));
}

SceneObject* World::Find(const ObjectPath& path) const
{
    for (const auto& scene : m_scenes)
        if (SceneObject* found = scene->Find(path))
            return found;
    return m_persistent->Find(path);
}

std::vector<Handle<Component>> World::LiveComponents() const
{
    std::vector<Handle<Component>> live;
    auto collect = [&](const Scene& scene) {
        for (size_t i = 0; i < scene.GetRootCount(); ++i) {
            scene.GetRoot(i)->VisitDepthFirst([&](const SceneObject& object) {
                if (!object.IsActiveInHierarchy())
                    return false;
                for (const auto& component : object.Components())
                    if (component->IsEnabled())
                        live.emplace_back(component.get());
                return true;
            });
        }
    };
    for (const auto& scene : m_scenes)
        collect(*scene);
    collect(*m_persistent);
    return live;
}

void World::ForEachLive(const std::function<void(Component&)>& call)
{
    for (const Handle<Component>& handle : LiveComponents()) {
        Component* component = handle.Get();
        if (component && component->IsActiveAndEnabled())
            call(*component);
    }
}

void World::RunUpdate()
{
    ForEachLive([](Component& component) {
        if (!component.HasStarted())
            component.RunStart();
    });
    ForEachLive([](Component& component) {
        // A component enabled by another's Update this frame starts before its first Update.
        if (!component.HasStarted())
            component.RunStart();
        component.Update();
    });
}

void World::RunLateUpdate()
{
    ForEachLive([](Component& component) {
        if (component.HasStarted())
            component.LateUpdate();
    });
}

void World::RunFixedUpdate()
{
    ForEachLive([](Component& component) {
        if (component.HasStarted())
            component.FixedUpdate();
    });
}

void World::QueueDestroy(SceneObject& object)
{
    m_destroyObjects.emplace_back(&object);
}

void World::QueueDestroy(Component& component)
{
    m_destroyComponents.emplace_back(&component);
}

void World::FlushDestroyQueue()
{
    // OnDestroy hooks may queue more; keep going until the queues stay empty.
    while (!m_destroyObjects.empty() || !m_destroyComponents.empty()) {
        auto components = std::move(m_destroyComponents);
        m_destroyComponents.clear();
        for (auto& handle : components)
            if (Component* component = handle.Get())
                component->GetObject()->RemoveComponentImmediate(component);
        auto objects = std::move(m_destroyObjects);
        m_destroyObjects.clear();
        for (auto& handle : objects)
            if (SceneObject* object = handle.Get())
                object->DestroyImmediate();
    }
}

}
