#pragma once

#include <functional>
#include <string>

namespace platform::scene {

class Scene;

// The progress of one background scene load, shared between the scene manager and whoever
// asked for the load. Progress reads 0 while queued, 0.9 once the scene is built and waits for
// activation (held while activation is not allowed), and 1 when the scene is in.
class SceneLoad
{
public:
    static constexpr float k_builtProgress = 0.9f;

    explicit SceneLoad(std::string sceneName) : m_SceneName(std::move(sceneName)) { }

    const std::string& GetSceneName() const { return m_SceneName; }
    float GetProgress() const { return m_Progress; }
    bool IsDone() const { return m_bDone; }
    // The load ended without a scene (its builder went away while it was queued).
    bool IsFailed() const { return m_bFailed; }
    bool IsActivationAllowed() const { return m_bActivationAllowed; }
    void SetActivationAllowed(bool bAllowed) { m_bActivationAllowed = bAllowed; }

    // Called once, in the frame the scene is activated.
    std::function<void(Scene&)> OnCompleted;

private:
    friend class SceneManager;

    std::string m_SceneName;
    float m_Progress { 0 };
    bool m_bDone { false };
    bool m_bFailed { false };
    bool m_bActivationAllowed { true };
};

}
