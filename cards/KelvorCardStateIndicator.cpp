/*
 * Shows at most one of an object's state banners, and points the banner handles at the copied
 * objects when the object is cloned.
 */
#include "cards/KelvorCardStateIndicator.h"

namespace cards {

void KelvorCardStateIndicator::SetCardState(int stateIndex)
{
    // An object without a banner list accepts any state and changes nothing.
    if (!m_CardStateIndicators)
        return;
    // Elements count from 0 but states from 1, so state 2 activates element 1 and switches the
    // others off. A negative state, or one past the end, matches no element and hides them all. A
    // handle that resolves to null is skipped but keeps its number.
    for (size_t i = 0; i < m_CardStateIndicators->size(); ++i)
        if (platform::scene::SceneObject* banner = (*m_CardStateIndicators)[i].Get())
            banner->SetActive(static_cast<int>(i) + 1 == stateIndex);
}

void KelvorCardStateIndicator::OnCloned(const platform::scene::CloneMap& map)
{
    // The copy constructor takes over the source's handles, so without this remap the clone would
    // switch the banners of the object it was copied from.
    if (m_CardStateIndicators)
        for (auto& banner : *m_CardStateIndicators)
            banner = map.Remap(banner);
}

}
