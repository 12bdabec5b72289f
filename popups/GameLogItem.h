#pragma once

#include "board/ColorBySuperPower.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <cstdint>
#include <memory>
#include <string>

namespace popups {

class GameLog;

// One item of the game log strip: a turn header or the texts of one turn-log index. A press opens
// it to its detail or closes it; a header's press also shows its turn's items.
class GameLogItem : public platform::scene::Component
{
public:
    // A copy of the log item template under parent, named by the running item count and closed.
    static platform::scene::SceneObject* Create(platform::scene::SceneObject& parent,
                                                const platform::scene::SceneObject& prefab);
    // The template the controller holds: a button face with the name, description and detail.
    static std::unique_ptr<platform::scene::SceneObject> BuildPrefab();

    // playerID 1 colours the item for the US, -1 for the USSR; anything else keeps its colours.
    void SetItemName(const std::string& name, int32_t playerID);
    void SetItemDesc(const std::string& desc);
    void SetItemDetail(const std::string& detail);
    void AppendDetail(const std::string& detail);
    // The detail area grows to its text's height and never shrinks.
    void CalculateBounds();
    void ToggleOpen();

    GameLog* parent() const { return m_logItemParent.Get(); }
    void parent(GameLog* log) { m_logItemParent = log; }
    int32_t turnNumber() const { return m_turnNumber; }
    void turnNumber(int32_t turn) { m_turnNumber = turn; }
    bool isTurnRoot() const { return m_bIsTurnRoot; }
    void isTurnRoot(bool bRoot) { m_bIsTurnRoot = bRoot; }
    bool IsOpen() const { return m_bOpen; }

    static void ResetItemNumber() { m_ItemNumber = 0; }

    std::unique_ptr<platform::scene::Component> Clone() const override;
    void OnCloned(const platform::scene::CloneMap& map) override;

    // Scene data.
    platform::scene::Handle<platform::ui::Text> m_LogItemName;
    platform::scene::Handle<platform::ui::Text> m_LogItemDesc;
    platform::scene::Handle<platform::ui::Text> m_LogItemDetail;
    platform::scene::Handle<board::ColorBySuperPower> m_colorizer;
    // The part that rises when the item opens, and its heights in the item's row.
    platform::scene::Handle<platform::ui::RectTransform> m_Body;
    int32_t m_UpperLocalPosition { 0 };
    int32_t m_LowerLocalPosition { 0 };
    platform::scene::Handle<platform::ui::RectTransform> m_detalisRect;

private:
    static int32_t m_ItemNumber;

    platform::scene::Handle<GameLog> m_logItemParent;
    bool m_bOpen { false };
    int32_t m_turnNumber { 0 };
    bool m_bIsTurnRoot { true };
};

}
