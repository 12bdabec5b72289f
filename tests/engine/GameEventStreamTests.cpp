/*
 * Checks the byte stream that carries game events, where each event is a 4-byte type followed
 * directly by its record. GameEventWriter appends events to a fixed buffer and counts them;
 * GameEventReader walks the same bytes and needs that count, as the stream has no end mark. Both
 * must agree on the record size of each type, or the reader loses its place for the rest of the
 * stream.
 */
#include "engine/records/GameEventReader.h"
#include "engine/records/GameEventWriter.h"

#include <gtest/gtest.h>

namespace {

using namespace engine::records;
namespace GE = engine::records::GameEvent;

TEST(GameEventWriter, AppendsTypeThenRecordAndRefusesWhatDoesNotFit)
{
    // Room for a VPTrack event of 4 + 4 bytes and a ChinaCard event of 4 + 12, which makes 24,
    // plus 3 spare bytes. The 0xEE filler makes a stray write visible.
    std::vector<std::byte> buffer(4 + 4 + 4 + 12 + 3, std::byte { 0xEE });
    GameEventWriter writer(buffer);
    EXPECT_TRUE(writer.Append(GE::VPTrack { .vp_track = -3 }));
    EXPECT_TRUE(writer.Append(GE::ChinaCard { .instanceID = 106, .player = 2, .faceup = 1 }));
    // Needs 8 bytes where 3 are left. The event is refused as a whole, so count and length below
    // stay at 2 and 24.
    EXPECT_FALSE(writer.Append(GE::VPTrack { .vp_track = 1 }));
    EXPECT_EQ(writer.Count(), 2);
    EXPECT_EQ(writer.BytesUsed(), 24u);
    // The first spare byte is unchanged, so the refused event did not leave part of its type
    // behind.
    EXPECT_EQ(buffer[24], std::byte { 0xEE });

    GameEventReader reader(buffer, writer.Count());
    const auto first = reader.Next();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->type, GE::EventType::VPTrack);
    EXPECT_EQ(GameEventReader::As<GE::VPTrack>(*first).vp_track, -3);
    const auto second = reader.Next();
    ASSERT_TRUE(second);
    // The consumed size includes the type: 4 + 12 bytes.
    EXPECT_EQ(second->consumed, 16u);
    EXPECT_EQ(GameEventReader::As<GE::ChinaCard>(*second), (GE::ChinaCard { 106, 2, 1 }));
    EXPECT_FALSE(reader.Next());
}

TEST(GameEventReader, AnUndispatchedTypeConsumesOnlyItsTypeBytes)
{
    std::vector<std::byte> buffer(64);
    GameEventWriter writer(buffer);
    // Written with an empty record, so the type stands alone. The reader must not skip anything
    // after it, or it would miss the start of the next event.
    ASSERT_TRUE(writer.AppendRecord(GE::EventType::DiscardsReshuffled, {}));
    ASSERT_TRUE(writer.Append(GE::LoadProgress { .progress = 2.0f }));
    GameEventReader reader(buffer, writer.Count());
    const auto undispatched = reader.Next();
    ASSERT_TRUE(undispatched);
    EXPECT_EQ(undispatched->consumed, 4u);
    const auto progress = reader.Next();
    ASSERT_TRUE(progress);
    EXPECT_EQ(GameEventReader::As<GE::LoadProgress>(*progress).progress, 2.0f);
    // 4 bytes for the bare type plus 4 + 4 for LoadProgress.
    EXPECT_EQ(reader.Offset(), 12u);
}

TEST(GameEventReader, StopsAtTheCountAndAtATruncatedRecord)
{
    std::vector<std::byte> buffer(64);
    GameEventWriter writer(buffer);
    ASSERT_TRUE(writer.Append(GE::DefconLevel { .isSimulating = 0, .defcon_level = 4 }));
    ASSERT_TRUE(writer.Append(GE::DefconLevel { .isSimulating = 0, .defcon_level = 3 }));

    // The bytes hold two events but the count says one, so the count wins.
    GameEventReader counted(buffer, 1);
    EXPECT_TRUE(counted.Next());
    EXPECT_FALSE(counted.Next());

    // A count beyond what the bytes hold ends at the last whole record.
    GameEventReader truncated(std::span<const std::byte>(buffer).first(12 + 6), 5);
    // Each DefconLevel event takes 12 bytes. The view ends 6 bytes into the second one, after its
    // type and 2 bytes of its record.
    EXPECT_TRUE(truncated.Next());
    EXPECT_FALSE(truncated.Next());
    // A failed Next() does not move the offset, which still points at the start of the incomplete
    // event.
    EXPECT_EQ(truncated.Offset(), 12u);
}

}
