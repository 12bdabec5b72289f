/*
 * Turns a description into a read-only state machine whose transitions hold indices instead of
 * names. Parameters are taken in first, then states, then transitions, because resolving a
 * transition searches the lists that the earlier steps filled. Once a transition is resolved, the
 * stored order of states and parameters must not change, or its indices would point at other
 * entries.
 */
#include "platform/anim/AnimatorController.h"

#include "platform/log/Log.h"

#include <algorithm>

namespace platform::anim {

namespace {

bool ModeFits(EConditionMode mode, EParameterType type)
{
    switch (mode) {
    case EConditionMode::If:
        return type == EParameterType::Bool || type == EParameterType::Trigger;
    case EConditionMode::IfNot:
        return type == EParameterType::Bool;
    case EConditionMode::Greater:
    case EConditionMode::Less:
        return type == EParameterType::Float || type == EParameterType::Int;
    case EConditionMode::Equals:
    case EConditionMode::NotEquals:
        return type == EParameterType::Int;
    }
    // Reached only by a value outside the enumerators; the transition holding such a condition is
    // then rejected.
    return false;
}

template <typename T>
int IndexByName(const std::vector<T>& items, std::string_view name)
{
    // The first match wins and -1 means absent, so callers must test the sign before they cast the
    // index to size_t.
    auto found = std::find_if(items.begin(), items.end(), [&](const T& item) { return item.name == name; });
    return found == items.end() ? -1 : static_cast<int>(found - items.begin());
}

}

std::shared_ptr<const AnimatorController> AnimatorController::Create(Desc desc)
{
    // The constructor is private, which std::make_shared could not reach.
    std::shared_ptr<AnimatorController> controller(new AnimatorController());
    for (Parameter& parameter : desc.parameters) {
        // The first entry with a name is kept. Later ones are dropped whole, so every stored name
        // is unique.
        if (controller->FindParameter(parameter.name) >= 0) {
            log::Error("AnimatorController: parameter '{}' is described twice", parameter.name);
            continue;
        }
        controller->m_Parameters.push_back(std::move(parameter));
    }
    for (State& state : desc.states) {
        if (controller->FindState(state.name) >= 0) {
            log::Error("AnimatorController: state '{}' is described twice", state.name);
            continue;
        }
        state.duration = std::max(state.duration, 0.0f);
        std::erase_if(state.tracks, [&](const AnimationTrack& track) {
            if (!track.GetKeys().empty())
                return false;
            log::Error("AnimatorController: a track of state '{}' has no keys", state.name);
            return true;
        });
        controller->m_States.push_back(std::move(state));
    }
    if (controller->m_States.empty()) {
        log::Error("AnimatorController: no states");
        return nullptr;
    }
    // Sized only now that the list of states is final. Each state gets a list, possibly empty, so
    // TransitionsFrom works for every valid state index.
    controller->m_Transitions.resize(controller->m_States.size());
    for (const Transition& transition : desc.transitions) {
        ResolvedTransition resolved;
        if (!controller->Resolve(transition, resolved))
            continue;
        if (resolved.from == k_anyState)
            controller->m_AnyTransitions.push_back(std::move(resolved));
        else
            controller->m_Transitions[static_cast<size_t>(resolved.from)].push_back(std::move(resolved));
    }
    if (!desc.defaultState.empty()) {
        const int state = controller->FindState(desc.defaultState);
        if (state < 0)
            log::Error("AnimatorController: default state '{}' is not described; the first state is used",
                       desc.defaultState);
        // An unknown name gives -1, which the clamp turns into index 0.
        controller->m_DefaultState = std::max(state, 0);
    }
    return controller;
}

bool AnimatorController::Resolve(const Transition& transition, ResolvedTransition& resolved) const
{
    resolved.from = transition.from.empty() ? k_anyState : FindState(transition.from);
    resolved.to = FindState(transition.to);
    // An unknown source and k_anyState are both -1, so the described name has to be checked as
    // well; otherwise a misspelt source would become a transition from any state.
    if (resolved.to < 0 || (!transition.from.empty() && resolved.from < 0)) {
        log::Error("AnimatorController: transition '{}' -> '{}' names an unknown state", transition.from,
                   transition.to);
        return false;
    }
    for (const Condition& condition : transition.conditions) {
        const int parameter = FindParameter(condition.parameter);
        // The sign test must come first, as it keeps -1 from being used as an index.
        if (parameter < 0 || !ModeFits(condition.mode, m_Parameters[static_cast<size_t>(parameter)].type)) {
            log::Error("AnimatorController: transition '{}' -> '{}' tests '{}', which is unknown or of another type",
                       transition.from, transition.to, condition.parameter);
            // The whole transition goes, not just the condition: with one test fewer it would fire
            // more readily than described.
            return false;
        }
        resolved.conditions.push_back({ parameter, condition.mode, condition.threshold });
    }
    resolved.bHasExitTime = transition.bHasExitTime;
    resolved.exitTime = transition.exitTime;
    resolved.duration = std::max(transition.duration, 0.0f);
    return true;
}

int AnimatorController::FindState(std::string_view name) const
{
    return IndexByName(m_States, name);
}

int AnimatorController::FindParameter(std::string_view name) const
{
    return IndexByName(m_Parameters, name);
}

}
