/*
 * Takes the game from start to exit code: Run calls Boot, RunFrames, WriteSnapshot when one was
 * asked for, then Shutdown. Boot wires the frame loop to the renderer, input and audio through two
 * callbacks, so a Step in RunFrames reaches them without naming them. Windowed and headless runs
 * share that path through m_Backend, a plain pointer to whichever of m_Window and m_Headless
 * exists. The order in Boot and Shutdown matters, because many services hold plain pointers to
 * others that App owns.
 */
#include "app/App.h"

#include "app/FramePacer.h"
#include "cards/KelvorCardDefinitions.h"
#include "platform/assets/AssetManager.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/RecordingBackend.h"
#include "platform/audio/SdlMixerBackend.h"
#include "platform/device/InstallLayout.h"
#include "platform/log/Log.h"
#include "platform/render/FrameRenderer.h"
#include "platform/render/NullBackend.h"
#include "platform/render/PngFile.h"
#include "platform/render/SdlWindow.h"
#include "platform/render/SoftwarePainter.h"
#include "platform/render/TextRunCache.h"
#include "platform/scene/FrameLoop.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "scenes/KelvorDrovikScene.h"
#include "scenes/StartScreenAltScene.h"
#include "shell/LocalizationService.h"

#include <SDL.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <random>

