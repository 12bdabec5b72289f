/*
 * Builds a complete table in code, so that animation tests run without a scene file. The
 * constructor prepares the fake library's answers, hangs the managers, locators and marker
 * templates on the controller and runs one frame; Start() then initialises the controller. A test
 * makes its own changes to answers or prefabs between the two, and afterwards steps frames,
 * usually through StepUntilLanded(). The controller, the card manager and the tests all work on
 * the same animation manager, so its running and queued counts cover cards and markers alike.
 */
#pragma once

#include "GameSceneFixture.h"

#include "board/GenericInfluence.h"
#include "board/MarkerTargetCountry.h"
#include "board/MarkerVictoryPoints.h"
#include "cards/CardArtSet.h"
#include "cards/KelvorCard.h"
#include "cards/KelvorCardDefinitions.h"
#include "cards/KelvorCardManager.h"
#include "motion/AnimateObject.h"
#include "motion/AnimationLocator.h"
#include "motion/AnimationManager.h"
#include "motion/KelvorAnimationLocator.h"

namespace gametest {

using platform::scene::SceneObject;

// The game scene with the table as a scene builder sets it up: the animation manager, the card
// manager over the standard art set on the controller's object, every locator, the card-in-play
// displays, the marker layer and the marker templates. Local player 123 is the USSR with instance
// id 1, the opponent 456 with instance id 2.
class TableScene : public GameScene
{
protected:
    static constexpr int32_t k_LocalInstance = 1;
    static constexpr int32_t k_OpponentInstance = 2;

    TableScene()
    {
        // The answers have to be there before the controller is initialised. The opponent's id is
        // given for a call with the argument 1.
        m_Fake.SetResult("GetLocalPlayerInstanceID", {}, k_LocalInstance);
        m_Fake.SetResult("GetLocalOpponentInstanceID", { 1 }, k_OpponentInstance);
        platform::scene::Scene& scene = *m_Controller->GetObject()->GetScene();
        m_Table = scene.CreateRoot("Table");
        m_Manager = m_Table->AddComponent<motion::AnimationManager>();
        m_Manager->SetDefaultAnimationLayer(m_Table->CreateChild("AnimationLayer"));
        // The speed is stored before the manager receives the preferences, so it finds the value
        // from the start.
        m_Preferences.SetInt(motion::AnimateObject::k_AnimSpeedsKey, 2);
        m_Manager->SetPreferences(&m_Preferences);
        m_Controller->m_AnimationManager = m_Manager;
        cards::CardArtSet::RegisterArtSets(m_Templates);
        // The manager gets the addresses of the registry and the preferences, so both have to be
        // members and not locals of this constructor. The art sets are registered just before.
        m_Cards = m_Controller->GetObject()->AddComponent<cards::KelvorCardManager>(&m_Templates, &m_Preferences);
        m_Cards->m_AnimationManager = m_Manager;
        m_Cards->m_Prefab_CardBack = cards::CardArtSet::CreateCardBack();
        m_Cards->m_Prefab_GlowFull = cards::CardArtSet::CreateGlowFull();
        m_Cards->m_Prefab_GlowHalf = cards::CardArtSet::CreateGlowHalf();
        m_Cards->m_Prefab_CardInPlay = cards::CardArtSet::CreateCardInPlay();
        m_Cards->m_IconBackground_USSR = cards::CardArtSet::CreateIconBackground(engine::records::EPlayer::USSR);
        m_Cards->m_IconBackground_USA = cards::CardArtSet::CreateIconBackground(engine::records::EPlayer::US);

        game::KelvorDrovik& kd = *m_Controller;
        // The places lie apart so that flights have a way to go. Headlines and opponent hands are
        // at x -400 for the USSR and 400 for the US, which lets a test tell the sides apart by x
        // alone.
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
        // Plain locators without a position of their own: they stay at the table's origin and have
        // no card display settings.
        kd.m_CardsInPlayAnnounceLocatorUSSR = Locator("AnnounceUSSR");
        kd.m_CardsInPlayAnnounceLocatorUS = Locator("AnnounceUS");
        kd.m_CardsInPlayDiscardLocatorUSSR = Locator("InPlayDiscardUSSR");
        kd.m_CardsInPlayDiscardLocatorUS = Locator("InPlayDiscardUS");
        kd.m_MagnifyCardLocator = CardLocator("Magnify", { 0, 100, 0 });
        // The one locator here with an explicit display state, since a magnified card is shown in
        // full.
        kd.m_MagnifyCardLocator->GetComponent<motion::KelvorAnimationLocator>()->SetCardDisplayState(
            motion::EKelvorCardDisplayState::DISPLAY_FULL);
        kd.m_MagnifyCardIconLocatorUSSR = Locator("MagnifyIconUSSR");
        kd.m_MagnifyCardIconLocatorUSA = Locator("MagnifyIconUSA");
        kd.m_CardsInPlayDisplayUSSR = m_Table->CreateChild("InPlayUSSR");
        kd.m_CardsInPlayTurnDisplayUSSR = m_Table->CreateChild("InPlayTurnUSSR");
        kd.m_CardsInPlayDisplayUS = m_Table->CreateChild("InPlayUS");
        kd.m_CardsInPlayTurnDisplayUS = m_Table->CreateChild("InPlayTurnUS");
        kd.m_MarkerAnimationLayer = m_Table->CreateChild("Markers");
        kd.m_AnimateInfluenceMarkerPrefab = MarkerTemplate<board::GenericInfluence>("InfluenceMarker");
        kd.m_AnimateVictoryPointsPrefab = MarkerTemplate<board::MarkerVictoryPoints>("VPMarker");
        kd.m_AnimateTargetCountryPrefab = MarkerTemplate<board::MarkerTargetCountry>("TargetMarker");
        // The nested children form the path uGui_HUD/HUD_Upper/VP_Round_Frame/VP_Color/VP_Counter.
        // The names matter, as objects in the scene are looked up by path.
        scene.CreateRoot("uGui_HUD")
            ->CreateChild("HUD_Upper")
            ->CreateChild("VP_Round_Frame")
            ->CreateChild("VP_Color")
            ->CreateChild("VP_Counter")
            ->SetLocalPosition({ 0, 500, 0 });
        // The card manager starts in this frame: the card table and the art set are in before
        // the controller's initialisation asks for the cards.
        Step();
    }

