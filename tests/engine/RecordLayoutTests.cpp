/*
 * Checks that records written to bytes have the sizes and field offsets the native library
 * expects. A typed suite runs three checks over the record types in AllRecords: byte coverage,
 * round trip and a zero-filled buffer, using the filler and coverage visitors from the support
 * header. Those checks would still pass if two fields of equal width swapped places, so
 * k_OffsetCases pins chosen fields to literal offsets, reading the raw bytes through U32At, U16At
 * and TextAt. The last test ties event types to the record sizes used in the event stream.
 */
#include "tests/engine/RecordTestSupport.h"

#include "engine/records/AppPlayerData.h"
#include "engine/records/GameData.h"
#include "engine/records/GameEvent.h"
#include "engine/records/GameOption.h"
#include "engine/records/GameParameters.h"
#include "engine/records/GamePlayerRecords.h"
#include "engine/records/NetworkEvent.h"
#include "engine/records/NetworkRecords.h"
#include "engine/records/ShortSaveStruct.h"
#include "engine/records/TutorialAIStep.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace engine::records;
using namespace engine::records::testing;
namespace GD = engine::records::GameData;
namespace GE = engine::records::GameEvent;

// Bytes of each record that no field covers: the filler the native layouts show.
template <typename T>
constexpr std::size_t k_Filler = 0;
// The chinaCardFaceDown case below ends at byte 10 (offset 8, two bytes wide), and the coverage
// test then needs two more bytes to reach k_Size.
template <>
constexpr std::size_t k_Filler<GamePlayerHandState> = 2;
// Without this entry the general value of 0 applies and the coverage test would come out two bytes
// short of k_Size. The same goes for the other specializations.
template <>
constexpr std::size_t k_Filler<NetworkPlayerGameTypeInfo> = 2;
template <>
constexpr std::size_t k_Filler<FriendInfo> = 2;

// The fixture holds no state. It exists so that each test body below is instantiated once per
// record type, with that type as TypeParam.
template <typename T>
class EveryRecord : public ::testing::Test
{ };

using AllRecords = ::testing::Types<
    GameParameters, AppPlayerData, TutorialAIStep, ShortSaveStruct, GameOption, GamePlayerInfo, GamePlayerTimer,
    GamePlayerHandState, GamePlayerSpaceRaceState, GamePlayerAIState, NetworkEvent, FriendInfo,
    NetworkPlayerGameTypeInfo, NetworkPlayerProfileInfo, NetworkGameResultPlayerData, NetworkGameResultData,
    GD::WorldData, GD::PlayerData, GD::CountryData, GD::CardInPlayData, GD::CardEventResolveState,
    GD::PlayerCoupCountryState, GD::PlayerRealignmentCountryState, GD::PlayerWarCountryState, GD::PlayerTrapState,
    GD::GameRegionScoreState, GD::GameFinalRegionScoreState, GD::GameFinalScoreState, GD::CrisisCardResolutionState,
    GD::GameTurnLogEntry, GD::GameTurnLog, GD::GameTurnPlayedCards, GD::GameDeckCounts, GD::ChatChannelMessageEntry,
    GD::ChatChannelMessageList, GD::NotificationData, GE::OutputEventPause, GE::OutputEventAnimationCard,
    GE::OutputEventAnimationAddInfluence, GE::OutputEventAnimationRemoveInfluence,
    GE::OutputEventAnimationTargetCountry, GE::OutputEventAnimationVictoryPoints, GE::CountryDefinition,
    GE::CountryInfluence, GE::CardLocation, GE::CardInPlayStatus, GE::ActionRound, GE::PhasingPlayer, GE::TurnNumber,
    GE::VPTrack, GE::DefconLevel, GE::MilitaryOps, GE::SpaceRaceTrack, GE::CardsSpaced, GE::ChinaCard, GE::GameOver,
    GE::AssignSides, GE::DiscardsReshuffled, GE::CardsAdded, GE::RegionScoring, GE::Coup, GE::Realignment,
    GE::PushResolveCard, GE::PopResolveCard, GE::PushRevealCard, GE::PopRevealCard, GE::SetRevealCardPlayer,
    GE::SetHeadlineCardRevealed, GE::LoadProgress, GE::CommitPlayerDecision, GE::CoupRoll, GE::WarRoll,
    GE::SpaceRaceRoll, GE::TrapRoll, GE::ScoringCardPlayed, GE::FinalScoring, GE::EffectRoll, GE::EndTurn,
    GE::HeadlineAnnounce, GE::ShuffledDiscardIntoDeck, GE::PauseForRevealedCards, GE::TutorialAISelectedOption,
    GE::BiddingResult, GE::Ostrel, GE::OstrelCrisisCard, GE::SetStatecraftCardRevealed, GE::CrisisCardRoll,
    GE::AchievementData, GE::LogUpdated>;
