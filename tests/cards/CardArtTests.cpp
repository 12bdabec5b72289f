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
    CardArt() { cards::KelvorCardDefinitions::CreateDefinitions(); }

    CardArtSet m_Standard { CardArtStyle::Standard() };
    CardArtSet m_Deluxe { CardArtStyle::Deluxe() };
};

struct FaceCase
{
    int number;
    std::string title;
    std::string ops;
    Color CardArtStyle::*side;
};

TEST_F(CardArt, EveryDrawingShowsTitleOpsAndSideColourInBothSets)
{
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
    EXPECT_EQ(m_Standard.TemplateName(1), "Cards/Standard/C001");
    EXPECT_EQ(m_Deluxe.TemplateName(121), "Cards/Deluxe/DP001");

    auto plain = m_Standard.CreateCardTemplate(21);
    auto fancy = m_Deluxe.CreateCardTemplate(21);
    const auto* plainFace = Child(plain.get(), "Full")->GetComponent<platform::ui::Image>();
    const auto* fancyFace = Child(fancy.get(), "Full")->GetComponent<platform::ui::Image>();
    ASSERT_TRUE(plainFace->HasSprite() && fancyFace->HasSprite());
    const auto& a = *plainFace->GetSprite().bitmap;
    const auto& b = *fancyFace->GetSprite().bitmap;
    EXPECT_NE(a.GetPixel(a.GetWidth() / 2, a.GetHeight() / 2), b.GetPixel(b.GetWidth() / 2, b.GetHeight() / 2));
    // The deluxe frame rounds its corners: the corner pixel is clear there, drawn in the standard set.
    EXPECT_EQ(b.GetPixel(1, 1).a, 0.0f);
    EXPECT_GT(a.GetPixel(1, 1).a, 0.0f);
    const auto* plainBand = Child(plain.get(), "Full/Side")->GetComponent<platform::ui::RectTransform>();
    const auto* fancyBand = Child(fancy.get(), "Full/Side")->GetComponent<platform::ui::RectTransform>();
    EXPECT_NE(plainBand->GetAnchoredPosition().y, fancyBand->GetAnchoredPosition().y);
}

TEST_F(CardArt, RowsWithoutACardHaveNoTemplateAndEveryCardIsRegistered)
{
    for (int number : { 0, 111, 120, -1, 147 })
        EXPECT_EQ(m_Standard.CreateCardTemplate(number), nullptr) << number;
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
    EXPECT_EQ(view->m_CrisisCardResultSections.size(), 6u);
    EXPECT_EQ(view->m_FacedownLabel.Get(), Child(card.get(), "Facedown"));
    EXPECT_EQ(view->m_CardGlowIcon.Get(), Child(card.get(), "Icon/Glow"));
    EXPECT_TRUE(cards::CardArtSet::CreateCardBack()->Find(platform::scene::ObjectPath("Half")) != nullptr);
}

}
}
