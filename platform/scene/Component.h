#pragma once

#include "platform/scene/Handle.h"
#include "platform/scene/Routine.h"
#include "platform/scene/RoutineHandle.h"

#include <memory>

namespace platform::scene {

class SceneObject;
class CloneMap;
class World;

// Behaviour attached to a scene object. The frame loop calls the hooks of components that are
// enabled on objects active in the hierarchy: Start once before the first Update, then Update,
// LateUpdate and FixedUpdate (at the fixed physics rate). OnEnable and OnDisable follow every change
// of that "active and enabled" state; OnDestroy comes once, before the memory goes.
class Component : public Lifetime
{
public:
    ~Component() override = default;

    SceneObject* GetObject() const { return m_Object; }
    // The world of the object's scene; null while the object is in no scene.
    World* GetWorld() const;
    bool IsEnabled() const { return m_bEnabled; }
    void SetEnabled(bool bEnabled);
    // Enabled and on an object that is active in the hierarchy.
    bool IsActiveAndEnabled() const;
    bool HasStarted() const { return m_bStarted; }
    bool IsDestroyQueued() const { return m_bDestroyQueued; }

    // Removes the component at the end of the frame, so the walk that is running stays valid.
    void Destroy();

    // A copy of this component for a cloned object; null means the component is not carried into
    // clones. After every component of the clone exists, OnCloned lets the copy re-point its handles
    // from the template into the clone.
    virtual std::unique_ptr<Component> Clone() const { return nullptr; }
    virtual void OnCloned(const CloneMap& map) { (void)map; }

    // Timed routines owned by this component. They stop when it is destroyed or its object is
    // deactivated; starting one while the object is inactive is refused (an empty handle).
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(const RoutineHandle& routine);
    void StopAllRoutines();

protected:
    friend class SceneObject;
    friend class World;

    virtual void Awake() { }
    virtual void OnEnable() { }
    virtual void Start() { }
    virtual void Update() { }
    virtual void LateUpdate() { }
    virtual void FixedUpdate() { }
    virtual void OnDisable() { }
    virtual void OnDestroy() { }
    // The object's parent, sibling order or placement changed.
    virtual void OnHierarchyChanged() { }

private:
    void RunStart();
    void SetLive(bool bLive);

    SceneObject* m_Object { nullptr };
    bool m_bEnabled { true };
    bool m_bLive { false };
    bool m_bStarted { false };
    bool m_bDestroyQueued { false };
};

}
