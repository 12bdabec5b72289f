#pragma once

#include "app/AppOptions.h"
#include "cards/CardArtSet.h"
#include "platform/device/Device.h"
#include "platform/input/InputQueue.h"
#include "platform/render/RenderBackend.h"
#include "platform/scene/Vector.h"
#include "platform/store/DataFolder.h"
#include "platform/store/PreferenceStore.h"
#include "scenes/StartupScene.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace platform::assets {
class AssetManager;
}
namespace platform::audio {
class AudioBackend;
class AudioSystem;
}
namespace platform::render {
class FrameRenderer;
class SdlWindow;
}
namespace platform::scene {
class FrameLoop;
class World;
}

namespace app {

// The running game: boots the platform (data folder, log file, preferences, the window or the
// headless backend), registers the scenes and loads the first one, which installs the rules
// scripts and starts the front end; then it runs the frame loop until the player quits or the
// asked number of frames has run. Headless, every frame advances by the same fixed step; with a window, by the real time
// elapsed, paced to the display's rate. Only frames in which something changed are painted. The online server of --server reaches the library's online client through the
// environment variable KELVOR_SERVER, which the client reads when it starts.
class App
{
public:
    static constexpr const char* k_appName = "kelvor";
    static constexpr const char* k_firstScene = scenes::StartupScene::k_FirstScene;
    static constexpr const char* k_serverVariable = "KELVOR_SERVER";
    // Where the library's online client keeps the session of a remembered login: in the data folder.
    static constexpr const char* k_sessionVariable = "KELVOR_SESSION_FILE";
    static constexpr const char* k_sessionFileName = "OnlineSession.dat";
    // The preference that keeps the last --server as the default of later runs.
    static constexpr const char* k_serverPreference = "Online_Server";
    static constexpr double k_fixedDelta = 1.0 / 60.0;
    static constexpr int k_windowWidth = 1280;
    static constexpr int k_windowHeight = 720;

    explicit App(AppOptions options);
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    // Where the app finds what it ships, beside its executable: share/kelvor/ with the rules
    // scripts under Lua/, the layout data and the localization tables.
    static std::filesystem::path AssetsRoot();
    // The server this run plays on: the one --server names, which becomes the stored default, else
    // the stored default when it is still a valid HOST:PORT; none without either.
    static std::optional<ServerAddress> ChooseServer(const std::optional<ServerAddress>& option,
                                                     platform::store::PreferenceStore& preferences);
    // "HOST:PORT", an IPv6 host in brackets, as the library's online client reads it.
    static std::string ServerVariableValue(const ServerAddress& server);

    // The process's exit code: 0 after a clean run.
    int Run();

    // Asks the loop to end after the current frame (a signal, a quit button).
    static void RequestStop();

    // Called after every frame; tests drive the app through it as a player would.
    std::function<void()> OnFrame;
    // The windowed loop's clock (seconds on a steady clock) and its wait between frames: the
    // performance counter and a sleep unless a test sets both, so that a wait steps the test's clock
    // and the frames run at the display's rate without waiting on real time.
    std::function<double()> Now;
    std::function<void(double)> Wait;

    const AppOptions& GetOptions() const { return m_Options; }
    platform::input::InputQueue& GetInput() { return m_Input; }
    platform::scene::World* GetWorld() const { return m_World.get(); }
    uint64_t GetFramesRun() const { return m_FramesRun; }
    // Headless, the frames take the size of the device's display as the run boots.
    platform::device::Device& GetDevice() { return m_Device; }

private:
    bool Boot();
    void RunFrames();
    bool ShouldStop() const;
    // The backend's frame in pixels, as the canvases fit themselves to it.
    platform::scene::Vector2 FrameSize() const;
    bool WriteSnapshot();
    void Shutdown();

    AppOptions m_Options;
    std::optional<platform::store::DataFolder> m_DataFolder;
    std::unique_ptr<platform::store::PreferenceStore> m_Preferences;
    platform::device::Device m_Device;
    platform::input::InputQueue m_Input;
    std::unique_ptr<platform::render::SdlWindow> m_Window;
    std::unique_ptr<platform::render::RenderBackend> m_Headless;
    platform::render::RenderBackend* m_Backend { nullptr };
    std::unique_ptr<platform::render::FrameRenderer> m_Renderer;
    cards::CardArtSet::TemplateRegistry m_CardTemplates;
    // The sound device with a window, else the silent recording backend.
    std::unique_ptr<platform::audio::AudioBackend> m_AudioBackend;
    std::unique_ptr<platform::audio::AudioSystem> m_Audio;
    std::unique_ptr<platform::assets::AssetManager> m_Assets;
    std::unique_ptr<platform::scene::World> m_World;
    std::unique_ptr<platform::scene::FrameLoop> m_Loop;
    uint64_t m_FramesRun { 0 };
};

}
