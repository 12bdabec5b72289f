/*
 * Builds the scene objects that show cards, from rows of the card table and a style.
 * RegisterArtSets registers one factory per named row and style; a factory call gathers the row
 * into a Face, then builds three drawings, an icon and the state markers under one root. Boxes are
 * placed by fixed pixel offsets that depend on each other, with two layouts chosen by
 * m_Style.bBandAtTop. Bitmaps repeated between cards are drawn once per set and kept in m_Bitmaps,
 * mostly in white so that the image colour can tint them. The remaining creators make card backs,
 * glows and in-play holders in fixed colours.
 */
#include "cards/CardArtSet.h"

#include "cards/CardArtPainter.h"
#include "cards/KelvorCard.h"
#include "cards/KelvorCardDefinitions.h"
#include "cards/KelvorCardInPlay.h"
#include "cards/KelvorCardPeriods.h"
#include "motion/DragObject.h"
#include "motion/KelvorAnimationLocator.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/WidgetKit.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>

namespace cards {

namespace {

using platform::scene::SceneObject;
using platform::ui::Color;
using platform::ui::EAlignment;
using platform::ui::Image;
using platform::ui::Rect;
using platform::ui::RectTransform;
using platform::ui::Sprite;
using platform::ui::Text;
using Kit = platform::ui::WidgetKit;
using ECardType = KelvorCardDefinition::ECardType;
using ECardFaction = KelvorCardDefinition::ECardFaction;
using EPeriod = KelvorCardPeriods::EPeriod;

// Both the number of sections built and the highest number printed on them.
constexpr int k_CrisisResultCount = 6;
constexpr float k_TitleSmallest = 12;
constexpr float k_IconTitleSmallest = 5;
// Serves as the width of the fade and as the margin added on each side, so a glow turns clear just
// where the card's outline begins.
constexpr float k_GlowSpread = 10;
// Used for the markers and the removal note in both styles, whatever fonts the style names.
constexpr const char* k_MarkerFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

// Card texts are plain (no markup) and wrap in their box.
Text* AddText(SceneObject& object, std::string text, const std::string& font, float size, Color color,
              EAlignment alignment)
{
    return Kit::AddText(
        object, std::move(text),
        { .size = size, .color = color, .alignment = alignment, .bWrap = true, .bRichText = false, .font = font });
}

// Shrinks a label's type in half points until its lines fit its box, down to the smallest size.
void ShrinkToFit(Text& text, Rect box, float smallest)
{
    // A title of 15 with a smallest size of 12 is measured at 15, 14.5 and so on down to 12.5,
    // then set to 12 without another measurement. The text can therefore still overflow on return,
    // and a caller that cares has to measure it itself. A label that starts at or below the
    // smallest size is left as it is.
    for (float size = text.GetFontSize(); size > smallest;) {
        const platform::ui::Vector2 extent = text.GetLayout().size;
        if (extent.x <= box.width && extent.y <= box.height)
            return;
        size = std::max(size - 0.5f, smallest);
        text.SetFontSize(size);
    }
}

std::string PrintedTitle(const std::string& stored)
{
    // Works on a copy: the star in the stored name is also the sign that a card is removed after
    // its event, and CreateCardTemplate reads it from the row.
    std::string title = stored;
    std::erase(title, '*');
    return title;
}

const char* PeriodText(EPeriod period)
{
    switch (period) {
    case EPeriod::EarlyWar:
        return "EARLY WAR";
    case EPeriod::MidWar:
        return "MID WAR";
    case EPeriod::LateWar:
        return "LATE WAR";
    default:
        return "";
    }
}

// An empty answer means an ordinary card, for which BuildDrawing adds no "Kind" box.
const char* TypeText(ECardType type)
{
    switch (type) {
    case ECardType::E_CARDTYPE_SCORING:
        return "SCORING";
    case ECardType::E_CARDTYPE_CRISIS:
        return "CRISIS";
    case ECardType::E_CARDTYPE_STATECRAFT:
        return "STATECRAFT";
    default:
        return "";
    }
}

std::shared_ptr<const platform::ui::Bitmap> DrawBadge(const CardArtStyle& style)
{
    // White in either shape, so one cached bitmap serves every side; the colour comes from the
    // image that shows it.
    return style.opsBadge == CardArtStyle::EOpsBadge::Star
        ? CardArtPainter::Star(40, Color::White())
        : CardArtPainter::Disc(36, Color::White(), Color::White(), 0);
}

std::shared_ptr<const platform::ui::Bitmap> DrawMark(const CardArtStyle&)
{
    return CardArtPainter::Star(24, Color::White());
}

constexpr Color k_GlowColor { 1.0f, 0.85f, 0.2f, 1 };

std::shared_ptr<const platform::ui::Bitmap> DrawIconGlow(const CardArtStyle&)
{
    // Must match the "Glow" box in BuildIcon, which is also the icon size plus 20, or the picture
    // would be scaled.
    const int size = static_cast<int>(CardArtStyle::k_IconSize + 2 * k_GlowSpread);
    return CardArtPainter::GlowFrame(size, size, k_GlowColor, k_GlowSpread);
}

std::shared_ptr<const platform::ui::Bitmap> DrawWhiteDisc(const CardArtStyle&)
{
    return CardArtPainter::Disc(48, Color::White(), Color { 1, 1, 1, 0.6f }, 3);
}

}

// What one card shows, taken from its row once for all its drawings.
struct CardArtSet::Face
{
    int definitionIndex { 0 };
    // The name without its star.
    std::string title;
    int operations { 0 };
    Color side;
    // Set when the stored name contains a star.
    bool bRemoved { false };
    EPeriod period { EPeriod::None };
    Color periodColor;
    // Empty for a card that is neither scoring, crisis nor statecraft.
    std::string typeLabel;
    bool bCrisis { false };
    // Stays empty for crisis cards and when the set has no text source; no "Event" box is built
    // then.
    std::string eventText;
};

CardArtSet::CardArtSet(CardArtStyle style, EventTextSource eventTexts)
    : m_Style(std::move(style)), m_EventTexts(std::move(eventTexts))
{ }

std::string CardArtSet::EventTextKey(int definitionIndex)
{
    // Index 12 gives "Card_12_Event".
    return fmt::format("Card_{}_Event", definitionIndex);
}

// Joins folder, letter and prefab number as "folder/letter" plus number. The root object made for
// the same row carries only the letter and number. An index without a row gives a name that ends
// after the letter.
std::string CardArtSet::TemplateName(int definitionIndex) const
{
    const KelvorCardDefinition* row = KelvorCardDefinitions::GetCardDefinition(definitionIndex);
    return fmt::format("{}/{}{}", m_Style.folder, m_Style.letter, row ? row->PrefabNumber : std::string());
}

const std::shared_ptr<const platform::ui::Bitmap>&
CardArtSet::Cached(const std::string& key,
                   std::shared_ptr<const platform::ui::Bitmap> (*draw)(const CardArtStyle&)) const
{
    // The key alone decides what comes back: draw runs only on the first request. A second picture
    // under a key already in use would never be drawn, and the keys of Paper and Plaque share the
    // same map. The style is not part of the key because each set has its own map.
    auto found = m_Bitmaps.find(key);
    if (found == m_Bitmaps.end())
        found = m_Bitmaps.emplace(key, draw(m_Style)).first;
    return found->second;
}

std::shared_ptr<const platform::ui::Bitmap> CardArtSet::Paper(EDrawing drawing) const
{
    const std::string key = fmt::format("paper{}", static_cast<int>(drawing));
    if (auto found = m_Bitmaps.find(key); found != m_Bitmaps.end())
        return found->second;
    const bool bIcon = drawing == EDrawing::Icon;
    const float height = drawing == EDrawing::Full ? CardArtStyle::k_FullHeight
        : drawing == EDrawing::Half                ? CardArtStyle::k_HalfHeight
        : drawing == EDrawing::DoubleHalf          ? CardArtStyle::k_DoubleHalfHeight
                                                   : CardArtStyle::k_IconSize;
    const float width = bIcon ? CardArtStyle::k_IconSize : CardArtStyle::k_FullWidth;
    CardArtPainter::PanelStyle panel;
    panel.top = m_Style.paperTop;
    panel.bottom = m_Style.paperBottom;
    panel.border = m_Style.border;
    panel.borderWidth = m_Style.borderWidth;
    // Half the width as corner radius makes the square icon round in the style with star badges;
    // the other style keeps its normal corners.
    panel.cornerRadius
        = bIcon && m_Style.opsBadge == CardArtStyle::EOpsBadge::Star ? width * 0.5f : m_Style.cornerRadius;
    return m_Bitmaps.emplace(key, CardArtPainter::Panel(static_cast<int>(width), static_cast<int>(height), panel))
        .first->second;
}

std::shared_ptr<const platform::ui::Bitmap> CardArtSet::Plaque(float width, float height) const
{
    // The size belongs to the key because the bands differ: 44 high on tall drawings, 26 on the
    // half one.
    const std::string key = fmt::format("plaque{}x{}", width, height);
    if (auto found = m_Bitmaps.find(key); found != m_Bitmaps.end())
        return found->second;
    // The default panel is plain white without a border, so the side's colour tints all of it.
    CardArtPainter::PanelStyle panel;
    // Keeps the plaque's corner parallel to the inner edge of the frame: a corner of 8 with a
    // border of 4 leaves 4. A border thicker than the corner gives square corners, not a negative
    // radius.
    panel.cornerRadius = std::max(m_Style.cornerRadius - m_Style.borderWidth, 0.0f);
    return m_Bitmaps.emplace(key, CardArtPainter::Panel(static_cast<int>(width), static_cast<int>(height), panel))
        .first->second;
}

std::unique_ptr<SceneObject> CardArtSet::CreateCardTemplate(int definitionIndex) const
{
    // Answers null for index 0, an index without a row and a row without a name. RegisterArtSets
    // skips the same rows, but a direct caller has to handle null.
    const KelvorCardDefinition* row = KelvorCardDefinitions::GetCardDefinition(definitionIndex);
    if (!row || definitionIndex == 0 || row->Name.empty())
        return nullptr;

    Face face;
    face.definitionIndex = definitionIndex;
    face.title = PrintedTitle(row->Name);
    face.operations = row->OperationsPoints;
    face.bRemoved = row->Name.find('*') != std::string::npos;
    face.period = KelvorCardPeriods::GetPeriod(definitionIndex);
    // A card without a period falls through to the late-war colour. It does not show, as both
    // builders skip the period strip for EPeriod::None.
    face.periodColor = face.period == EPeriod::EarlyWar ? m_Style.earlyWar
        : face.period == EPeriod::MidWar                ? m_Style.midWar
                                                        : m_Style.lateWar;
    face.typeLabel = TypeText(row->CardType);
    face.bCrisis = row->CardType == ECardType::E_CARDTYPE_CRISIS;
    // A crisis card's body holds its result sections instead.
    if (m_EventTexts && !face.bCrisis)
        face.eventText = m_EventTexts(definitionIndex);
    // The card type is tested before the faction, so a scoring or crisis card keeps its own colour
    // even if its row names a side.
    face.side = row->CardType == ECardType::E_CARDTYPE_SCORING ? m_Style.scoring
        : face.bCrisis                                         ? m_Style.crisis
        : row->Faction == ECardFaction::E_CARDFACTION_USSR     ? m_Style.ussr
        : row->Faction == ECardFaction::E_CARDFACTION_USA      ? m_Style.usa
                                                               : m_Style.neutral;

    auto root = std::make_unique<SceneObject>(fmt::format("{}{}", m_Style.letter, row->PrefabNumber));
    // The root takes the half height in layouts, although the full drawing centred on it has its
    // own, separate height.
    root->AddComponent<RectTransform>()->SetSizeDelta({ CardArtStyle::k_FullWidth, CardArtStyle::k_HalfHeight });
    auto* layout = root->AddComponent<platform::ui::LayoutElement>();
    layout->SetMinWidth(CardArtStyle::k_FullWidth);
    layout->SetPreferredWidth(CardArtStyle::k_FullWidth);
    layout->SetMinHeight(CardArtStyle::k_HalfHeight);
    layout->SetPreferredHeight(CardArtStyle::k_HalfHeight);
    root->AddComponent<motion::DragObject>();
    // Has to exist before the builders run: they fetch it from the root and store their sections,
    // glow and markers in it without a null test.
    auto* card = root->AddComponent<KelvorCard>();
    card->SetDefinitionIndex(definitionIndex);

    // None of these drawings is hidden here; only the icon's glow and the markers start inactive.
    BuildDrawing(*root, EDrawing::Full, face);
    BuildDrawing(*root, EDrawing::Half, face);
    BuildDrawing(*root, EDrawing::DoubleHalf, face);
    BuildIcon(*root, face);
    BuildMarkers(*root);
    return root;
}

void CardArtSet::BuildDrawing(SceneObject& card, EDrawing drawing, const Face& face) const
{
    // Indexed by the enumerator, so the names must stay in the order of EDrawing. EDrawing::Icon
    // has no entry and goes through BuildIcon instead.
    static constexpr std::array<const char*, 3> k_Names { "Full", "Half", "Halfx2" };
    const float w = CardArtStyle::k_FullWidth;
    const float h = drawing == EDrawing::Full ? CardArtStyle::k_FullHeight
        : drawing == EDrawing::Half           ? CardArtStyle::k_HalfHeight
                                              : CardArtStyle::k_DoubleHalfHeight;
    // Decides by height which drawings have room for the emblem and the written removal note.
    const bool bTall = h >= CardArtStyle::k_DoubleHalfHeight;
    const bool bTop = m_Style.bBandAtTop;
    SceneObject* root = Kit::AddCentred(card, k_Names[static_cast<size_t>(drawing)], { w, h });
    Kit::AddImage(*root, Paper(drawing), Color::White())->SetRaycastTarget(true);

    // Standard: title on a band along the top, period along the foot. Deluxe: period ribbon in
    // the corner, title on the paper, side band along the foot carrying the card's kind.
    const float band = bTop ? 48 : (bTall ? 44 : 26);
    // The deluxe band is a plaque inside the gilt frame, rounded like it.
    const float inset = bTop ? 0 : m_Style.borderWidth + 1;
    // The lower band stands clear of the frame on three sides. With a border of 4 the inset is 5,
    // so a tall drawing's band starts at h - 49 and is w - 10 wide.
    const Rect bandRect = bTop ? Rect { 0, 0, w, band } : Rect { inset, h - band - inset, w - 2 * inset, band };
    SceneObject* side = Kit::AddBox(*root, "Side", bandRect);
    Kit::AddImage(*side, bTop ? nullptr : Plaque(bandRect.width, bandRect.height), face.side);

    // A faint star of the side's colour fills the body of the taller drawings.
    if (bTall) {
        const float emblem = 96;
        SceneObject* watermark
            = Kit::AddBox(*root, "Emblem", { (w - emblem) * 0.5f, bTop ? 70.0f : 78.0f, emblem, emblem });
        Kit::AddImage(*watermark, Cached("mark", DrawMark), face.side.WithAlpha(0.14f));
    }

    // On the band the title starts at 42 to clear the operations badge, which ends at 40. On paper
    // it starts at 40, below the period ribbon that ends at 28, and ends at 86, a limit the event
    // text and result sections build on.
    const Rect titleRect = bTop ? Rect { 42, 3, w - 46, band - 6 } : Rect { 10, 40, w - 20, 46 };
    // A long title takes smaller type rather than run out of its bar.
    ShrinkToFit(*AddText(*Kit::AddBox(*root, "Title", titleRect), face.title, m_Style.titleFont, bTop ? 15 : 16,
                         bTop ? m_Style.titleOnBand : m_Style.titleOnPaper,
                         bTop ? EAlignment::MiddleLeft : EAlignment::MiddleCenter),
                titleRect, k_TitleSmallest);

    // A card worth 0 operations gets neither badge nor number.
    if (face.operations > 0) {
        const Rect opsRect = bTop ? Rect { 4, 6, 36, 36 } : Rect { w - 46, 4, 40, 40 };
        SceneObject* ops = Kit::AddBox(*root, "Ops", opsRect);
        // The two layouts swap colours: a white badge with a number in the side's colour on the
        // band, or a badge in the side's colour with a light-on-band title colour for the number.
        Kit::AddImage(*ops, Cached("badge", DrawBadge), bTop ? Color::White() : face.side);
        // The number is placed off the badge's middle: its centre lies at 16 of 36 with the band
        // at the top and at 22 of 40 otherwise.
        AddText(*Kit::AddBox(*ops, "Value", { 0, bTop ? 0.0f : 4.0f, opsRect.width, opsRect.height - 4 }),
                std::to_string(face.operations), m_Style.titleFont, bTop ? 22 : 16,
                bTop ? face.side : m_Style.titleOnBand, EAlignment::MiddleCenter);
    }

    // Full width along the foot, or a small ribbon in the top left corner. The 22 of the foot
    // strip returns in the removal mark and event text positions below, so they have to change
    // together.
    if (face.period != EPeriod::None) {
        const Rect periodRect = bTop ? Rect { 0, h - 22, w, 22 } : Rect { 10, 10, 78, 18 };
        SceneObject* period = Kit::AddBox(*root, "Period", periodRect);
        Kit::AddImage(*period, nullptr, face.periodColor);
        AddText(*Kit::AddBox(*period, "Label", { 0, 0, periodRect.width, periodRect.height }), PeriodText(face.period),
                m_Style.font, bTop ? 12 : 10, Color::White(), EAlignment::MiddleCenter);
    }

    if (!face.typeLabel.empty()) {
        // With the band at the top, the kind gets a line of its own from 56 to 80. Otherwise it is
        // written on the lower band, which has no other text.
        const Rect typeRect = bTop ? Rect { 10, band + 8, w - 20, 24 } : bandRect;
        AddText(*Kit::AddBox(*root, "Kind", typeRect), face.typeLabel, m_Style.titleFont, 16,
                bTop ? face.side : m_Style.titleOnBand, EAlignment::MiddleCenter);
    }

    if (face.bRemoved) {
        // The mark is 26 high and starts 30 above the foot strip or lower band, which leaves a gap
        // of 4. With the band at the top it runs from h - 52 to h - 26, above the strip at h - 22.
        const float markTop = h - (bTop ? 22 : band + inset) - 30;
        SceneObject* removed
            = Kit::AddBox(*root, "Removed", bTall ? Rect { 8, markTop, w - 16, 26 } : Rect { w - 32, markTop, 26, 26 });
        Kit::AddImage(*Kit::AddBox(*removed, "Mark", { 0, 0, 26, 26 }), Cached("mark", DrawMark), m_Style.removedMark);
        // The half drawing shows only the star, in a box of 26 at the right. On tall ones the
        // words start at 30, just past the star, and stay on one line.
        if (bTall)
            AddText(*Kit::AddBox(*removed, "Label", { 30, 0, w - 46, 26 }), "REMOVE AFTER EVENT", k_MarkerFont, 10,
                    m_Style.removedMark, EAlignment::MiddleLeft)
                ->SetWrapping(false);
    }

    // Only the full drawing carries the event text. With the band at the top it starts at 54, or
    // at 82 if the kind's line, ending at 80, comes first; otherwise it starts at 88, below the
    // title.
    if (drawing == EDrawing::Full && !face.eventText.empty()) {
        // The body between the title (and the card's kind) and the removal mark or the foot.
        const float top = bTop ? band + (face.typeLabel.empty() ? 6.0f : 34.0f) : 88;
        // Ends 2 above the removal mark if there is one, otherwise 4 above the foot strip or the
        // lower band.
        const float bottom = face.bRemoved ? h - (bTop ? 22 : band + inset) - 32 : bTop ? h - 26 : h - band - inset - 4;
        BuildEventText(*root, { 10, top, w - 20, bottom - top }, face);
    }

    // Limited to one drawing so that the card's list receives each result once. The sections take
    // the place of the event text, which CreateCardTemplate leaves empty for crisis cards.
    if (face.bCrisis && drawing == EDrawing::Full) {
        auto* view = card.GetComponent<KelvorCard>();
        for (int result = 1; result <= k_CrisisResultCount; ++result) {
            // Sections are 16 high at a step of 18: result 1 starts at 86 and result 6 at 176,
            // ending at 192.
            SceneObject* section
                = Kit::AddBox(*root, fmt::format("Result{}", result), { 10, 86 + (result - 1) * 18.0f, w - 20, 16 });
            Kit::AddImage(*section, nullptr, face.side.WithAlpha(0.35f));
            AddText(*Kit::AddBox(*section, "Label", { 4, 0, w - 28, 16 }), fmt::format("RESULT {}", result),
                    m_Style.font, 11, m_Style.titleOnPaper, EAlignment::MiddleLeft);
            // Appended in rising order, so in a list that starts empty, result n is found at
            // position n - 1.
            view->m_CrisisCardResultSections.emplace_back(section);
        }
    }
}

// The words are kept whole: at k_EventTextSmallest the shrinking stops, and nothing is cut off as
// it is for the icon's title.
void CardArtSet::BuildEventText(SceneObject& drawing, const Rect& body, const Face& face) const
{
    // The largest type in which the whole text fits the body.
    ShrinkToFit(*AddText(*Kit::AddBox(drawing, "Event", body), face.eventText, m_Style.font, k_EventTextLargest,
                         m_Style.titleOnPaper, EAlignment::MiddleCenter),
                body, k_EventTextSmallest);
}

void CardArtSet::BuildIcon(SceneObject& card, const Face& face) const
{
    const float s = CardArtStyle::k_IconSize;
    SceneObject* icon = Kit::AddCentred(card, "Icon", { s, s });
    Kit::AddImage(*icon, Paper(EDrawing::Icon), Color::White())->SetRaycastTarget(true);
    // The side's disc leaves 10 free at left and right and 14 below, where the title goes.
    SceneObject* side = Kit::AddBox(*icon, "Side", { 10, 6, s - 20, s - 20 });
    Kit::AddImage(*side, Cached("disc", DrawWhiteDisc), face.side);
    if (face.operations > 0)
        AddText(*Kit::AddBox(*side, "Ops", { 0, 0, s - 20, s - 20 }), std::to_string(face.operations),
                m_Style.titleFont, 20, Color::White(), EAlignment::MiddleCenter);
    const Rect iconTitle { 2, s - 15, s - 4, 13 };
    Text* title = AddText(*Kit::AddBox(*icon, "Title", iconTitle), face.title, m_Style.font, 7, m_Style.titleOnPaper,
                          EAlignment::MiddleCenter);
    // Wrapping goes off before the measuring, so that the width found is that of the title on one
    // line.
    title->SetWrapping(false);
    ShrinkToFit(*title, iconTitle, k_IconTitleSmallest);
    // A title too long for the icon even so is shortened, as a printed counter would be.
    std::string shortened = face.title;
    while (title->GetLayout().size.x > iconTitle.width && shortened.size() > 1) {
        // One whole character off the end, and the spaces before it.
        while ((static_cast<unsigned char>(shortened.back()) & 0xC0) == 0x80 && shortened.size() > 1)
            shortened.pop_back();
        // Removes the character's first byte, after the loop above took its UTF-8 continuation
        // bytes. A two-byte letter stored as C3 A9 loses A9 there and C3 here, so no broken
        // sequence is left before the ellipsis.
        shortened.pop_back();
        while (!shortened.empty() && shortened.back() == ' ')
            shortened.pop_back();
        title->SetText(shortened + "\u2026");
    }
    if (face.period != EPeriod::None)
        Kit::AddImage(*Kit::AddBox(*icon, "Period", { s * 0.5f - 10, 1, 20, 4 }), nullptr, face.periodColor);
    if (face.bRemoved)
        Kit::AddImage(*Kit::AddBox(*icon, "Removed", { s - 18, 2, 16, 16 }), Cached("mark", DrawMark),
                      m_Style.removedMark);
    // A child of the icon, reaching 10 beyond it on each side.
    SceneObject* glow = Kit::AddCentred(*icon, "Glow", { s + 2 * k_GlowSpread, s + 2 * k_GlowSpread });
    Kit::AddImage(*glow, Cached("iconGlow", DrawIconGlow), Color::White());
    glow->SetActive(false);
    // Gives the card's component the glow to switch, since it starts inactive.
    card.GetComponent<KelvorCard>()->m_CardGlowIcon = glow;
}

void CardArtSet::BuildMarkers(SceneObject& card) const
{
    auto* view = card.GetComponent<KelvorCard>();
    const float w = CardArtStyle::k_FullWidth;
    // This marker and the two below hang on the root and not on one drawing, so a single object of
    // each kind serves the whole card.
    SceneObject* facedown = Kit::AddCentred(card, "Facedown", { w - 40, 28 });
    Kit::AddImage(*facedown, nullptr, Color { 0, 0, 0, 0.7f });
    AddText(*Kit::AddBox(*facedown, "Label", { 0, 0, w - 40, 28 }), "FACE DOWN", k_MarkerFont, 14, Color::White(),
            EAlignment::MiddleCenter);
    facedown->SetActive(false);
    view->m_FacedownLabel = facedown;

    const std::pair<const char*, const char*> unplayable[] { { "Unplayable", "EVENT UNPLAYABLE" },
                                                             { "UnplayableEarlyWar", "NOT IN EARLY WAR" } };
    // The object's name also selects the field that receives the marker, so renaming an entry
    // means changing the comparison at the end. It goes through string_view because comparing two
    // char pointers would compare addresses, not letters.
    for (const auto& [name, text] : unplayable) {
        SceneObject* marker = Kit::AddCentred(card, name, { w - 20, 24 });
        Kit::AddImage(*marker, nullptr, Color { 0.55f, 0.05f, 0.05f, 0.85f });
        AddText(*Kit::AddBox(*marker, "Label", { 0, 0, w - 20, 24 }), text, k_MarkerFont, 12, Color::White(),
                EAlignment::MiddleCenter);
        marker->SetActive(false);
        (std::string_view(name) == "Unplayable" ? view->m_UnplayableIcon : view->m_UnplayableEarlyWarIcon) = marker;
    }
}

// Calls the table's setup first, then adds a factory to the registry for each named row in both
// styles. No card is built here; that happens when a factory is called.
void CardArtSet::RegisterArtSets(TemplateRegistry& registry, EventTextSource eventTexts)
{
    // Templates are named after the table's rows: without the table none would be registered.
    KelvorCardDefinitions::CreateDefinitions();
    // Taken by value, as the elements of the list are const and the style is moved into its set.
    // The text source is copied, because the second set needs it too.
    for (CardArtStyle style : { CardArtStyle::Standard(), CardArtStyle::Deluxe() }) {
        auto set = std::make_shared<const CardArtSet>(std::move(style), eventTexts);
        // Starts at 1, as CreateCardTemplate refuses index 0.
        for (int index = 1; index < KelvorCardDefinitions::k_RowCount; ++index) {
            const KelvorCardDefinition* row = KelvorCardDefinitions::GetCardDefinition(index);
            // Each factory shares ownership of its set, which keeps the style and the bitmap cache
            // alive after this method returns. Cards of one style therefore reuse each other's
            // badges, marks and papers.
            if (row && !row->Name.empty())
                registry.Register(set->TemplateName(index), [set, index] { return set->CreateCardTemplate(index); });
        }
    }
}

// Builds the back in the standard style's side colours and draws its bitmaps anew on each call,
// outside the sets' caches.
std::unique_ptr<SceneObject> CardArtSet::CreateCardBack()
{
    const CardArtStyle style = CardArtStyle::Standard();
    auto root = std::make_unique<SceneObject>("CardBack");
    root->AddComponent<RectTransform>()->SetSizeDelta({ CardArtStyle::k_FullWidth, CardArtStyle::k_HalfHeight });
    CardArtPainter::PanelStyle panel;
    // Parse gives an optional; the fallback keeps the panel drawable if a colour text is not
    // understood.
    panel.top = Color::Parse("#30343C").value_or(Color::Black());
    panel.bottom = Color::Parse("#16181C").value_or(Color::Black());
    panel.border = Color::Parse("#C9A227").value_or(Color::White());
    panel.borderWidth = 4;
    panel.cornerRadius = 8;
    panel.hatch = Color { 1, 1, 1, 0.06f };
    // The names agree with those of the card's own full and half drawings; there is no back named
    // "Halfx2".
    for (const auto& [name, height] :
         { std::pair { "Full", CardArtStyle::k_FullHeight }, std::pair { "Half", CardArtStyle::k_HalfHeight } }) {
        SceneObject* face = Kit::AddCentred(*root, name, { CardArtStyle::k_FullWidth, height });
        Kit::AddImage(
            *face, CardArtPainter::Panel(static_cast<int>(CardArtStyle::k_FullWidth), static_cast<int>(height), panel),
            Color::White())
            ->SetRaycastTarget(true);
        // Leaves 15 free above and below on a low face and stops growing at 90, reached at a
        // height of 120.
        const float emblem = std::min(height - 30, 90.0f);
        SceneObject* left = Kit::AddCentred(*face, "EmblemUSSR", { emblem, emblem });
        Kit::AddImage(*left, CardArtPainter::Disc(static_cast<int>(emblem), style.ussr, Color::White(), 3),
                      Color::White());
        // At a size of 90 the discs move 27 to each side. Their centres are then 54 apart, less
        // than a diameter, so they overlap by 36, and the star, 45 wide, is centred over that
        // overlap.
        left->SetLocalPosition({ -emblem * 0.3f, 0, 0 });
        SceneObject* right = Kit::AddCentred(*face, "EmblemUSA", { emblem, emblem });
        Kit::AddImage(*right, CardArtPainter::Disc(static_cast<int>(emblem), style.usa, Color::White(), 3),
                      Color::White());
        right->SetLocalPosition({ emblem * 0.3f, 0, 0 });
        Kit::AddImage(*Kit::AddCentred(*face, "Star", { emblem * 0.5f, emblem * 0.5f }),
                      CardArtPainter::Star(static_cast<int>(emblem * 0.5f), Color::White()), Color::White());
    }
    return root;
}

namespace {

// Adds the spread on every side of a card of the given height. The colour is strongest at the
// outer edge and has faded to nothing at the card's outline.
std::unique_ptr<SceneObject> CreateGlow(const char* name, float height)
{
    const float w = CardArtStyle::k_FullWidth + 2 * k_GlowSpread;
    const float h = height + 2 * k_GlowSpread;
    auto root = std::make_unique<SceneObject>(name);
    root->AddComponent<RectTransform>()->SetSizeDelta({ w, h });
    Kit::AddImage(*root, CardArtPainter::GlowFrame(static_cast<int>(w), static_cast<int>(h), k_GlowColor, k_GlowSpread),
                  Color::White());
    return root;
}

}

std::unique_ptr<SceneObject> CardArtSet::CreateGlowFull()
{
    return CreateGlow("GlowFull", CardArtStyle::k_FullHeight);
}

std::unique_ptr<SceneObject> CardArtSet::CreateGlowHalf()
{
    return CreateGlow("GlowHalf", CardArtStyle::k_HalfHeight);
}

// Makes an icon-sized holder without a picture of its own.
std::unique_ptr<SceneObject> CardArtSet::CreateCardInPlay()
{
    auto root = std::make_unique<SceneObject>("CardInPlay");
    root->AddComponent<RectTransform>()->SetSizeDelta({ CardArtStyle::k_IconSize, CardArtStyle::k_IconSize });
    root->AddComponent<KelvorCardInPlay>();
    // The source card sits on the object as its icon.
    auto* locator = root->AddComponent<motion::KelvorAnimationLocator>();
    locator->SetCardDisplayState(motion::EKelvorCardDisplayState::DISPLAY_ICON);
    locator->SetCardDisplayScale(1);
    // Keeps the card held here from being dragged.
    locator->SetCardDragType(motion::EKelvorCardDragType::Never);
    return root;
}

Sprite CardArtSet::CreateIconBackground(engine::records::EPlayer side)
{
    const CardArtStyle style = CardArtStyle::Standard();
    // Any value other than USSR gets the USA colour and name.
    const bool bUSSR = side == engine::records::EPlayer::USSR;
    return Sprite::Whole(CardArtPainter::Disc(static_cast<int>(CardArtStyle::k_IconSize),
                                              bUSSR ? style.ussr : style.usa, Color::White(), 4),
                         bUSSR ? "IconBackground_USSR" : "IconBackground_USA");
}

}
