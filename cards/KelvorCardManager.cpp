#include "cards/KelvorCardManager.h"

#include "cards/KelvorCard.h"
#include "cards/KelvorCardInPlay.h"
#include "engine/KelvorLib.h"
#include "engine/RecordBuffer.h"
#include "engine/records/GameData.h"
#include "engine/records/InstanceType.h"
#include "game/KelvorDrovik.h"
#include "motion/AnimateObject.h"
#include "motion/AnimationLocator.h"
#include "platform/scene/Scene.h"
#include "platform/scene/World.h"
#include "platform/store/PreferenceStore.h"

#include <algorithm>

namespace cards {

using platform::scene::SceneObject;

void KelvorCardManager::Start()
{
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
    const int cardType = m_Preferences ? m_Preferences->GetInt(k_CardTypeKey, 0) : 0;
    return cardType != 0 ? k_DeluxeFolder : k_StandardFolder;
}

void KelvorCardManager::LoadArtSet(std::string_view folder)
{
    m_LoadedFolder = folder;
    for (auto& cardTemplate : m_CardPrefabs)
        cardTemplate.reset();
    if (!m_Templates)
        return;
    // Templates nothing keeps (names the table does not know) go as soon as they are looked at.
    for (const std::string& name : m_Templates->NamesIn(folder)) {
        const std::string_view fileName = std::string_view(name).substr(name.rfind('/') + 1);
        const int index = fileName.empty() ? -1 : KelvorCardDefinitions::GetCardIndexFromPrefabName(fileName.substr(1));
        if (index >= 0)
            m_CardPrefabs[static_cast<size_t>(index)] = m_Templates->Create(name);
    }
}

const SceneObject* KelvorCardManager::GetCardPrefab(int32_t definitionIndex) const
{
    if (definitionIndex < 0 || definitionIndex >= KelvorCardDefinitions::k_RowCount)
        return nullptr;
    return m_CardPrefabs[static_cast<size_t>(definitionIndex)].get();
}

SceneObject* KelvorCardManager::AddToScene(std::unique_ptr<SceneObject> object) const
{
    platform::scene::Scene* scene = GetObject() ? GetObject()->GetScene() : nullptr;
    if (!object || !scene)
        return nullptr;
    return scene->AdoptRoot(std::move(object));
}

SceneObject* KelvorCardManager::CreateCard(int32_t cardInstanceID, const std::string&)
{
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
        if (SceneObject* controller = world->Find(platform::scene::ObjectPath(game::KelvorDrovik::k_ScenePath)))
            card->SetController(controller->GetComponent<game::KelvorDrovik>());
    card->MergeCardbackFromPrefab(m_Prefab_CardBack.get());
    card->MergeCardGlowFullFromPrefab(m_Prefab_GlowFull.get());
    card->MergeCardGlowHalfFromPrefab(m_Prefab_GlowHalf.get());
    card->ShowHalfCard(1);
    return object;
}

SceneObject* KelvorCardManager::CreateTemporaryCard(int32_t cardInstanceID) { return CreateCard(cardInstanceID, CardName(cardInstanceID)); }

KelvorCardInPlay* KelvorCardManager::CreateCardInPlay(int32_t cardinplayInstanceID, int32_t sourcecardInstanceID)
{
    if (!m_Prefab_CardInPlay)
        return nullptr;
    SceneObject* object = AddToScene(m_Prefab_CardInPlay->Clone());
    auto* cardInPlay = object ? object->GetComponent<KelvorCardInPlay>() : nullptr;
    if (!cardInPlay) {
        if (object)
            object->DestroyImmediate();
        return nullptr;
    }

    engine::RecordBuffer buffer(k_CardInPlayDataSize);
    engine::KelvorLib::GetInstanceData(static_cast<int32_t>(engine::records::InstanceType::Cards_InPlay), cardinplayInstanceID,
                                       buffer.Data(), buffer.Size());
    const auto record = buffer.Read<engine::records::GameData::CardInPlayData>();
    cardInPlay->SetCardInPlayInstanceID(cardinplayInstanceID);
    for (int32_t i = 0; i < std::clamp(record.ability_count, 0, static_cast<int32_t>(record.ability_instance_id_list.size())); ++i)
        cardInPlay->AddAbilityInstance(record.ability_instance_id_list[static_cast<size_t>(i)]);

    SceneObject* source = CreateTemporaryCard(sourcecardInstanceID);
    auto* card = source ? source->GetComponent<KelvorCard>() : nullptr;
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

}
