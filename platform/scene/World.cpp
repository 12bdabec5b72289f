/*
 * Keeps the list of scenes, runs the per-frame hooks over their live components, and stages
 * destruction so that running code never loses the memory under it. Walks take a cached list of
 * handles that is rebuilt when the structure count moves, and test each handle again before the
 * call. Destruction has two stages: queued requests are torn down by FlushDestroyQueue, and
 * whatever is buried while a WalkScope is open is freed when the outermost scope closes.
 */
#include "platform/scene/World.h"

#include "platform/log/Log.h"
#include "platform/scene/Component.h"
#include "platform/scene/RoutineScheduler.h"
#include "platform/scene/SceneChanges.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SceneObject.h"

#include <algorithm>
#include <utility>

namespace platform::scene {

World::World()
    : m_Routines(std::make_unique<RoutineScheduler>(m_Time))
    , m_Persistent(std::make_unique<Scene>(*this, k_persistentSceneName))
    , m_SceneManager(std::make_unique<SceneManager>(*this))
{ }

World::~World()
{
    {
        // This scope holds back the freeing of everything buried below until the block ends, when
        // the persistent scene and the scheduler still exist.
        WalkScope scope(this);
        // Scenes still being built go first, while everything they may look up exists.
        m_SceneManager->CancelAll();
        // UnloadScene takes the scene off the list, which is what ends this loop; the scene added
        // last goes first.
        while (!m_Scenes.empty())
            UnloadScene(*m_Scenes.back());
        m_Persistent->DestroyAll();
    }
    // Buried objects may still point to the persistent scene, so it is freed only after the scope
    // above has emptied the graveyard.
    m_Persistent.reset();
}

World::WalkScope::WalkScope(World* world) : m_World(world)
{
    if (m_World)
        ++m_World->m_WalkDepth;
}

World::WalkScope::~WalkScope()
{
    // Only the outermost scope frees: with two open, closing the inner one takes the depth from 2
    // to 1 and leaves the graveyard alone.
    if (m_World && --m_World->m_WalkDepth == 0)
        m_World->FreeGraveyard();
}

// With no scope open the object is not stored, and the parameter's own destructor frees it as the
// call ends. The other two overloads work the same way.
void World::Bury(std::unique_ptr<SceneObject> object)
{
    if (m_WalkDepth > 0)
        m_BuriedObjects.push_back(std::move(object));
}

void World::Bury(std::unique_ptr<Component> component)
{
    if (m_WalkDepth > 0)
        m_BuriedComponents.push_back(std::move(component));
}

void World::Bury(std::unique_ptr<Scene> scene)
{
    if (m_WalkDepth > 0)
        m_BuriedScenes.push_back(std::move(scene));
}

void World::FreeGraveyard()
{
    // Destructors run user code; keep the scope open so whatever they bury waits for the loop.
    ++m_WalkDepth;
    while (!m_BuriedObjects.empty() || !m_BuriedComponents.empty() || !m_BuriedScenes.empty()) {
        // The lists are moved to locals because a destructor may bury more while they are being
        // cleared; new entries land in the emptied members and are picked up by the next round.
        auto objects = std::move(m_BuriedObjects);
        auto components = std::move(m_BuriedComponents);
        auto scenes = std::move(m_BuriedScenes);
        m_BuriedObjects.clear();
        m_BuriedComponents.clear();
        m_BuriedScenes.clear();
        // Objects keep a pointer to their scene, so scenes go last.
        objects.clear();
        components.clear();
        scenes.clear();
    }
    // Lowered by hand, since closing a WalkScope here would bring the depth to 0 and call this
    // function again.
    --m_WalkDepth;
}

Scene& World::CreateScene(std::string name)
{
    SceneChanges::NoteStructure();
    m_Scenes.push_back(std::make_unique<Scene>(*this, std::move(name)));
    return *m_Scenes.back();
}

Scene& World::AddScene(std::unique_ptr<Scene> scene)
{
    Scene& added = *scene;
    SceneChanges::NoteStructure();
    m_Scenes.push_back(std::move(scene));
    WalkScope scope(this);
    // Set before any object is activated, so a KeepAcrossLoads call made during activation moves
    // its root at once instead of adding to the list of kept roots.
    added.m_bActivated = true;
    // Activation may move or destroy roots, so the loop runs over a copy made of handles and not
    // over m_Roots itself.
    std::vector<Handle<SceneObject>> roots;
    for (const auto& root : added.m_Roots)
        roots.emplace_back(root.get());
    for (const Handle<SceneObject>& root : roots)
        if (root)
            root->UpdateActiveInHierarchy();
    // The requests noted during the build are carried out now. The exchange empties the member
    // before the loop, and a root that has died or left this scene since is skipped.
    for (const Handle<SceneObject>& kept : std::exchange(added.m_KeptRoots, {}))
        if (kept && kept->GetScene() == &added)
            KeepAcrossLoads(*kept);
    return added;
}

void World::UnloadScene(Scene& scene)
{
    if (&scene == m_Persistent.get()) {
        log::Error("World::UnloadScene: the persistent scene stays loaded");
        return;
    }
    // A lambda because the search is done twice: hooks run by DestroyAll may change m_Scenes, so
    // an iterator from before could be stale or the scene already gone.
    auto listed = [&] {
        return std::find_if(m_Scenes.begin(), m_Scenes.end(), [&](const auto& item) { return item.get() == &scene; });
    };
    if (listed() == m_Scenes.end())
        return;
    WalkScope scope(this);
    // Objects go first, while the scene is still listed, so their OnDestroy hooks can find things.
    scene.DestroyAll();
    if (auto it = listed(); it != m_Scenes.end()) {
        std::unique_ptr<Scene> owned = std::move(*it);
        m_Scenes.erase(it);
        SceneChanges::NoteStructure();
        Bury(std::move(owned));
    }
}

// When names repeat, the scene added first wins; the persistent scene answers to its name only if
// no listed scene has it.
Scene* World::GetScene(std::string_view name) const
{
    for (const auto& scene : m_Scenes)
        if (scene->GetName() == name)
            return scene.get();
    return name == k_persistentSceneName ? m_Persistent.get() : nullptr;
}

void World::KeepAcrossLoads(SceneObject& object)
{
    SceneObject& top = *object.GetRoot();
    Scene* scene = top.GetScene();
    if (scene == m_Persistent.get())
        return;
    if (!scene) {
        log::Error("World::KeepAcrossLoads: '{}' is in no scene", top.GetName());
        return;
    }
    // A scene still being built keeps its roots for now; AddScene makes the move once they are
    // active.
    if (!scene->IsActivated()) {
        scene->m_KeptRoots.emplace_back(&top);
        return;
    }
    std::unique_ptr<SceneObject> owned = top.ReleaseFromOwner();
    if (!owned) {
        log::Error("World::KeepAcrossLoads: '{}' belongs to no scene", top.GetName());
        return;
    }
    m_Persistent->AdoptRoot(std::move(owned));
}

SceneObject* World::Find(const ObjectPath& path) const
{
    for (const auto& scene : m_Scenes)
        if (SceneObject* found = scene->Find(path))
            return found;
    return m_Persistent->Find(path);
}

std::shared_ptr<const std::vector<Handle<Component>>> World::CachedLive() const
{
    // The list stays valid while the structure count stands still. A rebuild makes a new vector,
    // so a walk still holding the old one is not disturbed.
    if (m_Live && m_LiveChanges == SceneChanges::StructureCount())
        return m_Live;
    auto fresh = std::make_shared<std::vector<Handle<Component>>>();
    std::vector<Handle<Component>>& live = *fresh;
    auto collect = [&](const Scene& scene) {
        for (size_t i = 0; i < scene.GetRootCount(); ++i) {
            scene.GetRoot(i)->VisitDepthFirst([&](const SceneObject& object) {
                // Returning false skips the whole subtree, as nothing below an inactive object is
                // active in the hierarchy.
                if (!object.IsActiveInHierarchy())
                    return false;
                for (const auto& component : object.Components())
                    if (component->IsEnabled())
                        live.emplace_back(component.get());
                return true;
            });
        }
    };
    for (const auto& scene : m_Scenes)
        collect(*scene);
    collect(*m_Persistent);
    m_Live = std::move(fresh);
    m_LiveChanges = SceneChanges::StructureCount();
    return m_Live;
}

void World::ForEachLive(const std::function<void(Component&)>& call)
{
    WalkScope scope(this);
    const std::shared_ptr<const std::vector<Handle<Component>>> live = CachedLive();
    for (const Handle<Component>& handle : *live) {
        Component* component = handle.Get();
        // Calls made earlier in this walk may have destroyed or disabled this component, so the
        // snapshot alone is not enough.
        if (component && component->IsActiveAndEnabled())
            call(*component);
    }
}

void World::RunUpdate()
{
    // Start first for everything new since every live component last started.
    if (m_StartedStructure != SceneChanges::StructureCount())
        ForEachLive([](Component& component) { component.RunStart(); });
    // Read after the Start pass and before the Update walk. If Start hooks move the count from 7
    // to 9, 9 is kept; if an Update then makes it 10, the mismatch brings a new Start pass next
    // frame.
    const uint64_t structure = SceneChanges::StructureCount();
    ForEachLive([](Component& component) {
        // Each walk snapshots anew: one enabled by another's Start is here and starts now; one
        // enabled during this walk waits for the next frame.
        component.RunStart();
        component.Update();
    });
    // Everything live when this walk began has started; what came since starts next frame.
    m_StartedStructure = structure;
}

void World::RunLateUpdate()
{
    ForEachLive([](Component& component) {
        // A component enabled during this frame's Update walk may not have started yet; it gets no
        // LateUpdate before its Start.
        if (component.HasStarted())
            component.LateUpdate();
    });
}

void World::RunFixedUpdate()
{
    // The fixed step comes before Update in a frame; Start still comes first for everything.
    ForEachLive([](Component& component) {
        component.RunStart();
        component.FixedUpdate();
    });
}

void World::QueueDestroy(SceneObject& object)
{
    // Stored as a handle, so an object destroyed before the flush, or queued twice, reads empty
    // later and is skipped.
    m_DestroyObjects.emplace_back(&object);
}

void World::QueueDestroy(Component& component)
{
    m_DestroyComponents.emplace_back(&component);
}

void World::FlushDestroyQueue()
{
    WalkScope scope(this);
    // OnDestroy hooks may queue more; keep going until the queues stay empty.
    while (!m_DestroyObjects.empty() || !m_DestroyComponents.empty()) {
        // Each round takes the queue into a local first, because hooks may add to the member while
        // the loop runs. Components go before objects, while their owners are still there.
        auto components = std::move(m_DestroyComponents);
        m_DestroyComponents.clear();
        for (auto& handle : components)
            if (Component* component = handle.Get())
                component->GetObject()->RemoveComponentImmediate(component);
        auto objects = std::move(m_DestroyObjects);
        m_DestroyObjects.clear();
        for (auto& handle : objects)
            if (SceneObject* object = handle.Get())
                object->DestroyImmediate();
    }
}

}
