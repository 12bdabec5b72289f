/*
 * Builds the game table scene out of code and a table layout: a controller object with its
 * managers first, then the heads-up canvas whose widgets are bound to that controller. Register
 * stores a builder that loads the layout each time the scene is built, and Build runs the steps in
 * a fixed order. The widgets reach the controller as pointers stored in its fields, as press
 * handlers, as popups in the popup registry and as drop zones in the drag manager. Order matters
 * twice: some steps look up objects that earlier ones created, and later children of the canvas
 * lie over earlier ones.
 */
#include "scenes/KelvorDrovikScene.h"

#include "board/AutoAnimateRegions.h"
#include "board/ColorBySuperPower.h"
#include "board/hud/HUD_Lower.h"
#include "cards/CardArtSet.h"
#include "game/KelvorDrovik.h"
#include "game/PopupManager.h"
#include "motion/AnimationManager.h"
#include "motion/DragManager.h"
#include "motion/DragTargetZone.h"
#include "platform/log/Log.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "popups/ActionBannerManager.h"
#include "popups/ActionPopup_Bidding.h"
#include "popups/ActionPopup_Coup.h"
#include "popups/ActionPopup_Crisis.h"
#include "popups/ActionPopup_Defcon.h"
#include "popups/ActionPopup_DieRoll.h"
#include "popups/ActionPopup_Realignment.h"
#include "popups/ActionPopup_Scoring.h"
#include "popups/ActionPopup_SpaceRace.h"
#include "popups/ActionPopup_Trap.h"
#include "popups/ActionPopup_War.h"
#include "popups/ActionPopup_YesNo.h"
#include "popups/AnnouncePopups.h"
#include "popups/CrisisCardResultPanel.h"
#include "popups/DetailsPopup_FinalScoring.h"
#include "popups/DetailsPopup_GameOver.h"
#include "popups/DetailsPopup_OnlinePlayerRating.h"
#include "popups/DetailsPopup_Tracks.h"
#include "popups/GameLog.h"
#include "popups/GameLogItem.h"
#include "popups/HotseatOverlay.h"
#include "popups/Tooltip.h"
#include "scenes/CardPlacesBuilder.h"
#include "scenes/HelpPanels.h"
#include "scenes/KelvorDrovikMapAltScene.h"
#include "scenes/MarkerTemplates.h"
#include "scenes/OnlineScreens.h"
#include "scenes/TableSound.h"
#include "scenes/TableStart.h"
#include "scenes/TutorialPanelsBuilder.h"
#include "scenes/UpperHudBuilder.h"
#include "scenes/WidgetKit.h"
#include "shell/Avatar_UI.h"
#include "tutorial/TutorialDriver.h"

#include <array>
#include <optional>

