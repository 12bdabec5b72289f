/*
 * Draws eight cards from both art sets into one frame without a window and checks the picture by
 * counting pixels. Each card is built from a template, adopted by the canvas and switched to its
 * full, half or icon view; one world update then precedes painting. The frame is saved as a PNG
 * for viewing, but the checks read the framebuffer itself: first that enough of it is covered,
 * then that the side bands have the right colour.
 */
#include "cards/CardArtSet.h"
#include "cards/KelvorCard.h"
#include "cards/KelvorCardDefinitions.h"
#include "platform/render/PixelMath.h"
#include "platform/render/PngFile.h"
#include "platform/render/SoftwarePainter.h"
#include "platform/render/TextRunCache.h"
#include "platform/scene/Scene.h"
#include "platform/scene/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

namespace cardstest {
namespace {

using platform::render::Framebuffer;
using platform::render::pixel::Channel;
using platform::scene::SceneObject;

constexpr int k_Width = 1200;
constexpr int k_Height = 640;

// The right and bottom edges are exclusive. Nothing is clipped here, so callers must keep the
// rectangle inside the frame.
int CountWhere(const Framebuffer& frame, int left, int top, int width, int height,
               const std::function<bool(uint32_t)>& match)
{
    int count = 0;
    for (int y = top; y < top + height; ++y)
        for (int x = left; x < left + width; ++x)
            count += match(frame.GetPixel(x, y)) ? 1 : 0;
    return count;
}

// The bounds leave room for shading, yet no pixel can pass both this test and Bluish, which needs
// a red channel below 60.
bool Reddish(uint32_t p)
{
    return Channel(p, 0) > 120 && Channel(p, 1) < 70 && Channel(p, 2) < 70;
}
bool Bluish(uint32_t p)
{
    return Channel(p, 2) > 90 && Channel(p, 0) < 60;
}

// Both art sets side by side, rendered by the software renderer: the picture a player would see.
TEST(CardSnapshot, BothArtSetsRenderTheirCardsInSideColours)
{
    cards::KelvorCardDefinitions::CreateDefinitions();
    platform::scene::World world;
    SceneObject* root = world.CreateScene("Gallery").CreateRoot("Canvas");
    auto* canvas = root->AddComponent<platform::ui::Canvas>();
    canvas->SetScaleMode(platform::ui::Canvas::EScaleMode::ConstantPixelSize);

    struct Placed
    {
        const cards::CardArtSet* set;
        int number;
        // A pointer to member lets one loop switch each card to its own view.
        void (cards::KelvorCard::*show)(float);
        float x;
        float y;
    };
    // The full cards print what they do.
    const cards::CardArtSet::EventTextSource texts = [](int number) -> std::string {
        switch (number) {
        case 8:
            return "Remove all US influence from Cuba. The USSR adds enough influence there to control it.";
        case 21:
            return "The USSR may no longer make coups or realignments in, nor take influence from, Western "
                   "European countries the US controls.";
        // Cards without a case get an empty text.
        default:
            return {};
        }
    };
    const cards::CardArtSet standard { cards::CardArtStyle::Standard(), texts };
    const cards::CardArtSet deluxe { cards::CardArtStyle::Deluxe(), texts };
    // Positions are offsets from the canvas centre with y pointing up: x -480 is column 600 - 480
    // = 120, and y 150 is row 320 - 150 = 170.
    const Placed placed[] {
        { &standard, 8, &cards::KelvorCard::ShowFullCard, -480, 150 },
        { &standard, 21, &cards::KelvorCard::ShowFullCard, -280, 150 },
        { &deluxe, 8, &cards::KelvorCard::ShowFullCard, 280, 150 },
        { &deluxe, 21, &cards::KelvorCard::ShowFullCard, 480, 150 },
        { &standard, 2, &cards::KelvorCard::ShowHalfCard, -480, -200 },
        { &deluxe, 141, &cards::KelvorCard::ShowHalfCard, 280, -200 },
        { &standard, 40, &cards::KelvorCard::ShowIcon, -60, -200 },
        { &deluxe, 82, &cards::KelvorCard::ShowIcon, 60, -200 },
    };
    for (const Placed& p : placed) {
        // The template lives for one pass of the loop; the card made from it is handed to the
        // canvas root and stays.
        std::unique_ptr<SceneObject> templ = p.set->CreateCardTemplate(p.number);
        SceneObject* card = root->AdoptChild(cards::KelvorCard::CreateFromPrefab(templ.get()));
        card->GetComponent<platform::ui::RectTransform>()->SetAnchoredPosition({ p.x, p.y });
        (card->GetComponent<cards::KelvorCard>()->*p.show)(1);
    }
    world.RunUpdate();

    platform::render::TextRunCache text;
    platform::render::SoftwarePainter painter(text, 0);
    // The dark background has channels of about 26, 31 and 26, too low to count as reddish or
    // bluish.
    painter.BeginFrame(k_Width, k_Height, platform::ui::Color { 0.1f, 0.12f, 0.1f, 1 });
    platform::ui::Canvas::PaintAll(world, painter, { static_cast<float>(k_Width), static_cast<float>(k_Height) });
    painter.EndFrame();
    const Framebuffer& frame = painter.GetFramebuffer();

    const std::filesystem::path file = std::filesystem::path(KELVOR_BINARY_DIR) / "snapshots" / "cards.png";
    // The folder may not exist in a fresh build tree, so it is created before saving.
    std::filesystem::create_directories(file.parent_path());
    EXPECT_TRUE(platform::render::PngFile::Save(frame, file));

    // Row 20 lies above the full cards, which start at row 44, so this pixel shows bare
    // background.
    const uint32_t background = frame.GetPixel(k_Width / 2, 20);
    // A fifth of the frame is 153600 pixels; an empty or nearly empty picture fails here.
    EXPECT_GT(CountWhere(frame, 0, 0, k_Width, k_Height, [&](uint32_t p) { return p != background; }),
              k_Width * k_Height / 5);
    // The side bands of the full cards: along the top in the standard set, along the foot in the
    // deluxe one, USSR red and US blue.
    struct Band
    {
        float x;
        int top;
        bool bUSSR;
    };
    // The card centre is at row 320 - 150 = 170, and 126 rows above it is 44. The bands are
    // therefore sampled from row 48 in the standard set and from row 256 in the deluxe one.
    const int cardTop = k_Height / 2 - 150 - 126;
    for (const Band& band : { Band { -480, cardTop + 4, true }, Band { -280, cardTop + 4, false },
                              Band { 280, cardTop + 212, true }, Band { 480, cardTop + 212, false } }) {
        // Centres a strip 120 pixels wide on the card: x -480 gives columns 60 to 179.
        const int left = static_cast<int>(k_Width / 2 + band.x) - 60;
        const int red = CountWhere(frame, left, band.top, 120, 30, Reddish);
        const int blue = CountWhere(frame, left, band.top, 120, 30, Bluish);
        // The strip holds 120 * 30 = 3600 pixels, so the right colour must fill more than half,
        // while the limit of 100 for the other allows a few stray pixels.
        EXPECT_GT(band.bUSSR ? red : blue, 2000) << band.x;
        EXPECT_LT(band.bUSSR ? blue : red, 100) << band.x;
    }
}

}
}
