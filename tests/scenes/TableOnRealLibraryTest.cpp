#include "app/LocalGame.h"
#include "board/Country.h"
#include "board/GenericInfluence.h"
#include "board/hud/HUD_TurnTrack.h"
#include "board/hud/HUD_VictoryPointTrack.h"
#include "cards/CardArtSet.h"
#include "cards/KelvorCard.h"
#include "cards/KelvorCardDefinitions.h"
#include "cards/KelvorCardManager.h"
#include "engine/KelvorLib.h"
#include "engine/KelvorModule.h"
#include "engine/records/ECardLocation.h"
#include "engine/records/SelectionHint.h"
#include "game/GameOptions.h"
#include "game/KelvorDrovik.h"
#include "game/PopupManager.h"
#include "motion/AnimateObject.h"
#include "motion/AnimationManager.h"
#include "motion/DragManager.h"
#include "motion/DragTargetZone.h"
#include "motion/InterfaceSelectionHints.h"
#include "platform/device/Device.h"
#include "platform/input/InputQueue.h"
#include "platform/render/PngFile.h"
#include "platform/render/SoftwarePainter.h"
#include "platform/render/TextRunCache.h"
#include "platform/scene/FrameLoop.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/World.h"
#include "platform/store/PreferenceStore.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenes/KelvorDrovikScene.h"
#include "shell/LocalizationService.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>

namespace scenes {
namespace {

using engine::KelvorLib;
using engine::records::EPlayer;
using engine::records::SelectionHint;
using platform::scene::SceneObject;
using platform::scene::Vector2;

constexpr int k_Width = 1920;
constexpr int k_Height = 1080;
constexpr double k_Frame = 1.0 / 60.0;
// Where the heads-up bars end and begin, from the top, as the table layout has them.
constexpr float k_UpperBarBottom = 132;
constexpr float k_LowerBarTop = 850;
const std::filesystem::path k_Snapshots = std::filesystem::path(KELVOR_BINARY_DIR) / "snapshots";

Vector2 Centre(const SceneObject& object)
{
    const auto corners = object.GetComponent<platform::ui::RectTransform>()->GetWorldCorners();
    return (corners.corners[0] + corners.corners[2]) * 0.5f;
}

// The number a side's marker shows on a country box; empty when it shows none.
std::string ShownInfluence(const board::Country& country, EPlayer side)
{
    const board::GenericInfluence* marker
        = (side == EPlayer::USSR ? country.m_USSRInfluenceDisplay : country.m_USInfluenceDisplay).Get();
    if (!marker)
        return {};
    const bool bUSSR = side == EPlayer::USSR;
    for (const auto& [token, text] :
         { std::pair { bUSSR ? marker->m_USSRInfluenceBase : marker->m_USInfluenceBase,
                       bUSSR ? marker->m_USSRInfluenceBaseText : marker->m_USInfluenceBaseText },
           std::pair { bUSSR ? marker->m_USSRInfluenceControl : marker->m_USInfluenceControl,
                       bUSSR ? marker->m_USSRInfluenceControlText : marker->m_USInfluenceControlText } })
        if (token && token->IsActiveInHierarchy() && text)
            return text->GetText();
    return {};
}

// Distinct colours of a picture area, each channel cut to 16 levels.
size_t DistinctColours(const platform::render::Framebuffer& picture, int left, int top, int width, int height)
{
    std::set<uint32_t> colours;
    for (int y = top; y < top + height; y += 2)
        for (int x = left; x < left + width; x += 2)
            colours.insert(picture.GetPixel(x, y) & 0x00F0F0F0u);
    return colours.size();
}

// A local game against the easy computer in the build's libKelvorLib.so, on the game table scene as
// the app builds it, driven through the event system as a player's mouse would drive it.
class TableOnRealLibrary : public ::testing::Test
{
protected:
    void SetUp() override
    {
        engine::KelvorModule::UseModule(KELVOR_BINARY_DIR "/lib/libKelvorLib.so");
        ASSERT_TRUE(m_Game.Start(KELVOR_SOURCE_DIR "/kelvorlib/scripts", 2, 17))
            << "the build's libKelvorLib.so did not start a game";
        platform::ui::Canvas::SetScreenSize({ k_Width, k_Height });
        m_Preferences.SetInt(motion::AnimateObject::k_AnimSpeedsKey, 2);
        // The announcements would wait for Continue, which these tests do not press.
        m_Preferences.SetInt("Option_Announcements", 2);
        cards::KelvorCardDefinitions::CreateDefinitions();
        // The cards print their event texts from the shipped card texts table.
        shell::LocalizationService::Configure(std::filesystem::path(KELVOR_SOURCE_DIR) / "assets" / "localization",
                                              nullptr);
        cards::CardArtSet::RegisterArtSets(m_Templates, [](int number) {
            return shell::LocalizationService::Instance().GetTextByKey(cards::CardArtSet::EventTextKey(number));
        });
        KelvorDrovikScene::Register(
            m_World.GetSceneManager(),
            { std::filesystem::path(KELVOR_SOURCE_DIR) / "assets", &m_Preferences, &m_Templates, &m_Device });
        ASSERT_NE(m_World.GetSceneManager().LoadScene(KelvorDrovikScene::k_name), nullptr);
        platform::ui::EventSystem::Current()->SetInput(&m_Input);
        m_Loop.OnRender = [this] { platform::ui::Canvas::UpdateAllLayouts(m_World); };
        Step(4);
        m_Controller = m_World.Find(game::KelvorDrovik::k_ScenePath)->GetComponent<game::KelvorDrovik>();
        ASSERT_TRUE(m_Controller->IsInitialized());
    }
    void TearDown() override
    {
        m_World.GetSceneManager().CancelAll();
        game::GameOptions::Reset();
        shell::LocalizationService::Release();
    }

