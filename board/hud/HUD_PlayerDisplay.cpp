/*
 * Fills one player banner by polling the library. Update drives it: while the banner is
 * uninitialized it retries Initialize each frame, and until that finds a player id it shows the
 * override player, if one is named. Afterwards it refreshes the timer and online status, or the
 * computer's thinking state, and then the hand. The regular and override methods share the Show
 * helpers. Results pass through one member buffer, so a record has to be read out before the next
 * query.
 */
#include "board/hud/HUD_PlayerDisplay.h"

#include "board/hud/HudWidgets.h"
#include "engine/KelvorLib.h"
#include "engine/records/PlayerOnlineStatus.h"
#include "game/GameWorld.h"
#include "platform/ui/Markup.h"

#include <fmt/format.h>

namespace hud {

using engine::KelvorLib;
using engine::records::PlayerOnlineStatus;

namespace {

constexpr platform::ui::Color k_NameColor { 1, 1, 1, 1 };
constexpr platform::ui::Color k_ForfeitNameColor { 1, 0, 0, 1 };
constexpr int32_t k_HoursPerDay = 24;

}

void HUD_PlayerDisplay::Start()
{
    m_bInitialized = false;
}

void HUD_PlayerDisplay::SetIsUSADisplay(bool bIsUSA)
{
    // Clearing the flag sends the next Update through Initialize again, so the name and avatar are
    // read anew for the changed side.
    m_bInitialized = false;
    m_bIsUSA = bIsUSA;
}

game::IHudController* HUD_PlayerDisplay::GetController()
{
    // The found controller is kept in the handle; while the handle stays empty, each call searches
    // again.
    if (!m_kelvorDrovik)
        m_kelvorDrovik = FindController(GetWorld());
    return AsHudController(m_kelvorDrovik.Get());
}

template <typename Record>
std::optional<Record> HUD_PlayerDisplay::Query(PlayerQuery query, int32_t playerID)
{
    // Cleared so that a record the library leaves unwritten reads as zeros, not as the last one.
    m_dataBuffer.fill(std::byte { 0 });
    // Zero means the library refused; callers get an empty optional and skip their display code.
    if (query(playerID, m_dataBuffer.data(), k_maxDataSize) == 0)
        return std::nullopt;
    return Record::Read(m_dataBuffer);
}

void HUD_PlayerDisplay::Update()
{
    game::IHudController* controller = GetController();
    if (!m_bInitialized)
        Initialize();
    // The flag is tested again because Initialize may just have succeeded: that same frame then
    // skips the override and runs the regular updates below.
    if (!m_bInitialized && m_playerIDOverride != -1) {
        SetPlayerNameOverride();
        if (m_bIsOnlineGame) {
            UpdatePlayerOnlineTimerOverride();
            if (!m_bIsLocalPlayer)
                UpdatePlayerOnlineStatusOverride();
            UpdateHandDisplay();
        }
    }
    // Comes after Initialize, which enables the banner, so that the controller's wish to hide it
    // wins within the same frame.
    if (platform::ui::Image* banner = m_banner.Get(); banner != nullptr && controller != nullptr)
        banner->SetEnabled(!controller->IsHidingSuperpowerBanners());
    if (!m_bInitialized)
        return;
    if (m_bIsOnlineGame) {
        UpdatePlayerOnlineTimer();
        if (!m_bIsLocalPlayer)
            UpdatePlayerOnlineStatus();
    } else
        UpdatePlayerAIState();
    UpdateHandDisplay();
}

void HUD_PlayerDisplay::Initialize()
{
    const game::IHudController* controller = GetController();
    const game::GameWorld* world = controller != nullptr ? controller->GetGameWorld() : nullptr;
    if (world == nullptr)
        return;
    // Guards the array index. Any other index gives -1, which leaves the banner uninitialized.
    const bool bSide = m_PlayerIndex == 0 || m_PlayerIndex == 1;
    m_playerId = bSide ? world->m_PlayerID[static_cast<std::size_t>(m_PlayerIndex)] : -1;
    // Stored before the early return because the override path in Update reads it while there is
    // no player id yet.
    m_bIsOnlineGame = KelvorLib::GetIsOnlineGame() != 0;
    if (m_playerId == -1)
        return;
    if (platform::ui::Image* banner = m_banner.Get())
        banner->SetEnabled(true);
    m_bIsLocalPlayer = m_PlayerIndex == static_cast<int32_t>(game::GameWorld::m_LocalPlayerSuperpower);
    SetShown(m_OnlineIndicator, m_bIsOnlineGame && !m_bIsLocalPlayer);
    m_bInitialized = true;
    SetPlayerInfo();
}

void HUD_PlayerDisplay::ShowPlayer(int32_t playerID, bool bWithAvatar)
{
    const auto info = Query<engine::records::GamePlayerInfo>(&KelvorLib::GetGamePlayerInfo, playerID);
    if (!info)
        return;
    if (platform::ui::Text* name = m_PlayerNameText.Get()) {
        // Escaped so that markup characters in a player's name are shown as text and cannot
        // restyle the label.
        name->SetText(platform::ui::EscapeMarkup(info->displayName));
        name->SetColor(info->forfeit != 0 ? k_ForfeitNameColor : k_NameColor);
    }
    // The override path runs every frame and passes false, so the avatar is set only by way of
    // SetPlayerInfo.
    if (game::IAvatar_UI* avatar = m_avatar.Get(); avatar != nullptr && bWithAvatar)
        avatar->SetAvatar(m_bIsUSA ? info->avatarIndex1 : info->avatarIndex0);
}

void HUD_PlayerDisplay::SetPlayerInfo()
{
    ShowPlayer(m_playerId, true);
}

void HUD_PlayerDisplay::SetPlayerNameOverride()
{
    ShowPlayer(m_playerIDOverride, false);
}

std::string HUD_PlayerDisplay::TimerText(const engine::records::GamePlayerTimer& timer)
{
    // From a full day on, minutes and seconds are dropped: 49 hours gives 49 / 24 = 2 and 49 % 24
    // = 1, so "2d 1h". With 23 hours the clock form is still used.
    if (timer.timerHours >= k_HoursPerDay)
        return fmt::format("{}d {}h", timer.timerHours / k_HoursPerDay, timer.timerHours % k_HoursPerDay);
    return fmt::format("{:02}:{:02}:{:02}", timer.timerHours, timer.timerMinutes, timer.timerSeconds);
}

void HUD_PlayerDisplay::ShowTimer(int32_t playerID)
{
    if (const auto timer = Query<engine::records::GamePlayerTimer>(&KelvorLib::GetGamePlayerTimer, playerID))
        SetLabel(m_TimerText, TimerText(*timer));
}

void HUD_PlayerDisplay::UpdatePlayerOnlineTimer()
{
    ShowTimer(m_playerId);
    // The gauge belongs to computer players, so an online banner keeps it hidden.
    SetShown(m_AI_WaitIcon, false);
}

void HUD_PlayerDisplay::UpdatePlayerOnlineTimerOverride()
{
    ShowTimer(m_playerIDOverride);
}

void HUD_PlayerDisplay::ShowOnlineStatus(int32_t playerID)
{
    platform::ui::Image* indicator = m_OnlineIndicator.Get();
    if (indicator == nullptr)
        return;
    switch (static_cast<PlayerOnlineStatus>(KelvorLib::NetworkGetUserOnlineStatus(static_cast<uint32_t>(playerID)))) {
    case PlayerOnlineStatus::STATUS_UNKNOWN:
        indicator->SetColor(m_UnknownStatusColor);
        break;
    case PlayerOnlineStatus::STATUS_OFFLINE:
        indicator->SetColor(m_OfflineStatusColor);
        break;
    case PlayerOnlineStatus::STATUS_AWAY:
        indicator->SetColor(m_AwayStatusColor);
        break;
    case PlayerOnlineStatus::STATUS_ONLINE:
        indicator->SetColor(m_OnlineStatusColor);
        break;
    // A status outside the four known ones keeps the colour last set.
    default:
        break;
    }
}

void HUD_PlayerDisplay::UpdatePlayerOnlineStatus()
{
    ShowOnlineStatus(m_playerId);
}

void HUD_PlayerDisplay::UpdatePlayerOnlineStatusOverride()
{
    ShowOnlineStatus(m_playerIDOverride);
}

void HUD_PlayerDisplay::UpdatePlayerAIState()
{
    if (const auto ai = Query<engine::records::GamePlayerAIState>(&KelvorLib::GetGamePlayerAIState, m_playerId)) {
        const bool bThinking = ai->isAIThinking == 1;
        SetShown(m_AI_WaitIcon, bThinking);
        // The gauge empties as thinking advances: 25 percent gives a fill of 0.75, 100 percent
        // gives 0.
        if (platform::ui::Image* gauge = m_AI_WaitIcon.Get(); gauge != nullptr && bThinking)
            gauge->SetFillAmount(1.0f - ai->aiThinkingPercentage / 100.0f);
        SetLabel(m_TimerText, {});
    }
}

void HUD_PlayerDisplay::UpdateHandDisplay()
{
    const auto hand = Query<engine::records::GamePlayerHandState>(&KelvorLib::GetGamePlayerHandState, m_playerId);
    if (!hand)
        return;
    SetLabel(m_HandSizeText, std::to_string(hand->handCardCount));
    const bool bFaceUp = hand->chinaCardFaceUp == 1;
    // Face up wins if both flags are set, so the icon has one clear state; with neither flag it is
    // hidden and its tint left alone.
    const bool bFaceDown = !bFaceUp && hand->chinaCardFaceDown == 1;
    SetShown(m_ChinaCardIcon, bFaceUp || bFaceDown);
    if (bFaceUp || bFaceDown)
        SetTint(m_ChinaCardIcon, bFaceUp ? platform::ui::Color::White() : m_ChinaCardFacedownColor);
}

void HUD_PlayerDisplay::OnAvatarPressed()
{
    // An initialized banner has a player id other than -1, so the unsigned cast below does not
    // turn "no player" into a huge id.
    if (!m_bInitialized || !m_bIsOnlineGame)
        return;
    game::IUIP_ProfilePopup* popup = m_profilePopup.Get();
    if (popup == nullptr)
        return;
    if (platform::scene::SceneObject* object = popup->GetObject())
        object->SetActive(true);
    popup->DisplayPlayerProfile(static_cast<uint32_t>(m_playerId));
}

}
