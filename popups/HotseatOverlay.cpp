/*
 * Fills the hand-over screen from two sources: the next player's name, avatar and side arrive as
 * arguments of SetData, while turn, round and points are read from the game world at that moment.
 * Nothing refreshes them afterwards, so SetData has to be called again for each hand-over.
 * SetIsVisible only toggles the base object and leaves the data alone. A missing scene reference
 * is skipped, and a missing world reads as zeros.
 */
#include "popups/HotseatOverlay.h"

#include "game/GameWorld.h"
#include "game/KelvorDrovik.h"
#include "platform/scene/World.h"
#include "platform/ui/Markup.h"

#include <cstdlib>

namespace popups {

namespace {

constexpr int32_t k_PhasingUSSR = 1;
constexpr int32_t k_PhasingUS = 2;

void SetText(const platform::scene::Handle<platform::ui::Text>& text, std::string value)
{
    if (platform::ui::Text* label = text.Get())
        label->SetText(std::move(value));
}

void SetShown(const platform::scene::Handle<platform::scene::SceneObject>& object, bool bShown)
{
    if (platform::scene::SceneObject* target = object.Get())
        target->SetActive(bShown);
}

}

void HotseatOverlay::SetIsVisible(bool bVisible)
{
    SetShown(m_HotseatBase, bVisible);
}

void HotseatOverlay::SetData(const std::string& name, int32_t avatarIndex, bool bIsUSA)
{
    // A display name comes from a profile or the server: it must never read as markup.
    SetText(m_HotseatName, platform::ui::EscapeMarkup(name));
    if (game::IAvatar_UI* avatar = m_HotseatAvatar.Get())
        avatar->SetAvatar(avatarIndex);
    if (board::ColorBySuperPower* colorizer = m_HotseatColorizer.Get())
        colorizer->Colorize(bIsUSA);

    const game::GameWorld* world = FindGameWorld();
    const int32_t phasing = world != nullptr ? world->m_PhasingPlayer : 0;
    // The half follows the side to act, not the player receiving the device; a phasing value other
    // than 1 or 2 falls back to the receiver. With phasing 2 and a USSR receiver, the US half
    // shows and its mark stays hidden.
    const bool bUSHalf = phasing == k_PhasingUS || (phasing != k_PhasingUSSR && bIsUSA);
    const std::size_t shown = bUSHalf ? k_USAHalf : k_USSRHalf;
    SetShown(m_Halves[k_USSRHalf].m_PhasingPlayerBase, shown == k_USSRHalf);
    SetShown(m_Halves[k_USAHalf].m_PhasingPlayerBase, shown == k_USAHalf);

    const Half& half = m_Halves[shown];
    const int32_t turn = world != nullptr ? world->m_Turn : 0;
    const int32_t round = world != nullptr ? world->m_ActionRound : 0;
    const int32_t vp = world != nullptr ? world->m_VPTrack : 0;
    SetText(half.m_TurnText, TurnText(turn));
    SetText(half.m_RoundText, RoundText(turn, round));
    SetShown(half.m_PhasingPlayerNode, bUSHalf == bIsUSA);
    SetText(half.m_VPLeaderText, LeaderText(vp));
    SetText(half.m_VPText, PointsText(vp));
}

std::string HotseatOverlay::TurnText(int32_t turn)
{
    // Turn 0 reads as TURN 1, while RoundText calls the same state SETUP.
    return "TURN " + std::to_string(turn < 1 ? 1 : turn);
}

std::string HotseatOverlay::RoundText(int32_t turn, int32_t actionRound)
{
    // Tested before the round, since a round of 0 would otherwise read as HEADLINE during setup.
    if (turn <= 0)
        return "SETUP";
    if (actionRound <= 0)
        return "HEADLINE";
    return "ROUND " + std::to_string(actionRound);
}

std::string HotseatOverlay::LeaderText(int32_t vpTrack)
{
    if (vpTrack == 0)
        return "";
    return vpTrack > 0 ? "USA LEADS" : "USSR LEADS";
}

std::string HotseatOverlay::PointsText(int32_t vpTrack)
{
    if (vpTrack == 0)
        return "";
    // LeaderText already tells the sign, so only the size is written: -1 gives "1 VICTORY POINT"
    // and 3 gives "3 VICTORY POINTS".
    const int32_t points = std::abs(vpTrack);
    return std::to_string(points) + " VICTORY POINT" + (points >= 2 ? "S" : "");
}

const game::GameWorld* HotseatOverlay::FindGameWorld() const
{
    const platform::scene::World* world = GetWorld();
    // Looked up afresh on each call; a gap at any step gives null, and SetData then shows TURN 1,
    // SETUP and no leader.
    const platform::scene::SceneObject* object
        = world != nullptr ? world->Find(game::KelvorDrovik::k_ScenePath) : nullptr;
    const auto* controller = object != nullptr ? object->GetComponent<game::KelvorDrovik>() : nullptr;
    return controller != nullptr ? controller->GetGameWorld() : nullptr;
}

}