namespace scenes {

using namespace platform;
using platform::scene::SceneObject;
using ui::Color;
using Rect = TableLayout::Rect;

namespace {

constexpr Color k_CommitFace { 0.16f, 0.5f, 0.24f, 1 };
// Shared by Undo and by both Forfeit buttons, the one in the pause panel and the one in its
// confirmation box.
constexpr Color k_UndoFace { 0.45f, 0.3f, 0.12f, 1 };
constexpr Color k_Warning { 0.85f, 0.55f, 0.05f, 0.95f };
// Black at 55 percent opacity, so the table stays dimly visible behind an open popup.
constexpr Color k_Dim { 0, 0, 0, 0.55f };
constexpr Color k_ConfirmFace { 0.1f, 0.12f, 0.18f, 1 };
constexpr Color k_RegionLit { 1, 0.85f, 0.3f, 1 };
// Space between neighbouring region buttons in layout units; six buttons have five such gaps.
constexpr float k_RegionButtonGap = 6;
constexpr float k_RegionLitWidth = 5;
// The region buttons in the order of the map's region presets.
constexpr std::array<const char*, board::AutoAnimateRegions::k_RegionButtonCount> k_RegionLabels
    = { "EUROPE", "C. AMER.", "S. AMER.", "MID EAST", "AFRICA", "SE ASIA" };
// How long a finger rests on an element before its tooltip shows.
constexpr float k_TooltipRestSeconds = 0.6f;

// The controller's object and the managers on it that the heads-up layer is built around.
struct Managers
{
    // Plain pointers to components that live on the controller's scene object, so they own
    // nothing. BuildController fills in all three, and BuildHud dereferences them without a check.
    game::KelvorDrovik* controller { nullptr };
    motion::AnimationManager* animations { nullptr };
    motion::DragManager* drags { nullptr };
};

// Creates the controller's object and links its components to each other. It has to run before any
// HUD code, because the widgets store themselves in the controller and bind their presses to it.
Managers BuildController(scene::Scene& scene, const KelvorDrovikScene::Services& services)
{
    // Later steps get from the controller to the popup registry through this shared object, so the
    // registry and the controller must stay on the same one.
    SceneObject* root = scene.CreateRoot("KelvorDrovik");
    // The controller finds the popup registry on its own object as it is created.
    root->AddComponent<game::PopupManager>();
    auto* controller = root->AddComponent<game::KelvorDrovik>(services.preferences);
    auto* animations = root->AddComponent<motion::AnimationManager>();
    animations->SetPreferences(services.preferences);
    auto* drags = root->AddComponent<motion::DragManager>();
    root->AddComponent<tutorial::TutorialDriver>(services.preferences);
    // The controller and the card manager below are given the same animation and drag managers, so
    // the layers and drop zones BuildHud sets on those two serve both.
    controller->m_AnimationManager = animations;
    controller->m_DragManager = drags;

    auto* cards = root->AddComponent<cards::KelvorCardManager>(services.cardTemplates, services.preferences);
    cards->m_AnimationManager = animations;
    cards->m_DragManager = drags;
    // The card pieces are created once here and kept as templates in the card manager's fields,
    // with one icon background for each superpower.
    cards->m_Prefab_CardBack = cards::CardArtSet::CreateCardBack();
    cards->m_Prefab_GlowFull = cards::CardArtSet::CreateGlowFull();
    cards->m_Prefab_GlowHalf = cards::CardArtSet::CreateGlowHalf();
    cards->m_Prefab_CardInPlay = cards::CardArtSet::CreateCardInPlay();
    cards->m_IconBackground_USSR = cards::CardArtSet::CreateIconBackground(engine::records::EPlayer::USSR);
    cards->m_IconBackground_USA = cards::CardArtSet::CreateIconBackground(engine::records::EPlayer::US);

    root->AddComponent<TableStart>()->m_Controller = controller;
    MarkerTemplates::SetTemplates(*controller);
    return { controller, animations, drags };
}

// Makes a hidden, captioned banner placed from the bottom right and returns its object, which the
// caller stores so that it can be shown later. The caption's size follows the banner: a rect 40
// high gives text of size 18.
SceneObject* AddBanner(SceneObject& hud, std::string name, Rect rect, std::string text, Color face)
{
    SceneObject* banner = WidgetKit::AddBox(hud, std::move(name), rect, WidgetKit::k_BottomRight);
    WidgetKit::AddImage(*banner, face);
    WidgetKit::AddLabel(*banner, std::move(text), rect.height * 0.45f, WidgetKit::k_Ink);
    banner->SetActive(false);
    return banner;
}

// Relies on the button having a child named Text that carries a text component; neither lookup is
// checked, so it suits only buttons built that way, such as those from WidgetKit::AddButton.
ui::Text* ButtonLabel(const ui::Button& button)
{
    return button.GetObject()->Find("Text")->GetComponent<ui::Text>();
}

// A button of the row over the lower bar, which keeps its distance to the bottom edge and to the
// nearer side edge.
ui::Button* AddRowButton(SceneObject& hud, const TableLayout& layout, std::string name, const char* place,
                         std::string label, Color face)
{
    const Rect& rect = layout.Get(place);
    ui::Button* button = WidgetKit::AddButton(hud, std::move(name), rect, std::move(label), face);
    // The side is chosen by the button's centre, not its left edge. On a table 1000 wide, a button
    // at x 450 with width 120 has its centre at 510 and goes to the right corner; a centre at
    // exactly 500 counts as left.
    const bool bRight = rect.x + rect.width / 2 > TableLayout::k_Width / 2;
    WidgetKit::Anchor(*button->GetObject(), rect, bRight ? WidgetKit::k_BottomRight : WidgetKit::k_BottomLeft);
    return button;
}

// The prompt bar and the action confirm buttons, all hidden until the controller shows them; the
// returned images take the local side's colour.
std::vector<ui::Image*> BuildPromptAndButtons(SceneObject& hud, const TableLayout& layout,
                                              game::KelvorDrovik& controller)
{
    // The prompt takes the width the buttons at both ends leave it.
    SceneObject* prompt = WidgetKit::AddBox(hud, "PromptBar", layout.Get("PromptBar"), WidgetKit::k_AcrossBottom);
    // Kept so that it can be returned for tinting; the panel colour given here is what shows until
    // the colorizer recolours the bar.
    ui::Image* promptFace = WidgetKit::AddImage(*prompt, WidgetKit::k_Panel);
    controller.m_OptionPromptBar = prompt;
    // The text starts empty, and the controller gets both the bar and its label so that it can set
    // the wording and the visibility separately.
    controller.m_OptionPromptBar_Text = WidgetKit::AddLabel(*prompt, "", 22, WidgetKit::k_Ink);
    prompt->SetActive(false);

    ui::Button* none = AddRowButton(hud, layout, "ButtonNone", "Button_None", "None", WidgetKit::k_ButtonFace);
    ui::Button* next
        = AddRowButton(hud, layout, "ButtonContinue", "Button_Continue", "Continue", WidgetKit::k_ButtonFace);
    ui::Button* undo = AddRowButton(hud, layout, "ButtonUndo", "Button_Undo", "Undo", k_UndoFace);
    ui::Button* commit = AddRowButton(hud, layout, "ButtonCommit", "Button_Commit", "Commit", k_CommitFace);
    controller.m_ActionConfirmButton_None = none->GetObject();
    // The None and Continue captions are handed over as well, so their wording can be changed for
    // the question at hand. Undo and Commit pass on only their objects.
    controller.m_ActionConfirmButton_None_Text = ButtonLabel(*none);
    controller.m_ActionConfirmButton_Continue = next->GetObject();
    controller.m_ActionConfirmButton_Continue_Text = ButtonLabel(*next);
    controller.m_ActionConfirmButton_Undo = undo->GetObject();
    controller.m_ActionConfirmButton_Commit = commit->GetObject();
    // Hiding works on the whole button object, face and caption together, and leaves the bindings
    // below unaffected.
    for (ui::Button* button : { none, next, undo, commit })
        button->GetObject()->SetActive(false);
    WidgetKit::Bind(*none, controller, &game::KelvorDrovik::OnActionButtonNonePressed);
    WidgetKit::Bind(*next, controller, &game::KelvorDrovik::OnActionButtonContinuePressed);
    WidgetKit::Bind(*undo, controller, &game::KelvorDrovik::OnActionConfirmButtonUndoPressed);
    WidgetKit::Bind(*commit, controller, &game::KelvorDrovik::OnActionConfirmButtonCommitPressed);

    // Both victory banners use this one place and would cover each other, so only one of them
    // should be shown at a time.
    const Rect& victory = layout.Get("Banner_Victory");
    controller.m_ActionConfirmButton_DefconWarning
        = AddBanner(hud, "DefconWarning", layout.Get("Banner_DefconWarning"), "DEFCON WARNING", k_Warning);
    controller.m_ActionConfirmButton_VictoryUSSR
        = AddBanner(hud, "VictoryUSSR", victory, "USSR VICTORY", WidgetKit::k_TintUSSR);
    controller.m_ActionConfirmButton_VictoryUSA
        = AddBanner(hud, "VictoryUSA", victory, "US VICTORY", WidgetKit::k_TintUSA);
    // Undo and Commit are left out on purpose: they have face colours of their own, which a side
    // tint would replace. The images are found on the button objects themselves, not on a child.
    return { promptFace, none->GetObject()->GetComponent<ui::Image>(), next->GetObject()->GetComponent<ui::Image>() };
}

// The game log, a row of the lower bar's tray behind its LOG button, in the card rows' place.
void BuildGameLog(SceneObject& hud, const TableLayout& layout, game::KelvorDrovik& controller)
{
    // The lower bar must already be in the canvas, since the tray becomes its child and the bar is
    // dereferenced unchecked. BuildHud therefore builds the lower HUD before the log.
    const Rect& lower = layout.Get("HUD_Lower");
    SceneObject* bar = hud.Find("HUD_Lower");
    // The layout gives the tray's place on the table, while a child box needs its place inside the
    // bar, hence the conversion against the bar's own rect.
    const Rect tray = WidgetKit::Within(layout.Get("LogTray"), lower);
    SceneObject* logTray
        = WidgetKit::AddBox(*bar, "LogTray", tray, WidgetKit::k_AcrossTop, { lower.width, lower.height });
    popups::GameLog::Build(*logTray);
    controller.m_Prefab_LogItem = popups::GameLogItem::BuildPrefab();
    // The bar's component needs the tray to be able to switch its rows. Without that component the
    // log is still built, but it stays hidden as far as this code goes.
    if (auto* trayRows = bar->GetComponent<hud::HUD_Lower>())
        trayRows->m_logDisplayRootNode = logTray;
    logTray->SetActive(false);
}

// The popup backdrop and the empty slots the popups are built into.
void BuildPopupSlots(SceneObject& hud, const TableLayout& layout, game::KelvorDrovik& controller)
{
    // Sets up the tree that BuildPopups relies on: Popups with the backdrop, the blur object and
    // PopupArea, and under PopupArea one empty folder for each name in k_PopupSlots. It then fills
    // the action popups, and the remaining ones follow in BuildPopups.
    SceneObject* popups = WidgetKit::AddFolder(hud, "Popups");
    SceneObject* base = WidgetKit::AddFolder(*popups, "Base");
    WidgetKit::AddImage(*base, k_Dim, true);
    base->SetActive(false);
    // Starts without an image, unlike the backdrop, and is only handed to the registry below.
    SceneObject* blur = WidgetKit::AddFolder(*popups, "Blur");
    blur->SetActive(false);
    SceneObject* area = WidgetKit::AddBox(*popups, "PopupArea", layout.Get("PopupArea"), WidgetKit::k_Centre);
    for (const char* slot : KelvorDrovikScene::k_PopupSlots)
        WidgetKit::AddFolder(*area, slot);
    // If the registry is absent, the folders remain but no popup is built or registered;
    // BuildPopups makes the same check.
    game::PopupManager* manager = controller.GetObject()->GetComponent<game::PopupManager>();
    if (!manager)
        return;
    manager->m_base = base;
    manager->m_blurObjectMobile = blur;
    // The result of the search is dereferenced directly, so each name used below must also stand
    // in k_PopupSlots. A new popup needs its slot name there, its build call and its registry id.
    const auto slot = [area](const char* name) -> SceneObject& { return *area->Find(name); };
    manager->SetPopupSlot(game::EPopups::COUP, popups::ActionPopup_Coup::Build(slot("Coup")));
    manager->SetPopupSlot(game::EPopups::REALIGN, popups::ActionPopup_Realignment::Build(slot("Realign")));
    manager->SetPopupSlot(game::EPopups::WAR, popups::ActionPopup_War::Build(slot("War")));
    manager->SetPopupSlot(game::EPopups::BIDDING, popups::ActionPopup_Bidding::Build(slot("Bidding")));
    manager->SetPopupSlot(game::EPopups::DEFCON, popups::ActionPopup_Defcon::Build(slot("Defcon")));
    manager->SetPopupSlot(game::EPopups::YES_NO, popups::ActionPopup_YesNo::Build(slot("YesNo")));
    // RESULTS reuses the yes/no popup class, but as a second instance in its own slot, so what is
    // written into one does not alter the other.
    manager->SetPopupSlot(game::EPopups::RESULTS, popups::ActionPopup_YesNo::Build(slot("Results")));
    // A die display with no registry id, ready for a roll without a popup of its own.
    popups::ActionPopup_DieRoll::Build(*WidgetKit::AddFolder(*area, "DieRoll"));
}

// The action banners in the place of the table's drop area, and the hand tray button, on which a
// card goes to the hand.
void BuildDropZones(SceneObject& hud, const TableLayout& layout, game::KelvorDrovik& controller,
                    motion::DragManager& drags)
{
    // Needs the lower HUD in place, because the hand button is looked up by its path under
    // HUD_Lower. If the button is not found, the banners still work but the hand gets no drop
    // zone.
    SceneObject* area = WidgetKit::AddBox(hud, "ActionBanners", layout.Get("DropZones"), WidgetKit::k_Bottom);
    popups::ActionBannerManager::Build(*controller.GetObject(), *area, &drags);
    if (SceneObject* hand = hud.Find("HUD_Lower/HandButton"))
        drags.SetDragTargetZone(motion::InterfaceSelectionHints::E_DRAGTARGET_PLAYERHAND,
                                hand->AddComponent<motion::DragTargetZone>());
}

// The announcements of turns, rounds, the headline, the end of a turn, DEFCON and the reshuffle.
void BuildAnnouncements(game::PopupManager& manager, SceneObject& area)
{
    using game::EPopups;
    // Same rule as in BuildPopupSlots: every name passed here must exist as a folder under the
    // popup area.
    const auto slot = [&](const char* name) -> SceneObject& { return *area.Find(name); };
    manager.SetPopupSlot(EPopups::ANNOUNCE_TURN, popups::AnnouncePopup_Turn::Build(slot("AnnounceTurn")));
    // The round announcement is built twice, once per superpower, with the flag false for the USSR
    // and true for the USA. Each has its own id, so the caller picks the side by the id it opens.
    manager.SetPopupSlot(EPopups::ANNOUNCE_ROUND_USSR,
                         popups::AnnouncePopup_Round::Build(slot("AnnounceRoundUSSR"), false));
    manager.SetPopupSlot(EPopups::ANNOUNCE_ROUND_USA,
                         popups::AnnouncePopup_Round::Build(slot("AnnounceRoundUSA"), true));
    manager.SetPopupSlot(EPopups::ANNOUNCE_DEFCON, popups::AnnouncePopup_Defcon::Build(slot("AnnounceDefcon")));
    manager.SetPopupSlot(EPopups::ANNOUNCE_ENDTURN, popups::AnnouncePopup_EndTurn::Build(slot("AnnounceEndTurn")));
    manager.SetPopupSlot(EPopups::ANNOUNCE_HEADLINE, popups::AnnouncePopup_Headline::Build(slot("AnnounceHeadline")));
    manager.SetPopupSlot(EPopups::ANNOUNCE_RESHUFFLE,
                         popups::AnnouncePopup_Reshuffle::Build(slot("AnnounceReshuffle")));
}

// The popups built into their slots and registered with the popup registry.
void BuildPopups(SceneObject& hud, game::KelvorDrovik& controller, motion::DragManager& drags)
{
    // Must follow BuildPopupSlots. If either the registry or the popup area is missing, it returns
    // before building anything, and the ids below stay unset.
    game::PopupManager* manager = controller.GetObject()->GetComponent<game::PopupManager>();
    SceneObject* area = hud.Find("Popups/PopupArea");
    if (manager == nullptr || area == nullptr)
        return;
    const auto slot = [&](const char* name) -> SceneObject& { return *area->Find(name); };
    manager->SetPopupSlot(game::EPopups::SCORING, popups::ActionPopup_Scoring::Build(slot("Scoring")));
    manager->SetPopupSlot(game::EPopups::SPACE_RACE, popups::ActionPopup_SpaceRace::Build(slot("SpaceRace")));
    // The popup is kept in a variable because it has two uses: its discard zone goes to the drag
    // manager as the trap target, and the popup itself goes to the registry.
    popups::ActionPopup_Trap* trap = popups::ActionPopup_Trap::Build(slot("Trap"));
    drags.SetDragTargetZone(motion::InterfaceSelectionHints::E_DRAGTARGET_TRAP, trap->m_DiscardZone.Get());
    manager->SetPopupSlot(game::EPopups::TRAP, trap);
    manager->SetPopupSlot(game::EPopups::OSTREL, popups::ActionPopup_Crisis::Build(slot("Ostrel")));
    popups::DetailsPopup_GameOver* gameOver = popups::DetailsPopup_GameOver::Build(slot("DetailsGameOver"));
    if (auto* check = gameOver->m_checkButton->GetComponent<ui::Button>())
        WidgetKit::Bind(*check, controller, &game::KelvorDrovik::OnGameOverButtonPressed);
    manager->SetPopupSlot(game::EPopups::DETAILS_GAME_OVER, gameOver);
    // The end screen of online games needs two bindings, one to leave and one to ask for a
    // rematch, each with its own controller method. Both buttons must have come out of Build, as
    // they are used unchecked.
    popups::DetailsPopup_OnlinePlayerRating* rating
        = popups::DetailsPopup_OnlinePlayerRating::Build(slot("DetailsRematch"));
    WidgetKit::Bind(*rating->m_checkButton->GetComponent<ui::Button>(), controller,
                    &game::KelvorDrovik::OnNetworkGameOverButtonPressed);
    WidgetKit::Bind(*rating->m_rematchButton->GetComponent<ui::Button>(), controller,
                    &game::KelvorDrovik::OnNetworkRematchButtonPressed);
    manager->SetPopupSlot(game::EPopups::DETAILS_REMATCH, rating);
    BuildAnnouncements(*manager, *area);
    manager->SetPopupSlot(game::EPopups::DETAILS_DEFCON, popups::DetailsPopup_Defcon::Build(slot("DetailsDefcon")));
    manager->SetPopupSlot(game::EPopups::DETAILS_SPACE_RACE,
                          popups::DetailsPopup_SpaceRace::Build(slot("DetailsSpaceRace")));
    manager->SetPopupSlot(game::EPopups::DETAILS_TURN_TRACK,
                          popups::DetailsPopup_TurnTrack::Build(slot("DetailsTurnTrack")));
    // Unlike the other details popups here, this one also receives the controller when it is
    // built.
    manager->SetPopupSlot(game::EPopups::DETAILS_FINAL_SCORING,
                          popups::DetailsPopup_FinalScoring::Build(slot("DetailsFinalScoring"), controller));
}

// The crisis results beside the map and, over everything, the hand-over screen of hot-seat games.
void BuildCrisisAndHandOver(SceneObject& hud, game::KelvorDrovik& controller)
{
    controller.m_CrisisCardResultPanel = popups::CrisisCardResultPanel::Build(hud, 24, 170);
    // Filled in by the Build call on the next line, which takes the pointer by reference; it is
    // bound at the end so that a press on the screen reaches the controller.
    ui::Button* tap = nullptr;
    popups::HotseatOverlay* handOver = popups::HotseatOverlay::Build(hud, tap);
    controller.m_HotseatScreen = handOver;
    // The portrait object already carries the image. The avatar component is added to the same
    // object and pointed at that image, then handed to the overlay.
    SceneObject* portrait = handOver->GetObject()->Find("Content/Avatar");
    auto* avatar = portrait->AddComponent<shell::Avatar_UI>();
    avatar->m_image = portrait->GetComponent<ui::Image>();
    handOver->m_HotseatAvatar = avatar;
    WidgetKit::Bind(*tap, controller, &game::KelvorDrovik::OnHotseatScreenPressed);
}

// The pause button and the pause panel over everything else: resume, forfeit with its
// confirmation box, and leave the game. The panel is hidden until the controller shows it.
void BuildPausePanel(SceneObject& hud, const TableLayout& layout, game::KelvorDrovik& controller)
{
    // The pause button is placed like the row buttons, but it is built late, together with the
    // panel, and so lies above the popups and the drag layers.
    ui::Button* pause = AddRowButton(hud, layout, "ButtonPause", "Button_Pause", "Pause", WidgetKit::k_ButtonFace);
    WidgetKit::Bind(*pause, controller, &game::KelvorDrovik::PauseButtonPressed);

    const Rect& area = layout.Get("PausePanel");
    SceneObject* panel = WidgetKit::AddBox(hud, "PausePanel", area, WidgetKit::k_Centre);
    WidgetKit::AddImage(*panel, WidgetKit::k_Panel, true);
    WidgetKit::AddText(*WidgetKit::AddBox(*panel, "Title", { 0, 16, area.width, 56 }), "PAUSED", 36, WidgetKit::k_Ink);
    // The rect passed as within must be the parent's place on the table, because the button places
    // in the layout are table places too. Passing a rect already relative to another box would
    // shift the button.
    const auto addButton = [&](SceneObject& parent, const Rect& within, std::string name, const char* place,
                               std::string label, Color face) {
        return WidgetKit::AddButton(parent, std::move(name), WidgetKit::Within(layout.Get(place), within),
                                    std::move(label), face);
    };
    WidgetKit::Bind(*addButton(*panel, area, "Resume", "PauseResume", "Resume", WidgetKit::k_ButtonFace), controller,
                    &game::KelvorDrovik::ResumeButtonPressed);
    WidgetKit::Bind(*addButton(*panel, area, "Forfeit", "PauseForfeit", "Forfeit", k_UndoFace), controller,
                    &game::KelvorDrovik::OnForfeitButtonPressed);
    WidgetKit::Bind(*addButton(*panel, area, "Leave", "PauseLeave", "Leave Game", WidgetKit::k_ButtonFace), controller,
                    &game::KelvorDrovik::MainMenuButtonPressed);

    // The confirmation box is a child of the panel, so its place is converted to the panel's frame
    // here.
    const Rect confirmArea = WidgetKit::Within(layout.Get("PauseConfirm"), area);
    SceneObject* confirm = WidgetKit::AddBox(*panel, "ForfeitConfirm", confirmArea);
    WidgetKit::AddImage(*confirm, k_ConfirmFace, true);
    // Leaves a margin of 16 on both sides: a box 400 wide gives a message 368 wide.
    SceneObject* message = WidgetKit::AddBox(*confirm, "Message", { 16, 16, confirmArea.width - 32, 180 });
    controller.m_pauseForfeitConfirmText = WidgetKit::AddText(*message, "", 26, WidgetKit::k_Ink);
    // The table place of the box, not confirmArea, is the right reference for its buttons.
    // confirmArea already has the panel's frame taken into account, and the Yes and No places do
    // not.
    const Rect& confirmPlace = layout.Get("PauseConfirm");
    // Yes and No share one handler and differ only in the bound argument, true to go ahead and
    // false to cancel.
    WidgetKit::Bind(*addButton(*confirm, confirmPlace, "Yes", "PauseConfirmYes", "Forfeit", k_UndoFace), controller,
                    &game::KelvorDrovik::OnForfeitConfirmationPopupPressed, true);
    WidgetKit::Bind(*addButton(*confirm, confirmPlace, "No", "PauseConfirmNo", "Cancel", WidgetKit::k_ButtonFace),
                    controller, &game::KelvorDrovik::OnForfeitConfirmationPopupPressed, false);
    // Hidden separately from the panel, so that showing the panel does not bring up the question
    // with it.
    confirm->SetActive(false);
    panel->SetActive(false);
    controller.m_PauseScreen = panel;
    controller.m_PauseForfeitConfirm = confirm;
}

// The region buttons down the left edge of the map's band: a press frames that region on the
// map, a second press of the lit one shows the whole map again. The lit button shows a bar on its
// left edge.
void BuildRegionButtons(SceneObject& hud, const TableLayout& layout)
{
    // Divides the column evenly among the labels and ties each button to its region by index. The
    // labels, the lit bars and the value sent on a press therefore have to keep one common order.
    const Rect& area = layout.Get("RegionButtons");
    SceneObject* column = WidgetKit::AddBox(hud, "RegionButtons", area, WidgetKit::k_BottomLeft);
    auto* regions = column->AddComponent<board::AutoAnimateRegions>();
    const float count = static_cast<float>(k_RegionLabels.size());
    // The gaps are taken off before dividing. With a column 330 high, six buttons share 330 - 30 =
    // 300 and are 50 high each; button 2 starts at 2 * 56 = 112, and the last one ends at 280 + 50
    // = 330, flush with the column.
    const float height = (area.height - (count - 1) * k_RegionButtonGap) / count;
    for (size_t i = 0; i < k_RegionLabels.size(); ++i) {
        const Rect rect { 0, static_cast<float>(i) * (height + k_RegionButtonGap), area.width, height };
        ui::Button* button = WidgetKit::AddButton(*column, std::string("Region") + std::to_string(i), rect,
                                                  k_RegionLabels[i], WidgetKit::k_ButtonFace);
        ButtonLabel(*button)->SetFontSize(12);
        SceneObject* lit = WidgetKit::AddBox(*button->GetObject(), "On", { 0, 0, k_RegionLitWidth, height });
        WidgetKit::AddImage(*lit, k_RegionLit);
        lit->SetActive(false);
        // Entry i belongs to button i, the same index its press sends below, so the bars must be
        // appended in button order.
        regions->m_OnStates.emplace_back(lit);
        WidgetKit::Bind(*button, *regions, &board::AutoAnimateRegions::OnRegionButtonPresed, static_cast<int32_t>(i));
    }
}

// A layer over everything that never takes the pointer, so a drop reaches the zone under a card.
SceneObject* AddLayer(SceneObject& hud, std::string name)
{
    // The object is an empty folder; the canvas group is what lets the pointer through, for the
    // layer and for whatever is moved into it.
    SceneObject* layer = WidgetKit::AddFolder(hud, std::move(name));
    layer->AddComponent<ui::CanvasGroup>()->SetBlocksRaycasts(false);
    return layer;
}

// Builds the canvas from bottom to top, so moving a call changes what covers what. Two
// dependencies also fix the order: the lower HUD comes before the log and the drop zones, and the
// popup slots come before the popups.
void BuildHud(scene::Scene& scene, const TableLayout& layout, const Managers& managers)
{
    game::KelvorDrovik& controller = *managers.controller;
    SceneObject* hud = scene.CreateRoot("uGui_HUD");
    auto* canvas = hud->AddComponent<ui::Canvas>();
    // The reference size equals the layout's table size, so rects from the layout can be used as
    // they are, without scaling.
    canvas->SetReferenceResolution({ TableLayout::k_Width, TableLayout::k_Height });
    canvas->SetScaleMode(ui::Canvas::EScaleMode::Expand);

    UpperHudBuilder::Build(*hud, layout, controller);
    CardPlacesBuilder::BuildCardLimbo(*hud, controller);
    CardPlacesBuilder::BuildLowerHud(*hud, layout, controller);
    BuildGameLog(*hud, layout, controller);
    CardPlacesBuilder::BuildTable(*hud, layout, controller);
    BuildRegionButtons(*hud, layout);
    BuildDropZones(*hud, layout, controller, *managers.drags);
    // The images are kept until the colorizer is set up at the end of the function.
    const std::vector<ui::Image*> tinted = BuildPromptAndButtons(*hud, layout, controller);
    CardPlacesBuilder::BuildMagnifyPanel(*hud, layout, controller);
    BuildPopupSlots(*hud, layout, controller);
    BuildPopups(*hud, controller, *managers.drags);
    // The hand stays within reach over the popups' backdrop: statecraft cards are dragged from it
    // onto the crisis popup and trap discards onto the trap popup, and a card magnified from it
    // shows its choices above an open popup.
    for (const char* name : { "HUD_Lower", "MagnifyPanel" })
        if (SceneObject* part = hud->Find(name))
            part->SetAsLastSibling();
    // Built after the hand and the magnify panel were raised; otherwise those two would lie over
    // the hand-over screen and a player's cards would show between turns.
    BuildCrisisAndHandOver(*hud, controller);

    // The three layers stack in this order: markers, then animations, then dragged cards on top.
    // They come after the popups, so a card dragged onto a popup stays visible above it, while the
    // pause panel that follows covers them all.
    controller.m_MarkerAnimationLayer = AddLayer(*hud, "MarkerLayer");
    managers.animations->SetDefaultAnimationLayer(AddLayer(*hud, "AnimationLayer"));
    managers.drags->SetDraggingCardsLayer(AddLayer(*hud, "DraggingCards"));
    BuildPausePanel(*hud, layout, controller);
    popups::Tooltip_Object::Build(*hud, k_TooltipRestSeconds);
    TutorialPanelsBuilder::Build(*hud, controller);
    controller.m_Popup_Chat = OnlineScreens::BuildInGame(*hud);

    // One entry holds both side colours and the three returned images, so the prompt bar, None and
    // Continue change colour together. The controller gets the colorizer in its list, through
    // which it can apply the local side.
    auto* colorizer = hud->AddComponent<board::ColorBySuperPower>();
    board::ColorBySuperPower::ColorizeImageTextEntry tint;
    tint.USSR_color = WidgetKit::k_TintUSSR;
    tint.USA_color = WidgetKit::k_TintUSA;
    for (ui::Image* image : tinted)
        tint.images.emplace_back(image);
    // The entry is moved into the list, so tint must not be read after this line.
    colorizer->m_RecolorImageTextEntries.push_back(std::move(tint));
    controller.m_colorizers.emplace_back(colorizer);
}

}

// Takes the services by value because the stored builder runs later, possibly several times, and
// must have its own copy.
void KelvorDrovikScene::Register(scene::SceneManager& scenes, Services services)
{
    // Has to come before the next statement, which moves services into the builder and would leave
    // the assets root here unusable.
    KelvorDrovikMapAltScene::Register(scenes, services.assetsRoot);
    scenes.Register(k_name, [services = std::move(services)](scene::Scene& scene) {
        // Loading inside the builder means that a changed layout file takes effect the next time
        // the scene is built, without registering again.
        const std::optional<TableLayout> layout = TableLayout::Load(services.assetsRoot / TableLayout::k_AssetPath);
        if (!layout) {
            // A missing layout is logged and ends the build early, so not even the controller is
            // created.
            log::Error("{}: no table layout, the game scene stays empty", k_name);
            return;
        }
        Build(scene, *layout, services);
    });
}

// Runs the whole assembly for a layout that is already loaded. The controller comes first, since
// the HUD, the sound and the help panels all take it.
void KelvorDrovikScene::Build(scene::Scene& scene, const TableLayout& layout, const Services& services)
{
    const Managers managers = BuildController(scene, services);
    managers.controller->m_Device = services.device;
    scene.CreateRoot("EventSystem")->AddComponent<ui::EventSystem>();
    BuildHud(scene, layout, managers);
    TableSound::Build(scene, services, *managers.controller);
    // BuildHud returns nothing, so the canvas is found again by its root path; the name must match
    // the one given to CreateRoot there.
    SceneObject* hud = scene.Find("/uGui_HUD");
    if (!hud)
        return;
    // Added after the rest of the HUD, so the help panels would end up above the hand-over screen
    // if it were not raised again below.
    HelpPanels::Build(*hud, services, *managers.controller);
    // Between the players' turns the hand-over screen hides the whole table, the corner buttons,
    // the pause button and the help panels built after it included.
    if (SceneObject* handOver = hud->Find("HotseatScreen"))
        handOver->SetAsLastSibling();
}

}
