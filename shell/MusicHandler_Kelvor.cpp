/*
 * Plays the game's layered music, turn clips, effects and victory tracks. The four layers of a
 * block start together, and their volumes decide which are heard. After a delay a routine turns
 * looping off; LateUpdate then notices a layer that has stopped and starts the next block, so a
 * change falls at the end of a clip. Fades, cooldowns and the switch lock run as routines beside
 * this, and a victory ends the rotation.
 */
#include "shell/MusicHandler_Kelvor.h"

#include "platform/assets/AssetManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/log/Log.h"
#include "platform/scene/World.h"
#include "platform/store/PreferenceStore.h"

#include <algorithm>

namespace shell {

MusicHandler_Kelvor::MusicHandler_Kelvor(platform::audio::AudioSystem& audio, platform::assets::AssetManager* assets,
                                         const platform::store::PreferenceStore* preferences)
    : m_system(audio), m_assets(assets), m_preferences(preferences)
{
    // The sources are created here because the other methods dereference them without a check.
    for (auto& source : m_audio)
        source = std::make_unique<platform::audio::AudioSource>(audio);
    m_turnTrackSource = std::make_unique<platform::audio::AudioSource>(audio);
    m_sfxSource = std::make_unique<platform::audio::AudioSource>(audio);
}

// Defined here, where AudioSource is a complete type, as the unique_ptr members need for deletion;
// the header only declares it.
MusicHandler_Kelvor::~MusicHandler_Kelvor() = default;

void MusicHandler_Kelvor::Start()
{
    m_musicPreferedVolume
        = m_preferences ? m_preferences->GetFloat(k_MusicVolumeKey, k_DefaultVolume) : k_DefaultVolume;
    for (int i = 0; i < k_SourceCount; ++i) {
        platform::audio::AudioSource& source = *m_audio[static_cast<std::size_t>(i)];
        source.SetIgnoreListenerVolume(true);
        // The victory tracks and layer 5 start audible, matching the initial DEFCON of 5; layers 2
        // to 4 stay silent until a fade raises them.
        source.SetVolume(i == 0 || i == 1 || i == 5 ? m_musicPreferedVolume : 0.0f);
    }
    const int32_t setting = m_preferences ? m_preferences->GetInt(k_AudioBlocksKey, 0) : 0;
    // Setting 0 means rotation and starts at block 0; a setting n above 0 names block n - 1.
    const int32_t first = ChooseBlock(setting == 0 ? 0 : setting - 1);
    if (first >= 0)
        SetDefconAudioBlock(first);
    for (AudioClipCooldown& sound : m_sounds)
        sound.bOnCooldown = false;
}

int32_t MusicHandler_Kelvor::ChooseBlock(int32_t wanted)
{
    // A block the setting names but the game lacks, or whose clips did not load, would leave the
    // rest of the game silent: the next block that exists plays instead, after one warning.
    const auto count = static_cast<int32_t>(m_defconBlocks.size());
    // An index outside the list starts the search at block 0, but the warning still names the
    // block that was wanted.
    const int32_t start = wanted >= 0 && wanted < count ? wanted : 0;
    for (int32_t step = 0; step < count; ++step) {
        // Wraps round so that each block is tried once. With 3 blocks, wanted 1 and block 1
        // incomplete, step 1 gives index 2, which is returned if complete.
        const int32_t index = (start + step) % count;
        if (!m_defconBlocks[static_cast<std::size_t>(index)].IsComplete())
            continue;
        if (index != wanted && !m_bWarnedMissingBlock) {
            platform::log::Warning("Defcon music block {} is missing, playing block {} instead", wanted, index);
            m_bWarnedMissingBlock = true;
        }
        return index;
    }
    if (!m_bWarnedMissingBlock) {
        platform::log::Warning("No Defcon music block to play");
        m_bWarnedMissingBlock = true;
    }
    // Also the result for an empty list, where the loop does not run; callers then start no block.
    return -1;
}

void MusicHandler_Kelvor::SetDefconAudioBlock(int32_t index)
{
    if (index < 0 || index >= static_cast<int32_t>(m_defconBlocks.size())) {
        platform::log::Error("Defcon music block out of range");
        return;
    }
    platform::log::Message("Setting DEFCON audio block to {}", index);
    m_currentBlock = index;
    const DefconMusicBlock& block = m_defconBlocks[static_cast<std::size_t>(index)];
    const std::shared_ptr<const platform::audio::AudioClip> clips[4]
        = { block.defcon2, block.defcon3, block.defcon4, block.defcon5 };
    for (int defcon = 2; defcon <= 5; ++defcon) {
        Layer(defcon).Stop();
        Layer(defcon).SetClip(clips[defcon - 2]);
    }
    // The layers take layer 2's sample position before they play, so that they run in step and a
    // fade brings in music at the same point.
    const std::int64_t position = Layer(2).TimeSamples();
    for (int defcon = 3; defcon <= 5; ++defcon)
        Layer(defcon).SetTimeSamples(position);
    for (int defcon = 2; defcon <= 5; ++defcon) {
        Layer(defcon).SetLoop(true);
        Layer(defcon).Play();
    }
    // The layers loop until this delay has passed, then play out to their end, which is what lets
    // LateUpdate move on.
    StartRoutine(SetFinalLoop(m_minTimeBeforeSwitchingTracks));
    StartRoutine(UnlockDefconBlockSwitch());
}

platform::scene::Routine MusicHandler_Kelvor::SetFinalLoop(float delay)
{
    co_await platform::scene::WaitSeconds { delay };
    platform::log::Message("Setting DEFCON audio loop off");
    for (int defcon = 2; defcon <= 5; ++defcon)
        Layer(defcon).SetLoop(false);
}

// Releases the lock LateUpdate takes before a switch, so that the new block has
// k_SwitchLockSeconds to get going before the layers are checked again.
platform::scene::Routine MusicHandler_Kelvor::UnlockDefconBlockSwitch()
{
    platform::log::Message("Unlocking DEFCON audio block switch");
    co_await platform::scene::WaitSeconds { k_SwitchLockSeconds };
    m_bSwitching = false;
}

void MusicHandler_Kelvor::LateUpdate()
{
    // The empty check also protects the remainder by count below from a division by zero.
    if (m_bSwitching || m_bVictory || m_defconBlocks.empty())
        return;
    bool bAllPlaying = true;
    for (int defcon = 2; defcon <= 5; ++defcon)
        bAllPlaying = bAllPlaying && Layer(defcon).IsPlaying();
    // One stopped layer is enough to count the block as finished.
    if (bAllPlaying)
        return;
    // Taken before a block is chosen. If none can play, no unlock routine starts and the lock
    // stays on, so the search does not repeat each frame.
    m_bSwitching = true;
    const int32_t setting = m_preferences ? m_preferences->GetInt(k_AudioBlocksKey, 0) : 0;
    const auto count = static_cast<int32_t>(m_defconBlocks.size());
    // A fixed setting repeats its block; otherwise the next one follows, and with 3 blocks, block
    // 2 leads to (2 + 1) % 3 = 0.
    const int32_t next = ChooseBlock(setting != 0 ? setting - 1 : (m_currentBlock + 1) % count);
    if (next >= 0)
        SetDefconAudioBlock(next);
}

// A lower DEFCON adds layers and a higher one removes them. Going from 5 to 3 fades in layers 4
// and 3; going from 3 to 5 fades out 3 and 4, while layer 5 keeps playing.
void MusicHandler_Kelvor::SetNewDefconMusic(int32_t newDefcon)
{
    const int32_t current = m_currentDefcon;
    // Sources below 2 are the victory tracks, never a layer.
    if (newDefcon < current) {
        for (int32_t i = current - 1; i >= std::max(newDefcon, 2); --i)
            StartRoutine(FadeMusic(i, 0, m_musicPreferedVolume, m_fadeTime));
    } else if (newDefcon > current) {
        for (int32_t i = std::max(current, 2); i <= newDefcon - 1 && i <= 5; ++i)
            StartRoutine(FadeMusic(i, m_musicPreferedVolume, 0, m_fadeTime));
    }
    m_currentDefcon = newDefcon;
}

platform::scene::Routine MusicHandler_Kelvor::FadeMusic(int source, float oldPosition, float newPosition,
                                                        float totalMoveTime)
{
    platform::audio::AudioSource& target = *m_audio[static_cast<std::size_t>(source)];
    float elapsed = 0;
    bool bFirst = true;
    for (;;) {
        // The first pass adds no time, so the fade begins exactly at oldPosition.
        if (!bFirst)
            elapsed += GetWorld()->GetTime().DeltaTime();
        bFirst = false;
        // Tested before the division below, so a total time of 0 sets the final volume at once and
        // never divides by zero.
        if (elapsed >= totalMoveTime) {
            target.SetVolume(newPosition);
            co_return;
        }
        // Linear in time: from 0 to 0.5 over 3 seconds, 1.5 seconds in, gives 0.25.
        target.SetVolume(oldPosition + (newPosition - oldPosition) * elapsed / totalMoveTime);
        co_await platform::scene::EndOfFrame {};
    }
}

void MusicHandler_Kelvor::UpdateMusicVolume(float newVolume)
{
    m_musicPreferedVolume = newVolume;
    for (int i = 0; i < k_SourceCount; ++i) {
        platform::audio::AudioSource& source = *m_audio[static_cast<std::size_t>(i)];
        source.SetIgnoreListenerVolume(true);
        // Repeats the rule of the layers for the current level: at DEFCON 3, layers 3 to 5 get the
        // new volume and layer 2 is silent.
        source.SetVolume(i == 0 || i == 1 || i >= m_currentDefcon ? newVolume : 0.0f);
    }
}

void MusicHandler_Kelvor::PlaySoundEffect(game::SoundEffects effect)
{
    const auto index = static_cast<std::size_t>(effect);
    // An effect without an entry, on cooldown or during a turn clip is dropped, not queued.
    if (index >= m_sounds.size() || m_sounds[index].bOnCooldown || GetIsTurnTrackPlaying())
        return;
    AudioClipCooldown& sound = m_sounds[index];
    m_sfxSource->PlayOneShot(sound.soundEffect);
    sound.bOnCooldown = true;
    // The routine gets the index, not a reference, so it does not depend on the entry staying at
    // the same address during the wait.
    StartRoutine(SoundOnCooldown(sound.cooldownTime, static_cast<int>(index)));
}

platform::scene::Routine MusicHandler_Kelvor::SoundOnCooldown(float delay, int index)
{
    co_await platform::scene::WaitSeconds { delay };
    m_sounds[static_cast<std::size_t>(index)].bOnCooldown = false;
}

bool MusicHandler_Kelvor::GetIsTurnTrackPlaying() const
{
    return m_turnTrackSource->IsPlaying();
}

void MusicHandler_Kelvor::PlayTurnTrackAudio(int32_t turnNumber)
{
    // The source and this object let go of the old clip before the asset manager is told to unload
    // it, and the path is kept until then because Unload needs it.
    if (m_currentTurnClip) {
        m_turnTrackSource->SetClip(nullptr);
        m_currentTurnClip.reset();
        if (m_assets)
            m_assets->Unload(m_currentTurnPath);
        m_currentTurnPath.clear();
    }
    // A turn outside the list ends here, with the previous clip already released.
    if (turnNumber < 1 || turnNumber > static_cast<int32_t>(m_turnTrackPaths.size()) || !m_assets)
        return;
    m_currentTurnPath = m_turnTrackPaths[static_cast<std::size_t>(turnNumber - 1)];
    m_currentTurnClip = m_assets->LoadClip(m_currentTurnPath);
    m_turnTrackSource->SetClip(m_currentTurnClip);
    if (m_currentTurnClip)
        m_turnTrackSource->Play();
}

void MusicHandler_Kelvor::PlayVictoryMusic(bool bUSAVictory)
{
    for (int defcon = 2; defcon <= 5; ++defcon)
        Layer(defcon).Stop();
    // Without this flag LateUpdate would take the layers just stopped for a finished block and
    // start the next one over the victory track.
    m_bVictory = true;
    m_audio[bUSAVictory ? 1 : 0]->Play();
}

}
