/*
 * Runs the shared library contract against the fake, so the fake is held to the same expectations
 * as any other library given to that suite. Start scripts a short game and begins it, the contract
 * plays through it, and Stop ends it. The script is a fixed queue and does not react to what is
 * chosen.
 */
#include "tests/engine/contract/KelvorLibContract.h"
#include "tests/support/FakeKelvorLib.h"

#include "engine/KelvorLib.h"
#include "engine/records/AppPlayerData.h"
#include "engine/records/GamePlayerRecords.h"

namespace {

using engine::KelvorLib;
using support::FakeKelvorLib;
using namespace engine::records;
namespace GE = engine::records::GameEvent;

// One number serves as local player index, user id and app player id, so the scripted records and
// the started game agree on who is local.
constexpr int32_t k_Local = 123;

// The fake scripted as a short game: a batch of events, a headline choice whose card offers
// follow-up choices, then an influence placement.
class FakeLibrary : public contract::LibraryUnderTest
{
public:
    // The fake comes first and is fully scripted before Initialize and StartGame, so that answers,
    // events and option lists are ready when the game begins.
    void Start() override
    {
        m_Fake = std::make_unique<FakeKelvorLib>();
        m_Fake->SetResult("GetLocalPlayerIndex", {}, k_Local);
        m_Fake->SetRecord("GetGamePlayerInfo", { k_Local },
                          GamePlayerInfo { .userID = k_Local, .displayName = std::string(40, 'n') });
        m_Fake->SetRecordList("GetInstanceList", { k_Local, static_cast<int32_t>(InstanceType::Cards_Deck) },
                              std::vector<int32_t> { 101, 102, 103 });
        m_Fake->SetRecordList(
            "GetCardsInPlay", {},
            std::vector<GE::CardInPlayStatus>(3, GE::CardInPlayStatus { .cardinplay_instance_id = 301, .inplay = 1 }));
        m_Fake->SetResult("GetGameTurnLogCount", {}, 1);
        m_Fake->SetResult("GetGameTurnLogBuffer", { 0 }, 2);
        // Two progress events stand around the roll and the turn number, so the batch mixes types
        // and repeats one.
        m_Fake->QueueEvents({
            FakeKelvorLib::Encode(GE::LoadProgress { .progress = 1.0f }),
            FakeKelvorLib::Encode(GE::SpaceRaceRoll { .roll = 3, .space_race_player_index = k_Local }),
            FakeKelvorLib::Encode(
                GE::TurnNumber { .isSimulating = 0, .turn_number = 1, .ussr_hand = 8, .usa_hand = 8 }),
            FakeKelvorLib::Encode(GE::LoadProgress { .progress = 2.0f }),
        });
        m_Fake->QueueOptionList(
            "Choose a headline card",
            { Option(106, SelectionHint::SELECT_HEADLINE_EVENT), Option(108, SelectionHint::SELECT_HEADLINE_EVENT) });
        // This list names card 106 even if 108 was chosen as the headline, because the queue is
        // fixed in advance.
        m_Fake->QueueOptionList("Play the card",
                                { Option(106, SelectionHint::PLAY_EVENT_CARD), Option(0, SelectionHint::CANCEL) });
        m_Fake->QueueOptionList("Place influence", { Option(22, SelectionHint::PLACE_INFLUENCE_COUNTRY) });
        KelvorLib::Initialize("/data/Lua", 4);
        const std::vector<AppPlayerData> players {
            { .id = k_Local, .name = "Ann" },
            { .id = 456, .playerType = AppPlayerData::PlayerType::PlayerType_AI, .name = "Computer" }
        };
        KelvorLib::StartGame(GameParameters {}, players, 1);
    }

    // The game has to be left while the fake still exists to take the call.
    void Stop() override
    {
        KelvorLib::ExitCurrentGame();
        m_Fake.reset();
    }

    // Position 0 is the play option in the scripted follow-up; 1 would be its cancel.
    int32_t FollowUpPosition(std::span<const GameOption>) override { return 0; }

    int32_t MaxUpdatesPerDecision() const override { return 10; }

private:
    static GameOption Option(uint16_t id, SelectionHint hint)
    {
        return { .optionIndex = 0, .selectionID = id, .selectionHint = hint, .isHidden = 0, .optionText = "option" };
    }

    std::unique_ptr<FakeKelvorLib> m_Fake;
};

}

using contract::KelvorLibContract;

INSTANTIATE_TEST_SUITE_P(Fake, KelvorLibContract,
                         ::testing::Values(contract::LibraryFactory { "Fake",
                                                                      [] { return std::make_unique<FakeLibrary>(); } }),
                         contract::LibraryFactoryName);