// A record type missing from AllRecords gets none of the three typed checks. A type added there
// must offer k_Size, Read, Write, Layout and operator==, and needs a k_Filler specialization if
// its fields leave gaps.
TYPED_TEST_SUITE(EveryRecord, AllRecords);

// CoveredBytes runs the record's own Layout with a visitor that adds up field widths and ignores
// offsets. A forgotten field or a wrong width therefore shows here, while a field in the wrong
// place does not; that is left to the offset table.
TYPED_TEST(EveryRecord, FieldsCoverTheRecordExceptItsFiller)
{
    // Filler stands on the left so that a gap has to be declared in k_Filler: a record with an
    // undeclared gap fails instead of passing unnoticed.
    EXPECT_EQ(CoveredBytes<TypeParam>() + k_Filler<TypeParam>, TypeParam::k_Size);
}

// Write and Read share one Layout, so this shows that nothing is lost or overlaps on the way. It
// cannot show that an offset matches the native one, since a wrong offset would be wrong in both
// directions.
TYPED_TEST(EveryRecord, RoundTripKeepsEveryFieldAndStaysInsideTheRecord)
{
    // Integer fields get their offset modulo 100 plus 1, so a field at offset 12 holds 13 and one
    // at offset 100 holds 1. No integer is zero, which keeps a skipped field from looking like a
    // default one.
    const TypeParam record = FilledRecord<TypeParam>();
    // Prefilling with 0xEE serves two ends. The eight extra bytes reveal a write past the record,
    // and a field that Write skips reads back as 0xEE bytes, which differ from the filled values
    // of 1 to 100.
    std::vector<std::byte> bytes(TypeParam::k_Size + 8, std::byte { 0xEE });
    // Write is handed the whole oversized buffer, so it has to stop at k_Size by its own layout
    // and not because the span ends.
    record.Write(bytes);
    // Read gets exactly k_Size bytes, the least a caller may hold, so it must not depend on the
    // tail.
    EXPECT_EQ(TypeParam::Read(std::span(bytes).first(TypeParam::k_Size)), record);
    for (std::size_t i = TypeParam::k_Size; i < bytes.size(); ++i)
        EXPECT_EQ(bytes[i], std::byte { 0xEE }) << "byte " << i << " past the record was written";
}

// An unwritten (zero-filled) buffer reads as zero in every field and empty texts.
TYPED_TEST(EveryRecord, ZeroBytesReadAsZeroFields)
{
    // The vector constructor value-initializes its elements, so every byte starts at zero.
    const std::vector<std::byte> zeros(TypeParam::k_Size);
    // Comparing bytes avoids listing fields per type. It also requires that ToBytes returns
    // exactly k_Size bytes, with zeros in the filler and in the whole width of an empty text.
    EXPECT_EQ(ToBytes(TypeParam::Read(zeros)), zeros);
}

// Assembles the number byte by byte, lowest byte first, so the result does not depend on the
// host's byte order or on alignment. The bytes 01 00 02 00 give 0x20001. An offset too close to
// the end makes at() throw, which fails the test.
uint32_t U32At(const std::vector<std::byte>& bytes, std::size_t offset)
{
    uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i)
        value |= std::to_integer<uint32_t>(bytes.at(offset + i)) << (8 * i);
    return value;
}

// Same byte order as U32At: 9F A0 gives 0xA09F.
uint16_t U16At(const std::vector<std::byte>& bytes, std::size_t offset)
{
    // The shift and the OR promote their operands to int, hence the cast back to 16 bits.
    return static_cast<uint16_t>(std::to_integer<uint16_t>(bytes.at(offset))
                                 | (std::to_integer<uint16_t>(bytes.at(offset + 1)) << 8));
}

// Reads up to the first NUL, so there must be one at or after the offset inside the buffer. A text
// without its terminator would pull in bytes of the next field and fail the comparison.
std::string TextAt(const std::vector<std::byte>& bytes, std::size_t offset)
{
    return std::string(reinterpret_cast<const char*>(bytes.data() + offset));
}

