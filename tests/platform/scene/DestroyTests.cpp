/*
 * Destroys objects, components and whole scenes at awkward moments, mainly from inside hooks that
 * the frame loop is still running. Callbacks on the probes do the destroying, then the journal
 * shows which hooks ran and the handles show what is gone. Destroy leaves its target in place
 * until the end of the frame, while DestroyImmediate tears it down within the call. Either way
 * OnDestroy must run once and handles to the target must turn empty.
 */
#include "platform/scene/FrameLoop.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"
#include "tests/platform/log/LogCapture.h"
#include "tests/platform/scene/Probe.h"

#include <gtest/gtest.h>

namespace platform::scene {
namespace {

using test::Journal;
using test::Probe;

// Three objects updated in the order a, b, c; tests give them actions.
class Destruction : public ::testing::Test
{
protected:
    Destruction()
    {
        a = Add("A");
        b = Add("B");
        c = Add("C");
    }
    // Turns the first letter of the tag to lower case, so root "B" is found as "/B" but writes
    // "b.Update" to the journal. The name must start with a capital from A to Z.
    Probe* Add(const char* name)
    {
        std::string tag(name);
        tag[0] = static_cast<char>(tag[0] - 'A' + 'a');
        return scene.CreateRoot(name)->AddComponent<Probe>(journal, tag);
    }

