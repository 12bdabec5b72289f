/*
 * Keeps a strip of log items in step with the engine's turn log. UpdateGameLog gathers the names
 * once, then has UpdateSingleGameLogEntry render the last known entry again and the ones after it,
 * with NewLogItem adding items as needed. An entry that opens a turn also gets a header, and
 * DisplayTurnLog decides which items and headers show. The position in m_logItemList is the
 * engine's log index, so items may only be appended, or the list cleared as a whole.
 */
#include "popups/GameLog.h"

#include "board/CountryDefinitions.h"
#include "cards/KelvorCardDefinitions.h"
#include "engine/KelvorLib.h"
#include "engine/RecordBuffer.h"
#include "engine/records/GamePlayerRecords.h"
#include "game/GameWorld.h"
#include "game/KelvorDrovik.h"
#include "platform/scene/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/Markup.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/WidgetKit.h"
#include "popups/GameLogItem.h"

#include <algorithm>
#include <map>
#include <string>

namespace popups {

using engine::KelvorLib;
using engine::records::GameData::GameTurnLog;
using engine::records::GameData::GameTurnLogEntry;
using platform::scene::SceneObject;
using platform::ui::WidgetKit;

void GameLog::Start()
{
    // The strip scrolls by dragging only: the wheel belongs to the map's zoom.
    if (platform::ui::ScrollView* scroll = m_scrollRect.Get())
        scroll->SetScrollSensitivity(0);
}

namespace {

std::string PlayerName(int32_t playerID)
{
    engine::RecordBuffer buffer(512);
    KelvorLib::GetGamePlayerInfo(playerID, buffer.Data(), buffer.Size());
    // Names come from profiles and the server: never markup.
    return platform::ui::EscapeMarkup(buffer.Read<engine::records::GamePlayerInfo>().displayName);
}

}

// Looked up afresh on each call and null when the world, the object or the component is missing,
// so callers have to test the result.
game::KelvorDrovik* GameLog::FindController() const
{
    const platform::scene::World* world = GetWorld();
    SceneObject* object = world != nullptr ? world->Find(game::KelvorDrovik::k_ScenePath) : nullptr;
    return object != nullptr ? object->GetComponent<game::KelvorDrovik>() : nullptr;
}

GameLogNames GameLog::Names(const game::KelvorDrovik& controller) const
{
    const game::GameWorld* world = controller.GetGameWorld();
    GameLogNames names;
    // Captures the raw world pointer, so the names must not outlive the world. UpdateGameLog keeps
    // them as a local for that reason.
    names.isUSSR = [world](int32_t playerID) {
        return world != nullptr && world->GetSuperpowerFromPlayerID(playerID) == engine::records::EPlayer::USSR;
    };
    names.cardName = [](int32_t number) { return cards::KelvorCardDefinitions::GetCardName(number); };
    names.countryName = [](int32_t countryID) { return board::CountryDefinitions::GetCountryDisplayName(countryID); };
    if (world != nullptr) {
        names.ussrPlayerID = world->m_PlayerID[0];
        names.usPlayerID = world->m_PlayerID[1];
    }
    // Read once for the whole update: the two players' names do not change within it.
    std::map<int32_t, std::string> players;
    // Skips an unset id of -1 and reads a shared id only once.
    for (const int32_t playerID : { names.ussrPlayerID, names.usPlayerID })
        if (playerID != -1 && !players.contains(playerID))
            players[playerID] = PlayerName(playerID);
    // The map moves into the function, which then owns it; an id outside the two players is read
    // from the engine on demand.
    names.playerName = [players = std::move(players)](int32_t playerID) {
        const auto found = players.find(playerID);
        return found != players.end() ? found->second : PlayerName(playerID);
    };
    names.parameters = KelvorLib::ReadGameParameters();
    return names;
}

void GameLog::UpdateGameLog()
{
    const game::KelvorDrovik* controller = FindController();
    const game::GameWorld* world = controller != nullptr ? controller->GetGameWorld() : nullptr;
    if (world == nullptr || world->m_PlayerID[0] == -1 || world->m_PlayerID[1] == -1)
        return;
    const int32_t count = KelvorLib::GetGameTurnLogCount();
    // Starts at the last item already made, because its entry may have gained lines since. With
    // five items it begins at index 4, with none at 0.
    const auto first = std::max<int32_t>(0, static_cast<int32_t>(m_logItemList.size()) - 1);
    // Also leaves the strip alone when the engine's log is shorter than the strip; only
    // ResetGameLog takes items away.
    if (first >= count)
        return;
    const GameLogNames names = Names(*controller);
    for (int32_t index = first; index < count; ++index)
        UpdateSingleGameLogEntry(index, names);
}

void GameLog::ResetGameLog()
{
    for (const auto& item : m_logItemList)
        if (GameLogItem* alive = item.Get())
            alive->GetObject()->DestroyImmediate();
    // An empty list makes the update below start again from index 0.
    m_logItemList.clear();
    m_logItemCurrent = {};
    // This value only grows during updates, so a rebuild that kept it would name early clean-up
    // items after a late turn.
    m_lastRenderedTurn = 0;
    UpdateGameLog();
}

void GameLog::ScrollLogToRight()
{
    if (platform::ui::ScrollView* scroll = m_scrollRect.Get())
        scroll->SetHorizontalNormalizedPosition(1);
}

SceneObject* GameLog::CreateItem()
{
    const game::KelvorDrovik* controller = FindController();
    SceneObject* grid = m_grid.Get();
    if (controller == nullptr || grid == nullptr || controller->m_Prefab_LogItem == nullptr)
        return nullptr;
    return GameLogItem::Create(*grid, *controller->m_Prefab_LogItem);
}

void GameLog::NewLogItem(bool bIsTurn, int32_t turnNumber)
{
    if (bIsTurn) {
        // The last entry is rendered on every update, so the same header can be asked for many
        // times; it is made once per turn.
        const bool bExists = std::any_of(m_logItemListTurns.begin(), m_logItemListTurns.end(), [&](const auto& header) {
            return header.Get() != nullptr && header->turnNumber() == turnNumber;
        });
        if (bExists)
            return;
        SceneObject* object = CreateItem();
        auto* header = object != nullptr ? object->GetComponent<GameLogItem>() : nullptr;
        if (header == nullptr)
            return;
        header->parent(this);
        // Has to be in the list before DisplayTurnLog runs below, or it would be left out of the
        // filter and stay visible.
        m_logItemListTurns.emplace_back(header);
        header->isTurnRoot(true);
        header->turnNumber(turnNumber);
        header->SetItemName("TURN " + std::to_string(turnNumber), 0);
        header->SetItemDesc("Click to Expand");
        object->SetLocalPosition({ 0, 0, 0 });
        // Opens the new turn, which folds the earlier ones: their items hide and their headers
        // appear, while the new header itself hides.
        DisplayTurnLog(turnNumber);
        return;
    }
    SceneObject* object = CreateItem();
    auto* item = object != nullptr ? object->GetComponent<GameLogItem>() : nullptr;
    if (item == nullptr)
        return;
    // The item before this one, still unfiled, is the clean-up after the last turn rendered (on a
    // rebuild the table's turn is long past it).
    if (GameLogItem* current = m_logItemCurrent.Get();
        current != nullptr && current->turnNumber() == 0 && m_logItemList.size() > 1) {
        // The new item is not in the list yet, so the size test asks for two earlier items and a
        // lone first entry is never named a clean-up. After turn 3 the name becomes "Turn 3,
        // Cleanup".
        current->turnNumber(m_lastRenderedTurn);
        current->SetItemName("Turn " + std::to_string(m_lastRenderedTurn) + ", Cleanup", 0);
    }
    m_logItemCurrent = item;
    m_logItemList.emplace_back(item);
    item->isTurnRoot(false);
    // Turn 0 means not yet filed, and such an item shows whichever turn is open. Rendering
    // replaces the 0 once the text names a turn.
    item->turnNumber(0);
    item->SetItemName("...", 0);
    item->SetItemDesc("");
    // The open turn stays the same; this call counts the new item into the grid's width and
    // scrolls to it.
    DisplayTurnLog(m_displayTurn);
    object->SetLocalPosition({ 0, 0, 0 });
}

void GameLog::DisplayTurnLog(int32_t turnNumber)
{
    m_displayTurn = turnNumber;
    int32_t shown = 0;
    const auto show = [&shown](GameLogItem* item, bool bShown) {
        if (item == nullptr)
            return;
        item->GetObject()->SetActive(bShown);
        shown += bShown ? 1 : 0;
    };
    // Items and headers are filtered in opposite ways. With turn 3 open and headers for 1 to 3,
    // the headers of 1 and 2 show beside the items of turn 3 and the unfiled ones.
    for (const auto& item : m_logItemList)
        show(item.Get(), item.Get() != nullptr && (item->turnNumber() == 0 || item->turnNumber() == turnNumber));
    for (const auto& header : m_logItemListTurns)
        show(header.Get(), header.Get() != nullptr && header->turnNumber() != turnNumber);
    if (platform::ui::RectTransform* grid = m_gridTransform.Get()) {
        const GameLogItem* current = m_logItemCurrent.Get();
        const auto* element
            = current != nullptr ? current->GetObject()->GetComponent<platform::ui::LayoutElement>() : nullptr;
        // The current item's minimum width stands for that of all items: seven shown at 100 would
        // give 700. Without a current item the grid shrinks to width 0.
        const float width = element != nullptr ? element->GetMinWidth() : 0;
        grid->SetSizeDelta({ static_cast<float>(shown) * width, grid->GetSizeDelta().y });
    }
    // Comes after the resize, since the right end depends on the content's width.
    ScrollLogToRight();
}

void GameLog::UpdateSingleGameLogEntry(int32_t log_index, const GameLogNames& names)
{
    if (log_index < 0)
        return;
    const game::KelvorDrovik* controller = FindController();
    const game::GameWorld* world = controller != nullptr ? controller->GetGameWorld() : nullptr;
    while (static_cast<int32_t>(m_logItemList.size()) <= log_index) {
        // NewLogItem adds nothing when the controller, grid or prefab is missing; comparing sizes
        // ends the loop then, which would otherwise run for ever.
        const size_t before = m_logItemList.size();
        NewLogItem(false, world != nullptr ? world->m_Turn : 0);
        if (m_logItemList.size() == before)
            return;
    }
    GameLogItem* item = m_logItemList[static_cast<size_t>(log_index)].Get();
    if (item == nullptr || controller == nullptr)
        return;

    engine::RecordBuffer buffer(k_maxDataSize);
    const int32_t filled = KelvorLib::GetGameTurnLogBuffer(log_index, buffer.Data(), buffer.Size());
    const auto log = buffer.Read<GameTurnLog>();
    // The fill count is limited to the record's array, so a negative result gives an empty span
    // and a large one cannot read past the end.
    const auto count = static_cast<size_t>(std::clamp<int32_t>(filled, 0, GameTurnLog::k_MaxEntries));
    const GameLogItemText text
        = GameLogText::Render(std::span<const GameTurnLogEntry>(log.entries.data(), count), names);
    if (text.turn) {
        item->turnNumber(*text.turn);
        // Takes the larger value, so rendering an older entry again does not move the turn back.
        m_lastRenderedTurn = std::max(m_lastRenderedTurn, *text.turn);
    }
    // Follows the filing above because NewLogItem ends in DisplayTurnLog, which reads this item's
    // turn number to decide whether it shows.
    if (text.headlineTurn)
        NewLogItem(true, *text.headlineTurn);
    item->SetItemName(text.name, text.colour);
    item->SetItemDesc(text.desc);
    item->SetItemDetail(text.detail);
}

GameLog* GameLog::Build(SceneObject& tray)
{
    // The viewport reaches above the strip, so an open item rises over the map, clipped only at the
    // strip's ends.
    SceneObject* viewport = WidgetKit::AddFolder(tray, "LogViewport");
    auto* viewRect = viewport->GetComponent<platform::ui::RectTransform>();
    viewRect->SetOffsetMax({ 0, 560 });
    viewport->AddComponent<platform::ui::RectMask>();
    SceneObject* grid = WidgetKit::AddFolder(*viewport, "LogGrid");
    auto* gridRect = grid->GetComponent<platform::ui::RectTransform>();
    // Both anchors sit in one corner, so the size delta is the grid's real size. Its width starts
    // at 0 and is set by DisplayTurnLog.
    gridRect->SetAnchors({ 0, 0 }, { 0, 0 });
    gridRect->SetPivot({ 0, 0 });
    gridRect->SetAnchoredPosition({ 0, 0 });
    gridRect->SetSizeDelta({ 0, 206 });
    auto* row = grid->AddComponent<platform::ui::HorizontalLayoutGroup>();
    row->SetChildControlSize(true, false);
    row->SetChildForceExpand(false, false);
    auto* scroll = tray.AddComponent<platform::ui::ScrollView>();
    scroll->SetAxes(true, false);
    scroll->SetViewport(viewRect);
    scroll->SetContent(gridRect);
    auto* log = tray.AddComponent<GameLog>();
    // Start and the display methods skip empty handles without a word, so all three have to be set
    // here for the strip to size and scroll.
    log->m_grid = grid;
    log->m_scrollRect = scroll;
    log->m_gridTransform = gridRect;
    return log;
}

}
