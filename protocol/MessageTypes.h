#pragma once

#include <cstdint>
#include <string_view>

// The message catalogue of the online protocol (version k_ProtocolVersion).
//
// Transport: TLS; frames as in FrameCodec (32-bit big-endian length, JSON object body, at most
// 64 KiB). Every body has "type" (one of the names below). A request from the client also has
// "id" (a number the client picks, echoed back); its answer has the request's type with
// "_reply" appended and "re" = that id. Pushes from the server have neither. MessageSchema holds
// every field with its type and range; anything else, an unknown type or key included, is refused
// and the connection closed (the server sends "error" first).
//
// Order: the first frame must be "hello" with the client's protocol version; an old version is
// answered with code E_NETWORK_VERSION_MISMATCH and the connection is closed. Then "login",
// "resume_session" (the token of an earlier login) or "create_account" (and the account requests
// activate, request_reset, reset_password, heartbeat); any other request before a login is refused
// like an invalid message.
//
// Heartbeat: the client sends "heartbeat" at least every k_HeartbeatSeconds; the server closes a
// connection silent for k_IdleTimeoutSeconds. A client that hears nothing (no reply, no push) for
// k_IdleTimeoutSeconds counts the link as lost.
//
// Records that already have a packed layout (game headers, timers, friend and profile records,
// chat entries, results, option lists, game events) travel as base64 of their packed bytes; the
// schema checks their decoded size, the reader then reads them with its usual bounds checks.
// A seat's "view" is the saved-game payload of kelvorlib/api/SessionSerializer over the state the
// seat may see (the opponent's hand, unrevealed headline and the draw pile come as one sorted pool
// dealt back in the same counts; the opponent's waiting decision as those cards offer it; no
// generator state), a sound saved game that the client resumes as its mirror; "events" is the game
// event stream of engine/records/GameEvent.h (a card the seat may not know shows as instance id
// 0); "options" are GameOption records, and a move names the option's position in that list; the
// clocks and the opponent's presence come with every view. A resume answers the whole view with
// no events; game_update pushes carry the events since the last view. Every move is final.
namespace protocol {

inline constexpr int64_t k_ProtocolVersion = 2;
inline constexpr int64_t k_HeartbeatSeconds = 5;
inline constexpr int64_t k_IdleTimeoutSeconds = 20;

// Limits the client must serve.
inline constexpr int64_t k_MaxActiveGames = 64;
inline constexpr int64_t k_MaxAvailableGames = 128;
inline constexpr int64_t k_MaxMatchRequests = 32;
inline constexpr int64_t k_FriendsPage = 256;
inline constexpr int64_t k_MaxStatusUsers = 12;
inline constexpr int64_t k_MaxChatFetch = 32;
inline constexpr int64_t k_MaxOptions = 256;
inline constexpr int64_t k_MaxUserNameBytes = 31;
inline constexpr int64_t k_MaxChatBytes = 139;
inline constexpr int64_t k_SessionTokenChars = 64;
inline constexpr int64_t k_MaxEmailBytes = 254;
inline constexpr int64_t k_MaxChatInputBytes = 1024;
inline constexpr int64_t k_MaxDeviceIdBytes = 4096;
// Game settings of a create or match request.
inline constexpr int64_t k_MaxGameSeconds = 3888000;
inline constexpr int64_t k_MaxExtraInfluence = 50;
inline constexpr int64_t k_MaxRatingSpread = 5000;
inline constexpr int64_t k_MinMatchWaitSeconds = 60;
inline constexpr int64_t k_MaxMatchWaitSeconds = 604800;

namespace msg {

// Session. hello{version} -> {code, version}; heartbeat{} -> {}.
inline constexpr std::string_view k_Hello = "hello";
inline constexpr std::string_view k_Heartbeat = "heartbeat";
// login{email, password} and resume_session{token} -> {code (EServerError), user_id, token, name}.
inline constexpr std::string_view k_Login = "login";
inline constexpr std::string_view k_ResumeSession = "resume_session";
// create_account{email, password, username} -> {code}: E_NETWORK_ACCOUNT_CREATION_PENDING when
// the activation mail went out, or a failure.
inline constexpr std::string_view k_CreateAccount = "create_account";
// activate{token}, reset_password{token, password} -> {code}; request_reset{email, lang} -> {code}
// (always E_NO_ERROR, so the answer does not tell which addresses exist).
inline constexpr std::string_view k_Activate = "activate";
inline constexpr std::string_view k_RequestReset = "request_reset";
inline constexpr std::string_view k_ResetPassword = "reset_password";
// set_avatars{avatar0, avatar1} -> {code}.
inline constexpr std::string_view k_SetAvatars = "set_avatars";

// Games. Every game request carries game_id; replies carry code (EActionResult unless noted).
// create_game{max_players, invite, seconds, flags, scenario, sides, influence}
//   -> {code (ECreateGameError), game_id}.
inline constexpr std::string_view k_CreateGame = "create_game";
// open_games{} -> {games: ShortSaveStruct list}.
inline constexpr std::string_view k_OpenGames = "open_games";
// join_game{game_id} -> {code (EJoinGameError)}.
inline constexpr std::string_view k_JoinGame = "join_game";
inline constexpr std::string_view k_AcceptInvite = "accept_invite";
inline constexpr std::string_view k_WithdrawGame = "withdraw_game";
inline constexpr std::string_view k_DeleteGame = "delete_game";
inline constexpr std::string_view k_LaunchGame = "launch_game";
// forfeit_game{game_id, last_player}.
inline constexpr std::string_view k_ForfeitGame = "forfeit_game";
inline constexpr std::string_view k_FinishGame = "finish_game";
// rematch_game{game_id} -> {code, game_id}: a new staged game with the same settings that invites
// the old opponent.
inline constexpr std::string_view k_RematchGame = "rematch_game";
// game_lists{} -> {active, completed: ShortSaveStruct lists; timers: GamePlayerTimer list, two
// per active game in the order of active}.
inline constexpr std::string_view k_GameLists = "game_lists";
// next_game{scenario_flags, card_flags} -> {game_id (0 = none), waiting}.
inline constexpr std::string_view k_NextGame = "next_game";
// game_timers{game_id} -> {code, seconds, timers}; game_result{game_id} -> {code, result?}.
inline constexpr std::string_view k_GameTimers = "game_timers";
inline constexpr std::string_view k_GameResult = "game_result";
// resume_game{game_id} -> {code, game_id, seat, view, events, prompt, options, decider, over,
// timers, opponent, status} (SeatViewMessage): the seat's whole view; later changes come as
// game_update pushes while the game is monitored.
inline constexpr std::string_view k_ResumeGame = "resume_game";
inline constexpr std::string_view k_MonitorGame = "monitor_game";
inline constexpr std::string_view k_ClearMonitor = "clear_monitor";
// move{game_id, position, data}: the option's position in the seat's last list and its datum.
inline constexpr std::string_view k_Move = "move";

// Matchmaking. request_match{seconds, spread, wait, flags, scenario, sides, influence}
//   -> {code (ECreateMatchmakingError), request_id}; match_list{} -> {requests};
//   delete_match{request_id} -> {code}.
inline constexpr std::string_view k_RequestMatch = "request_match";
inline constexpr std::string_view k_MatchList = "match_list";
inline constexpr std::string_view k_DeleteMatch = "delete_match";

// Friends and profiles. add_friend{username}, add_friend_id{user_id}, add_friend_email{email} and
// remove_friend{user_id} -> {code (EUpdateFriendReply)}; friends{first} -> {total, first, entries:
// FriendInfo list};
// profile{user_id} -> {code, profile?}; online_status{user_ids} -> {user_ids, statuses}.
inline constexpr std::string_view k_AddFriend = "add_friend";
inline constexpr std::string_view k_AddFriendById = "add_friend_id";
inline constexpr std::string_view k_AddFriendByEmail = "add_friend_email";
inline constexpr std::string_view k_RemoveFriend = "remove_friend";
inline constexpr std::string_view k_Friends = "friends";
inline constexpr std::string_view k_Profile = "profile";
inline constexpr std::string_view k_OnlineStatus = "online_status";

// Chat. chat_send{channel, text} -> {code, index}; chat_fetch{channel, first, max}
//   -> {code, last, position, entries}; chat_position{channel, index} -> {code}.
inline constexpr std::string_view k_ChatSend = "chat_send";
inline constexpr std::string_view k_ChatFetch = "chat_fetch";
inline constexpr std::string_view k_ChatPosition = "chat_position";

// Settings. get_notifications{} -> {available, enabled} (three each: e-mail, iOS, Android);
// set_notification{index, enabled}, device_id{device}, newsletter{email, flags} -> {code}.
inline constexpr std::string_view k_GetNotifications = "get_notifications";
inline constexpr std::string_view k_SetNotification = "set_notification";
inline constexpr std::string_view k_DeviceId = "device_id";
inline constexpr std::string_view k_Newsletter = "newsletter";

// Pushes. game_update{SeatViewMessage fields};
// game_list_changed{}; game_deleted{game_id}; match_list_changed{}; friends_changed{};
// chat_new{channel, last}; error{reason} (just before the server closes the connection).
inline constexpr std::string_view k_GameUpdate = "game_update";
inline constexpr std::string_view k_GameListChanged = "game_list_changed";
inline constexpr std::string_view k_GameDeleted = "game_deleted";
inline constexpr std::string_view k_MatchListChanged = "match_list_changed";
inline constexpr std::string_view k_FriendsChanged = "friends_changed";
inline constexpr std::string_view k_ChatNew = "chat_new";
inline constexpr std::string_view k_Error = "error";

inline constexpr std::string_view k_ReplySuffix = "_reply";

}

}
