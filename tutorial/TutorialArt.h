#pragma once

#include "platform/scene/Vector.h"
#include "platform/ui/Bitmap.h"
#include "platform/ui/Sprite.h"

#include <cstddef>
#include <memory>

namespace tutorial {

// The lessons' pictures, drawn at run time in the table's style: the panels framed as the popups
// are (a dark face inside a gold rule), and the country arrows in the callouts' orange with a dark
// rim that keeps them readable on any part of the map.
class TutorialArt
{
public:
    // Nine-slice: the rounded corners and the rule keep their size at any panel size.
    static platform::ui::Sprite Panel();
    // The arrow of that direction (in the order of the arrows' names, N first), drawn into a picture
    // of the given size with its tip on the side or corner nearest the country it stands beside.
    static std::shared_ptr<const platform::ui::Bitmap> Arrow(std::size_t direction, int width, int height);
    // Which way that arrow points, in picture rows that run down: N points down, E points left.
    static platform::scene::Vector2 Heading(std::size_t direction);
};

}
