#pragma once

#include "cards/CardManager.h"
#include "cards/KelvorCardDefinitions.h"
#include "game/IKelvorCardManager.h"
#include "platform/assets/FactoryRegistry.h"
#include "platform/ui/Sprite.h"

#include <array>
#include <memory>
#include <string_view>

namespace platform::store {
class PreferenceStore;
}

namespace cards {

class KelvorCard;
class KelvorCardInPlay;

// The card factory of the game scene. On start it builds the card table and loads the templates
// of one art set (standard, or deluxe when "Option_CardType" is not 0; always standard in the
// tutorial); then it makes the game's card views on request, display copies that stay out of the
// table, and the card-in-play objects that show a lasting effect with its source card as an icon.
// New cards are made roots of the manager's scene, switched off. It sits on the controller's
// object, which finds it there as its card manager and drives the card views through it.
class KelvorCardManager : public CardManager, public game::IKelvorCardManager
{
public:
    using TemplateRegistry = platform::assets::FactoryRegistry<platform::scene::SceneObject>;

    static constexpr const char* k_CardTypeKey = "Option_CardType";
    static constexpr std::string_view k_StandardFolder = "Cards/Standard";
    static constexpr std::string_view k_DeluxeFolder = "Cards/Deluxe";
    static constexpr int32_t k_CardInPlayDataSize = 256;

    KelvorCardManager(const TemplateRegistry* templates, const platform::store::PreferenceStore* preferences)
        : m_Templates(templates), m_Preferences(preferences)
    { }

    platform::scene::SceneObject* CreateCard(int32_t cardInstanceID, const std::string& cardName) override;
    platform::scene::SceneObject* CreateCardFromDefinitionIndex(int32_t definitionIndex);
    // A display copy for a popup; the caller owns it and the table never knows it.
    platform::scene::SceneObject* CreateTemporaryCard(int32_t cardInstanceID);
    KelvorCardInPlay* CreateCardInPlay(int32_t cardinplayInstanceID, int32_t sourcecardInstanceID);
    // playerSuperpower 0 is the USSR, anything else the USA.
    void SetCardIconBackground(KelvorCard* card, int32_t playerSuperpower) const;
    void SetCardIconBackground(KelvorCardInPlay* cardInPlay, int32_t playerSuperpower) const;

    // The folder the art set was loaded from; empty before the start.
    std::string_view GetLoadedFolder() const { return m_LoadedFolder; }
    const platform::scene::SceneObject* GetCardPrefab(int32_t definitionIndex) const;

    // The controller's card operations, named in scene objects; an object without the component
    // the operation needs is skipped.
    SceneObject* GetCardFromInstanceID(int32_t instanceID, bool bCreate) override
    {
        return CardManager::GetCardFromInstanceID(instanceID, bCreate);
    }
    KelvorCard* GetKelvorCard(SceneObject* cardObject) const override;
    int32_t GetCardInstanceID(const SceneObject* cardObject) const override;
    bool IsCurrentlyDragging(const SceneObject* cardObject) const override;
    void MakeSelectable(SceneObject* cardObject, int32_t selectionHint, bool bSelectable) override;
    void MakeFacedown(SceneObject* cardObject, bool bFacedown) override;
    // resolveState not 0 marks the card unplayable for its event.
    void SetUnplayableIcon(SceneObject* cardObject, int32_t resolveState, int32_t turnNumber) override;
    void UnmagnifyFromIcon(SceneObject* cardObject) override;
    void Magnify(SceneObject* cardObject, bool bTutorialMagnify) override;
    void Unmagnify(SceneObject* cardObject, bool bTutorialUnmagnify, bool bAllowCancelOption) override;
    bool IsMagnifying(const SceneObject* cardObject) const override;
    void SelectCard(SceneObject* cardObject) override;
    SceneObject* CreateCardInPlayObject(int32_t cardInPlayInstanceID, int32_t sourceCardInstanceID) override;
    void SetCardIconBackground(SceneObject* cardInPlay, engine::records::EPlayer side) override;
    SceneObject* GetCardInPlaySourceCard(const SceneObject* cardInPlay) const override;
    void UpdateCardInPlaySelectionState(SceneObject* cardInPlay) override;
    // By type, then side (the local side's before the opponent's), operations and name.
    int32_t CompareTrayEntries(const SceneObject* a, const SceneObject* b,
                               engine::records::EPlayer localSide) const override;

    // Scene data.
    std::shared_ptr<const platform::scene::SceneObject> m_Prefab_CardBack;
    std::shared_ptr<const platform::scene::SceneObject> m_Prefab_GlowFull;
    std::shared_ptr<const platform::scene::SceneObject> m_Prefab_GlowHalf;
    std::shared_ptr<const platform::scene::SceneObject> m_Prefab_CardInPlay;
    platform::ui::Sprite m_IconBackground_USSR;
    platform::ui::Sprite m_IconBackground_USA;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    std::string_view ChooseArtSet() const;
    void LoadArtSet(std::string_view folder);
    // Puts a new object into the manager's scene as a root; none outside a scene.
    platform::scene::SceneObject* AddToScene(std::unique_ptr<platform::scene::SceneObject> object) const;

    const TemplateRegistry* m_Templates { nullptr };
    const platform::store::PreferenceStore* m_Preferences { nullptr };
    std::array<std::unique_ptr<platform::scene::SceneObject>, KelvorCardDefinitions::k_RowCount> m_CardPrefabs {};
    std::string_view m_LoadedFolder;
};

}
