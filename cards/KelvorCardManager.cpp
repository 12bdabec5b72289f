/*
 * Creates the card objects of the scene and lets other code work with them by scene object instead
 * of by component type. Start builds the card table and then loads the templates of one art set;
 * from there an instance id leads to a card number, the number to a template, and the template to
 * a new object handed to the scene. A card in play is cloned from its own template, filled from
 * the library's record and given a source card made along that same path. The tray order is worked
 * out from the card table.
 */
#include "cards/KelvorCardManager.h"

#include "cards/KelvorCard.h"
#include "cards/KelvorCardInPlay.h"
#include "engine/KelvorLib.h"
#include "engine/RecordBuffer.h"
#include "engine/records/GameData.h"
#include "engine/records/InstanceType.h"
#include "game/ICardController.h"
#include "motion/AnimateObject.h"
#include "motion/AnimatePlaceholder.h"
#include "motion/AnimationLocator.h"
#include "platform/scene/Scene.h"
#include "platform/scene/World.h"
#include "platform/store/PreferenceStore.h"

#include <algorithm>
#include <cctype>

namespace cards {

using platform::scene::SceneObject;

void KelvorCardManager::Start()
{
    // The table has to exist first: LoadArtSet finds each template's slot through it, and without
    // it every lookup would give -1 and no template would be kept.
    KelvorCardDefinitions::CreateDefinitions();
    LoadArtSet(ChooseArtSet());
}

void KelvorCardManager::OnDestroy()
{
    for (auto& cardTemplate : m_CardPrefabs)
        cardTemplate.reset();
}

std::string_view KelvorCardManager::ChooseArtSet() const
{
    if (engine::KelvorLib::GetIsTutorialGame() != 0)
        return k_StandardFolder;
    // With no preference store the value is 0, the same as the default passed to GetInt, so
    // standard art is the fallback; any other number selects deluxe.
    const int cardType = m_Preferences ? m_Preferences->GetInt(k_CardTypeKey, 0) : 0;
    return cardType != 0 ? k_DeluxeFolder : k_StandardFolder;
}

void KelvorCardManager::LoadArtSet(std::string_view folder)
{
    m_LoadedFolder = folder;
    // Emptying all slots first keeps the sets from mixing: a card the new folder lacks ends up
    // with no template, not with the one from the old folder.
    for (auto& cardTemplate : m_CardPrefabs)
        cardTemplate.reset();
    if (!m_Templates)
        return;
    // Templates nothing keeps (names the table does not know) go as soon as they are looked at.
    for (const std::string& name : m_Templates->NamesIn(folder)) {
        // Without a slash rfind gives npos, and npos + 1 wraps to 0, so the whole name is taken.
        const std::string_view fileName = std::string_view(name).substr(name.rfind('/') + 1);
        // The first character of the file name is not part of the code: x006 becomes 006 and lands
        // in slot 6. The empty test is needed because substr(1) on an empty view throws.
        const int index = fileName.empty() ? -1 : KelvorCardDefinitions::GetCardIndexFromPrefabName(fileName.substr(1));
        if (index >= 0)
            m_CardPrefabs[static_cast<size_t>(index)] = m_Templates->Create(name);
    }
}

const SceneObject* KelvorCardManager::GetCardPrefab(int32_t definitionIndex) const
{
    // Checks against the fixed row count, not the table. A null result can also mean that the
    // number is valid but the loaded art set has no template for it.
    if (definitionIndex < 0 || definitionIndex >= KelvorCardDefinitions::k_RowCount)
        return nullptr;
    return m_CardPrefabs[static_cast<size_t>(definitionIndex)].get();
}

SceneObject* KelvorCardManager::AddToScene(std::unique_ptr<SceneObject> object) const
{
    // The manager must itself be in a scene. If it is not, the object passed in is destroyed,
    // since this method has taken ownership of it.
    platform::scene::Scene* scene = GetObject() ? GetObject()->GetScene() : nullptr;
    if (!object || !scene)
        return nullptr;
    return scene->AdoptRoot(std::move(object));
}

SceneObject* KelvorCardManager::CreateCard(int32_t cardInstanceID, const std::string&)
{
    // Instance ids of cards are the card number plus 100, so id 106 gives row 6, and an id below
    // 100 gives a negative number and no card. The name argument is not used.
    SceneObject* card = CreateCardFromDefinitionIndex(cardInstanceID - 100);
    if (card)
        FinishCreateCard(card, cardInstanceID);
    return card;
}

SceneObject* KelvorCardManager::CreateCardFromDefinitionIndex(int32_t definitionIndex)
{
    const KelvorCardDefinition* row = KelvorCardDefinitions::GetCardDefinition(definitionIndex);
    if (!row)
        return nullptr;
    SceneObject* object = AddToScene(KelvorCard::CreateFromPrefab(GetCardPrefab(definitionIndex)));
    if (!object)
        return nullptr;
    auto* card = object->GetComponent<KelvorCard>();
    if (!card)
        return object;
    object->SetName("Card: " + row->Name);
    card->SetDefinitionIndex(definitionIndex);
    if (platform::scene::World* world = GetWorld())
        if (SceneObject* controller = world->Find(platform::scene::ObjectPath(game::ICardController::k_ScenePath)))
            card->SetController(controller);
    card->MergeCardbackFromPrefab(m_Prefab_CardBack.get());
    card->MergeCardGlowFullFromPrefab(m_Prefab_GlowFull.get());
    card->MergeCardGlowHalfFromPrefab(m_Prefab_GlowHalf.get());
    card->ShowHalfCard(1);
    return object;
}

SceneObject* KelvorCardManager::CreateTemporaryCard(int32_t cardInstanceID)
{
    return CreateCard(cardInstanceID, CardName(cardInstanceID));
}

KelvorCardInPlay* KelvorCardManager::CreateCardInPlay(int32_t cardinplayInstanceID, int32_t sourcecardInstanceID)
{
    if (!m_Prefab_CardInPlay)
        return nullptr;
    SceneObject* object = AddToScene(m_Prefab_CardInPlay->Clone());
    auto* cardInPlay = object ? object->GetComponent<KelvorCardInPlay>() : nullptr;
    // AddToScene has already put the clone into the scene, so returning null without destroying it
    // would leave behind an object the caller knows nothing of.
    if (!cardInPlay) {
        if (object)
            object->DestroyImmediate();
        return nullptr;
    }

    engine::RecordBuffer buffer(k_CardInPlayDataSize);
    engine::KelvorLib::GetInstanceData(static_cast<int32_t>(engine::records::InstanceType::Cards_InPlay),
                                       cardinplayInstanceID, buffer.Data(), buffer.Size());
    const auto record = buffer.Read<engine::records::GameData::CardInPlayData>();
    cardInPlay->SetCardInPlayInstanceID(cardinplayInstanceID);
    // The count comes from the library's record and is clamped to the list's length: with room for
    // 8 ids, a count of -1 would read none and 20 would read 8. Repeated ids are dropped by
    // AddAbilityInstance.
    for (int32_t i = 0;
         i < std::clamp(record.ability_count, 0, static_cast<int32_t>(record.ability_instance_id_list.size())); ++i)
        cardInPlay->AddAbilityInstance(record.ability_instance_id_list[static_cast<size_t>(i)]);

    SceneObject* source = CreateTemporaryCard(sourcecardInstanceID);
    auto* card = source ? source->GetComponent<KelvorCard>() : nullptr;
    // Lacking a source card does not fail the call: the card in play is returned with its ids set,
    // but without the name and placement below.
    if (!card)
        return cardInPlay;
    object->SetName("[In Play] " + source->GetName());
    cardInPlay->SetSourceCard(card);
    card->MakeFacedown(false);
    auto* locator = object->GetComponent<motion::AnimationLocator>();
    auto* animate = source->GetComponent<motion::AnimateObject>();
    if (locator && animate)
        locator->PlaceAnimateObject(animate, true, false, false);
    else
        source->SetParent(object, false);
    source->SetActive(true);
    return cardInPlay;
}

void KelvorCardManager::SetCardIconBackground(KelvorCard* card, int32_t playerSuperpower) const
{
    if (!card)
        return;
    // 0 selects USSR and any other value USA. An empty sprite leaves the card's present background
    // alone.
    const platform::ui::Sprite& sprite = playerSuperpower != 0 ? m_IconBackground_USA : m_IconBackground_USSR;
    if (!sprite.IsEmpty())
        card->SetIconBackground(sprite, static_cast<engine::records::EPlayer>(playerSuperpower));
}

void KelvorCardManager::SetCardIconBackground(KelvorCardInPlay* cardInPlay, int32_t playerSuperpower) const
{
    if (!cardInPlay)
        return;
    if (auto* card = dynamic_cast<KelvorCard*>(cardInPlay->GetSourceCard()))
        SetCardIconBackground(card, playerSuperpower);
}

namespace {

KelvorCard* CardOf(const SceneObject* cardObject)
{
    return cardObject ? cardObject->GetComponent<KelvorCard>() : nullptr;
}

KelvorCardInPlay* CardInPlayOf(const SceneObject* cardInPlay)
{
    return cardInPlay ? cardInPlay->GetComponent<KelvorCardInPlay>() : nullptr;
}

// Goes from the placeholder mark to the object it stands for and on to that object's card; a break
// anywhere in the chain gives null.
const KelvorCard* PlaceholderCardOf(const SceneObject* entry)
{
    const auto* mark = entry ? entry->GetComponent<motion::AnimatePlaceholder>() : nullptr;
    const motion::AnimateObject* owner = mark ? mark->GetOwner() : nullptr;
    return owner ? CardOf(owner->GetObject()) : nullptr;
}

// The local side's cards sort right after the cards of no side.
int32_t FactionRank(KelvorCardDefinition::ECardFaction faction, engine::records::EPlayer localSide)
{
    // Swaps 1 and 2 for a US player, so USA cards rank 1 and USSR cards 2, while none (0) and
    // neutral (3) keep their places. For any other side the enumerator values already put USSR
    // first.
    if (localSide == engine::records::EPlayer::US) {
        if (faction == KelvorCardDefinition::E_CARDFACTION_USSR)
            return KelvorCardDefinition::E_CARDFACTION_USA;
        if (faction == KelvorCardDefinition::E_CARDFACTION_USA)
            return KelvorCardDefinition::E_CARDFACTION_USSR;
    }
    return faction;
}

int32_t Order(int64_t a, int64_t b)
{
    return a < b ? -1 : a > b ? 1 : 0;
}

// Ignores case, and a name that is the start of a longer one sorts first. Che against Chernobyl*
// runs out of the first name and gives -1; Nasser* against NATO* stops at s and t and also gives
// -1.
int32_t CompareNames(const std::string& a, const std::string& b)
{
    const auto lower = [](char c) { return std::tolower(static_cast<unsigned char>(c)); };
    const auto [ia, ib] = std::ranges::mismatch(a, b, [&](char x, char y) { return lower(x) == lower(y); });
    if (ia == a.end())
        return ib == b.end() ? 0 : -1;
    if (ib == b.end())
        return 1;
    return Order(lower(*ia), lower(*ib));
}

}

KelvorCard* KelvorCardManager::GetKelvorCard(SceneObject* cardObject) const
{
    return CardOf(cardObject);
}

int32_t KelvorCardManager::GetCardInstanceID(const SceneObject* cardObject) const
{
    const KelvorCard* card = CardOf(cardObject);
    return card ? card->GetCardInstanceID() : 0;
}

bool KelvorCardManager::IsCurrentlyDragging(const SceneObject* cardObject) const
{
    const KelvorCard* card = CardOf(cardObject);
    return card && card->IsCurrentlyDragging();
}

void KelvorCardManager::MakeSelectable(SceneObject* cardObject, int32_t selectionHint, bool bSelectable)
{
    if (KelvorCard* card = CardOf(cardObject))
        card->MakeSelectable(static_cast<uint16_t>(selectionHint), bSelectable);
}

void KelvorCardManager::MakeFacedown(SceneObject* cardObject, bool bFacedown)
{
    if (KelvorCard* card = CardOf(cardObject))
        card->MakeFacedown(bFacedown);
}

void KelvorCardManager::SetUnplayableIcon(SceneObject* cardObject, int32_t resolveState, int32_t turnNumber)
{
    if (KelvorCard* card = CardOf(cardObject))
        card->SetUnplayableIcon(resolveState != 0, turnNumber);
}

void KelvorCardManager::UnmagnifyFromIcon(SceneObject* cardObject)
{
    KelvorCard* card = CardOf(cardObject);
    if (!card || !card->IsMagnified())
        return;
    card->UnmagnifyFromIcon();
    card->FinishUnmagnifyFromIcon();
}

void KelvorCardManager::Magnify(SceneObject* cardObject, bool bTutorialMagnify)
{
    if (KelvorCard* card = CardOf(cardObject))
        card->Magnify(bTutorialMagnify);
}

void KelvorCardManager::Unmagnify(SceneObject* cardObject, bool bTutorialUnmagnify, bool bAllowCancelOption)
{
    if (KelvorCard* card = CardOf(cardObject))
        card->Unmagnify(bTutorialUnmagnify, bAllowCancelOption);
}

bool KelvorCardManager::IsMagnifying(const SceneObject* cardObject) const
{
    const KelvorCard* card = CardOf(cardObject);
    return card && card->IsMagnifying();
}

void KelvorCardManager::SelectCard(SceneObject* cardObject)
{
    if (KelvorCard* card = CardOf(cardObject))
        card->SelectCard();
}

SceneObject* KelvorCardManager::CreateCardInPlayObject(int32_t cardInPlayInstanceID, int32_t sourceCardInstanceID)
{
    KelvorCardInPlay* cardInPlay = CreateCardInPlay(cardInPlayInstanceID, sourceCardInstanceID);
    return cardInPlay ? cardInPlay->GetObject() : nullptr;
}

void KelvorCardManager::SetCardIconBackground(SceneObject* cardInPlay, engine::records::EPlayer side)
{
    SetCardIconBackground(CardInPlayOf(cardInPlay), static_cast<int32_t>(side));
}

SceneObject* KelvorCardManager::GetCardInPlaySourceCard(const SceneObject* cardInPlay) const
{
    const KelvorCardInPlay* found = CardInPlayOf(cardInPlay);
    const CardObject* source = found ? found->GetSourceCard() : nullptr;
    return source ? source->GetObject() : nullptr;
}

void KelvorCardManager::UpdateCardInPlaySelectionState(SceneObject* cardInPlay)
{
    if (KelvorCardInPlay* found = CardInPlayOf(cardInPlay))
        found->UpdateSelectionState();
}

int32_t KelvorCardManager::CompareTrayEntries(const SceneObject* a, const SceneObject* b,
                                              engine::records::EPlayer localSide) const
{
    const KelvorCard* cardA = CardOf(a);
    // An entry without a card of its own may be a placeholder, which is then compared through its
    // owner's card.
    const bool bPlaceholder = !cardA && PlaceholderCardOf(a);
    if (bPlaceholder)
        cardA = PlaceholderCardOf(a);
    if (!cardA)
        return 1;
    const KelvorCard* cardB = CardOf(b);
    if (!cardB)
        return bPlaceholder ? -1 : 1;
    const KelvorCardDefinition* rowA = KelvorCardDefinitions::GetCardDefinition(cardA->GetDefinitionIndex());
    const KelvorCardDefinition* rowB = KelvorCardDefinitions::GetCardDefinition(cardB->GetDefinitionIndex());
    if (!rowA || !rowB)
        return 1;
    // Each key decides only when the ones before it are equal, as a result of 0 falls through. For
    // a US player Duck and Cover comes before Fidel* by side, although it has 3 points against 2;
    // Truman Doctrine* comes before Duck and Cover by points, 1 against 3; Duck and Cover comes
    // before Five Year Plan by name.
    if (const int32_t type = Order(rowA->CardType, rowB->CardType))
        return type;
    if (const int32_t side = Order(FactionRank(rowA->Faction, localSide), FactionRank(rowB->Faction, localSide)))
        return side;
    if (const int32_t ops = Order(rowA->OperationsPoints, rowB->OperationsPoints))
        return ops;
    return CompareNames(rowA->Name, rowB->Name);
}

}
