/*
 * Turns a region's score record into two bar fills and a set of icons. Each update stores a side's
 * new target first, then starts a routine that moves the bar there frame by frame. The stored
 * targets outlive the routines, so a panel that was hidden meanwhile can compare them with the
 * bars when it is enabled and catch up. The controller is looked up before it is needed, for the
 * achievement count and for button presses.
 */
#include "board/hud/ScorePanel.h"

#include "board/hud/HudWidgets.h"
#include "game/GameWorld.h"
#include "game/IAchievementManagerWrapper.h"
#include "platform/scene/World.h"

#include <algorithm>
#include <array>
#include <utility>

namespace hud {

using engine::records::EPlayer;

namespace {

// Each score state fills a quarter of the bar.
constexpr float k_FillPerScoreState = 0.25f;
// Southeast Asia's victory points fill an eighth each.
constexpr float k_FillPerVictoryPoint = 0.125f;
// Compared with the raw score state, not the fill: state 2 fills half the bar.
constexpr uint16_t k_DominationState = 2;

}

void ScorePanel::Start()
{
    // ShowIcons turns icons on again from the first UpdateBarsNormal; UpdateBars_SEAsia leaves
    // them alone.
    for (const auto* icon : { &m_IconScoringCardDiscarded, &m_IconDefconRestiction, &m_IconFormosanResolution,
                              &m_IconShuttleDiplomacy, &m_IconChernobyl, &m_IconAlliedBerlin })
        SetShown(*icon, false);
}

void ScorePanel::FindController()
{
    // Searches only while the handle is empty, so a reference set in the scene is kept.
    if (!m_KD)
        m_KD = hud::FindController(GetWorld());
}

void ScorePanel::OnEnable()
{
    if (!HasStarted())
        return;
    const std::array<std::pair<const platform::scene::Handle<platform::ui::Image>*, float>, 2> bars { {
        { &m_ImageUSSR, m_TargetFillUSSR },
        { &m_ImageUSA, m_TargetFillUSA },
    } };
    // The comparison is with the bar's actual fill, so a bar stopped at 0.3 on its way to 0.5
    // starts again from 0.3 and takes the whole m_animateTime for the rest.
    for (const auto& [image, target] : bars)
        if (const platform::ui::Image* bar = image->Get(); bar != nullptr && bar->GetFillAmount() != target)
            GlideBar(*image, target);
}

void ScorePanel::GlideBar(const platform::scene::Handle<platform::ui::Image>& image, float target)
{
    const platform::ui::Image* bar = image.Get();
    // A hidden panel runs no routines; it glides on once shown.
    if (bar != nullptr && GetObject()->IsActiveInHierarchy())
        StartRoutine(AnimateBar(image, bar->GetFillAmount(), target, m_animateTime));
}

bool ScorePanel::MoveBar(const platform::scene::Handle<platform::ui::Image>& image, float& storedTarget, float target)
{
    // The target is stored even if no routine can start, since OnEnable relies on it to finish the
    // move later.
    const float old = std::exchange(storedTarget, target);
    if (target == old)
        return false;
    GlideBar(image, target);
    return target > old;
}

void ScorePanel::CountDomination(uint16_t scoreState, bool bRoseTo, EPlayer side) const
{
    // Any rise that ends at state 2 or above passes, so 1 to 2 and 1 to 3 each add one. A repeated
    // update with the same state does not, because MoveBar then answers false.
    if (scoreState < k_DominationState || !bRoseTo || game::GameWorld::m_LocalPlayerSuperpower != side)
        return;
    const game::IHudController* controller = hud::AsHudController(m_KD.Get());
    const game::GameWorld* world = controller != nullptr ? controller->GetGameWorld() : nullptr;
    game::IAchievementManagerWrapper* achievements
        = controller != nullptr ? controller->GetAchievementManager() : nullptr;
    if (world != nullptr && world->m_Turn > 0 && achievements != nullptr)
        achievements->IncrementAchievement(game::EAchievements::DominateAnyRegion, 1);
}

void ScorePanel::ShowIcons(const RegionScore& score) const
{
    const std::array<std::pair<const platform::scene::Handle<platform::scene::SceneObject>*, uint16_t>, 6> icons { {
        { &m_IconScoringCardDiscarded, score.scoring_card_discarded },
        { &m_IconDefconRestiction, score.defcon_restriction },
        { &m_IconFormosanResolution, score.formosan_resolution_in_play },
        { &m_IconShuttleDiplomacy, score.shuttle_diplomacy_in_play },
        { &m_IconChernobyl, score.chernobyl_in_play },
        { &m_IconAlliedBerlin, score.score_allied_berlin },
    } };
    for (const auto& [icon, flag] : icons)
        SetShown(*icon, flag != 0);
}

void ScorePanel::UpdateBarsNormal(const RegionScore& score)
{
    // Comes first because CountDomination reads m_KD.
    FindController();
    const bool bUSRose = MoveBar(m_ImageUSA, m_TargetFillUSA, score.player_score_state_usa * k_FillPerScoreState);
    CountDomination(score.player_score_state_usa, bUSRose, EPlayer::US);
    const bool bUSSRRose = MoveBar(m_ImageUSSR, m_TargetFillUSSR, score.player_score_state_ussr * k_FillPerScoreState);
    CountDomination(score.player_score_state_ussr, bUSSRRose, EPlayer::USSR);
    ShowIcons(score);
}

void ScorePanel::UpdateBars_SEAsia(const RegionScore& score)
{
    FindController();
    platform::scene::SceneObject* object = GetObject();
    // Shown before the bars move: GlideBar starts nothing on an inactive panel.
    if (object != nullptr)
        object->SetActive(score.scoring_card_removed == 0);
    if (score.scoring_card_removed != 0)
        return;
    // 3 points give 0.375 and 8 fill the bar. The answer of MoveBar is dropped, as no domination
    // is counted here.
    MoveBar(m_ImageUSA, m_TargetFillUSA, score.region_victory_points_usa * k_FillPerVictoryPoint);
    MoveBar(m_ImageUSSR, m_TargetFillUSSR, score.region_victory_points_ussr * k_FillPerVictoryPoint);
}

// The handle is taken by value because the routine lives on after its caller's reference may be
// gone.
platform::scene::Routine ScorePanel::AnimateBar(platform::scene::Handle<platform::ui::Image> image, float oldPosition,
                                                float newPosition, float totalMoveTime)
{
    const platform::scene::Time& clock = GetWorld()->GetTime();
    double previous = clock.GameTime();
    double elapsed = 0;
    for (bool bDone = false; !bDone;) {
        elapsed += clock.GameTime() - previous;
        previous = clock.GameTime();
        // Resolved anew in every pass, since the image may vanish between two frames.
        platform::ui::Image* bar = image.Get();
        if (bar == nullptr)
            co_return;
        // From 0.25 to 0.5 over 2 seconds, the fill is 0.375 after 1 second. A move time of 0 goes
        // to the other branch in the first pass, so nothing is divided by zero.
        if (elapsed < totalMoveTime) {
            const float t = std::clamp(static_cast<float>(elapsed / totalMoveTime), 0.0f, 1.0f);
            bar->SetFillAmount(oldPosition + (newPosition - oldPosition) * t);
        } else {
            // Sets the exact target, which OnEnable's comparison needs to see the bar as finished.
            bar->SetFillAmount(newPosition);
            bDone = true;
        }
        co_await platform::scene::EndOfFrame {};
    }
}

void ScorePanel::WasPressed()
{
    FindController();
    if (game::IHudController* controller = hud::AsHudController(m_KD.Get()))
        controller->OnMapScorePanelPressed(m_index);
}

}
