#include "tools/tablebot/LogAudit.h"

#include "board/CountryDefinitions.h"
#include "cards/KelvorCardDefinitions.h"
#include "engine/KelvorLib.h"
#include "engine/RecordBuffer.h"
#include "engine/records/GameData.h"
#include "game/GameWorld.h"
#include "game/KelvorDrovik.h"
#include "platform/scene/World.h"
#include "popups/GameLog.h"
#include "popups/GameLogItem.h"
#include "popups/GameLogText.h"

#include <fmt/format.h>

#include <algorithm>
#include <span>

namespace tablebot {

using engine::KelvorLib;
using engine::records::GameData::GameTurnLog;
using engine::records::GameData::GameTurnLogEntry;

std::vector<std::string> LogAudit::Compare(const platform::scene::World& world, const game::KelvorDrovik& controller)
{
    std::vector<std::string> errors;
    const platform::scene::SceneObject* tray = world.Find("/uGui_HUD/HUD_Lower/LogTray");
    const auto* log = tray != nullptr ? tray->GetComponent<popups::GameLog>() : nullptr;
    const game::GameWorld* mirror = controller.GetGameWorld();
    if (log == nullptr || mirror == nullptr) {
        errors.emplace_back("the table has no game log");
        return errors;
    }
    // Before the sides are known the log waits.
    if (mirror->m_PlayerID[0] == -1 || mirror->m_PlayerID[1] == -1)
        return errors;
    const int32_t count = KelvorLib::GetGameTurnLogCount();
    const auto& items = log->GetItems();
    if (static_cast<int32_t>(items.size()) != count) {
        errors.push_back(fmt::format("the log holds {} items, the library's turn log {} entries", items.size(), count));
        return errors;
    }
    if (count == 0)
        return errors;
    engine::RecordBuffer buffer(popups::GameLog::k_maxDataSize);
    const int32_t filled = KelvorLib::GetGameTurnLogBuffer(count - 1, buffer.Data(), buffer.Size());
    const auto record = buffer.Read<GameTurnLog>();
    popups::GameLogNames names;
    names.isUSSR = [mirror](int32_t playerID) {
        return mirror->GetSuperpowerFromPlayerID(playerID) == engine::records::EPlayer::USSR;
    };
    names.cardName = [](int32_t number) { return cards::KelvorCardDefinitions::GetCardName(number); };
    names.countryName = [](int32_t id) { return board::CountryDefinitions::GetCountryDisplayName(id); };
    names.ussrPlayerID = mirror->m_PlayerID[0];
    names.usPlayerID = mirror->m_PlayerID[1];
    const auto used = static_cast<size_t>(std::clamp<int32_t>(filled, 0, GameTurnLog::k_MaxEntries));
    const std::string expected
        = popups::GameLogText::Render(std::span<const GameTurnLogEntry>(record.entries.data(), used), names).name;
    const popups::GameLogItem* newest = items.back().Get();
    const std::string shown = newest != nullptr ? newest->m_LogItemName->GetText() : "<destroyed>";
    if (!expected.empty() && shown != expected)
        errors.push_back(
            fmt::format("the log's newest item reads '{}', the library's last move '{}'", shown, expected));
    return errors;
}

}
