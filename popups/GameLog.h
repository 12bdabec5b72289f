#pragma once

#include "game/IGameLog.h"
#include "platform/scene/Handle.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollView.h"
#include "popups/GameLogText.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace game {
class KelvorDrovik;
}

namespace popups {

class GameLogItem;

// The game log strip of the lower heads-up bar: one item per index of the library's turn log and
// one header per turn. Only the items of the turn on display show; the other turns show as their
// headers, and pressing one switches to it.
class GameLog : public game::IGameLog
{
public:
    static constexpr int32_t k_maxDataSize = 4096;

    // The strip inside the log tray, hidden behind the tray's button until shown.
    static GameLog* Build(platform::scene::SceneObject& tray);

    void UpdateGameLog() override;
    void ResetGameLog() override;
    void ScrollLogToRight() override;

    // names: what Names read for the update this entry belongs to.
    void UpdateSingleGameLogEntry(int32_t log_index, const GameLogNames& names);
    void NewLogItem(bool bIsTurn, int32_t turnNumber);
    void DisplayTurnLog(int32_t turnNumber);

    const std::vector<platform::scene::Handle<GameLogItem>>& GetItems() const { return m_logItemList; }
    const std::vector<platform::scene::Handle<GameLogItem>>& GetTurnHeaders() const { return m_logItemListTurns; }
    int32_t GetDisplayTurn() const { return m_displayTurn; }

    std::unique_ptr<platform::scene::Component> Clone() const override { return nullptr; }

    // Scene data.
    platform::scene::Handle<platform::scene::SceneObject> m_grid;
    platform::scene::Handle<platform::ui::ScrollView> m_scrollRect;
    platform::scene::Handle<platform::ui::RectTransform> m_gridTransform;

protected:
    void Start() override;

private:
    game::KelvorDrovik* FindController() const;
    // The names and game choices the wording needs, read from the library once per update.
    GameLogNames Names(const game::KelvorDrovik& controller) const;
    platform::scene::SceneObject* CreateItem();

    std::vector<platform::scene::Handle<GameLogItem>> m_logItemList;
    std::vector<platform::scene::Handle<GameLogItem>> m_logItemListTurns;
    // A weak handle: a rebuild destroys the item it points at.
    platform::scene::Handle<GameLogItem> m_logItemCurrent;
    int32_t m_displayTurn { 0 };
    // The turn of the newest action round or headline rendered, which the clean-up between two
    // turns belongs to.
    int32_t m_lastRenderedTurn { 0 };
};

}
