/*
 * Keeps the object tree: each object is owned by its parent's child list or its scene's root list,
 * and activity, placement and component hooks follow from that position. Moves and adoptions first
 * link the object, then set its scene, then its activity, and then call the hierarchy hooks. Hooks
 * may change the tree, so the loops that call them here mostly walk snapshots of handles, and a
 * WalkScope keeps buried memory alive until the outermost walk ends.
 */
#include "platform/scene/SceneObject.h"

#include "platform/log/Log.h"
#include "platform/scene/RoutineScheduler.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneChanges.h"
#include "platform/scene/World.h"

#include <algorithm>

namespace platform::scene {

namespace {

// Handles instead of raw pointers: an item destroyed during the walk tests false when its turn
// comes. Items added meanwhile are not visited.
template <typename T>
std::vector<Handle<T>> Snapshot(const std::vector<std::unique_ptr<T>>& items)
{
    std::vector<Handle<T>> handles;
    handles.reserve(items.size());
    for (const auto& item : items)
        handles.emplace_back(item.get());
    return handles;
}

}

SceneObject::SceneObject(std::string name) : m_Name(std::move(name))
{ }

SceneObject::~SceneObject()
{
    // Does nothing after DestroyImmediate; it matters for objects freed directly, such as a clone
    // that was not adopted.
    TearDown();
}

World* SceneObject::GetWorld() const
{
    return m_Scene ? m_Scene->GetWorld() : nullptr;
}

SceneObject* SceneObject::GetRoot()
{
    SceneObject* object = this;
    while (object->m_Parent)
        object = object->m_Parent;
    return object;
}

SceneObject* SceneObject::CreateChild(std::string name)
{
    return AdoptChild(std::make_unique<SceneObject>(std::move(name)));
}

SceneObject* SceneObject::AdoptChild(std::unique_ptr<SceneObject> child)
{
    SceneObject* raw = child.get();
    raw->m_Parent = this;
    m_Children.push_back(std::move(child));
    World::WalkScope scope(GetWorld());
    // Activity is worked out from the parent and hooks may ask for the world, so the scene must be
    // in place before both.
    raw->SetSceneRecursive(m_Scene);
    raw->UpdateActiveInHierarchy();
    raw->NotifyHierarchyChanged();
    SceneChanges::NoteStructure();
    return raw;
}

// Needs a parent or a scene; callers check for one first.
std::vector<std::unique_ptr<SceneObject>>& SceneObject::OwnerList() const
{
    return m_Parent ? m_Parent->m_Children : m_Scene->m_Roots;
}

// Hands over ownership of this very object, so the caller must hold the result for as long as it
// uses any member. m_Parent and m_Scene stay as they were. Null means that no list owns it.
std::unique_ptr<SceneObject> SceneObject::ReleaseFromOwner()
{
    if (!m_Parent && !m_Scene)
        return nullptr;
    auto& owner = OwnerList();
    auto it = std::find_if(owner.begin(), owner.end(), [this](const auto& item) { return item.get() == this; });
    if (it == owner.end())
        return nullptr;
    std::unique_ptr<SceneObject> self = std::move(*it);
    owner.erase(it);
    return self;
}

void SceneObject::SetParent(SceneObject* newParent, bool bKeepWorldPlacement)
{
    if (newParent == m_Parent)
        return;
    // Also catches an object given as its own parent. A loop would leave the objects owning each
    // other, and walks up the parents would not end.
    for (SceneObject* ancestor = newParent; ancestor; ancestor = ancestor->m_Parent) {
        if (ancestor == this) {
            log::Error("SceneObject::SetParent: '{}' cannot become a child of its own descendant '{}'", GetPath(),
                       newParent->GetPath());
            return;
        }
    }
    if (!newParent && !m_Scene) {
        log::Error("SceneObject::SetParent: '{}' has no scene to become a root of", m_Name);
        return;
    }
    World::WalkScope scope(GetWorld());
    // Taken before the links change, since LocalToWorld follows m_Parent.
    const Affine world = LocalToWorld();
    std::unique_ptr<SceneObject> self = ReleaseFromOwner();
    if (!self) {
        log::Error("SceneObject::SetParent: '{}' is not owned by a scene or parent", m_Name);
        return;
    }
    if (newParent) {
        m_Parent = newParent;
        newParent->m_Children.push_back(std::move(self));
        SetSceneRecursive(newParent->m_Scene);
    } else {
        // Becomes the last root of the scene it is already in, so the scene pointers below need no
        // update.
        m_Parent = nullptr;
        m_Scene->m_Roots.push_back(std::move(self));
    }
    if (bKeepWorldPlacement) {
        const Affine parentWorld = m_Parent ? m_Parent->LocalToWorld() : Affine {};
        // The parent's matrix times the local one must give the old world matrix. With plain
        // offsets, world x 10 under a parent at 4 becomes local x 6.
        const Affine local = parentWorld.Inverse().Then(world);
        m_Transform.localPosition = { local.tx, local.ty, local.tz };
        m_Transform.localRotationZ = local.RotationDegrees();
        m_Transform.localScale = local.Scale();
    }
    UpdateActiveInHierarchy();
    NotifyHierarchyChanged();
    SceneChanges::NoteStructure();
}

// The children become roots of the same scene and keep their place in the world. The snapshot is
// needed because SetParent takes each one out of m_Children. Without a scene, SetParent logs an
// error and the child stays.
void SceneObject::DetachChildren()
{
    for (auto& child : Snapshot(m_Children))
        if (child)
            child->SetParent(nullptr, true);
}

// Zero means either the first place or no owner at all.
size_t SceneObject::GetSiblingIndex() const
{
    if (!m_Parent && !m_Scene)
        return 0;
    const auto& owner = OwnerList();
    for (size_t i = 0; i < owner.size(); ++i)
        if (owner[i].get() == this)
            return i;
    return 0;
}

void SceneObject::SetSiblingIndex(size_t index)
{
    if (!m_Parent && !m_Scene)
        return;
    auto& owner = OwnerList();
    const size_t current = GetSiblingIndex();
    // Indices past the end mean the last place: with three siblings, 9 becomes 2. The list holds
    // at least this object, so the subtraction cannot wrap.
    index = std::min(index, owner.size() - 1);
    if (index == current)
        return;
    std::unique_ptr<SceneObject> self = std::move(owner[current]);
    owner.erase(owner.begin() + static_cast<std::ptrdiff_t>(current));
    // The index counts places after the removal: in A B C D, moving B to 2 gives A C B D.
    owner.insert(owner.begin() + static_cast<std::ptrdiff_t>(index), std::move(self));
    NotifyHierarchyChanged();
    SceneChanges::NoteStructure();
}

void SceneObject::SetAsLastSibling()
{
    if (m_Parent || m_Scene)
        SetSiblingIndex(OwnerList().size() - 1);
}

void SceneObject::SetActive(bool bActive)
{
    if (m_bActiveSelf == bActive)
        return;
    m_bActiveSelf = bActive;
    World::WalkScope scope(GetWorld());
    UpdateActiveInHierarchy();
}

void SceneObject::UpdateActiveInHierarchy()
{
    // A root follows its scene's activated state, and an object with neither parent nor scene is
    // inactive.
    const bool bParentActive = m_Parent ? m_Parent->m_bActiveInHierarchy : m_Scene && m_Scene->IsActivated();
    const bool bActive = m_bActiveSelf && bParentActive && !m_bTornDown;
    // Children depend only on this result and their own flags, so when it stays the same nothing
    // below needs a visit.
    if (bActive == m_bActiveInHierarchy)
        return;
    m_bActiveInHierarchy = bActive;
    SceneChanges::NoteStructure();
    // Done before the hooks, so the routines are already marked as stopped when SetLive runs.
    if (!bActive)
        StopRoutines();
    // Hooks may add, remove or destroy things; walk snapshots.
    for (auto& component : Snapshot(m_Components))
        if (component)
            component->SetLive(component->IsActiveAndEnabled());
    // A child that a hook moved elsewhere had its activity worked out by SetParent, so it is
    // skipped here.
    for (auto& child : Snapshot(m_Children))
        if (child && child->m_Parent == this)
            child->UpdateActiveInHierarchy();
}

void SceneObject::StopRoutines()
{
    // StopAll only sets flags, so this may be reached from inside one of the routines being
    // stopped.
    if (World* world = GetWorld())
        for (const auto& component : m_Components)
            world->GetRoutines().StopAll(*component);
}

void SceneObject::SetSceneRecursive(Scene* scene)
{
    m_Scene = scene;
    // No hooks run here, so the live list can be walked directly.
    for (auto& child : m_Children)
        child->SetSceneRecursive(scene);
}

// Tells this object's components first and then the subtree. The placement setters call it too,
// because moving an object moves everything below it.
void SceneObject::NotifyHierarchyChanged()
{
    World::WalkScope scope(GetWorld());
    for (auto& component : Snapshot(m_Components))
        if (component)
            component->OnHierarchyChanged();
    for (auto& child : Snapshot(m_Children))
        if (child && child->m_Parent == this)
            child->NotifyHierarchyChanged();
}

SceneObject* SceneObject::Find(const ObjectPath& path) const
{
    if (path.IsAbsolute()) {
        World* world = GetWorld();
        return world ? world->Find(path) : nullptr;
    }
    // A relative path starts among the children, so with no segments it gives this object itself.
    // Scene::Find starts at 1 instead, having matched the root's name already.
    return FindSegments(path.Segments(), 0);
}

SceneObject* SceneObject::FindSegments(const std::vector<std::string>& segments, size_t first) const
{
    const SceneObject* object = this;
    for (size_t i = first; i < segments.size(); ++i) {
        const std::string& segment = segments[i];
        if (segment == "..") {
            object = object->m_Parent;
        } else {
            const SceneObject* next = nullptr;
            // The first child of that name is taken for good: if a later namesake holds the rest
            // of the path, the result is still null. A ".." step above a root also gives null.
            for (const auto& child : object->m_Children) {
                if (child->m_Name == segment) {
                    next = child.get();
                    break;
                }
            }
            object = next;
        }
        if (!object)
            return nullptr;
    }
    return const_cast<SceneObject*>(object);
}

// Names from the root down, each after a slash, such as "/Menu/Button"; the scene's name is not
// part of it.
std::string SceneObject::GetPath() const
{
    std::vector<const SceneObject*> chain;
    for (const SceneObject* object = this; object; object = object->m_Parent)
        chain.push_back(object);
    std::string path;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        path += "/" + (*it)->m_Name;
    return path;
}

void SceneObject::SetLocalPosition(Vector3 position)
{
    // The same place again (a view refitted every frame) changes nothing below.
    if (!SceneChanges::Assign(m_Transform.localPosition, position))
        return;
    NotifyHierarchyChanged();
}

void SceneObject::SetLocalScale(Vector3 scale)
{
    // The same place again (a view refitted every frame) changes nothing below.
    if (!SceneChanges::Assign(m_Transform.localScale, scale))
        return;
    NotifyHierarchyChanged();
}

void SceneObject::SetLocalRotationZ(float degrees)
{
    // The same place again (a view refitted every frame) changes nothing below.
    if (!SceneChanges::Assign(m_Transform.localRotationZ, degrees))
        return;
    NotifyHierarchyChanged();
}

Affine SceneObject::LocalToWorld() const
{
    Affine matrix = m_Transform.LocalMatrix();
    // Each ancestor goes on the outside: a child at x 5 under a root at x 10, unrotated and
    // unscaled, ends at 15.
    for (const SceneObject* ancestor = m_Parent; ancestor; ancestor = ancestor->m_Parent)
        matrix = ancestor->m_Transform.LocalMatrix().Then(matrix);
    return matrix;
}

void SceneObject::SetWorldPosition(Vector3 position)
{
    const Affine parentWorld = m_Parent ? m_Parent->LocalToWorld() : Affine {};
    // Under a parent at x 10 with scale 2, world x 16 becomes local x 3.
    SetLocalPosition(parentWorld.Inverse().Apply(position));
}

Component* SceneObject::AttachComponent(std::unique_ptr<Component> component)
{
    Component* raw = component.get();
    raw->m_Object = this;
    m_Components.push_back(std::move(component));
    World::WalkScope scope(GetWorld());
    // Awake runs even on an inactive object, and before SetLive. The component is already linked
    // and listed, so it can reach its object from here.
    raw->Awake();
    raw->SetLive(raw->IsActiveAndEnabled());
    return raw;
}

void SceneObject::RemoveComponentImmediate(Component* component)
{
    auto it = std::find_if(m_Components.begin(), m_Components.end(),
                           [component](const auto& item) { return item.get() == component; });
    if (it == m_Components.end())
        return;
    World* world = GetWorld();
    World::WalkScope scope(world);
    std::unique_ptr<Component> owned = std::move(*it);
    // Out of the list before the hooks run, so a nested removal of the same component finds
    // nothing and OnDestroy is not called twice.
    m_Components.erase(it);
    owned->SetLive(false);
    owned->OnDestroy();
    // Expires after OnDestroy, so handles to the component still work during that hook. Without a
    // world, the component is freed on return.
    owned->ExpireHandles();
    if (world) {
        world->GetRoutines().StopAll(*owned);
        // Its hook may be running further up the stack; the memory goes when the walk ends.
        world->Bury(std::move(owned));
    }
}

// A false result skips the object's children but not its siblings. The live lists are walked, so
// the visitor must not add or remove children.
void SceneObject::VisitDepthFirst(const std::function<bool(const SceneObject&)>& visitor) const
{
    if (!visitor(*this))
        return;
    for (const auto& child : m_Children)
        child->VisitDepthFirst(visitor);
}

void SceneObject::Destroy()
{
    if (m_bDestroyQueued)
        return;
    World* world = GetWorld();
    if (!world) {
        log::Warning("SceneObject::Destroy: '{}' is in no scene; whoever holds it frees it", m_Name);
        return;
    }
    // Set before queueing, so further calls before the object goes do not queue it twice.
    m_bDestroyQueued = true;
    world->QueueDestroy(*this);
}

void SceneObject::DestroyImmediate()
{
    World* world = GetWorld();
    World::WalkScope scope(world);
    // Released before the teardown, so hooks searching from above no longer find it. A nested call
    // from one of its own hooks gets null here and TearDown returns at once.
    std::unique_ptr<SceneObject> self = ReleaseFromOwner();
    TearDown();
    // A hook of this subtree may be running further up the stack; the memory goes when the
    // outermost walk ends. An object outside any scene has no owner to release it from.
    if (self && world)
        world->Bury(std::move(self));
}

void SceneObject::TearDown()
{
    if (m_bTornDown)
        return;
    const bool bWasActive = m_bActiveInHierarchy;
    // Set before any hook runs: it stops a nested teardown and keeps UpdateActiveInHierarchy from
    // making the object active again.
    m_bTornDown = true;
    // Not passed down yet: each child's own flag still tells its TearDown whether there is
    // anything to switch off.
    m_bActiveInHierarchy = false;
    if (bWasActive)
        SceneChanges::NoteStructure();
    if (bWasActive)
        for (auto& component : Snapshot(m_Components))
            if (component)
                component->SetLive(false);
    // Children go between the two component steps, so a parent's components are switched off
    // before those of its children but get OnDestroy after them.
    for (auto& child : Snapshot(m_Children))
        if (child)
            child->TearDown();
    for (auto& component : Snapshot(m_Components)) {
        if (component) {
            component->OnDestroy();
            component->ExpireHandles();
        }
    }
    // The components are still listed here, which StopRoutines needs in order to match routines to
    // their owners.
    StopRoutines();
    ExpireHandles();
}

// The copy comes back without parent or scene, and so inactive until it is adopted. OnCloned runs
// on every component before the first Awake, so no Awake meets a component still waiting for its
// OnCloned.
std::unique_ptr<SceneObject> SceneObject::Clone() const
{
    CloneMap map;
    std::unique_ptr<SceneObject> copy = CloneInto(map);
    // Gathered before any hook runs, as hooks may add components or children to the tree being
    // walked.
    std::vector<Component*> cloned;
    copy->VisitDepthFirst([&](const SceneObject& object) {
        for (const auto& component : object.m_Components)
            cloned.push_back(component.get());
        return true;
    });
    for (Component* component : cloned)
        component->OnCloned(map);
    for (Component* component : cloned)
        component->Awake();
    return copy;
}

std::unique_ptr<SceneObject> SceneObject::CloneInto(CloneMap& map) const
{
    auto copy = std::make_unique<SceneObject>(m_Name);
    copy->m_Transform = m_Transform;
    copy->m_bActiveSelf = m_bActiveSelf;
    // Pairs original and copy, so that OnCloned can look up the copied counterpart of an object or
    // component.
    map.Add(this, copy.get());
    for (const auto& component : m_Components) {
        if (component->IsDestroyQueued())
            continue;
        std::unique_ptr<Component> componentCopy = component->Clone();
        // A component whose Clone gives null is left out of the copy.
        if (!componentCopy)
            continue;
        componentCopy->m_Object = copy.get();
        // Written straight to the field, so no hooks run on a copy that is half built; the child
        // links below are set directly for the same reason.
        componentCopy->m_bEnabled = component->m_bEnabled;
        map.Add(component.get(), componentCopy.get());
        copy->m_Components.push_back(std::move(componentCopy));
    }
    for (const auto& child : m_Children) {
        std::unique_ptr<SceneObject> childCopy = child->CloneInto(map);
        childCopy->m_Parent = copy.get();
        copy->m_Children.push_back(std::move(childCopy));
    }
    return copy;
}

}
