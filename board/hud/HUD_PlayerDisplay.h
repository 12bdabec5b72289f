#pragma once

// Scene: on "/uGui_HUD/HUD_Upper/Player_L" (the US banner) and "/uGui_HUD/HUD_Upper/Player_R" (the
// USSR banner). Give it m_PlayerIndex (0 USSR, 1 US), the name, hand-size and timer labels, the banner
// image, the online indicator, China card icon and thinking gauge images (each on an object of its own,
// since they are shown and hidden by their objects), the avatar view, the profile popup and the five
// colours. The controller reference may be left empty: it is then found at "/KelvorDrovik". Bind the
// avatar button to OnAvatarPressed.

#include "engine/records/GamePlayerRecords.h"
#include "game/IAvatar_UI.h"
#include "game/IHUD_PlayerDisplay.h"
#include "game/IHudController.h"
#include "game/IUIP_ProfilePopup.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"
#include "platform/ui/Color.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace hud {

// A player banner of the upper heads-up bar. Once its side has a player it shows that player's name
// (red after a forfeit) and avatar, read once; every frame it follows the hand size and the China
// card and either the move timer and online status (online games) or the computer's thinking
// gauge. While no sides exist it shows the player the state mirror names as override. Every query
// goes into the banner's one buffer; a query the library refuses leaves its display as it was.
class HUD_PlayerDisplay : public game::IHUD_PlayerDisplay
{
public:
    static constexpr int32_t k_maxDataSize = 256;

    void SetIsUSADisplay(bool bIsUSA);
    void Initialize();
    void SetPlayerInfo();
    void SetPlayerNameOverride();
    void UpdatePlayerOnlineTimer();
    void UpdatePlayerOnlineTimerOverride();
    void UpdatePlayerOnlineStatus();
    void UpdatePlayerOnlineStatusOverride();
    void UpdateHandDisplay();
    void UpdatePlayerAIState();
    // Bound to the avatar button: the player's online profile, in an online game.
    void OnAvatarPressed();

    // "2d 5h" from 24 hours on, else "00:05:07".
    static std::string TimerText(const engine::records::GamePlayerTimer& timer);

    int32_t GetPlayerId() const { return m_playerId; }
    bool IsOnlineGame() const { return m_bIsOnlineGame; }
    bool IsLocalPlayer() const { return m_bIsLocalPlayer; }

    // The in-game controller's component.
    platform::scene::Handle<platform::scene::Component> m_kelvorDrovik;
    // 0 USSR, 1 US.
    int32_t m_PlayerIndex { 0 };
    platform::ui::Color m_OnlineStatusColor {};
    platform::ui::Color m_OfflineStatusColor {};
    platform::ui::Color m_AwayStatusColor {};
    platform::ui::Color m_UnknownStatusColor {};
    platform::ui::Color m_ChinaCardFacedownColor {};
    platform::scene::Handle<platform::ui::Text> m_PlayerNameText;
    platform::scene::Handle<platform::ui::Text> m_HandSizeText;
    platform::scene::Handle<platform::ui::Text> m_TimerText;
    platform::scene::Handle<platform::ui::Image> m_OnlineIndicator;
    platform::scene::Handle<platform::ui::Image> m_ChinaCardIcon;
    platform::scene::Handle<platform::ui::Image> m_banner;
    platform::scene::Handle<platform::ui::Image> m_AI_WaitIcon;
    platform::scene::Handle<game::IAvatar_UI> m_avatar;
    platform::scene::Handle<game::IUIP_ProfilePopup> m_profilePopup;

protected:
    void Start() override;
    void Update() override;

private:
    using PlayerQuery = int32_t (*)(int32_t playerID, void* pData, int32_t maxDataSize);

    game::IHudController* GetController();
    // The record the library wrote into the banner's buffer; empty when it refused.
    template <typename Record>
    std::optional<Record> Query(PlayerQuery query, int32_t playerID);
    // Name and forfeit colour; the avatar too when asked.
    void ShowPlayer(int32_t playerID, bool bWithAvatar);
    void ShowTimer(int32_t playerID);
    void ShowOnlineStatus(int32_t playerID);

    std::array<std::byte, k_maxDataSize> m_dataBuffer {};
    int32_t m_playerId { -1 };
    bool m_bIsOnlineGame { false };
    bool m_bIsLocalPlayer { false };
};

}
