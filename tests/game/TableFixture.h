#pragma once

#include "GameSceneFixture.h"

#include "board/GenericInfluence.h"
#include "board/MarkerTargetCountry.h"
#include "board/MarkerVictoryPoints.h"
#include "cards/KelvorCard.h"
#include "game/AnimationControl.h"
#include "game/KelvorCardManager.h"
#include "motion/AnimateObject.h"
#include "motion/AnimationLocator.h"
#include "motion/AnimationManager.h"
#include "motion/KelvorAnimationLocator.h"

#include <map>
#include <set>

namespace gametest {

using platform::scene::SceneObject;

// The controller's animation operations carried out by the real animation framework: each call
// finds the framework's component on the scene object it names.
class MotionTable : public motion::AnimationManager, public game::AnimationControl
{
public:
    static motion::AnimateObject* Moving(const SceneObject* object)
    {
        return object != nullptr ? object->GetComponent<motion::AnimateObject>() : nullptr;
    }
    static motion::AnimationLocator* Place(const SceneObject* object)
    {
        return object != nullptr ? object->GetComponent<motion::AnimationLocator>() : nullptr;
    }

    void RemoveAllAnimationLocators() override { motion::AnimationManager::RemoveAllAnimationLocators(); }
    bool SetAnimationLocator(int32_t index, int32_t id, SceneObject* locator) override
    {
        return Place(locator) != nullptr && motion::AnimationManager::SetAnimationLocator(index, id, Place(locator));
    }
    bool RemoveAnimationLocator(int32_t index, int32_t id) override
    {
        return motion::AnimationManager::RemoveAnimationLocator(index, id);
    }
    bool IsCardLocator(const SceneObject* locator) const override
    {
        return locator != nullptr && locator->GetComponent<motion::KelvorAnimationLocator>() != nullptr;
    }
    void SetVisibleToLocalPlayer(SceneObject* locator, bool bVisible) override
    {
        if (auto* cards = locator != nullptr ? locator->GetComponent<motion::KelvorAnimationLocator>() : nullptr)
            cards->SetVisibleToLocalPlayer(bVisible);
    }
    void LinkLocator(SceneObject* locator) override
    {
        if (Place(locator) != nullptr)
            Place(locator)->SetAnimationManager(this);
    }
    void PlaceAnimateObject(SceneObject* locator, SceneObject* object, bool bSetPosition) override
    {
        if (Place(locator) != nullptr && Moving(object) != nullptr)
            Place(locator)->PlaceAnimateObject(Moving(object), bSetPosition, false, false);
    }
    bool HasAnimateObject(const SceneObject* object) const override { return Moving(object) != nullptr; }
    void AttachAnimateObject(SceneObject* object) override { Moving(object)->SetAnimationManager(this); }
    bool StartAnimation(SceneObject* object, int32_t sourceIndex, int32_t sourceID, int32_t destinationIndex,
                        int32_t destinationID, int32_t hint, float pause) override
    {
        return Moving(object) != nullptr
            && motion::AnimationManager::StartAnimation(Moving(object), sourceIndex, sourceID, destinationIndex,
                                                        destinationID, hint, pause);
    }
    bool QueueAnimation(SceneObject* object, int32_t sourceIndex, int32_t sourceID, int32_t destinationIndex,
                        int32_t destinationID, int32_t hint, float pause) override
    {
        return Moving(object) != nullptr
            && motion::AnimationManager::QueueAnimation(Moving(object), sourceIndex, sourceID, destinationIndex,
                                                        destinationID, hint, pause);
    }
    SceneObject* GetPlaceholder(SceneObject* object, bool bCreate) override
    {
        return Moving(object) != nullptr ? Moving(object)->GetPlaceholder(bCreate) : nullptr;
    }
    bool StartAnimationToPlaceholder(SceneObject* object, SceneObject* placeholder, int32_t destinationIndex,
                                     int32_t destinationID, float pause, int32_t ignoreCount) override
    {
        return Moving(object) != nullptr
            && motion::AnimationManager::StartAnimationToPlaceholder(Moving(object), placeholder, destinationIndex,
                                                                     destinationID, pause, ignoreCount);
    }
    void SetAnimateScale(SceneObject* object, float scale) override
    {
        Moving(object)->SetCurrentScale(scale);
        Moving(object)->SetTargetScale(scale);
    }
    void SetDestroyAfterAnimation(SceneObject* object) override { Moving(object)->SetDestroyAfterAnimation(true); }
    bool IgnoreMatchingAnimationEntry(int32_t index, int32_t id) override
    {
        return motion::AnimationManager::IgnoreMatchingAnimationEntry(index, id);
    }
    SceneObject* GetDefaultAnimationLayer() const override
    {
        return motion::AnimationManager::GetDefaultAnimationLayer();
    }
    game::AnimationEntry* GetCurrentAnimationEntry(const SceneObject* object) const override
    {
        return Moving(object) != nullptr ? motion::AnimationManager::GetCurrentAnimationEntry(Moving(object)) : nullptr;
    }
    int32_t GetCurrentAnimationHint(const SceneObject* object) const override
    {
        const auto* entry
            = Moving(object) != nullptr ? motion::AnimationManager::GetCurrentAnimationEntry(Moving(object)) : nullptr;
        return entry != nullptr ? entry->m_AnimationHint : 0;
    }
    int32_t GetCurrentDestinationID(const SceneObject* object) const override
    {
        const auto* entry
            = Moving(object) != nullptr ? motion::AnimationManager::GetCurrentAnimationEntry(Moving(object)) : nullptr;
        return entry != nullptr ? entry->m_DestinationLocatorInstanceID : 0;
    }
    ListenerID AddReachDestinationListener(SceneObject* object, ObjectListener listener) override
    {
        return Moving(object)->AddOnReachDestinationCallback(
            [listener](motion::AnimateObject* moving, motion::AnimationLocator*, motion::AnimationLocator*) {
                listener(moving->GetObject());
            });
    }
    void RemoveReachDestinationListener(SceneObject* object, ListenerID id) override
    {
        if (Moving(object) != nullptr)
            Moving(object)->RemoveOnReachDestinationCallback(static_cast<motion::AnimateObject::CallbackID>(id));
    }
    ListenerID AddEndAnimationListener(SceneObject* object, ObjectListener listener) override
    {
        return Moving(object)->AddOnEndAnimationCallback(
            [listener](motion::AnimateObject* moving, motion::AnimationLocator*, motion::AnimationLocator*) {
                listener(moving->GetObject());
            });
    }
    void RemoveEndAnimationListener(SceneObject* object, ListenerID id) override
    {
        if (Moving(object) != nullptr)
            Moving(object)->RemoveOnEndAnimationCallback(static_cast<motion::AnimateObject::CallbackID>(id));
    }
};

// The game's cards as bare card views that can fly, and card-in-play objects that carry a card
// locator; records what the controller asks of them.
class TestCards : public platform::scene::Component, public game::KelvorCardManager
{
public:
    SceneObject* GetCardFromInstanceID(int32_t instanceID, bool bCreate) override
    {
        if (SceneObject* card = m_Cards[instanceID].Get(); card != nullptr || !bCreate)
            return card;
        SceneObject* card = GetObject()->GetScene()->CreateRoot("Card: " + std::to_string(instanceID));
        card->AddComponent<cards::KelvorCard>()->SetCardInstanceID(instanceID);
        card->AddComponent<motion::AnimateObject>()->SetAnimationManager(m_Manager.Get());
        card->SetActive(false);
        m_Cards[instanceID] = card;
        return card;
    }
    cards::KelvorCard* GetKelvorCard(SceneObject* card) const override
    {
        return card != nullptr ? card->GetComponent<cards::KelvorCard>() : nullptr;
    }
    int32_t GetCardInstanceID(const SceneObject* card) const override
    {
        return card->GetComponent<cards::KelvorCard>()->GetCardInstanceID();
    }
    bool IsCurrentlyDragging(const SceneObject*) const override { return false; }
    void MakeSelectable(SceneObject* card, int32_t, bool bSelectable) override
    {
        if (bSelectable)
            m_Selectable.insert(GetCardInstanceID(card));
        else
            m_Selectable.erase(GetCardInstanceID(card));
    }
    void MakeFacedown(SceneObject* card, bool bFacedown) override { m_Facedown[GetCardInstanceID(card)] = bFacedown; }
    void SetUnplayableIcon(SceneObject* card, int32_t state, int32_t turn) override
    {
        m_Unplayable[GetCardInstanceID(card)] = { state, turn };
    }
    void UnmagnifyFromIcon(SceneObject* card) override { m_Unmagnified.push_back(GetCardInstanceID(card)); }
    SceneObject* CreateCardInPlay(int32_t id, int32_t sourceID) override
    {
        SceneObject* object = GetObject()->GetScene()->CreateRoot("CardInPlay " + std::to_string(id));
        object->AddComponent<motion::KelvorAnimationLocator>();
        m_Sources[object] = GetCardFromInstanceID(sourceID, true);
        return object;
    }
    void SetCardIconBackground(SceneObject* cardInPlay, engine::records::EPlayer side) override
    {
        m_IconSides[cardInPlay->GetName()] = side;
    }
    SceneObject* GetCardInPlaySourceCard(const SceneObject* cardInPlay) const override
    {
        const auto found = m_Sources.find(cardInPlay);
        return found != m_Sources.end() ? found->second.Get() : nullptr;
    }
    void UpdateCardInPlaySelectionState(SceneObject*) override { ++m_SelectionUpdates; }

