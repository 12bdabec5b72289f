#pragma once

#include "platform/scene/Component.h"

namespace game {

// A heads-up track that redraws from the state mirror at most once per frame: a change only marks
// it. The four tracks derive from it.
class IHeadsUpTrack : public platform::scene::Component
{
public:
    void SetNeedsUpdate() { m_bNeedsUpdate = true; }

    bool m_bNeedsUpdate { false };
};

}
