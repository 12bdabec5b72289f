#pragma once

#include "motion/KelvorAnimationLocator.h"

#include <cstdint>
#include <functional>

namespace motion {

// A card locator that keeps its children in the order of a compare function: arriving cards and
// their placeholders drop into their sorted place. Without a function it behaves as a plain card
// locator. The children must already be in compare order.
class KelvorAnimationLocatorSorted : public KelvorAnimationLocator
{
public:
    // Negative when a goes before b.
    using SortCompareFunction
        = std::function<int32_t(const platform::scene::SceneObject* a, const platform::scene::SceneObject* b)>;

    void SetSortCompateFunction(SortCompareFunction compare) { m_SortCompareFunction = std::move(compare); }
    // The first child position that sorts after insert (behind every equal one); -1 without a function.
    int CalculateInsertSiblingIndex(const platform::scene::SceneObject* insert) const;

    void SetPlaceholderParent(platform::scene::SceneObject* placeholder) override;
    void PlaceAnimateObject(AnimateObject* object, bool bSetPosition, bool bSetRotation, bool bIgnoreOverride) override;

    std::unique_ptr<platform::scene::Component> Clone() const override;

private:
    SortCompareFunction m_SortCompareFunction;
};

}
