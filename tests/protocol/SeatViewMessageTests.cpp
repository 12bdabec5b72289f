/*
 * Tests the message that carries one seat's view of a game to the client. A sample goes through
 * ToJson, gets its type, passes the schema and is read back with FromJson, so writer, schema and
 * reader must agree on keys and value forms. The second test spoils one key at a time in the same
 * sample and expects the schema to refuse it.
 */
#include "protocol/MessageSchema.h"
#include "protocol/SeatViewMessage.h"

#include <gtest/gtest.h>

namespace {

using nlohmann::json;
using protocol::SeatViewMessage;

SeatViewMessage Sample()
{
    // The values differ from the defaults where that helps to notice a lost field: 25 hours
    // exceeds a day, and only the second clock is active. The opponent is the user of the first
    // clock.
    return { .m_GameId = 7,
             .m_Seat = 1,
             .m_View = { std::byte { 1 }, std::byte { 2 }, std::byte { 3 } },
             .m_Events = { std::byte { 9 }, std::byte { 0 }, std::byte { 0 }, std::byte { 0 } },
             .m_Prompt = "Choose a card",
             .m_Options = std::vector<std::byte>(128, std::byte { 5 }),
             .m_Decider = 1,
             .m_bOver = false,
             .m_Timers
             = { { .userID = 11, .timerHours = 25, .timerMinutes = 1, .timerSeconds = 2, .timerIsActive = 0 },
                 { .userID = 22, .timerHours = 0, .timerMinutes = 3, .timerSeconds = 4, .timerIsActive = 1 } },
             .m_Opponent = 11,
             .m_OpponentStatus = 3 };
}

json Push(const SeatViewMessage& view)
{
    json body = view.ToJson();
    // The type is set here on top of what ToJson writes, because the schema needs it to know which
    // message it checks.
    body["type"] = "game_update";
    return body;
}

TEST(SeatViewMessage, WhatTheServerWritesTheSchemaPassesAndTheClientReadsBack)
{
    const SeatViewMessage sent = Sample();
    const json body = Push(sent);
    // An empty result means the schema found no fault; reading back makes sense only after that.
    ASSERT_FALSE(protocol::MessageSchema::Instance().Validate(body, protocol::EDirection::ToClient));
    const SeatViewMessage read = SeatViewMessage::FromJson(body);
    EXPECT_EQ(read.m_GameId, sent.m_GameId);
    EXPECT_EQ(read.m_Seat, sent.m_Seat);
    EXPECT_EQ(read.m_View, sent.m_View);
    EXPECT_EQ(read.m_Events, sent.m_Events);
    EXPECT_EQ(read.m_Prompt, sent.m_Prompt);
    EXPECT_EQ(read.m_Options, sent.m_Options);
    EXPECT_EQ(read.m_Decider, sent.m_Decider);
    // The size must be certain before the clocks are indexed below.
    ASSERT_EQ(read.m_Timers.size(), 2u);
    EXPECT_EQ(read.m_Timers[0].timerHours, 25);
    EXPECT_EQ(read.m_Timers[1].timerIsActive, 1);
    EXPECT_EQ(read.m_Opponent, 11);
    EXPECT_EQ(read.m_OpponentStatus, 3);
}

TEST(SeatViewMessage, AnOutOfRangeViewIsRefused)
{
    struct Case
    {
        const char* m_What;
        const char* m_Key;
        json m_Value;
    };
    SeatViewMessage three = Sample();
    three.m_Timers.resize(3);
    // The three clocks are written by ToJson as well, so their form is right and only their number
    // is wrong.
    const json threeTimers = Push(three)["timers"];
    // The status of 4 and the seat of 2 lie just past the sample's accepted 3 and 1; "AAAA"
    // decodes to three bytes, too few for an option.
    for (const Case& c : { Case { "three clocks", "timers", threeTimers }, Case { "an unknown presence", "status", 4 },
                           Case { "a third seat", "seat", 2 }, Case { "a part of an option", "options", "AAAA" },
                           Case { "a negative opponent", "opponent", -1 } }) {
        // A fresh body for each case keeps an earlier fault from causing a later refusal.
        json body = Push(Sample());
        body[c.m_Key] = c.m_Value;
        EXPECT_TRUE(protocol::MessageSchema::Instance().Validate(body, protocol::EDirection::ToClient)) << c.m_What;
    }
}

}
