#pragma once

#include "platform/scene/Scene.h"
#include "platform/scene/SceneLoad.h"

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform::scene {

class World;

enum class ELoadSceneMode
{
    Single,
    Additive
};

// Loads named scenes from builder functions registered in code. A single load replaces every
// loaded scene but the persistent one; an additive load adds to them. Background loads take
// at least two frames (build, then activate) and run one at a time in the order asked, so a
// load held before activation also holds the ones queued after it.
class SceneManager
{
public:
    using Builder = std::function<void(Scene&)>;

    explicit SceneManager(World& world);
    ~SceneManager();
    SceneManager(const SceneManager&) = delete;
    SceneManager& operator=(const SceneManager&) = delete;

    // A later registration of the same name replaces the builder.
    void Register(std::string name, Builder builder);
    bool IsRegistered(std::string_view name) const;

    // Builds and activates the scene now; null (and logged) when no builder has that name.
    Scene* LoadScene(std::string_view name, ELoadSceneMode mode = ELoadSceneMode::Single);
    // Queues a background load; null (and logged) when no builder has that name.
    std::shared_ptr<SceneLoad> LoadSceneAsync(std::string_view name, ELoadSceneMode mode = ELoadSceneMode::Single);
    // Unloads the first loaded scene of that name; false when none is loaded.
    bool UnloadScene(std::string_view name);

    // Advances the background loads by one frame (the frame loop calls it before Update).
    void Update();
    // Drops every queued load unfinished (their scenes and objects are destroyed).
    void CancelAll();

    // Called with each scene once it is active (built, added to the world, its objects awake):
    // for what must follow each load once instead of looking every frame.
    using ActivationListener = std::function<void(Scene&)>;
    int AddActivationListener(ActivationListener listener);
    void RemoveActivationListener(int id);

private:
    struct PendingLoad
    {
        std::shared_ptr<SceneLoad> load;
        ELoadSceneMode mode { ELoadSceneMode::Single };
        std::unique_ptr<Scene> scene;
    };

    const Builder* FindBuilder(std::string_view name) const;
    std::unique_ptr<Scene> Build(std::string_view name, const Builder& builder);
    Scene& Activate(std::unique_ptr<Scene> scene, ELoadSceneMode mode);

    World& m_World;
    std::map<std::string, Builder, std::less<>> m_Builders;
    std::deque<PendingLoad> m_Pending;
    std::vector<std::pair<int, ActivationListener>> m_ActivationListeners;
    int m_LastListenerId { 0 };
};

}
