/*
 * Shows both players' names and, once the library has the server's result, their ratings.
 * UpdateDisplay lowers m_bHasPlayerRating, writes the names and makes a first attempt; if that
 * fails, the rating fields are cleared and Update repeats the attempt until one succeeds. The flag
 * is what ends the polling, so another UpdateDisplay starts the cycle afresh. Opening and closing
 * run through the park.
 */
#include "popups/DetailsPopup_OnlinePlayerRating.h"

#include "engine/KelvorLib.h"
#include "engine/RecordBuffer.h"
#include "engine/records/GamePlayerRecords.h"
#include "engine/records/NetworkRecords.h"
#include "game/GameWorld.h"
#include "game/KelvorDrovik.h"
#include "platform/ui/Markup.h"
#include "popups/PopupFields.h"
#include "popups/PopupTable.h"

#include <cstdlib>

namespace popups {

using engine::KelvorLib;

void DetailsPopup_OnlinePlayerRating::UpdateDisplay()
{
    m_bHasPlayerRating = false;
    ShowField(m_checkButton, true);
    const game::KelvorDrovik* kd = PopupTable::FindController(*GetObject());
    const game::GameWorld* world = kd != nullptr ? kd->GetGameWorld() : nullptr;
    for (std::size_t side : { k_USSR, k_USA }) {
        engine::RecordBuffer buffer(k_maxDataSize);
        KelvorLib::GetGamePlayerInfo(world != nullptr ? world->m_PlayerID[side] : -1, buffer.Data(), buffer.Size());
        // Names come from the server: never markup.
        WriteField(m_Sides[side].m_PlayerName,
                   platform::ui::EscapeMarkup(buffer.Read<engine::records::GamePlayerInfo>().displayName));
    }
    // Clearing on failure removes ratings left from an earlier game while the new result is
    // awaited.
    if (!UpdatePlayerRating())
        ClearPlayerRating();
}

bool DetailsPopup_OnlinePlayerRating::UpdatePlayerRating()
{
    engine::RecordBuffer buffer(k_maxDataSize);
    // No result yet: nothing on display has been touched, so Update can repeat this call freely.
    if (!KelvorLib::NetworkGetGameResultData(KelvorLib::GetCurrentGameID(), buffer.Data(), buffer.Size()))
        return false;
    const auto result = buffer.Read<engine::records::NetworkGameResultData>();
    const game::KelvorDrovik* kd = PopupTable::FindController(*GetObject());
    const game::GameWorld* world = kd != nullptr ? kd->GetGameWorld() : nullptr;
    // Entries are matched to sides by user ID, so their order in the result does not matter.
    for (const auto& entry : result.result_player_data) {
        for (std::size_t side : { k_USSR, k_USA }) {
            // An unassigned side (-1) matches no user.
            const int32_t player = world != nullptr ? world->m_PlayerID[side] : -1;
            // The sign is tested before the cast because -1 would become 4294967295, a value an
            // unsigned ID could equal.
            if (player < 0 || entry.userID != static_cast<uint32_t>(player))
                continue;
            // Signed values let a loss come out negative: 1500 to 1488 is -12, shown as "12" with
            // the down arrow. Equal ratings show "0" and no arrow.
            const auto before = static_cast<int32_t>(entry.initialRating);
            const auto after = static_cast<int32_t>(entry.updatedRating);
            (side == k_USSR ? m_USSR_OldRating : m_USA_OldRating) = before;
            const Side& row = m_Sides[side];
            WriteField(row.m_PreviousRating, std::to_string(before));
            WriteField(row.m_NewRating, std::to_string(after));
            WriteField(row.m_RatingChange, std::to_string(std::abs(after - before)));
            ShowField(row.m_RatingArrowUp, after > before);
            ShowField(row.m_RatingArrowDown, after < before);
        }
    }
    m_bHasPlayerRating = true;
    // Called last, when the rows, the old ratings and the flag are already set.
    RatingsArrived();
    return true;
}

void DetailsPopup_OnlinePlayerRating::ClearPlayerRating()
{
    m_USSR_OldRating = 0;
    m_USA_OldRating = 0;
    // The player names stay, since they do not depend on the server's result.
    for (const Side& row : m_Sides) {
        for (const auto* text : { &row.m_PreviousRating, &row.m_NewRating, &row.m_RatingChange })
            WriteField(*text, "");
        ShowField(row.m_RatingArrowUp, false);
        ShowField(row.m_RatingArrowDown, false);
    }
}

void DetailsPopup_OnlinePlayerRating::Update()
{
    if (!m_bHasPlayerRating)
        UpdatePlayerRating();
}

void DetailsPopup_OnlinePlayerRating::ActivatePopup()
{
    SetActive(true);
}

void DetailsPopup_OnlinePlayerRating::DismissPopup()
{
    SetActive(false);
}

void DetailsPopup_OnlinePlayerRating::SetActive(bool bActive)
{
    m_park.HidePopup(false);
    if (GetObject() != nullptr)
        m_park.Animate(*GetObject(), bActive);
}

}
