/*
 * Follows one copy of a small subtree from Clone, through adoption into a scene, to its first
 * frame. The probes write their lifecycle calls to a shared journal, where the tag of a copy
 * carries an added apostrophe, so calls on originals and copies can be told apart. Handles held by
 * the probes show what happens to references into and out of the subtree.
 */
#include "platform/scene/FrameLoop.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"
#include "tests/platform/scene/Probe.h"

#include <gtest/gtest.h>

namespace platform::scene {
namespace {

using test::Journal;
using test::Probe;

// A component that never goes into clones.
class Unclonable : public Component
{ };

TEST(Clone, CopiesTheSubtreeAndRepointsHandlesIntoTheCopy)
{
    Journal journal;
    World world;
    FrameLoop loop(world);
    Scene& scene = world.CreateScene("KelvorDrovik");
    SceneObject* outside = scene.CreateRoot("Outside");
    SceneObject* card = scene.CreateRoot("Templates")->CreateChild("Card");
    card->SetLocalPosition({ 3, 4, 0 });
    SceneObject* glow = card->CreateChild("Glow");
    glow->SetActive(false);
    SceneObject* label = card->CreateChild("Label");
    Probe* root = card->AddComponent<Probe>(journal, "card");
    // This handle points inside the cloned subtree and must follow into the copy; the one on the
    // label points outside and must keep its target.
    root->reference = Handle<SceneObject>(glow);
    Probe* onLabel = label->AddComponent<Probe>(journal, "label");
    onLabel->reference = Handle<SceneObject>(outside);
    Probe* disabled = label->AddComponent<Probe>(journal, "off");
    disabled->SetEnabled(false);
    card->AddComponent<Unclonable>();
    // Lets the originals start first, so that after the journal is cleared a later "card.Start"
    // could only be a mistaken second start.
    loop.Step(0.02);
    journal.lines.clear();

    std::unique_ptr<SceneObject> copy = card->Clone();
    // Made, re-pointed and awake, but not enabled before it is placed in a scene.
    EXPECT_EQ(journal.lines, (std::vector<std::string> { "card'.Awake", "label'.Awake", "off'.Awake" }));
    EXPECT_EQ(copy->GetParent(), nullptr);
    EXPECT_FALSE(copy->IsActiveInHierarchy());
    EXPECT_EQ(copy->GetComponent<Unclonable>(), nullptr);
    EXPECT_EQ(copy->LocalTransform().localPosition, (Vector3 { 3, 4, 0 }));

    // The caller owns the copy until this call takes it over; from here on only the returned
    // pointer may be used. Adoption enables the copy at once, but Start waits for the next step.
    SceneObject* placed = outside->AdoptChild(std::move(copy));
    Probe* copyRoot = placed->GetComponent<Probe>();
    ASSERT_NE(copyRoot, nullptr);
    EXPECT_EQ(copyRoot->reference.Get(), placed->Find("Glow"));
    EXPECT_NE(copyRoot->reference.Get(), glow);
    EXPECT_FALSE(placed->Find("Glow")->IsActiveSelf());
    const auto labelProbes = placed->Find("Label")->GetComponentsInChildren<Probe>();
    ASSERT_EQ(labelProbes.size(), 2u);
    EXPECT_EQ(labelProbes[0]->reference.Get(), outside);
    EXPECT_FALSE(labelProbes[1]->IsEnabled());
    EXPECT_EQ(journal.Count("card'.OnEnable"), 1u);
    EXPECT_EQ(journal.Count("off'.OnEnable"), 0u);
    EXPECT_FALSE(copyRoot->HasStarted());

    loop.Step(0.02);
    EXPECT_EQ(journal.Count("card'.Start"), 1u);
    EXPECT_EQ(journal.Count("card.Start"), 0u);

    // Had the copy kept pointing at the original glow, its handle would turn empty here too.
    glow->DestroyImmediate();
    EXPECT_FALSE(root->reference);
    EXPECT_TRUE(copyRoot->reference);
}

}
}
