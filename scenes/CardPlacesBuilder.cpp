/*
 * Builds the places cards rest on or fly to and hands their objects to the controller, with the
 * lower bar's widgets going to the bar component. Most places come from AddCardLocator with one of
 * the settings constants below; a row layout, image, caption or landing override is then added as
 * needed. Rects come from the TableLayout, are made relative to a parent box with Within where
 * there is one, and are then pinned to a window edge with Anchor. BuildCardLimbo has to run before
 * BuildLowerHud and BuildTable, because both dereference the controller's m_CardLimbo. CentrePivot
 * comes after anchoring, since it keeps whatever rect it finds.
 */
#include "scenes/CardPlacesBuilder.h"

#include "board/ColorBySuperPower.h"
#include "board/hud/HUD_Lower.h"
#include "game/KelvorDrovik.h"
#include "motion/AnimationLocator.h"
#include "motion/KelvorAnimationLocator.h"
#include "motion/KelvorAnimationLocatorSorted.h"
#include "platform/ui/Button.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Text.h"
#include "platform/ui/VerticalLayoutGroup.h"
#include "scenes/WidgetKit.h"

namespace scenes {

using namespace platform;
using motion::EKelvorCardDisplayState;
using motion::EKelvorCardDragType;
using platform::scene::SceneObject;
using ui::Color;
using Rect = TableLayout::Rect;
using Settings = CardPlacesBuilder::CardLocatorSettings;
using ObjectHandle = platform::scene::Handle<SceneObject>;

namespace {

constexpr Color k_RowColor { 0.03f, 0.04f, 0.06f, 0.9f };
constexpr Color k_SlotColor { 1, 1, 1, 0.08f };
constexpr Color k_Backdrop { 0, 0, 0, 0.6f };
constexpr Color k_OpponentEvent { 0.95f, 0.55f, 0.1f, 1 };
// Serves as the inset and the card spacing of the row layouts, and also as the gap between stacked
// tray and action buttons, so changing it resizes those buttons too.
constexpr float k_RowPadding = 8;
// Shared by the draw pile, the opponents' hands and the discard and removed buttons, so a card
// shrinks to the same size on whichever of them it reaches.
constexpr float k_PileScale = 0.5f;
constexpr float k_AnnouncementScale = 1.6f;
constexpr float k_IconMagnifyScale = 1.5f;

// Unlike the two piles' rows below, the hand uses the plain locator instead of the sorted one.
const Settings k_HandRow { .drag = EKelvorCardDragType::Selectable, .bInterceptHorizontalDrag = true };
const Settings k_SortedRow { .drag = EKelvorCardDragType::Selectable,
                             .bSorted = true,
                             .bInterceptHorizontalDrag = true };
const Settings k_HiddenPile { .scale = k_PileScale, .bHidden = true };
const Settings k_OpenPile { .scale = k_PileScale };
// Used for the headline slots and also for the card limbo, so a change here reaches both.
const Settings k_HeadlineSlot { .bHidden = true };
// All defaults: half display, full scale, no dragging, visible and unsorted.
const Settings k_OpenRow {};
// Holds the same values as the headline slot for now, but can be changed without touching the
// slots or the limbo.
const Settings k_RevealedRow { .bHidden = true };
const Settings k_Announcement { .display = EKelvorCardDisplayState::DISPLAY_FULL, .scale = k_AnnouncementScale };
const Settings k_Magnify { .display = EKelvorCardDisplayState::DISPLAY_FULL,
                           .scale = CardPlacesBuilder::k_MagnifyScale };
const Settings k_IconMagnify { .display = EKelvorCardDisplayState::DISPLAY_FULL, .scale = k_IconMagnifyScale };

// Plain pointers into the scene's objects, so a copy of a CardRow refers to the same row. The root
// is the visible box, while cards is the scrolled content inside it that carries the locator.
struct CardRow
{
    SceneObject* root { nullptr };
    SceneObject* cards { nullptr };
    ui::ScrollView* scroll { nullptr };
    ui::HorizontalLayoutGroup* grid { nullptr };
};

// The group positions the cards but neither resizes them nor stretches them over spare room, so
// they keep their own size and the alignment decides where the free space goes.
ui::HorizontalLayoutGroup* AddRowLayout(SceneObject& object, ui::EAlignment alignment)
{
    auto* grid = object.AddComponent<ui::HorizontalLayoutGroup>();
    grid->SetPadding({ k_RowPadding, k_RowPadding, k_RowPadding, k_RowPadding });
    grid->SetSpacing(k_RowPadding);
    grid->SetChildAlignment(alignment);
    grid->SetChildControlSize(false, false);
    grid->SetChildForceExpand(false, false);
    return grid;
}

// A horizontal scroll view whose content, a layout row as wide as its cards, is the card locator.
CardRow AddCardRow(SceneObject& parent, std::string name, Rect rect, const Settings& settings)
{
    CardRow row;
    row.root = WidgetKit::AddBox(parent, std::move(name), rect);
    WidgetKit::AddImage(*row.root, k_RowColor, true);
    row.scroll = row.root->AddComponent<ui::ScrollView>();
    row.scroll->SetAxes(true, false);
    SceneObject* viewport = WidgetKit::AddFolder(*row.root, "Viewport");
    viewport->AddComponent<ui::RectMask>();
    // The rect is left empty because the anchors, pivot and size set just below replace it.
    row.cards = CardPlacesBuilder::AddCardLocator(*viewport, "Cards", {}, settings);
    auto* content = row.cards->GetComponent<ui::RectTransform>();
    // Pinned to the viewport's left edge and stretched over its height: with these anchors the
    // size delta's x is the width itself and a y of 0 means exactly as high as the viewport. The
    // pivot on the left makes the row grow to the right as cards are added, so the first card
    // stays put.
    content->SetAnchors({ 0, 0 }, { 0, 1 });
    content->SetPivot({ 0, 0.5f });
    content->SetSizeDelta({ 0, 0 });
    content->SetAnchoredPosition({ 0, 0 });
    row.grid = AddRowLayout(*row.cards, ui::EAlignment::MiddleLeft);
    // Fits the width alone, since the height already follows the anchors. The preferred width
    // comes from the layout group on the same object: three cards 100 wide give 8 + 300 + 2 * 8 +
    // 8 = 332.
    row.cards->AddComponent<ui::ContentSizeFitter>()->SetFit(ui::ContentSizeFitter::EFit::PreferredSize,
                                                             ui::ContentSizeFitter::EFit::Unconstrained);
    row.scroll->SetViewport(viewport->GetComponent<ui::RectTransform>());
    row.scroll->SetContent(content);
    return row;
}

// A card that lands on a place without a row is put at the place's position, its own middle
// there: the place's pivot goes to the middle of its rect, which stays where it is, so the card
// covers what the place paints.
void CentrePivot(SceneObject& place)
{
    auto* rect = place.GetComponent<ui::RectTransform>();
    // The edges are read before the pivot changes and written back afterwards, so the rect ends up
    // where it was even if moving the pivot shifts it. A place 200 wide then has its position 100
    // from either side.
    const WidgetKit::Vector2 low = rect->GetOffsetMin();
    const WidgetKit::Vector2 high = rect->GetOffsetMax();
    rect->SetPivot({ 0.5f, 0.5f });
    rect->SetOffsetMin(low);
    rect->SetOffsetMax(high);
}

// Both objects must already carry a locator. The pile's is dereferenced at once, and the place's
// is looked up now, so a locator added to the place later would not be picked up.
void SendLandingsTo(SceneObject& pile, SceneObject& place)
{
    pile.GetComponent<motion::AnimationLocator>()->SetOverridePlaceLocator(
        place.GetComponent<motion::AnimationLocator>());
}

// Uses the base locator type, which gets none of the card settings such as display state, scale or
// drag type.
SceneObject* AddPlainLocator(SceneObject& parent, std::string name, Rect rect)
{
    SceneObject* object = WidgetKit::AddBox(parent, std::move(name), rect);
    object->AddComponent<motion::AnimationLocator>();
    return object;
}

// A card locator that paints a faint field with a half-transparent caption at its lower edge, so
// the place can be recognised while no card lies on it.
SceneObject* AddSlot(SceneObject& parent, std::string name, Rect rect, const Settings& settings, std::string caption)
{
    SceneObject* slot = CardPlacesBuilder::AddCardLocator(parent, std::move(name), rect, settings);
    WidgetKit::AddImage(*slot, k_SlotColor);
    WidgetKit::AddLabel(*slot, std::move(caption), 12, WidgetKit::k_Ink.WithAlpha(0.5f), ui::EAlignment::LowerCenter);
    return slot;
}

// A side's cards in play gather towards its own edge of the window.
SceneObject* AddInPlayDisplay(SceneObject& parent, std::string name, Rect rect, ui::EAlignment alignment)
{
    // No locator is added here, in contrast to the trays: the object just lays out the cards
    // placed under it.
    SceneObject* display = WidgetKit::AddBox(parent, std::move(name), rect);
    AddRowLayout(*display, alignment);
    return display;
}

}

// The sorted flag decides the component's type, which cannot be changed afterwards; the remaining
// settings are applied through the common base type. Image, label, layout and anchoring are left
// to the caller.
SceneObject* CardPlacesBuilder::AddCardLocator(SceneObject& parent, std::string name, Rect rect,
                                               const Settings& settings)
{
    SceneObject* object = WidgetKit::AddBox(parent, std::move(name), rect);
    motion::KelvorAnimationLocator* locator = settings.bSorted
        ? object->AddComponent<motion::KelvorAnimationLocatorSorted>()
        : object->AddComponent<motion::KelvorAnimationLocator>();
    locator->SetCardDisplayState(settings.display);
    locator->SetCardDisplayScale(settings.scale);
    locator->SetCardDragType(settings.drag);
    locator->SetHidden(settings.bHidden);
    locator->SetInterceptHorizontalCardDrag(settings.bInterceptHorizontalDrag);
    return object;
}

SceneObject* CardPlacesBuilder::BuildCardLimbo(SceneObject& hud, game::KelvorDrovik& controller)
{
    // The rect can stay empty because the object is switched off at once, so cards put under it
    // are not drawn wherever they lie.
    SceneObject* limbo = AddCardLocator(hud, "CardLimbo", {}, k_HeadlineSlot);
    limbo->SetActive(false);
    controller.m_CardLimbo = limbo;
    return limbo;
}

void CardPlacesBuilder::BuildLowerHud(SceneObject& hud, const TableLayout& layout, game::KelvorDrovik& controller)
{
    const Rect& area = layout.Get("HUD_Lower");
    // The bar spans the bottom edge of any window; the card rows take the width the tray buttons on
    // the left and the draw pile on the right leave them.
    SceneObject* lower = WidgetKit::AddBox(hud, "HUD_Lower", area, WidgetKit::k_AcrossBottom);
    // The bar's size in the layout, given to Anchor for places inside the bar because their rects
    // are relative to it. Places directly under the HUD leave this argument out.
    const WidgetKit::Vector2 barSize { area.width, area.height };
    ui::Image* background = WidgetKit::AddImage(*lower, WidgetKit::k_Panel, true);
    auto* bar = lower->AddComponent<hud::HUD_Lower>();
    controller.m_lowerHUD = bar;

    const Rect buttons = WidgetKit::Within(layout.Get("TrayButtons"), area);
    constexpr int k_TrayButtons = 4;
    // The gaps are taken off before the height is divided: a tray area 200 high gives (200 - 3 *
    // 8) / 4 = 44, with the buttons starting at 0, 52, 104 and 156, so the last one ends exactly
    // at 200.
    const float buttonHeight = (buttons.height - (k_TrayButtons - 1) * k_RowPadding) / k_TrayButtons;
    const auto buttonRect = [&](int i) {
        return Rect { buttons.x, buttons.y + static_cast<float>(i) * (buttonHeight + k_RowPadding), buttons.width,
                      buttonHeight };
    };
    ui::Button* handButton = WidgetKit::AddButton(*lower, "HandButton", buttonRect(0), "HAND", WidgetKit::k_ButtonFace);
    ui::Button* discardButton
        = WidgetKit::AddButton(*lower, "DiscardButton", buttonRect(1), "DISCARDS", WidgetKit::k_ButtonFace);
    ui::Button* removedButton
        = WidgetKit::AddButton(*lower, "RemovedButton", buttonRect(2), "REMOVED", WidgetKit::k_ButtonFace);
    WidgetKit::Bind(*handButton, *bar, &hud::HUD_Lower::OnClickDisplayHandCards);
    WidgetKit::Bind(*discardButton, *bar, &hud::HUD_Lower::OnClickDisplayDiscardCards);
    ui::Button* logButton = WidgetKit::AddButton(*lower, "LogButton", buttonRect(3), "LOG", WidgetKit::k_ButtonFace);
    WidgetKit::Bind(*removedButton, *bar, &hud::HUD_Lower::OnClickDisplayRemovedCards);
    WidgetKit::Bind(*logButton, *bar, &hud::HUD_Lower::OnClickDisplayLog);

    const Rect rows = WidgetKit::Within(layout.Get("CardRows"), area);
    // The three rows fill the same rect and so lie on top of one another. No row is picked here;
    // the bar receives the roots below.
    const CardRow hand = AddCardRow(*lower, "HandRow", rows, k_HandRow);
    const CardRow discard = AddCardRow(*lower, "DiscardRow", rows, k_SortedRow);
    const CardRow removed = AddCardRow(*lower, "RemovedRow", rows, k_SortedRow);
    // The braces copy the CardRow values, but the copies point at the same scene objects, so
    // anchoring through them moves the real rows.
    for (const CardRow& row : { hand, discard, removed })
        WidgetKit::Anchor(*row.root, rows, WidgetKit::k_AcrossTop, barSize);
    // Each row is shared between two holders: the bar gets the root and the layout group, the
    // controller the content object that carries the locator.
    bar->m_handDisplayRootNode = hand.root;
    bar->m_discardDisplayRootNode = discard.root;
    bar->m_removedDisplayRootNode = removed.root;
    bar->m_handDisplayGrid = hand.grid;
    bar->m_discardDisplayGrid = discard.grid;
    bar->m_removedDisplayGrid = removed.grid;
    bar->m_discardDisplayScrollView = discard.scroll;
    controller.m_LocalPlayerHandTray = hand.cards;
    controller.m_DiscardedCardsTray = discard.cards;
    controller.m_RemovedCardsTray = removed.cards;

    // The piles: cards fly to the tray buttons and land in their rows.
    controller.m_DiscardedCardsLocator = discardButton->GetObject();
    controller.m_RemovedCardsLocator = removedButton->GetObject();
    for (auto [button, row] :
         { std::pair { discardButton, discard.cards }, std::pair { removedButton, removed.cards } }) {
        // Has to be added before SendLandingsTo, which looks the locator up on the button. Just
        // the scale is set, so the other properties keep the component's own defaults and not
        // those of CardLocatorSettings.
        auto* locator = button->GetObject()->AddComponent<motion::KelvorAnimationLocator>();
        locator->SetCardDisplayScale(k_OpenPile.scale);
        SendLandingsTo(*button->GetObject(), *row);
    }
    const Rect pile = WidgetKit::Within(layout.Get("DrawPile"), area);
    // The pile's settings hide the cards that arrive, while its own image and label stay as the
    // visible marker for the deck.
    SceneObject* drawPile = AddCardLocator(*lower, "DrawPile", pile, k_HiddenPile);
    WidgetKit::Anchor(*drawPile, pile, WidgetKit::k_TopRight, barSize);
    WidgetKit::AddImage(*drawPile, WidgetKit::k_ButtonFace);
    WidgetKit::AddLabel(*drawPile, "DRAW PILE", 16, WidgetKit::k_Ink);
    SendLandingsTo(*drawPile, *controller.m_CardLimbo);
    controller.m_DrawPileLocator = drawPile;
    // Comes after the draw pile got its final anchors. The hand and log buttons are left out
    // because no card flies to them.
    for (SceneObject* pileObject : { drawPile, discardButton->GetObject(), removedButton->GetObject() })
        CentrePivot(*pileObject);

    // The bar's background and its four buttons share one entry, so they change colour together
    // with the side. The draw pile's image is not in the list and keeps its colour.
    auto* colorizer = lower->AddComponent<board::ColorBySuperPower>();
    board::ColorBySuperPower::ColorizeImageTextEntry tint;
    tint.USSR_color = WidgetKit::k_TintUSSR;
    tint.USA_color = WidgetKit::k_TintUSA;
    tint.images.emplace_back(background);
    for (ui::Button* button : { handButton, discardButton, removedButton, logButton })
        tint.images.emplace_back(button->GetObject()->GetComponent<ui::Image>());
    colorizer->m_RecolorImageTextEntries.push_back(std::move(tint));
    bar->m_colorizer = colorizer;
}

// For most places the object name is also the layout key, and the loops at the end rely on that to
// find both with one string. The opponents' hands are the exception, as they take the rects of the
// player banners.
void CardPlacesBuilder::BuildTable(SceneObject& hud, const TableLayout& layout, game::KelvorDrovik& controller)
{
    SceneObject* table = WidgetKit::AddFolder(hud, "Table");
    const auto at = [&layout](const char* name) { return layout.Get(name); };
    controller.m_HeadlineLocatorUS = AddSlot(*table, "HeadlineUS", at("HeadlineUS"), k_HeadlineSlot, "US HEADLINE");
    controller.m_HeadlineLocatorUSSR
        = AddSlot(*table, "HeadlineUSSR", at("HeadlineUSSR"), k_HeadlineSlot, "USSR HEADLINE");
    // The announce and discard points are bare positions with nothing painted, in contrast to the
    // headline slots.
    controller.m_CardsInPlayAnnounceLocatorUS = AddPlainLocator(*table, "InPlayAnnounceUS", at("InPlayAnnounceUS"));
    controller.m_CardsInPlayAnnounceLocatorUSSR
        = AddPlainLocator(*table, "InPlayAnnounceUSSR", at("InPlayAnnounceUSSR"));
    controller.m_CardsInPlayDiscardLocatorUS = AddPlainLocator(*table, "InPlayDiscardUS", at("InPlayDiscardUS"));
    controller.m_CardsInPlayDiscardLocatorUSSR = AddPlainLocator(*table, "InPlayDiscardUSSR", at("InPlayDiscardUSSR"));
    controller.m_CardsInPlayDisplayUS
        = AddInPlayDisplay(*table, "CardsInPlayUS", at("CardsInPlayUS"), ui::EAlignment::MiddleLeft);
    controller.m_CardsInPlayTurnDisplayUS
        = AddInPlayDisplay(*table, "CardsInPlayTurnUS", at("CardsInPlayTurnUS"), ui::EAlignment::MiddleLeft);
    controller.m_CardsInPlayDisplayUSSR
        = AddInPlayDisplay(*table, "CardsInPlayUSSR", at("CardsInPlayUSSR"), ui::EAlignment::MiddleRight);
    controller.m_CardsInPlayTurnDisplayUSSR
        = AddInPlayDisplay(*table, "CardsInPlayTurnUSSR", at("CardsInPlayTurnUSSR"), ui::EAlignment::MiddleRight);

    // The layout group sits on the same object as the locator, so cards that land here are lined
    // up side by side instead of being stacked on one point.
    SceneObject* revealed = AddCardLocator(*table, "Revealed", at("Revealed"), k_RevealedRow);
    AddRowLayout(*revealed, ui::EAlignment::MiddleCenter);
    controller.m_RevealedCardsTray = revealed;
    SceneObject* resolving = AddCardLocator(*table, "Resolving", at("Resolving"), k_OpenRow);
    AddRowLayout(*resolving, ui::EAlignment::MiddleCenter);
    controller.m_ResolvingCardsTray = resolving;
    // Has no row layout: it is a single spot for one enlarged card in full display, and so its
    // pivot is centred further down.
    controller.m_AnnouncementCardLocator = AddCardLocator(*table, "Announcement", at("Announcement"), k_Announcement);

    // The opponents' hands lie under their banners; what lands there is put away.
    for (auto [name, place, field] :
         { std::tuple { "OpponentHandUS", "Player_L", &controller.m_OpponentHandLocatorUS },
           std::tuple { "OpponentHandUSSR", "Player_R", &controller.m_OpponentHandLocatorUSSR } }) {
        // The field points at the controller's own handle, so the assignment that ends this loop
        // body fills m_OpponentHandLocatorUS on the first pass and m_OpponentHandLocatorUSSR on
        // the second.
        SceneObject* hand = AddCardLocator(*table, name, at(place), k_HiddenPile);
        SendLandingsTo(*hand, *controller.m_CardLimbo);
        *field = hand;
    }
    // The USSR's places keep to the right edge under its banner, the shared ones to the middle.
    for (const char* name :
         { "HeadlineUSSR", "InPlayAnnounceUSSR", "InPlayDiscardUSSR", "CardsInPlayUSSR", "CardsInPlayTurnUSSR" })
        WidgetKit::Anchor(*table->Find(name), at(name), WidgetKit::k_TopRight);
    // Handled outside the loop above because its rect is stored under the key Player_R and not
    // under its own name.
    WidgetKit::Anchor(*controller.m_OpponentHandLocatorUSSR.Get(), at("Player_R"), WidgetKit::k_TopRight);
    for (const char* name : { "Revealed", "Resolving", "Announcement" })
        WidgetKit::Anchor(*table->Find(name), at(name), WidgetKit::k_Top);
    // Lists just the places without a layout group, since a group positions its children itself.
    // The result of Find is dereferenced directly, so each name must match an object created
    // above, and the anchoring must be finished by now.
    for (const char* name : { "HeadlineUS", "HeadlineUSSR", "InPlayAnnounceUS", "InPlayAnnounceUSSR", "InPlayDiscardUS",
                              "InPlayDiscardUSSR", "Announcement", "OpponentHandUS", "OpponentHandUSSR" })
        CentrePivot(*table->Find(name));
}

// Builds the panel closed, with the step buttons, the action list and its entries switched off one
// by one, and hands them to the controller, whose handlers the buttons call.
void CardPlacesBuilder::BuildMagnifyPanel(SceneObject& hud, const TableLayout& layout, game::KelvorDrovik& controller)
{
    const Rect& area = layout.Get("MagnifyPanel");
    // The panel covers the map between the bars; the card and its buttons stay in its middle.
    SceneObject* panel = WidgetKit::AddBox(hud, "MagnifyPanel", area, WidgetKit::k_Fill);
    // The reference size for anchoring inside the panel, matching the rects that Within made
    // relative to it.
    const WidgetKit::Vector2 panelSize { area.width, area.height };
    WidgetKit::AddImage(*panel, k_Backdrop, true);
    controller.m_MagnifyCardPanel = panel;
    controller.m_MagnifyCardLocator
        = AddCardLocator(*panel, "MagnifyCard", WidgetKit::Within(layout.Get("MagnifyCard"), area), k_Magnify);

    ui::Button* left = WidgetKit::AddButton(*panel, "ButtonLeft", WidgetKit::Within(layout.Get("MagnifyLeft"), area),
                                            "<", WidgetKit::k_ButtonFace);
    ui::Button* right = WidgetKit::AddButton(*panel, "ButtonRight", WidgetKit::Within(layout.Get("MagnifyRight"), area),
                                             ">", WidgetKit::k_ButtonFace);
    WidgetKit::Bind(*left, controller, &game::KelvorDrovik::OnMagnifiedCardButtonLeftPressed);
    WidgetKit::Bind(*right, controller, &game::KelvorDrovik::OnMagnifiedCardButtonRightPressed);
    // The buttons carry their own active flags, so opening the panel does not bring them up by
    // itself.
    left->GetObject()->SetActive(false);
    right->GetObject()->SetActive(false);
    controller.m_MagnifiedCardButtonLeft = left->GetObject();
    controller.m_MagnifiedCardButtonRight = right->GetObject();

    const Rect actionsArea = WidgetKit::Within(layout.Get("MagnifyActions"), area);
    SceneObject* actions = WidgetKit::AddBox(*panel, "ActionButtons", actionsArea);
    // Same split as for the tray buttons: an area 340 high gives (340 - 5 * 8) / 6 = 50 per
    // button, with tops at 0, 58 and so on up to 290.
    const float height = (actionsArea.height - (k_MagnifyActionButtons - 1) * k_RowPadding) / k_MagnifyActionButtons;
    for (int i = 0; i < k_MagnifyActionButtons; ++i) {
        // The outer box is the unit that is switched on or off and passed to the handler; the
        // button and its marker live inside it and follow its state.
        SceneObject* action
            = WidgetKit::AddBox(*actions, "Action" + std::to_string(i),
                                { 0, static_cast<float>(i) * (height + k_RowPadding), actionsArea.width, height });
        ui::Button* button
            = WidgetKit::AddButton(*action, "Button", { 0, 0, actionsArea.width, height }, "", WidgetKit::k_ButtonFace);
        // AddButton puts the caption in a child named Text. The caption is empty at this point, so
        // the size is all that is set.
        button->GetObject()->Find("Text")->GetComponent<ui::Text>()->SetFontSize(18);
        // A strip 12 wide that leaves 6 free at the right, above and below: on a button 300 wide
        // it covers 282 to 294.
        SceneObject* marker
            = WidgetKit::AddBox(*button->GetObject(), "Opp_Event", { actionsArea.width - 18, 6, 12, height - 12 });
        WidgetKit::AddImage(*marker, k_OpponentEvent);
        marker->SetActive(false);
        // The box is bound as the handler's argument, which lets one handler serve all the action
        // buttons and tell which was pressed.
        WidgetKit::Bind(*button, controller, &game::KelvorDrovik::OnMagnifiedCardActionButtonPressed, action);
        action->SetActive(false);
        // Appended from top to bottom, so in a list that starts empty entry i is the box named
        // Action i.
        controller.m_MagnifiedCardActionButtons.emplace_back(action);
    }
    actions->SetActive(false);
    controller.m_MagnifiedCardActionButtonPanel = actions;
    // The places are anchored as four separate pieces. The action buttons need no anchoring of
    // their own, because they move with the box that holds them.
    for (auto [object, place] :
         { std::pair { controller.m_MagnifyCardLocator.Get(), "MagnifyCard" },
           std::pair { left->GetObject(), "MagnifyLeft" }, std::pair { right->GetObject(), "MagnifyRight" },
           std::pair { actions, "MagnifyActions" } })
        WidgetKit::Anchor(*object, WidgetKit::Within(layout.Get(place), area), WidgetKit::k_Top, panelSize);
    panel->SetActive(false);

    // The icon places are children of the HUD and not of the panel, so they stay active while the
    // panel is closed.
    controller.m_MagnifyCardIconLocatorUSA
        = AddCardLocator(hud, "MagnifyIconUSA", layout.Get("MagnifyIconUSA"), k_IconMagnify);
    controller.m_MagnifyCardIconLocatorUSSR
        = AddCardLocator(hud, "MagnifyIconUSSR", layout.Get("MagnifyIconUSSR"), k_IconMagnify);
    WidgetKit::Anchor(*controller.m_MagnifyCardIconLocatorUSSR.Get(), layout.Get("MagnifyIconUSSR"),
                      WidgetKit::k_TopRight);
    // The loop runs over pointers to the controller's handles, and Get yields the object behind
    // each. The USSR place has been anchored by now, so its final rect is the one kept.
    for (const ObjectHandle* place : { &controller.m_MagnifyCardLocator, &controller.m_MagnifyCardIconLocatorUSA,
                                       &controller.m_MagnifyCardIconLocatorUSSR })
        CentrePivot(*place->Get());
}

}
