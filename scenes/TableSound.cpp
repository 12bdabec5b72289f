/*
 * Sets up the sound of the game table: the settings handler, the music with its effects, the
 * ambience and the volume sliders on the pause panel. Build makes them in that order and gives the
 * music handler to the game controller. The sliders come last, since their callbacks need the
 * handlers and look up the ambience object by its path. Without an audio device nothing is made.
 */
#include "scenes/TableSound.h"

#include "game/KelvorDrovik.h"
#include "platform/assets/AssetManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Slider.h"
#include "scenes/SettingsKit.h"
#include "shell/AmbianceController.h"
#include "shell/AudioSettingsHandler.h"
#include "shell/MusicHandler_Kelvor.h"
#include "shell/UI_InGamePause.h"

#include <array>
#include <cstdio>
#include <random>
#include <string>

namespace scenes {

using namespace platform;
using scene::SceneObject;

namespace {

// The position in this list is the effect's number: it is cast to game::SoundEffects for the
// cooldown and is also the index in m_sounds. Entries must therefore keep the order of that enum.
constexpr std::array<const char*, 24> k_Effects
    = { "OpenTray",     "CloseTray",      "CloseMenu",    "DefconChange",   "MagnifyCard", "CardSelected",
        "CardReleased", "PlaceInfluence", "SpaceRace",    "Realignment",    "Coup",        "TakeAction",
        "OpenScore",    "WarCard",        "ScoreCard",    "TurnMenu",       "CardDrawn",   "DieRollSuccess",
        "RoundUssr",    "RoundUsa",       "SpaceDetails", "DieRollFailure", "EndTurn",     "CardStateBanner_Coup" };
constexpr int k_Turns = 10;
constexpr int k_Blocks = 2;

// Fills the music handler's lists by position, so the order of the appends below is part of what
// its users rely on.
shell::MusicHandler_Kelvor* BuildMusic(scene::Scene& scene, const KelvorDrovikScene::Services& services)
{
    auto* music = scene.CreateRoot("Music")->AddComponent<shell::MusicHandler_Kelvor>(*services.audio, services.assets,
                                                                                      services.preferences);
    assets::AssetManager* assets = services.assets;
    // Without an asset manager each clip is null, but the lists keep their full length and their
    // indices still hold.
    auto load = [assets](const std::string& path) { return assets ? assets->LoadClip(path) : nullptr; };
    for (int block = 0; block < k_Blocks; ++block) {
        const std::string stem = "Music/Block" + std::to_string(block) + "_Defcon";
        // Four clips to a block, for DEFCON 2 to 5 at index 0 to 3; index 2 of block 0 is
        // Music/Block0_Defcon4.
        music->m_defconBlocks.push_back({ load(stem + "2"), load(stem + "3"), load(stem + "4"), load(stem + "5") });
    }
    music->m_audio[0]->SetClip(load("Music/Victory_USSR"));
    music->m_audio[1]->SetClip(load("Music/Victory_USA"));
    for (std::size_t effect = 0; effect < k_Effects.size(); ++effect)
        music->m_sounds.push_back({ load(std::string("Sound/") + k_Effects[effect]),
                                    TableSound::CooldownOf(static_cast<int>(effect)), false });
    // Turn tracks are kept as paths and not loaded here. Turn 3 gives Music/Turn03 at index 2,
    // twelve characters, well within the buffer.
    for (int turn = 1; turn <= k_Turns; ++turn) {
        char path[32];
        std::snprintf(path, sizeof path, "Music/Turn%02d", turn);
        music->m_turnTrackPaths.emplace_back(path);
    }
    music->m_minTimeBeforeSwitchingTracks = 100;
    music->m_fadeTime = 3;
    return music;
}

void BuildAmbience(scene::Scene& scene, const KelvorDrovikScene::Services& services, game::KelvorDrovik& controller)
{
    // The seed comes from random_device, so the ambience does not repeat the same sequence in each
    // game.
    auto* ambience = scene.CreateRoot("Ambience")
                         ->AddComponent<shell::AmbianceController>(*services.audio, services.assets,
                                                                   services.preferences, std::random_device {}());
    ambience->m_sounds = { { "Ambience/Teletype", 1, 10 },
                           { "Ambience/RadioChatter", 1, 10 },
                           { "Ambience/WallClock", 1, 10 },
                           { "Ambience/Typewriter", 1, 6 },
                           { "Ambience/DistantSiren", 7, 10 } };
    ambience->m_minWaitTime = 20;
    ambience->m_maxWaitTime = 45;
    ambience->m_KD = &controller;
}

// The three volume rows under the pause panel's buttons.
void BuildPauseVolumes(scene::Scene& scene, const KelvorDrovikScene::Services& services,
                       shell::AudioSettingsHandler& handler, shell::MusicHandler_Kelvor& music)
{
    // The panel belongs to the HUD, so it must have been built by now; without it the rows are
    // left out and the rest of the sound still works.
    SceneObject* panel = scene.Find("/uGui_HUD/PausePanel");
    if (!panel)
        return;
    // The panel is switched on while its rows are added and is put back at the end in the state it
    // was found in.
    const bool bWasActive = panel->IsActiveSelf();
    panel->SetActive(true);
    constexpr WidgetKit::Vector2 k_PanelSize { 500, 640 };
    auto* pause = panel->AddComponent<shell::UI_InGamePause>(services.preferences);
    pause->m_audioSettingsHandler = &handler;
    pause->m_musicHandler = &music;
    // The rows are 48 high at a step of 58: 450, 508 and 566. The last one ends at 614, inside the
    // panel's height of 640.
    pause->m_musicVolumeSlider
        = SettingsKit::AddVolumeSlider(*panel, "Music", { 40, 450, 420, 48 }, "Settings_MusicVolume", k_PanelSize);
    pause->m_effectsVolumeSlider
        = SettingsKit::AddVolumeSlider(*panel, "Effects", { 40, 508, 420, 48 }, "Settings_EffectsVolume", k_PanelSize);
    pause->m_ambienceVolumeSlider = SettingsKit::AddVolumeSlider(*panel, "Ambience", { 40, 566, 420, 48 },
                                                                 "Settings_AmbienceVolume", k_PanelSize);
    const scene::Handle<shell::UI_InGamePause> self(pause);
    // Music and effects need the same callback, while the ambience slider has its own below
    // because it must also reach the ambience controller.
    for (ui::Slider* slider : { pause->m_musicVolumeSlider.Get(), pause->m_effectsVolumeSlider.Get() })
        slider->OnValueChanged.Add([self](float) {
            if (shell::UI_InGamePause* alive = self.Get())
                alive->OnMusicSettingChanged();
        });
    const scene::Handle<ui::Slider> ambienceSlider(pause->m_ambienceVolumeSlider);
    SceneObject* ambienceObject = scene.Find("/Ambience");
    // With no ambience object the handle is empty, and the callback below leaves out the volume
    // update.
    const scene::Handle<shell::AmbianceController> ambience(
        ambienceObject ? ambienceObject->GetComponent<shell::AmbianceController>() : nullptr);
    pause->m_ambienceVolumeSlider->OnValueChanged.Add([self, ambience, ambienceSlider](float) {
        shell::UI_InGamePause* alive = self.Get();
        // The flag is tested here because UpdateVolume is called directly, before the pause
        // component gets its turn.
        if (!alive || alive->bIgnoreChanges)
            return;
        if (shell::AmbianceController* sound = ambience.Get(); sound && ambienceSlider.Get())
            sound->UpdateVolume(*ambienceSlider.Get());
        alive->OnMusicSettingChanged();
    });
    panel->SetActive(bWasActive);
}

}

// Gives the cooldown that BuildMusic stores with each effect: 0.06 for influence and drawn cards,
// which can follow one another quickly, 1 for three effects that should not pile up, and 0.2 for
// the rest, including numbers outside the enum.
float TableSound::CooldownOf(int effect)
{
    switch (static_cast<game::SoundEffects>(effect)) {
    case game::SoundEffects::PlaceInfluence:
    case game::SoundEffects::CardDrawn:
        return 0.06f;
    case game::SoundEffects::DefconChange:
    case game::SoundEffects::EndTurn:
    case game::SoundEffects::SpaceRace:
        return 1.0f;
    default:
        return 0.2f;
    }
}

void TableSound::Build(scene::Scene& scene, const KelvorDrovikScene::Services& services, game::KelvorDrovik& controller)
{
    // BuildMusic and BuildAmbience dereference the device, so this test has to come before them.
    // On this path the controller's m_musicHandler is left as it was.
    if (!services.audio)
        return;
    auto* handler
        = scene.CreateRoot("Audio")->AddComponent<shell::AudioSettingsHandler>(services.audio, services.preferences);
    shell::MusicHandler_Kelvor* music = BuildMusic(scene, services);
    controller.m_musicHandler = music;
    // Has to come before the pause volumes, which look for /Ambience in the scene.
    BuildAmbience(scene, services, controller);
    BuildPauseVolumes(scene, services, *handler, *music);
}

}
