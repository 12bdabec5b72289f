/*
 * Builds card templates from the standard and the deluxe art set and inspects the resulting scene
 * objects by path: texts, colours, frames, markers and label sizes. A template holds several
 * drawings of one card under a single root. Most checks run over both sets, because the paths are
 * shared while colours, font and frame come from the set's style. Card data comes from shared
 * definitions, which the fixture creates for each test, and the event text test hands its sets a
 * function from card number to text.
 */
#include "cards/CardArtSet.h"
#include "cards/CardArtStyle.h"
#include "cards/KelvorCard.h"
#include "cards/KelvorCardDefinitions.h"
#include "cards/KelvorCardPeriods.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "tests/cards/CardSceneFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace cardstest {
namespace {

using cards::CardArtSet;
using cards::CardArtStyle;
using platform::ui::Color;

class CardArt : public ::testing::Test
{
protected:
    // The two member sets are constructed before this body runs, so constructing a set must not
    // need the definitions; they have to exist only by the time a template is created.
    CardArt() { cards::KelvorCardDefinitions::CreateDefinitions(); }

    CardArtSet m_Standard { CardArtStyle::Standard() };
    CardArtSet m_Deluxe { CardArtStyle::Deluxe() };
};

struct FaceCase
{
    int number;
    std::string title;
    std::string ops;
    // A pointer to a member rather than a colour, so that one case gives the right expected colour
    // for whichever set's style it is applied to.
    Color CardArtStyle::*side;
};

TEST_F(CardArt, EveryDrawingShowsTitleOpsAndSideColourInBothSets)
{
    // Where a card has no operations value, as with the scoring and crisis cards, the lookup's
    // placeholder text is expected. Card 134 shows that a card without one can still carry a
    // side's colour.
    const FaceCase cases[] {
        { 8, "Fidel", "2", &CardArtStyle::ussr },
        { 21, "NATO", "4", &CardArtStyle::usa },
        { 6, "The China Card", "4", &CardArtStyle::neutral },
        { 50, "\"We Will Bury You\"", "4", &CardArtStyle::ussr },
        { 2, "Europe Scoring", "<none>", &CardArtStyle::scoring },
        { 141, "VE Day", "<none>", &CardArtStyle::crisis },
        { 134, "Kennan", "<none>", &CardArtStyle::usa },
    };
    for (const CardArtSet* set : { &m_Standard, &m_Deluxe }) {
        for (const FaceCase& c : cases) {
            SCOPED_TRACE(set->Style().folder + " card " + std::to_string(c.number));
            auto card = set->CreateCardTemplate(c.number);
            ASSERT_NE(card, nullptr);
            for (const char* drawing : { "Full", "Half", "Halfx2" }) {
                EXPECT_EQ(TextAt(card.get(), std::string(drawing) + "/Title"), c.title) << drawing;
                EXPECT_EQ(TextAt(card.get(), std::string(drawing) + "/Ops/Value"), c.ops) << drawing;
                EXPECT_EQ(ColorAt(card.get(), std::string(drawing) + "/Side"), set->Style().*c.side) << drawing;
            }
            EXPECT_EQ(TextAt(card.get(), "Icon/Title"), c.title);
            EXPECT_EQ(TextAt(card.get(), "Icon/Side/Ops"), c.ops);
            EXPECT_EQ(ColorAt(card.get(), "Icon/Side"), set->Style().*c.side);
        }
    }
}

TEST_F(CardArt, RemovedAfterEventCardsCarryTheMarkAndOthersDoNot)
{
    for (const CardArtSet* set : { &m_Standard, &m_Deluxe }) {
        for (int number : { 8, 38, 80, 92, 106, 124 }) {
            SCOPED_TRACE(set->Style().folder + " card " + std::to_string(number));
            // An asterisk in the card's defined name decides the expected result, so the test
            // follows the definitions instead of repeating which of these cards are removed.
            const bool bRemoved = cards::KelvorCardDefinitions::GetCardName(number).find('*') != std::string::npos;
            auto card = set->CreateCardTemplate(number);
            for (const char* path : { "Full/Removed", "Half/Removed", "Halfx2/Removed", "Icon/Removed" })
                EXPECT_EQ(Child(card.get(), path) != nullptr, bRemoved) << path;
            if (bRemoved) {
                EXPECT_EQ(TextAt(card.get(), "Full/Removed/Label"), "REMOVE AFTER EVENT");
            }
        }
    }
}

TEST_F(CardArt, PeriodAndKindAreMarked)
{
    struct Case
    {
        int number;
        std::string period;
        Color CardArtStyle::*periodColor;
        std::string kind;
    };
    // The period does not follow from the order of the numbers: 107 is mid war though 82 is late
    // war. The crisis and statecraft cards have no period, so their colour member is null and must
    // not be applied to a style.
    const Case cases[] {
        { 4, "EARLY WAR", &CardArtStyle::earlyWar, "<none>" },
        { 1, "EARLY WAR", &CardArtStyle::earlyWar, "SCORING" },
        { 37, "MID WAR", &CardArtStyle::midWar, "SCORING" },
        { 107, "MID WAR", &CardArtStyle::midWar, "<none>" },
        { 82, "LATE WAR", &CardArtStyle::lateWar, "<none>" },
        { 124, "LATE WAR", &CardArtStyle::lateWar, "<none>" },
        { 143, "<none>", nullptr, "CRISIS" },
        { 131, "<none>", nullptr, "STATECRAFT" },
    };
    for (const CardArtSet* set : { &m_Standard, &m_Deluxe }) {
        for (const Case& c : cases) {
            SCOPED_TRACE(set->Style().folder + " card " + std::to_string(c.number));
            auto card = set->CreateCardTemplate(c.number);
            EXPECT_EQ(TextAt(card.get(), "Full/Period/Label"), c.period);
            EXPECT_EQ(TextAt(card.get(), "Half/Period/Label"), c.period);
            EXPECT_EQ(TextAt(card.get(), "Full/Kind"), c.kind);
            if (c.periodColor) {
                EXPECT_EQ(ColorAt(card.get(), "Full/Period"), set->Style().*c.periodColor);
                EXPECT_EQ(ColorAt(card.get(), "Icon/Period"), set->Style().*c.periodColor);
            }
        }
    }
}

TEST_F(CardArt, TheTwoSetsDifferInLookAndName)
{
    const CardArtStyle standard = CardArtStyle::Standard();
    const CardArtStyle deluxe = CardArtStyle::Deluxe();
    EXPECT_NE(standard.font, deluxe.font);
    EXPECT_NE(standard.ussr, deluxe.ussr);
    EXPECT_NE(standard.paperTop, deluxe.paperTop);
    EXPECT_NE(standard.bBandAtTop, deluxe.bBandAtTop);
    // The number in a name is not always the card number: 1 becomes C001, but 121 becomes DP001.
    EXPECT_EQ(m_Standard.TemplateName(1), "Cards/Standard/C001");
    EXPECT_EQ(m_Deluxe.TemplateName(121), "Cards/Deluxe/DP001");

    auto plain = m_Standard.CreateCardTemplate(21);
    auto fancy = m_Deluxe.CreateCardTemplate(21);
    const auto* plainFace = Child(plain.get(), "Full")->GetComponent<platform::ui::Image>();
    const auto* fancyFace = Child(fancy.get(), "Full")->GetComponent<platform::ui::Image>();
    // Both bitmaps are dereferenced next, so a missing sprite has to end the test here.
    ASSERT_TRUE(plainFace->HasSprite() && fancyFace->HasSprite());
    const auto& a = *plainFace->GetSprite().bitmap;
    const auto& b = *fancyFace->GetSprite().bitmap;
    EXPECT_NE(a.GetPixel(a.GetWidth() / 2, a.GetHeight() / 2), b.GetPixel(b.GetWidth() / 2, b.GetHeight() / 2));
    // The deluxe frame rounds its corners: the corner pixel is clear there, drawn in the standard set.
    EXPECT_EQ(b.GetPixel(1, 1).a, 0.0f);
    EXPECT_GT(a.GetPixel(1, 1).a, 0.0f);
    const auto* plainBand = Child(plain.get(), "Full/Side")->GetComponent<platform::ui::RectTransform>();
    const auto* fancyBand = Child(fancy.get(), "Full/Side")->GetComponent<platform::ui::RectTransform>();
    // The styles disagree on whether the side band is at the top, so its vertical position has to
    // differ too.
    EXPECT_NE(plainBand->GetAnchoredPosition().y, fancyBand->GetAnchoredPosition().y);
}

TEST_F(CardArt, RowsWithoutACardHaveNoTemplateAndEveryCardIsRegistered)
{
    // Numbers outside the table are tried along with rows that hold no card; all must give a null
    // template, not an empty card.
    for (int number : { 0, 111, 120, -1, 147 })
        EXPECT_EQ(m_Standard.CreateCardTemplate(number), nullptr) << number;
    // A registry of its own keeps the counts to what this one call registers.
    CardArtSet::TemplateRegistry registry;
    CardArtSet::RegisterArtSets(registry);
    EXPECT_EQ(registry.NamesIn("Cards/Standard").size(), 136u);
    EXPECT_EQ(registry.NamesIn("Cards/Deluxe").size(), 136u);
    EXPECT_TRUE(registry.Has("Cards/Deluxe/DCC01"));
    EXPECT_FALSE(registry.Has("Cards/Standard/C111"));
}

TEST_F(CardArt, TemplatesCarryTheCardViewDrawingsAndMarkers)
{
    auto card = m_Deluxe.CreateCardTemplate(141);
    auto* view = card->GetComponent<cards::KelvorCard>();
    ASSERT_NE(view, nullptr);
    for (const char* name : { "Full", "Half", "Halfx2", "Icon", "Facedown", "Unplayable", "UnplayableEarlyWar" })
        EXPECT_NE(Child(card.get(), name), nullptr) << name;
    // Card 141 is a crisis card, with six result sections expected on its view. The handles below
    // must refer to the very children of this template, not just to objects with the right names.
    EXPECT_EQ(view->m_CrisisCardResultSections.size(), 6u);
    EXPECT_EQ(view->m_FacedownLabel.Get(), Child(card.get(), "Facedown"));
    EXPECT_EQ(view->m_CardGlowIcon.Get(), Child(card.get(), "Icon/Glow"));
    EXPECT_TRUE(cards::CardArtSet::CreateCardBack()->Find(platform::scene::ObjectPath("Half")) != nullptr);
}

// Texts of a few cards, as a card texts table would give them; the others have none.
std::string FewEventTexts(int number)
{
    // Serves as the text source of a set. An empty string means the card has no event text, and
    // the template then gets no label for it.
    switch (number) {
    case 4:
        return "Degrade DEFCON by 1. Then the US gains 5 minus the DEFCON level in VP.";
    case 8:
        return "Remove all US influence from Cuba. The USSR adds enough influence there to control it.";
    case 2: {
        // Long enough that it needs smaller type on either set's card.
        std::string text;
        for (int i = 0; i < 5; ++i)
            text += "Score Europe now for both sides, counting battlegrounds and countries next to the enemy. ";
        return text;
    }
    default:
        return {};
    }
}

// The whole of a label lies within its box.
bool FitsItsBox(const platform::scene::SceneObject& label)
{
    const auto* text = label.GetComponent<platform::ui::Text>();
    const platform::ui::Rect box = label.GetComponent<platform::ui::RectTransform>()->GetRect();
    const platform::ui::Vector2 extent = text->GetLayout().size;
    // The small allowance absorbs floating-point rounding when a text exactly fills its box.
    return extent.x <= box.width + 0.01f && extent.y <= box.height + 0.01f;
}

// The full drawing, the one a magnified card shows, prints what the card does in both sets, in
// type that fits the card's body; the half and icon drawings keep to title, side and operations,
// and a card without a text prints none (never its key).
TEST_F(CardArt, TheFullDrawingPrintsTheEventTextThatFits)
{
    for (CardArtStyle style : { CardArtStyle::Standard(), CardArtStyle::Deluxe() }) {
        // Cards 4 and 8 have a text in this source; 21 and 141 have none and must lack the label
        // altogether.
        const CardArtSet set(style, FewEventTexts);
        for (const int number : { 4, 8, 21, 141 }) {
            SCOPED_TRACE(style.folder + " card " + std::to_string(number));
            auto card = set.CreateCardTemplate(number);
            const std::string text = number == 141 ? std::string() : FewEventTexts(number);
            EXPECT_EQ(TextAt(card.get(), "Full/Event"), text.empty() ? "<none>" : text);
            for (const char* drawing : { "Half/Event", "Halfx2/Event", "Icon/Event" })
                EXPECT_EQ(Child(card.get(), drawing), nullptr) << drawing;
            if (const platform::scene::SceneObject* event = Child(card.get(), "Full/Event")) {
                EXPECT_TRUE(FitsItsBox(*event));
                // Short texts must keep the largest size; smaller type is only for those that
                // would not fit.
                EXPECT_FLOAT_EQ(event->GetComponent<platform::ui::Text>()->GetFontSize(),
                                CardArtSet::k_EventTextLargest);
                // The text stays clear of the title and of the removal mark.
                const float top = event->GetComponent<platform::ui::RectTransform>()->GetAnchoredPosition().y;
                // The removal mark exists only on some cards, so a missing part is passed over.
                for (const char* other : { "Full/Title", "Full/Removed" })
                    if (const platform::scene::SceneObject* part = Child(card.get(), other)) {
                        const auto* rect = part->GetComponent<platform::ui::RectTransform>();
                        const float partTop = rect->GetAnchoredPosition().y;
                        const float partBottom = partTop - rect->GetRect().height;
                        const float eventBottom
                            = top - event->GetComponent<platform::ui::RectTransform>()->GetRect().height;
                        EXPECT_TRUE(partBottom >= top || partTop <= eventBottom) << other;
                    }
            }
        }
        // A longer text takes smaller type, still inside the body.
        auto scoring = set.CreateCardTemplate(2);
        const platform::scene::SceneObject* event = Child(scoring.get(), "Full/Event");
        ASSERT_NE(event, nullptr);
        // Strictly below the largest size, so the type really shrank, and no lower than the
        // smallest size allowed.
        EXPECT_LT(event->GetComponent<platform::ui::Text>()->GetFontSize(), CardArtSet::k_EventTextLargest);
        EXPECT_GE(event->GetComponent<platform::ui::Text>()->GetFontSize(), CardArtSet::k_EventTextSmallest);
    }
    EXPECT_EQ(CardArtSet::EventTextKey(26), "Card_26_Event");
}

// However long a card's title, it stays inside its bar on every drawing of either set.
TEST_F(CardArt, EveryTitleFitsItsBar)
{
    for (const CardArtSet* set : { &m_Standard, &m_Deluxe })
        for (int number = 1; number < cards::KelvorCardDefinitions::k_RowCount; ++number) {
            auto card = set->CreateCardTemplate(number);
            // Row numbers without a card give null and are skipped. For the rest the title lookups
            // are dereferenced unchecked, so each of the four drawings must have a title.
            if (!card)
                continue;
            for (const char* title : { "Full/Title", "Half/Title", "Halfx2/Title", "Icon/Title" })
                EXPECT_TRUE(FitsItsBox(*Child(card.get(), title)))
                    << set->Style().folder << " card " << number << " " << title;
        }
}

}
}
