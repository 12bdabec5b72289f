/*
 * Checks the lessons' interface callouts in the game scene, at two window sizes. The fixture
 * registers card art and scene, loads the scene and runs a layout pass with the frames it steps,
 * so that positions can be measured. The test magnifies one card, waits until it rests, and then
 * shows the callouts one at a time, comparing the bounds of each with those of the object its
 * marker finds. Both the frame and its label have to lie inside the window.
 */
#include "cards/CardArtSet.h"
#include "cards/KelvorCard.h"
#include "cards/KelvorCardDefinitions.h"
#include "engine/KelvorLib.h"
#include "game/GameOptions.h"
#include "game/IKelvorCardManager.h"
#include "game/KelvorDrovik.h"
#include "platform/scene/FrameLoop.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/World.h"
#include "platform/store/PreferenceStore.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenes/KelvorDrovikScene.h"
#include "tests/support/FakeKelvorLib.h"
#include "tutorial/TutorialCalloutMarker.h"
#include "tutorial/TutorialInterfaceCallouts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace tutorial {
namespace {

using platform::scene::SceneObject;
using platform::scene::Vector2;
using Target = TutorialInterfaceCallout::ETarget;

// Marshall Plan: a card with every part a lesson marks (operations, side, title, event text, the
// removal mark and the period).
constexpr uint16_t k_MarshallPlan = 123;

// Upright bounds in world coordinates, with m_Low no greater than m_High on either axis.
struct Box
{
    Vector2 m_Low;
    Vector2 m_High;
};

// Takes the smallest and largest coordinates over all corners, so the order of the corners does
// not matter. It starts from a real corner, because starting from zero would stretch the box to
// the origin. The object needs a RectTransform, and its children are not measured.
Box BoxOf(const SceneObject& object)
{
    const auto corners = object.GetComponent<platform::ui::RectTransform>()->GetWorldCorners().corners;
    Box box { corners[0], corners[0] };
    for (const Vector2& corner : corners) {
        box.m_Low = { std::min(box.m_Low.x, corner.x), std::min(box.m_Low.y, corner.y) };
        box.m_High = { std::max(box.m_High.x, corner.x), std::max(box.m_High.y, corner.y) };
    }
    return box;
}

// The game scene built from the shipped layouts over a scripted library with no game in it, at a
// window size, with the lessons' interface callouts in it.
class TutorialCalloutsSceneTest : public ::testing::TestWithParam<Vector2>
{
protected:
    TutorialCalloutsSceneTest()
    {
        // The window size, the card definitions and the art templates are all set before the scene
        // is loaded, since the scene is laid out and filled from them.
        platform::ui::Canvas::SetScreenSize(GetParam());
        cards::KelvorCardDefinitions::CreateDefinitions();
        // The lessons mark a card's event text, which the app reads from its localization.
        cards::CardArtSet::RegisterArtSets(m_Templates, [](int) { return std::string("The event of the card."); });
        scenes::KelvorDrovikScene::Register(
            m_World.GetSceneManager(),
            { std::filesystem::path(KELVOR_SOURCE_DIR) / "assets", &m_Preferences, &m_Templates });
        // Laying out on render keeps the corners that BoxOf() reads in line with the latest step.
        m_Loop.OnRender = [this] { platform::ui::Canvas::UpdateAllLayouts(m_World); };
        // An ASSERT returns from its function, which a constructor does not allow, so the load is
        // checked with an EXPECT.
        EXPECT_NE(m_World.GetSceneManager().LoadScene(scenes::KelvorDrovikScene::k_name), nullptr);
        Step(4);
    }
    // The options and the library handlers are static and outlive the fixture. They are cleared
    // here, before the members go, so that the next window size does not start with callbacks from
    // this world.
    ~TutorialCalloutsSceneTest() override
    {
        game::GameOptions::Reset();
        engine::KelvorLib::SetGameOptionsHandler(nullptr);
        engine::KelvorLib::SetSaveDataHandler(nullptr);
    }
    void Step(int frames = 1)
    {
        for (int i = 0; i < frames; ++i)
            m_Loop.Step(1.0 / 60.0);
    }
    game::KelvorDrovik& Controller() const
    {
        return *m_World.Find(game::KelvorDrovik::k_ScenePath)->GetComponent<game::KelvorDrovik>();
    }
    // Edges count as inside: a box that runs from 0 to exactly the window's width still fits.
    bool OnScreen(const Box& box) const
    {
        return box.m_Low.x >= 0 && box.m_Low.y >= 0 && box.m_High.x <= GetParam().x && box.m_High.y <= GetParam().y;
    }

