#pragma once

#include <cstdint>

namespace motion {

// Whether a card lying on a locator may be dragged; Selectable: exactly while its selection glow is on.
enum class EKelvorCardDragType : int32_t
{
    Never = 0,
    Always = 1,
    Selectable = 2,
};

}
