#include "tools/tablebot/TableGame.h"

#include "app/App.h"
#include "cards/KelvorCard.h"
#include "cards/KelvorCardDefinitions.h"
#include "engine/KelvorLib.h"
#include "engine/RecordBuffer.h"
#include "engine/records/AppPlayerData.h"
#include "engine/records/EAdditionalCardFlags.h"
#include "engine/records/GameParameters.h"
#include "engine/records/GamePlayerRecords.h"
#include "engine/records/SelectionHint.h"
#include "game/GameOptions.h"
#include "game/KelvorDrovik.h"
#include "game/PopupManager.h"
#include "motion/AnimateObject.h"
#include "platform/render/PngFile.h"
#include "platform/render/SoftwarePainter.h"
#include "platform/render/TextRunCache.h"
#include "platform/scene/FrameLoop.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "scenes/KelvorDrovikScene.h"
#include "tools/tablebot/LogAudit.h"
#include "tools/tablebot/TableAudit.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <chrono>
#include <thread>

namespace tablebot {

namespace {

using engine::KelvorLib;
using engine::records::AppPlayerData;
using engine::records::EChooseSidesMethod;
using platform::scene::Vector2;

// Fastest animation setting.
constexpr int32_t k_FastestAnimations = 2;
// Buttons that only look at the table under a popup; chosen only when nothing else is offered.
constexpr std::array<std::string_view, 4> k_LookAwayWords { "park", "view", "hide", "table" };

std::string Lower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

bool LooksAway(const Control& control)
{
    const std::string name = Lower(control.m_Name + " " + (control.m_Object ? control.m_Object->GetName() : ""));
    return std::any_of(k_LookAwayWords.begin(), k_LookAwayWords.end(),
                       [&](std::string_view word) { return name.find(word) != std::string::npos; });
}

}

uint32_t TableGame::GameSeed(uint32_t seed, int index)
{
    return static_cast<uint32_t>((static_cast<uint64_t>(seed) * 1'000'003u + static_cast<uint64_t>(index))
                                 % 2'147'483'647u);
}

TableGame::TableGame(const TableBotOptions& options, int index, std::set<std::string>& snapshotted)
    : m_Options(options)
    , m_Index(index)
    , m_Seed(GameSeed(options.m_Match.m_Seed, index))
    , m_Random(m_Seed)
    , m_Snapshotted(snapshotted)
{ }

TableGame::~TableGame()
{
    // Leaving through the table ends the game in the library; any other end is ended here.
    const bool bRunning = m_bStarted && !(m_Controller && m_Controller->HasLeftGame());
    if (m_World)
        m_World->GetSceneManager().CancelAll();
    m_Hand.reset();
    m_View.reset();
    m_Loop.reset();
    m_World.reset();
    game::GameOptions::Reset();
    if (bRunning)
        KelvorLib::ExitCurrentGame();
    KelvorLib::SetGameOptionsHandler(nullptr);
}

void TableGame::StartGame()
{
    const botmatch::MatchOptions& match = m_Options.m_Match;
    engine::records::GameParameters parameters;
    parameters.additionalCardFlags = static_cast<engine::records::EAdditionalCardFlags>(match.CardFlags());
    parameters.scenario = match.m_Scenario;
    parameters.chooseSidesMethod
        = match.m_Sides.value_or(m_Options.m_Side == TableBotOptions::Side::US ? EChooseSidesMethod::CREATORUS
                                                                               : EChooseSidesMethod::CREATORUSSR);
    const bool bHotseat = m_Options.m_Side == TableBotOptions::Side::Hotseat;
    std::array<AppPlayerData, 2> players;
    players[0]
        = { .id = k_FirstPlayerID, .playerType = AppPlayerData::PlayerType::PlayerType_Local, .name = "Player 1" };
    players[1] = { .id = k_SecondPlayerID,
                   .playerType
                   = bHotseat ? AppPlayerData::PlayerType::PlayerType_Local : AppPlayerData::PlayerType::PlayerType_AI,
                   .aiDifficultyLevel = match.m_Level,
                   .name = bHotseat ? "Player 2" : "Computer" };
    KelvorLib::SetSaveDataHandler(&game::KelvorDrovik::OnSaveData);
    KelvorLib::SetGameOptionsHandler(nullptr);
    KelvorLib::StartGame(parameters, players, m_Seed);
    m_bStarted = KelvorLib::GetGameParameters() != nullptr;
}

bool TableGame::BuildTable()
{
    m_Preferences = std::make_unique<platform::store::PreferenceStore>("/nonexistent/tablebot/preferences.json");
    m_Preferences->SetInt(motion::AnimateObject::k_AnimSpeedsKey, k_FastestAnimations);
    m_Preferences->SetInt("Option_Announcements", static_cast<int32_t>(m_Options.m_Announcements));
    m_World = std::make_unique<platform::scene::World>();
    m_Loop = std::make_unique<platform::scene::FrameLoop>(*m_World);
    // Laid out every frame, painted only for a snapshot.
    m_Loop->OnRender = [this] { platform::ui::Canvas::UpdateAllLayouts(*m_World); };
    platform::ui::Canvas::SetScreenSize({ k_Width, k_Height });
    cards::KelvorCardDefinitions::CreateDefinitions();
    cards::CardArtSet::RegisterArtSets(m_Templates);
    scenes::KelvorDrovikScene::Register(m_World->GetSceneManager(),
                                        { app::App::AssetsRoot(), m_Preferences.get(), &m_Templates, &m_Device });
    if (!m_World->GetSceneManager().LoadScene(scenes::KelvorDrovikScene::k_name))
        return false;
    if (platform::ui::EventSystem* events = platform::ui::EventSystem::Current())
        events->SetInput(&m_Input);
    for (int frame = 0; frame < k_SettleFrames && !m_Controller; ++frame) {
        Step();
        if (auto* object = m_World->Find(game::KelvorDrovik::k_ScenePath))
            if (auto* controller = object->GetComponent<game::KelvorDrovik>();
                controller && controller->IsInitialized())
                m_Controller = controller;
    }
    if (!m_Controller)
        return false;
    m_View.emplace(*m_World, *m_Controller);
    m_Hand.emplace(m_Input, *m_View, [this] { Step(); });
    return true;
}

void TableGame::Step(int frames, double frame)
{
    for (int i = 0; i < frames; ++i) {
        m_Input.SetTime(m_World->GetTime().UnscaledTime());
        m_Loop->Step(frame);
        if (m_View)
            WatchPopups();
    }
}

bool TableGame::HasLeft() const
{
    return m_Controller->HasLeftGame() || m_Device.IsQuitRequested();
}

bool TableGame::Settle(int limit)
{
    for (int frame = 0; frame < limit && !HasLeft(); ++frame) {
        if (m_View->IsSettled())
            return true;
        Step();
    }
    return !HasLeft();
}

void TableGame::WatchPopups()
{
    std::optional<std::string> popup = m_View->OpenPopup();
    if (!popup && m_View->IsHandOverShown())
        popup = k_HandOverKind;
    if (popup == m_OpenPopup)
        return;
    m_OpenPopup = popup;
    m_AnnouncementFrames = 0;
    if (!popup)
        return;
    m_Result.m_PopupKinds.insert(*popup);
    // The popup is pictured once it has settled open, in the next frames; the name is kept until then.
    const bool bGameOver = *popup == k_GameOverSlot;
    if (bGameOver)
        m_bGameOverShown = true;
    if (m_Options.m_Snapshots && (bGameOver || m_Snapshotted.insert(*popup).second)) {
        Settle();
        Snapshot(bGameOver ? fmt::format("game-{}-over", m_Index) : *popup);
    }
}

bool TableGame::WaitsForPlayer() const
{
    const auto options = game::GameOptions::Options();
    return std::any_of(options.begin(), options.end(), [](const auto& option) { return option.isHidden == 0; });
}

bool TableGame::ComputerThinking() const
{
    for (const int32_t id : { k_FirstPlayerID, k_SecondPlayerID }) {
        engine::RecordBuffer buffer(engine::records::GamePlayerAIState::k_Size);
        KelvorLib::GetGamePlayerAIState(id, buffer.Data(), buffer.Size());
        if (buffer.Read<engine::records::GamePlayerAIState>().isAIThinking != 0)
            return true;
    }
    return false;
}

std::string TableGame::OfferSignature() const
{
    std::string offer = game::GameOptions::OptionPrompt();
    for (const auto& option : game::GameOptions::Options())
        offer += fmt::format(" {}:{}:{}", option.selectionID, static_cast<int>(option.selectionHint), option.isHidden);
    return offer + fmt::format(" moves:{}", KelvorLib::HasTemporaryMoveBuffer());
}

void TableGame::Audit()
{
    for (const std::string& mismatch : TableAudit::Compare(*m_World, *m_Controller))
        Error(mismatch);
    for (const std::string& mismatch : LogAudit::Compare(*m_World, *m_Controller))
        Error(mismatch);
}

TableGame::Result TableGame::Play()
{
    StartGame();
    if (!m_bStarted)
        Error("the library started no game");
    else if (!BuildTable())
        Error("the game table did not initialise");
    else
        PlayTurns();
    if (m_Result.m_bFinished)
        return m_Result;
    if (m_Result.m_bStalled)
        m_Result.m_Unfinished = m_Result.m_Stall;
    else if (m_Result.m_Steps >= m_Options.m_MaxSteps)
        m_Result.m_Unfinished
            = fmt::format("game {} (seed {}): the limit of {} actions passed", m_Index, m_Seed, m_Options.m_MaxSteps);
    else
        m_Result.m_Unfinished = m_Result.m_Errors.empty() ? fmt::format("game {} (seed {}): ended", m_Index, m_Seed)
                                                          : m_Result.m_Errors.back();
    return m_Result;
}

void TableGame::PlayTurns()
{
    int idle = 0;
    while (!m_Result.m_bStalled && m_Result.m_Steps < m_Options.m_MaxSteps) {
        Step();
        if (HasLeft()) {
            m_Result.m_bFinished = m_bGameOverShown;
            if (!m_bGameOverShown)
                Error("the game was left without its game-over popup");
            break;
        }
        if (!m_View->IsSettled()) {
            idle = 0;
            continue;
        }
        const std::vector<Control> controls = m_View->Controls();
        if (WaitOutAnnouncement(controls))
            continue;
        if (controls.empty()) {
            if (ComputerThinking()) {
                idle = 0;
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            } else if (++idle > k_IdleFrames)
                Stall(WaitsForPlayer() ? "the table offers no control for the choice asked"
                                       : "the table offers nothing and the game does not go on");
            continue;
        }
        idle = 0;
        // A popup growing in or shrinking away moves its buttons: act once they hold still.
        const std::string shown = TableView::Layout(controls);
        if (shown != m_ShownControls) {
            m_ShownControls = shown;
            continue;
        }
        m_ShownControls.clear();
        // Only the uncovered table that has taken in its whole batch is audited: a magnified card
        // has left its row for the panel, a popup shows its outcome before the table takes it
        // (the victory points of a scoring fly when it is confirmed), and the rest of a batch held
        // by Commit has not reached the table yet.
        if (!m_Controller->m_MagnifiedCard.Get() && !m_OpenPopup && m_Controller->GetEventsRemainingToProcess() == 0)
            Audit();
        const std::string before = OfferSignature();
        const std::optional<std::string> choice = Act(controls);
        ++m_Result.m_Steps;
        Settle();
        if (HasLeft())
            continue;
        // A drop on a zone the drag showed, a tap on a glowing country and the like make a
        // choice or open the popup that makes it.
        const bool bChoseNothing = OfferSignature() == before && m_View->OpenPopup() == std::nullopt;
        if (choice && bChoseNothing)
            Stall(*choice + " chose nothing");
        m_FutileSteps = bChoseNothing ? m_FutileSteps + 1 : 0;
        if (m_FutileSteps >= k_FutileSteps)
            Stall("the controls the table offers choose nothing");
    }
}

bool TableGame::WaitOutAnnouncement(const std::vector<Control>& controls)
{
    const bool bContinueShown = std::any_of(controls.begin(), controls.end(), [](const Control& control) {
        return control.m_Kind == Control::Kind::PopupButton;
    });
    if (!m_View->IsAnnouncementShown() || bContinueShown)
        return false;
    // Counted afresh for each popup shown.
    if (++m_AnnouncementFrames > k_AnnouncementFrames)
        Stall("the announcement " + m_OpenPopup.value_or("") + " shows no Continue and does not close");
    else
        Step(1, k_WaitFrame);
    return true;
}

const Control& TableGame::Choose(const std::vector<Control>& controls, std::mt19937& random, int& undos,
                                 bool bPopupOpen)
{
    const auto pick = [&random](const std::vector<const Control*>& among) -> const Control& {
        return *among[std::uniform_int_distribution<std::size_t>(0, among.size() - 1)(random)];
    };
    const auto of = [&](std::initializer_list<Control::Kind> kinds, bool bLookingAway = true) {
        std::vector<const Control*> found;
        for (const Control& control : controls)
            if (std::find(kinds.begin(), kinds.end(), control.m_Kind) != kinds.end()
                && (bLookingAway || !LooksAway(control)))
                found.push_back(&control);
        return found;
    };
    // Whatever covers the table is answered first, then what the table asks to confirm.
    for (const auto& kinds : { std::initializer_list<Control::Kind> { Control::Kind::HandOver },
                               std::initializer_list<Control::Kind> { Control::Kind::MagnifyAction } })
        if (const auto found = of(kinds); !found.empty())
            return pick(found);
    if (auto found = of({ Control::Kind::PopupButton }, false); !found.empty()) {
        // A popup's Undo (the crisis popup's, for the table's) is taken as rarely as the table's.
        const auto undo = std::find_if(found.begin(), found.end(),
                                       [](const Control* control) { return control->m_Name == "Undo"; });
        if (undo != found.end() && found.size() > 1 && (undos >= k_MaxUndos || random() % 8 != 0))
            found.erase(undo);
        else if (undo != found.end() && found.size() > 1)
            ++undos;
        return pick(found);
    }
    // A popup without a button to answer it asks for a card of the table (the crisis popup's
    // statecraft card); looking at the table under it leads nowhere then.
    if (bPopupOpen)
        for (const auto& kinds :
             { std::initializer_list<Control::Kind> { Control::Kind::CloseMagnify },
               std::initializer_list<Control::Kind> { Control::Kind::Card, Control::Kind::Scroll } })
            if (const auto found = of(kinds); !found.empty())
                return pick(found);
    if (const auto found = of({ Control::Kind::PopupButton }); !found.empty())
        return pick(found);
    for (const auto kind : { Control::Kind::CloseMagnify, Control::Kind::Continue })
        if (const auto found = of({ kind }); !found.empty())
            return pick(found);
    if (const auto commit = of({ Control::Kind::Commit }); !commit.empty()) {
        const auto undo = of({ Control::Kind::Undo });
        if (!undo.empty() && undos < k_MaxUndos && random() % 8 == 0) {
            ++undos;
            return *undo.front();
        }
        return *commit.front();
    }
    if (const auto found = of({ Control::Kind::Card, Control::Kind::CardInPlay, Control::Kind::Country,
                                Control::Kind::None, Control::Kind::Scroll, Control::Kind::HandTray });
        !found.empty())
        return pick(found);
    // Only Undo is left.
    return controls.front();
}

std::optional<std::string> TableGame::Act(const std::vector<Control>& controls)
{
    const Control& control = Choose(controls, m_Random, m_Undos, m_OpenPopup.has_value());
    return m_Hand->Act(control, m_Random, m_Options.m_bTapsOnly, m_OpenPopup.has_value());
}

void TableGame::Snapshot(const std::string& name)
{
    std::filesystem::create_directories(*m_Options.m_Snapshots);
    platform::ui::Canvas::UpdateAllLayouts(*m_World);
    platform::render::TextRunCache text;
    platform::render::SoftwarePainter painter(text);
    painter.BeginFrame(k_Width, k_Height);
    platform::ui::Canvas::PaintAll(*m_World, painter, { k_Width, k_Height });
    painter.EndFrame();
    const std::filesystem::path file = *m_Options.m_Snapshots / (name + ".png");
    if (!platform::render::PngFile::Save(painter.GetFramebuffer(), file))
        Error("the snapshot " + file.string() + " was not written");
}

std::string TableGame::CardViewState(int32_t selectionID) const
{
    const game::GameWorld* mirror = m_Controller->GetGameWorld();
    const platform::scene::SceneObject* object
        = mirror ? mirror->GetCardObject(selectionID - game::GameWorld::k_CardInstanceOffset) : nullptr;
    const auto* card = object ? object->GetComponent<cards::KelvorCard>() : nullptr;
    if (!card || selectionID <= game::GameWorld::k_CardInstanceOffset)
        return {};
    const platform::scene::SceneObject* parent = object->GetParent();
    return fmt::format(" in {}{}{}", parent ? parent->GetPath() : "no place",
                       object->IsActiveInHierarchy() ? "" : ", hidden", card->IsGlowActive() ? ", glowing" : "");
}

void TableGame::Stall(const std::string& what)
{
    m_Result.m_bStalled = true;
    std::string offer = game::GameOptions::OptionPrompt();
    for (const auto& option : game::GameOptions::Options())
        if (option.isHidden == 0)
            offer += fmt::format(" [{} {} '{}'{}]", option.selectionID, static_cast<int>(option.selectionHint),
                                 option.optionText, CardViewState(option.selectionID));
    // What holds the table, for the developer who reads the stall: the popup shown, and the popups
    // the registry counts as active and parked (a registered popup that shows nothing holds the game).
    const game::PopupManager* popups = m_Controller->GetPopupManager();
    m_Result.m_Stall = fmt::format(
        "game {} (seed {}) step {}: {}; popup shown {}, active {}, parked {}; the library offers: {}", m_Index, m_Seed,
        m_Result.m_Steps, what, m_OpenPopup.value_or("none"), popups ? static_cast<int>(popups->GetActivePopup()) : 0,
        popups ? static_cast<int>(popups->GetHiddenPopup()) : 0, offer);
}

void TableGame::Error(const std::string& what)
{
    // A mismatch that stays is one fault, not one per step.
    if (!m_ErrorsSeen.insert(what).second)
        return;
    m_Result.m_Errors.push_back(fmt::format("game {} (seed {}) step {}: {}", m_Index, m_Seed, m_Result.m_Steps, what));
}

}