    // One frame; unless a test presses Commit itself, a commit the library asks for is made at
    // once, as the Commit button makes it.
    void Step(int frames = 1)
    {
        for (int i = 0; i < frames; ++i) {
            m_Loop.Step(k_Frame);
            SceneObject* commit = m_Controller ? m_Controller->m_ActionConfirmButton_Commit.Get() : nullptr;
            if (m_bAutoCommit && commit && commit->IsActiveSelf()) {
                KelvorLib::CommitTemporaryMoveBuffer();
                commit->SetActive(false);
            }
        }
    }
    bool RunUntil(const std::function<bool()>& done, int limit)
    {
        for (int frame = 0; frame < limit; ++frame) {
            if (done())
                return true;
            Step();
        }
        return done();
    }
    bool Settled() const
    {
        const auto* animations = static_cast<const motion::AnimationManager*>(m_Controller->m_AnimationManager.Get());
        return m_Controller->GetEventsRemainingToProcess() == 0 && animations->GetRunningCount() == 0
            && animations->GetQueuedCount() == 0;
    }
    game::GameWorld& Mirror() const { return *m_Controller->GetGameWorld(); }
    EPlayer LocalSide() const { return game::GameWorld::m_LocalPlayerSuperpower; }

    // The first option that names a card in the local hand with the hint.
    std::optional<int32_t> HandCardOffering(SelectionHint hint) const
    {
        for (const auto& option : game::GameOptions::Options())
            if (option.selectionHint == hint && option.isHidden == 0 && option.selectionID > 100
                && option.selectionID <= 246) {
                SceneObject* card = Mirror().GetCardObject(option.selectionID - 100);
                if (card && card->GetParent() == m_Controller->m_LocalPlayerHandTray.Get())
                    return option.selectionID;
            }
        return std::nullopt;
    }
    // The first country offered with the hint, of those whose box shows between the heads-up bars
    // when asked.
    std::optional<int32_t> CountryOffering(SelectionHint hint, bool bShownOnly = false) const
    {
        for (const auto& option : game::GameOptions::Options())
            if (option.selectionHint == hint && option.isHidden == 0 && option.selectionID >= 3
                && option.selectionID <= 86) {
                const float y = Centre(*Mirror().GetCountry(option.selectionID)->GetObject()).y;
                if (!bShownOnly || (y < k_Height - k_UpperBarBottom - 40 && y > k_Height - k_LowerBarTop + 40))
                    return option.selectionID;
            }
        return std::nullopt;
    }
    // Set-up placements and the headline: the first choice that moves the game on.
    void AnswerSetUp()
    {
        if (m_Controller->GetEventsRemainingToProcess() != 0)
            return;
        const auto options = game::GameOptions::Options();
        for (std::size_t i = 0; i < options.size(); ++i)
            if (options[i].selectionHint != SelectionHint::CANCEL && options[i].isHidden == 0) {
                game::GameOptions::SelectOption(static_cast<int32_t>(i));
                return;
            }
    }
    bool IsLocalActionRound() const
    {
        return Mirror().m_Turn == 1 && Mirror().m_ActionRound >= 1
            && HandCardOffering(SelectionHint::PLAY_EVENT_CARD).has_value();
    }

