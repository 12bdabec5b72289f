#include "tools/tablebot/TableAudit.h"

#include "board/Country.h"
#include "board/GenericInfluence.h"
#include "board/hud/HUD_TurnTrack.h"
#include "board/hud/HUD_VictoryPointTrack.h"
#include "cards/KelvorCard.h"
#include "engine/KelvorBufferSizes.h"
#include "engine/KelvorLib.h"
#include "engine/RecordBuffer.h"
#include "engine/records/GameData.h"
#include "engine/records/GamePlayerRecords.h"
#include "engine/records/InstanceType.h"
#include "game/ECard.h"
#include "game/KelvorDrovik.h"
#include "platform/scene/World.h"
#include "platform/ui/Text.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>

namespace tablebot {

namespace {

using engine::KelvorLib;
using engine::RecordBuffer;
using engine::records::EPlayer;
using engine::records::InstanceType;
using platform::scene::SceneObject;
namespace GameData = engine::records::GameData;

constexpr int32_t k_FirstCountry = 3;
constexpr int32_t k_LastCountry = 86;
constexpr int32_t k_MaxCards = 147;
constexpr int32_t k_DefconLevels = 5;
// Side numbers of the world record.
constexpr int32_t k_SideUSSR = 1;
constexpr int32_t k_SideUS = 2;

std::string TextAt(const platform::scene::World& world, const std::string& path)
{
    const SceneObject* object = world.Find(path);
    const auto* text = object ? object->GetComponent<platform::ui::Text>() : nullptr;
    return text ? text->GetText() : "<missing " + path + ">";
}

// The number a side's marker shows on a country box; empty when it shows none.
std::string ShownInfluence(const board::Country& country, EPlayer side)
{
    const bool bUSSR = side == EPlayer::USSR;
    const board::GenericInfluence* marker
        = (bUSSR ? country.m_USSRInfluenceDisplay : country.m_USInfluenceDisplay).Get();
    if (!marker)
        return {};
    const std::array<std::pair<const SceneObject*, const platform::ui::Text*>, 2> styles { {
        { bUSSR ? marker->m_USSRInfluenceBase.Get() : marker->m_USInfluenceBase.Get(),
          bUSSR ? marker->m_USSRInfluenceBaseText.Get() : marker->m_USInfluenceBaseText.Get() },
        { bUSSR ? marker->m_USSRInfluenceControl.Get() : marker->m_USInfluenceControl.Get(),
          bUSSR ? marker->m_USSRInfluenceControlText.Get() : marker->m_USInfluenceControlText.Get() },
    } };
    for (const auto& [token, text] : styles)
        if (token && token->IsActiveInHierarchy() && text)
            return text->GetText();
    return {};
}

std::vector<int32_t> List(int32_t playerID, InstanceType type)
{
    std::vector<int32_t> ids(k_MaxCards);
    const int32_t count = KelvorLib::GetInstanceList(playerID, static_cast<int32_t>(type), ids.data(), k_MaxCards);
    ids.resize(static_cast<std::size_t>(std::clamp(count, 0, k_MaxCards)));
    return ids;
}

int CardsUnder(const SceneObject* parent)
{
    int count = 0;
    for (std::size_t i = 0; parent && i < parent->GetChildCount(); ++i)
        if (parent->GetChild(i)->GetComponent<cards::KelvorCard>())
            ++count;
    return count;
}

void CompareInfluence(const game::GameWorld& mirror, std::vector<std::string>& errors)
{
    for (int32_t id = k_FirstCountry; id <= k_LastCountry; ++id) {
        RecordBuffer buffer(engine::k_RecordBufferSize);
        KelvorLib::GetInstanceData(static_cast<int32_t>(InstanceType::Country), id, buffer.Data(), buffer.Size());
        const auto data = buffer.Read<GameData::CountryData>();
        const board::Country* country = mirror.GetCountry(id);
        if (!country) {
            errors.push_back(fmt::format("country {} has no widget", id));
            continue;
        }
        for (const auto& [side, influence] :
             { std::pair { EPlayer::USSR, data.ussr_influence }, std::pair { EPlayer::US, data.us_influence } }) {
            const std::string expected = influence > 0 ? std::to_string(influence) : "";
            const std::string shown = ShownInfluence(*country, side);
            if (shown != expected)
                errors.push_back(fmt::format("{} shows {} influence '{}', the library has {}",
                                             country->GetObject()->GetName(), side == EPlayer::USSR ? "USSR" : "US",
                                             shown, influence));
        }
    }
}

void CompareTracks(const platform::scene::World& world, const GameData::WorldData& state,
                   std::vector<std::string>& errors)
{
    const std::string turn = TextAt(world, "/uGui_HUD/HUD_Upper/VP_Round_Frame/TurnText");
    if (turn != hud::HUD_TurnTrack::TurnText(state.turnNumber))
        errors.push_back(fmt::format("the turn track shows '{}' in turn {}", turn, state.turnNumber));
    const std::string points = TextAt(world, game::KelvorDrovik::k_VPCounterPath);
    if (points != hud::HUD_VictoryPointTrack::CounterText(state.VPTrack))
        errors.push_back(fmt::format("the victory point track shows '{}', the library has {}", points, state.VPTrack));
    for (int32_t level = 1; level <= k_DefconLevels; ++level) {
        const SceneObject* lamp = world.Find(fmt::format("/uGui_HUD/HUD_Upper/DEFCON_MilOps/Defcon{}/Lit", level));
        const bool bLit = lamp && lamp->IsActiveInHierarchy();
        if (bLit != (level == state.defconLevel))
            errors.push_back(
                fmt::format("DEFCON lamp {} is {} at DEFCON {}", level, bLit ? "lit" : "dark", state.defconLevel));
    }
}

// Where the China card's view lies, for the developer who reads a hand mismatch.
std::string ChinaCardPlace(const game::GameWorld& mirror)
{
    const SceneObject* card = mirror.GetCardObject(static_cast<int32_t>(game::ECard::THECHINACARD));
    const SceneObject* parent = card ? card->GetParent() : nullptr;
    return parent ? parent->GetPath() : "no place";
}

void CompareHands(const platform::scene::World& world, const game::KelvorDrovik& controller,
                  const GameData::WorldData& state, std::vector<std::string>& errors)
{
    const int32_t local = KelvorLib::GetLocalPlayerIndex();
    const std::array<std::pair<EPlayer, InstanceType>, 2> hands { { { EPlayer::USSR, InstanceType::Cards_USSRHand },
                                                                    { EPlayer::US, InstanceType::Cards_USHand } } };
    for (const auto& [side, type] : hands) {
        const auto held = static_cast<int32_t>(List(local, type).size());
        const bool bUSSR = side == EPlayer::USSR;
        const std::string shown
            = TextAt(world, bUSSR ? "/uGui_HUD/HUD_Upper/Player_R/HandSize" : "/uGui_HUD/HUD_Upper/Player_L/HandSize");
        if (shown != std::to_string(held))
            errors.push_back(fmt::format("the {} banner shows a hand of '{}', the library has {}",
                                         bUSSR ? "USSR" : "US", shown, held));
        if (side == game::GameWorld::m_LocalPlayerSuperpower) {
            // The row also holds the China card while the side has it, which the library lists apart...
            // ...unless it is being played.
            const std::vector<int32_t> resolving = List(local, InstanceType::Cards_Resolving);
            const bool bPlayed = std::find(resolving.begin(), resolving.end(), state.chinacard_ID) != resolving.end();
            const int32_t china = state.chinacard_player == (bUSSR ? k_SideUSSR : k_SideUS) && !bPlayed ? 1 : 0;
            const int row = CardsUnder(controller.m_LocalPlayerHandTray.Get());
            if (row != held + china)
                errors.push_back(fmt::format(
                    "the hand row holds {} cards, the library's {} hand {} and the China card {} (its view lies in {})",
                    row, bUSSR ? "USSR" : "US", held, china, ChinaCardPlace(*controller.GetGameWorld())));
        }
    }
}

void CompareCardsInPlay(const game::KelvorDrovik& controller, std::vector<std::string>& errors)
{
    std::vector<std::byte> buffer(engine::k_LargeRecordBufferSize * 8);
    const int32_t inPlay = KelvorLib::GetCardsInPlay(buffer.data(), static_cast<int32_t>(buffer.size()));
    int shown = 0;
    for (const auto* display : { &controller.m_CardsInPlayDisplayUSSR, &controller.m_CardsInPlayTurnDisplayUSSR,
                                 &controller.m_CardsInPlayDisplayUS, &controller.m_CardsInPlayTurnDisplayUS })
        if (const SceneObject* object = display->Get())
            shown += static_cast<int>(object->GetChildCount());
    if (shown != inPlay)
        errors.push_back(fmt::format("the table shows {} cards in play, the library {}", shown, inPlay));
}

}

std::vector<std::string> TableAudit::Compare(const platform::scene::World& world, const game::KelvorDrovik& controller)
{
    std::vector<std::string> errors;
    const game::GameWorld* mirror = controller.GetGameWorld();
    if (!mirror)
        return { "the table has no state mirror" };
    RecordBuffer buffer(engine::k_RecordBufferSize);
    KelvorLib::GetInstanceData(static_cast<int32_t>(InstanceType::World), 0, buffer.Data(), buffer.Size());
    const auto state = buffer.Read<GameData::WorldData>();
    CompareInfluence(*mirror, errors);
    CompareTracks(world, state, errors);
    CompareHands(world, controller, state, errors);
    CompareCardsInPlay(controller, errors);
    return errors;
}

}
