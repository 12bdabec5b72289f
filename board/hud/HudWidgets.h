#pragma once

#include "platform/scene/Handle.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Color.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <string>

namespace game {
class IHudController;
}

namespace platform::scene {
class Component;
class World;
}

// Small operations on scene references that may be missing: a missing target is skipped.
namespace hud {

// The component of the in-game controller at its scene path "/KelvorDrovik"; null while the game
// scene has none.
platform::scene::Component* FindController(const platform::scene::World* world);
// The heads-up displays' view of a controller component; null for none.
game::IHudController* AsHudController(platform::scene::Component* controller);

inline void SetShown(const platform::scene::Handle<platform::scene::SceneObject>& object, bool bShown)
{
    if (auto* target = object.Get())
        target->SetActive(bShown);
}

template <typename Widget>
void SetShown(const platform::scene::Handle<Widget>& widget, bool bShown)
{
    if (auto* target = widget.Get(); target != nullptr && target->GetObject() != nullptr)
        target->GetObject()->SetActive(bShown);
}

inline void SetLabel(const platform::scene::Handle<platform::ui::Text>& label, std::string text)
{
    if (auto* target = label.Get())
        target->SetText(std::move(text));
}

inline void SetTint(const platform::scene::Handle<platform::ui::Image>& image, platform::ui::Color color)
{
    if (auto* target = image.Get())
        target->SetColor(color);
}

// The image of a cell object; null for a missing cell or a cell without one.
inline platform::ui::Image* CellImage(const platform::scene::Handle<platform::scene::SceneObject>& cell)
{
    const auto* object = cell.Get();
    return object != nullptr ? object->GetComponent<platform::ui::Image>() : nullptr;
}

// An 8-bit colour of the heads-up layer as the widgets store it.
constexpr platform::ui::Color Rgba8(int r, int g, int b, int a)
{
    return { r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f };
}

// Marks what a side may still reach this turn: the next space race attempts, the military
// operations the DEFCON level asks for.
inline constexpr platform::ui::Color k_Amber = Rgba8(255, 200, 0, 255);

}
