#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"
#include "platform/scene/Routine.h"

#include <array>
#include <filesystem>
#include <string>

namespace platform::scene {
class SceneObject;
}

namespace shell {

// The app's first scene: at every start it copies the six rules scripts that ship with the app
// into the "Lua" folder of the data folder, so the library reads the scripts of this version, and
// then loads "Startup". Each script is written atomically, its folder created as needed. A script
// the app does not ship is logged and skipped; a script that cannot be written stops the start on
// the error text, because a library without its rules cannot run a game.
class AndroidSplitBinaryLoader : public platform::scene::Component
{
public:
    static constexpr const char* k_ErrorText
        = "There is an installation error with this application, Please re-install!";

    AndroidSplitBinaryLoader(std::filesystem::path packagedAssets, std::filesystem::path dataFolder)
        : m_packagedAssets(std::move(packagedAssets)), m_dataFolder(std::move(dataFolder))
    { }

    std::string nextScene { "Startup" };
    std::array<std::string, 6> paths { "Lua/load_database.lua", "Lua/kelvor_cards.lua",  "Lua/kelvor_map.lua",
                                       "Lua/kelvor_promos.lua", "Lua/kelvor_ostrel.lua", "Lua/kelvor_load.lua" };
    // The label that shows k_ErrorText while the installation has not gone through.
    platform::scene::Handle<platform::scene::SceneObject> m_ErrorLabel;

    bool IsInstalling() const { return obbisok; }
    bool IsLoading() const { return loading; }
    bool HasFailed() const { return m_bFailed; }

    // Loads the next scene at once (for a control of the scene).
    void StartApp();

protected:
    void Start() override;
    void Update() override;

private:
    // False when the script could not be written.
    bool CopyScript(const std::string& path);
    platform::scene::Routine Install();

    std::filesystem::path m_packagedAssets;
    std::filesystem::path m_dataFolder;
    bool obbisok { false };
    bool loading { false };
    bool m_bFailed { false };
};

}
