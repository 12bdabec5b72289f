/*
 * Asks the library in one batch about the cards in the local hand tray and hands its answers to
 * the card manager. Instance ids go out in a buffer of fixed-size records and the answers are read
 * from the same buffer. Slot i belongs to handCards[i] throughout, so the list must keep its order
 * between the two loops.
 */
#include "game/HandPlayability.h"

#include "engine/KelvorLib.h"
#include "engine/records/GameData.h"
#include "game/KelvorDrovik.h"

#include <functional>
#include <span>
#include <vector>

namespace game {

using platform::scene::SceneObject;

namespace {

// Also sizes the buffer: a seventeenth card is not asked about.
constexpr std::size_t k_MaxHandCards = 16;

}

void HandPlayability::Update()
{
    SceneObject* hand = m_Controller.m_LocalPlayerHandTray.Get();
    if (hand == nullptr)
        return;
    IKelvorCardManager* cards = m_Controller.GetCardManager();
    std::vector<SceneObject*> handCards;
    // An inactive child is skipped with its whole subtree.
    const std::function<void(SceneObject&)> collect = [&](SceneObject& object) {
        for (std::size_t i = 0; i < object.GetChildCount(); ++i) {
            SceneObject* child = object.GetChild(i);
            if (!child->IsActiveInHierarchy())
                continue;
            if (cards != nullptr && cards->GetKelvorCard(child) != nullptr && handCards.size() < k_MaxHandCards)
                handCards.push_back(child);
            collect(*child);
        }
    };
    collect(*hand);
    using Record = engine::records::GameData::CardEventResolveState;
    std::vector<std::byte> buffer(k_MaxHandCards * Record::k_Size);
    const auto slot
        = [&buffer](std::size_t i) { return std::span<std::byte>(buffer).subspan(i * Record::k_Size, Record::k_Size); };
    // Without a card manager no card was collected, so neither loop dereferences the null pointer.
    for (std::size_t i = 0; i < handCards.size(); ++i)
        Record { .card_instance_id = cards->GetCardInstanceID(handCards[i]) }.Write(slot(i));
    if (engine::KelvorLib::GetCardEventResolveState(static_cast<int32_t>(handCards.size()), buffer.data()) == 0)
        return;
    for (std::size_t i = 0; i < handCards.size(); ++i) {
        const Record entry = Record::Read(slot(i));
        // A card that left the hand meanwhile keeps its mark.
        if (cards->GetCardInstanceID(handCards[i]) == entry.card_instance_id)
            cards->SetUnplayableIcon(handCards[i], entry.resolve_state, m_Controller.GetGameWorld()->m_Turn);
    }
}

}
