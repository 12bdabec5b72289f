#pragma once

#include "platform/scene/Handle.h"
#include "platform/scene/ObjectPath.h"
#include "platform/scene/Scene.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform::scene {

class Component;
class SceneObject;

// Every loaded scene, the persistent scene of objects kept across loads, and the per-frame walks
// over the live components. Deferred destruction is queued here and carried out at the end of
// the frame.
class World {
public:
    static constexpr const char* k_persistentSceneName = "DontDestroyOnLoad";

    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    Scene& CreateScene(std::string name);
    // Destroys the scene and its objects (not the persistent scene).
    void UnloadScene(Scene& scene);
    Scene* GetScene(std::string_view name) const;
    Scene& PersistentScene() { return *m_persistent; }
    const std::vector<std::unique_ptr<Scene>>& Scenes() const { return m_scenes; }

    // Moves a root object into the persistent scene so it outlives the scene it was made in.
    void KeepAcrossLoads(SceneObject& root);

    // Absolute path lookup over the roots of every scene, persistent scene last.
    SceneObject* Find(const ObjectPath& path) const;

    // The frame's walks: Start for components not started yet, then Update; LateUpdate; FixedUpdate.
    // Each walks a snapshot in hierarchy order and skips what was destroyed or disabled meanwhile.
    void RunUpdate();
    void RunLateUpdate();
    void RunFixedUpdate();
    // Carries out the queued Destroy calls.
    void FlushDestroyQueue();

    void QueueDestroy(SceneObject& object);
    void QueueDestroy(Component& component);

    // Every active-and-enabled component in scene order and hierarchy order.
    std::vector<Handle<Component>> LiveComponents() const;

private:
    void ForEachLive(const std::function<void(Component&)>& call);

    std::vector<std::unique_ptr<Scene>> m_scenes;
    std::unique_ptr<Scene> m_persistent;
    std::vector<Handle<SceneObject>> m_destroyObjects;
    std::vector<Handle<Component>> m_destroyComponents;
};

}
