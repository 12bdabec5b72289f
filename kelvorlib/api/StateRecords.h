#pragma once

#include "kelvorlib/api/GameSession.h"

#include "engine/records/RecordIo.h"

#include <cstdint>

namespace kelvorlib::api {

// The state queries of the call surface, answered from the live game into the caller's buffer.
// Each writes the record at the start of the buffer, never past maxDataSize; results follow the
// entry points' conventions (nonzero = filled, or a count).
class StateRecords
{
public:
    using Bytes = engine::records::ByteSpan;

    static int32_t PlayerInfo(const GameSession& game, int32_t playerId, Bytes out);
    static int32_t PlayerTimer(const GameSession& game, int32_t playerId, Bytes out);
    static int32_t HandState(const GameSession& game, int32_t playerId, Bytes out);
    static int32_t SpaceRaceState(const GameSession& game, int32_t playerId, Bytes out);
    static int32_t AIState(const GameSession& game, int32_t playerId, Bytes out);
    static int32_t CoupState(const GameSession& game, int32_t playerId, int32_t country, Bytes out);
    static int32_t RealignmentState(const GameSession& game, int32_t playerId, int32_t country, Bytes out);
    static int32_t WarState(const GameSession& game, int32_t playerId, int32_t country, Bytes out);
    static int32_t TrapState(const GameSession& game, int32_t playerId, Bytes out);
    static int32_t RegionScoreState(const GameSession& game, int32_t region, int32_t scoringCard, Bytes out);
    static int32_t FinalScoreState(const GameSession& game, Bytes out);
    // The crisis phase where it stands; 0 in a game without one, or before it begins.
    static int32_t CrisisResolutionState(const GameSession& game, Bytes out);
    static int32_t TurnLogCount(const GameSession& game);
    static int32_t TurnLogItem(const GameSession& game, int32_t index, Bytes out);
    static int32_t TurnPlayedCards(const GameSession& game, int32_t turn, Bytes out);
    static int32_t DeckCounts(const GameSession& game, Bytes out);
    static int32_t CardsInPlay(const GameSession& game, Bytes out);
    // Writes the side's headline card instance id (0 = none); true when it is revealed.
    static int32_t HeadlineInstance(const GameSession& game, int32_t instanceType, int32_t* instanceId);
    static int32_t CardEventResolveStates(const GameSession& game, int32_t cardCount, Bytes cards);
    static int32_t InstanceList(const GameSession& game, int32_t instanceType, int32_t* ids, int32_t maxIds);
    static int32_t InstanceData(const GameSession& game, int32_t instanceType, int32_t instanceId, Bytes out);
};

}
