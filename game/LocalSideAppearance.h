#pragma once

#include "platform/scene/Handle.h"
#include "platform/scene/SceneObject.h"

#include <cstdint>
#include <optional>

namespace game {

class KelvorDrovik;

// The table in the local side's colours: the trays, the recoloured widgets, the chat panel and the
// action banners, and every animation locator registered again for that side, so that the
// library's locator numbers reach the local side's hand, headline and effect places.
class LocalSideAppearance
{
public:
    explicit LocalSideAppearance(KelvorDrovik& controller) : m_Controller(controller) { }

    void Apply();

private:
    using ObjectHandle = platform::scene::Handle<platform::scene::SceneObject>;

    // Only a locator that takes cards; visible, when given, says whether the local player sees them.
    void RegisterCardLocator(int32_t index, int32_t id, const ObjectHandle& locator, std::optional<bool> visible);
    void RegisterLocator(int32_t index, int32_t id, const ObjectHandle& locator);
    void RegisterLocators();

    KelvorDrovik& m_Controller;
};

}
