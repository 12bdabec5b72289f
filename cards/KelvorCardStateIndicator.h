#pragma once

#include "game/ICardStateIndicator.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"
#include "platform/scene/SceneObject.h"

#include <memory>
#include <optional>
#include <vector>

namespace cards {

// The set of state banners the controller puts on an announced card (a coup, a realignment, ...):
// at most one shows at a time. The controller finds it on the announcement's banner copy.
class KelvorCardStateIndicator : public platform::scene::Component, public game::ICardStateIndicator
{
public:
    KelvorCardStateIndicator() = default;
    KelvorCardStateIndicator(const KelvorCardStateIndicator& other)
        : platform::scene::Component(), game::ICardStateIndicator(), m_CardStateIndicators(other.m_CardStateIndicators)
    { }

    // Banner i, counted from 1, shows exactly when i is stateIndex; 0 hides them all.
    void SetCardState(int stateIndex) override;

    std::unique_ptr<platform::scene::Component> Clone() const override
    {
        return std::make_unique<KelvorCardStateIndicator>(*this);
    }
    void OnCloned(const platform::scene::CloneMap& map) override;

    // Set in the scene; none means the object carries no banners.
    std::optional<std::vector<platform::scene::Handle<platform::scene::SceneObject>>> m_CardStateIndicators;
};

}
