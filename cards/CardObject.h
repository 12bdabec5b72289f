#pragma once

#include "platform/scene/Handle.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Color.h"
#include "platform/ui/UIBehaviour.h"

#include <cstdint>

namespace cards {

// What every card on the table has: the instance id the option list and the library's records know
// it by, and a highlight that marks it as selectable. The card view builds on it.
class CardObject : public platform::ui::UIBehaviour
{
public:
    virtual void SetupCallbacks() { }
    // Hides the highlight when not selectable, else tints it and shows it.
    virtual void SetSelectable(bool bSelectable, platform::ui::Color highlightColor);

    int32_t GetCardInstanceID() const { return m_CardInstanceID; }
    void SetCardInstanceID(int32_t instanceID);
    bool IsSelectable() const { return m_bSelectable; }

    platform::scene::Handle<platform::scene::SceneObject> m_CardHighlight;

protected:
    CardObject() = default;
    CardObject(const CardObject& other);
    // Points the copied references into the clone.
    void RemapReferences(const platform::scene::CloneMap& map);

private:
    int32_t m_CardInstanceID { 0 };
    bool m_bSelectable { false };
};

}
