/*
 * Finds the sorted place in a row by binary search and uses it for both placeholders and arriving
 * cards.
 */
#include "motion/KelvorAnimationLocatorSorted.h"

#include "motion/AnimateObject.h"
#include "platform/scene/SceneObject.h"

namespace motion {

using platform::scene::SceneObject;

// Halves the range [low, high) until it is empty; a result of 0 moves low on, which puts the
// newcomer behind its equals. Inserting 4 into 2, 4, 4, 7 tests index 2, then index 3, and returns
// 3.
int KelvorAnimationLocatorSorted::CalculateInsertSiblingIndex(const SceneObject* insert) const
{
    if (!m_SortCompareFunction)
        return -1;
    const SceneObject* row = GetObject();
    std::size_t low = 0;
    std::size_t high = row->GetChildCount();
    while (low != high) {
        const std::size_t middle = low + (high - low) / 2;
        if (m_SortCompareFunction(insert, row->GetChild(middle)) < 0)
            high = middle;
        else
            low = middle + 1;
    }
    return static_cast<int>(high);
}

void KelvorAnimationLocatorSorted::SetPlaceholderParent(SceneObject* placeholder)
{
    if (!placeholder)
        return;
    // Searched before the placeholder joins the row, so it does not compare against itself.
    const int at = CalculateInsertSiblingIndex(placeholder);
    placeholder->SetParent(GetObject(), false);
    // Without a compare function the index is -1, and the placeholder stays where SetParent put
    // it.
    if (at >= 0)
        placeholder->SetSiblingIndex(static_cast<std::size_t>(at));
    placeholder->SetWorldPosition(GetObject()->GetWorldPosition());
}

void KelvorAnimationLocatorSorted::PlaceAnimateObject(AnimateObject* object, bool bSetPosition, bool bSetRotation,
                                                      bool bIgnoreOverride)
{
    // An override that takes the object ends the placement here, so no sorted index is worked out
    // for it.
    if (PlaceOnOverride(object, bSetPosition, bIgnoreOverride))
        return;
    if (object)
        object->PlaceOnAnimationLocator(this, bSetPosition, bSetRotation,
                                        CalculateInsertSiblingIndex(object->GetObject()));
}

std::unique_ptr<platform::scene::Component> KelvorAnimationLocatorSorted::Clone() const
{
    auto copy = std::make_unique<KelvorAnimationLocatorSorted>();
    CopySettingsTo(*copy);
    // CopySettingsTo belongs to the base class and does not know the compare function; without
    // this line a clone would stop sorting.
    copy->m_SortCompareFunction = m_SortCompareFunction;
    return copy;
}

}
