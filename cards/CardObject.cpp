/*
 * Holds the state cards share: instance id, selectable flag and highlight. Copying takes the
 * highlight handle as it is, so a clone points at the original's highlight until RemapReferences
 * has run.
 */
#include "cards/CardObject.h"

#include "motion/DragObject.h"
#include "platform/ui/Image.h"

namespace cards {

CardObject::CardObject(const CardObject& other)
    : platform::ui::UIBehaviour(other)
    , m_CardHighlight(other.m_CardHighlight)
    , m_CardInstanceID(other.m_CardInstanceID)
    , m_bSelectable(other.m_bSelectable)
{ }

void CardObject::RemapReferences(const platform::scene::CloneMap& map)
{
    m_CardHighlight = map.Remap(m_CardHighlight);
}

void CardObject::SetSelectable(bool bSelectable, platform::ui::Color highlightColor)
{
    // Stored before the highlight is looked up, so IsSelectable is right for a card without one
    // too.
    m_bSelectable = bSelectable;
    platform::scene::SceneObject* highlight = m_CardHighlight.Get();
    if (!highlight)
        return;
    if (!bSelectable) {
        highlight->SetActive(false);
        return;
    }
    if (auto* image = highlight->GetComponent<platform::ui::Image>())
        image->SetColor(highlightColor);
    highlight->SetActive(true);
}

void CardObject::SetCardInstanceID(int32_t instanceID)
{
    m_CardInstanceID = instanceID;
    // The drag object gets the same id in 16 bits, the form in which the game options are asked
    // about a card.
    if (auto* drag = GetObject() ? GetObject()->GetComponent<motion::DragObject>() : nullptr)
        drag->SetDragSelectionID(static_cast<uint16_t>(instanceID));
}

}