    platform::scene::Handle<motion::AnimationManager> m_Manager;
    std::map<int32_t, platform::scene::Handle<SceneObject>> m_Cards;
    std::map<const SceneObject*, platform::scene::Handle<SceneObject>> m_Sources;
    std::set<int32_t> m_Selectable;
    std::map<int32_t, bool> m_Facedown;
    std::map<int32_t, std::pair<int32_t, int32_t>> m_Unplayable;
    std::vector<int32_t> m_Unmagnified;
    std::map<std::string, engine::records::EPlayer> m_IconSides;
    int m_SelectionUpdates { 0 };
};

// The game scene with the table: the real animation manager behind the controller's animation
// operations, the test cards on the controller's object, every locator, the card-in-play displays,
// the marker layer and the marker templates. Local player 123 is the USSR with instance id 1,
// the opponent 456 with instance id 2.
class TableScene : public GameScene
{
protected:
    static constexpr int32_t k_LocalInstance = 1;
    static constexpr int32_t k_OpponentInstance = 2;

    TableScene()
    {
        m_Fake.SetResult("GetLocalPlayerInstanceID", {}, k_LocalInstance);
        m_Fake.SetResult("GetLocalOpponentInstanceID", { 1 }, k_OpponentInstance);
        platform::scene::Scene& scene = *m_Controller->GetObject()->GetScene();
        m_Table = scene.CreateRoot("Table");
        m_Manager = m_Table->AddComponent<MotionTable>();
        m_Manager->SetDefaultAnimationLayer(m_Table->CreateChild("AnimationLayer"));
        m_Preferences.SetInt(motion::AnimateObject::k_AnimSpeedsKey, 2);
        m_Manager->SetPreferences(&m_Preferences);
        m_Controller->m_AnimationManager = m_Manager;
        m_Cards = m_Controller->GetObject()->AddComponent<TestCards>();
        m_Cards->m_Manager = m_Manager;

        game::KelvorDrovik& kd = *m_Controller;
        kd.m_CardLimbo = CardLocator("Limbo", { -2000, 0, 0 });
        kd.m_LocalPlayerHandTray = CardLocator("Hand", { 0, -400, 0 });
        kd.m_DrawPileLocator = CardLocator("DrawPile", { -800, 0, 0 });
        kd.m_DiscardedCardsLocator = CardLocator("Discard", { 800, 0, 0 });
        kd.m_DiscardedCardsTray = CardLocator("DiscardTray", { 800, -200, 0 });
        kd.m_RemovedCardsLocator = CardLocator("Removed", { 800, 200, 0 });
        kd.m_RemovedCardsTray = CardLocator("RemovedTray", { 800, 300, 0 });
        kd.m_ResolvingCardsTray = CardLocator("Resolving", { 0, 0, 0 });
        kd.m_RevealedCardsTray = CardLocator("Revealed", { 0, 200, 0 });
        kd.m_AnnouncementCardLocator = CardLocator("Announcement", { 0, 400, 0 });
        kd.m_HeadlineLocatorUSSR = CardLocator("HeadlineUSSR", { -400, 400, 0 });
        kd.m_HeadlineLocatorUS = CardLocator("HeadlineUS", { 400, 400, 0 });
        kd.m_OpponentHandLocatorUSSR = CardLocator("OpponentHandUSSR", { -400, 600, 0 });
        kd.m_OpponentHandLocatorUS = CardLocator("OpponentHandUS", { 400, 600, 0 });
        kd.m_CardsInPlayAnnounceLocatorUSSR = Locator("AnnounceUSSR");
        kd.m_CardsInPlayAnnounceLocatorUS = Locator("AnnounceUS");
        kd.m_CardsInPlayDiscardLocatorUSSR = Locator("InPlayDiscardUSSR");
        kd.m_CardsInPlayDiscardLocatorUS = Locator("InPlayDiscardUS");
        kd.m_MagnifyCardLocator = Locator("Magnify");
        kd.m_CardsInPlayDisplayUSSR = m_Table->CreateChild("InPlayUSSR");
        kd.m_CardsInPlayTurnDisplayUSSR = m_Table->CreateChild("InPlayTurnUSSR");
        kd.m_CardsInPlayDisplayUS = m_Table->CreateChild("InPlayUS");
        kd.m_CardsInPlayTurnDisplayUS = m_Table->CreateChild("InPlayTurnUS");
        kd.m_MarkerAnimationLayer = m_Table->CreateChild("Markers");
        kd.m_AnimateInfluenceMarkerPrefab = MarkerTemplate<board::GenericInfluence>("InfluenceMarker");
        kd.m_AnimateVictoryPointsPrefab = MarkerTemplate<board::MarkerVictoryPoints>("VPMarker");
        kd.m_AnimateTargetCountryPrefab = MarkerTemplate<board::MarkerTargetCountry>("TargetMarker");
        scene.CreateRoot("uGui_HUD")
            ->CreateChild("HUD_Upper")
            ->CreateChild("VP_Round_Frame")
            ->CreateChild("VP_Color")
            ->CreateChild("VP_Counter")
            ->SetLocalPosition({ 0, 500, 0 });
    }

