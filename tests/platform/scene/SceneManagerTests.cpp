/*
 * Checks how scenes are loaded, replaced and unloaded, both at once and in the background. The
 * fixture registers builders by name; a load runs the builder, whose probe reports to the journal
 * when its object wakes, is enabled, updates or is destroyed. A background load advances with
 * FrameLoop::Step in two stages: the scene is first built and held inactive, then activated in a
 * later step if activation is allowed. Other tests cover objects kept across loads, the order of
 * queued loads, and loads dropped with their world.
 */
#include "platform/scene/FrameLoop.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"
#include "tests/platform/log/LogCapture.h"
#include "tests/platform/scene/Probe.h"

#include <gtest/gtest.h>

namespace platform::scene {
namespace {

using test::Journal;
using test::Probe;

// An app-wide object that asks to outlive its scene as soon as it wakes.
class KeepSelf : public Component
{
protected:
    // Runs while the builder is still adding components, so in a background load the scene is not
    // active yet.
    void Awake() override { GetWorld()->KeepAcrossLoads(*GetObject()); }
};

class Scenes : public ::testing::Test
{
protected:
    // The body runs after the members are initialised, so manager is ready to use. The builders
    // capture name as a pointer, which is sound because the names are string literals.
    Scenes()
    {
        for (const char* name : { "Startup", "StartScreenAlt", "KelvorDrovik", "KelvorDrovikMapAlt" }) {
            manager.Register(name, [this, name](Scene& scene) {
                scene.CreateRoot(std::string("Root_") + name)->AddComponent<Probe>(journal, name);
            });
        }
    }
    // Each name is followed by a space, so expected values end in one. The persistent scene is not
    // among them.
    std::string LoadedNames() const
    {
        std::string names;
        for (const auto& scene : world.Scenes())
            names += scene->GetName() + " ";
        return names;
    }

