#pragma once

#include "platform/input/InputQueue.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace support {

// A press and release of the mouse in the middle of the object at path, as a player clicks it, a
// frame (step) after each; the test fails when the object is missing or something covers it.
inline void ClickObject(const platform::scene::World& world, platform::input::InputQueue& input,
                        const std::string& path, const std::function<void()>& step)
{
    platform::scene::SceneObject* object = world.Find(path);
    ASSERT_NE(object, nullptr) << path;
    const auto corners = object->GetComponent<platform::ui::RectTransform>()->GetWorldCorners().corners;
    const platform::scene::Vector2 centre = (corners[0] + corners[2]) * 0.5f;
    platform::scene::SceneObject* hit = platform::ui::EventSystem::Current()->Raycast(centre);
    ASSERT_NE(hit, nullptr) << path;
    EXPECT_EQ(hit->GetPath().rfind(path, 0), 0u) << path << " is covered by " << hit->GetPath();
    input.MouseMove(centre);
    input.MouseDown(centre);
    step();
    input.MouseUp(centre);
    step();
}

}
