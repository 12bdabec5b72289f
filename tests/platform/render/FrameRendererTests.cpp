/*
 * Checks when FrameRenderer paints a frame and when it skips one. The fixture builds a small scene
 * with one image and renders it through a backend that counts frames begun and presented. A test
 * changes the image, the size or the backend's flag between calls to Render and expects a paint
 * just after a change. Pixels play no part, since the painter is a NullPainter.
 */
#include "platform/render/FrameRenderer.h"
#include "platform/render/NullPainter.h"
#include "platform/render/RenderBackend.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

#include <gtest/gtest.h>

namespace platform::render {
namespace {

// Counts what the renderer asks of it.
class CountingBackend : public RenderBackend
{
public:
    void PumpEvents(input::InputQueue&) override { }
    int GetWidth() const override { return width; }
    int GetHeight() const override { return height; }
    ui::Painter& BeginFrame() override
    {
        ++begun;
        return painter;
    }
    void Present() override
    {
        ++presented;
        // Presenting answers the request for a frame. Left set, the flag would ask for another one
        // on the next Render.
        bNeedsFrame = false;
    }
    bool NeedsFrame() const override { return bNeedsFrame; }

    int width { 640 };
    int height { 360 };
    int begun { 0 };
    int presented { 0 };
    bool bNeedsFrame { false };
    NullPainter painter;
};

class FrameRendererTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        scene::SceneObject* root = world.CreateScene("Table").CreateRoot("Canvas");
        root->AddComponent<ui::Canvas>();
        scene::SceneObject* marker = root->CreateChild("Marker");
        marker->AddComponent<ui::RectTransform>()->SetSizeDelta({ 20, 20 });
        image = marker->AddComponent<ui::Image>();
    }

    // Renders and tells whether the frame was painted and presented, counting both.
    bool Render()
    {
        const int begun = backend.begun;
        const int presented = backend.presented;
        const bool bPainted = renderer.Render(world);
        // Works on differences, so Render can be called repeatedly in a test. A painted frame must
        // be begun and presented once, a skipped one neither.
        EXPECT_EQ(backend.begun - begun, bPainted ? 1 : 0);
        EXPECT_EQ(backend.presented - presented, bPainted ? 1 : 0);
        return bPainted;
    }

    scene::World world;
    CountingBackend backend;
    // Members are initialised in the order of declaration, so the renderer has to stand after the
    // backend it is built from.
    FrameRenderer renderer { backend };
    ui::Image* image { nullptr };
};

TEST_F(FrameRendererTest, PaintsOnlyFramesInWhichSomethingCanHaveChanged)
{
    EXPECT_TRUE(Render());
    // The first frame's layout settled everything: the table at rest costs nothing.
    EXPECT_FALSE(Render());
    EXPECT_FALSE(Render());
    image->SetColor({ 1, 0, 0, 1 });
    EXPECT_TRUE(Render());
    EXPECT_FALSE(Render());
    // Hiding the image changes the picture as well, so it costs one more frame.
    image->GetObject()->SetActive(false);
    EXPECT_TRUE(Render());
    // The same colour again changes nothing.
    image->SetColor({ 1, 0, 0, 1 });
    EXPECT_FALSE(Render());
}

TEST_F(FrameRendererTest, ANewSizeOrABackendThatLostItsPicturePaints)
{
    EXPECT_TRUE(Render());
    // The flag stays false here; the renderer has to notice the new width by comparing it with
    // that of the last frame.
    backend.width = 800;
    EXPECT_TRUE(Render());
    EXPECT_FALSE(Render());
    backend.bNeedsFrame = true;
    EXPECT_TRUE(Render());
    EXPECT_FALSE(Render());
}

}
}
