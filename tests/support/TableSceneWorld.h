#pragma once

#include "cards/CardArtSet.h"
#include "cards/KelvorCardDefinitions.h"
#include "engine/KelvorLib.h"
#include "game/GameOptions.h"
#include "platform/scene/FrameLoop.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"
#include "platform/store/PreferenceStore.h"
#include "platform/ui/Canvas.h"
#include "scenes/KelvorDrovikScene.h"
#include "tests/support/FakeKelvorLib.h"

#include <filesystem>
#include <string>

namespace support {

// The game table scene registered as the app registers it, from the shipped layouts, over the
// recording fake library, at the app's window size. The fixtures that load it say which game the
// fake holds; the world steps at 60 frames a second and lays out every canvas before it paints.
class TableSceneWorld
{
public:
    inline static const std::filesystem::path k_Assets = std::filesystem::path(KELVOR_SOURCE_DIR) / "assets";

    TableSceneWorld()
    {
        platform::ui::Canvas::SetScreenSize({ 1920, 1080 });
        cards::KelvorCardDefinitions::CreateDefinitions();
        cards::CardArtSet::RegisterArtSets(m_Templates);
        scenes::KelvorDrovikScene::Register(m_World.GetSceneManager(), { k_Assets, &m_Preferences, &m_Templates });
        m_Loop.OnRender = [this] { platform::ui::Canvas::UpdateAllLayouts(m_World); };
    }
    ~TableSceneWorld()
    {
        m_World.GetSceneManager().CancelAll();
        game::GameOptions::Reset();
        engine::KelvorLib::SetGameOptionsHandler(nullptr);
        engine::KelvorLib::SetSaveDataHandler(nullptr);
    }
    TableSceneWorld(const TableSceneWorld&) = delete;
    TableSceneWorld& operator=(const TableSceneWorld&) = delete;

    void Step(int frames = 1)
    {
        for (int i = 0; i < frames; ++i)
            m_Loop.Step(1.0 / 60.0);
    }
    // The component on the object at the path; null when either is missing.
    template <typename T>
    T* Find(const std::string& path) const
    {
        platform::scene::SceneObject* object = m_World.Find(path);
        return object ? object->GetComponent<T>() : nullptr;
    }

    FakeKelvorLib m_Fake;
    // Never saved: a file that does not exist reads as empty settings.
    platform::store::PreferenceStore m_Preferences { std::filesystem::path(
        "/nonexistent/kelvor-table-scene/preferences.json") };
    cards::CardArtSet::TemplateRegistry m_Templates;
    platform::scene::World m_World;
    platform::scene::FrameLoop m_Loop { m_World };
};

}