    // Answers the set-up and the headline until the local player's first action round has settled.
    bool ReachLocalActionRound()
    {
        return RunUntil(
            [this] {
                if (IsLocalActionRound())
                    return Settled();
                AnswerSetUp();
                return false;
            },
            20000);
    }

    void Click(Vector2 at)
    {
        m_Input.MouseMove(at);
        m_Input.MouseDown(at);
        Step();
        m_Input.MouseUp(at);
        Step();
    }
    // Picks the card up with an upward stroke (a sideways one would scroll the row), waits for the
    // zones of its choices to show, and lets it go over the zone.
    void DragCardToZone(const SceneObject& card, int32_t zoneNumber)
    {
        const auto* view = card.GetComponent<cards::KelvorCard>();
        const Vector2 from = Centre(*view->GetActiveCardDisplay());
        m_Input.MouseMove(from);
        m_Input.MouseDown(from);
        Step();
        for (int i = 1; i <= 4; ++i) {
            m_Input.MouseMove(from + Vector2 { 0, 20.0f * static_cast<float>(i) });
            Step();
        }
        auto* drags = static_cast<motion::DragManager*>(m_Controller->m_DragManager.Get());
        ASSERT_TRUE(drags->IsDraggingObject());
        const SceneObject* zone = drags->GetDragTargetZone(zoneNumber)->GetObject();
        ASSERT_TRUE(zone->IsActiveInHierarchy()) << "the zone of the choice shows while the card is dragged";
        const Vector2 start = from + Vector2 { 0, 80 };
        const Vector2 to = Centre(*zone);
        for (int i = 1; i <= 8; ++i) {
            m_Input.MouseMove(start + (to - start) * (static_cast<float>(i) / 8));
            Step();
        }
        m_Input.MouseUp(to);
        Step();
    }

    // The window at another size; the table fits itself to it in the next frames.
    void Resize(int width, int height)
    {
        m_Size = { static_cast<float>(width), static_cast<float>(height) };
        platform::ui::Canvas::SetScreenSize(m_Size);
        Step(2);
    }
    platform::render::Framebuffer Snapshot(const std::string& name)
    {
        platform::ui::Canvas::UpdateAllLayouts(m_World);
        platform::render::TextRunCache text;
        platform::render::SoftwarePainter painter(text);
        painter.BeginFrame(static_cast<int>(m_Size.x), static_cast<int>(m_Size.y));
        platform::ui::Canvas::PaintAll(m_World, painter, m_Size);
        painter.EndFrame();
        std::filesystem::create_directories(k_Snapshots);
        EXPECT_TRUE(platform::render::PngFile::Save(painter.GetFramebuffer(), k_Snapshots / name));
        return painter.GetFramebuffer();
    }

