#pragma once

#include "platform/scene/Color.h"

namespace platform::ui {

using scene::Color;

}
