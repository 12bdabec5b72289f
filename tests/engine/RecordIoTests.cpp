/*
 * Checks how records turn into bytes and back, from the integer helpers up to whole records and
 * lists of them. Records have fixed sizes and field offsets, with integers stored low byte first
 * and text cut and padded to a fixed width. Input is not taken at its word: counts are clamped to
 * their arrays, short buffers read as zeros, and writes stop at the end of the span. Several tests
 * plant filler bytes around the target to show where a write ended.
 */
#include "engine/records/AppPlayerData.h"
#include "engine/records/GameData.h"
#include "engine/records/GameParameters.h"
#include "engine/records/GamePlayerRecords.h"
#include "engine/records/LittleEndian.h"
#include "engine/records/ShortSaveStruct.h"

#include <gtest/gtest.h>

namespace {

using namespace engine::records;
namespace GD = engine::records::GameData;

std::string Repeat(std::string_view piece, int times)
{
    std::string text;
    for (int i = 0; i < times; ++i)
        text += piece;
    return text;
}

TEST(RecordText, CutKeepsWholeCharacters)
{
    struct Case
    {
        std::string text;
        std::size_t maxBytes;
        std::string expected;
    };
    // The cut falls on the last whole character within the limit. Of 31 bytes, 2-byte characters
    // fill 30, 3-byte ones 30 and 4-byte ones 28. In the case with limit 4, the 3-byte character
    // after ab would end at byte 5, so it is dropped whole. The text with an embedded NUL is built
    // with an explicit length, as a plain literal would already end there.
    const Case cases[] = {
        { "plain", 31, "plain" },
        { Repeat("a", 40), 31, Repeat("a", 31) },
        { Repeat("\xC3\xA4", 16), 31, Repeat("\xC3\xA4", 15) }, // 2-byte characters
        { Repeat("\xE2\x82\xAC", 11), 31, Repeat("\xE2\x82\xAC", 10) }, // 3-byte characters
        { Repeat("\xF0\x9F\x98\x80", 8), 31, Repeat("\xF0\x9F\x98\x80", 7) },
        { "ab\xE2\x82\xAC", 4, "ab" },
        { std::string("ab\0cd", 5), 31, "ab" },
        { "", 31, "" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(CutUtf8(c.text, c.maxBytes), c.expected) << c.text;
}

TEST(RecordText, A32ByteNameOfMultiByteCharactersIsCutOnACharacterBoundary)
{
    const std::string name = Repeat("\xE2\x82\xAC", 11); // 33 bytes
    const AppPlayerData player { .id = 123, .name = name };
    std::vector<std::byte> bytes(AppPlayerData::k_Size);
    // The name field starts at offset 20. Ten 3-byte characters fill offsets 20 to 49, and 0xAC at
    // 49 is the last byte of the tenth.
    player.Write(bytes);
    // 30 bytes of text, then NUL through the end of the field.
    EXPECT_EQ(bytes[20 + 29], std::byte { 0xAC });
    for (std::size_t i = 20 + 30; i < AppPlayerData::k_Size; ++i)
        EXPECT_EQ(bytes[i], std::byte { 0 });
    EXPECT_EQ(AppPlayerData::Read(bytes).name, Repeat("\xE2\x82\xAC", 10));
}

TEST(RecordText, ATextWithoutNulStopsAtItsWidth)
{
    // No byte is zero, so the reader has to stop at the field width of 32 instead of running into
    // what follows.
    std::vector<std::byte> bytes(GamePlayerInfo::k_Size, std::byte { 'x' });
    EXPECT_EQ(GamePlayerInfo::Read(bytes).displayName, std::string(32, 'x'));
}

TEST(RecordCounts, CountsFromOutsideAreClampedToTheirArrays)
{
    struct Case
    {
        int32_t written;
        int32_t expected;
    };
    // The array has four places: 3 and 4 pass unchanged, 9 is cut to 4, and -2 becomes 0 so that
    // it cannot be used as a huge length.
    for (const Case c : { Case { 3, 3 }, Case { 4, 4 }, Case { 9, 4 }, Case { -2, 0 } }) {
        std::vector<std::byte> bytes(GD::PlayerCoupCountryState::k_Size);
        // Writes the count straight to its offset, 32, to get a value into the bytes that does not
        // fit the array.
        RecordWriter(bytes).Field(32, c.written);
        EXPECT_EQ(GD::PlayerCoupCountryState::Read(bytes).coup_operations_adjust_count, c.expected) << c.written;
    }
    std::vector<std::byte> score(GD::GameRegionScoreState::k_Size);
    // The ussr block starts at offset 12 and this count lies 36 bytes into it. Its array has 16
    // places, so 40 is read as 16.
    RecordWriter(score).Field(12 + 36, int32_t { 40 });
    // The matching usa count for battlegrounds lies at 148 and has a limit of 8, so 9 is read as
    // 8.
    RecordWriter(score).Field(148, int32_t { 9 });
    const auto region = GD::GameRegionScoreState::Read(score);
    EXPECT_EQ(region.ussr.control_nonbattleground_count, 16);
    EXPECT_EQ(region.usa.control_battleground_count, 8);
}

TEST(RecordBounds, AShortBufferReadsZerosAndIsNeverOverrun)
{
    const GamePlayerInfo info { .userID = 7, .forfeit = 1, .avatarIndex0 = 3, .avatarIndex1 = 4, .displayName = "Ann" };
    std::vector<std::byte> full(GamePlayerInfo::k_Size);
    info.Write(full);
    // Ten bytes take in avatarIndex0 but end before avatarIndex1, which therefore reads as 0, and
    // the name as empty.
    const auto read = GamePlayerInfo::Read(std::span(full).first(10));
    EXPECT_EQ(read.userID, 7u);
    EXPECT_EQ(read.avatarIndex0, 3u);
    EXPECT_EQ(read.avatarIndex1, 0u);
    EXPECT_EQ(read.displayName, "");

    // Two bytes longer than the span handed to Write, so the byte right after the span can be
    // checked for an overrun.
    std::vector<std::byte> shortBuffer(14, std::byte { 0xEE });
    info.Write(std::span(shortBuffer).first(12));
    EXPECT_EQ(shortBuffer[12], std::byte { 0xEE });
    // With two bytes more than before, avatarIndex1 is included and comes back as 4.
    EXPECT_EQ(GamePlayerInfo::Read(std::span(shortBuffer).first(12)).avatarIndex1, 4u);
}

TEST(RecordBounds, ListCountsAreClampedToTheBuffer)
{
    const std::vector<GD::GameDeckCounts> decks { { 1, 2, 3 }, { 4, 5, 6 }, { 7, 8, 9 } };
    // Room for two records and 5 bytes that are too few for a third.
    std::vector<std::byte> bytes(2 * GD::GameDeckCounts::k_Size + 5);
    EXPECT_EQ(WriteRecords<GD::GameDeckCounts>(decks, bytes), 2u);
    // Asks for five records but gets the two that fit whole; the 5 spare bytes are ignored.
    EXPECT_EQ(ReadRecords<GD::GameDeckCounts>(bytes, 5).size(), 2u);
    EXPECT_EQ(ReadRecords<GD::GameDeckCounts>(bytes, 2)[1], decks[1]);
    // A negative count gives an empty list and is not converted to a large unsigned number.
    EXPECT_TRUE(ReadRecords<GD::GameDeckCounts>(bytes, -1).empty());
}

TEST(RecordEncoding, FieldsAreLittleEndian)
{
    // The two flags combine to 9 in the first field, and -2 in the last becomes FE FF FF FF in
    // two's complement.
    const GameParameters parameters { .additionalCardFlags = EAdditionalCardFlags::E_ADD_CARDS_OPTIONAL
                                          | EAdditionalCardFlags::E_ADD_CARDS_ALTERNATE_SPACE_RACE,
                                      .scenario = EScenario::OSTREL,
                                      .chooseSidesMethod = EChooseSidesMethod::BID,
                                      .additionalInfluence = -2 };
    // An empty pair of braces stands for a zero byte, so each group of four is one 32-bit field.
    const std::vector<std::byte> expected {
        std::byte { 9 },
        {},
        {},
        {},
        std::byte { 3 },
        {},
        {},
        {},
        std::byte { 3 },
        {},
        {},
        {},
        std::byte { 0xFE },
        std::byte { 0xFF },
        std::byte { 0xFF },
        std::byte { 0xFF },
    };
    EXPECT_EQ(ToBytes(parameters), expected);
    EXPECT_EQ(GameParameters::Read(expected), parameters);
}

TEST(ShortSave, OnlineRoundNumberPacksTurnAndActionRound)
{
    // The turn sits in the upper four bits and the action round in the lower four, so 0x53 is turn
    // 5, round 3.
    const ShortSaveStruct header { .roundNumber = 0x53 };
    EXPECT_EQ(header.OnlineTurnNumber(), 5);
    EXPECT_EQ(header.OnlineActionRound(), 3);
}

TEST(ShortSave, PackedPlayerCountTellsWhetherAGameMayStart)
{
    // The upper 16 bits hold the players needed and the lower 16 those who are in. Here it is 2 of
    // 2; the next value has 1 of 2 and may not start.
    EXPECT_TRUE((ShortSaveStruct { .packedPlayerCount = 0x00020002 }).MayStart());
    const ShortSaveStruct open { .packedPlayerCount = 0x00020001 };
    EXPECT_FALSE(open.MayStart());
    EXPECT_EQ(open.PlayersIn(), 1u);
    EXPECT_EQ(open.PlayersNeeded(), 2u);
}

TEST(StateRecords, PackedAdjustCardsSplitIntoCardAndPlayer)
{
    // The player is stored above bit 16 and the card below it, so each can be recovered without
    // disturbing the other.
    const int32_t packed = (456 << 16) | 135;
    EXPECT_EQ(GD::AdjustCardInstanceID(packed), 135);
    EXPECT_EQ(GD::AdjustCardPlayerID(packed), 456);
}

TEST(StateRecords, RealignmentWithOneDieUnrolledIsAPreview)
{
    // The usa die is left at its default of 0, which counts as not yet rolled. With both dice set,
    // the result is no longer a preview.
    EXPECT_TRUE((GD::PlayerRealignmentCountryState { .realign_die_result_ussr = 4 }).IsPreview());
    EXPECT_FALSE(
        (GD::PlayerRealignmentCountryState { .realign_die_result_ussr = 4, .realign_die_result_usa = 1 }).IsPreview());
}

// Lets byte lists be written as plain numbers, since std::byte does not convert from int
// implicitly.
std::vector<std::byte> Bytes(std::initializer_list<int> values)
{
    std::vector<std::byte> bytes;
    for (int value : values)
        bytes.push_back(static_cast<std::byte>(value));
    return bytes;
}

TEST(LittleEndian, IntegersGoLowByteFirst)
{
    struct Case
    {
        uint64_t bits;
        std::size_t size;
        std::vector<std::byte> bytes;
    };
    // The -2 passes through uint32_t so that it widens to 64 bits with zeros on top; the masked
    // comparison below would also drop any higher bits.
    const Case cases[] = {
        { 0x12345678u, 4, Bytes({ 0x78, 0x56, 0x34, 0x12 }) },
        { static_cast<uint32_t>(-2), 4, Bytes({ 0xFE, 0xFF, 0xFF, 0xFF }) },
        { 0xBEEF, 2, Bytes({ 0xEF, 0xBE }) },
        { 0x0102030405060708u, 8, Bytes({ 0x08, 0x07, 0x06, 0x05, 0x04, 0x03, 0x02, 0x01 }) },
        { 0xABCD, 1, Bytes({ 0xCD }) }, // a wider value keeps its low bytes
    };
    for (const Case& c : cases) {
        std::vector<std::byte> appended;
        AppendLittleEndian(appended, c.bits, c.size);
        EXPECT_EQ(appended, c.bytes) << c.bits;
        std::vector<uint8_t> octets;
        // The same function is run on a vector of uint8_t, to show that it gives the same length
        // and first byte for that element type.
        AppendLittleEndian(octets, c.bits, c.size);
        ASSERT_EQ(octets.size(), c.size);
        EXPECT_EQ(octets.front(), std::to_integer<uint8_t>(c.bytes.front())) << c.bits;
        // One guard byte on each side of the target. Writing at offset 1 must leave both at 0x55.
        std::vector<std::byte> written(c.size + 2, std::byte { 0x55 });
        WriteLittleEndian(written, 1, c.bits, c.size);
        EXPECT_EQ(std::vector<std::byte>(written.begin() + 1, written.end() - 1), c.bytes) << c.bits;
        EXPECT_EQ(written.front(), std::byte { 0x55 });
        EXPECT_EQ(written.back(), std::byte { 0x55 });
        // Shifting a 64-bit value by 64 is undefined, so size 8 gets its full mask separately. For
        // size 1 the mask is 0xFF, and 0xABCD is expected back as 0xCD.
        const uint64_t mask = c.size == 8 ? ~uint64_t { 0 } : (uint64_t { 1 } << (8 * c.size)) - 1;
        EXPECT_EQ(ReadLittleEndian(c.bytes, 0, c.size), c.bits & mask) << c.bits;
    }
}

TEST(LittleEndian, BytesPastTheEndReadAsZeroAndAreNotWritten)
{
    const std::vector<std::byte> shortBuffer = Bytes({ 0x34, 0x12 });
    // The two missing upper bytes count as zero, so 34 12 reads as 0x1234. From offset 1 just 0x12
    // is left, and offset 5 lies wholly past the end.
    EXPECT_EQ(ReadLittleEndian(shortBuffer, 0, 4), 0x1234u);
    EXPECT_EQ(ReadLittleEndian(shortBuffer, 1, 4), 0x12u);
    EXPECT_EQ(ReadLittleEndian(shortBuffer, 5, 4), 0u);

    std::vector<std::byte> target = Bytes({ 0, 0, 0 });
    // The span covers two of the three bytes, so DD and CC are stored, BB and AA are dropped, and
    // the third byte is not touched.
    WriteLittleEndian(std::span<std::byte>(target).first(2), 0, 0xAABBCCDDu, 4);
    EXPECT_EQ(target, Bytes({ 0xDD, 0xCC, 0 }));
}

}
