/*
 * Tests the framing of JSON messages on a byte stream: a four-byte length, then the body. Feed
 * takes bytes in pieces of whatever size, Next hands out finished bodies in order, and Error tells
 * a broken stream from one that merely waits for more. The tests cover split and joined frames,
 * the size limits and bodies that must be refused.
 */
#include "protocol/FrameCodec.h"

#include <gtest/gtest.h>

namespace {

using protocol::EFrameError;
using protocol::FrameCodec;

std::string Header(uint32_t length)
{
    // The casts keep the low eight bits of the shifted value, highest byte first: a length of 20
    // becomes 0, 0, 0, 20.
    return { static_cast<char>(length >> 24), static_cast<char>(length >> 16), static_cast<char>(length >> 8),
             static_cast<char>(length) };
}

TEST(FrameCodec, EncodesLengthBigEndianThenBody)
{
    const auto frame = FrameCodec::Encode({ { "type", "heartbeat" } });
    ASSERT_TRUE(frame);
    const std::string body = R"({"type":"heartbeat"})";
    EXPECT_EQ(*frame, Header(static_cast<uint32_t>(body.size())) + body);
}

TEST(FrameCodec, ReassemblesFramesSplitAtEveryByte)
{
    const std::string stream = *FrameCodec::Encode({ { "type", "a" } }) + *FrameCodec::Encode({ { "n", 1 } });
    FrameCodec codec;
    std::vector<nlohmann::json> bodies;
    for (char c : stream) {
        codec.Feed(std::string_view(&c, 1));
        // Next is drained after every byte, so a frame handed out too early would show up as a
        // wrong or additional body.
        while (auto body = codec.Next())
            bodies.push_back(*body);
    }
    ASSERT_EQ(bodies.size(), 2u);
    EXPECT_EQ(bodies[0]["type"], "a");
    EXPECT_EQ(bodies[1]["n"], 1);
    EXPECT_EQ(codec.Error(), EFrameError::None);
}

TEST(FrameCodec, HandsOutSeveralFramesFromOneRead)
{
    FrameCodec codec;
    // The last header promises 10 bytes but only 4 follow, so the third Next yields nothing while
    // Error stays None.
    codec.Feed(*FrameCodec::Encode({ { "i", 1 } }) + *FrameCodec::Encode({ { "i", 2 } }) + Header(10) + "{\"i\"");
    EXPECT_EQ((*codec.Next())["i"], 1);
    EXPECT_EQ((*codec.Next())["i"], 2);
    EXPECT_FALSE(codec.Next());
    EXPECT_EQ(codec.Error(), EFrameError::None);
}

TEST(FrameCodec, RefusesOversizeBeforeTheBodyArrives)
{
    FrameCodec codec;
    // Only the header is fed, so the refusal has to come from the announced length alone.
    codec.Feed(Header(FrameCodec::k_MaxBodyBytes + 1));
    EXPECT_EQ(codec.Error(), EFrameError::Oversize);
    codec.Feed(*FrameCodec::Encode({ { "i", 1 } }));
    EXPECT_FALSE(codec.Next()) << "a failed stream stays failed";
}

TEST(FrameCodec, AcceptsTheLargestBodyAndRefusesToEncodeALargerOne)
{
    // The JSON around the filler, {"a":""}, takes 8 bytes, which makes the body exactly
    // k_MaxBodyBytes long; one more character must fail.
    std::string filler(FrameCodec::k_MaxBodyBytes - 8, 'x');
    const nlohmann::json body = { { "a", filler } };
    const auto frame = FrameCodec::Encode(body);
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->size(), FrameCodec::k_HeaderBytes + FrameCodec::k_MaxBodyBytes);
    FrameCodec codec;
    codec.Feed(*frame);
    EXPECT_TRUE(codec.Next());
    filler.push_back('x');
    EXPECT_FALSE(FrameCodec::Encode({ { "a", filler } }));
}

TEST(FrameCodec, RefusesBodiesThatAreNotJsonObjects)
{
    // The array, the number and the text are valid JSON but no objects; \xC3 must be followed by a
    // UTF-8 continuation byte, which \x28 is not; the last body holds two values.
    const std::string bad[] = { "{\"a\":", "[1,2]", "42", "\"text\"", "{\"a\":\"\xC3\x28\"}", "{} {}" };
    for (const std::string& body : bad) {
        FrameCodec codec;
        codec.Feed(Header(static_cast<uint32_t>(body.size())) + body);
        // Error is read before Next is called, so Feed itself must find the fault.
        EXPECT_EQ(codec.Error(), EFrameError::Malformed) << body;
        EXPECT_FALSE(codec.Next());
    }
}

TEST(FrameCodec, RefusesAZeroLengthAsEmpty)
{
    FrameCodec codec;
    codec.Feed(Header(0));
    EXPECT_EQ(codec.Error(), EFrameError::Empty);
}

TEST(FrameCodec, CountsTheBytesOfAFrameNotYetWhole)
{
    FrameCodec codec;
    const std::string frame = *FrameCodec::Encode({ { "i", 1 } });
    // Five bytes are the header and the first byte of the body.
    codec.Feed(frame.substr(0, 5));
    EXPECT_EQ(codec.PartialBytes(), 5u);
    codec.Feed(frame.substr(5) + frame.substr(0, 2));
    EXPECT_TRUE(codec.Next());
    EXPECT_EQ(codec.PartialBytes(), 2u) << "the next frame's start";
    codec.Feed(frame.substr(2));
    // The second frame is whole but not yet taken, and whole frames do not count as partial.
    EXPECT_EQ(codec.PartialBytes(), 0u);
}

}
