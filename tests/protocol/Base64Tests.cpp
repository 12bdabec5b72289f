/*
 * Checks the base64 codec in both directions against known texts, its refusal of malformed input,
 * and the packing of whole save records into text and back.
 */
#include "protocol/Base64.h"
#include "protocol/RecordText.h"

#include "engine/records/ShortSaveStruct.h"

#include <gtest/gtest.h>

namespace {

std::vector<std::byte> Bytes(std::string_view text)
{
    const auto* begin = reinterpret_cast<const std::byte*>(text.data());
    return { begin, begin + text.size() };
}

TEST(Base64, KnownVectorsRoundTrip)
{
    const std::pair<std::string_view, std::string_view> cases[] = {
        { "", "" },
        { "f", "Zg==" },
        { "fo", "Zm8=" },
        { "foo", "Zm9v" },
        { "foob", "Zm9vYg==" },
        { "fooba", "Zm9vYmE=" },
        { "foobar", "Zm9vYmFy" },
    };
    for (const auto& [plain, encoded] : cases) {
        EXPECT_EQ(protocol::Base64Encode(Bytes(plain)), encoded);
        const auto decoded = protocol::Base64Decode(encoded);
        // The assertion stops the test before the dereference below when decoding gives nothing.
        ASSERT_TRUE(decoded);
        EXPECT_EQ(*decoded, Bytes(plain));
        EXPECT_EQ(protocol::Base64DecodedSize(encoded), plain.size());
    }
}

TEST(Base64, RefusesMalformedText)
{
    // "Zg=" is not a multiple of four long, "Z===" leaves six bits, less than a byte, and
    // "Zg==Zg==" has padding before the last group.
    for (std::string_view bad : { "Zg=", "Zg=a", "Z===", "Zm9v!A==", "=AAA", "Zg==Zg==" })
        EXPECT_FALSE(protocol::Base64Decode(bad)) << bad;
}

TEST(Base64, RecordsSurviveTheTrip)
{
    engine::records::ShortSaveStruct header;
    header.gameID = 77;
    header.player1Name = "Анна";
    // 0x20001 holds 2 above its low 16 bits and 1 within them; PlayersNeeded is expected to give
    // the 2.
    header.packedPlayerCount = 0x20001;
    // Two records, so that reading the second one proves the step from record to record.
    const std::vector<engine::records::ShortSaveStruct> list { header, header };
    const auto decoded = protocol::DecodeRecords<engine::records::ShortSaveStruct>(
        protocol::EncodeRecords<engine::records::ShortSaveStruct>(list));
    ASSERT_EQ(decoded.size(), 2u);
    EXPECT_EQ(decoded[1].gameID, 77);
    EXPECT_EQ(decoded[1].player1Name, "Анна");
    EXPECT_EQ(decoded[1].PlayersNeeded(), 2u);
}

}