struct OffsetCase
{
    const char* field;
    // Builds a record with one field of interest set and returns its bytes. Being a function, it
    // runs inside the test, under the trace that names the field.
    std::function<std::vector<std::byte>()> write;
    std::size_t offset;
    // Width 1 occurs as well, for example for GameOption.isHidden; it takes the last branch of the
    // test, which reads a single byte.
    std::size_t width; // 2 or 4 for numbers, 0 for a text
    // Holds the raw bit pattern, so signed and floating-point fields are given as stored: -1 is
    // 0xFFFFFFFF and 50.0f is 0x42480000.
    uint32_t number;
    // A non-null pointer is what selects the text comparison; number and width are then ignored.
    const char* text;
};

// Fields whose place a transcription slip would move without breaking the order of the others:
// those after texts, nested records and arrays, and the odd-sized ones.
const OffsetCase k_OffsetCases[] = {
    { "AppPlayerData.playerType",
      [] { return ToBytes(AppPlayerData { .playerType = AppPlayerData::PlayerType::PlayerType_AI }); }, 12, 1, 2,
      nullptr },
    { "AppPlayerData.aiDifficultyLevel",
      [] {
          return ToBytes(
              AppPlayerData { .aiDifficultyLevel = AppPlayerData::AIDifficultyLevel::AIDifficultyLevel_Tutorial });
      },
      13, 1, 3, nullptr },
    { "AppPlayerData.userAvatars[1]",
      [] {
          // The two elements differ, so finding 1 at offset 6 would mean that the first element
          // had landed in the second one's place.
          return ToBytes(AppPlayerData { .userAvatars = { 1, 7 } });
      },
      6, 2, 7, nullptr },
    { "AppPlayerData.name", [] { return ToBytes(AppPlayerData { .name = "USA" }); }, 20, 0, 0, "USA" },
    { "ShortSaveStruct.player2Name", [] { return ToBytes(ShortSaveStruct { .player2Name = "Bo" }); }, 44, 0, 0, "Bo" },
    { "ShortSaveStruct.player1Side",
      [] { return ToBytes(ShortSaveStruct { .player1Side = EPlayerSide::E_PLAYERSIDE_US }); }, 76, 4, 2, nullptr },
    { "ShortSaveStruct.gameState",
      [] { return ToBytes(ShortSaveStruct { .gameState = ENetworkGameState::E_GAMESTATE_COMPLETED }); }, 124, 4, 3,
      nullptr },
    { "ShortSaveStruct.player2State", [] { return ToBytes(ShortSaveStruct { .player2State = 2 }); }, 130, 2, 2,
      nullptr },
    { "ShortSaveStruct.player2Avatar1", [] { return ToBytes(ShortSaveStruct { .player2Avatar1 = 9 }); }, 168, 4, 9,
      nullptr },
    { "ShortSaveStruct.packedPlayerCount", [] { return ToBytes(ShortSaveStruct { .packedPlayerCount = 0x20001 }); },
      172, 4, 0x20001, nullptr },
    { "ShortSaveStruct.nobriskFooter", [] { return ToBytes(ShortSaveStruct { .nobriskFooter = "NOBRISK" }); }, 176, 0,
      0, "NOBRISK" },
    { "GameOption.selectionHint", [] { return ToBytes(GameOption { .selectionHint = SelectionHint::TRAP_INTERFACE }); },
      6, 2, 0xA09F, nullptr },
    { "GameOption.isHidden", [] { return ToBytes(GameOption { .isHidden = 1 }); }, 8, 1, 1, nullptr },
    { "GameOption.optionText", [] { return ToBytes(GameOption { .optionText = "Coup" }); }, 9, 0, 0, "Coup" },
    { "GamePlayerInfo.displayName", [] { return ToBytes(GamePlayerInfo { .displayName = "Ann" }); }, 12, 0, 0, "Ann" },
    { "GamePlayerHandState.chinaCardFaceDown", [] { return ToBytes(GamePlayerHandState { .chinaCardFaceDown = 1 }); },
      8, 2, 1, nullptr },
    { "GamePlayerAIState.aiThinkingPercentage",
      [] { return ToBytes(GamePlayerAIState { .aiThinkingPercentage = 50.0f }); }, 8, 4, 0x42480000, nullptr },
    { "FriendInfo.displayName", [] { return ToBytes(FriendInfo { .displayName = "Cy" }); }, 10, 0, 0, "Cy" },
    { "NetworkPlayerGameTypeInfo.completedGames",
      [] { return ToBytes(NetworkPlayerGameTypeInfo { .completedGames = 5 }); }, 4, 4, 5, nullptr },
    { "NetworkPlayerProfileInfo.userGameTypeStats_alt.losses_ussr",
      [] { return ToBytes(NetworkPlayerProfileInfo { .userGameTypeStats_alt = { .losses_ussr = 4 } }); }, 68, 4, 4,
      nullptr },
    { "NetworkPlayerProfileInfo.userAvatar1", [] { return ToBytes(NetworkPlayerProfileInfo { .userAvatar1 = 2 }); }, 74,
      2, 2, nullptr },
    { "NetworkPlayerProfileInfo.displayName", [] { return ToBytes(NetworkPlayerProfileInfo { .displayName = "Di" }); },
      76, 0, 0, "Di" },
    { "NetworkGameResultData[1].updatedRating",
      [] {
          // C++ designated initializers cannot name a single array element, so cases like this one
          // create the record first and then set the element.
          NetworkGameResultData r;
          // 1510 is 0x05E6 and spans two bytes, so a field cut to one byte or written in the other
          // byte order would fail.
          r.result_player_data[1].updatedRating = 1510;
          return ToBytes(r);
      },
      28, 4, 1510, nullptr },
    { "CoupState.coup_operations_adjust_id[3]",
      [] {
          GD::PlayerCoupCountryState r;
          // This element occupies bytes 48 to 51, right before coup_stability_target at 52 in the
          // next case. A change to the array's length would move that later field.
          r.coup_operations_adjust_id[3] = 7;
          return ToBytes(r);
      },
      48, 4, 7, nullptr },
    { "CoupState.coup_stability_target",
      [] { return ToBytes(GD::PlayerCoupCountryState { .coup_stability_target = 6 }); }, 52, 4, 6, nullptr },
    { "RealignState.realign_die_roll_adjust_usa",
      [] { return ToBytes(GD::PlayerRealignmentCountryState { .realign_die_roll_adjust_usa = 2 }); }, 68, 4, 2,
      nullptr },
    { "RealignState.realign_die_roll_adjust_count",
      [] { return ToBytes(GD::PlayerRealignmentCountryState { .realign_die_roll_adjust_count = 3 }); }, 108, 4, 3,
      nullptr },
    { "RealignState.realign_die_result_ussr",
      [] { return ToBytes(GD::PlayerRealignmentCountryState { .realign_die_result_ussr = 4 }); }, 128, 4, 4, nullptr },
    { "WarState.war_die_result", [] { return ToBytes(GD::PlayerWarCountryState { .war_die_result = 5 }); }, 80, 4, 5,
      nullptr },
    { "RegionScore.ussr.control_adjacent_to_enemy_count",
      [] {
          GD::GameRegionScoreState r;
          // The same nested record type appears twice, ussr before usa: the ussr cases sit at 116
          // and 136, the usa ones from 148 on. Testing both sides catches a wrong base for the
          // second block.
          r.ussr.control_adjacent_to_enemy_count = 2;
          return ToBytes(r);
      },
      116, 4, 2, nullptr },
    { "RegionScore.ussr.player_score_state",
      [] {
          GD::GameRegionScoreState r;
          r.ussr.player_score_state = 3;
          return ToBytes(r);
      },
      136, 4, 3, nullptr },
    { "RegionScore.usa.control_battleground_count",
      [] {
          GD::GameRegionScoreState r;
          r.usa.control_battleground_count = 1;
          return ToBytes(r);
      },
      148, 4, 1, nullptr },
    { "RegionScore.usa.control_nonbattleground_list[0]",
      [] {
          GD::GameRegionScoreState r;
          r.usa.control_nonbattleground_list[0] = 30;
          return ToBytes(r);
      },
      188, 4, 30, nullptr },
    { "RegionScore.usa.region_victory_points",
      [] {
          GD::GameRegionScoreState r;
          r.usa.region_victory_points = 8;
          return ToBytes(r);
      },
      280, 4, 8, nullptr },
    { "FinalScore.region[7].score_allied_berlin",
      [] {
          GD::GameFinalScoreState r;
          // Two bytes at 174 end at 176, exactly where china_card starts in the next case.
          r.region[7].score_allied_berlin = 1;
          return ToBytes(r);
      },
      174, 2, 1, nullptr },
    { "FinalScore.china_card", [] { return ToBytes(GD::GameFinalScoreState { .china_card = -1 }); }, 176, 4, 0xFFFFFFFF,
      nullptr },
    { "Crisis.resolved_crisis_card_result[0]",
      [] {
          GD::CrisisCardResolutionState r;
          r.resolved_crisis_card_result[0] = 3;
          return ToBytes(r);
      },
      72, 4, 3, nullptr },
    { "TurnLog.entries[39].logData",
      [] {
          GD::GameTurnLog r;
          // A high index magnifies errors in the entry size: one byte too many per entry would
          // move this field by 39 bytes.
          r.entries[39].logData = 77;
          return ToBytes(r);
      },
      636, 4, 77, nullptr },
    { "PlayedCards.action_round_count_usa",
      [] { return ToBytes(GD::GameTurnPlayedCards { .action_round_count_usa = 2 }); }, 44, 4, 2, nullptr },
    { "Chat.chatTimestamp", [] { return ToBytes(GD::ChatChannelMessageEntry { .chatTimestamp = "12:00" }); }, 40, 0, 0,
      "12:00" },
    { "Chat.chatMessage", [] { return ToBytes(GD::ChatChannelMessageEntry { .chatMessage = "hi" }); }, 72, 0, 0, "hi" },
    { "ChatList.entries[31].chatMessageIndex",
      [] {
          GD::ChatChannelMessageList r;
          // The expected offset is 31 entries of 212 bytes, or 6572, with chatMessageIndex at the
          // very start of its entry.
          r.entries[31].chatMessageIndex = 32;
          return ToBytes(r);
      },
      31 * 212, 4, 32, nullptr },
    { "OutputEventPause.exclude_player_index",
      [] { return ToBytes(GE::OutputEventPause { .exclude_player_index = 456 }); }, 8, 4, 456, nullptr },
    { "ActionRound.scoring_card_count", [] { return ToBytes(GE::ActionRound { .scoring_card_count = 2 }); }, 28, 4, 2,
      nullptr },
    { "SpaceRaceRoll.space_race_advance_remove_bonus",
      [] { return ToBytes(GE::SpaceRaceRoll { .space_race_advance_remove_bonus = 1 }); }, 52, 4, 1, nullptr },
    { "LoadProgress.progress", [] { return ToBytes(GE::LoadProgress { .progress = 2.0f }); }, 0, 4, 0x40000000,
      nullptr },
    { "TutorialAISelectedOption.selection_id",
      [] { return ToBytes(GE::TutorialAISelectedOption { .selection_id = 121 }); }, 2, 2, 121, nullptr },
    { "BiddingResult.tie_breaker", [] { return ToBytes(GE::BiddingResult { .tie_breaker = 1 }); }, 24, 4, 1, nullptr },
    { "TutorialAIStep.skipOptionCount", [] { return ToBytes(TutorialAIStep { .skipOptionCount = 2 }); }, 4, 2, 2,
      nullptr },
};