namespace app {

using namespace platform;

namespace {

// Process-wide and atomic, so that a signal handler can set it without knowing the App instance.
std::atomic<bool> g_bStopRequested { false };

}

App::App(AppOptions options) : m_Options(std::move(options))
{ }

// Also covers a failed Boot, after which Run returns without calling Shutdown. After a normal run
// the second call finds nothing left and returns.
App::~App()
{
    Shutdown();
}

std::filesystem::path App::AssetsRoot()
{
    return device::InstallLayout::ShareFolder(k_appName);
}

std::string App::ServerVariableValue(const ServerAddress& server)
{
    // ParseServerAddress strips the brackets from an IPv6 host, so they are put back here: host
    // "::1" with port 7000 gives "[::1]:7000", which parses to the same address again.
    const bool bBracketed = server.host.find(':') != std::string::npos;
    return (bBracketed ? "[" + server.host + "]" : server.host) + ":" + std::to_string(server.port);
}

std::optional<ServerAddress> App::ChooseServer(const std::optional<ServerAddress>& option,
                                               store::PreferenceStore& preferences)
{
    if (option) {
        preferences.SetString(k_serverPreference, ServerVariableValue(*option));
        return option;
    }
    const std::string stored = preferences.GetString(k_serverPreference);
    if (stored.empty())
        return std::nullopt;
    // The stored text passes the same parser as the command line. A value that fails is ignored
    // for this run but stays in the preferences.
    std::optional<ServerAddress> address = ParseServerAddress(stored);
    if (!address)
        log::Warning("App: the stored online server '{}' is not HOST:PORT; ignored", stored);
    return address;
}

void App::RequestStop()
{
    g_bStopRequested = true;
}

int App::Run()
{
    if (!Boot())
        return 1;
    RunFrames();
    // Consumed: a later App in the same process starts afresh.
    g_bStopRequested = false;
    // The snapshot needs the world and the backend, so it comes before Shutdown. A snapshot that
    // fails turns the exit code into 1; without one the run counts as successful.
    const bool bSnapshotWritten = !m_Options.snapshot || WriteSnapshot();
    Shutdown();
    return bSnapshotWritten ? 0 : 1;
}

bool App::Boot()
{
    m_DataFolder = store::DataFolder::Open(k_appName, m_Options.dataDir);
    if (!m_DataFolder->IsValid()) {
        log::Error("App: no usable data folder");
        return false;
    }
    if (!log::OpenFileIn(m_DataFolder->Root()))
        log::Warning("App: no log file in '{}'", m_DataFolder->Root().string());
    log::Message("Kelvor starting, data folder '{}'", m_DataFolder->Root().string());
    m_Preferences = std::make_unique<store::PreferenceStore>(m_DataFolder->Root() / store::PreferenceStore::k_fileName);
    ::setenv(k_sessionVariable, (m_DataFolder->Root() / k_sessionFileName).c_str(), 1);
    // Without a chosen server the variable is left alone, so a value inherited from the
    // environment stays in force.
    if (const std::optional<ServerAddress> chosen = ChooseServer(m_Options.server, *m_Preferences)) {
        const std::string server = ServerVariableValue(*chosen);
        log::Message("App: online server {}", server);
        ::setenv(k_serverVariable, server.c_str(), 1);
    }
    const int width = m_Options.size ? m_Options.size->width : k_windowWidth;
    const int height = m_Options.size ? m_Options.size->height : k_windowHeight;
    if (!m_Options.bHeadless) {
        m_Window = render::SdlWindow::Open("Kelvor", width, height);
        if (m_Window)
            m_Device.SetDisplay(m_Window.get());
        else
            log::Warning("App: no window, running headless");
    }
    // Tests the window, not the option, so a window that failed to open takes the headless path
    // too. Without --size that path uses the device's screen size, not the 1280x720 computed
    // above.
    if (m_Window) {
        m_Backend = m_Window.get();
    } else {
        m_Headless = m_Options.size
            ? std::make_unique<render::NullBackend>(width, height)
            : std::make_unique<render::NullBackend>(m_Device.ScreenWidth(), m_Device.ScreenHeight());
        m_Backend = m_Headless.get();
    }

    m_World = std::make_unique<scene::World>();
    m_Loop = std::make_unique<scene::FrameLoop>(*m_World);
    m_Renderer = std::make_unique<render::FrameRenderer>(*m_Backend);
    m_Loop->OnRender = [this] { m_Renderer->Render(*m_World); };
    // m_Audio is created further down, so this callback must not run before Boot has finished;
    // RunFrames makes the first call.
    m_Loop->OnInput = [this] {
        m_Input.SetTime(m_World->GetTime().UnscaledTime());
        m_Backend->PumpEvents(m_Input);
        // The scenes fit themselves to the frame's size before the next frame is painted, also
        // when the window was resized just now.
        ui::Canvas::SetScreenSize(FrameSize());
        // Whichever event system the loaded scenes made current reads this window's input.
        if (ui::EventSystem* events = ui::EventSystem::Current())
            events->SetInput(&m_Input);
        // Before the next frame's updates, so its audio commands share one time.
        m_Audio->Update(m_World->GetTime().UnscaledDeltaTime());
    };

    if (m_Window)
        m_AudioBackend = audio::SdlMixerBackend::Open();
    // Reached without a window and also when the sound device did not open, so the audio system
    // has a backend in both cases.
    if (!m_AudioBackend)
        m_AudioBackend = std::make_unique<audio::RecordingBackend>();
    m_Audio = std::make_unique<audio::AudioSystem>(*m_AudioBackend);
    m_Assets = std::make_unique<assets::AssetManager>(AssetsRoot(), m_AudioBackend.get());
    shell::LocalizationService::Configure(AssetsRoot() / "localization", m_Preferences.get());

    scene::SceneManager& manager = m_World->GetSceneManager();
    cards::KelvorCardDefinitions::CreateDefinitions();
    // The callback looks texts up in the localization service, which is why that is configured
    // above.
    cards::CardArtSet::RegisterArtSets(m_CardTemplates, [](int definitionIndex) {
        return shell::LocalizationService::Instance().GetTextByKey(cards::CardArtSet::EventTextKey(definitionIndex));
    });
    // The scenes receive plain pointers to objects App owns. Shutdown therefore destroys the world
    // before the assets, the audio and the preferences.
    const scenes::FrontEndServices frontEnd { AssetsRoot(),   m_DataFolder->Root(), m_Preferences.get(),
                                              &m_Device,      m_Audio.get(),        device::Device::ProcessorCount(),
                                              m_Assets.get(), &m_CardTemplates };
    scenes::StartupScene::Register(manager, frontEnd);
    scenes::StartScreenAltScene::Register(manager, frontEnd);
    scenes::KelvorDrovikScene::Register(
        manager, { AssetsRoot(), m_Preferences.get(), &m_CardTemplates, &m_Device, m_Audio.get(), m_Assets.get() });
    if (!manager.LoadScene(k_firstScene)) {
        log::Error("App: the first scene '{}' did not load", k_firstScene);
        return false;
    }
    return true;
}

scene::Vector2 App::FrameSize() const
{
    return { static_cast<float>(m_Backend->GetWidth()), static_cast<float>(m_Backend->GetHeight()) };
}

bool App::ShouldStop() const
{
    // Checked before a frame starts, so --frames 1 runs exactly one: the count is 0 at the first
    // check and 1 at the second.
    if (m_Options.frames && m_FramesRun >= static_cast<uint64_t>(*m_Options.frames))
        return true;
    return g_bStopRequested || m_Input.IsQuitRequested() || m_Device.IsQuitRequested();
}

void App::RunFrames()
{
    // One round of input before the first frame, so that the canvases know the screen size when it
    // is laid out. A quit read here ends the run with no frame at all.
    m_Loop->OnInput();
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    const std::function<double()> seconds
        = Now ? Now : [frequency] { return static_cast<double>(SDL_GetPerformanceCounter()) / frequency; };
    // SDL_Delay takes whole milliseconds, so the span is rounded: a full period of 1/60 s becomes
    // 17 ms.
    const std::function<void(double)> wait
        = Wait ? Wait : [](double span) { SDL_Delay(static_cast<Uint32>(std::lround(span * 1000))); };
    FramePacer pacer(k_fixedDelta);
    double last = seconds();
    pacer.Start(last);
    while (!ShouldStop()) {
        // Headless frames keep this fixed step and never read the clock, so their timing does not
        // depend on the machine's speed.
        double delta = k_fixedDelta;
        if (m_Window) {
            const double now = seconds();
            // Measured from frame start to frame start, so it includes the wait after the previous
            // frame.
            delta = now - last;
            last = now;
        }
        m_Loop->Step(delta);
        // Counted before OnFrame, so the callback sees a count that includes the frame just run.
        ++m_FramesRun;
        if (OnFrame)
            OnFrame();
        if (m_Window)
            if (const double span = pacer.WaitAfterFrame(seconds()); span > 0)
                wait(span);
    }
}

// Requires a snapshot path, a world and a backend, none of which is checked here; Run calls it
// only with a path set and after a successful Boot.
bool App::WriteSnapshot()
{
    // The last frame once more through the software renderer, at the size the frames had.
    render::TextRunCache text;
    render::SoftwarePainter painter(text);
    painter.BeginFrame(m_Backend->GetWidth(), m_Backend->GetHeight());
    ui::Canvas::PaintAll(*m_World, painter, FrameSize());
    painter.EndFrame();
    if (!render::PngFile::Save(painter.GetFramebuffer(), *m_Options.snapshot))
        return false;
    log::Message("App: snapshot of frame {} written to '{}'", m_FramesRun, m_Options.snapshot->string());
    return true;
}

void App::Shutdown()
{
    // Boot creates the preferences before the world, so with neither there is nothing to undo:
    // either no usable data folder was found or Shutdown has already run.
    if (!m_World && !m_Preferences)
        return;
    if (m_Preferences && !m_Preferences->Save())
        log::Warning("App: preferences not saved");
    // The loop goes first: it was built on the world, and its callbacks use the renderer, the
    // backend and the audio.
    m_Loop.reset();
    m_Renderer.reset();
    // Tearing the world down destroys the loading screen, which shuts the rules library down.
    m_World.reset();
    // The service was given the preferences pointer, so it is released before they are destroyed.
    shell::LocalizationService::Release();
    m_Assets.reset();
    m_Audio.reset();
    m_AudioBackend.reset();
    // The device is a direct member and outlives the window, so its display pointer is cleared
    // before the window goes.
    m_Device.SetDisplay(nullptr);
    m_Backend = nullptr;
    m_Window.reset();
    m_Headless.reset();
    m_Preferences.reset();
    log::Message("Kelvor stopped after {} frames", m_FramesRun);
    log::CloseFile();
}

}
