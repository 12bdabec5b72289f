/*
 * Runs a state machine over a shared controller and writes the resulting pose to scene objects.
 * Each Advance delivers queued enter and exit events, may start one transition, moves the clocks,
 * delivers the new events, then collects the samples of the current and the incoming state and
 * applies them. States are indices into the controller, with -1 for none, and m_Values holds one
 * number per controller parameter in the same order. Listeners and setters run foreign code that
 * may change or destroy this component, so control checks that it is still running after such
 * calls.
 */
#include "platform/anim/Animator.h"

#include "platform/anim/IAnimatable.h"
#include "platform/anim/IAnimatorListener.h"
#include "platform/log/Log.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"

#include <algorithm>
#include <cmath>

namespace platform::anim {

namespace {

// Listeners that call Play from their callbacks could bounce between states forever.
constexpr int k_maxEventRounds = 16;

// The name getters return references, so the answer for "no state" needs an object that outlives
// the call.
const std::string k_noState;

const char* TypeName(EParameterType type)
{
    switch (type) {
    case EParameterType::Float:
        return "float";
    case EParameterType::Int:
        return "int";
    case EParameterType::Bool:
        return "bool";
    case EParameterType::Trigger:
        return "trigger";
    }
    return "";
}

// Returns a snapshot of handles instead of pointers, because the calls made on these components
// may add or destroy others while the caller walks the list.
template <typename T>
std::vector<scene::Handle<scene::Component>> ComponentsImplementing(const scene::SceneObject& object)
{
    std::vector<scene::Handle<scene::Component>> found;
    for (const auto& component : object.Components())
        if (dynamic_cast<T*>(component.get()) && !component->IsDestroyQueued())
            found.emplace_back(component.get());
    return found;
}

}

// State indices, queued events and parameter values all belong to the old controller and are
// dropped together. The defaults are filled in even while disabled so that the parameter setters
// have valid slots.
void Animator::SetController(std::shared_ptr<const AnimatorController> controller)
{
    m_Controller = std::move(controller);
    m_Current = -1;
    m_Next = -1;
    m_Events.clear();
    m_Values.clear();
    if (m_Controller)
        for (const auto& parameter : m_Controller->Parameters())
            m_Values.push_back(parameter.defaultValue);
    if (IsActiveAndEnabled())
        Restart();
}

void Animator::OnEnable()
{
    Restart();
}

// Puts the parameters back to their defaults, so values set while the component was disabled do
// not survive enabling. The enter event is only queued here; listeners hear it in the next
// Advance.
void Animator::Restart()
{
    m_Events.clear();
    m_Targets.clear();
    m_Next = -1;
    if (!m_Controller) {
        m_Current = -1;
        return;
    }
    m_Values.clear();
    for (const auto& parameter : m_Controller->Parameters())
        m_Values.push_back(parameter.defaultValue);
    // Makes one empty list per state; ResolveTarget fills a list when its state is first sampled.
    m_Targets.resize(m_Controller->States().size());
    m_Current = m_Controller->GetDefaultState();
    m_CurrentTime = 0;
    m_Events.push_back({ EEvent::Enter, m_Current });
}

// Accepts a parameter only if both name and type match. Otherwise it logs a warning and returns
// -1, which makes the setters do nothing and the getters return false or 0.
int Animator::ParameterIndex(std::string_view name, EParameterType type) const
{
    const int index = m_Controller ? m_Controller->FindParameter(name) : -1;
    if (index < 0) {
        log::Warning("Animator on '{}': no parameter '{}'", GetObject() ? GetObject()->GetPath() : "", name);
        return -1;
    }
    const EParameterType actual = m_Controller->Parameters()[static_cast<size_t>(index)].type;
    if (actual != type) {
        log::Warning("Animator on '{}': parameter '{}' is a {}, not a {}", GetObject() ? GetObject()->GetPath() : "",
                     name, TypeName(actual), TypeName(type));
        return -1;
    }
    return index;
}

void Animator::SetBool(std::string_view name, bool bValue)
{
    if (const int index = ParameterIndex(name, EParameterType::Bool); index >= 0)
        m_Values[static_cast<size_t>(index)] = bValue ? 1.0f : 0.0f;
}

bool Animator::GetBool(std::string_view name) const
{
    const int index = ParameterIndex(name, EParameterType::Bool);
    return index >= 0 && m_Values[static_cast<size_t>(index)] != 0;
}

// Integers share the float storage of the other parameters, which holds whole numbers exactly up
// to 16777216.
void Animator::SetInteger(std::string_view name, int value)
{
    if (const int index = ParameterIndex(name, EParameterType::Int); index >= 0)
        m_Values[static_cast<size_t>(index)] = static_cast<float>(value);
}

int Animator::GetInteger(std::string_view name) const
{
    const int index = ParameterIndex(name, EParameterType::Int);
    return index >= 0 ? static_cast<int>(m_Values[static_cast<size_t>(index)]) : 0;
}

void Animator::SetFloat(std::string_view name, float value)
{
    if (const int index = ParameterIndex(name, EParameterType::Float); index >= 0)
        m_Values[static_cast<size_t>(index)] = value;
}

float Animator::GetFloat(std::string_view name) const
{
    const int index = ParameterIndex(name, EParameterType::Float);
    return index >= 0 ? m_Values[static_cast<size_t>(index)] : 0.0f;
}

// The trigger stays set until a transition that has it among its conditions begins, ResetTrigger
// clears it, or the defaults are restored.
void Animator::SetTrigger(std::string_view name)
{
    if (const int index = ParameterIndex(name, EParameterType::Trigger); index >= 0)
        m_Values[static_cast<size_t>(index)] = 1;
}

void Animator::ResetTrigger(std::string_view name)
{
    if (const int index = ParameterIndex(name, EParameterType::Trigger); index >= 0)
        m_Values[static_cast<size_t>(index)] = 0;
}

const std::string& Animator::GetCurrentStateName() const
{
    return m_Current >= 0 ? m_Controller->States()[static_cast<size_t>(m_Current)].name : k_noState;
}

const std::string& Animator::GetNextStateName() const
{
    return m_Next >= 0 ? m_Controller->States()[static_cast<size_t>(m_Next)].name : k_noState;
}

// The clock is not wrapped for looping states, so the result can pass 1: 5 s into a 2 s loop gives
// 2.5. An exit time of 1.5 therefore means halfway through the second round. A state without
// duration counts as finished.
float Animator::GetNormalizedTime() const
{
    if (m_Current < 0)
        return 0;
    const float duration = m_Controller->States()[static_cast<size_t>(m_Current)].duration;
    return duration > 0 ? m_CurrentTime / duration : 1.0f;
}

// Jumps to a state without conditions or blending; 0.25 in a 4 s state starts at 1 s. Playing the
// state that is already current also queues an exit and an enter.
void Animator::Play(std::string_view state, float normalizedTime)
{
    const int index = m_Controller ? m_Controller->FindState(state) : -1;
    if (index < 0) {
        log::Warning("Animator on '{}': no state '{}' to play", GetObject() ? GetObject()->GetPath() : "", state);
        return;
    }
    if (m_Current >= 0)
        m_Events.push_back({ EEvent::Exit, m_Current });
    // A state that is being blended in has already had its enter event queued, so it needs an exit
    // as well when the blend is abandoned.
    if (m_Next >= 0)
        m_Events.push_back({ EEvent::Exit, m_Next });
    m_Current = index;
    m_CurrentTime = normalizedTime * m_Controller->States()[static_cast<size_t>(index)].duration;
    m_Next = -1;
    m_Events.push_back({ EEvent::Enter, index });
}

void Animator::Update()
{
    const scene::World* world = GetWorld();
    if (!world)
        return;
    const scene::Time& time = world->GetTime();
    Advance(m_bUnscaledTime ? time.UnscaledDeltaTime() : time.DeltaTime());
}

void Animator::Advance(float seconds)
{
    if (m_Current < 0)
        return;
    // Events queued since the last step, by Play or Restart, are delivered before the clocks move.
    if (!DeliverEvents())
        return;
    // Transitions look at where the last step left the state, so a state's last pose (the one
    // that reached its exit time) is always shown before it is left.
    if (m_Next < 0)
        TryTransition();
    // The transition clock follows only the animator's speed, while each state clock is also
    // scaled by its own. With 0.1 s, animator speed 2 and state speed 0.5, the blend moves on by
    // 0.2 s and the state by 0.1 s.
    const float step = seconds * m_Speed;
    const auto& states = m_Controller->States();
    m_CurrentTime += step * states[static_cast<size_t>(m_Current)].speed;
    if (m_Next >= 0) {
        m_NextTime += step * states[static_cast<size_t>(m_Next)].speed;
        m_TransitionElapsed += step;
        if (m_TransitionElapsed >= m_TransitionDuration)
            EndTransition();
    }
    // Must come before sampling: a listener may call Play, and the pose has to be taken from the
    // state that results.
    if (!DeliverEvents())
        return;
    m_Samples.clear();
    // The current state goes first to lay down the base values, over which the incoming state is
    // then blended.
    CollectSamples(m_Current, m_CurrentTime, 0);
    if (m_Next >= 0)
        CollectSamples(m_Next, m_NextTime,
                       m_TransitionDuration > 0 ? m_TransitionElapsed / m_TransitionDuration : 1.0f);
    ApplySamples();
}

// The exit time and all conditions must hold together. An empty condition list holds by itself, so
// a transition with only an exit time starts as soon as that time is reached.
bool Animator::ConditionsHold(const AnimatorController::ResolvedTransition& transition) const
{
    if (transition.bHasExitTime && GetNormalizedTime() < transition.exitTime)
        return false;
    return std::all_of(transition.conditions.begin(), transition.conditions.end(), [&](const auto& condition) {
        const float value = m_Values[static_cast<size_t>(condition.parameter)];
        switch (condition.mode) {
        case EConditionMode::If:
            return value != 0;
        case EConditionMode::IfNot:
            return value == 0;
        case EConditionMode::Greater:
            return value > condition.threshold;
        case EConditionMode::Less:
            return value < condition.threshold;
        case EConditionMode::Equals:
            // Only the threshold is rounded, since it is a float compared with whole numbers: 2.6
            // matches the value 3.
            return value == std::round(condition.threshold);
        case EConditionMode::NotEquals:
            return value != std::round(condition.threshold);
        }
        return false;
    });
}

// Starts at most one transition. Those from any state come before the current state's own, and
// within a list the first match wins.
bool Animator::TryTransition()
{
    for (const auto& transition : m_Controller->AnyStateTransitions()) {
        // Without this test an any-state transition whose condition stays true would restart its
        // own target again and again.
        if (transition.to != m_Current && ConditionsHold(transition)) {
            BeginTransition(transition);
            return true;
        }
    }
    for (const auto& transition : m_Controller->TransitionsFrom(m_Current)) {
        if (ConditionsHold(transition)) {
            BeginTransition(transition);
            return true;
        }
    }
    return false;
}

void Animator::BeginTransition(const AnimatorController::ResolvedTransition& transition)
{
    // Uses up the triggers this transition depended on, so that one SetTrigger does not start it a
    // second time.
    for (const auto& condition : transition.conditions)
        if (m_Controller->Parameters()[static_cast<size_t>(condition.parameter)].type == EParameterType::Trigger)
            m_Values[static_cast<size_t>(condition.parameter)] = 0;
    m_Next = transition.to;
    m_NextTime = 0;
    m_TransitionElapsed = 0;
    m_TransitionDuration = transition.duration;
    m_Events.push_back({ EEvent::Enter, m_Next });
    // A transition without duration completes at once, with no blended step. In transitions the
    // enter event is queued before the exit event, the reverse of the order in Play.
    if (m_TransitionDuration <= 0)
        EndTransition();
}

void Animator::EndTransition()
{
    m_Events.push_back({ EEvent::Exit, m_Current });
    m_Current = m_Next;
    // The incoming state keeps the time it ran during the blend: after a 0.3 s blend at normal
    // speed it goes on from about 0.3 s instead of starting over.
    m_CurrentTime = m_NextTime;
    m_Next = -1;
}

// The handle is tested first because the other checks read members. The state test covers a
// listener that removed the controller.
bool Animator::IsStillRunning(const scene::Handle<scene::Component>& self) const
{
    // A listener or a hook may have destroyed or deactivated the object; its memory outlives the
    // frame's walk, so asking is safe.
    return self && IsActiveAndEnabled() && m_Current >= 0;
}

// Works in rounds, since a callback may queue further events. Returns false when the animator can
// no longer run, and the caller must then stop at once without touching its members.
bool Animator::DeliverEvents()
{
    const scene::Handle<scene::Component> self(this);
    for (int round = 0; !m_Events.empty(); ++round) {
        // After 16 rounds the remaining notifications are dropped, but the state last chosen stays
        // in place and the step goes on.
        if (round == k_maxEventRounds) {
            log::Warning("Animator on '{}': state callbacks keep changing the state; the rest are dropped",
                         GetObject()->GetPath());
            m_Events.clear();
            break;
        }
        // The batch is moved out so that a Play from a callback adds to m_Events and not to the
        // list being walked.
        const auto events = std::move(m_Events);
        m_Events.clear();
        const auto listeners = ComponentsImplementing<IAnimatorListener>(*GetObject());
        for (const PendingEvent& event : events) {
            const std::string& name = m_Controller->States()[static_cast<size_t>(event.state)].name;
            for (const auto& handle : listeners) {
                if (!IsStillRunning(self))
                    return false;
                scene::Component* component = handle.Get();
                // An earlier listener in the same round may have destroyed or disabled this one.
                if (!component || !component->IsActiveAndEnabled())
                    continue;
                auto* listener = dynamic_cast<IAnimatorListener*>(component);
                if (event.kind == EEvent::Enter)
                    listener->OnStateEnter(*this, name);
                else
                    listener->OnStateExit(*this, name);
            }
        }
    }
    return IsStillRunning(self);
}

// Maps a state's running clock into its duration. In a 2 s loop, 5 s becomes 1 s and -0.5 s
// becomes 1.5 s, as fmod keeps the sign of a negative time; a state that does not loop stops at
// its ends.
float Animator::SampleTime(int state, float elapsed) const
{
    const auto& description = m_Controller->States()[static_cast<size_t>(state)];
    if (description.duration <= 0)
        return 0;
    if (description.bLoop) {
        const float wrapped = std::fmod(elapsed, description.duration);
        return wrapped < 0 ? wrapped + description.duration : wrapped;
    }
    return std::clamp(elapsed, 0.0f, description.duration);
}

// Caches the object of each track so that the path is not searched on each step. An empty handle,
// from a failed search or a destroyed object, is looked up again next time, so an object created
// later is still found.
scene::SceneObject* Animator::ResolveTarget(int state, size_t track)
{
    auto& targets = m_Targets[static_cast<size_t>(state)];
    const auto& tracks = m_Controller->States()[static_cast<size_t>(state)].tracks;
    if (targets.size() != tracks.size())
        targets.assign(tracks.size(), {});
    if (!targets[track]) {
        const scene::ObjectPath& path = tracks[track].GetTarget();
        targets[track] = path.IsEmpty() ? GetObject() : GetObject()->Find(path);
    }
    return targets[track].Get();
}

// Merges one state into m_Samples. If the current state gives alpha 0.2 and the incoming one 1.0,
// a weight of 0.25 yields 0.4. A property found only in the incoming state is added at full
// strength from its first step.
void Animator::CollectSamples(int state, float elapsed, float weight)
{
    const float seconds = SampleTime(state, elapsed);
    const auto& tracks = m_Controller->States()[static_cast<size_t>(state)].tracks;
    for (size_t i = 0; i < tracks.size(); ++i) {
        scene::SceneObject* target = ResolveTarget(state, i);
        if (!target)
            continue;
        const TrackValue value = tracks[i].Sample(seconds);
        const EAnimatedProperty property = tracks[i].GetProperty();
        // The state blended in takes over what both states animate; the rest each state keeps.
        auto same = std::find_if(m_Samples.begin(), m_Samples.end(),
                                 [&](const Sample& s) { return s.target.Get() == target && s.property == property; });
        if (same == m_Samples.end())
            m_Samples.push_back({ scene::Handle<scene::SceneObject>(target), property, value });
        else if (property == EAnimatedProperty::Active)
            same->value = weight >= 0.5f ? value : same->value;
        else
            same->value = Lerp(same->value, value, weight);
    }
}

void Animator::ApplySamples()
{
    const scene::Handle<scene::Component> self(this);
    for (const Sample& sample : m_Samples) {
        // What a setter runs (a hook, a listener) may destroy later targets: hence handles.
        scene::SceneObject* target = sample.target.Get();
        if (!target)
            continue;
        const TrackValue& v = sample.value;
        switch (sample.property) {
        case EAnimatedProperty::Position:
            // Unchanged positions and scales are not written, so a held pose does not call the
            // setters on each step.
            if (target->LocalTransform().localPosition != scene::Vector3 { v.x, v.y, v.z })
                target->SetLocalPosition({ v.x, v.y, v.z });
            break;
        case EAnimatedProperty::Scale:
            if (target->LocalTransform().localScale != scene::Vector3 { v.x, v.y, v.z })
                target->SetLocalScale({ v.x, v.y, v.z });
            break;
        case EAnimatedProperty::Alpha:
            // One value goes to every matching component on the target. Each handle is tested just
            // before use, because the previous setter may have destroyed the component.
            for (const auto& component : ComponentsImplementing<IAnimatable>(*target))
                if (component)
                    dynamic_cast<IAnimatable*>(component.Get())->SetAlpha(v.x);
            break;
        case EAnimatedProperty::Color:
            for (const auto& component : ComponentsImplementing<IAnimatable>(*target))
                if (component)
                    dynamic_cast<IAnimatable*>(component.Get())->SetColor({ v.x, v.y, v.z, v.w });
            break;
        case EAnimatedProperty::Active:
            target->SetActive(v.x >= 0.5f);
            break;
        }
        // A setter may have stopped this animator, for instance by deactivating its own object,
        // and m_Samples must not be read further if it is gone.
        if (!IsStillRunning(self))
            return;
    }
}

// Shares the controller and copies the two settings. Parameter values, the current state, a
// running blend and queued events are not carried over, so the copy begins from the controller's
// defaults.
std::unique_ptr<scene::Component> Animator::Clone() const
{
    auto copy = std::make_unique<Animator>();
    copy->SetController(m_Controller);
    copy->m_Speed = m_Speed;
    copy->m_bUnscaledTime = m_bUnscaledTime;
    return copy;
}

}
