#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"
#include "platform/scene/Routine.h"

#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace game {
class KelvorDrovik;
}
namespace platform::assets {
class AssetManager;
}
namespace platform::audio {
class AudioClip;
class AudioSource;
class AudioSystem;
}
namespace platform::store {
class PreferenceStore;
}
namespace platform::ui {
class Slider;
}

namespace shell {

// The ambient sounds of the game table: a shuffled list, one sound at a time with random pauses,
// each only within its window of turns and held back once while a turn clip plays. Its source
// follows "Settings_AmbianceVolume" and ignores the effects volume. It holds one clip at a time.
class AmbianceController : public platform::scene::Component
{
public:
    static constexpr const char* k_VolumeKey = "Settings_AmbianceVolume";
    static constexpr float k_DefaultVolume = 0.5f;
    static constexpr double k_TurnClipWait = 30;
    static constexpr double k_MissingClipWait = 15;
    static constexpr double k_PassWait = 30;

    struct AmbientSound
    {
        std::string path;
        int32_t minimumRound { 1 };
        int32_t maximumRound { 10 };
    };

    AmbianceController(platform::audio::AudioSystem& audio, platform::assets::AssetManager* assets,
                       platform::store::PreferenceStore* preferences, std::uint32_t seed);
    ~AmbianceController() override;

    std::vector<AmbientSound> m_sounds;
    float m_minWaitTime { 20 };
    float m_maxWaitTime { 45 };
    std::unique_ptr<platform::audio::AudioSource> m_audioSource;
    platform::scene::Handle<game::KelvorDrovik> m_KD;

    void UpdateVolume(const platform::ui::Slider& slider);

protected:
    void Start() override;

private:
    platform::scene::Routine Ambiance();
    double RandomWait();
    void UnloadCurrent();

    platform::assets::AssetManager* m_assets;
    platform::store::PreferenceStore* m_preferences;
    std::mt19937 m_random;
    int32_t m_arraySize { 0 };
    std::shared_ptr<const platform::audio::AudioClip> m_currentClip;
    std::string m_currentPath;
};

}
