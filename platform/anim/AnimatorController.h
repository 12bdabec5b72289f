#pragma once

#include "platform/anim/AnimationTrack.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform::anim {

enum class EParameterType
{
    Float,
    Int,
    Bool,
    Trigger
};
// If / IfNot test a bool or trigger; Greater / Less a float or int; Equals / NotEquals an int.
enum class EConditionMode
{
    If,
    IfNot,
    Greater,
    Less,
    Equals,
    NotEquals
};

// A state machine described as data, shared by every animator that runs it. Create checks the
// description once: what does not resolve (an unknown state or parameter, a test that does not
// fit the parameter's type, an empty track) is logged and left out, so a bad entry is a visible
// miss rather than a transition that silently never fires.
class AnimatorController
{
public:
    static constexpr int k_anyState = -1;

    struct Parameter
    {
        std::string name {};
        EParameterType type { EParameterType::Bool };
        // For a bool or trigger, non-zero is set.
        float defaultValue { 0 };
    };
    struct Condition
    {
        std::string parameter {};
        EConditionMode mode { EConditionMode::If };
        float threshold { 0 };
    };
    struct State
    {
        std::string name {};
        // Seconds of one pass; normalised time is elapsed / duration (always 1 for a zero duration).
        float duration { 1 };
        bool bLoop { false };
        float speed { 1 };
        std::vector<AnimationTrack> tracks {};
    };
    struct Transition
    {
        // Empty: from any state (never to the state it is already in).
        std::string from {};
        std::string to {};
        std::vector<Condition> conditions {};
        bool bHasExitTime { false };
        // Normalised time of the source state from which the transition may start.
        float exitTime { 1 };
        // Seconds the two states blend; 0 switches at once.
        float duration { 0 };
    };
    struct Desc
    {
        std::vector<Parameter> parameters {};
        std::vector<State> states {};
        std::vector<Transition> transitions {};
        // Empty: the first state.
        std::string defaultState {};
    };

    // Resolved forms, indices into States() and Parameters().
    struct ResolvedCondition
    {
        int parameter { 0 };
        EConditionMode mode { EConditionMode::If };
        float threshold { 0 };
    };
    struct ResolvedTransition
    {
        int from { k_anyState };
        int to { 0 };
        std::vector<ResolvedCondition> conditions {};
        bool bHasExitTime { false };
        float exitTime { 1 };
        float duration { 0 };
    };

    // Null (and logged) when no state is left.
    static std::shared_ptr<const AnimatorController> Create(Desc desc);

    const std::vector<Parameter>& Parameters() const { return m_Parameters; }
    const std::vector<State>& States() const { return m_States; }
    int GetDefaultState() const { return m_DefaultState; }
    int FindState(std::string_view name) const;
    int FindParameter(std::string_view name) const;
    // Any-state transitions first, then the state's own, each in the order described.
    const std::vector<ResolvedTransition>& AnyStateTransitions() const { return m_AnyTransitions; }
    const std::vector<ResolvedTransition>& TransitionsFrom(int state) const
    {
        return m_Transitions[static_cast<size_t>(state)];
    }

private:
    AnimatorController() = default;
    bool Resolve(const Transition& transition, ResolvedTransition& resolved) const;

    std::vector<Parameter> m_Parameters;
    std::vector<State> m_States;
    std::vector<std::vector<ResolvedTransition>> m_Transitions;
    std::vector<ResolvedTransition> m_AnyTransitions;
    int m_DefaultState { 0 };
};

}
