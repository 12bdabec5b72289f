/*
 * Holds a scene's root objects and ties each adopted root to the scene, so that activity and
 * hierarchy hooks follow from it; destruction empties the list again.
 */
#include "platform/scene/Scene.h"

#include "platform/scene/SceneChanges.h"
#include "platform/scene/World.h"

namespace platform::scene {

Scene::Scene(World& world, std::string name, bool bActivated)
    : m_World(&world), m_Name(std::move(name)), m_bActivated(bActivated)
{ }

Scene::~Scene()
{
    DestroyAll();
}

SceneObject* Scene::CreateRoot(std::string name)
{
    return AdoptRoot(std::make_unique<SceneObject>(std::move(name)));
}

SceneObject* Scene::AdoptRoot(std::unique_ptr<SceneObject> root)
{
    SceneObject* raw = root.get();
    raw->m_Parent = nullptr;
    m_Roots.push_back(std::move(root));
    SceneChanges::NoteStructure();
    World::WalkScope scope(m_World);
    // The scene comes first, because a root takes its activity from the scene's activated state.
    raw->SetSceneRecursive(this);
    raw->UpdateActiveInHierarchy();
    raw->NotifyHierarchyChanged();
    return raw;
}

SceneObject* Scene::Find(const ObjectPath& path) const
{
    if (path.IsEmpty())
        return nullptr;
    const auto& segments = path.Segments();
    // Roots may share a name: when the path fails under one, the next is tried.
    for (const auto& root : m_Roots)
        if (root->GetName() == segments.front())
            if (SceneObject* found = root->FindSegments(segments, 1))
                return found;
    return nullptr;
}

void Scene::DestroyAll()
{
    // Tear down from the back so hooks that look up earlier roots still find them.
    World::WalkScope scope(m_World);
    // DestroyImmediate takes the root out of m_Roots, which is what ends this loop.
    while (!m_Roots.empty())
        m_Roots.back()->DestroyImmediate();
}

}
