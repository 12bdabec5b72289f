/*
 * Checks the tree of scene objects: lookup by path, sibling order, reparenting and component
 * searches in both directions. The fixture spreads its objects over two scenes and one root kept
 * across loads, so absolute paths have to be resolved over all of them. Each test then edits or
 * queries that tree and reads back paths, positions or order.
 */
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"
#include "tests/platform/log/LogCapture.h"
#include "tests/platform/scene/Probe.h"

#include <gtest/gtest.h>

#include <cmath>

namespace platform::scene {
namespace {

class Hierarchy : public ::testing::Test
{
protected:
    Hierarchy()
    {
        Scene& game = world.CreateScene("KelvorDrovik");
        // The root has the same name as its scene, but paths begin with a root object, so
        // "/KelvorDrovik" means this object and not the scene.
        game.CreateRoot("KelvorDrovik")->CreateChild("Board");
        Scene& hud = world.CreateScene("KelvorDrovikMapAlt");
        SceneObject* lower = hud.CreateRoot("uGui_HUD")->CreateChild("HUD_Lower");
        lower->CreateChild("LogTray");
        lower->CreateChild("Button")->CreateChild("Text");
        world.KeepAcrossLoads(*game.CreateRoot("ScreenManager"));
    }

    // Comes before the world so that it outlives the probes that write to it.
    test::Journal journal;
    World world;
};

TEST_F(Hierarchy, FindsByAbsoluteAndRelativePath)
{
    SceneObject* lower = world.Find("/uGui_HUD/HUD_Lower");
    ASSERT_NE(lower, nullptr);
    struct Case
    {
        // A null start means the path is looked up from the world, and a null expectation means
        // nothing may be found.
        const SceneObject* from;
        const char* path;
        const char* expected;
    };
    // Doubled and trailing slashes are ignored, a leading slash restarts from the roots even when
    // asked of an object, and an empty path gives the object itself. "/LogTray" fails because the
    // first name must be that of a root, and "../../.." fails because it climbs above the root.
    const Case cases[] = {
        { nullptr, "/KelvorDrovik", "/KelvorDrovik" },
        { nullptr, "/uGui_HUD/HUD_Lower/LogTray", "/uGui_HUD/HUD_Lower/LogTray" },
        { nullptr, "/ScreenManager", "/ScreenManager" },
        { nullptr, "/uGui_HUD//HUD_Lower/LogTray/", "/uGui_HUD/HUD_Lower/LogTray" },
        { lower, "Button/Text", "/uGui_HUD/HUD_Lower/Button/Text" },
        { lower, "../HUD_Lower/LogTray", "/uGui_HUD/HUD_Lower/LogTray" },
        { lower, "/KelvorDrovik/Board", "/KelvorDrovik/Board" },
        { lower, "", "/uGui_HUD/HUD_Lower" },
        { nullptr, "/KelvorDrovik/Missing", nullptr },
        { nullptr, "/LogTray", nullptr },
        { nullptr, "/", nullptr },
        { lower, "Button/Text/Deeper", nullptr },
        { lower, "../../..", nullptr },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const SceneObject* found = c.from ? c.from->Find(c.path) : world.Find(c.path);
        if (!c.expected) {
            EXPECT_EQ(found, nullptr);
        } else {
            ASSERT_NE(found, nullptr);
            // Compares the path built from the object found, which also shows that GetPath gives
            // the tidy form of an untidy request.
            EXPECT_EQ(found->GetPath(), c.expected);
        }
    }
}

TEST_F(Hierarchy, RenameChangesWhatPathsFind)
{
    SceneObject* tray = world.Find("/uGui_HUD/HUD_Lower/LogTray");
    // Lookup must go by the current name: the old path stops working at once and the new one finds
    // the same object.
    tray->SetName("Tray");
    EXPECT_EQ(world.Find("/uGui_HUD/HUD_Lower/LogTray"), nullptr);
    EXPECT_EQ(world.Find("/uGui_HUD/HUD_Lower/Tray"), tray);
}

TEST_F(Hierarchy, SiblingIndexMovesWithinTheParent)
{
    SceneObject* lower = world.Find("/uGui_HUD/HUD_Lower");
    SceneObject* a = lower->CreateChild("A");
    SceneObject* tray = lower->Find("LogTray");
    auto names = [&] {
        std::string text;
        for (size_t i = 0; i < lower->GetChildCount(); ++i)
            text += lower->GetChild(i)->GetName() + " ";
        return text;
    };
    EXPECT_EQ(names(), "LogTray Button A ");
    a->SetAsFirstSibling();
    EXPECT_EQ(names(), "A LogTray Button ");
    tray->SetAsLastSibling();
    EXPECT_EQ(names(), "A Button LogTray ");
    // An index past the end is brought back to the last place, which is 2 among three children.
    a->SetSiblingIndex(99);
    EXPECT_EQ(names(), "Button LogTray A ");
    EXPECT_EQ(a->GetSiblingIndex(), 2u);

    Scene& hud = *world.GetScene("KelvorDrovikMapAlt");
    SceneObject* second = hud.CreateRoot("Second");
    // Roots have no parent, so the same call has to reorder them within their scene.
    second->SetAsFirstSibling();
    EXPECT_EQ(hud.GetRoot(0), second);
}

TEST_F(Hierarchy, ReparentKeepsWorldOrLocalPlacement)
{
    Scene& scene = *world.GetScene("KelvorDrovik");
    SceneObject* from = scene.CreateRoot("From");
    from->SetLocalPosition({ 10, 5, 0 });
    from->SetLocalRotationZ(90);
    from->SetLocalScale({ 2, 2, 1 });
    SceneObject* to = scene.CreateRoot("To");
    to->SetLocalPosition({ -3, 4, 1 });
    to->SetLocalScale({ 0.5f, 0.5f, 1 });
    SceneObject* child = from->CreateChild("Child");
    child->SetLocalPosition({ 1, 0, 0 });

    // The local point (1, 0) is scaled by 2 to (2, 0), turned 90 degrees to (0, 2) and moved by
    // (10, 5), which gives (10, 7).
    const Vector3 before = child->GetWorldPosition();
    EXPECT_NEAR(before.x, 10, 1e-4);
    EXPECT_NEAR(before.y, 7, 1e-4);
    // Keeping the world placement means working out new local values: x becomes (10 + 3) / 0.5 =
    // 26, y becomes (7 - 4) / 0.5 = 6, and z becomes 0 - 1 = -1.
    child->SetParent(to, true);
    EXPECT_EQ(child->GetParent(), to);
    const Vector3 kept = child->GetWorldPosition();
    EXPECT_NEAR(kept.x, before.x, 1e-4);
    EXPECT_NEAR(kept.y, before.y, 1e-4);
    EXPECT_NEAR(kept.z, before.z, 1e-4);
    // The world rotation and scale carry over too: a unit step along local x still lands 2 units up.
    const Vector3 step = child->LocalToWorld().Apply({ 1, 0, 0 }) - kept;
    EXPECT_NEAR(step.x, 0, 1e-4);
    EXPECT_NEAR(step.y, 2, 1e-4);

    const Vector3 localUnderTo = child->LocalTransform().localPosition;
    // Without keeping the world placement the local numbers stay and the object moves. The local
    // point (26, 6) becomes (52, 12) when scaled, (-12, 52) when turned and (-2, 57) in the world,
    // far from (10, 7).
    child->SetParent(from, false);
    EXPECT_EQ(child->LocalTransform().localPosition, localUnderTo);
    const Vector3 moved = child->GetWorldPosition();
    EXPECT_GT(std::fabs(moved.x - kept.x) + std::fabs(moved.y - kept.y), 1.0f);
}

TEST_F(Hierarchy, ReparentUnderOwnDescendantIsRefused)
{
    platform::test::LogCapture log;
    SceneObject* lower = world.Find("/uGui_HUD/HUD_Lower");
    SceneObject* text = world.Find("/uGui_HUD/HUD_Lower/Button/Text");
    // Accepting this would make a loop of parents cut off from the scene, so the tree must stay as
    // it was and one error be logged.
    lower->SetParent(text);
    EXPECT_EQ(lower->GetPath(), "/uGui_HUD/HUD_Lower");
    EXPECT_EQ(log.Count(log::ELevel::Error), 1);
}

TEST_F(Hierarchy, DetachChildrenMakesRootsInPlace)
{
    SceneObject* lower = world.Find("/uGui_HUD/HUD_Lower");
    lower->SetLocalPosition({ 100, 50, 0 });
    SceneObject* tray = lower->Find("LogTray");
    tray->SetLocalPosition({ 1, 2, 0 });
    lower->DetachChildren();
    EXPECT_EQ(lower->GetChildCount(), 0u);
    EXPECT_EQ(tray->GetParent(), nullptr);
    EXPECT_EQ(world.Find("/LogTray"), tray);
    // The former parent's offset is folded into the new root: (100, 50) + (1, 2) = (101, 52).
    EXPECT_EQ(tray->GetWorldPosition(), (Vector3 { 101, 52, 0 }));
    // Button became a root with its own child still attached; only the direct children are
    // detached.
    EXPECT_NE(world.Find("/Button/Text"), nullptr);
}

TEST_F(Hierarchy, ComponentsAreFoundOnInBelowAndAbove)
{
    SceneObject* lower = world.Find("/uGui_HUD/HUD_Lower");
    SceneObject* button = lower->Find("Button");
    SceneObject* text = lower->Find("Button/Text");
    SceneObject* tray = lower->Find("LogTray");
    auto* onTray = tray->AddComponent<test::Probe>(journal, "tray");
    auto* onButton = button->AddComponent<test::Probe>(journal, "button");
    auto* onText = text->AddComponent<test::Probe>(journal, "text");

    EXPECT_EQ(button->GetComponent<test::Probe>(), onButton);
    EXPECT_EQ(lower->GetComponent<test::Probe>(), nullptr);
    EXPECT_EQ(lower->GetComponentInChildren<test::Probe>(), onTray);
    // The upward search starts at the object itself, so its own probe is found before the one on
    // its parent.
    EXPECT_EQ(text->GetComponentInParent<test::Probe>(), onText);
    EXPECT_EQ(world.Find("/uGui_HUD")->GetComponentInChildren<test::Probe>(), onTray);
    // Results come depth first in sibling order: LogTray, then Button, then the Text below it.
    EXPECT_EQ(lower->GetComponentsInChildren<test::Probe>(), (std::vector<test::Probe*> { onTray, onButton, onText }));

    // Switching off Button hides Text from the search too, though Text was not switched off
    // itself; passing true brings both back.
    button->SetActive(false);
    EXPECT_EQ(lower->GetComponentsInChildren<test::Probe>(), (std::vector<test::Probe*> { onTray }));
    EXPECT_EQ(lower->GetComponentsInChildren<test::Probe>(true).size(), 3u);
    tray->RemoveComponentImmediate(onTray);
    EXPECT_EQ(lower->GetComponentInChildren<test::Probe>(), nullptr);
    EXPECT_EQ(lower->GetComponentInChildren<test::Probe>(true), onButton);
    // Unlike the downward search, this one finds the probe although Text is inactive through its
    // parent.
    EXPECT_EQ(text->GetComponentInParent<test::Probe>(), onText);
    // No frame is stepped before the next check, so a component must be passed over as soon as
    // Destroy is called on it, not only once it is removed.
    text->GetComponent<test::Probe>()->Destroy();
    EXPECT_EQ(text->GetComponentInParent<test::Probe>(), onButton);
}

}
}