    // Members are destroyed in reverse order, so the loop and the world go first, and the
    // templates, preferences and library that the scene was given outlast them.
    support::FakeKelvorLib m_Fake;
    platform::store::PreferenceStore m_Preferences { std::filesystem::path(
        "/nonexistent/kelvor-callout-test/preferences.json") };
    cards::CardArtSet::TemplateRegistry m_Templates;
    platform::scene::World m_World;
    platform::scene::FrameLoop m_Loop { m_World };
};

TEST_P(TutorialCalloutsSceneTest, EachInterfaceCalloutFramesWhatItMarksWithItsWordsOnScreen)
{
    game::KelvorDrovik& kd = Controller();
    ASSERT_EQ(kd.m_TutorialInterfaceCallouts.size(), TutorialInterfaceCallouts::k_Count);
    game::IKelvorCardManager* cards = kd.GetCardManager();
    ASSERT_NE(cards, nullptr);
    SceneObject* card = cards->GetCardFromInstanceID(k_MarshallPlan, true);
    ASSERT_NE(card, nullptr);
    // A card the library has not dealt shows its back until it is turned up.
    card->GetComponent<cards::KelvorCard>()->DisplayCardBack(false);
    cards->Magnify(card, true);
    // At a sixtieth of a second a frame this is ten seconds, time for the card to finish moving.
    // The two asserts confirm that it is magnified and at rest, as a moving card would shift the
    // targets while they are measured.
    Step(600);
    ASSERT_EQ(kd.m_MagnifiedCard.Get(), card);
    ASSERT_FALSE(cards->IsMagnifying(card));

    for (std::size_t k = 0; k < TutorialInterfaceCallouts::k_Count; ++k) {
        const TutorialInterfaceCallout& callout = TutorialInterfaceCallouts::Table()[k];
        SCOPED_TRACE(callout.m_Type);
        // The types run on without gaps, so one index k finds the table row, its type and its
        // object in the scene.
        EXPECT_EQ(callout.m_Type, TutorialInterfaceCallouts::k_FirstType + static_cast<int32_t>(k));
        SceneObject* entry = kd.m_TutorialInterfaceCallouts[k].Get();
        ASSERT_NE(entry, nullptr);
        EXPECT_FALSE(entry->IsActiveSelf());
        // The ones on a card's parts wait under the lesson's magnify panel for the card.
        EXPECT_EQ(entry->GetParent() == kd.m_TutorialMagnifyCardPanel.Get(), callout.m_Target == Target::MagnifiedCard);
        entry->SetActive(true);
        // The marker needs a frame after being switched on to place itself around its target.
        Step();
        const auto* marker = entry->GetComponent<TutorialCalloutMarker>();
        ASSERT_NE(marker, nullptr);
        const SceneObject* target = marker->FindTarget();
        ASSERT_NE(target, nullptr) << callout.m_Part;
        if (callout.m_Target == Target::MagnifiedCard) {
            // Climbs from the target through its parents to make sure that the part found belongs
            // to the magnified card and not to some other object.
            bool bOnCard = false;
            for (const SceneObject* above = target; above != nullptr; above = above->GetParent())
                bOnCard |= above == card;
            EXPECT_TRUE(bOnCard) << callout.m_Part;
        }
        const Box frame = BoxOf(*entry);
        const Box marked = BoxOf(*target);
        EXPECT_LE(frame.m_Low.x, marked.m_Low.x);
        EXPECT_LE(frame.m_Low.y, marked.m_Low.y);
        EXPECT_GE(frame.m_High.x, marked.m_High.x);
        EXPECT_GE(frame.m_High.y, marked.m_High.y);
        // Snug: the frame is no more than its margin, at any scale, off the element.
        EXPECT_LT(frame.m_High.x - frame.m_Low.x,
                  marked.m_High.x - marked.m_Low.x + 4 * TutorialCalloutMarker::k_Margin);
        EXPECT_TRUE(OnScreen(frame)) << frame.m_Low.x << "," << frame.m_Low.y << " " << frame.m_High.x << ","
                                     << frame.m_High.y;
        // The frame's box covers the callout's own rectangle only, so the label needs a check of
        // its own.
        const SceneObject* label = entry->Find("Label");
        ASSERT_NE(label, nullptr);
        EXPECT_TRUE(OnScreen(BoxOf(*label)));
        EXPECT_EQ(label->GetComponentInChildren<platform::ui::Text>()->GetText(), callout.m_Label);
        // Hidden again so that only one callout is up at a time.
        entry->SetActive(false);
    }
}

// Both sizes have the shape 16:9, and the second is two thirds of the first, so the pair tries the
// callouts at two scales.
INSTANTIATE_TEST_SUITE_P(WindowSizes, TutorialCalloutsSceneTest,
                         ::testing::Values(Vector2 { 1920, 1080 }, Vector2 { 1280, 720 }));

}
}
