#pragma once

#include "platform/scene/Handle.h"
#include "platform/scene/ObjectPath.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Time.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform::scene {

class Component;
class RoutineScheduler;
class SceneManager;
class SceneObject;

// Every loaded scene, the persistent scene of objects kept across loads, the clocks, the timed
// routines, the scene loader, and the per-frame walks over the live components. Deferred
// destruction is queued here and carried out at the end of the frame. Immediate destruction
// tears down at once but, while any walk or hook is running (a WalkScope is open), keeps the
// memory until the outermost scope closes, so a hook that destroys its own object returns safely.
class World
{
public:
    static constexpr const char* k_persistentSceneName = "DontDestroyOnLoad";

    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    Scene& CreateScene(std::string name);
    // Lists a scene built in the background and activates its objects, in hierarchy order.
    Scene& AddScene(std::unique_ptr<Scene> scene);
    // Destroys the scene and its objects (not the persistent scene).
    void UnloadScene(Scene& scene);
    Scene* GetScene(std::string_view name) const;
    Scene& PersistentScene() { return *m_Persistent; }
    const std::vector<std::unique_ptr<Scene>>& Scenes() const { return m_Scenes; }

    // Moves the object's root into the persistent scene so it outlives the scene it was made in.
    // Asked while its scene is still being built (from an Awake), the move happens on activation.
    void KeepAcrossLoads(SceneObject& object);

    // Absolute path lookup over the roots of every scene, persistent scene last.
    SceneObject* Find(const ObjectPath& path) const;

    Time& GetTime() { return m_Time; }
    const Time& GetTime() const { return m_Time; }
    RoutineScheduler& GetRoutines() { return *m_Routines; }
    SceneManager& GetSceneManager() { return *m_SceneManager; }

    // The frame's walks: Start for components not started yet, then Update; LateUpdate; FixedUpdate.
    // Each walks a snapshot in hierarchy order and skips what was destroyed or disabled meanwhile.
    void RunUpdate();
    void RunLateUpdate();
    void RunFixedUpdate();
    // Carries out the queued Destroy calls.
    void FlushDestroyQueue();

    void QueueDestroy(SceneObject& object);
    void QueueDestroy(Component& component);

    // Every active-and-enabled component in scene order and hierarchy order. Kept from one call
    // to the next while no scene changes its structure (see SceneChanges::StructureCount), so the
    // walks of a frame in which things only move or change colour do not search the hierarchy.
    std::vector<Handle<Component>> LiveComponents() const { return *CachedLive(); }

    // Open while code that may destroy things runs (walks, hooks, event dispatch); a null world
    // makes it a no-op, so callers need not check.
    class WalkScope
    {
    public:
        explicit WalkScope(World* world);
        ~WalkScope();
        WalkScope(const WalkScope&) = delete;
        WalkScope& operator=(const WalkScope&) = delete;

    private:
        World* m_World;
    };

    // Torn-down things whose memory must outlive the running walk.
    void Bury(std::unique_ptr<SceneObject> object);
    void Bury(std::unique_ptr<Component> component);
    void Bury(std::unique_ptr<Scene> scene);

private:
    void ForEachLive(const std::function<void(Component&)>& call);
    // Shared so that a walk keeps its list while a hook it calls makes a new one.
    std::shared_ptr<const std::vector<Handle<Component>>> CachedLive() const;
    void FreeGraveyard();

    Time m_Time;
    mutable std::shared_ptr<const std::vector<Handle<Component>>> m_Live;
    mutable uint64_t m_LiveChanges { 0 };
    // The structure under which every live component has started.
    uint64_t m_StartedStructure { 0 };
    int m_WalkDepth { 0 };
    std::vector<std::unique_ptr<SceneObject>> m_BuriedObjects;
    std::vector<std::unique_ptr<Component>> m_BuriedComponents;
    std::vector<std::unique_ptr<Scene>> m_BuriedScenes;
    // The scheduler outlives the scenes: tearing objects down stops their routines.
    std::unique_ptr<RoutineScheduler> m_Routines;
    std::vector<std::unique_ptr<Scene>> m_Scenes;
    std::unique_ptr<Scene> m_Persistent;
    std::unique_ptr<SceneManager> m_SceneManager;
    std::vector<Handle<SceneObject>> m_DestroyObjects;
    std::vector<Handle<Component>> m_DestroyComponents;
};

}
