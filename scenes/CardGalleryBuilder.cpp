/*
 * Builds the card gallery screen: the list of cards it can show and the widgets it shows them
 * with. Build puts the gallery component on the panel and fills its card list first, because the
 * number of card buttons is worked out from that list. The helpers then lay out the filters, the
 * grid, the card, history and info areas and the controls, and store the widgets in the gallery's
 * fields for its own code to drive. Cards carry period, side and set as bit flags, which the
 * selection count tests with masks. Their details, histories and events are localization
 * references, not finished text.
 */
#include "scenes/CardGalleryBuilder.h"

#include "cards/KelvorCardDefinitions.h"
#include "cards/KelvorCardPeriods.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"
#include "scenes/FrontEndKit.h"
#include "shell/AutoType.h"
#include "shell/UILocalizedText.h"
#include "shell/UIP_CardGalleryButton.h"

#include <fmt/format.h>

#include <algorithm>

namespace scenes {

using namespace platform;
using scene::SceneObject;
using shell::UI_CardGallery;
using Rect = WidgetKit::Rect;
using Definition = cards::KelvorCardDefinition;
using scene::Vector2;

namespace {

// Five columns of 196 make the grid 980 wide, from 60 to 1040, which leaves 40 before the card
// area. Its height of 600 holds four whole rows of 142.
constexpr int k_Columns = 5;
constexpr float k_CellWidth = 196;
constexpr float k_CellHeight = 142;
constexpr Rect k_Grid { 60, 250, k_Columns* k_CellWidth, 600 };
constexpr Rect k_CardArea { 1080, 250, 380, 620 };
constexpr Rect k_InfoArea { 1480, 250, 380, 620 };
constexpr float k_ToggleWidth = 160;
constexpr float k_ToggleHeight = 60;
constexpr float k_ToggleGap = 10;
constexpr ui::Color k_Shade { 0.02f, 0.03f, 0.05f, 0.55f };

// By faction, then by period, as numbered by the card table and the period table.
constexpr int32_t k_FactionFlags[] { UI_CardGallery::Neutral, UI_CardGallery::USSR, UI_CardGallery::USA,
                                     UI_CardGallery::Neutral };
// Index 0, a card without a period, is filed under the Early War so that a period filter can still
// find it, though its details name no period.
constexpr int32_t k_PeriodFlags[] { UI_CardGallery::EarlyWar, UI_CardGallery::EarlyWar, UI_CardGallery::MidWar,
                                    UI_CardGallery::LateWar };
// Both key tables use the same indexes as the flag tables above, so their order must change
// together.
constexpr const char* k_SideKeys[] { "Gallery_NoSide", "Gallery_USSR", "Gallery_USA", "Gallery_Neutral" };
constexpr const char* k_PeriodKeys[] { "Gallery_NoPeriod", "Gallery_EarlyWar", "Gallery_MidWar", "Gallery_LateWar" };

// The result indexes the four-entry period tables unchecked, so GetPeriod must stay within 0 to 3.
size_t PeriodOf(int number)
{
    return static_cast<size_t>(cards::KelvorCardPeriods::GetPeriod(number));
}

// Crisis and statecraft cards are filtered by kind instead of period. Both sorts of flag share one
// field, so the type is tested first and the period of such a card is ignored.
int32_t PeriodFlag(const Definition& row, int number)
{
    if (row.CardType == Definition::E_CARDTYPE_CRISIS)
        return UI_CardGallery::Crisis;
    if (row.CardType == Definition::E_CARDTYPE_STATECRAFT)
        return UI_CardGallery::Statecraft;
    return k_PeriodFlags[PeriodOf(number)];
}

// Promotional cards are numbered 121 to 128; the crisis phase brings the statecraft and crisis cards.
int32_t SetFlag(const Definition& row, int number)
{
    // The type decides before the number does, so a crisis or statecraft card never counts as
    // promotional or standard.
    if (row.CardType == Definition::E_CARDTYPE_CRISIS || row.CardType == Definition::E_CARDTYPE_STATECRAFT)
        return UI_CardGallery::Ostrel;
    return number >= 121 && number <= 128 ? UI_CardGallery::Promo : UI_CardGallery::Standard;
}

// Names the set by number alone. Numbers 139 and 140 must be tested before the general rule for
// 129 and up, which would otherwise claim them. So 105 is optional, 126 the second promo set, 130
// Ostrel and 139 a crisis result, while 1 to 103 and 111 to 120 fall through to standard.
const char* SetKey(int number)
{
    if (number >= 104 && number <= 110)
        return "Gallery_SetOptional";
    if (number >= 121 && number <= 124)
        return "Gallery_SetPromo1";
    if (number >= 125 && number <= 128)
        return "Gallery_SetPromo2";
    if (number == 139 || number == 140)
        return "Gallery_SetCrisisResult";
    return number >= 129 ? "Gallery_SetOstrel" : "Gallery_SetStandard";
}

// The side, the operations (or the kind of a card without them), the period and the set, one a
// line, as localization references.
std::string Details(const Definition& row, int number)
{
    std::string kind;
    switch (row.CardType) {
    case Definition::E_CARDTYPE_SCORING:
        kind = "${Gallery_Scoring}";
        break;
    case Definition::E_CARDTYPE_CRISIS:
        kind = "${Gallery_Crisis}";
        break;
    case Definition::E_CARDTYPE_STATECRAFT:
        kind = "${Gallery_Statecraft}";
        break;
    default:
        // Doubled braces print as single ones, so a card worth 3 operations gives "${Gallery_Ops}
        // 3": the word is localized and the number stays as it is.
        kind = fmt::format("${{Gallery_Ops}} {}", row.OperationsPoints);
        break;
    }
    // The three braces on each side are an escaped pair around a placeholder, so the key
    // Gallery_USSR comes out as "${Gallery_USSR}". The kind goes in bare because it already has
    // its own braces.
    return fmt::format("${{{}}}\n{}\n${{{}}}\n${{{}}}", k_SideKeys[static_cast<size_t>(row.Faction)], kind,
                       k_PeriodKeys[PeriodOf(number)], SetKey(number));
}

// Drops one trailing asterisk from a card's name. The name is taken by value, so the card table
// keeps its own spelling.
std::string Title(std::string name)
{
    if (!name.empty() && name.back() == '*')
        name.pop_back();
    return name;
}

// A card put at local position 0 inside the box sits in its middle.
void CentrePivot(SceneObject& box)
{
    // The offsets are read before the pivot changes and written back after it, so the box keeps
    // its edges in place.
    auto* transform = box.GetComponent<ui::RectTransform>();
    const Vector2 min = transform->GetOffsetMin();
    const Vector2 max = transform->GetOffsetMax();
    transform->SetPivot({ 0.5f, 0.5f });
    transform->SetOffsetMin(min);
    transform->SetOffsetMax(max);
}

SceneObject* AddPanelBox(SceneObject& parent, std::string name, Rect rect)
{
    SceneObject* box = WidgetKit::AddBox(parent, std::move(name), rect);
    WidgetKit::AddImage(*box, FrontEndKit::k_Panel);
    return box;
}

// A tab-like toggle with a localized label; a group makes its toggles exclusive.
ui::Toggle* AddToggle(SceneObject& row, std::string name, Rect rect, std::string key, ui::ToggleGroup* group)
{
    // The toggle is placed within the row's own size, so the row must have its rectangle before
    // any toggle is added.
    const Vector2 rowSize = row.GetComponent<ui::RectTransform>()->GetRect().Size();
    SceneObject* object = WidgetKit::AddBox(row, std::move(name), rect, WidgetKit::k_TopLeft, rowSize);
    ui::Image* face = WidgetKit::AddImage(*object, WidgetKit::k_ButtonFace, true);
    // A strip 8 high along the bottom edge, which serves as the check graphic and so marks the
    // toggle as on.
    SceneObject* mark
        = WidgetKit::AddBox(*object, "Mark", { 0, rect.height - 8, rect.width, 8 }, WidgetKit::k_TopLeft, rect.Size());
    ui::Image* markImage = WidgetKit::AddImage(*mark, FrontEndKit::k_Accent);
    // Two short lines rather than one long one: some languages name a filter in two long words.
    FrontEndKit::AddLocalizedLabel(*object, std::move(key), 22, WidgetKit::k_Ink)->SetWrapping(true);
    auto* toggle = object->AddComponent<ui::Toggle>();
    toggle->SetTargetGraphic(face);
    toggle->SetCheckGraphic(markImage);
    // Without a group the toggle switches on and off independently of its neighbours.
    if (group)
        toggle->SetGroup(group);
    return toggle;
}

// The place of toggle i in a row of toggles.
Rect Slot(int i)
{
    // The step is 170, so toggle 2 starts at 340.
    return { static_cast<float>(i) * (k_ToggleWidth + k_ToggleGap), 0, k_ToggleWidth, k_ToggleHeight };
}

SceneObject* AddToggleRow(SceneObject& panel, std::string name, float x, int count)
{
    // The width counts a gap after the last toggle as well: three toggles take 510, so a row at
    // 780 ends at 1290, clear of the one at 1320.
    return WidgetKit::AddBox(panel, std::move(name), { x, 150, count * (k_ToggleWidth + k_ToggleGap), k_ToggleHeight });
}

// The rectangle is measured inside the parent, so parentSize must be that box's size and not the
// panel's.
ui::Text* AddWrappedText(SceneObject& parent, std::string name, Rect rect, Vector2 parentSize, float size, bool bBold)
{
    SceneObject* box = WidgetKit::AddBox(parent, std::move(name), rect, WidgetKit::k_TopLeft, parentSize);
    ui::Text* text = WidgetKit::AddText(*box, "", size, WidgetKit::k_Ink, ui::EAlignment::UpperLeft);
    text->SetBold(bBold);
    text->SetWrapping(true);
    return text;
}

void BuildFilters(SceneObject& panel, UI_CardGallery& gallery)
{
    using ToggleField = scene::Handle<ui::Toggle> UI_CardGallery::*;
    // A toggle and the gallery field that receives it. The pointer to member lets one loop fill
    // fields that have nothing else in common.
    struct ToggleSpec
    {
        ToggleField field;
        const char* name;
        const char* key;
    };
    struct RowSpec
    {
        const char* name;
        float x;
        // Exclusive rows get a toggle group, and their handlers skip the toggle going off.
        bool bExclusive;
        // The row's object, when the gallery shows and hides it with the set.
        scene::Handle<SceneObject> UI_CardGallery::*row;
        std::vector<ToggleSpec> toggles;
    };
    // Periods and Kinds share the same place at 780, because they stand in for each other: only
    // one of them is meant to be visible at a time.
    const RowSpec rows[] {
        { "ArtSet",
          60,
          true,
          nullptr,
          { { &UI_CardGallery::m_ToggleCardDisplay, "Standard", "Gallery_ArtStandard" },
            { &UI_CardGallery::m_ToggleDeluxeCardDisplay, "Deluxe", "Gallery_ArtDeluxe" } } },
        { "CardSet",
          420,
          false,
          nullptr,
          { { &UI_CardGallery::m_TogglePromoCardDisplay, "Promo", "Gallery_Promo" },
            { &UI_CardGallery::m_ToggleOstrelDisplay, "Ostrel", "Gallery_Ostrel" } } },
        { "Periods",
          780,
          true,
          &UI_CardGallery::m_ToggleGroupStandardAndPromo,
          { { &UI_CardGallery::m_ToggleEarlyWar, "EarlyWar", "Gallery_EarlyWar" },
            { &UI_CardGallery::m_ToggleMidWar, "MidWar", "Gallery_MidWar" },
            { &UI_CardGallery::m_ToggleLateWar, "LateWar", "Gallery_LateWar" } } },
        { "Kinds",
          780,
          true,
          &UI_CardGallery::m_ToggleGroupOstrel,
          { { &UI_CardGallery::m_ToggleOstrel_Crisis, "Crisis", "Gallery_Crisis" },
            { &UI_CardGallery::m_ToggleOstrel_Statecraft, "Statecraft", "Gallery_Statecraft" } } },
        { "Sides",
          1320,
          true,
          &UI_CardGallery::m_ToggleGroupStandardAndPromo_Factions,
          { { &UI_CardGallery::m_ToggleNeutral, "Neutral", "Gallery_Neutral" },
            { &UI_CardGallery::m_ToggleUSSR, "USSR", "Gallery_USSR" },
            { &UI_CardGallery::m_ToggleUSA, "USA", "Gallery_USA" } } },
    };
    for (const RowSpec& spec : rows) {
        SceneObject* row = AddToggleRow(panel, spec.name, spec.x, static_cast<int>(spec.toggles.size()));
        // The group sits on the row object itself, so each exclusive row has a group of its own
        // and a choice in one does not clear another.
        ui::ToggleGroup* group = spec.bExclusive ? row->AddComponent<ui::ToggleGroup>() : nullptr;
        if (spec.row)
            gallery.*spec.row = row;
        for (size_t i = 0; i < spec.toggles.size(); ++i) {
            ui::Toggle* toggle
                = AddToggle(*row, spec.toggles[i].name, Slot(static_cast<int>(i)), spec.toggles[i].key, group);
            gallery.*spec.toggles[i].field = toggle;
            // In an exclusive row the toggle going off changes nothing: its partner coming on rebuilds.
            toggle->OnValueChanged.Add(
                [self = scene::Handle<UI_CardGallery>(&gallery), bExclusive = spec.bExclusive](bool bOn) {
                    // In a row that is not exclusive, switching off must rebuild too, since no
                    // partner comes on. The handle gives null once the gallery is gone, so a late
                    // event does nothing.
                    if (UI_CardGallery* alive = self.Get(); alive && (bOn || !bExclusive))
                        alive->RebuildCardLists();
                });
        }
    }

    // One choice of each exclusive row is on when the screen first opens.
    for (ui::Toggle* first : { gallery.m_ToggleCardDisplay.Get(), gallery.m_ToggleEarlyWar.Get(),
                               gallery.m_ToggleOstrel_Crisis.Get(), gallery.m_ToggleUSSR.Get() })
        first->SetIsOnWithoutNotify(true);
    // The screen opens on the periods, so the crisis kinds start hidden. The first choices above
    // are set without notice, because a rebuild at this point would run before BuildButtons has
    // made any buttons.
    gallery.m_ToggleGroupOstrel.Get()->SetActive(false);
}

void BuildButtons(SceneObject& panel, UI_CardGallery& gallery)
{
    SceneObject* grid = WidgetKit::AddBox(panel, "Cards", k_Grid);
    // Buttons are made once, enough for the fullest filter choice, so the card list must already
    // be filled. An empty list gives no buttons.
    const size_t count = CardGalleryBuilder::LargestSelection(gallery.m_cards);
    for (size_t i = 0; i < count; ++i) {
        // Cells fill row by row, with 12 left free on the right and below. Button 7 lands in
        // column 2 of row 1, at 392 across and 142 down, and measures 184 by 130.
        const Rect cell { static_cast<float>(i % k_Columns) * k_CellWidth,
                          static_cast<float>(i / k_Columns) * k_CellHeight, k_CellWidth - 12, k_CellHeight - 12 };
        ui::Button* button = WidgetKit::Kit::AddButton(*grid, fmt::format("Card{}", i), cell, {},
                                                       WidgetKit::k_ButtonFace, WidgetKit::k_Ink, k_Grid.Size());
        SceneObject* fade = WidgetKit::AddBox(*button->GetObject(), "Fade", { 0, 0, cell.width, cell.height },
                                              WidgetKit::k_TopLeft, cell.Size());
        WidgetKit::AddImage(*fade, k_Shade);
        CentrePivot(*button->GetObject());
        auto* entry = button->GetObject()->AddComponent<shell::UIP_CardGalleryButton>();
        entry->m_Fade = fade;
        // The bound index is also the button's position in m_buttons, because the entry is
        // appended in the same pass. Keep the two in step.
        WidgetKit::Bind(*button, gallery, &UI_CardGallery::OnCardGalleryButtonPressed, static_cast<int>(i));
        gallery.m_buttons.emplace_back(entry);
        // Buttons start hidden, as a selection may need fewer than were made.
        button->GetObject()->SetActive(false);
    }
    SceneObject* caption = WidgetKit::AddBox(panel, "Caption", { 60, 870, k_Grid.width, 50 });
    ui::Text* captionText = WidgetKit::AddLabel(*caption, "", 34, WidgetKit::k_Ink, ui::EAlignment::MiddleLeft);
    gallery.m_lowerText = captionText->GetObject()->AddComponent<shell::AutoTypeRich>();
}

void BuildCardArea(SceneObject& panel, UI_CardGallery& gallery)
{
    SceneObject* place = WidgetKit::AddBox(panel, "CardPlace", k_CardArea);
    CentrePivot(*place);
    gallery.m_cardLocator = place;
    gallery.m_cardScale = 1.9f;
    gallery.m_cardScaleCrisisCard = 2.05f;

    // The history uses the same rectangle as the card place, so when shown it takes up the card's
    // area.
    SceneObject* history = AddPanelBox(panel, "History", k_CardArea);
    gallery.m_historyPopup = history;
    gallery.m_historyPopupTitle
        = AddWrappedText(*history, "Title", { 24, 24, k_CardArea.width - 48, 90 }, k_CardArea.Size(), 32, true);
    SceneObject* scrollRoot = WidgetKit::AddBox(*history, "Scroll", { 24, 124, k_CardArea.width - 48, 470 },
                                                WidgetKit::k_TopLeft, k_CardArea.Size());
    auto* view = scrollRoot->AddComponent<ui::ScrollView>();
    view->SetAxes(false, true);
    SceneObject* viewport = WidgetKit::AddFolder(*scrollRoot, "Viewport");
    // Clips the text to the viewport, since the content can grow taller than the 470 it is given.
    viewport->AddComponent<ui::RectMask>();
    SceneObject* content = WidgetKit::AddFolder(*viewport, "Content");
    auto* contentRect = content->GetComponent<ui::RectTransform>();
    // Anchored across the top edge with its pivot at the top, the content follows the viewport's
    // width and grows downwards, so the first line stays at the top.
    contentRect->SetAnchors({ 0, 1 }, { 1, 1 });
    contentRect->SetPivot({ 0.5f, 1 });
    contentRect->SetSizeDelta({ 0, 470 });
    contentRect->SetAnchoredPosition({ 0, 0 });
    // Only the height is fitted to the text. The width is left to the anchors, which gives the
    // text a fixed width to wrap in.
    content->AddComponent<ui::ContentSizeFitter>()->SetFit(ui::ContentSizeFitter::EFit::Unconstrained,
                                                           ui::ContentSizeFitter::EFit::PreferredSize);
    ui::Text* text = WidgetKit::AddText(*content, "", 30, WidgetKit::k_Ink, ui::EAlignment::UpperLeft);
    text->SetBold(false);
    text->SetWrapping(true);
    text->SetRichText(true);
    content->AddComponent<shell::UILocalizedText>();
    // The scroll view is wired last, once both rectangles exist and the content has its anchors.
    view->SetViewport(viewport->GetComponent<ui::RectTransform>());
    view->SetContent(content->GetComponent<ui::RectTransform>());
    gallery.m_historyPopupText = text;
    gallery.m_historyScroll = view;
    history->SetActive(false);

    SceneObject* info = AddPanelBox(panel, "Info", k_InfoArea);
    gallery.m_infoPanel = info;
    gallery.m_infoTitle
        = AddWrappedText(*info, "Title", { 24, 24, k_InfoArea.width - 48, 80 }, k_InfoArea.Size(), 32, true);
    // The three texts are stacked by hand: the title ends at 104, the details run from 110 to 260
    // and the event from 270 to 600, inside a panel 620 high. A change to one height has to be
    // carried through to the rest.
    ui::Text* details
        = AddWrappedText(*info, "Details", { 24, 110, k_InfoArea.width - 48, 150 }, k_InfoArea.Size(), 24, false);
    details->SetColor({ 0.8f, 0.78f, 0.7f, 1 });
    // The gallery keeps the localizing component here, whereas for the history it keeps the Text
    // that has one beside it.
    gallery.m_infoDetails = details->GetObject()->AddComponent<shell::UILocalizedText>();
    ui::Text* event
        = AddWrappedText(*info, "Event", { 24, 270, k_InfoArea.width - 48, 330 }, k_InfoArea.Size(), 26, false);
    gallery.m_infoEvent = event->GetObject()->AddComponent<shell::UILocalizedText>();
    info->SetActive(false);
}

void BuildControls(SceneObject& panel, UI_CardGallery& gallery)
{
    SceneObject* historyRow
        = WidgetKit::AddBox(panel, "HistoryToggle", { 1300, 960, k_ToggleWidth + 100, 70 }, WidgetKit::k_BottomRight);
    SceneObject* shadow = WidgetKit::AddBox(*historyRow, "Shadow", { 6, 6, k_ToggleWidth + 100, 70 },
                                            WidgetKit::k_TopLeft, { k_ToggleWidth + 100, 70 });
    WidgetKit::AddImage(*shadow, { 0, 0, 0, 0.5f });
    // Keeps the shadow, shifted by 6 both ways, behind the toggle that is added next.
    shadow->SetAsFirstSibling();
    gallery.m_ToggleHistoryDisplayShadow = shadow;
    ui::Toggle* history
        = AddToggle(*historyRow, "Toggle", { 0, 0, k_ToggleWidth + 100, 70 }, "Gallery_History", nullptr);
    gallery.m_ToggleHistoryDisplay = history;
    // The new value is dropped, so OnHistoryButtonPressed runs for both on and off and is not told
    // which.
    history->OnValueChanged.Add([self = scene::Handle<UI_CardGallery>(&gallery)](bool) {
        if (UI_CardGallery* alive = self.Get())
            alive->OnHistoryButtonPressed();
    });

    ui::Button* display
        = FrontEndKit::AddLocalizedButton(panel, "Display", { 1600, 960, 260, 70 }, "Gallery_Display", true);
    // The button is anchored again with the same rectangle, this time to the bottom right corner,
    // to match the history toggle beside it.
    WidgetKit::Anchor(*display->GetObject(), { 1600, 960, 260, 70 }, WidgetKit::k_BottomRight);
    WidgetKit::Bind(*display, gallery, &UI_CardGallery::DisplayTypeButtonPressed);

    // Covers everything from the grid to the info panel, 250 to 930 down, and leaves the filters
    // above and the controls at 960 in view. It is added last and starts hidden.
    SceneObject* loading = WidgetKit::AddBox(panel, "Loading", { 60, 250, 1800, 680 });
    WidgetKit::AddImage(*loading, { 0.05f, 0.07f, 0.1f, 0.85f }, true);
    FrontEndKit::AddLocalizedLabel(*loading, "Loading_Title", 40, WidgetKit::k_Ink);
    gallery.m_loadingScreen = loading;
    loading->SetActive(false);
}

}

std::vector<CardGalleryBuilder::CardGalleryCard> CardGalleryBuilder::CreateCardList()
{
    std::vector<CardGalleryCard> list;
    // Numbering starts at 1, so row 0 is never listed. Numbers without a definition or a name are
    // skipped as gaps, which means a card's place in the list is not its number.
    for (int number = 1; number < cards::KelvorCardDefinitions::k_RowCount; ++number) {
        const Definition* row = cards::KelvorCardDefinitions::GetCardDefinition(number);
        if (!row || row->Name.empty())
            continue;
        CardGalleryCard entry;
        entry.period = PeriodFlag(*row, number);
        // The side indexes a four-entry table unchecked. Values 0 and 3 both become Neutral here,
        // but the details still name them differently.
        entry.faction = k_FactionFlags[static_cast<size_t>(row->Faction)];
        entry.cardset = SetFlag(*row, number);
        entry.m_cardFileName = row->PrefabNumber;
        entry.m_cardName = Title(row->Name);
        // Escaped braces again: card 5 gets "${Card_5_History}". The reference is built from the
        // card's number, not from its place in the list.
        entry.m_history = fmt::format("${{Card_{}_History}}", number);
        entry.m_event = fmt::format("${{Card_{}_Event}}", number);
        entry.m_details = Details(*row, number);
        list.push_back(std::move(entry));
    }
    return list;
}

// Tries all 45 combinations of set, period and side and returns the highest count. Pairs that no
// card has, such as the standard set with the crisis kind, count zero and do no harm.
size_t CardGalleryBuilder::LargestSelection(const std::vector<CardGalleryCard>& cards)
{
    size_t largest = 0;
    for (const int32_t set : { UI_CardGallery::Standard, UI_CardGallery::Promo, UI_CardGallery::Ostrel })
        for (const int32_t period : { UI_CardGallery::EarlyWar, UI_CardGallery::MidWar, UI_CardGallery::LateWar,
                                      UI_CardGallery::Crisis, UI_CardGallery::Statecraft })
            for (const int32_t faction : { UI_CardGallery::Neutral, UI_CardGallery::USSR, UI_CardGallery::USA }) {
                // The crisis phase's sets list every side at once.
                const int32_t sides = set == UI_CardGallery::Ostrel ? 7 : faction;
                // A card counts when it shares a bit with each of the three masks. The mask 7 has
                // the three lowest bits set, which lets one pass take in several sides.
                const auto count = std::count_if(cards.begin(), cards.end(), [&](const CardGalleryCard& entry) {
                    return (entry.cardset & set) && (entry.period & period) && (entry.faction & sides);
                });
                largest = std::max(largest, static_cast<size_t>(count));
            }
    return largest;
}

UI_CardGallery* CardGalleryBuilder::Build(SceneObject& panel, const UI_CardGallery::TemplateRegistry* templates)
{
    auto* gallery = panel.AddComponent<UI_CardGallery>(templates);
    // Must come before BuildButtons, which would otherwise count an empty list and make no
    // buttons.
    gallery->m_cards = CreateCardList();
    BuildFilters(panel, *gallery);
    BuildButtons(panel, *gallery);
    BuildCardArea(panel, *gallery);
    BuildControls(panel, *gallery);
    return gallery;
}

}
