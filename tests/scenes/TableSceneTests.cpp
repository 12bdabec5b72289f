#include "scenes/KelvorDrovikScene.h"

#include "board/AutoAnimateRegions.h"
#include "board/Country.h"
#include "board/GenericInfluence.h"
#include "board/TempCountryManager.h"
#include "board/TransformMap.h"
#include "board/hud/HUD_DefconTrack.h"
#include "board/hud/HUD_Lower.h"
#include "board/hud/HUD_PlayerDisplay.h"
#include "board/hud/HUD_SpaceRaceTrack.h"
#include "board/hud/HUD_TurnTrack.h"
#include "board/hud/HUD_VictoryPointTrack.h"
#include "board/hud/ScorePanel.h"
#include "cards/CardArtStyle.h"
#include "cards/KelvorCard.h"
#include "cards/KelvorCardManager.h"
#include "game/EAnimationLocatorIndex.h"
#include "game/IActionPopup_Scoring.h"
#include "game/KelvorDrovik.h"
#include "motion/AnimateObject.h"
#include "motion/AnimationLocator.h"
#include "motion/AnimationManager.h"
#include "motion/DragManager.h"
#include "motion/DragObject.h"
#include "motion/DragTargetZone.h"
#include "motion/InterfaceSelectionHints.h"
#include "motion/KelvorAnimationLocator.h"
#include "motion/KelvorAnimationLocatorSorted.h"
#include "platform/input/InputQueue.h"
#include "platform/scene/Camera.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenes/CardPlacesBuilder.h"
#include "scenes/TableLayout.h"
#include "scenes/TableStart.h"
#include "tests/support/TableSceneWorld.h"
#include "tutorial/TutorialDriver.h"
#include "tutorial/TutorialSteps1.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <map>
#include <optional>
#include <string>