    SceneObject* CardLocator(const std::string& name, platform::scene::Vector3 at)
    {
        SceneObject* object = m_Table->CreateChild(name);
        object->SetLocalPosition(at);
        object->AddComponent<motion::KelvorAnimationLocator>()->SetHidden(true);
        return object;
    }
    SceneObject* Locator(const std::string& name)
    {
        SceneObject* object = m_Table->CreateChild(name);
        object->AddComponent<motion::AnimationLocator>();
        return object;
    }
    template <typename Marker>
    static std::shared_ptr<const SceneObject> MarkerTemplate(const std::string& name)
    {
        auto marker = std::make_shared<SceneObject>(name);
        marker->AddComponent<motion::AnimateObject>();
        marker->AddComponent<Marker>();
        return marker;
    }

    void Start()
    {
        m_Controller->Initialize();
        m_Fake.ClearCalls();
    }
    game::GameWorld& World() { return *m_Controller->GetGameWorld(); }
    SceneObject* Card(int32_t number) { return World().GetCardObject(number); }
    SceneObject* Parent(int32_t number) { return Card(number)->GetParent(); }
    // Frames until nothing flies any more; the limit when something still does.
    int StepUntilLanded(int limit = 2000)
    {
        for (int frame = 1; frame <= limit; ++frame)
        {
            Step();
            if (m_Manager->GetRunningCount() == 0 && m_Manager->GetQueuedCount() == 0)
                return frame;
        }
        return limit;
    }

    SceneObject* m_Table { nullptr };
    MotionTable* m_Manager { nullptr };
    TestCards* m_Cards { nullptr };
};

}
