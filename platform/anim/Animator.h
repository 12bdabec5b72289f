#pragma once

#include "platform/anim/AnimatorController.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform::scene {
class SceneObject;
}

namespace platform::anim {

// Runs a state machine on its object, one layer. Each update it advances the current state (and
// the one it blends into), takes the first transition whose conditions hold, and writes the
// sampled properties: position and scale on the target objects, alpha and colour through their
// IAnimatable components, the active flag. State enter and exit reach the IAnimatorListener
// components of the object. Becoming enabled restarts the default state with default
// parameters, so an object shown again replays its opening.
class Animator : public scene::Component
{
public:
    void SetController(std::shared_ptr<const AnimatorController> controller);
    const std::shared_ptr<const AnimatorController>& GetController() const { return m_Controller; }

    // Unknown names and wrong types are logged; getters then read 0 / false.
    void SetBool(std::string_view name, bool bValue);
    bool GetBool(std::string_view name) const;
    void SetInteger(std::string_view name, int value);
    int GetInteger(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    // A trigger stays set until a transition that tests it is taken.
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);

    // Empty while there is no controller or the animator has not been enabled with one.
    const std::string& GetCurrentStateName() const;
    // Elapsed / duration of the current state; keeps growing past 1 (a looping state's passes).
    float GetNormalizedTime() const;
    bool IsInTransition() const { return m_Next >= 0; }
    // The state being blended into; empty when not in transition.
    const std::string& GetNextStateName() const;

    // Switches to a state at once (dropping a transition under way) at a normalised time.
    void Play(std::string_view state, float normalizedTime = 0);

    float GetSpeed() const { return m_Speed; }
    void SetSpeed(float speed) { m_Speed = speed; }
    // Runs on the unscaled clock, so it keeps moving while the game is paused by the time scale.
    bool UsesUnscaledTime() const { return m_bUnscaledTime; }
    void SetUsesUnscaledTime(bool bUnscaled) { m_bUnscaledTime = bUnscaled; }

    std::unique_ptr<scene::Component> Clone() const override;

protected:
    void OnEnable() override;
    void Update() override;

private:
    enum class EEvent
    {
        Enter,
        Exit
    };
    struct PendingEvent
    {
        EEvent kind;
        int state;
    };
    struct Sample
    {
        scene::Handle<scene::SceneObject> target;
        EAnimatedProperty property;
        TrackValue value;
    };

    void Restart();
    void Advance(float seconds);
    bool TryTransition();
    bool ConditionsHold(const AnimatorController::ResolvedTransition& transition) const;
    void BeginTransition(const AnimatorController::ResolvedTransition& transition);
    void EndTransition();
    // False when the animator was stopped (disabled, deactivated, destroyed) by a listener.
    bool DeliverEvents();
    bool IsStillRunning(const scene::Handle<scene::Component>& self) const;
    void CollectSamples(int state, float seconds, float weight);
    void ApplySamples();
    scene::SceneObject* ResolveTarget(int state, size_t track);
    float SampleTime(int state, float elapsed) const;
    int ParameterIndex(std::string_view name, EParameterType type) const;

    std::shared_ptr<const AnimatorController> m_Controller;
    std::vector<float> m_Values;
    int m_Current { -1 };
    float m_CurrentTime { 0 };
    int m_Next { -1 };
    float m_NextTime { 0 };
    float m_TransitionElapsed { 0 };
    float m_TransitionDuration { 0 };
    float m_Speed { 1 };
    bool m_bUnscaledTime { false };
    std::vector<PendingEvent> m_Events;
    std::vector<std::vector<scene::Handle<scene::SceneObject>>> m_Targets;
    std::vector<Sample> m_Samples;
};

}