namespace scenes {
namespace {

using game::KelvorDrovik;
using platform::scene::SceneObject;
using ObjectHandle = KelvorDrovik::ObjectHandle;

// The game scene built from the shipped layouts over a scripted library with no game in it: the
// controller initialises on an empty table, which is all the scene's structure needs.
class TableSceneTest : public ::testing::Test, protected support::TableSceneWorld
{
protected:
    KelvorDrovik& Load(int frames = 4)
    {
        EXPECT_NE(m_World.GetSceneManager().LoadScene(KelvorDrovikScene::k_name), nullptr);
        Step(frames);
        return *Controller();
    }
    KelvorDrovik* Controller() const { return Find<KelvorDrovik>(KelvorDrovik::k_ScenePath); }
};

TEST_F(TableSceneTest, TheMapIsAddedAndTheControllerInitialisesOnceItIsIn)
{
    ASSERT_NE(m_World.GetSceneManager().LoadScene(KelvorDrovikScene::k_name), nullptr);
    ASSERT_NE(Controller(), nullptr);
    EXPECT_FALSE(Controller()->IsInitialized());
    EXPECT_EQ(m_World.Find("/MapCanvas"), nullptr);
    Step(4);
    EXPECT_TRUE(Controller()->IsInitialized());
    EXPECT_TRUE(Find<TableStart>(KelvorDrovik::k_ScenePath)->IsMapLoaded());
    // The mirror found the map scene's widgets.
    EXPECT_NE(Controller()->GetGameWorld()->GetCountry(3), nullptr);
    EXPECT_NE(Controller()->GetGameWorld()->GetCountry(86), nullptr);
}

TEST_F(TableSceneTest, EveryPathTheGameLooksUpCarriesItsPart)
{
    Load();
    struct Part
    {
        const char* path;
        std::function<bool(const SceneObject&)> check;
    };
    const auto has
        = []<typename T>(T*) { return [](const SceneObject& object) { return object.GetComponent<T>() != nullptr; }; };
    const auto banner = [](int side) {
        return [side](const SceneObject& object) {
            const auto* display = object.GetComponent<hud::HUD_PlayerDisplay>();
            return display && display->m_PlayerIndex == side;
        };
    };
    const Part parts[] = {
        { "/KelvorDrovik", has(static_cast<game::PopupManager*>(nullptr)) },
        { "/KelvorDrovik", has(static_cast<cards::KelvorCardManager*>(nullptr)) },
        { "/uGui_HUD", has(static_cast<platform::ui::Canvas*>(nullptr)) },
        { "/EventSystem", has(static_cast<platform::ui::EventSystem*>(nullptr)) },
        { "/uGui_HUD/HUD_Upper/VP_Round_Frame", has(static_cast<hud::HUD_TurnTrack*>(nullptr)) },
        { "/uGui_HUD/HUD_Upper/VP_Round_Frame", has(static_cast<hud::HUD_VictoryPointTrack*>(nullptr)) },
        { "/uGui_HUD/HUD_Upper/VP_Round_Frame/VP_Color/VP_Counter", has(static_cast<platform::ui::Text*>(nullptr)) },
        { "/uGui_HUD/HUD_Upper/SpaceRace", has(static_cast<hud::HUD_SpaceRaceTrack*>(nullptr)) },
        { "/uGui_HUD/HUD_Upper/DEFCON_MilOps", has(static_cast<hud::HUD_DefconTrack*>(nullptr)) },
        { "/uGui_HUD/HUD_Upper/Player_L", banner(1) },
        { "/uGui_HUD/HUD_Upper/Player_R", banner(0) },
        { "/uGui_HUD/HUD_Lower", has(static_cast<hud::HUD_Lower*>(nullptr)) },
        { "/uGui_HUD/HUD_Lower/LogTray", [](const SceneObject&) { return true; } },
        { "/MapCanvas/Map/GameMap/CountryWidgets",
          [](const SceneObject& object) { return object.GetChildCount() > 0; } },
    };
    for (const Part& part : parts) {
        const SceneObject* object = m_World.Find(part.path);
        ASSERT_NE(object, nullptr) << part.path;
        EXPECT_TRUE(part.check(*object)) << part.path;
    }
    for (const char* region : KelvorDrovik::k_ScorePanelNames) {
        const auto* panel
            = Find<hud::ScorePanel>(std::string("/MapCanvas/Map/GameMap/RegionScoring/Scoring_") + region);
        ASSERT_NE(panel, nullptr) << region;
        EXPECT_TRUE(panel->m_ImageUSSR && panel->m_ImageUSA) << region;
        EXPECT_GT(panel->m_index, 0) << region;
    }
    for (const char* slot : KelvorDrovikScene::k_PopupSlots)
        EXPECT_NE(m_World.Find(std::string("/uGui_HUD/Popups/PopupArea/") + slot), nullptr) << slot;
}

TEST_F(TableSceneTest, ATutorialGameShowsItsFirstLessonAndTheConfirmButtonStepsOn)
{
    m_Fake.SetResult("GetIsTutorialGame", {}, 1);
    KelvorDrovik& kd = Load();
    auto* driver = kd.GetObject()->GetComponent<tutorial::TutorialDriver>();
    ASSERT_NE(driver, nullptr);
    ASSERT_TRUE(kd.IsTutorialRunning());
    EXPECT_EQ(driver->GetCurrentStepIndex(), 29);
    ASSERT_TRUE(kd.m_TutorialPanelText && kd.m_TutorialPanelText_Label && kd.m_TutorialPanelText_ButtonConfirm);
    EXPECT_TRUE(kd.m_TutorialPanelText->IsActiveInHierarchy());
    EXPECT_EQ(kd.m_TutorialPanelText_Label->GetText(), tutorial::TutorialSteps1::m_TutorialSteps[29].m_TutorialText);
    EXPECT_FALSE(kd.m_TutorialPanelControl->IsActiveSelf());
    ASSERT_TRUE(kd.m_TutorialCalloutCountryPrefab);
    EXPECT_EQ(kd.m_TutorialCalloutCountryPrefab->GetChildCount(), 8u);
    kd.m_TutorialPanelText_ButtonConfirm->GetComponent<platform::ui::Button>()->OnClick.Invoke();
    EXPECT_EQ(driver->GetCurrentStepIndex(), 30);
    EXPECT_EQ(kd.m_TutorialPanelText_Label->GetText(), tutorial::TutorialSteps1::m_TutorialSteps[30].m_TutorialText);
}

TEST_F(TableSceneTest, TheControllerHasEveryReferenceTheSceneProvides)
{
    KelvorDrovik& kd = Load();
    EXPECT_TRUE(kd.m_AnimationManager && kd.m_DragManager && kd.m_lowerHUD);
    EXPECT_TRUE(kd.m_OptionPromptBar && kd.m_OptionPromptBar_Text && kd.m_ActionConfirmButton_None_Text
                && kd.m_ActionConfirmButton_Continue_Text);
    EXPECT_TRUE(kd.m_AnimateInfluenceMarkerPrefab && kd.m_AnimateTargetCountryPrefab && kd.m_AnimateVictoryPointsPrefab
                && kd.m_AnnouncementCardStatePrefab);
    EXPECT_EQ(kd.m_colorizers.size(), 1u);
    const std::pair<const char*, const ObjectHandle*> objects[] = {
        { "buttons None", &kd.m_ActionConfirmButton_None },
        { "Continue", &kd.m_ActionConfirmButton_Continue },
        { "Undo", &kd.m_ActionConfirmButton_Undo },
        { "Commit", &kd.m_ActionConfirmButton_Commit },
        { "DEFCON warning", &kd.m_ActionConfirmButton_DefconWarning },
        { "USSR victory", &kd.m_ActionConfirmButton_VictoryUSSR },
        { "US victory", &kd.m_ActionConfirmButton_VictoryUSA },
        { "in-play USSR", &kd.m_CardsInPlayDisplayUSSR },
        { "in-play turn USSR", &kd.m_CardsInPlayTurnDisplayUSSR },
        { "in-play US", &kd.m_CardsInPlayDisplayUS },
        { "in-play turn US", &kd.m_CardsInPlayTurnDisplayUS },
        { "marker layer", &kd.m_MarkerAnimationLayer },
        { "magnify panel", &kd.m_MagnifyCardPanel },
        { "magnify left", &kd.m_MagnifiedCardButtonLeft },
        { "magnify right", &kd.m_MagnifiedCardButtonRight },
        { "magnify actions", &kd.m_MagnifiedCardActionButtonPanel },
    };
    for (const auto& [name, handle] : objects)
        EXPECT_TRUE(*handle) << name;

    // Card locators: hidden from the local player where the other side's cards lie face down.
    struct CardPlace
    {
        const char* name;
        const ObjectHandle* locator;
        bool bHidden;
        bool bSorted;
    };
    const CardPlace places[] = {
        { "limbo", &kd.m_CardLimbo, true, false },
        { "hand", &kd.m_LocalPlayerHandTray, false, false },
        { "draw pile", &kd.m_DrawPileLocator, true, false },
        { "discard pile", &kd.m_DiscardedCardsLocator, false, false },
        { "discard tray", &kd.m_DiscardedCardsTray, false, true },
        { "removed pile", &kd.m_RemovedCardsLocator, false, false },
        { "removed tray", &kd.m_RemovedCardsTray, false, true },
        { "resolving", &kd.m_ResolvingCardsTray, false, false },
        { "revealed", &kd.m_RevealedCardsTray, true, false },
        { "announcement", &kd.m_AnnouncementCardLocator, false, false },
        { "USSR headline", &kd.m_HeadlineLocatorUSSR, true, false },
        { "US headline", &kd.m_HeadlineLocatorUS, true, false },
        { "USSR hand", &kd.m_OpponentHandLocatorUSSR, true, false },
        { "US hand", &kd.m_OpponentHandLocatorUS, true, false },
        { "magnify", &kd.m_MagnifyCardLocator, false, false },
        { "magnify icon USSR", &kd.m_MagnifyCardIconLocatorUSSR, false, false },
        { "magnify icon USA", &kd.m_MagnifyCardIconLocatorUSA, false, false },
    };
    for (const CardPlace& place : places) {
        SCOPED_TRACE(place.name);
        ASSERT_TRUE(*place.locator);
        const auto* locator = (*place.locator)->GetComponent<motion::KelvorAnimationLocator>();
        ASSERT_NE(locator, nullptr);
        EXPECT_EQ(locator->IsHidden(), place.bHidden);
        EXPECT_EQ(dynamic_cast<const motion::KelvorAnimationLocatorSorted*>(locator) != nullptr, place.bSorted);
    }
    for (const ObjectHandle* plain : { &kd.m_CardsInPlayAnnounceLocatorUSSR, &kd.m_CardsInPlayAnnounceLocatorUS,
                                       &kd.m_CardsInPlayDiscardLocatorUSSR, &kd.m_CardsInPlayDiscardLocatorUS }) {
        ASSERT_TRUE(*plain);
        EXPECT_NE((*plain)->GetComponent<motion::AnimationLocator>(), nullptr);
    }
    // Each action button carries its label and its opponent-event marker where the panel looks.
    ASSERT_FALSE(kd.m_MagnifiedCardActionButtons.empty());
    for (const ObjectHandle& button : kd.m_MagnifiedCardActionButtons) {
        ASSERT_TRUE(button);
        EXPECT_NE(Find<platform::ui::Text>(button->GetPath() + "/Button/Text"), nullptr);
        EXPECT_NE(m_World.Find(button->GetPath() + "/Button/Opp_Event"), nullptr);
    }
}

TEST_F(TableSceneTest, ActionButtonsAndBannersStartHidden)
{
    KelvorDrovik& kd = Load();
    for (const auto* handle :
         { &kd.m_ActionConfirmButton_None, &kd.m_ActionConfirmButton_Continue, &kd.m_ActionConfirmButton_Undo,
           &kd.m_ActionConfirmButton_Commit, &kd.m_ActionConfirmButton_DefconWarning,
           &kd.m_ActionConfirmButton_VictoryUSSR, &kd.m_ActionConfirmButton_VictoryUSA, &kd.m_MagnifyCardPanel })
        EXPECT_FALSE((*handle)->IsActiveSelf()) << (*handle)->GetPath();
}

TEST_F(TableSceneTest, TrayButtonsSwitchTheLowerRow)
{
    Load();
    auto* bar = Find<hud::HUD_Lower>("/uGui_HUD/HUD_Lower");
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->GetCurrentDisplayState(), hud::HUD_Lower::DisplayState::E_HAND_DISPLAY);
    struct Press
    {
        const char* button;
        hud::HUD_Lower::DisplayState state;
        const char* shownRow;
    };
    const Press presses[] = {
        { "DiscardButton", hud::HUD_Lower::DisplayState::E_DISCARD_DISPLAY, "DiscardRow" },
        { "RemovedButton", hud::HUD_Lower::DisplayState::E_REMOVED_DISPLAY, "RemovedRow" },
        { "HandButton", hud::HUD_Lower::DisplayState::E_HAND_DISPLAY, "HandRow" },
    };
    for (const Press& press : presses) {
        SCOPED_TRACE(press.button);
        auto* button = Find<platform::ui::Button>(std::string("/uGui_HUD/HUD_Lower/") + press.button);
        ASSERT_NE(button, nullptr);
        button->OnClick.Invoke();
        EXPECT_EQ(bar->GetCurrentDisplayState(), press.state);
        for (const char* row : { "HandRow", "DiscardRow", "RemovedRow" })
            EXPECT_EQ(m_World.Find(std::string("/uGui_HUD/HUD_Lower/") + row)->IsActiveSelf(),
                      std::string(row) == press.shownRow)
                << row;
    }
}

TEST_F(TableSceneTest, CardsLandingOnAPileEndWhereThePileSendsThem)
{
    KelvorDrovik& kd = Load();
    auto* cards = Find<cards::KelvorCardManager>(KelvorDrovik::k_ScenePath);
    SceneObject* card = cards->GetCardFromInstanceID(121, true);
    ASSERT_NE(card, nullptr);
    auto* moving = card->GetComponent<motion::AnimateObject>();
    const std::pair<const ObjectHandle*, const ObjectHandle*> landings[] = {
        { &kd.m_DiscardedCardsLocator, &kd.m_DiscardedCardsTray },
        { &kd.m_RemovedCardsLocator, &kd.m_RemovedCardsTray },
        { &kd.m_DrawPileLocator, &kd.m_CardLimbo },
        { &kd.m_OpponentHandLocatorUSSR, &kd.m_CardLimbo },
        { &kd.m_OpponentHandLocatorUS, &kd.m_CardLimbo },
        { &kd.m_LocalPlayerHandTray, &kd.m_LocalPlayerHandTray },
    };
    for (const auto& [pile, place] : landings) {
        SCOPED_TRACE((*pile)->GetName());
        (*pile)->GetComponent<motion::AnimationLocator>()->PlaceAnimateObject(moving, true, false, false);
        EXPECT_EQ(card->GetParent(), place->Get());
    }
}

TEST_F(TableSceneTest, EveryDropZoneOfTheTableIsInPlace)
{
    KelvorDrovik& kd = Load();
    // The local side the library's rebuild names.
    const engine::records::EPlayer before = game::GameWorld::m_LocalPlayerSuperpower;
    game::GameWorld::m_LocalPlayerSuperpower = engine::records::EPlayer::USSR;
    kd.SetLocalSuperpowerAppearance();
    game::GameWorld::m_LocalPlayerSuperpower = before;
    auto* drags = static_cast<motion::DragManager*>(kd.m_DragManager.Get());
    // The banners of the local side, the trap popup's discard place and the hand tray; the
    // statecraft zone belongs to the crisis popup while it is open.
    for (int32_t zone = 1; zone <= 13; ++zone) {
        if (zone != motion::InterfaceSelectionHints::E_DRAGTARGET_STATECRAFT)
            EXPECT_NE(drags->GetDragTargetZone(zone), nullptr) << zone;
    }
    EXPECT_EQ(drags->GetDragTargetZone(motion::InterfaceSelectionHints::E_DRAGTARGET_STATECRAFT), nullptr);
    EXPECT_EQ(
        drags->GetDragTargetZone(motion::InterfaceSelectionHints::E_DRAGTARGET_OPS_INFLUENCE)->GetObject()->GetName(),
        "Banner_OpsInfluence_USSR");
}

TEST_F(TableSceneTest, ThePauseButtonAndPanelReachTheController)
{
    KelvorDrovik& controller = Load();
    const auto press = [this](const char* path) {
        SceneObject* object = m_World.Find(path);
        ASSERT_NE(object, nullptr) << path;
        object->GetComponent<platform::ui::Button>()->OnClick.Invoke();
    };
    SceneObject* panel = controller.m_PauseScreen.Get();
    SceneObject* confirm = controller.m_PauseForfeitConfirm.Get();
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(confirm, nullptr);
    EXPECT_FALSE(panel->IsActiveSelf());

    press("/uGui_HUD/ButtonPause");
    EXPECT_TRUE(controller.GetIsPaused());
    EXPECT_TRUE(panel->IsActiveInHierarchy());
    press("/uGui_HUD/PausePanel/Forfeit");
    EXPECT_TRUE(confirm->IsActiveInHierarchy());
    EXPECT_EQ(controller.m_pauseForfeitConfirmText->GetText(), "This will remove the game\nfrom your Game List");
    press("/uGui_HUD/PausePanel/ForfeitConfirm/No");
    EXPECT_FALSE(confirm->IsActiveSelf());
    EXPECT_TRUE(m_Fake.Calls("NetworkForfeitGame").empty());
    press("/uGui_HUD/PausePanel/Resume");
    EXPECT_FALSE(controller.GetIsPaused());
    EXPECT_FALSE(panel->IsActiveSelf());

    press("/uGui_HUD/ButtonPause");
    press("/uGui_HUD/PausePanel/Leave");
    EXPECT_EQ(m_Fake.Calls("ExitCurrentGame").size(), 1u);
    EXPECT_TRUE(controller.HasLeftGame());
}

TEST_F(TableSceneTest, APressOnARegionsScorePanelOpensThatRegionsScoring)
{
    class Scoring : public game::IActionPopup_Scoring
    {
    public:
        void UpdateDisplay(int32_t, int32_t, cards::KelvorCard*, KelvorDrovik&, bool) override { }
        void UpdateDisplayNoCard(int32_t region, KelvorDrovik&) override { m_Regions.push_back(region); }
        std::vector<int32_t> m_Regions;
    };
    KelvorDrovik& controller = Load();
    auto* scoring = m_World.Find("/uGui_HUD/Popups/PopupArea/Scoring")->AddComponent<Scoring>();
    controller.GetPopupManager()->SetPopupSlot(game::EPopups::SCORING, scoring);
    for (const char* region : { "Asia", "SouthEastAsia" }) {
        SceneObject* panel = m_World.Find(std::string("/MapCanvas/Map/GameMap/RegionScoring/Scoring_") + region);
        ASSERT_NE(panel, nullptr) << region;
        panel->GetComponent<platform::ui::Button>()->OnClick.Invoke();
        controller.GetPopupManager()->SetPopup(game::EPopups::NONE);
    }
    EXPECT_EQ(scoring->m_Regions, (std::vector<int32_t> { 2, 7 }));
}

TEST_F(TableSceneTest, TheNoneButtonAnswersTheNoneChoice)
{
    Load();
    m_Fake.QueueOptionList(
        "Choose",
        { engine::records::GameOption { .optionIndex = 0,
                                        .selectionID = 20,
                                        .selectionHint = engine::records::SelectionHint::SELECT_COUP_COUNTRY },
          engine::records::GameOption {
              .optionIndex = 1, .selectionHint = engine::records::SelectionHint::NONE, .optionText = "Pass" } });
    Step(2);
    SceneObject* none = Controller()->m_ActionConfirmButton_None.Get();
    ASSERT_TRUE(none->IsActiveInHierarchy());
    EXPECT_EQ(Controller()->m_ActionConfirmButton_None_Text->GetText(), "Pass");
    none->GetComponent<platform::ui::Button>()->OnClick.Invoke();
    const auto selections = m_Fake.Calls("SelectGameOption");
    ASSERT_EQ(selections.size(), 1u);
    EXPECT_EQ(selections[0].Int(0), 1);
    EXPECT_FALSE(none->IsActiveSelf());
}

TEST_F(TableSceneTest, TheBarsTakeThePointerAndTheMapTakesItBetweenThem)
{
    Load();
    auto* events = Find<platform::ui::EventSystem>("/EventSystem");
    ASSERT_NE(events, nullptr);
    // Screen points, y up from the bottom of the 1920 x 1080 screen.
    const std::pair<platform::scene::Vector2, const char*> points[] = {
        { { 1010, 1080 - 45 }, "/uGui_HUD/HUD_Upper" },
        { { 30, 1080 - 120 }, "/uGui_HUD/HUD_Upper" },
        { { 960, 1080 - 1000 }, "/uGui_HUD/HUD_Lower" },
        { { 960, 1080 - 500 }, "/MapCanvas" },
    };
    for (const auto& [point, root] : points) {
        const SceneObject* hit = events->Raycast(point);
        ASSERT_NE(hit, nullptr) << point.x << "," << point.y;
        EXPECT_EQ(hit->GetPath().rfind(root, 0), 0u) << hit->GetPath();
    }
}

// Where an object is painted, in screen pixels, y up from the bottom of the window.
struct ScreenBox
{
    platform::scene::Vector2 min;
    platform::scene::Vector2 max;

