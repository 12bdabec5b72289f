#include "app/App.h"

#include "cards/KelvorCardDefinitions.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/RecordingBackend.h"
#include "platform/device/InstallLayout.h"
#include "platform/log/Log.h"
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
#include <cstdlib>
#include <random>

namespace app {

using namespace platform;

namespace {

std::atomic<bool> g_bStopRequested { false };

}

App::App(AppOptions options)
    : m_options(std::move(options))
{
}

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
    const bool bBracketed = server.host.find(':') != std::string::npos;
    return (bBracketed ? "[" + server.host + "]" : server.host) + ":" + std::to_string(server.port);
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
    const bool bSnapshotWritten = !m_options.snapshot || WriteSnapshot();
    Shutdown();
    return bSnapshotWritten ? 0 : 1;
}

bool App::Boot()
{
    m_dataFolder = store::DataFolder::Open(k_appName, m_options.dataDir);
    if (!m_dataFolder->IsValid()) {
        log::Error("App: no usable data folder");
        return false;
    }
    if (!log::OpenFileIn(m_dataFolder->Root()))
        log::Warning("App: no log file in '{}'", m_dataFolder->Root().string());
    log::Message("Kelvor starting, data folder '{}'", m_dataFolder->Root().string());
    m_preferences = std::make_unique<store::PreferenceStore>(m_dataFolder->Root() / store::PreferenceStore::k_fileName);
    if (m_options.server) {
        const std::string server = ServerVariableValue(*m_options.server);
        log::Message("App: online server {}", server);
        ::setenv(k_serverVariable, server.c_str(), 1);
    }
    const int width = m_options.size ? m_options.size->width : k_windowWidth;
    const int height = m_options.size ? m_options.size->height : k_windowHeight;
    if (!m_options.bHeadless) {
        m_window = render::SdlWindow::Open("Kelvor", width, height);
        if (m_window)
            m_device.SetDisplay(m_window.get());
        else
            log::Warning("App: no window, running headless");
    }
    if (m_window) {
        m_backend = m_window.get();
    } else {
        m_headless = m_options.size ? std::make_unique<render::NullBackend>(width, height)
                                    : std::make_unique<render::NullBackend>(m_device.ScreenWidth(), m_device.ScreenHeight());
        m_backend = m_headless.get();
    }

    m_world = std::make_unique<scene::World>();
    m_loop = std::make_unique<scene::FrameLoop>(*m_world);
    m_loop->OnRender = [this] {
        ui::Painter& painter = m_backend->BeginFrame();
        ui::Canvas::PaintAll(*m_world, painter, FrameSize());
        m_backend->Present();
    };
    m_loop->OnInput = [this] {
        m_input.SetTime(m_world->GetTime().UnscaledTime());
        m_backend->PumpEvents(m_input);
        // The scenes fit themselves to the frame's size before the next frame is painted, also
        // when the window was resized just now.
        ui::Canvas::SetScreenSize(FrameSize());
        // Whichever event system the loaded scenes made current reads this window's input.
        if (ui::EventSystem* events = ui::EventSystem::Current())
            events->SetInput(&m_input);
    };

    m_audioBackend = std::make_unique<audio::RecordingBackend>();
    m_audio = std::make_unique<audio::AudioSystem>(*m_audioBackend);
    shell::LocalizationService::Configure(AssetsRoot() / "localization", m_preferences.get());

    scene::SceneManager& manager = m_world->GetSceneManager();
    cards::KelvorCardDefinitions::CreateDefinitions();
    cards::CardArtSet::RegisterArtSets(m_cardTemplates);
    const scenes::FrontEndServices frontEnd { AssetsRoot(), m_dataFolder->Root(), m_preferences.get(), &m_device, m_audio.get(),
        device::Device::ProcessorCount() };
    scenes::StartupScene::Register(manager, frontEnd);
    scenes::StartScreenAltScene::Register(manager, frontEnd);
    scenes::KelvorDrovikScene::Register(manager, { AssetsRoot(), m_preferences.get(), &m_cardTemplates, &m_device });
    if (!manager.LoadScene(k_firstScene)) {
        log::Error("App: the first scene '{}' did not load", k_firstScene);
        return false;
    }
    return true;
}

scene::Vector2 App::FrameSize() const
{
    return { static_cast<float>(m_backend->GetWidth()), static_cast<float>(m_backend->GetHeight()) };
}

bool App::ShouldStop() const
{
    if (m_options.frames && m_framesRun >= static_cast<uint64_t>(*m_options.frames))
        return true;
    return g_bStopRequested || m_input.IsQuitRequested() || m_device.IsQuitRequested();
}

void App::RunFrames()
{
    m_loop->OnInput();
    const uint64_t frequency = SDL_GetPerformanceFrequency();
    uint64_t last = SDL_GetPerformanceCounter();
    while (!ShouldStop()) {
        double delta = k_fixedDelta;
        if (m_window) {
            const uint64_t now = SDL_GetPerformanceCounter();
            delta = static_cast<double>(now - last) / static_cast<double>(frequency);
            // Without vsync (a virtual display) the loop would spin: hold it near the display rate.
            if (delta < k_fixedDelta) {
                SDL_Delay(static_cast<Uint32>((k_fixedDelta - delta) * 1000));
                const uint64_t after = SDL_GetPerformanceCounter();
                delta = static_cast<double>(after - last) / static_cast<double>(frequency);
                last = after;
            } else {
                last = now;
            }
        }
        m_loop->Step(delta);
        ++m_framesRun;
        if (OnFrame)
            OnFrame();
    }
}

bool App::WriteSnapshot()
{
    // The last frame once more through the software renderer, at the size the frames had.
    render::TextRunCache text;
    render::SoftwarePainter painter(text);
    painter.BeginFrame(m_backend->GetWidth(), m_backend->GetHeight());
    ui::Canvas::PaintAll(*m_world, painter, FrameSize());
    painter.EndFrame();
    if (!render::PngFile::Save(painter.GetFramebuffer(), *m_options.snapshot))
        return false;
    log::Message("App: snapshot of frame {} written to '{}'", m_framesRun, m_options.snapshot->string());
    return true;
}

void App::Shutdown()
{
    if (!m_world && !m_preferences)
        return;
    if (m_preferences && !m_preferences->Save())
        log::Warning("App: preferences not saved");
    m_loop.reset();
    // Tearing the world down destroys the loading screen, which shuts the rules library down.
    m_world.reset();
    shell::LocalizationService::Release();
    m_audio.reset();
    m_audioBackend.reset();
    m_device.SetDisplay(nullptr);
    m_backend = nullptr;
    m_window.reset();
    m_headless.reset();
    m_preferences.reset();
    log::Message("Kelvor stopped after {} frames", m_framesRun);
    log::CloseFile();
}

}
