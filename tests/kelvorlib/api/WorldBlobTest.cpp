#include "kelvorlib/api/WorldBlob.h"

#include <gtest/gtest.h>

namespace kelvorlib::api::test {

namespace {

std::vector<std::byte> Payload(std::size_t size)
{
    std::vector<std::byte> payload(size);
    for (std::size_t i = 0; i < size; ++i)
        payload[i] = static_cast<std::byte>(i * 37 + 11);
    return payload;
}

}

TEST(WorldBlobTest, WrapsAndUnwrapsThePayload)
{
    const std::vector<std::byte> payload = Payload(300);
    const std::vector<std::byte> blob = WorldBlob::Wrap(payload);
    ASSERT_EQ(blob.size(), WorldBlob::k_HeaderSize + payload.size());
    std::string error;
    const auto unwrapped = WorldBlob::Unwrap(blob, WorldBlob::k_Version, error);
    ASSERT_TRUE(unwrapped.has_value()) << error;
    EXPECT_TRUE(std::equal(unwrapped->begin(), unwrapped->end(), payload.begin(), payload.end()));
}

TEST(WorldBlobTest, EveryTruncationIsRefused)
{
    const std::vector<std::byte> blob = WorldBlob::Wrap(Payload(64));
    for (std::size_t size = 0; size < blob.size(); ++size) {
        std::string error;
        EXPECT_FALSE(WorldBlob::Unwrap(std::span(blob).first(size), WorldBlob::k_Version, error)) << size;
        EXPECT_FALSE(error.empty());
    }
}

TEST(WorldBlobTest, EverySingleBitFlipIsRefused)
{
    const std::vector<std::byte> original = WorldBlob::Wrap(Payload(48));
    for (std::size_t at = 0; at < original.size(); ++at)
        for (int bit = 0; bit < 8; ++bit) {
            std::vector<std::byte> blob = original;
            blob[at] ^= static_cast<std::byte>(1 << bit);
            std::string error;
            EXPECT_FALSE(WorldBlob::Unwrap(blob, WorldBlob::k_Version, error)) << at << ":" << bit;
        }
}

TEST(WorldBlobTest, OversizedAndForeignVersionsAreRefused)
{
    std::vector<std::byte> blob = WorldBlob::Wrap(Payload(16));
    std::string error;
    EXPECT_FALSE(WorldBlob::Unwrap(blob, WorldBlob::k_Version + 1, error));
    // An older version this build still reads must be the one the blob says it is.
    EXPECT_FALSE(WorldBlob::Unwrap(blob, WorldBlob::k_OldestVersion, error));
    EXPECT_FALSE(WorldBlob::Unwrap(blob, WorldBlob::k_OldestVersion - 1, error));
    blob.push_back(std::byte { 0 });
    EXPECT_FALSE(WorldBlob::Unwrap(blob, WorldBlob::k_Version, error));
    const std::vector<std::byte> huge(WorldBlob::k_MaxSize + 1);
    EXPECT_FALSE(WorldBlob::Unwrap(huge, WorldBlob::k_Version, error));
}

}
