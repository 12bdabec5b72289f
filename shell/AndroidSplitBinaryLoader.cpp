/*
 * Copies the listed scripts from the packaged assets to the same relative paths under the data
 * folder, then changes scene. The first Update starts Install, which handles one script per frame
 * and ends in StartApp. A failed write shows the error label and ends the routine before the scene
 * change.
 */
#include "shell/AndroidSplitBinaryLoader.h"

#include "platform/log/Log.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"
#include "platform/store/AtomicFile.h"

#include <system_error>

namespace shell {

void AndroidSplitBinaryLoader::Start()
{
    platform::log::Message("AndroidSplitBinaryLoader: start");
    platform::log::Message("Application.dataPath = {}", m_packagedAssets.string());
    if (platform::scene::SceneObject* label = m_ErrorLabel.Get())
        label->SetActive(false);
}

void AndroidSplitBinaryLoader::Update()
{
    // The flag is set before the routine starts and is not cleared, so later frames start no
    // second install, even after a failure.
    if (obbisok)
        return;
    obbisok = true;
    StartRoutine(Install());
}

void AndroidSplitBinaryLoader::StartApp()
{
    loading = true;
    if (platform::scene::World* world = GetWorld())
        world->GetSceneManager().LoadScene(nextScene);
}

platform::scene::Routine AndroidSplitBinaryLoader::Install()
{
    for (const std::string& path : paths) {
        platform::log::Message("AndroidSplitBinaryLoader.CheckSetUp: {}", path);
        if (!CopyScript(path)) {
            m_bFailed = true;
            if (platform::scene::SceneObject* label = m_ErrorLabel.Get())
                label->SetActive(true);
            co_return;
        }
        // Gives the frame back after each script, so the app keeps updating during the copy.
        co_await platform::scene::NextFrame {};
    }
    StartApp();
}

bool AndroidSplitBinaryLoader::CopyScript(const std::string& path)
{
    const std::filesystem::path source = m_packagedAssets / path;
    const std::optional<std::string> bytes = platform::store::AtomicFile::Read(source);
    if (!bytes) {
        platform::log::Error("Error unpacking: cannot read path: {}", source.string());
        // Counts as success so that the remaining scripts are still copied; a copy already at the
        // target is left as it was.
        return true;
    }
    platform::log::Message("Extracting {} to Persistant Data", path);
    const std::filesystem::path target = m_dataFolder / path;
    // With an error_code the call reports failure instead of throwing, and a folder that already
    // exists is no error.
    std::error_code error;
    std::filesystem::create_directories(target.parent_path(), error);
    if (error) {
        platform::log::Error("AndroidSplitBinaryLoader: cannot create '{}': {}", target.parent_path().string(),
                             error.message());
        return false;
    }
    if (!platform::store::AtomicFile::Write(target, std::string_view(*bytes))) {
        platform::log::Error("AndroidSplitBinaryLoader: cannot write '{}'", target.string());
        return false;
    }
    return true;
}

}
