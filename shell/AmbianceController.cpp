/*
 * Plays ambient clips from an endless routine that Start launches: each pass shuffles m_sounds in
 * place, then walks it, skipping sounds outside their turns. The list's size is taken once, so the
 * list must be filled before Start and not shrink afterwards. The slider handler and the routine
 * share one audio source, so a new volume also holds for later clips.
 */
#include "shell/AmbianceController.h"

#include "game/GameWorld.h"
#include "game/KelvorDrovik.h"
#include "platform/assets/AssetManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/store/PreferenceStore.h"
#include "platform/ui/Slider.h"

#include <utility>

namespace shell {

AmbianceController::AmbianceController(platform::audio::AudioSystem& audio, platform::assets::AssetManager* assets,
                                       platform::store::PreferenceStore* preferences, std::uint32_t seed)
    : m_audioSource(std::make_unique<platform::audio::AudioSource>(audio))
    , m_assets(assets)
    , m_preferences(preferences)
    , m_random(seed)
{ }

// Defined here because the unique_ptr needs the complete AudioSource type, which the header only
// forward-declares.
AmbianceController::~AmbianceController() = default;

void AmbianceController::Start()
{
    if (m_sounds.empty())
        return;
    m_arraySize = static_cast<int32_t>(m_sounds.size());
    m_audioSource->SetIgnoreListenerVolume(true);
    m_audioSource->SetVolume(m_preferences ? m_preferences->GetFloat(k_VolumeKey, k_DefaultVolume) : k_DefaultVolume);
    StartRoutine(Ambiance());
}

void AmbianceController::UpdateVolume(const platform::ui::Slider& slider)
{
    m_audioSource->SetVolume(slider.GetValue());
    if (m_preferences)
        m_preferences->SetFloat(k_VolumeKey, slider.GetValue());
}

double AmbianceController::RandomWait()
{
    return std::uniform_real_distribution<double>(m_minWaitTime, m_maxWaitTime)(m_random);
}

void AmbianceController::UnloadCurrent()
{
    if (!m_currentClip)
        return;
    // The source and then this object let go of the clip before the asset manager is asked to
    // unload it.
    m_audioSource->SetClip(nullptr);
    m_currentClip.reset();
    if (m_assets) {
        m_assets->Unload(m_currentPath);
        m_assets->UnloadUnused();
    }
    m_currentPath.clear();
}

platform::scene::Routine AmbianceController::Ambiance()
{
    const int32_t count = m_arraySize;
    // The first pause is half a normal one: 10 to 22.5 seconds with the default range of 20 to 45.
    co_await platform::scene::WaitSeconds { RandomWait() * 0.5 };
    for (;;) {
        for (int32_t i = 0; i < count; ++i) {
            // Drawing from i onwards, not from the whole list, makes every order equally likely.
            const int32_t j = std::uniform_int_distribution<int32_t>(i, count - 1)(m_random);
            std::swap(m_sounds[static_cast<std::size_t>(i)], m_sounds[static_cast<std::size_t>(j)]);
        }
        for (int32_t i = 0; i < count; ++i) {
            const AmbientSound sound = m_sounds[static_cast<std::size_t>(i)];
            if (game::KelvorDrovik* controller = m_KD.Get()) {
                if (game::IMusicHandler_Kelvor* music = controller->m_musicHandler.Get();
                    music && music->GetIsTurnTrackPlaying())
                    co_await platform::scene::WaitSeconds { k_TurnClipWait };
                const game::GameWorld* world = controller->GetGameWorld();
                // Without a world the turn counts as 0, below the default minimum of 1, so such a
                // sound is skipped. Without a controller the turn is not checked at all.
                const int32_t turn = world ? world->m_Turn : 0;
                if (turn < sound.minimumRound || turn > sound.maximumRound)
                    continue;
            }
            // The last clip stays loaded through its pause and is released only now, before the
            // next one loads.
            UnloadCurrent();
            m_currentClip = m_assets ? m_assets->LoadClip(sound.path) : nullptr;
            if (!m_currentClip) {
                co_await platform::scene::WaitSeconds { k_MissingClipWait };
                continue;
            }
            m_currentPath = sound.path;
            m_audioSource->SetClip(m_currentClip);
            m_audioSource->Play();
            co_await platform::scene::WaitSeconds { RandomWait() };
        }
        // A pass that skips every sound may have no other wait, and without this one the loop
        // would spin without ever yielding.
        co_await platform::scene::WaitSeconds { k_PassWait };
    }
}

}