TEST(RecordLayout, FieldsSitAtTheirNativeOffsets)
{
    for (const OffsetCase& c : k_OffsetCases) {
        // Failures inside the loop share the same source lines, so the trace is what tells which
        // field failed.
        SCOPED_TRACE(c.field);
        const std::vector<std::byte> bytes = c.write();
        // Text is tested first because its width of 0 would otherwise end in the single-byte
        // branch.
        if (c.text != nullptr)
            EXPECT_EQ(TextAt(bytes, c.offset), c.text);
        else if (c.width == 4)
            EXPECT_EQ(U32At(bytes, c.offset), c.number);
        else if (c.width == 2)
            EXPECT_EQ(U16At(bytes, c.offset), c.number);
        else
            EXPECT_EQ(std::to_integer<uint32_t>(bytes.at(c.offset)), c.number);
    }
}

TEST(RecordLayout, EventRecordSizesAreTheStreamSizes)
{
    // Some of these sizes follow from the offset table: the last field of ActionRound listed there
    // ends at 28 + 4 = 32, that of SpaceRaceRoll at 52 + 4 = 56 and that of BiddingResult at 24 +
    // 4 = 28.
    EXPECT_EQ(GE::DispatchedRecordSize(GE::EventType::OutputEventAnimationCard), 24u);
    EXPECT_EQ(GE::DispatchedRecordSize(GE::EventType::ActionRound), 32u);
    EXPECT_EQ(GE::DispatchedRecordSize(GE::EventType::SpaceRaceRoll), 56u);
    EXPECT_EQ(GE::DispatchedRecordSize(GE::EventType::BiddingResults), 28u);
    EXPECT_EQ(GE::DispatchedRecordSize(GE::EventType::AssignSides), 4u);
    EXPECT_EQ(GE::DispatchedRecordSize(GE::EventType::LogUpdated), 4u);
    // For these numbers the lookup must give a result that tests false, which lets a caller tell a
    // type without a record from one with a size.
    for (const int32_t undispatched : { 0, 22, 23, 24, 25, 26, 27, 55, 98, 100, 129 })
        EXPECT_FALSE(GE::DispatchedRecordSize(static_cast<GE::EventType>(undispatched))) << undispatched;
}

}
