/*
 * Holds the table between two hot-seat players through one flag on the controller: Detect notices
 * the library's new local player, Show raises the flag, and the tap switches the table and lowers
 * it.
 */
#include "game/HotseatHandOver.h"

#include "engine/KelvorLib.h"
#include "game/KelvorDrovik.h"

namespace game {

void HotseatHandOver::Detect()
{
    const int32_t id = engine::KelvorLib::GetLocalPlayerIndex();
    if (id == m_Controller.GetLocalPlayerIndex() || m_Controller.m_bWaitingAfterTurn)
        return;
    // The side shown until now is still the previous player's: the table is rebuilt on the tap.
    const bool bIncomingIsUS = GameWorld::m_LocalPlayerSuperpower != GameWorld::EPlayer::US;
    m_Controller.RefreshPlayerIds();
    Show(id, bIncomingIsUS);
}

void HotseatHandOver::Show(int32_t playerID, bool bIncomingIsUS)
{
    const auto info = m_Controller.ReadPlayerInfo(playerID);
    // Set whether or not there is an overlay, so the hold does not depend on one.
    m_Controller.m_bWaitingAfterTurn = true;
    if (IHotseatOverlay* overlay = m_Controller.m_HotseatScreen.Get()) {
        overlay->SetIsVisible(true);
        overlay->SetData(info.displayName, bIncomingIsUS ? info.avatarIndex1 : info.avatarIndex0, bIncomingIsUS);
    }
}

void HotseatHandOver::OnScreenPressed()
{
    if (!m_Controller.m_bWaitingAfterTurn)
        return;
    m_Controller.SwitchToPlayer();
    if (IHotseatOverlay* overlay = m_Controller.m_HotseatScreen.Get())
        overlay->SetIsVisible(false);
    // Lowered last: until then Detect returns early, even if it is reached during the switch.
    m_Controller.m_bWaitingAfterTurn = false;
}

}
