#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"
#include "platform/scene/ObjectPath.h"
#include "platform/scene/Transform.h"

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

namespace platform::scene {

class Scene;
class World;

// A named node of a scene: it owns its children and its components. Roots belong to a scene;
// everything else to its parent. References to objects are Handles, never raw pointers kept.
class SceneObject : public Lifetime
{
public:
    explicit SceneObject(std::string name);
    ~SceneObject() override;

    const std::string& GetName() const { return m_Name; }
    void SetName(std::string name) { m_Name = std::move(name); }

    SceneObject* GetParent() const { return m_Parent; }
    Scene* GetScene() const { return m_Scene; }
    World* GetWorld() const;
    SceneObject* GetRoot();

    // Children, in order.
    size_t GetChildCount() const { return m_Children.size(); }
    SceneObject* GetChild(size_t index) const { return index < m_Children.size() ? m_Children[index].get() : nullptr; }
    SceneObject* CreateChild(std::string name);
    // Takes over an object made elsewhere (a clone, a template instance) as the last child.
    SceneObject* AdoptChild(std::unique_ptr<SceneObject> child);

    // Moves this object under newParent (null: to the roots of its scene). With bKeepWorldPlacement
    // the object stays where it is on screen; otherwise it keeps its local placement.
    void SetParent(SceneObject* newParent, bool bKeepWorldPlacement = true);
    // Detaches every child to the roots of this object's scene, keeping their world placement.
    void DetachChildren();

    // Position among the siblings (for a root: among its scene's roots).
    size_t GetSiblingIndex() const;
    void SetSiblingIndex(size_t index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();

    bool IsActiveSelf() const { return m_bActiveSelf; }
    bool IsActiveInHierarchy() const { return m_bActiveInHierarchy; }
    void SetActive(bool bActive);

    // Relative path below this object ("Button/Text"); an absolute path is looked up in the world.
    SceneObject* Find(const ObjectPath& path) const;
    // Absolute path of this object, "/Root/Child".
    std::string GetPath() const;

    Transform& LocalTransform() { return m_Transform; }
    const Transform& LocalTransform() const { return m_Transform; }
    void SetLocalPosition(Vector3 position);
    void SetLocalScale(Vector3 scale);
    void SetLocalRotationZ(float degrees);
    Affine LocalToWorld() const;
    Vector3 GetWorldPosition() const { return LocalToWorld().Apply({}); }
    void SetWorldPosition(Vector3 position);

    template <typename T, typename... Args>
    T* AddComponent(Args&&... args)
    {
        static_assert(std::is_base_of_v<Component, T>);
        return static_cast<T*>(AttachComponent(std::make_unique<T>(std::forward<Args>(args)...)));
    }
    Component* AttachComponent(std::unique_ptr<Component> component);
    // Removes at once; a component removing itself from its own hook should call Component::Destroy.
    void RemoveComponentImmediate(Component* component);

    template <typename T>
    T* GetComponent() const
    {
        for (const auto& component : m_Components)
            if (auto* found = dynamic_cast<T*>(component.get()); found && !component->IsDestroyQueued())
                return found;
        return nullptr;
    }
    template <typename T>
    T* GetComponentInChildren(bool bIncludeInactive = false) const
    {
        T* found = nullptr;
        VisitDepthFirst([&](const SceneObject& object) {
            if (found)
                return false;
            if (!bIncludeInactive && !object.IsActiveInHierarchy())
                return false;
            found = object.GetComponent<T>();
            return !found;
        });
        return found;
    }
    template <typename T>
    T* GetComponentInParent() const
    {
        for (const SceneObject* object = this; object; object = object->m_Parent)
            if (T* found = object->GetComponent<T>())
                return found;
        return nullptr;
    }
    // Every matching component on this object and below, in hierarchy order.
    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool bIncludeInactive = false) const
    {
        std::vector<T*> result;
        VisitDepthFirst([&](const SceneObject& object) {
            if (!bIncludeInactive && !object.IsActiveInHierarchy())
                return false;
            for (const auto& component : object.m_Components)
                if (auto* found = dynamic_cast<T*>(component.get()); found && !component->IsDestroyQueued())
                    result.push_back(found);
            return true;
        });
        return result;
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return m_Components; }

    // Pre-order walk; the visitor returns false to skip an object's children.
    void VisitDepthFirst(const std::function<bool(const SceneObject&)>& visitor) const;

    // Destroy at the end of the frame. DestroyImmediate tears down now (OnDisable and OnDestroy
    // run, handles read empty, paths miss it) but keeps the memory until the running walk ends,
    // so both are safe inside any walk, hook or routine, even on the caller's own object.
    void Destroy();
    void DestroyImmediate();
    bool IsDestroyQueued() const { return m_bDestroyQueued; }

    // A deep copy of this object with every component that can be cloned; handles inside the copy
    // that pointed into this subtree point into the copy. The copy has no parent yet.
    std::unique_ptr<SceneObject> Clone() const;

private:
    friend class Scene;
    friend class World;
    friend class Component;

    void UpdateActiveInHierarchy();
    void StopRoutines();
    SceneObject* FindSegments(const std::vector<std::string>& segments, size_t first) const;
    void SetSceneRecursive(Scene* scene);
    void NotifyHierarchyChanged();
    std::unique_ptr<SceneObject> ReleaseFromOwner();
    std::vector<std::unique_ptr<SceneObject>>& OwnerList() const;
    void TearDown();
    std::unique_ptr<SceneObject> CloneInto(CloneMap& map) const;

    std::string m_Name;
    SceneObject* m_Parent { nullptr };
    Scene* m_Scene { nullptr };
    std::vector<std::unique_ptr<SceneObject>> m_Children;
    std::vector<std::unique_ptr<Component>> m_Components;
    Transform m_Transform;
    bool m_bActiveSelf { true };
    bool m_bActiveInHierarchy { false };
    bool m_bDestroyQueued { false };
    bool m_bTornDown { false };
};

// The original-to-copy map of one clone: components re-point their handles through it.
class CloneMap
{
public:
    void Add(const Lifetime* original, Lifetime* copy) { m_Copies[original] = copy; }

    // The copy of target when target lies inside the cloned subtree, else target itself.
    template <typename T>
    Handle<T> Remap(const Handle<T>& target) const
    {
        auto found = m_Copies.find(target.Get());
        if (found == m_Copies.end())
            return target;
        return Handle<T>(dynamic_cast<T*>(found->second));
    }

private:
    std::unordered_map<const Lifetime*, Lifetime*> m_Copies;
};

}
