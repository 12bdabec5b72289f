#pragma once

#include "cards/CardObject.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

#include <cstdint>

namespace cards {

// An object on the table that stands for a lasting card effect: the library's instance id of the
// card in play and the card view shown for it.
class CardInPlay : public platform::scene::Component
{
public:
    CardInPlay() = default;
    // A copy (from a template) keeps the instance id, never the source card of the original.
    CardInPlay(const CardInPlay& other)
        : platform::scene::Component(), m_CardInPlayInstanceID(other.m_CardInPlayInstanceID)
    { }

    virtual void UpdateSelectionState() { }

    int32_t GetCardInPlayInstanceID() const { return m_CardInPlayInstanceID; }
    void SetCardInPlayInstanceID(int32_t instanceID) { m_CardInPlayInstanceID = instanceID; }
    CardObject* GetSourceCard() const { return m_SourceCard.Get(); }
    void SetSourceCard(CardObject* card) { m_SourceCard = card; }

private:
    int32_t m_CardInPlayInstanceID { 0 };
    platform::scene::Handle<CardObject> m_SourceCard;
};

}
