#include "platform/scene/SceneManager.h"

#include "platform/log/Log.h"
#include "platform/scene/World.h"

#include <vector>

namespace platform::scene {

SceneManager::SceneManager(World& world)
    : m_world(world)
{
}

SceneManager::~SceneManager()
{
    CancelAll();
}

void SceneManager::Register(std::string name, Builder builder)
{
    m_builders[std::move(name)] = std::move(builder);
}

bool SceneManager::IsRegistered(std::string_view name) const
{
    return FindBuilder(name) != nullptr;
}

const SceneManager::Builder* SceneManager::FindBuilder(std::string_view name) const
{
    auto found = m_builders.find(name);
    return found == m_builders.end() ? nullptr : &found->second;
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
    m_pending.push_back({ load, mode, nullptr });
    return load;
}

bool SceneManager::UnloadScene(std::string_view name)
{
    Scene* scene = m_world.GetScene(name);
    if (!scene || scene == &m_world.PersistentScene())
        return false;
    m_world.UnloadScene(*scene);
    return true;
}

std::unique_ptr<Scene> SceneManager::Build(std::string_view name, const Builder& builder)
{
    // Built unactivated: no OnEnable, no Update and no path lookups reach it until Activate.
    auto scene = std::make_unique<Scene>(m_world, std::string(name), false);
    World::WalkScope scope(&m_world);
    // A copy: the builder may register scenes, which could move the one being called.
    Builder call = builder;
    call(*scene);
    return scene;
}

Scene& SceneManager::Activate(std::unique_ptr<Scene> scene, ELoadSceneMode mode)
{
    World::WalkScope scope(&m_world);
    if (mode == ELoadSceneMode::Single) {
        std::vector<Scene*> loaded;
        for (const auto& other : m_world.Scenes())
            loaded.push_back(other.get());
        for (Scene* other : loaded)
            m_world.UnloadScene(*other);
    }
    return m_world.AddScene(std::move(scene));
}

void SceneManager::Update()
{
    if (m_pending.empty())
        return;
    PendingLoad& head = m_pending.front();
    if (!head.scene) {
        const Builder* builder = FindBuilder(head.load->m_sceneName);
        if (!builder) {
            log::Error("SceneManager: the scene '{}' was unregistered while loading", head.load->m_sceneName);
            head.load->m_bFailed = true;
            m_pending.pop_front();
            return;
        }
        head.scene = Build(head.load->m_sceneName, *builder);
        head.load->m_progress = SceneLoad::k_builtProgress;
        return;
    }
    if (!head.load->m_bActivationAllowed)
        return;
    PendingLoad finished = std::move(head);
    m_pending.pop_front();
    Scene& scene = Activate(std::move(finished.scene), finished.mode);
    finished.load->m_progress = 1;
    finished.load->m_bDone = true;
    if (finished.load->OnCompleted)
        finished.load->OnCompleted(scene);
}

void SceneManager::CancelAll()
{
    World::WalkScope scope(&m_world);
    auto pending = std::move(m_pending);
    m_pending.clear();
    for (PendingLoad& entry : pending) {
        entry.load->m_bFailed = true;
        if (entry.scene) {
            entry.scene->DestroyAll();
            m_world.Bury(std::move(entry.scene));
        }
    }
}

}
