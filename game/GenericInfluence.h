#pragma once

#include "platform/scene/Component.h"

#include <cstdint>

namespace game {

// The influence counts an influence marker carries to a country; they apply when it lands.
class GenericInfluence : public platform::scene::Component
{
public:
    int32_t m_USSRInfluence { 0 };
    int32_t m_USInfluence { 0 };
};

}