    app::LocalGame m_Game;
    platform::store::PreferenceStore m_Preferences { std::filesystem::path(
        "/nonexistent/kelvor-table-test/preferences.json") };
    cards::CardArtSet::TemplateRegistry m_Templates;
    platform::input::InputQueue m_Input;
    platform::scene::World m_World;
    platform::scene::FrameLoop m_Loop { m_World };
    platform::device::Device m_Device;
    game::KelvorDrovik* m_Controller { nullptr };
    bool m_bAutoCommit { true };
    Vector2 m_Size { k_Width, k_Height };
};

TEST_F(TableOnRealLibrary, ShowsTheFirstActionRoundAndPlacesInfluenceFromACardDroppedOnTheOperationsZone)
{
    ASSERT_TRUE(ReachLocalActionRound()) << "no action round of the local player";
    const EPlayer side = LocalSide();
    ASSERT_NE(side, EPlayer::NONE);

    // The hand lies face up in its row, one card per card the library deals the local player.
    const auto& hand = Mirror().GetCardList(side == EPlayer::USSR ? engine::records::ECardLocation::USSRHAND
                                                                  : engine::records::ECardLocation::USHAND);
    ASSERT_FALSE(hand.empty());
    for (const auto number : hand) {
        SceneObject* card = Mirror().GetCardObject(static_cast<int32_t>(number));
        ASSERT_NE(card, nullptr);
        EXPECT_EQ(card->GetParent(), m_Controller->m_LocalPlayerHandTray.Get()) << static_cast<int>(number);
        EXPECT_TRUE(card->IsActiveInHierarchy());
        EXPECT_FALSE(card->GetComponent<cards::KelvorCard>()->IsShowingCardBack()) << static_cast<int>(number);
    }
    // The starting influence shows on the map as the library has it; the tracks show the turn.
    int countriesWithInfluence = 0;
    for (int32_t id = 3; id <= 86; ++id) {
        const board::Country* country = Mirror().GetCountry(id);
        ASSERT_NE(country, nullptr) << id;
        for (const EPlayer owner : { EPlayer::USSR, EPlayer::US }) {
            const int32_t influence = owner == EPlayer::USSR ? country->USSRInfluence() : country->USInfluence();
            EXPECT_EQ(ShownInfluence(*country, owner), influence > 0 ? std::to_string(influence) : "") << id;
            countriesWithInfluence += influence > 0 ? 1 : 0;
        }
    }
    EXPECT_GE(countriesWithInfluence, 10);
    const auto* turn = m_World.Find("/uGui_HUD/HUD_Upper/VP_Round_Frame/TurnText")->GetComponent<platform::ui::Text>();
    EXPECT_EQ(turn->GetText(), hud::HUD_TurnTrack::TurnText(1));
    const auto* counter = m_World.Find(game::KelvorDrovik::k_VPCounterPath)->GetComponent<platform::ui::Text>();
    EXPECT_EQ(counter->GetText(), hud::HUD_VictoryPointTrack::CounterText(Mirror().m_VPTrack));
    const platform::render::Framebuffer before = Snapshot("table.png");
    EXPECT_GT(DistinctColours(before, 0, 0, k_Width, k_Height), 40u);
    EXPECT_GT(DistinctColours(before, 168, 862, 1540, 206), 8u) << "the hand row shows cards";

    // The card dropped on the influence zone is played for operations: the countries offered take
    // the influence, one tap each.
    const std::optional<int32_t> cardID = HandCardOffering(SelectionHint::PLAY_EVENT_CARD);
    ASSERT_TRUE(cardID);
    SceneObject* card = Mirror().GetCardObject(*cardID - 100);
    DragCardToZone(*card, motion::InterfaceSelectionHints::E_DRAGTARGET_OPS_INFLUENCE);
    ASSERT_TRUE(
        RunUntil([this] { return CountryOffering(SelectionHint::OPERATIONS_INFLUENCE_COUNTRY).has_value(); }, 600))
        << "the drop did not choose operations for influence";
    std::map<int32_t, int32_t> placed;
    const auto localInfluence = [&](int32_t id) {
        const board::Country* country = Mirror().GetCountry(id);
        return side == EPlayer::USSR ? country->USSRInfluence() : country->USInfluence();
    };
    std::map<int32_t, int32_t> startingInfluence;
    for (int taps = 0; taps < 8; ++taps) {
        if (!RunUntil(
                [this] {
                    return CountryOffering(SelectionHint::OPERATIONS_INFLUENCE_COUNTRY).has_value()
                        || Mirror().m_ActionRound > 1;
                },
                600))
            break;
        const std::optional<int32_t> country = CountryOffering(SelectionHint::OPERATIONS_INFLUENCE_COUNTRY, true);
        if (!country)
            break;
        startingInfluence.try_emplace(*country, localInfluence(*country));
        Click(Centre(*Mirror().GetCountry(*country)->GetObject()));
        ++placed[*country];
    }
    ASSERT_FALSE(placed.empty());
    // The computer may answer with a coup whose result popup holds the rest of its batch; it is
    // the opponent's report, not what this test is about, so it is put away unread.
    game::PopupManager* popups = m_Controller->GetPopupManager();
    bool bOpponentReported = false;
    for (int closed = 0; closed < 4 && !Settled(); ++closed) {
        ASSERT_TRUE(RunUntil([&] { return Settled() || popups->HasActivePopup(); }, 600));
        if (popups->HasActivePopup()) {
            popups->SetPopup(game::EPopups::NONE);
            bOpponentReported = true;
        }
    }
    ASSERT_TRUE(RunUntil([this] { return Settled(); }, 600));
    // Once everything has landed, the map shows the library's counts; they are the taps' own
    // unless the computer's answer (a coup) took some away.
    for (const auto& [id, taps] : placed) {
        SCOPED_TRACE(id);
        const int32_t influence = localInfluence(id);
        if (!bOpponentReported)
            EXPECT_EQ(influence, startingInfluence[id] + taps);
        EXPECT_EQ(ShownInfluence(*Mirror().GetCountry(id), side), influence > 0 ? std::to_string(influence) : "");
    }
    const platform::render::Framebuffer after = Snapshot("table-after.png");
    EXPECT_GT(DistinctColours(after, 0, 0, k_Width, k_Height), 40u);
}

// The table of the first action round as a player sees it in a 1280 x 720, a 1920 x 1080 and a
// 2560 x 1080 window (pictures in build/snapshots/): the hand's card titles read at the smallest
// size, and a hand card magnified there shows what it does, inside the window with its buttons
// beside it.
TEST_F(TableOnRealLibrary, TheTableAndAMagnifiedCardReadAtEveryWindowSize)
{
    ASSERT_TRUE(ReachLocalActionRound()) << "no action round of the local player";
    for (const auto& [width, height] :
         { std::pair { 1920, 1080 }, std::pair { 2560, 1080 }, std::pair { 1280, 720 } }) {
        SCOPED_TRACE(testing::Message() << width << " x " << height);
        Resize(width, height);
        const platform::render::Framebuffer picture
            = Snapshot("table-" + std::to_string(width) + "x" + std::to_string(height) + ".png");
        EXPECT_GT(DistinctColours(picture, 0, 0, width, height), 40u);
    }
    // At 1280 x 720 every hand card's title is painted in type of 8 pixels or more.
    const SceneObject* hand = m_Controller->m_LocalPlayerHandTray.Get();
    ASSERT_GT(hand->GetChildCount(), 0u);
    for (size_t i = 0; i < hand->GetChildCount(); ++i) {
        const auto* view = hand->GetChild(i)->GetComponent<cards::KelvorCard>();
        if (!view || !view->GetActiveCardDisplay())
            continue;
        const SceneObject* title = view->GetActiveCardDisplay()->Find("Title");
        ASSERT_NE(title, nullptr);
        const auto corners = title->GetComponent<platform::ui::RectTransform>()->GetWorldCorners().corners;
        const float scale
            = (corners[2].y - corners[0].y) / title->GetComponent<platform::ui::RectTransform>()->GetRect().height;
        EXPECT_GE(title->GetComponent<platform::ui::Text>()->GetFontSize() * scale, 8.0f) << i;
    }

    // The card with the longest event text among the hand's cards is magnified.
    cards::KelvorCard* magnified = nullptr;
    size_t longest = 0;
    for (size_t i = 0; i < hand->GetChildCount(); ++i)
        if (auto* view = hand->GetChild(i)->GetComponent<cards::KelvorCard>()) {
            const SceneObject* event = hand->GetChild(i)->Find("Full/Event");
            const size_t length = event ? event->GetComponent<platform::ui::Text>()->GetText().size() : 0;
            if (!magnified || length > longest) {
                magnified = view;
                longest = length;
            }
        }
    ASSERT_NE(magnified, nullptr);
    magnified->Magnify(false);
    ASSERT_TRUE(RunUntil([&] { return !magnified->IsMagnifying(); }, 600));
    const SceneObject* shown = magnified->GetActiveCardDisplay();
    ASSERT_NE(shown, nullptr);
    const auto corners = shown->GetComponent<platform::ui::RectTransform>()->GetWorldCorners().corners;
    EXPECT_GE(corners[0].x, -0.5f);
    EXPECT_GE(corners[0].y, -0.5f);
    EXPECT_LE(corners[2].x, 1280.5f);
    EXPECT_LE(corners[2].y, 720.5f);
    const platform::render::Framebuffer picture = Snapshot("magnified-1280x720.png");
    EXPECT_GT(DistinctColours(picture, static_cast<int>(corners[0].x), static_cast<int>(720 - corners[2].y),
                              static_cast<int>(corners[2].x - corners[0].x),
                              static_cast<int>(corners[2].y - corners[0].y)),
              6u);
    magnified->Unmagnify(false, true);
    RunUntil([&] { return !magnified->IsMagnifying(); }, 600);
    Resize(k_Width, k_Height);
}

TEST_F(TableOnRealLibrary, APressOnCommitMakesTheProvisionalMovesFinal)
{
    m_bAutoCommit = false;
    SceneObject* commit = m_Controller->m_ActionConfirmButton_Commit.Get();
    ASSERT_TRUE(RunUntil(
        [&] {
            if (commit->IsActiveInHierarchy())
                return true;
            AnswerSetUp();
            return false;
        },
        20000))
        << "the library never asked for a commit";
    ASSERT_NE(KelvorLib::HasTemporaryMoveBuffer(), 0);
    const int32_t waitingFor = KelvorLib::GetLocalPlayerIndex();

    Click(Centre(*commit));
    EXPECT_EQ(KelvorLib::HasTemporaryMoveBuffer(), 0);
    EXPECT_FALSE(commit->IsActiveSelf());
    // The game goes on past the commit: the library offers the next choice.
    EXPECT_TRUE(RunUntil([] { return game::GameOptions::OptionCount() > 0; }, 6000));
    EXPECT_EQ(KelvorLib::GetLocalPlayerIndex(), waitingFor);
}

TEST_F(TableOnRealLibrary, LeavingFromThePausePanelEndsTheGameAndQuitsTheApp)
{
    Click(Centre(*m_World.Find("/uGui_HUD/ButtonPause")));
    ASSERT_TRUE(m_Controller->GetIsPaused());
    EXPECT_TRUE(m_Controller->m_PauseScreen->IsActiveInHierarchy());
    Click(Centre(*m_World.Find("/uGui_HUD/PausePanel/Leave")));
    EXPECT_TRUE(m_Controller->HasLeftGame());
    EXPECT_TRUE(m_Device.IsQuitRequested());
    EXPECT_EQ(KelvorLib::GetCurrentGameID(), 0u);
}

}
}
