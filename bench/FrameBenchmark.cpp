// One frame of an interface the size of the game table: 2,000 objects, 300 of them text labels,
// updated, laid out and painted by the software renderer at 1920 x 1080.

#include "platform/render/NullPainter.h"
#include "platform/render/SoftwarePainter.h"
#include "platform/render/TextRunCache.h"
#include "platform/scene/FrameLoop.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <functional>
#include <memory>

namespace {

using namespace platform;

constexpr int k_width = 1920;
constexpr int k_height = 1080;
// 100 panels of 16 tiles and 3 labels: 100 + 1,600 + 300 objects.
constexpr int k_panelColumns = 10;
constexpr int k_panelRows = 10;
constexpr int k_tilesPerPanel = 16;
constexpr int k_labelsPerPanel = 3;

std::shared_ptr<ui::Bitmap> TileBitmap()
{
    auto bitmap = std::make_shared<ui::Bitmap>(32, 32, ui::Color { 0.9f, 0.9f, 0.9f, 1 });
    bitmap->FillRect(4, 4, 24, 24, ui::Color { 0.3f, 0.5f, 0.8f, 0.8f });
    return bitmap;
}

ui::RectTransform* Place(scene::SceneObject& object, ui::Vector2 position, ui::Vector2 size)
{
    auto* rect = object.GetComponent<ui::RectTransform>();
    if (!rect)
        rect = object.AddComponent<ui::RectTransform>();
    rect->SetAnchors({ 0, 0 }, { 0, 0 });
    rect->SetPivot({ 0, 0 });
    rect->SetAnchoredPosition(position);
    rect->SetSizeDelta(size);
    return rect;
}

int BuildTable(scene::Scene& scene)
{
    int objects = 0;
    scene::SceneObject* root = scene.CreateRoot("Canvas");
    root->AddComponent<ui::Canvas>();
    const ui::Sprite tile = ui::Sprite::Whole(TileBitmap(), "tile");
    const ui::Vector2 panelSize { k_width / float(k_panelColumns), k_height / float(k_panelRows) };
    for (int row = 0; row < k_panelRows; ++row) {
        for (int column = 0; column < k_panelColumns; ++column) {
            scene::SceneObject* panel = root->CreateChild(fmt::format("Panel{}_{}", row, column));
            auto* background = panel->AddComponent<ui::Image>();
            background->SetColor({ 0.1f + 0.05f * column, 0.15f, 0.1f + 0.05f * row, 1 });
            Place(*panel, { column * panelSize.x, row * panelSize.y }, panelSize - ui::Vector2 { 4, 4 });
            ++objects;
            for (int i = 0; i < k_tilesPerPanel; ++i) {
                scene::SceneObject* child = panel->CreateChild(fmt::format("Tile{}", i));
                auto* image = child->AddComponent<ui::Image>();
                image->SetSprite(tile);
                Place(*child, { 4.0f + (i % 8) * 22.0f, 4.0f + (i / 8) * 22.0f }, { 20, 20 });
                ++objects;
            }
            for (int i = 0; i < k_labelsPerPanel; ++i) {
                scene::SceneObject* child = panel->CreateChild(fmt::format("Label{}", i));
                auto* text = child->AddComponent<ui::Text>();
                text->SetFontSize(14);
                text->SetText(fmt::format("<b>Region {}</b> <color=#FFD040>{}</color> VP",
                                          row * k_panelColumns + column, i * 3 + 1));
                Place(*child, { 4.0f, 50.0f + i * 18.0f }, { panelSize.x - 12, 18 });
                ++objects;
            }
        }
    }
    return objects;
}

// Runs frames of the table through painter; the first frame starts every component and fills
// the caches, the timed ones are the steady state of a still screen.
void RunFrames(benchmark::State& state, ui::Painter& painter, const std::function<void()>& begin,
               const std::function<void()>& end)
{
    scene::World world;
    scene::Scene& scene = world.CreateScene("Bench");
    const int objects = BuildTable(scene);
    scene::FrameLoop loop(world);
    loop.OnRender = [&] {
        begin();
        ui::Canvas::PaintAll(world, painter, { k_width, k_height });
        end();
    };
    loop.Step(1.0 / 60);
    for (auto _ : state)
        loop.Step(1.0 / 60);
    state.counters["objects"] = objects;
}

void BM_Frame(benchmark::State& state)
{
    render::TextRunCache text;
    render::SoftwarePainter painter(text, static_cast<int>(state.range(0)));
    RunFrames(
        state, painter, [&] { painter.BeginFrame(k_width, k_height); },
        [&] {
            painter.EndFrame();
            benchmark::DoNotOptimize(painter.GetFramebuffer().Data());
        });
}

// The same frame without pixels: what update, layout and the canvas walk cost on their own.
void BM_FrameWithoutPixels(benchmark::State& state)
{
    render::NullPainter painter;
    RunFrames(
        state, painter, [] {}, [] {});
}

// The argument is the number of band threads besides the main one: none, and the app's default.
BENCHMARK(BM_Frame)
    ->Arg(0)
    ->Arg(render::SoftwarePainter::DefaultBandThreads())
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(10)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_FrameWithoutPixels)->Unit(benchmark::kMillisecond)->Repetitions(10)->ReportAggregatesOnly(true);

}

BENCHMARK_MAIN();
