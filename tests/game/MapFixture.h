/*
 * Builds the country boxes of a test scene from the paths the board code itself gives, creating
 * each folder when first needed.
 */
#pragma once

#include "board/Country.h"
#include "board/CountryWidgetBuilder.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/RectTransform.h"

#include <string>

namespace gametest {

// The map's country boxes 3 to 87 under their region folders, unbound, as the map scene has them.
inline void BuildCountryWidgets(platform::scene::Scene& scene)
{
    board::Country::CreateDefinitions();
    platform::scene::SceneObject* widgets
        = scene.CreateRoot("MapCanvas")->CreateChild("Map")->CreateChild("GameMap")->CreateChild("CountryWidgets");
    widgets->AddComponent<platform::ui::RectTransform>();
    const std::string root = board::Country::k_WidgetRoot;
    for (int32_t id = 3; id <= 87; ++id) {
        const std::string path = board::Country::GetPathName(id, true);
        // Keeps the part between the root and the last slash: with a root "R/", the path
        // "R/Folder/Box" gives "Folder". Several boxes can share a folder, so it is looked up
        // before one is created.
        const std::string name = path.substr(root.size(), path.rfind('/') - root.size());
        platform::scene::SceneObject* folder = widgets->Find(name);
        if (folder == nullptr) {
            folder = widgets->CreateChild(name);
            folder->AddComponent<platform::ui::RectTransform>()->Stretch();
        }
        board::CountryWidgetBuilder::BuildCountryWidget(*folder, id, {});
    }
}

}