    // Declared before world so that it still exists when the world's destruction makes probes
    // write OnDestroy.
    Journal journal;
    World world;
    FrameLoop loop { world };
    SceneManager& manager { world.GetSceneManager() };
};

// Each load is reported once its objects are awake, synchronous or not; a listener removed hears no more.
TEST_F(Scenes, ActivationListenersHearEachLoadOnceItsObjectsAreAwake)
{
    std::vector<std::string> heard;
    const int id = manager.AddActivationListener([&](Scene& scene) {
        // A count of exactly one at the moment of the call proves that Awake ran before the
        // listener was told, and not afterwards.
        heard.push_back(scene.GetName() + (journal.Count(scene.GetName() + ".Awake") == 1 ? " awake" : " asleep"));
    });
    manager.LoadScene("Startup");
    manager.LoadSceneAsync("StartScreenAlt");
    for (int i = 0; i < 3; ++i)
        loop.Step(1.0 / 60.0);
    manager.LoadScene("KelvorDrovikMapAlt", ELoadSceneMode::Additive);
    EXPECT_EQ(heard,
              (std::vector<std::string> { "Startup awake", "StartScreenAlt awake", "KelvorDrovikMapAlt awake" }));
    manager.RemoveActivationListener(id);
    manager.LoadScene("KelvorDrovik");
    EXPECT_EQ(heard.size(), 3u);
}

TEST_F(Scenes, SingleReplacesAndAdditiveAdds)
{
    ASSERT_NE(manager.LoadScene("Startup"), nullptr);
    EXPECT_NE(world.Find("/Root_Startup"), nullptr);
    manager.LoadScene("KelvorDrovik");
    EXPECT_EQ(LoadedNames(), "KelvorDrovik ");
    EXPECT_EQ(journal.Count("Startup.OnDestroy"), 1u);
    manager.LoadScene("KelvorDrovikMapAlt", ELoadSceneMode::Additive);
    EXPECT_EQ(LoadedNames(), "KelvorDrovik KelvorDrovikMapAlt ");
    EXPECT_TRUE(manager.UnloadScene("KelvorDrovik"));
    // The first call removed the scene, so a repeat reports false. The persistent scene is refused
    // in the same way.
    EXPECT_FALSE(manager.UnloadScene("KelvorDrovik"));
    EXPECT_FALSE(manager.UnloadScene(World::k_persistentSceneName));
    EXPECT_EQ(LoadedNames(), "KelvorDrovikMapAlt ");
}

TEST_F(Scenes, UnknownSceneIsALoggedMiss)
{
    platform::test::LogCapture log;
    EXPECT_EQ(manager.LoadScene("Credits"), nullptr);
    EXPECT_EQ(manager.LoadSceneAsync("Credits"), nullptr);
    EXPECT_FALSE(manager.IsRegistered("Credits"));
    // One error for each of the two load calls; asking IsRegistered about an unknown name logs
    // none.
    EXPECT_EQ(log.Count(log::ELevel::Error), 2);
}

TEST_F(Scenes, PersistentObjectsSurviveSingleLoads)
{
    manager.LoadScene("Startup");
    SceneObject* screens = world.GetScene("Startup")->CreateRoot("ScreenManager");
    Probe* probe = screens->AddComponent<Probe>(journal, "screens");
    // Keeping a child moves its whole tree: the root ends up in the persistent scene, not just
    // Deep.
    world.KeepAcrossLoads(*screens->CreateChild("Deep"));
    EXPECT_EQ(screens->GetScene(), &world.PersistentScene());
    manager.LoadScene("StartScreenAlt");
    manager.LoadScene("KelvorDrovik");
    EXPECT_EQ(world.Find("/ScreenManager"), screens);
    // No OnDisable means the object was moved while active, not switched off and on again around
    // the loads.
    EXPECT_EQ(journal.Count("screens.OnDisable"), 0u);
    loop.Step(0.02);
    EXPECT_EQ(journal.Count("screens.Update"), 1u);
    EXPECT_TRUE(probe->IsActiveAndEnabled());
}

TEST_F(Scenes, KeptFromAwakeOfASceneStillLoadingMovesOnActivation)
{
    manager.Register("Boot", [this](Scene& scene) {
        SceneObject* screens = scene.CreateRoot("ScreenManager");
        screens->AddComponent<Probe>(journal, "screens");
        screens->CreateChild("Loading")->AddComponent<KeepSelf>();
    });
    auto load = manager.LoadSceneAsync("Boot");
    // The first step only builds the scene. Although KeepSelf has already asked to be kept, the
    // object cannot be found until the second step activates the scene and moves it.
    loop.Step(0.02);
    EXPECT_EQ(world.Find("/ScreenManager"), nullptr);
    loop.Step(0.02);
    SceneObject* screens = world.Find("/ScreenManager");
    ASSERT_NE(screens, nullptr);
    EXPECT_EQ(screens->GetScene(), &world.PersistentScene());
    // The only root has moved to the persistent scene, so Boot is loaded but empty.
    EXPECT_EQ(world.GetScene("Boot")->GetRootCount(), 0u);
    EXPECT_EQ(journal.Count("screens.OnEnable"), 1u);
    manager.LoadScene("StartScreenAlt");
    EXPECT_EQ(world.Find("/ScreenManager"), screens);
    EXPECT_EQ(journal.Count("screens.OnDestroy"), 0u);
}

TEST_F(Scenes, BackgroundLoadWaitsForActivation)
{
    manager.LoadScene("StartScreenAlt");
    auto load = manager.LoadSceneAsync("KelvorDrovik");
    ASSERT_NE(load, nullptr);
    int completed = 0;
    load->OnCompleted = [&](Scene& scene) {
        ++completed;
        EXPECT_EQ(scene.GetName(), "KelvorDrovik");
        // The callback comes after activation, when the new scene's objects can already be found.
        EXPECT_NE(world.Find("/Root_KelvorDrovik"), nullptr);
    };
    // Set before the first step; otherwise the scene would be activated as soon as its turn came.
    load->SetActivationAllowed(false);
    EXPECT_EQ(load->GetProgress(), 0);

    loop.Step(0.02);
    // Built: awake, but neither enabled, updated nor findable, and the old scene still runs.
    EXPECT_FLOAT_EQ(load->GetProgress(), 0.9f);
    EXPECT_EQ(journal.Count("KelvorDrovik.Awake"), 1u);
    EXPECT_EQ(journal.Count("KelvorDrovik.OnEnable"), 0u);
    EXPECT_EQ(world.Find("/Root_KelvorDrovik"), nullptr);
    for (int i = 0; i < 5; ++i)
        loop.Step(0.02);
    EXPECT_FALSE(load->IsDone());
    EXPECT_EQ(journal.Count("KelvorDrovik.Update"), 0u);
    // One update from the step that built the new scene and five from the waiting loop.
    EXPECT_EQ(journal.Count("StartScreenAlt.Update"), 6u);

    load->SetActivationAllowed(true);
    loop.Step(0.02);
    EXPECT_TRUE(load->IsDone());
    EXPECT_EQ(load->GetProgress(), 1);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(LoadedNames(), "KelvorDrovik ");
    // Activated before Update: it runs in the frame it arrives.
    EXPECT_EQ(journal.Count("KelvorDrovik.Update"), 1u);
    loop.Step(0.02);
    EXPECT_EQ(completed, 1);
}

TEST_F(Scenes, BackgroundLoadsRunInTheOrderAsked)
{
    auto game = manager.LoadSceneAsync("KelvorDrovik");
    auto map = manager.LoadSceneAsync("KelvorDrovikMapAlt", ELoadSceneMode::Additive);
    std::vector<std::string> order;
    game->OnCompleted = [&](Scene& scene) { order.push_back(scene.GetName()); };
    map->OnCompleted = [&](Scene& scene) { order.push_back(scene.GetName()); };
    game->SetActivationAllowed(false);
    for (int i = 0; i < 4; ++i)
        loop.Step(0.02);
    // The blocked first load holds up the queue, so the second has not begun even after four
    // steps.
    EXPECT_EQ(map->GetProgress(), 0);
    game->SetActivationAllowed(true);
    for (int i = 0; i < 4; ++i)
        loop.Step(0.02);
    EXPECT_EQ(order, (std::vector<std::string> { "KelvorDrovik", "KelvorDrovikMapAlt" }));
    // Order decides the result: had the additive map arrived first, the single load after it would
    // have removed it again.
    EXPECT_EQ(LoadedNames(), "KelvorDrovik KelvorDrovikMapAlt ");
}

TEST_F(Scenes, LoadFromAnUpdateOfTheSceneItReplaces)
{
    manager.LoadScene("StartScreenAlt");
    Probe* probe = world.Find("/Root_StartScreenAlt")->GetComponent<Probe>();
    // The action belongs to the probe that this load destroys, so the probe's memory must last
    // until the call has returned.
    probe->onUpdate = [&](Probe&) { manager.LoadScene("KelvorDrovik"); };
    loop.Step(0.02);
    EXPECT_EQ(LoadedNames(), "KelvorDrovik ");
    EXPECT_EQ(journal.Count("StartScreenAlt.OnDestroy"), 1u);
}

TEST_F(Scenes, PendingLoadsAreDroppedWithTheWorld)
{
    // Lives outside the block so that it can still be read after the world and its waiting scene
    // are gone.
    Journal dropped;
    {
        World local;
        local.GetSceneManager().Register(
            "KelvorDrovik", [&](Scene& scene) { scene.CreateRoot("R")->AddComponent<Probe>(dropped, "r"); });
        auto load = local.GetSceneManager().LoadSceneAsync("KelvorDrovik");
        load->SetActivationAllowed(false);
        FrameLoop(local).Step(0.02);
        EXPECT_EQ(dropped.Count("r.Awake"), 1u);
    }
    EXPECT_EQ(dropped.Count("r.OnDestroy"), 1u);
    // The scene was built but not activated, so its object goes from Awake straight to OnDestroy.
    EXPECT_EQ(dropped.Count("r.OnEnable"), 0u);
}

}
}