    platform::scene::Vector2 Centre() const { return (min + max) * 0.5f; }
    float Width() const { return max.x - min.x; }
    bool Holds(const ScreenBox& inner) const
    {
        constexpr float k_Slack = 0.5f;
        return inner.min.x >= min.x - k_Slack && inner.min.y >= min.y - k_Slack && inner.max.x <= max.x + k_Slack
            && inner.max.y <= max.y + k_Slack;
    }
};

ScreenBox Painted(const SceneObject& object)
{
    const auto corners = object.GetComponent<platform::ui::RectTransform>()->GetWorldCorners().corners;
    return { corners[0], corners[2] };
}

struct WindowCase
{
    float width;
    float height;
};

// Common windows: 16:9 small and large, the laptop's 1366 x 768, 16:10 screens, a 4:3 screen and
// a 21:9 one.
constexpr WindowCase k_Windows[] = { { 1280, 720 },  { 1366, 768 }, { 1920, 1080 }, { 2560, 1440 },
                                     { 1920, 1200 }, { 1440, 900 }, { 1600, 1200 }, { 2560, 1080 } };

// The table resized as a window is: the canvases and the map take the new size in the next frame.
class ResizedTableTest : public TableSceneTest
{
protected:
    void Resize(WindowCase window)
    {
        m_Window = { window.width, window.height };
        platform::ui::Canvas::SetScreenSize(m_Window);
        Step(2);
    }
    // The band between the heads-up bars where they are painted: under the upper bar, over the
    // row of the pause button, across the window.
    ScreenBox Band() const
    {
        const ScreenBox upper = Painted(*m_World.Find("/uGui_HUD/HUD_Upper"));
        const ScreenBox buttons = Painted(*m_World.Find("/uGui_HUD/ButtonPause"));
        return { { 0, buttons.max.y }, { m_Window.x, upper.min.y } };
    }
    const SceneObject& Widget(int32_t id) const { return *Controller()->GetGameWorld()->GetCountry(id)->GetObject(); }
    bool InBand(int32_t id) const { return Band().Holds(Painted(Widget(id))); }
    // The object that a tap at a screen point reaches, among the widget and its parts.
    bool TapReaches(platform::scene::Vector2 at, const SceneObject& widget) const
    {
        const SceneObject* hit = Find<platform::ui::EventSystem>("/EventSystem")->Raycast(at);
        while (hit && hit != &widget)
            hit = hit->GetParent();
        return hit == &widget;
    }
    platform::scene::Camera& MapCamera() const { return *Find<platform::scene::Camera>("/MapCanvas/Camera"); }
    board::TransformMap& Map() const { return *Find<board::TransformMap>(board::TransformMap::k_ScenePath); }
    // A drag of the pointer by a screen offset (y up), in a few steps, from the window's middle.
    void Drag(platform::scene::Vector2 offset)
    {
        const platform::scene::Vector2 start = m_Window * 0.5f;
        Map().OnDragStart(start);
        for (int step = 1; step <= 4; ++step) {
            Map().OnDrag(start + offset * (static_cast<float>(step) / 4));
            Step();
        }
        Map().OnDragEnd();
        Step();
    }
    // Flies one USSR influence to a country and steps until it lands; between the first frames of
    // the flight, `during` may change the view. The marker's last painted point and the painted
    // point of the side's influence place on the box are returned.
    std::pair<platform::scene::Vector2, platform::scene::Vector2> FlyInfluenceTo(int32_t id,
                                                                                 const std::function<void()>& during)
    {
        KelvorDrovik& controller = *Controller();
        auto* animations = static_cast<motion::AnimationManager*>(controller.m_AnimationManager.Get());
        controller.HandleEventAnimationAddInfluence(0, 0, id, 1, 0);
        EXPECT_EQ(controller.GetMapAnimations().size(), 1u);
        if (controller.GetMapAnimations().size() != 1)
            return {};
        SceneObject* marker = controller.GetMapAnimations()[0].animate_object.Get();
        const SceneObject* slot = controller.GetMapAnimations()[0].destination_transform.Get();
        // The place is the side's influence place on this country's box.
        const SceneObject* owner = slot;
        while (owner && owner != &Widget(id))
            owner = owner->GetParent();
        EXPECT_EQ(owner, &Widget(id));
        Step();
        // The marker's destination stands where the box's place is painted.
        const SceneObject* placeholder = animations->GetPlaceholder(marker, false);
        EXPECT_NEAR(placeholder->GetWorldPosition().x, slot->GetWorldPosition().x, 0.5);
        EXPECT_NEAR(placeholder->GetWorldPosition().y, slot->GetWorldPosition().y, 0.5);
        during();
        platform::scene::Vector2 last = marker->GetWorldPosition().XY();
        for (int frame = 0; frame < 600 && !controller.GetMapAnimations().empty(); ++frame) {
            last = marker->GetWorldPosition().XY();
            Step();
        }
        EXPECT_TRUE(controller.GetMapAnimations().empty());
        return { last, slot->GetWorldPosition().XY() };
    }

