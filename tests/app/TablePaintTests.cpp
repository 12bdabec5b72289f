#include "app/LocalGame.h"
#include "cards/CardArtSet.h"
#include "cards/KelvorCardDefinitions.h"
#include "engine/KelvorLib.h"
#include "engine/KelvorModule.h"
#include "engine/records/SelectionHint.h"
#include "game/GameOptions.h"
#include "game/KelvorDrovik.h"
#include "motion/AnimateObject.h"
#include "motion/AnimationManager.h"
#include "platform/device/Device.h"
#include "platform/render/FrameRenderer.h"
#include "platform/render/OffscreenBackend.h"
#include "platform/render/SoftwarePainter.h"
#include "platform/render/TextRunCache.h"
#include "platform/scene/FrameLoop.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"
#include "platform/store/PreferenceStore.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "scenes/KelvorDrovikScene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <utility>
#include <vector>

namespace app {
namespace {

using engine::records::SelectionHint;
using namespace platform;

constexpr int k_Width = 1280;
constexpr int k_Height = 720;
constexpr double k_Frame = 1.0 / 60.0;

// A local game against the computer in the build's libKelvorLib.so on the game table, rendered as
// the app's window renders it: the frame renderer over the software painter, painting only what
// changed. Beside it, every frame that painted is painted once more, whole, by a painter of its
// own, and the two pictures are compared.
class TablePaint : public ::testing::Test
{
protected:
    void SetUp() override
    {
        engine::KelvorModule::UseModule(KELVOR_BINARY_DIR "/lib/libKelvorLib.so");
        ASSERT_TRUE(m_Game.Start(KELVOR_SOURCE_DIR "/kelvorlib/scripts", 2, 17));
        ui::Canvas::SetScreenSize({ k_Width, k_Height });
        m_Preferences.SetInt(motion::AnimateObject::k_AnimSpeedsKey, 2);
        cards::KelvorCardDefinitions::CreateDefinitions();
        cards::CardArtSet::RegisterArtSets(m_Templates);
        scenes::KelvorDrovikScene::Register(
            m_World.GetSceneManager(),
            { std::filesystem::path(KELVOR_SOURCE_DIR) / "assets", &m_Preferences, &m_Templates, &m_Device });
        ASSERT_NE(m_World.GetSceneManager().LoadScene(scenes::KelvorDrovikScene::k_name), nullptr);
        m_Loop.OnRender = [this] { m_bPainted = m_Renderer.Render(m_World); };
        m_Controller = m_World.Find(game::KelvorDrovik::k_ScenePath)->GetComponent<game::KelvorDrovik>();
        ASSERT_NE(m_Controller, nullptr);
        // The map scene comes in the frames after.
        for (int frame = 0; frame < 60 && !m_Controller->IsInitialized(); ++frame)
            m_Loop.Step(k_Frame);
        ASSERT_TRUE(m_Controller->IsInitialized());
    }
    void TearDown() override
    {
        m_World.GetSceneManager().CancelAll();
        game::GameOptions::Reset();
    }

