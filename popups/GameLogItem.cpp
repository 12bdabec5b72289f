/*
 * Builds the log item template in code, makes the strip's items from it and drives the text,
 * colour and open state of each one. Create clones the template and then finishes the copy, since
 * its button binding and colorizer belong to that copy alone. Text comes in through the setters,
 * and both detail setters end in CalculateBounds so the face keeps pace with its text. A press
 * reaches ToggleOpen, which slides the body between two heights and, for a header, first asks the
 * owning log to show that turn.
 */
#include "popups/GameLogItem.h"

#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/WidgetKit.h"
#include "popups/GameLog.h"
#include "popups/PopupKit.h"

namespace popups {

using platform::scene::SceneObject;
using platform::ui::WidgetKit;

// Shared by all items and raised before use, so the first copy after a reset is "Log Item 1".
int32_t GameLogItem::m_ItemNumber = 0;

namespace {

// Width of the whole row. The body is 4 narrower and starts at 2, which leaves a gap of 2 on
// either side.
constexpr float k_Width = 250;
constexpr float k_ClosedHeight = 206;
constexpr float k_NameHeight = 34;
constexpr float k_DescHeight = 30;
// Top of the detail area inside the body: 34 + 30 + 4 = 68. CalculateBounds uses it again to size
// the face, so both must agree on it.
constexpr float k_DetailTop = k_NameHeight + k_DescHeight + 4;
// How far an open item rises above the strip to show its detail.
constexpr int32_t k_OpenRise = 520;
constexpr PopupKit::Color k_Face { 0.13f, 0.16f, 0.21f, 0.97f };

WidgetKit::TextStyle Style(float size, bool bBold, platform::ui::EAlignment alignment, bool bWrap = false)
{
    WidgetKit::TextStyle style;
    style.size = size;
    style.color = PopupKit::k_Ink;
    style.bBold = bBold;
    style.alignment = alignment;
    style.bWrap = bWrap;
    return style;
}

}

std::unique_ptr<SceneObject> GameLogItem::BuildPrefab()
{
    auto root = std::make_unique<SceneObject>("LogItem");
    root->AddComponent<platform::ui::RectTransform>()->SetSizeDelta({ k_Width, k_ClosedHeight });
    auto* element = root->AddComponent<platform::ui::LayoutElement>();
    // Minimum and preferred width are both fixed, so a layout group has no reason to squeeze items
    // as the log gets longer.
    element->SetMinWidth(k_Width);
    element->SetPreferredWidth(k_Width);
    auto* item = root->AddComponent<GameLogItem>();

    SceneObject* body = WidgetKit::AddBox(*root, "Body", { 2, 0, k_Width - 4, k_ClosedHeight });
    WidgetKit::AddImage(*body, k_Face, true);
    // Left unbound here, because a press must reach the item of a particular copy; Create binds
    // it.
    body->AddComponent<platform::ui::Button>();
    item->m_Body = body->GetComponent<platform::ui::RectTransform>();
    item->m_LowerLocalPosition = 0;
    item->m_UpperLocalPosition = k_OpenRise;

    SceneObject* name = WidgetKit::AddBox(*body, "Name", { 0, 0, k_Width - 4, k_NameHeight });
    WidgetKit::AddImage(*name, PopupKit::k_Well);
    item->m_LogItemName = WidgetKit::AddLabel(*name, "", Style(18, true, platform::ui::EAlignment::MiddleCenter));
    SceneObject* desc = WidgetKit::AddBox(*body, "Desc", { 6, k_NameHeight, k_Width - 16, k_DescHeight });
    item->m_LogItemDesc = WidgetKit::AddText(*desc, "", Style(16, false, platform::ui::EAlignment::MiddleLeft));
    // Starts at 206 - 68 - 4 = 134 high, the height the text must exceed before CalculateBounds
    // changes anything.
    SceneObject* detail
        = WidgetKit::AddBox(*body, "Details", { 8, k_DetailTop, k_Width - 20, k_ClosedHeight - k_DetailTop - 4 });
    item->m_LogItemDetail
        = WidgetKit::AddText(*detail, "", Style(14, false, platform::ui::EAlignment::UpperLeft, true));
    item->m_detalisRect = detail->GetComponent<platform::ui::RectTransform>();
    return root;
}

SceneObject* GameLogItem::Create(SceneObject& parent, const SceneObject& prefab)
{
    SceneObject* object = parent.AdoptChild(prefab.Clone());
    ++m_ItemNumber;
    object->SetName("Log Item " + std::to_string(m_ItemNumber));
    auto* item = object->GetComponent<GameLogItem>();
    // A prefab without this component still yields a named child, only without any item behaviour.
    if (item == nullptr)
        return object;
    if (item->m_LogItemDetail)
        item->m_LogItemDetail->SetText("");
    item->m_bOpen = false;
    if (platform::ui::RectTransform* body = item->m_Body.Get()) {
        body->SetAnchoredPosition({ body->GetAnchoredPosition().x, static_cast<float>(item->m_LowerLocalPosition) });
        if (auto* button = body->GetObject()->GetComponent<platform::ui::Button>())
            WidgetKit::Bind(*button, *item, &GameLogItem::ToggleOpen);
        // The side colours go on the face and the name bar of this copy.
        auto* colorizer = object->AddComponent<board::ColorBySuperPower>();
        // Built per copy, because the tint refers to this copy's own name bar image.
        board::ColorBySuperPower::ColorizeImageTextEntry tint;
        tint.USSR_color = PopupKit::k_USSR;
        tint.USA_color = PopupKit::k_USA;
        if (SceneObject* bar = body->GetObject()->Find("Name"))
            tint.images.emplace_back(bar->GetComponent<platform::ui::Image>());
        colorizer->m_RecolorImageTextEntries.push_back(std::move(tint));
        item->m_colorizer = colorizer;
    }
    return object;
}

// The colorizer, owning log, turn number and open flag are not carried over. A copy therefore
// counts as a turn header until isTurnRoot(false) is called on it.
std::unique_ptr<platform::scene::Component> GameLogItem::Clone() const
{
    // The template's references; the copy's own state starts fresh.
    auto copy = std::make_unique<GameLogItem>();
    copy->m_LogItemName = m_LogItemName;
    copy->m_LogItemDesc = m_LogItemDesc;
    copy->m_LogItemDetail = m_LogItemDetail;
    copy->m_Body = m_Body;
    copy->m_UpperLocalPosition = m_UpperLocalPosition;
    copy->m_LowerLocalPosition = m_LowerLocalPosition;
    copy->m_detalisRect = m_detalisRect;
    return copy;
}

// The handles taken over by Clone still point at the template's children. Without remapping them,
// setting a text on a copy would write into the template.
void GameLogItem::OnCloned(const platform::scene::CloneMap& map)
{
    m_LogItemName = map.Remap(m_LogItemName);
    m_LogItemDesc = map.Remap(m_LogItemDesc);
    m_LogItemDetail = map.Remap(m_LogItemDetail);
    m_Body = map.Remap(m_Body);
    m_detalisRect = map.Remap(m_detalisRect);
}

void GameLogItem::SetItemName(const std::string& name, int32_t playerID)
{
    if (m_LogItemName)
        m_LogItemName->SetText(name);
    if ((playerID == 1 || playerID == -1) && m_colorizer)
        m_colorizer->Colorize(playerID == 1);
}

void GameLogItem::SetItemDesc(const std::string& desc)
{
    if (m_LogItemDesc)
        m_LogItemDesc->SetText(desc);
}

// Replaces the whole detail and adds no line break, unlike AppendDetail. The text must be set
// before the bounds are worked out, as they come from its preferred height.
void GameLogItem::SetItemDetail(const std::string& detail)
{
    if (m_LogItemDetail)
        m_LogItemDetail->SetText(detail);
    CalculateBounds();
}

void GameLogItem::AppendDetail(const std::string& detail)
{
    if (m_LogItemDetail)
        m_LogItemDetail->SetText(m_LogItemDetail->GetText() + detail + "\n");
    CalculateBounds();
}

void GameLogItem::CalculateBounds()
{
    platform::ui::RectTransform* area = m_detalisRect.Get();
    if (area == nullptr || !m_LogItemDetail)
        return;
    const float preferred = m_LogItemDetail->GetPreferredHeight();
    const platform::ui::Vector2 size = area->GetSizeDelta();
    if (preferred <= size.y)
        return;
    area->SetSizeDelta({ size.x, preferred });
    // The face grows with its detail, so an open item shows all of it.
    if (platform::ui::RectTransform* body = m_Body.Get()) {
        const platform::ui::Vector2 bodySize = body->GetSizeDelta();
        // With 200 of text the face becomes 68 + 200 + 8 = 276. The maximum keeps a face that is
        // already taller from shrinking.
        body->SetSizeDelta({ bodySize.x, std::max(bodySize.y, k_DetailTop + preferred + 8) });
    }
}

void GameLogItem::ToggleOpen()
{
    // A header goes on to toggle like any other item after switching the turn.
    if (m_bIsTurnRoot) {
        if (GameLog* log = m_logItemParent.Get())
            log->DisplayTurnLog(m_turnNumber);
    }
    m_bOpen = !m_bOpen;
    if (platform::ui::RectTransform* body = m_Body.Get()) {
        const float height = static_cast<float>(m_bOpen ? m_UpperLocalPosition : m_LowerLocalPosition);
        body->SetAnchoredPosition({ body->GetAnchoredPosition().x, height });
    }
}

}
