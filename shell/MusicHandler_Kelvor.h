#pragma once

#include "game/IMusicHandler_Kelvor.h"
#include "platform/scene/Routine.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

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

namespace shell {

// The music and sound effects of the game table. The music is a block of four layered loops, one
// per DEFCON level from 5 to 2, always playing together and in step; the DEFCON level decides how
// many are heard. Blocks follow each other by the music setting; a game's end plays the winner's
// track, which holds until the game is left; a turn's clip mutes the effects while it plays, and
// each effect has a cooldown of its own.
class MusicHandler_Kelvor : public game::IMusicHandler_Kelvor
{
public:
    static constexpr const char* k_MusicVolumeKey = "MusicVolume";
    static constexpr const char* k_AudioBlocksKey = "Option_AudioBlocks";
    static constexpr float k_DefaultVolume = 0.5f;
    static constexpr float k_SwitchLockSeconds = 10.0f;
    static constexpr int k_SourceCount = 6;

    struct DefconMusicBlock
    {
        std::shared_ptr<const platform::audio::AudioClip> defcon2;
        std::shared_ptr<const platform::audio::AudioClip> defcon3;
        std::shared_ptr<const platform::audio::AudioClip> defcon4;
        std::shared_ptr<const platform::audio::AudioClip> defcon5;

        bool IsComplete() const { return defcon2 && defcon3 && defcon4 && defcon5; }
    };

    struct AudioClipCooldown
    {
        std::shared_ptr<const platform::audio::AudioClip> soundEffect;
        float cooldownTime { 0 };
        bool bOnCooldown { false };
    };

    MusicHandler_Kelvor(platform::audio::AudioSystem& audio, platform::assets::AssetManager* assets,
                        const platform::store::PreferenceStore* preferences);
    ~MusicHandler_Kelvor() override;

    // Index 0: USSR victory; 1: USA victory; 2 to 5: the layers of DEFCON 2 to 5.
    std::array<std::unique_ptr<platform::audio::AudioSource>, k_SourceCount> m_audio;
    std::vector<DefconMusicBlock> m_defconBlocks;
    // One entry per sound effect id.
    std::vector<AudioClipCooldown> m_sounds;
    // Entry t - 1 is the asset path of turn t's clip.
    std::vector<std::string> m_turnTrackPaths;
    float m_minTimeBeforeSwitchingTracks { 100 };
    float m_fadeTime { 3 };
    std::unique_ptr<platform::audio::AudioSource> m_turnTrackSource;
    std::unique_ptr<platform::audio::AudioSource> m_sfxSource;

    void SetDefconAudioBlock(int32_t index);
    void SetNewDefconMusic(int32_t newDefcon) override;
    void PlaySoundEffect(game::SoundEffects effect) override;
    void PlayVictoryMusic(bool bUSAVictory) override;
    void PlayTurnTrackAudio(int32_t turnNumber) override;
    bool GetIsTurnTrackPlaying() const override;
    void UpdateMusicVolume(float newVolume) override;

    int32_t GetCurrentDefcon() const { return m_currentDefcon; }
    int32_t GetCurrentBlock() const { return m_currentBlock; }
    bool IsSwitchLocked() const { return m_bSwitching; }
    float GetMusicVolume() const { return m_musicPreferedVolume; }

protected:
    void Start() override;
    void LateUpdate() override;

private:
    platform::audio::AudioSource& Layer(int defcon) const { return *m_audio[static_cast<std::size_t>(defcon)]; }
    // The block the setting asks for after the one given, or the next one that exists.
    int32_t ChooseBlock(int32_t wanted);
    platform::scene::Routine SetFinalLoop(float delay);
    platform::scene::Routine UnlockDefconBlockSwitch();
    platform::scene::Routine FadeMusic(int source, float oldPosition, float newPosition, float totalMoveTime);
    platform::scene::Routine SoundOnCooldown(float delay, int index);

    platform::audio::AudioSystem& m_system;
    platform::assets::AssetManager* m_assets;
    const platform::store::PreferenceStore* m_preferences;
    std::shared_ptr<const platform::audio::AudioClip> m_currentTurnClip;
    std::string m_currentTurnPath;
    float m_musicPreferedVolume { k_DefaultVolume };
    int32_t m_currentDefcon { 5 };
    int32_t m_currentBlock { 0 };
    bool m_bSwitching { false };
    // After a victory track the rotation starts no block: the track holds until the game is left.
    bool m_bVictory { false };
    bool m_bWarnedMissingBlock { false };
};

}