    bool Settled() const
    {
        const auto* flights = static_cast<const motion::AnimationManager*>(m_Controller->m_AnimationManager.Get());
        return m_Controller->GetEventsRemainingToProcess() == 0 && flights->GetRunningCount() == 0
            && flights->GetQueuedCount() == 0;
    }
    // The first choice that moves the game on, committed at once, as a player answering quickly.
    void Answer()
    {
        if (scene::SceneObject* commit = m_Controller->m_ActionConfirmButton_Commit.Get();
            commit && commit->IsActiveSelf()) {
            engine::KelvorLib::CommitTemporaryMoveBuffer();
            commit->SetActive(false);
            return;
        }
        if (!Settled())
            return;
        const auto options = game::GameOptions::Options();
        for (size_t i = 0; i < options.size(); ++i)
            if (options[i].selectionHint != SelectionHint::CANCEL && options[i].isHidden == 0) {
                game::GameOptions::SelectOption(static_cast<int32_t>(i));
                return;
            }
    }
    // One frame; when it painted, the picture painted by parts must be the one painted whole.
    void StepAndCompare()
    {
        m_Loop.Step(k_Frame);
        if (!m_bPainted)
            return;
        // The frame's layout left every rect where its placement puts it: placing them all again
        // moves nothing by more than the rounding of a moved object's round trip through its
        // anchors.
        std::vector<std::pair<const scene::SceneObject*, scene::Vector3>> placed;
        for (ui::Canvas* canvas : ui::Canvas::RootCanvases(m_World))
            canvas->GetObject()->VisitDepthFirst([&](const scene::SceneObject& object) {
                placed.emplace_back(&object, object.LocalTransform().localPosition);
                return true;
            });
        for (ui::Canvas* canvas : ui::Canvas::RootCanvases(m_World))
            canvas->GetRectTransform()->ApplyPlacement();
        constexpr float k_Rounding = 0.01f;
        for (const auto& [object, position] : placed) {
            const scene::Vector3 now = object->LocalTransform().localPosition;
            if (std::fabs(now.x - position.x) > k_Rounding || std::fabs(now.y - position.y) > k_Rounding) {
                ++m_MisplacedFrames;
                break;
            }
        }
        ++m_PaintedFrames;
        m_Whole.BeginFrame(k_Width, k_Height);
        ui::Canvas::PaintAll(m_World, m_Whole, { k_Width, k_Height });
        m_Whole.EndFrame();
        render::SoftwarePainter& parts = m_Window.GetPainter();
        if (parts.GetFramebuffer().Pixels() != m_Whole.GetFramebuffer().Pixels())
            ++m_DifferentFrames;
        if (!parts.GetPainted().IsWhole())
            ++m_PartlyPaintedFrames;
    }

    LocalGame m_Game;
    store::PreferenceStore m_Preferences { std::filesystem::path("/nonexistent/kelvor-paint-test/preferences.json") };
    cards::CardArtSet::TemplateRegistry m_Templates;
    device::Device m_Device;
    scene::World m_World;
    scene::FrameLoop m_Loop { m_World };
    render::OffscreenBackend m_Window { k_Width, k_Height };
    render::FrameRenderer m_Renderer { m_Window };
    render::TextRunCache m_Text;
    render::SoftwarePainter m_Whole { m_Text };
    game::KelvorDrovik* m_Controller { nullptr };
    bool m_bPainted { false };
    int m_PaintedFrames { 0 };
    int m_PartlyPaintedFrames { 0 };
    int m_DifferentFrames { 0 };
    int m_MisplacedFrames { 0 };
};

TEST_F(TablePaint, ThePictureIsTheSameWhetherPaintedWholeOrByPartsThroughTheSetUpAndHeadline)
{
    // Influence placed, cards flying to the hands and the headline, tracks and prompts changing.
    constexpr int k_Frames = 900;
    for (int frame = 0; frame < k_Frames; ++frame) {
        Answer();
        StepAndCompare();
    }
    EXPECT_GT(m_PaintedFrames, 100);
    EXPECT_EQ(m_DifferentFrames, 0) << "of " << m_PaintedFrames << " painted frames";
    EXPECT_EQ(m_MisplacedFrames, 0) << "of " << m_PaintedFrames << " painted frames";
    // Most changes are small: they were painted by parts, not whole.
    EXPECT_GT(m_PartlyPaintedFrames, m_PaintedFrames / 2);
}

TEST_F(TablePaint, ATableThatWaitsForThePlayerPaintsNothing)
{
    // Until the table asks the player for something and nothing moves any more.
    for (int frame = 0; frame < 600 && !(Settled() && game::GameOptions::OptionCount() > 0); ++frame)
        m_Loop.Step(k_Frame);
    ASSERT_TRUE(Settled() && game::GameOptions::OptionCount() > 0);
    for (int frame = 0; frame < 10; ++frame)
        m_Loop.Step(k_Frame);
    int painted = 0;
    for (int frame = 0; frame < 120; ++frame) {
        m_Loop.Step(k_Frame);
        painted += m_bPainted ? 1 : 0;
    }
    EXPECT_EQ(painted, 0);
}

}
}