    // Declared before the world, and so destroyed after it: probes torn down with the world can
    // still write here.
    Journal journal;
    World world;
    FrameLoop loop { world };
    Scene& scene { world.CreateScene("KelvorDrovik") };
    Probe* a;
    Probe* b;
    Probe* c;
};

TEST_F(Destruction, DeferredDestroyLetsTheFrameFinish)
{
    Handle<SceneObject> target(b->GetObject());
    a->onUpdate = [&](Probe&) { target->Destroy(); };
    loop.Step(0.02);
    // Still updated this frame, gone at its end.
    EXPECT_EQ(journal.Count("b.Update"), 1u);
    EXPECT_EQ(journal.Count("b.LateUpdate"), 1u);
    EXPECT_FALSE(target);
    EXPECT_EQ(world.Find("/B"), nullptr);
    EXPECT_LT(journal.IndexOf("b.OnDisable"), journal.IndexOf("b.OnDestroy"));
    EXPECT_EQ(journal.Count("b.OnDestroy"), 1u);
}

TEST_F(Destruction, ImmediateDestroyOfALaterObjectSkipsIt)
{
    // A handle is needed because it can be tested after the object is gone; the raw pointer c
    // would dangle without any sign of it.
    Handle<Probe> later(c);
    a->onUpdate = [&](Probe&) {
        if (later)
            later->GetObject()->DestroyImmediate();
        EXPECT_FALSE(later);
        EXPECT_EQ(world.Find("/C"), nullptr);
    };
    loop.Step(0.02);
    EXPECT_EQ(journal.Count("c.Update"), 0u);
    EXPECT_EQ(journal.Count("c.OnDestroy"), 1u);
    // b stands between the destroyer and its victim and must still get its turn.
    EXPECT_EQ(journal.Count("b.Update"), 1u);
}

TEST_F(Destruction, ComponentDestroyingItsOwnObjectAtOnceReturnsSafely)
{
    b->onUpdate = [&](Probe& self) {
        self.GetObject()->DestroyImmediate();
        // Torn down, yet still memory: the code after the call runs on a live object.
        EXPECT_FALSE(self.IsActiveAndEnabled());
        EXPECT_EQ(self.Tag(), "b");
    };
    loop.Step(0.02);
    loop.Step(0.02);
    EXPECT_EQ(journal.Count("b.Update"), 1u);
    EXPECT_EQ(journal.Count("b.OnDestroy"), 1u);
    // c comes after b, so two updates in two steps show that the loop did not skip the neighbour
    // of the object that vanished.
    EXPECT_EQ(journal.Count("c.Update"), 2u);
    EXPECT_EQ(scene.GetRootCount(), 2u);
}

TEST_F(Destruction, ComponentRemovingItselfIsGoneAfterTheFrame)
{
    Handle<Probe> self(b);
    b->onUpdate = [](Probe& probe) { probe.Destroy(); };
    // Fetched before the step, since b no longer exists afterwards; only the component goes, its
    // object stays.
    SceneObject* object = b->GetObject();
    loop.Step(0.02);
    EXPECT_FALSE(self);
    EXPECT_EQ(object->GetComponent<Probe>(), nullptr);
    EXPECT_EQ(object->Components().size(), 0u);
    EXPECT_EQ(journal.Count("b.OnDestroy"), 1u);
}

TEST_F(Destruction, ListenerRemovingItselfImmediatelyWhileCalled)
{
    // Unlike Destroy, this takes the component off its object while its own update is still
    // running.
    b->onUpdate = [](Probe& probe) { probe.GetObject()->RemoveComponentImmediate(&probe); };
    SceneObject* object = b->GetObject();
    loop.Step(0.02);
    loop.Step(0.02);
    EXPECT_EQ(object->Components().size(), 0u);
    EXPECT_EQ(journal.Count("b.Update"), 1u);
    EXPECT_EQ(journal.Count("c.Update"), 2u);
}

TEST_F(Destruction, ChildDisableHookDestroyingItsParentAtOnce)
{
    SceneObject* parent = a->GetObject();
    Probe* child = parent->CreateChild("Child")->AddComponent<Probe>(journal, "child");
    parent->CreateChild("Sibling")->AddComponent<Probe>(journal, "sibling");
    // Deactivating the parent disables its children in turn, and this hook destroys the parent in
    // the middle of that walk. The sibling must still be destroyed, and the child that made the
    // call must be destroyed just once.
    child->onDisable = [parent](Probe&) { parent->DestroyImmediate(); };
    Handle<SceneObject> watched(parent);
    parent->SetActive(false);
    EXPECT_FALSE(watched);
    EXPECT_EQ(journal.Count("sibling.OnDestroy"), 1u);
    EXPECT_EQ(journal.Count("child.OnDestroy"), 1u);
}

TEST_F(Destruction, DestroyHooksMayQueueMore)
{
    Handle<SceneObject> last(c->GetObject());
    // Runs while the destruction at the end of the frame is under way; c, queued only now, must go
    // in the same step, which leaves 3 - 2 = 1 root.
    b->onDestroy = [&](Probe&) {
        if (last)
            last->Destroy();
    };
    b->GetObject()->Destroy();
    // A second request for an object already queued must not lead to a second OnDestroy.
    b->GetObject()->Destroy();
    loop.Step(0.02);
    EXPECT_EQ(journal.Count("b.OnDestroy"), 1u);
    EXPECT_FALSE(last);
    EXPECT_EQ(scene.GetRootCount(), 1u);
}

TEST_F(Destruction, UnloadingTheSceneFromItsOwnUpdate)
{
    a->onUpdate = [&](Probe& self) {
        // The running probe belongs to the scene being unloaded, yet must still be able to name
        // its world until its update returns. The fixture's scene reference must not be used after
        // this call.
        world.UnloadScene(scene);
        EXPECT_EQ(self.GetWorld(), &world);
        EXPECT_EQ(world.GetScene("KelvorDrovik"), nullptr);
    };
    loop.Step(0.02);
    EXPECT_EQ(journal.Count("b.Update"), 0u);
    EXPECT_EQ(journal.Count("c.OnDestroy"), 1u);
    EXPECT_TRUE(world.Scenes().empty());
}

TEST_F(Destruction, WorldTeardownDestroysEverythingOnce)
{
    // Lives outside the inner block so that the counts can be read once the local world is gone.
    Journal teardown;
    {
        World local;
        local.CreateScene("One").CreateRoot("X")->AddComponent<Probe>(teardown, "x");
        Scene& two = local.CreateScene("Two");
        Probe* kept = two.CreateRoot("Kept")->AddComponent<Probe>(teardown, "kept");
        local.KeepAcrossLoads(*kept->GetObject());
        // Runs while the world is being destroyed, and checks that kept objects go after those of
        // ordinary scenes.
        kept->onDestroy = [&local](Probe&) { EXPECT_EQ(local.Find("/X"), nullptr); };
    }
    EXPECT_EQ(teardown.Count("x.OnDestroy"), 1u);
    EXPECT_EQ(teardown.Count("kept.OnDestroy"), 1u);
}

TEST_F(Destruction, DestroyOutsideAnySceneIsRefused)
{
    platform::test::LogCapture log;
    SceneObject loose("Loose");
    // An object outside any scene has no world to end a frame for it, and this one lives on the
    // stack, so the request must be dropped with a warning.
    loose.Destroy();
    EXPECT_FALSE(loose.IsDestroyQueued());
    EXPECT_EQ(log.Count(log::ELevel::Warning), 1);
}

}
}