    SceneObject* CardLocator(const std::string& name, platform::scene::Vector3 at)
    {
        SceneObject* object = m_Table->CreateChild(name);
        object->SetLocalPosition(at);
        // Card places start out hidden, so a place that a test finds visible was opened by the
        // controller's own setup.
        object->AddComponent<motion::KelvorAnimationLocator>()->SetHidden(true);
        return object;
    }
    SceneObject* Locator(const std::string& name)
    {
        SceneObject* object = m_Table->CreateChild(name);
        object->AddComponent<motion::AnimationLocator>();
        return object;
    }
    // Makes a free-standing template that belongs to no scene. Every marker needs an
    // AnimateObject, the component the animation manager flies, besides the marker type that
    // carries its values.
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
        // Drops the calls made during initialisation, so that the recorded ones begin with the
        // test's own actions.
        m_Fake.ClearCalls();
    }
    game::GameWorld& World() { return *m_Controller->GetGameWorld(); }
    SceneObject* Card(int32_t number) { return World().GetCardObject(number); }
    // Expects the card to exist; the result is the locator or tray the card currently hangs under.
    SceneObject* Parent(int32_t number) { return Card(number)->GetParent(); }
    // Frames until nothing flies any more; the limit when something still does.
    int StepUntilLanded(int limit = 2000)
    {
        // Steps at least once, even if nothing flies. A landing in the very last frame returns the
        // limit too, so that value alone does not prove that something is still flying.
        for (int frame = 1; frame <= limit; ++frame) {
            Step();
            // The queue counts as well: an announced card has its second leg waiting there, and
            // running flights alone could end the wait at the announcement.
            if (m_Manager->GetRunningCount() == 0 && m_Manager->GetQueuedCount() == 0)
                return frame;
        }
        return limit;
    }

    cards::KelvorCard& View(int32_t number) { return *Card(number)->GetComponent<cards::KelvorCard>(); }

    cards::CardArtSet::TemplateRegistry m_Templates;
    // These point to objects that the scene owns; the constructor sets them and the fixture does
    // not delete them.
    SceneObject* m_Table { nullptr };
    motion::AnimationManager* m_Manager { nullptr };
    cards::KelvorCardManager* m_Cards { nullptr };
};

}
