/*
 * Turns registered builder functions into live scenes, either at once or through a queue that
 * Update advances by one step per call. Both ways run Build and then Activate, and only Activate
 * adds the scene to the world. Each queued load shares a SceneLoad with its caller, who reads the
 * progress from it and may hold back activation.
 */
#include "platform/scene/SceneManager.h"

#include "platform/log/Log.h"
#include "platform/scene/World.h"

#include <vector>

namespace platform::scene {

SceneManager::SceneManager(World& world) : m_World(world)
{ }

SceneManager::~SceneManager()
{
    CancelAll();
}

void SceneManager::Register(std::string name, Builder builder)
{
    m_Builders[std::move(name)] = std::move(builder);
}

bool SceneManager::IsRegistered(std::string_view name) const
{
    return FindBuilder(name) != nullptr;
}

const SceneManager::Builder* SceneManager::FindBuilder(std::string_view name) const
{
    auto found = m_Builders.find(name);
    return found == m_Builders.end() ? nullptr : &found->second;
}

Scene* SceneManager::LoadScene(std::string_view name, ELoadSceneMode mode)
{
    const Builder* builder = FindBuilder(name);
    if (!builder) {
        log::Error("SceneManager::LoadScene: no scene named '{}'", name);
        return nullptr;
    }
    return &Activate(Build(name, *builder), mode);
}

std::shared_ptr<SceneLoad> SceneManager::LoadSceneAsync(std::string_view name, ELoadSceneMode mode)
{
    if (!FindBuilder(name)) {
        log::Error("SceneManager::LoadSceneAsync: no scene named '{}'", name);
        return nullptr;
    }
    auto load = std::make_shared<SceneLoad>(std::string(name));
    // The null scene marks the load as not yet built, which is how Update tells its two steps
    // apart.
    m_Pending.push_back({ load, mode, nullptr });
    return load;
}

bool SceneManager::UnloadScene(std::string_view name)
{
    Scene* scene = m_World.GetScene(name);
    if (!scene || scene == &m_World.PersistentScene())
        return false;
    m_World.UnloadScene(*scene);
    return true;
}

std::unique_ptr<Scene> SceneManager::Build(std::string_view name, const Builder& builder)
{
    // Built unactivated: no OnEnable, no Update and no path lookups reach it until Activate.
    auto scene = std::make_unique<Scene>(m_World, std::string(name), false);
    World::WalkScope scope(&m_World);
    // A copy: the builder may register scenes, which could move the one being called.
    Builder call = builder;
    call(*scene);
    return scene;
}

Scene& SceneManager::Activate(std::unique_ptr<Scene> scene, ELoadSceneMode mode)
{
    World::WalkScope scope(&m_World);
    if (mode == ELoadSceneMode::Single) {
        // A list of its own, so the loop does not depend on what UnloadScene does to the world's
        // list. The new scene is already built by now, so old and new exist together for a while.
        std::vector<Scene*> loaded;
        for (const auto& other : m_World.Scenes())
            loaded.push_back(other.get());
        for (Scene* other : loaded)
            m_World.UnloadScene(*other);
    }
    Scene& active = m_World.AddScene(std::move(scene));
    // Over a copy: a listener may add or remove listeners.
    const auto listeners = m_ActivationListeners;
    for (const auto& [id, listener] : listeners)
        listener(active);
    return active;
}

int SceneManager::AddActivationListener(ActivationListener listener)
{
    // Ids count up from 1 and are not given out again after a removal.
    m_ActivationListeners.emplace_back(++m_LastListenerId, std::move(listener));
    return m_LastListenerId;
}

void SceneManager::RemoveActivationListener(int id)
{
    std::erase_if(m_ActivationListeners, [id](const auto& entry) { return entry.first == id; });
}

void SceneManager::Update()
{
    if (m_Pending.empty())
        return;
    PendingLoad& head = m_Pending.front();
    if (!head.scene) {
        // Looked up again here, so a builder replaced since the load was queued is the one that
        // runs.
        const Builder* builder = FindBuilder(head.load->m_SceneName);
        if (!builder) {
            log::Error("SceneManager: the scene '{}' was unregistered while loading", head.load->m_SceneName);
            head.load->m_bFailed = true;
            m_Pending.pop_front();
            return;
        }
        // The builder may queue more loads; adding to the back of a deque leaves the reference to
        // its head valid.
        head.scene = Build(head.load->m_SceneName, *builder);
        head.load->m_Progress = SceneLoad::k_builtProgress;
        return;
    }
    if (!head.load->m_bActivationAllowed)
        return;
    // Taken off the queue before activation, because hooks and listeners may queue loads or call
    // CancelAll, which must not reach this one.
    PendingLoad finished = std::move(head);
    m_Pending.pop_front();
    Scene& scene = Activate(std::move(finished.scene), finished.mode);
    // Set after Activate, so activation listeners still see the load as not done, while
    // OnCompleted sees it finished.
    finished.load->m_Progress = 1;
    finished.load->m_bDone = true;
    if (finished.load->OnCompleted)
        finished.load->OnCompleted(scene);
}

void SceneManager::CancelAll()
{
    World::WalkScope scope(&m_World);
    // Moved aside first, so a load queued by a destruction hook does not disturb the loop.
    // Cancelled loads are marked failed and their OnCompleted is not called.
    auto pending = std::move(m_Pending);
    m_Pending.clear();
    for (PendingLoad& entry : pending) {
        entry.load->m_bFailed = true;
        if (entry.scene) {
            entry.scene->DestroyAll();
            m_World.Bury(std::move(entry.scene));
        }
    }
}

}