    platform::scene::Vector2 m_Window { 1920, 1080 };
};

// At rest the whole map shows between the heads-up bars at any window size: it fills the band's
// height or the window's width, centred in the band, and a tap on any country box that offers a choice reaches
// that box, not a bar, the prompt or a button over the map.
TEST_F(ResizedTableTest, AtRestAtEveryWindowSizeEachBoxShowsBetweenTheBarsAndTakesItsTap)
{
    KelvorDrovik& controller = Load();
    for (int32_t id = 3; id <= 86; ++id)
        controller.GetGameWorld()->GetCountry(id)->SetSelectable(true);
    for (const WindowCase& window : k_Windows) {
        SCOPED_TRACE(testing::Message() << window.width << " x " << window.height);
        Resize(window);
        const ScreenBox band = Band();
        const ScreenBox map = Painted(*m_World.Find("/MapCanvas/Map/GameMap"));
        // The map fills the band's height, or on a narrower window the window's width.
        const bool bFillsHeight
            = std::fabs(map.max.y - band.max.y) <= 0.5f && std::fabs(map.min.y - band.min.y) <= 0.5f;
        const bool bFillsWidth = std::fabs(map.min.x) <= 0.5f && std::fabs(map.max.x - window.width) <= 0.5f;
        EXPECT_TRUE(bFillsHeight || bFillsWidth);
        EXPECT_NEAR(map.Centre().x, window.width / 2, 0.5);
        EXPECT_NEAR(map.Centre().y, band.Centre().y, 0.5);
        EXPECT_TRUE(band.Holds(map));
        for (int32_t id = 3; id <= 86; ++id) {
            const ScreenBox box = Painted(Widget(id));
            EXPECT_TRUE(band.Holds(box)) << id;
            // The middle and near each corner of the box.
            for (const platform::scene::Vector2 weight : { platform::scene::Vector2 { 0.5f, 0.5f },
                                                           { 0.1f, 0.1f },
                                                           { 0.9f, 0.1f },
                                                           { 0.1f, 0.9f },
                                                           { 0.9f, 0.9f } }) {
                const platform::scene::Vector2 at = box.min + (box.max - box.min) * weight;
                EXPECT_TRUE(TapReaches(at, Widget(id))) << id << " at " << at.x << "," << at.y;
            }
        }
    }
}

// Whatever the window's shape, every heads-up part shows whole: the upper bar spans the top edge
// and the lower bar the bottom edge, with nothing left under it; the banners, tracks, buttons and
// the draw pile lie inside the window, the USSR's side and the right-hand buttons as far from the
// right edge as on the reference canvas.
TEST_F(ResizedTableTest, EveryHeadsUpPartShowsInsideTheWindowAtEveryShape)
{
    Load();
    const std::optional<TableLayout> layout = TableLayout::Load(k_Assets / TableLayout::k_AssetPath);
    ASSERT_TRUE(layout);
    for (const WindowCase& window : k_Windows) {
        SCOPED_TRACE(testing::Message() << window.width << " x " << window.height);
        Resize(window);
        const ScreenBox screen { { 0, 0 }, m_Window };
        const float scale = Find<platform::ui::Canvas>("/uGui_HUD")->GetScaleFactor();
        const ScreenBox upper = Painted(*m_World.Find("/uGui_HUD/HUD_Upper"));
        const ScreenBox lower = Painted(*m_World.Find("/uGui_HUD/HUD_Lower"));
        EXPECT_NEAR(upper.max.y, window.height, 0.5);
        EXPECT_NEAR(lower.min.y, 0, 0.5);
        for (const ScreenBox& bar : { upper, lower }) {
            EXPECT_NEAR(bar.min.x, 0, 0.5);
            EXPECT_NEAR(bar.max.x, window.width, 0.5);
        }
        for (const char* path :
             { "HUD_Upper/Player_L", "HUD_Upper/VP_Round_Frame", "HUD_Upper/SpaceRace", "HUD_Upper/DEFCON_MilOps",
               "HUD_Upper/Player_R", "HUD_Lower/HandButton", "HUD_Lower/DrawPile", "ButtonUndo", "ButtonNone",
               "PromptBar", "ButtonCommit", "ButtonContinue", "ButtonPause", "DefconWarning", "Table/HeadlineUSSR" }) {
            const ScreenBox part = Painted(*m_World.Find(std::string("/uGui_HUD/") + path));
            EXPECT_TRUE(screen.Holds(part)) << path;
            EXPECT_GT(part.Width(), 0) << path;
        }
        // The right-hand parts keep their distance to the right edge, the button row its distance
        // over the lower bar, as on the reference canvas.
        for (const auto& [path, place] :
             { std::pair { "HUD_Upper/Player_R", "Player_R" }, std::pair { "HUD_Lower/DrawPile", "DrawPile" },
               std::pair { "ButtonPause", "Button_Pause" }, std::pair { "Table/HeadlineUSSR", "HeadlineUSSR" } }) {
            const TableLayout::Rect& rect = layout->Get(place);
            const float margin = TableLayout::k_Width - rect.x - rect.width;
            EXPECT_NEAR(window.width - Painted(*m_World.Find(std::string("/uGui_HUD/") + path)).max.x, margin * scale,
                        0.5)
                << path;
        }
        // The prompt narrows between the buttons at its ends rather than run under them.
        const ScreenBox prompt = Painted(*m_World.Find("/uGui_HUD/PromptBar"));
        EXPECT_GE(prompt.min.x + 0.5f, Painted(*m_World.Find("/uGui_HUD/ButtonNone")).max.x);
        EXPECT_LE(prompt.max.x - 0.5f, Painted(*m_World.Find("/uGui_HUD/ButtonCommit")).min.x);
        const TableLayout::Rect& pause = layout->Get("Button_Pause");
        const float gap = layout->Get("HUD_Lower").y - pause.y - pause.height;
        EXPECT_NEAR(Painted(*m_World.Find("/uGui_HUD/ButtonPause")).min.y - lower.max.y, gap * scale, 0.5);
    }
}

// Zoomed in past the width of the widest window, a drag moves the map under the pointer by the
// same share of the drag whatever the window's size.
TEST_F(ResizedTableTest, ADragMovesTheMapWithThePointerAtEveryWindowSize)
{
    Load();
    std::vector<float> shares;
    for (const WindowCase& window : k_Windows) {
        SCOPED_TRACE(testing::Message() << window.width << " x " << window.height);
        Resize(window);
        MapCamera().SetFieldOfView(25);
        Step(2);
        const platform::scene::Vector2 before = Painted(Widget(10)).Centre();
        const platform::scene::Vector2 offset = m_Window * 0.03f;
        Drag(offset);
        const platform::scene::Vector2 moved = Painted(Widget(10)).Centre() - before;
        shares.push_back(moved.x / offset.x);
        EXPECT_NEAR(moved.y / offset.y, shares.back(), 0.01);
        Map().AutoAnimateToZoomOut();
        Step(60);
    }
    for (const float share : shares) {
        EXPECT_NEAR(share, shares.front(), 0.01);
        EXPECT_NEAR(share, 1, 0.1);
    }
}

struct MapViewCase
{
    float fieldOfView;
    platform::scene::Vector3 pan;
};

// An influence marker flies to the country's box where the map paints it, at rest and with the
// map zoomed and panned, at the reference size and another, and follows the box when the map
// moves during the flight.
TEST_F(ResizedTableTest, InfluenceMarkersLandWhereTheCountryIsPaintedAtAnyPanAndZoom)
{
    Load();
    SceneObject* map = m_World.Find(board::TransformMap::k_ScenePath);
    const MapViewCase cases[] = {
        { 66, { 0, 0, 0 } },
        { 30, { 0, 0, 0 } },
        { 20, { 400, -300, 0 } },
        { 45, { -250, 120, 0 } },
    };
    for (const WindowCase window : { WindowCase { 1920, 1080 }, WindowCase { 1366, 768 } }) {
        Resize(window);
        for (const MapViewCase& c : cases) {
            SCOPED_TRACE(testing::Message() << window.width << " x " << window.height << " at " << c.fieldOfView);
            MapCamera().SetFieldOfView(c.fieldOfView);
            map->SetLocalPosition(c.pan);
            Step(2);
            // The first country whose box shows between the bars in this view.
            int32_t id = 3;
            while (id < 86 && !InBand(id))
                ++id;
            ASSERT_TRUE(InBand(id));
            // A drag in flight moves the box; the marker's destination moves with it.
            const auto [landed, slot] = FlyInfluenceTo(id, [&] {
                map->SetLocalPosition(map->LocalTransform().localPosition + platform::scene::Vector3 { 0, 20, 0 });
            });
            EXPECT_NEAR(landed.x, slot.x, 0.5);
            EXPECT_NEAR(landed.y, slot.y, 0.5);
        }
    }
}

// The window resized in the middle of a game: a marker in flight still lands on its country, a
// framed region stays framed in the new band, and back at rest the whole map shows between the
// bars again, every box taking its tap.
TEST_F(ResizedTableTest, AResizeInTheMiddleOfAGameKeepsTheTableRight)
{
    KelvorDrovik& controller = Load();
    const auto [landed, slot] = FlyInfluenceTo(10, [&] { Resize({ 1280, 720 }); });
    EXPECT_NEAR(landed.x, slot.x, 0.5);
    EXPECT_NEAR(landed.y, slot.y, 0.5);
    EXPECT_TRUE(InBand(10));

    const auto inEurope = [](int32_t id) {
        const board::ECountryRegion region = board::Country::GetDefinition(id)->Region;
        return region == board::ECountryRegion::WESTERN_EUROPE || region == board::ECountryRegion::EASTERN_EUROPE
            || region == board::ECountryRegion::EUROPE;
    };
    Map().AutoAnimateToRegion(0, true);
    Step(60);
    Resize({ 1600, 1200 });
    std::map<int32_t, float> framedWidths;
    for (int32_t id = 3; id <= 86; ++id) {
        if (!inEurope(id))
            continue;
        EXPECT_TRUE(InBand(id)) << id;
        framedWidths[id] = Painted(Widget(id)).Width();
    }
    EXPECT_GE(framedWidths.size(), 15u);
    // Japan is far from Europe.
    EXPECT_FALSE(InBand(45));

    // Pressed again, the region button goes back to the whole map, smaller than the framing.
    Map().AutoAnimateToRegion(0, true);
    Step(60);
    const float restWidth = Painted(Widget(10)).Width();
    for (const auto& [id, width] : framedWidths)
        EXPECT_GT(width, restWidth * 1.4f) << id;
    Resize({ 1366, 768 });
    for (int32_t id = 3; id <= 86; ++id) {
        controller.GetGameWorld()->GetCountry(id)->SetSelectable(true);
        EXPECT_TRUE(InBand(id)) << id;
    }
    Step();
    for (int32_t id = 3; id <= 86; ++id)
        EXPECT_TRUE(TapReaches(Painted(Widget(id)).Centre(), Widget(id))) << id;
}

// The pixel size a label's type is painted at: its font size times the scale its box is painted at.
float PaintedTypeSize(const platform::ui::Text& text)
{
    const ScreenBox painted = Painted(*text.GetObject());
    const platform::ui::Rect rect = text.GetObject()->GetComponent<platform::ui::RectTransform>()->GetRect();
    return text.GetFontSize() * (painted.max.y - painted.min.y) / rect.height;
}

// The whole of a label's lines lie within its box.
bool FitsItsBox(const platform::ui::Text& text)
{
    const platform::ui::Rect box = text.GetObject()->GetComponent<platform::ui::RectTransform>()->GetRect();
    const platform::ui::Vector2 extent = text.GetLayout().size;
    return extent.x <= box.width + 0.01f && extent.y <= box.height + 0.01f;
}

// Every label shown under an object.
void ShownTexts(const SceneObject& object, std::vector<const platform::ui::Text*>& texts)
{
    if (!object.IsActiveInHierarchy())
        return;
    if (const auto* text = object.GetComponent<platform::ui::Text>(); text && !text->GetText().empty())
        texts.push_back(text);
    for (size_t i = 0; i < object.GetChildCount(); ++i)
        ShownTexts(*object.GetChild(i), texts);
}

bool Overlap(const ScreenBox& a, const ScreenBox& b)
{
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

// At rest, at every window size, a country box reads as a printed board's does: its name in type
// of 8 pixels or more that stays inside the box (long names on two lines), its stability and both
// sides' influence numbers with digits 10 pixels tall or more (digits stand 0.73 of the type). The whole map takes most of the band's height or of the
// window's width; the tracks of the upper bar read as well as the names.
TEST_F(ResizedTableTest, AtRestEveryBoxReadsAndTheMapTakesTheBand)
{
    constexpr float k_NumberType = 10 / 0.73f;
    KelvorDrovik& controller = Load();
    for (const WindowCase& window : k_Windows) {
        SCOPED_TRACE(testing::Message() << window.width << " x " << window.height);
        Resize(window);
        const ScreenBox band = Band();
        constexpr float k_Far = std::numeric_limits<float>::max();
        ScreenBox all { { k_Far, k_Far }, { -k_Far, -k_Far } };
        for (int32_t id = 3; id <= 86; ++id) {
            const board::Country& country = *controller.GetGameWorld()->GetCountry(id);
            const ScreenBox box = Painted(Widget(id));
            all = { { std::min(all.min.x, box.min.x), std::min(all.min.y, box.min.y) },
                    { std::max(all.max.x, box.max.x), std::max(all.max.y, box.max.y) } };
            EXPECT_GE(PaintedTypeSize(*country.m_NameText), 8) << id;
            EXPECT_TRUE(FitsItsBox(*country.m_NameText))
                << id << " " << country.m_NameText->GetText() << ": " << country.m_NameText->GetLayout().size.x << " x "
                << country.m_NameText->GetLayout().size.y;
            EXPECT_GE(PaintedTypeSize(*country.m_StabilityText), k_NumberType) << id;
            for (const board::GenericInfluence* marker :
                 { country.m_USSRInfluenceDisplay.Get(), country.m_USInfluenceDisplay.Get() })
                for (const platform::ui::Text* number :
                     { marker->m_USSRInfluenceBaseText.Get(), marker->m_USSRInfluenceControlText.Get(),
                       marker->m_USInfluenceBaseText.Get(), marker->m_USInfluenceControlText.Get() })
                    EXPECT_GE(PaintedTypeSize(*number), k_NumberType) << id;
        }
        EXPECT_TRUE(band.Holds(all));
        const float heightShare = (all.max.y - all.min.y) / (band.max.y - band.min.y);
        const float widthShare = all.Width() / window.width;
        EXPECT_GT(std::max(heightShare, widthShare), 0.9f) << heightShare << " " << widthShare;

        std::vector<const platform::ui::Text*> tracks;
        ShownTexts(*m_World.Find("/uGui_HUD/HUD_Upper"), tracks);
        EXPECT_GE(tracks.size(), 10u);
        for (const platform::ui::Text* text : tracks)
            EXPECT_GE(PaintedTypeSize(*text), 8) << text->GetObject()->GetPath() << " " << text->GetText();
    }
}

struct LandingCase
{
    const char* name;
    game::EAnimationLocatorIndex index;
    // The local side's or the opponent's place; 0 for a shared one.
    int32_t id;
    // The place as the table paints it.
    std::function<const SceneObject*(const KelvorDrovik&)> place;
    // The card lies on the place's whole face; else its middle lies inside the place.
    bool bCoversPlace;
};

// A place the controller holds.
std::function<const SceneObject*(const KelvorDrovik&)> ControllerPlace(KelvorDrovik::ObjectHandle KelvorDrovik::*place)
{
    return [place](const KelvorDrovik& controller) { return (controller.*place).Get(); };
}

// A card flown to any place of the table, with the local side the USSR, ends its flight where the
// place is painted, at three window sizes: on the headline boxes, the announcement slot, the
// discard and removed piles, in the resolving, revealed and hand rows, at the places of the cards
// in play and on a card in play.
TEST_F(ResizedTableTest, EveryCardFlightEndsWhereItsPlaceIsPainted)
{
    constexpr int32_t k_Local = 201;
    constexpr int32_t k_Opponent = 202;
    m_Fake.SetResult("GetLocalPlayerInstanceID", {}, k_Local);
    m_Fake.SetResult("GetLocalOpponentInstanceID", { 1 }, k_Opponent);
    KelvorDrovik& controller = Load();
    const engine::records::EPlayer before = game::GameWorld::m_LocalPlayerSuperpower;
    game::GameWorld::m_LocalPlayerSuperpower = engine::records::EPlayer::USSR;
    controller.SetLocalSuperpowerAppearance();
    game::GameWorld::m_LocalPlayerSuperpower = before;
    // A lasting effect's card in play, whose icon shows among the cards in play.
    constexpr int32_t k_CardInPlay = 501;
    controller.GetGameWorld()->PutCardInPlay(k_CardInPlay, 140, 0, 1);
    ASSERT_NE(controller.GetGameWorld()->GetCardInPlay(k_CardInPlay), nullptr);
    using Index = game::EAnimationLocatorIndex;
    const LandingCase cases[] = {
        { "own headline", Index::HEADLINE, k_Local, ControllerPlace(&KelvorDrovik::m_HeadlineLocatorUSSR), true },
        { "opponent's headline", Index::HEADLINE, k_Opponent, ControllerPlace(&KelvorDrovik::m_HeadlineLocatorUS),
          true },
        { "announcement", Index::ANNOUNCEMENT, 0, ControllerPlace(&KelvorDrovik::m_AnnouncementCardLocator), true },
        { "discard pile", Index::DISCARD, 0, ControllerPlace(&KelvorDrovik::m_DiscardedCardsLocator), false },
        { "removed pile", Index::REMOVED, 0, ControllerPlace(&KelvorDrovik::m_RemovedCardsLocator), false },
        { "resolving", Index::RESOLVING, 0, ControllerPlace(&KelvorDrovik::m_ResolvingCardsTray), false },
        { "revealed", Index::REVEALED, 0, ControllerPlace(&KelvorDrovik::m_RevealedCardsTray), false },
        { "hand", Index::HAND, k_Local, ControllerPlace(&KelvorDrovik::m_LocalPlayerHandTray), false },
        { "in play, announced", Index::ANNOUNCEMENT, k_Local,
          ControllerPlace(&KelvorDrovik::m_CardsInPlayAnnounceLocatorUSSR), false },
        { "in play, discarded", Index::INPLAYDISCARD, k_Local,
          ControllerPlace(&KelvorDrovik::m_CardsInPlayDiscardLocatorUSSR), false },
        { "a card in play", Index::CARDINPLAY, k_CardInPlay,
          [](const KelvorDrovik& kd) { return kd.GetGameWorld()->GetCardInPlay(k_CardInPlay)->m_Object.Get(); }, true },
    };
    auto* animations = static_cast<motion::AnimationManager*>(controller.m_AnimationManager.Get());
    SceneObject* card = Find<cards::KelvorCardManager>(KelvorDrovik::k_ScenePath)->GetCardFromInstanceID(121, true);
    ASSERT_NE(card, nullptr);
    const auto* view = card->GetComponent<cards::KelvorCard>();
    const auto* moving = card->GetComponent<motion::AnimateObject>();
    for (const WindowCase window : { WindowCase { 1280, 720 }, WindowCase { 1920, 1080 }, WindowCase { 2560, 1080 } }) {
        Resize(window);
        for (const LandingCase& c : cases) {
            SCOPED_TRACE(testing::Message() << window.width << " x " << window.height << ", " << c.name);
            card->SetActive(true);
            ASSERT_TRUE(animations->StartAnimation(card, static_cast<int32_t>(Index::DRAWPILE), 0,
                                                   static_cast<int32_t>(c.index), c.id, 0, 0.25f));
            // The card rests a moment where its flight ends; that is the end point.
            std::optional<ScreenBox> end;
            for (int frame = 0; frame < 600 && animations->GetRunningCount() > 0; ++frame) {
                Step();
                if (moving->IsAnimating() && view->GetActiveCardDisplay())
                    end = Painted(*view->GetActiveCardDisplay());
            }
            ASSERT_TRUE(end);
            const ScreenBox place = Painted(*c.place(controller));
            // Well inside the place, not on its edge or corner; a place smaller than the card (a pile's
            // button) still keeps the end within its middle half.
            const platform::scene::Vector2 card = (end->max - end->min) * 0.25f;
            const platform::scene::Vector2 half = (place.max - place.min) * 0.25f;
            const platform::scene::Vector2 margin { std::min(card.x, half.x), std::min(card.y, half.y) };
            const ScreenBox inside { place.min + margin, place.max - margin };
            EXPECT_TRUE(inside.Holds({ end->Centre(), end->Centre() }))
                << "ends at " << end->Centre().x << "," << end->Centre().y << ", the place is " << place.min.x << ","
                << place.min.y << " to " << place.max.x << "," << place.max.y;
            if (c.bCoversPlace) {
                EXPECT_NEAR(end->Centre().x, place.Centre().x, 1);
                EXPECT_NEAR(end->Centre().y, place.Centre().y, 1);
                EXPECT_NEAR(end->Width(), place.Width(), 1);
            }
        }
    }
}

// The magnified card and its step and action buttons show wholly inside the window at every
// size, the buttons beside the card and never over it.
TEST_F(ResizedTableTest, TheMagnifiedCardAndItsButtonsShowInsideTheWindowBesideIt)
{
    KelvorDrovik& controller = Load();
    auto* manager = Find<cards::KelvorCardManager>(KelvorDrovik::k_ScenePath);
    std::vector<SceneObject*> row;
    for (const int32_t id : { 121, 122, 123 }) {
        row.push_back(manager->GetCardFromInstanceID(id, true));
        ASSERT_NE(row.back(), nullptr);
        row.back()->SetActive(true);
        controller.m_LocalPlayerHandTray->GetComponent<motion::AnimationLocator>()->PlaceAnimateObject(
            row.back()->GetComponent<motion::AnimateObject>(), true, false, false);
    }
    auto* view = row[1]->GetComponent<cards::KelvorCard>();
    for (const WindowCase& window : k_Windows) {
        SCOPED_TRACE(testing::Message() << window.width << " x " << window.height);
        Resize(window);
        view->Magnify(false);
        for (int frame = 0; frame < 600 && view->IsMagnifying(); ++frame)
            Step();
        ASSERT_TRUE(view->IsMagnified());
        // Every action button up, as for a card with many choices.
        controller.m_MagnifiedCardActionButtonPanel->SetActive(true);
        for (const ObjectHandle& action : controller.m_MagnifiedCardActionButtons)
            action->SetActive(true);
        Step();
        const ScreenBox screen { { 0, 0 }, m_Window };
        const ScreenBox shown = Painted(*view->GetActiveCardDisplay());
        EXPECT_TRUE(screen.Holds(shown));
        // At the magnify place's scale: twice a full card on the reference canvas.
        const float scale = Find<platform::ui::Canvas>("/uGui_HUD")->GetScaleFactor();
        EXPECT_NEAR(shown.Width(), CardPlacesBuilder::k_MagnifyScale * cards::CardArtStyle::k_FullWidth * scale, 1);
        std::vector<const SceneObject*> buttons
            = { controller.m_MagnifiedCardButtonLeft.Get(), controller.m_MagnifiedCardButtonRight.Get() };
        for (const ObjectHandle& action : controller.m_MagnifiedCardActionButtons)
            buttons.push_back(action->Find("Button"));
        for (const SceneObject* button : buttons) {
            ASSERT_TRUE(button->IsActiveInHierarchy()) << button->GetPath();
            EXPECT_TRUE(screen.Holds(Painted(*button))) << button->GetPath();
            EXPECT_FALSE(Overlap(Painted(*button), shown)) << button->GetPath();
        }
        view->Unmagnify(false, true);
        for (int frame = 0; frame < 600 && view->IsMagnifying(); ++frame)
            Step();
    }
}

// The region buttons stand in the band at the left, each framing its region when pressed and lit
// while the map stands there; a second press shows the whole map. The popups find every
// country's flag by its display name.
TEST_F(ResizedTableTest, TheRegionButtonsFrameTheirRegionsAndTheFlagsAreListed)
{
    Load();
    auto* regions = Find<board::AutoAnimateRegions>("/uGui_HUD/RegionButtons");
    ASSERT_NE(regions, nullptr);
    ASSERT_EQ(regions->m_OnStates.size(), 6u);
    for (const WindowCase window : { WindowCase { 1280, 720 }, WindowCase { 1600, 1200 } }) {
        SCOPED_TRACE(testing::Message() << window.width << " x " << window.height);
        Resize(window);
        EXPECT_TRUE(Band().Holds(Painted(*m_World.Find("/uGui_HUD/RegionButtons"))));
        // Europe: every European box framed larger than at rest.
        const float restWidth = Painted(Widget(10)).Width();
        m_World.Find("/uGui_HUD/RegionButtons/Region0")->GetComponent<platform::ui::Button>()->OnClick.Invoke();
        Step(60);
        EXPECT_EQ(Map().GetAutoPosition(), 0);
        EXPECT_TRUE(regions->m_OnStates[0]->IsActiveSelf());
        EXPECT_FALSE(regions->m_OnStates[5]->IsActiveSelf());
        for (int32_t id = 4; id <= 23; ++id) {
            EXPECT_TRUE(InBand(id)) << id;
            EXPECT_GT(Painted(Widget(id)).Width(), restWidth * 1.4f) << id;
        }
        m_World.Find("/uGui_HUD/RegionButtons/Region0")->GetComponent<platform::ui::Button>()->OnClick.Invoke();
        Step(60);
        EXPECT_EQ(Map().GetAutoPosition(), -1);
        EXPECT_FALSE(regions->m_OnStates[0]->IsActiveSelf());
        EXPECT_NEAR(Painted(Widget(10)).Width(), restWidth, 0.5);
    }
    const auto* flags = Find<board::TempCountryManager>(board::TempCountryManager::k_ScenePath);
    ASSERT_NE(flags, nullptr);
    for (int32_t id = 3; id <= 86; ++id) {
        const platform::ui::Sprite* flag = flags->GetFlag(board::Country::GetCountryDisplayName(id));
        ASSERT_NE(flag, nullptr) << id;
        EXPECT_TRUE(flag->bitmap);
    }
}

// A card the player holds on the pointer while the library sends it elsewhere (the card chosen to
// go with UN Intervention leaves the hand the moment it is picked up, with no way back) follows
// the library once it is let go, wherever that is; a card the library leaves alone comes home.
class HeldCardTest : public ResizedTableTest
{
protected:
    static constexpr int32_t k_Local = 201;
    static constexpr int32_t k_Card = 21;
    static constexpr int32_t k_Instance = game::GameWorld::k_CardInstanceOffset + k_Card;

    HeldCardTest()
    {
        m_Fake.SetResult("GetLocalPlayerInstanceID", {}, k_Local);
        m_Fake.SetResult("GetLocalOpponentInstanceID", { 1 }, 202);
    }
    ~HeldCardTest() override { game::GameWorld::m_LocalPlayerSuperpower = m_Before; }
    cards::KelvorCard& Card() const
    {
        return *Controller()->GetGameWorld()->GetCardObject(k_Card)->GetComponent<cards::KelvorCard>();
    }

    platform::input::InputQueue m_Input;
    engine::records::EPlayer m_Before { game::GameWorld::m_LocalPlayerSuperpower };
};

TEST_F(HeldCardTest, ACardTheLibrarySendsAwayWhileItIsHeldFollowsTheLibraryWhenLetGo)
{
    using Place = ObjectHandle KelvorDrovik::*;
    const auto placeOf = [](const KelvorDrovik& kd, Place place) { return (kd.*place).Get(); };
    struct Row
    {
        const char* name;
        // Picked up and dragged, or tapped onto the magnify panel and tapped again to put it back.
        bool bDragged;
        bool bLibraryTakesIt;
        // Where the pointer lets go of a dragged card, from where it picked the card up (y up).
        platform::scene::Vector2 letGo;
        Place place;
    };
    const Row rows[] = {
        { "dragged, let go where it was picked up", true, true, { 0, 0 }, &KelvorDrovik::m_ResolvingCardsTray },
        { "dragged, let go over the map", true, true, { 300, 400 }, &KelvorDrovik::m_ResolvingCardsTray },
        { "magnified, then put back", false, true, { 0, 0 }, &KelvorDrovik::m_ResolvingCardsTray },
        { "dragged, the library keeps it in the hand", true, false, { 0, 0 }, &KelvorDrovik::m_LocalPlayerHandTray },
    };
    KelvorDrovik& kd = Load();
    Find<platform::ui::EventSystem>("/EventSystem")->SetInput(&m_Input);
    game::GameWorld::m_LocalPlayerSuperpower = engine::records::EPlayer::USSR;
    kd.SetLocalSuperpowerAppearance();
    auto* animations = static_cast<motion::AnimationManager*>(kd.m_AnimationManager.Get());
    const auto settle = [&] {
        for (int frame = 0; frame < 600 && (frame < 2 || animations->GetRunningCount() > 0); ++frame)
            Step();
    };
    const auto tap = [&](platform::scene::Vector2 at) {
        m_Input.MouseMove(at);
        m_Input.MouseDown(at);
        Step();
        m_Input.MouseUp(at);
        Step();
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        kd.GetGameWorld()->SetCardLocation(k_Card, engine::records::ECardLocation::USSRHAND, true);
        m_Fake.QueueOptionList("UN Intervention: choose the card to play with it",
                               { engine::records::GameOption {
                                   .selectionID = k_Instance,
                                   .selectionHint = engine::records::SelectionHint::PLAY_EVENT_CARD_INTERVENTION,
                                   .optionText = "Play it" } },
                               123);
        for (int frame = 0; frame < 600 && (animations->GetRunningCount() > 0 || !Card().IsGlowActive()); ++frame)
            Step();
        ASSERT_TRUE(Card().IsGlowActive());
        ASSERT_EQ(Card().GetObject()->GetParent(), kd.m_LocalPlayerHandTray.Get());
        m_Fake.ClearCalls();
        const platform::scene::Vector2 from = Painted(*Card().GetActiveCardDisplay()).Centre();
        if (row.bDragged) {
            m_Input.MouseMove(from);
            m_Input.MouseDown(from);
            Step();
            for (int i = 1; i <= 4; ++i) {
                m_Input.MouseMove(from + platform::scene::Vector2 { 0, 20.0f * static_cast<float>(i) });
                Step();
            }
            ASSERT_TRUE(Card().IsCurrentlyDragging());
        } else {
            tap(from);
            settle();
            ASSERT_EQ(kd.m_MagnifiedCard.Get(), Card().GetObject());
        }
        // Picking the card up chose it.
        ASSERT_EQ(m_Fake.Calls("SelectGameOption").size(), 1U);
        // The library's answer: the card leaves the hand for good.
        if (row.bLibraryTakesIt)
            m_Fake.QueueEvents({ support::FakeKelvorLib::Encode(engine::records::GameEvent::OutputEventAnimationCard {
                .card_instance_id = k_Instance,
                .animation_source_location = game::LocatorIndex(game::EAnimationLocatorIndex::HAND),
                .animation_source_instance_id = k_Local,
                .animation_destination_location = game::LocatorIndex(game::EAnimationLocatorIndex::RESOLVING) }) });
        Step(8);
        if (row.bDragged) {
            m_Input.MouseMove(from + row.letGo);
            Step();
            m_Input.MouseUp(from + row.letGo);
        } else {
            tap(Painted(*Card().GetActiveCardDisplay()).Centre());
        }
        settle();
        EXPECT_FALSE(Card().IsCurrentlyDragging());
        EXPECT_FALSE(kd.m_MagnifiedCard);
        EXPECT_EQ(Card().GetObject()->GetParent()->GetPath(), placeOf(kd, row.place)->GetPath());
    }
}

}
}
