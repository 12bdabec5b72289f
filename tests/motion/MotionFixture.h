#pragma once

#include "motion/AnimateObject.h"
#include "motion/AnimationLocator.h"
#include "motion/AnimationManager.h"
#include "platform/scene/FrameLoop.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"
#include "platform/store/PreferenceStore.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

namespace motion::testing {

using platform::scene::SceneObject;
using platform::scene::Vector3;

// A game scene with an animation manager and its flight layer, stepped by the frame loop at a
// fixed 1/64 s: at full speed a flight covers 16 units a frame, so timings come out in whole frames.
class MotionFixture : public ::testing::Test
{
protected:
    static constexpr double k_FrameTime = 1.0 / 64.0;

    MotionFixture()
    {
        manager = scene.CreateRoot("KelvorDrovik")->AddComponent<AnimationManager>();
        layer = scene.CreateRoot("AnimationLayer");
        manager->SetDefaultAnimationLayer(layer);
        manager->SetPreferences(&preferences);
        SetSpeedSetting(2);
    }

    void SetSpeedSetting(int setting) { preferences.SetInt(AnimateObject::k_AnimSpeedsKey, setting); }

    // A locator at a place of the world, registered under (index, id) unless index is 0.
    template <typename T = AnimationLocator>
    T* AddLocator(const std::string& name, Vector3 at, int32_t index = 0, int32_t id = 0)
    {
        SceneObject* object = scene.CreateRoot(name);
        object->SetLocalPosition(at);
        T* locator = object->AddComponent<T>();
        if (index != 0)
            manager->SetAnimationLocator(index, id, locator);
        return locator;
    }

    template <typename T = AnimateObject>
    T* AddObject(const std::string& name, Vector3 at, SceneObject* parent = nullptr)
    {
        SceneObject* object = parent ? parent->CreateChild(name) : scene.CreateRoot(name);
        object->SetLocalPosition(at);
        T* moving = object->AddComponent<T>();
        moving->SetAnimationManager(manager);
        return moving;
    }

    void Step(int frames = 1)
    {
        for (int i = 0; i < frames; ++i)
            loop.Step(k_FrameTime);
    }

    // Frames stepped until done() holds (checked after each frame); limit + 1 when it never did.
    int StepUntil(const std::function<bool()>& done, int limit = 2000)
    {
        for (int frame = 1; frame <= limit; ++frame) {
            Step();
            if (done())
                return frame;
        }
        return limit + 1;
    }

    platform::scene::World world;
    platform::scene::Scene& scene { world.CreateScene("KelvorDrovik") };
    platform::scene::FrameLoop loop { world };
    // Never saved: the file only has to be absent.
    platform::store::PreferenceStore preferences { std::filesystem::temp_directory_path()
                                                   / "kelvor-motion-tests-unsaved.json" };
    AnimationManager* manager { nullptr };
    SceneObject* layer { nullptr };
};

}
