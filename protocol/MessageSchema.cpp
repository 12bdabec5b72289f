/*
 * Holds the table of protocol messages and checks JSON bodies against it. The constructor fills
 * m_Entries once, keyed by type name, with a direction and a list of field specs; small helper
 * functions build those specs. Validate looks up the body's type, runs CheckField on each listed
 * field that is present, then compares key counts to catch extras. A message or field added to the
 * protocol needs its entry here, or bodies carrying it are refused.
 */
#include "protocol/MessageSchema.h"

#include "protocol/Base64.h"
#include "protocol/MessageTypes.h"

#include <limits>

namespace protocol {

namespace {

// Ranges are held as int64_t so that one FieldSpec type can carry both the full uint32_t range and
// negative minimums.
constexpr int64_t k_U32Max = std::numeric_limits<uint32_t>::max();
constexpr int64_t k_I32Max = std::numeric_limits<int32_t>::max();
constexpr int64_t k_MaxPasswordBytes = 1024;
// This limit and k_MaxEventBytes count decoded bytes; in the frame base64 adds about a third, so
// 40 KiB takes 54616 characters.
constexpr int64_t k_MaxStateBytes = 40 * 1024;
constexpr int64_t k_MaxEventBytes = 16 * 1024;
constexpr int64_t k_MaxPromptBytes = 512;
// Packed record sizes in bytes. A list whose decoded length is not a multiple of its size is
// refused, so a change to a record's layout must change the number here as well.
constexpr int64_t k_HeaderSize = 184;
constexpr int64_t k_TimerSize = 12;
constexpr int64_t k_FriendSize = 44;
constexpr int64_t k_ProfileSize = 108;
constexpr int64_t k_ResultSize = 32;
constexpr int64_t k_ChatEntrySize = 212;
constexpr int64_t k_OptionSize = 64;

// This helper and those below fill FieldSpec by member position, so reordering its members would
// silently swap limits.
FieldSpec Int(std::string_view name, int64_t min, int64_t max)
{
    return { name, EFieldKind::Int, min, max };
}
FieldSpec Bool(std::string_view name)
{
    return { name, EFieldKind::Bool };
}
FieldSpec Text(std::string_view name, int64_t minBytes, int64_t maxBytes)
{
    return { name, EFieldKind::Text, minBytes, maxBytes };
}
// The count range comes first in the arguments but last in FieldSpec, hence the changed order in
// the return.
FieldSpec IntList(std::string_view name, int64_t minCount, int64_t maxCount, int64_t min, int64_t max)
{
    return { name, EFieldKind::IntList, min, max, minCount, maxCount };
}
FieldSpec Bytes(std::string_view name, int64_t maxBytes)
{
    return { name, EFieldKind::Bytes, 0, maxBytes };
}
// With the default minCount of 0, an empty text passes as a list of no records.
FieldSpec Records(std::string_view name, int64_t recordSize, int64_t maxCount, int64_t minCount = 0)
{
    return { name, EFieldKind::Records, 0, 0, minCount, maxCount, recordSize };
}
// Works on a copy, so it can wrap another helper, as in Optional(Token()). The field may then be
// absent, but when present it is checked in full.
FieldSpec Optional(FieldSpec spec)
{
    spec.m_bOptional = true;
    return spec;
}

// Covers the 0 to 5 of EActionResult with room to spare; a reply code above 9 would make the whole
// reply fail until this range is widened.
FieldSpec Code()
{
    return Int("code", -1, 9);
}
// 0 is refused here. Replies that may name no game, such as next_game's, spell out their own range
// starting at 0.
FieldSpec GameId()
{
    return Int("game_id", 1, k_I32Max);
}
FieldSpec UserId(std::string_view name = "user_id")
{
    return Int(name, 1, k_I32Max);
}
FieldSpec Email()
{
    return Text("email", 1, k_MaxEmailBytes);
}
FieldSpec Password()
{
    return Text("password", 1, k_MaxPasswordBytes);
}
// Equal limits demand exactly k_SessionTokenChars bytes; which characters they are is not checked.
FieldSpec Token()
{
    return Text("token", k_SessionTokenChars, k_SessionTokenChars);
}
FieldSpec Channel()
{
    return Int("channel", 0, k_I32Max);
}

// The settings a new game or a match request names.
std::vector<FieldSpec> GameSettings(std::vector<FieldSpec> fields)
{
    // Appended after the caller's own fields. Order has no effect on what is accepted, since
    // fields are looked up by name; it only decides which error is reported first.
    fields.push_back(Int("seconds", 1, k_MaxGameSeconds));
    fields.push_back(Int("flags", 0, 15));
    fields.push_back(Int("scenario", 0, 3));
    fields.push_back(Int("sides", 0, 3));
    fields.push_back(Int("influence", -k_MaxExtraInfluence, k_MaxExtraInfluence));
    return fields;
}

// A seat's view of a game, in resume_game replies and game_update pushes.
std::vector<FieldSpec> SeatView(std::vector<FieldSpec> fields)
{
    // None of these fields is optional, so a resume_game reply with a failure code must still
    // carry them all, with a game_id of at least 1.
    fields.push_back(GameId());
    fields.push_back(Int("seat", 0, 1));
    fields.push_back(Bytes("view", k_MaxStateBytes));
    fields.push_back(Bytes("events", k_MaxEventBytes));
    fields.push_back(Text("prompt", 0, k_MaxPromptBytes));
    fields.push_back(Records("options", k_OptionSize, k_MaxOptions));
    fields.push_back(Int("decider", -1, 1));
    fields.push_back(Bool("over"));
    fields.push_back(Records("timers", k_TimerSize, 2));
    fields.push_back(Int("opponent", 0, k_I32Max));
    fields.push_back(Int("status", 0, 3));
    return fields;
}

// A number written as 2.0 is parsed as floating point and is refused, even though its value is
// whole.
bool IsInteger(const nlohmann::json& value)
{
    return value.is_number_integer() || value.is_number_unsigned();
}

std::optional<int64_t> IntegerOf(const nlohmann::json& value)
{
    // Unsigned must be tested first, because the library's is_number_integer is true for unsigned
    // values too. Values from 2^63 up do not fit int64_t and give nothing, which callers treat as
    // out of range.
    if (value.is_number_unsigned()) {
        const auto v = value.get<uint64_t>();
        if (v > static_cast<uint64_t>(std::numeric_limits<int64_t>::max()))
            return std::nullopt;
        return static_cast<int64_t>(v);
    }
    if (value.is_number_integer())
        return value.get<int64_t>();
    return std::nullopt;
}

}

const MessageSchema& MessageSchema::Instance()
{
    // Built on the first call; C++ runs this initialisation once even when several threads arrive
    // together, and callers get only const access afterwards.
    static const MessageSchema schema;
    return schema;
}

// Field specs keep string_view names, which works because they are literals that live as long as
// the program; a name built at run time would dangle.
MessageSchema::MessageSchema()
{
    using namespace msg;
    const std::vector<FieldSpec> codeOnly { Code() };
    const std::vector<FieldSpec> gameOnly { GameId() };
    // A failed login can leave out token and name, but must still send user_id, where 0 is
    // allowed.
    const std::vector<FieldSpec> loginReply { Int("code", 0, 9), Int("user_id", 0, k_I32Max), Optional(Token()),
                                              Optional(Text("name", 1, k_MaxUserNameBytes)) };

    // The version is not pinned to k_ProtocolVersion, so a hello from an older client still
    // validates and can be answered with a code.
    AddRequest(k_Hello, { Int("version", 0, k_I32Max) }, { Int("code", 0, 9), Int("version", 0, k_I32Max) });
    AddRequest(k_Heartbeat, {}, {});
    AddRequest(k_Login, { Email(), Password() }, loginReply);
    AddRequest(k_ResumeSession, { Token() }, loginReply);
    AddRequest(k_CreateAccount, { Email(), Password(), Text("username", 1, k_MaxUserNameBytes) }, codeOnly);
    AddRequest(k_Activate, { Token() }, codeOnly);
    AddRequest(k_RequestReset, { Email(), Text("lang", 0, 8) }, codeOnly);
    AddRequest(k_ResetPassword, { Token(), Password() }, codeOnly);
    AddRequest(k_SetAvatars, { Int("avatar0", 0, 65535), Int("avatar1", 0, 65535) }, codeOnly);

    // Equal limits make 2 the one accepted value of max_players.
    AddRequest(k_CreateGame, GameSettings({ Int("max_players", 2, 2), Int("invite", 0, k_I32Max) }),
               { Code(), Int("game_id", 0, k_I32Max) });
    AddRequest(k_OpenGames, {}, { Records("games", k_HeaderSize, k_MaxAvailableGames) });
    for (std::string_view type :
         { k_JoinGame, k_AcceptInvite, k_WithdrawGame, k_DeleteGame, k_LaunchGame, k_FinishGame, k_MonitorGame })
        AddRequest(type, gameOnly, codeOnly);
    AddRequest(k_ForfeitGame, { GameId(), Bool("last_player") }, codeOnly);
    AddRequest(k_RematchGame, gameOnly, { Code(), Int("game_id", 0, k_I32Max) });
    AddRequest(k_ClearMonitor, {}, codeOnly);
    AddRequest(k_GameLists, {},
               { Records("active", k_HeaderSize, k_MaxActiveGames),
                 Records("completed", k_HeaderSize, k_MaxActiveGames),
                 Records("timers", k_TimerSize, 2 * k_MaxActiveGames) });
    AddRequest(k_NextGame, { Int("scenario_flags", 0, k_U32Max), Int("card_flags", 0, k_U32Max) },
               { Int("game_id", 0, k_I32Max), Int("waiting", 0, k_I32Max) });
    AddRequest(k_GameTimers, gameOnly,
               { Code(), Int("seconds", 0, k_MaxGameSeconds), Records("timers", k_TimerSize, 2) });
    // When result is present it must hold exactly one record, 32 bytes decoded; a reply without a
    // result omits the key, since an empty text would be a bad count.
    AddRequest(k_GameResult, gameOnly, { Code(), Optional(Records("result", k_ResultSize, 1, 1)) });
    AddRequest(k_ResumeGame, gameOnly, SeatView({ Code() }));
    // Positions run from 0 to 255. The schema cannot know how long the seat's current list is, so
    // a position that passes here may still lie beyond its end.
    AddRequest(k_Move, { GameId(), Int("position", 0, k_MaxOptions - 1), Int("data", 0, k_U32Max) }, codeOnly);

    AddRequest(k_RequestMatch,
               GameSettings(
                   { Int("spread", 0, k_MaxRatingSpread), Int("wait", k_MinMatchWaitSeconds, k_MaxMatchWaitSeconds) }),
               { Code(), Int("request_id", 0, k_I32Max) });
    AddRequest(k_MatchList, {}, { Records("requests", k_HeaderSize, k_MaxMatchRequests) });
    AddRequest(k_DeleteMatch, { Int("request_id", 1, k_I32Max) }, codeOnly);

    AddRequest(k_AddFriend, { Text("username", 1, k_MaxUserNameBytes) }, codeOnly);
    AddRequest(k_AddFriendById, { UserId() }, codeOnly);
    AddRequest(k_AddFriendByEmail, { Email() }, codeOnly);
    AddRequest(k_RemoveFriend, { UserId() }, codeOnly);
    AddRequest(
        k_Friends, { Int("first", 0, k_I32Max) },
        { Int("total", 0, k_I32Max), Int("first", 0, k_I32Max), Records("entries", k_FriendSize, k_FriendsPage) });
    AddRequest(k_Profile, { UserId() }, { Code(), Optional(Records("profile", k_ProfileSize, 1, 1)) });
    // Each list is checked on its own; that user_ids and statuses have equal lengths is not
    // established here.
    AddRequest(
        k_OnlineStatus, { IntList("user_ids", 1, k_MaxStatusUsers, 1, k_I32Max) },
        { IntList("user_ids", 0, k_MaxStatusUsers, 1, k_I32Max), IntList("statuses", 0, k_MaxStatusUsers, 0, 3) });

    AddRequest(k_ChatSend, { Channel(), Text("text", 1, k_MaxChatInputBytes) }, { Code(), Int("index", 0, k_U32Max) });
    AddRequest(k_ChatFetch, { Channel(), Int("first", 1, k_U32Max), Int("max", 1, k_MaxChatFetch) },
               { Code(), Int("last", 0, k_U32Max), Int("position", 0, k_U32Max),
                 Records("entries", k_ChatEntrySize, k_MaxChatFetch) });
    AddRequest(k_ChatPosition, { Channel(), Int("index", 0, k_U32Max) }, codeOnly);

    // Exactly three elements of 0 or 1 each, matching the index range 0 to 2 of set_notification.
    AddRequest(k_GetNotifications, {}, { IntList("available", 3, 3, 0, 1), IntList("enabled", 3, 3, 0, 1) });
    AddRequest(k_SetNotification, { Int("index", 0, 2), Bool("enabled") }, codeOnly);
    AddRequest(k_DeviceId, { Text("device", 1, k_MaxDeviceIdBytes) }, codeOnly);
    AddRequest(k_Newsletter, { Email(), Int("flags", 0, k_U32Max) }, codeOnly);

    AddPush(k_GameUpdate, SeatView({}));
    AddPush(k_GameListChanged, {});
    AddPush(k_GameDeleted, gameOnly);
    AddPush(k_MatchListChanged, {});
    AddPush(k_FriendsChanged, {});
    AddPush(k_ChatNew, { Channel(), Int("last", 1, k_U32Max) });
    AddPush(k_Error, { Text("reason", 1, 200) });
}

// Adds the id and re fields itself, so the tables above leave them out. One call makes two
// entries: "login" towards the server and "login_reply" towards the client. Registering a type
// twice replaces the earlier entry.
void MessageSchema::AddRequest(std::string_view type, std::vector<FieldSpec> request, std::vector<FieldSpec> reply)
{
    request.push_back(Int("id", 0, k_U32Max));
    reply.push_back(Int("re", 0, k_U32Max));
    m_Entries[std::string(type)] = { EDirection::ToServer, std::move(request) };
    m_Entries[ReplyType(type)] = { EDirection::ToClient, std::move(reply) };
}

// Gets neither id nor re, so a push that carries one is refused as having an unexpected field.
void MessageSchema::AddPush(std::string_view type, std::vector<FieldSpec> fields)
{
    m_Entries[std::string(type)] = { EDirection::ToClient, std::move(fields) };
}

std::string MessageSchema::ReplyType(std::string_view requestType)
{
    return std::string(requestType) + std::string(msg::k_ReplySuffix);
}

// Replies and pushes are in the same map but point to the client, so they give false just like
// unknown names.
bool MessageSchema::IsRequest(std::string_view type) const
{
    const auto it = m_Entries.find(type);
    return it != m_Entries.end() && it->second.m_Direction == EDirection::ToServer;
}

std::optional<std::string> MessageSchema::Validate(const nlohmann::json& body, EDirection direction) const
{
    if (!body.is_object())
        return "not an object";
    const auto type = body.find("type");
    if (type == body.end() || !type->is_string())
        return "no type";
    const auto entry = m_Entries.find(type->get_ref<const std::string&>());
    // A known type sent the wrong way, such as "login_reply" to the server, gets the same answer
    // as an unknown one.
    if (entry == m_Entries.end() || entry->second.m_Direction != direction)
        return "unknown type";
    const std::vector<FieldSpec>& fields = entry->second.m_Fields;
    // Starts at 1 for "type", which no field list contains. A login body has type, email, password
    // and id, so the count ends at 4; a fifth key makes body.size() differ and the body is
    // refused.
    std::size_t present = 1;
    for (const FieldSpec& spec : fields) {
        const auto value = body.find(spec.m_Name);
        if (value == body.end()) {
            if (spec.m_bOptional)
                continue;
            return "missing " + std::string(spec.m_Name);
        }
        ++present;
        // The reason names the field from the spec and the kind of error, never the received
        // value.
        if (auto error = CheckField(spec, *value))
            return std::string(spec.m_Name) + ": " + *error;
    }
    // The comparison holds only while the names within an entry are distinct; a field listed twice
    // would count one key twice.
    if (present != body.size())
        return "unexpected field";
    return std::nullopt;
}

std::optional<std::string> MessageSchema::CheckField(const FieldSpec& spec, const nlohmann::json& value)
{
    // Serves single integers and list elements alike; a number too large for int64_t counts as out
    // of range.
    const auto inRange = [&](const nlohmann::json& v) {
        const auto n = IntegerOf(v);
        return n && *n >= spec.m_Min && *n <= spec.m_Max;
    };
    switch (spec.m_Kind) {
    case EFieldKind::Int:
        if (!IsInteger(value))
            return "not an integer";
        if (!inRange(value))
            return "out of range";
        return std::nullopt;
    case EFieldKind::Bool:
        if (!value.is_boolean())
            return "not a boolean";
        return std::nullopt;
    case EFieldKind::Text: {
        if (!value.is_string())
            return "not a text";
        // Counts UTF-8 bytes, not characters: "é" has length 2.
        const auto size = static_cast<int64_t>(value.get_ref<const std::string&>().size());
        if (size < spec.m_Min || size > spec.m_Max)
            return "bad length";
        return std::nullopt;
    }
    case EFieldKind::IntList: {
        if (!value.is_array())
            return "not a list";
        const auto count = static_cast<int64_t>(value.size());
        if (count < spec.m_MinCount || count > spec.m_MaxCount)
            return "bad count";
        for (const auto& element : value)
            if (!IsInteger(element) || !inRange(element))
                return "element out of range";
        return std::nullopt;
    }
    case EFieldKind::Bytes:
    case EFieldKind::Records: {
        if (!value.is_string())
            return "not a text";
        const std::string& text = value.get_ref<const std::string&>();
        // Must come before the size is taken, since Base64DecodedSize looks only at length and
        // padding. The decoded bytes are dropped; readers decode again.
        if (!Base64Decode(text))
            return "not base64";
        const auto size = static_cast<int64_t>(Base64DecodedSize(text));
        if (spec.m_Kind == EFieldKind::Bytes)
            return size <= spec.m_Max ? std::nullopt : std::optional<std::string>("too long");
        // For game headers of 184 bytes, 368 bytes make 2 records, while 370 leave a remainder of
        // 2 and are refused. The record size must not be 0, or this would divide by zero.
        if (size % spec.m_RecordSize != 0)
            return "partial record";
        const int64_t count = size / spec.m_RecordSize;
        if (count < spec.m_MinCount || count > spec.m_MaxCount)
            return "bad count";
        return std::nullopt;
    }
    }
    // Reached only when m_Kind matches no case; a new kind added without one would have its fields
    // refused here.
    return "unknown kind";
}

}
