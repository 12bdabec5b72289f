#pragma once

#include "platform/scene/ObjectPath.h"
#include "platform/scene/SceneObject.h"

#include <memory>
#include <string>
#include <vector>

namespace platform::scene {

class World;

// A loaded scene: a name and the root objects it owns. Unloading a scene destroys its objects;
// objects moved to the world's persistent scene survive. A scene being loaded in the background
// is built but not activated: its objects stay inactive, unlisted and unwalked until the world
// adds it.
class Scene
{
public:
    Scene(World& world, std::string name, bool bActivated = true);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& GetName() const { return m_Name; }
    World* GetWorld() const { return m_World; }
    bool IsActivated() const { return m_bActivated; }

    SceneObject* CreateRoot(std::string name);
    SceneObject* AdoptRoot(std::unique_ptr<SceneObject> root);
    size_t GetRootCount() const { return m_Roots.size(); }
    SceneObject* GetRoot(size_t index) const { return index < m_Roots.size() ? m_Roots[index].get() : nullptr; }
    // The first root of this name, then down the rest of an absolute path.
    SceneObject* Find(const ObjectPath& path) const;

    // Tears every object down, deepest last-created first, leaving the scene empty.
    void DestroyAll();

private:
    friend class SceneObject;
    friend class World;

    World* m_World;
    std::string m_Name;
    bool m_bActivated;
    // Roots asked to outlive this scene while it was still being built; moved on activation.
    std::vector<Handle<SceneObject>> m_KeptRoots;
    std::vector<std::unique_ptr<SceneObject>> m_Roots;
};

}
