/*
 * Tests the schema that decides whether a JSON message may travel in a given direction. Validate
 * returns an optional text: empty when the message passes, filled when it is refused, so
 * EXPECT_FALSE means accepted throughout. The refusal cases start from messages that are sound
 * except for one fault. Further tests cover record lists packed as base64 and the pairing of
 * requests with their replies.
 */
#include "protocol/MessageSchema.h"
#include "protocol/MessageTypes.h"

#include <gtest/gtest.h>

namespace {

using nlohmann::json;
using protocol::EDirection;
using protocol::MessageSchema;

std::optional<std::string> ToServer(const json& body)
{
    return MessageSchema::Instance().Validate(body, EDirection::ToServer);
}

json Move()
{
    // A move that passes as it stands, which the first test confirms; the refusal cases below
    // change one thing in it.
    return { { "type", "move" }, { "id", 5 }, { "game_id", 9 }, { "position", 3 }, { "data", 0 } };
}

TEST(MessageSchema, AcceptsSoundRequestsAndReplies)
{
    EXPECT_FALSE(ToServer(Move()));
    EXPECT_FALSE(ToServer({ { "type", "online_status" }, { "id", 1 }, { "user_ids", { 1, 2, 3 } } }));
    // A reply names its request under "re", where requests carry "id". A user_id of 0 is accepted
    // here, though add_friend_id refuses it.
    const json reply = { { "type", "login_reply" }, { "re", 1 }, { "code", 7 }, { "user_id", 0 } };
    EXPECT_FALSE(MessageSchema::Instance().Validate(reply, EDirection::ToClient));
}

TEST(MessageSchema, RefusesEachFaultOfAMessage)
{
    struct Case
    {
        const char* m_What;
        json m_Body;
    };
    std::vector<Case> cases;
    const auto with = [](const char* key, json value) {
        json body = Move();
        // Assignment replaces a key that exists and adds one that does not, so the same helper
        // builds both wrong values and the unknown key.
        body[key] = std::move(value);
        return body;
    };
    json missing = Move();
    missing.erase("position");
    cases.push_back({ "missing field", missing });
    cases.push_back({ "position as text", with("position", "3") });
    // 3.0 is a whole number in value but is stored as a float, so the check must look at the JSON
    // type and not only at the value.
    cases.push_back({ "position as float", with("position", 3.0) });
    cases.push_back({ "position as bool", with("position", true) });
    cases.push_back({ "negative position", with("position", -1) });
    // Positions count from zero, so k_MaxOptions itself is the first one past the end.
    cases.push_back({ "position past the list", with("position", protocol::k_MaxOptions) });
    // 4294967296 is 2 to the power of 32, one more than the largest unsigned 32-bit value.
    cases.push_back({ "datum above 32 bits", with("data", 4294967296LL) });
    cases.push_back({ "zero game id", with("game_id", 0) });
    cases.push_back({ "unknown key", with("extra", 1) });
    cases.push_back({ "unknown type", with("type", "teleport") });
    // The type is one the server sends, so the direction passed to Validate has to count.
    cases.push_back({ "a reply sent to the server", with("type", "move_reply") });
    // A type that is a number must lead to an ordinary refusal, not to an exception from reading
    // it as text.
    cases.push_back({ "type not a text", with("type", 4) });
    cases.push_back(
        { "too many status users",
          json { { "type", "online_status" }, { "id", 1 }, { "user_ids", json(std::vector<int>(13, 1)) } } });
    cases.push_back(
        { "no status users", json { { "type", "online_status" }, { "id", 1 }, { "user_ids", json::array() } } });
    cases.push_back(
        { "status user as text", json { { "type", "online_status" }, { "id", 1 }, { "user_ids", { "1" } } } });
    cases.push_back(
        { "user name too long", json { { "type", "add_friend" }, { "id", 1 }, { "username", std::string(32, 'a') } } });
    cases.push_back({ "friend id zero", json { { "type", "add_friend_id" }, { "id", 1 }, { "user_id", 0 } } });
    cases.push_back({ "friend e-mail empty", json { { "type", "add_friend_email" }, { "id", 1 }, { "email", "" } } });
    cases.push_back({ "friend e-mail too long",
                      json { { "type", "add_friend_email" }, { "id", 1 }, { "email", std::string(255, 'a') } } });
    // The scenario is the value meant to be out of range; the other fields are there so that no
    // missing field causes the refusal.
    cases.push_back({ "scenario out of range",
                      json { { "type", "request_match" },
                             { "id", 1 },
                             { "seconds", 2700 },
                             { "spread", 0 },
                             { "wait", 900 },
                             { "flags", 0 },
                             { "scenario", 4 },
                             { "sides", 0 },
                             { "influence", 0 } } });
    for (const Case& c : cases)
        EXPECT_TRUE(ToServer(c.m_Body)) << c.m_What;
}

TEST(MessageSchema, ChecksPackedRecordsBySize)
{
    const auto reply = [](std::string games) {
        return json { { "type", "open_games_reply" }, { "re", 2 }, { "games", std::move(games) } };
    };
    const auto validate
        = [](const json& body) { return MessageSchema::Instance().Validate(body, EDirection::ToClient); };
    // An empty text is a list of no games and is valid.
    EXPECT_FALSE(validate(reply("")));
    // One zero header: 184 bytes are 248 base64 characters, the last group padded with "==".
    EXPECT_FALSE(validate(reply(std::string(244, 'A') + "AA==")));
    EXPECT_TRUE(validate(reply("AAAA"))) << "three bytes are no whole header";
    EXPECT_TRUE(validate(reply("@@@@"))) << "not base64";
}

TEST(MessageSchema, ReplyTypesFollowTheRequest)
{
    // The reply type is the request's type with "_reply" after it.
    EXPECT_EQ(MessageSchema::ReplyType(protocol::msg::k_JoinGame), "join_game_reply");
    EXPECT_TRUE(MessageSchema::Instance().IsRequest(protocol::msg::k_JoinGame));
    EXPECT_FALSE(MessageSchema::Instance().IsRequest(protocol::msg::k_GameUpdate));
}

}
