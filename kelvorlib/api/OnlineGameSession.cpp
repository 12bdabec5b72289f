/*
 * Keeps the client's side of a game that the server runs. Receive turns a view into a new mirror,
 * queued events and a new option list. Update sends the recorded selection, drains the queue into
 * the caller's buffer and hands out the list; ForceUpdate does so without events and can wait for
 * the server. List revisions tie an answer to the list it was given for, and the awaiting flag
 * holds back answers and deliveries from a sent move until the next view or a refusal. The record
 * queries read the mirror and the timers of the last view.
 */
#include "kelvorlib/api/OnlineGameSession.h"

#include "kelvorlib/api/LibraryLog.h"
#include "kelvorlib/api/SessionSerializer.h"
#include "kelvorlib/api/StateRecords.h"
#include "kelvorlib/api/WorldBlob.h"

#include "engine/records/GameEventReader.h"
#include "engine/records/GameOption.h"

#include <algorithm>
#include <limits>

namespace kelvorlib::api {

namespace {

using EventType = engine::records::GameEvent::EventType;
constexpr float k_LoadStarted = 1.0f;
constexpr float k_LoadComplete = 2.0f;

}

// The database is held by reference, so it has to outlive the session.
OnlineGameSession::OnlineGameSession(const rules::RulesDatabase& db, uint32_t gameId, int32_t localUserId,
                                     Transport transport)
    : m_Db(db), m_GameId(gameId), m_LocalPlayer(localUserId), m_Transport(std::move(transport))
{ }

void OnlineGameSession::Receive(const protocol::SeatViewMessage& view, bool whole, Clock::time_point now)
{
    // The sign is tested before the cast, since -1 would otherwise turn into 4294967295 and could
    // match a large id.
    if (view.m_GameId < 0 || static_cast<uint32_t>(view.m_GameId) != m_GameId)
        return;
    // A view that does not read back keeps the last mirror; the list and the clocks still hold.
    if (!Mirror(view))
        return;

    // The first accepted view queues no events of its own, even when it is an update and not a
    // whole view.
    if (!m_bLoaded) {
        // Joined at the view: the front end rebuilds from the state once the load completes.
        m_Queue.Push(engine::records::GameEvent::LoadProgress { .progress = k_LoadStarted });
        m_Queue.Push(engine::records::GameEvent::LoadProgress { .progress = k_LoadComplete });
        m_Queue.PushBreak();
        m_bLoaded = true;
    } else if (!whole)
        QueueEvents(view.m_Events);

    // When the other seat decides, prompt and options are emptied, which makes Deliver return
    // early.
    const bool decides = view.m_Decider == view.m_Seat && !view.m_Options.empty();
    m_Prompt = decides ? view.m_Prompt : std::string();
    m_Options = decides ? view.m_Options : std::vector<std::byte>();
    // The revision rises even if the list is the same as before. A selection recorded for the old
    // list but not yet sent is dropped with it, and the new list goes out afresh.
    ++m_ListRevision;
    m_bHasDelivered = false;
    m_bHasSelection = false;
    // This also ends the wait that ForceUpdate hands to the transport.
    m_bAwaitingServer = false;
    m_bOver = view.m_bOver;
    m_Timers = view.m_Timers;
    m_TimersAt = now;
}

// Reads the view, changes the seat types and writes it out again as a wrapped blob, the form that
// Resume takes. On failure the previous mirror stays, and the result tells whether there is one.
bool OnlineGameSession::Mirror(const protocol::SeatViewMessage& view)
{
    SessionSerializer::Contents contents;
    std::string error;
    if (!SessionSerializer::Read(m_Db, view.m_View, contents, error)) {
        LibraryLog::Error("online game {}: the server's view is not a sound game: {}", m_GameId, error);
        return m_Mirror != nullptr;
    }
    // Any seat other than 1 counts as 0, so both own and 1 - own stay within the two seats.
    const std::size_t own = view.m_Seat == 1 ? 1 : 0;
    // The mirror plays the opponent as a player away from this device, so its local player is ours.
    contents.m_Seats[own].m_Type = Seat::PlayerType::PlayerType_Local;
    contents.m_Seats[1 - own].m_Type = Seat::PlayerType::PlayerType_AI;
    auto mirror
        = GameSession::Resume(m_Db, WorldBlob::Wrap(SessionSerializer::Write(contents)), WorldBlob::k_Version, error);
    if (!mirror) {
        LibraryLog::Error("online game {}: the server's view cannot be resumed: {}", m_GameId, error);
        return m_Mirror != nullptr;
    }
    m_Mirror = std::move(mirror);
    m_Mirror->MarkResultsShown(m_bCoupShown, m_bRealignShown, m_bWarShown);
    // From here on the player id is the one in the view's seat, in place of the user id given to
    // the constructor.
    m_LocalPlayer = contents.m_Seats[own].m_PlayerId;
    return true;
}

void OnlineGameSession::MoveRefused()
{
    LibraryLog::Warning("online game {}: the server refused the move", m_GameId);
    // Only the wait is lifted. ApplySelection has already emptied the list, so nothing can be
    // delivered or chosen until a view brings a new one.
    m_bAwaitingServer = false;
}

void OnlineGameSession::QueueEvents(std::span<const std::byte> events)
{
    engine::records::GameEventReader reader(events, std::numeric_limits<int32_t>::max());
    while (const auto event = reader.Next()) {
        // A field is four bytes, so a 12-byte record has 3 fields; the count has to fit the fixed
        // array that the loop below fills.
        const auto size = engine::records::GameEvent::DispatchedRecordSize(event->type);
        if (!size || event->record.size() / 4 > static_cast<std::size_t>(rules::GameEvent::k_MaxFields)) {
            // One record of an unknown size would shift every record after it.
            LibraryLog::Error("online game {}: event {} from the server cannot be read; the rest is dropped", m_GameId,
                              static_cast<int>(event->type));
            // Events read before this one stay queued.
            return;
        }
        rules::GameEvent decoded { .m_Type = event->type,
                                   .m_Fields = {},
                                   .m_FieldCount = static_cast<uint8_t>(event->record.size() / 4) };
        for (std::size_t i = 0; i < decoded.m_FieldCount; ++i)
            decoded.m_Fields[i] = static_cast<int32_t>(
                static_cast<uint32_t>(engine::records::ReadLittleEndian(event->record, i * 4, 4)));
        m_Queue.Push(decoded);
    }
}

int32_t OnlineGameSession::Update(std::span<std::byte> buffer, const GameSession::Callbacks& callbacks)
{
    m_bCoupShown = false;
    m_bRealignShown = false;
    m_bWarShown = false;
    // The selection goes out first, so that the Deliver at the end does not hand out a list that
    // has just been answered.
    ApplySelection();

    engine::records::GameEventWriter writer(buffer);
    bool wroteGameOver = false;
    m_Queue.Drain(writer, [&](EventType type) {
        m_bCoupShown |= type == EventType::CoupRoll;
        m_bRealignShown |= type == EventType::Realignment;
        m_bWarShown |= type == EventType::WarRoll;
        wroteGameOver |= type == EventType::GameOver;
    });
    // While events are still queued the result waits behind them, and a batch that already carried
    // it gets no second copy. A game without a winning side reports -1.
    if (m_Queue.Empty() && !wroteGameOver && IsFinished()) {
        const rules::GameState& state = m_Mirror->Engine().State();
        const int32_t winner = rules::IsSide(state.m_Winner) ? state.m_SidePlayerId[rules::Index(state.m_Winner)] : -1;
        writer.Append(engine::records::GameEvent::GameOver { .winner = winner, .win_type = state.m_GameOverType });
    }
    if (m_Mirror)
        m_Mirror->MarkResultsShown(m_bCoupShown, m_bRealignShown, m_bWarShown);
    Deliver(callbacks, false);
    return writer.Count();
}

void OnlineGameSession::ForceUpdate(const GameSession::Callbacks& callbacks)
{
    ApplySelection();
    // The front end reads the list that its selection leads to as soon as this call returns.
    if (m_bAwaitingServer && m_Transport.m_Await)
        m_Transport.m_Await([this] { return !m_bAwaitingServer; });
    // If the wait ran out, the awaiting flag is still set and nothing is delivered here.
    Deliver(callbacks, false);
}

void OnlineGameSession::Select(int32_t position, uint32_t data)
{
    // A view that arrives after a delivery clears the delivered flag and raises the revision, so
    // an answer to the old list is refused instead of picking from the new one.
    if (!m_bHasDelivered || m_DeliveredRevision != m_ListRevision || m_bHasSelection || m_bAwaitingServer) {
        LibraryLog::Warning("selection {} ignored: no option list is waiting for an answer", position);
        return;
    }
    // The options are packed records of k_Size bytes; with five of them, positions 0 to 4 are
    // valid.
    const auto count = static_cast<int32_t>(m_Options.size() / engine::records::GameOption::k_Size);
    if (position < 0 || position >= count) {
        LibraryLog::Warning("selection {} ignored: the list has {} options", position, count);
        return;
    }
    m_bHasSelection = true;
    m_SelectedPosition = position;
    m_SelectedData = data;
    // Clearing this lets the same list go out again if the move cannot be sent.
    m_bHasDelivered = false;
}

void OnlineGameSession::Resend(const GameSession::Callbacks& callbacks)
{
    // Forcing skips only the test for a list already delivered; a recorded selection or an awaited
    // reply still holds the list back.
    Deliver(callbacks, true);
}

void OnlineGameSession::ApplySelection()
{
    if (!m_bHasSelection)
        return;
    // The selection is given up before the send, so a failed send is not repeated. The list then
    // stays, and the next Deliver offers it for a new answer.
    m_bHasSelection = false;
    if (!m_Transport.m_SendMove || !m_Transport.m_SendMove(m_GameId, m_SelectedPosition, m_SelectedData)) {
        LibraryLog::Warning("online game {}: the move cannot reach the server", m_GameId);
        return;
    }
    // The list is answered; the next one comes with the server's view after the move.
    m_bAwaitingServer = true;
    m_Options.clear();
    m_Prompt.clear();
    ++m_ListRevision;
}

void OnlineGameSession::Deliver(const GameSession::Callbacks& callbacks, bool force)
{
    if (callbacks.m_Options == nullptr || !m_bLoaded || m_bHasSelection || m_bAwaitingServer || m_Options.empty())
        return;
    if (!force && m_bHasDelivered && m_DeliveredRevision == m_ListRevision)
        return;
    // Both are set before the callback, so that a Select made from inside it finds the list
    // delivered.
    m_bHasDelivered = true;
    m_DeliveredRevision = m_ListRevision;
    // The pointers lead into this session's own prompt and options, which a later view or a sent
    // move replaces.
    callbacks.m_Options(m_LocalPlayer, m_Prompt.c_str(),
                        static_cast<int32_t>(m_Options.size() / engine::records::GameOption::k_Size), m_Options.data());
}

bool OnlineGameSession::IsFinished() const
{
    // The server's flag alone is not enough: if the last view could not be mirrored, the state
    // still comes from an earlier one and may hold no result.
    return m_bOver && m_Mirror && m_Mirror->Engine().State().m_GameOver;
}

int32_t OnlineGameSession::OpponentPlayerId() const
{
    return m_Mirror ? m_Mirror->OpponentPlayerId() : -1;
}

int32_t OnlineGameSession::PlayerInstanceId(int32_t playerId) const
{
    return m_Mirror ? m_Mirror->PlayerInstanceId(playerId) : 0;
}

int32_t OnlineGameSession::ForfeitedPlayer() const
{
    if (!IsFinished())
        return -1;
    const rules::GameState& state = m_Mirror->Engine().State();
    if (state.m_GameOverType != engine::records::GameOverType::Forfeit || !rules::IsSide(state.m_Winner))
        return -1;
    return state.m_SidePlayerId[rules::Index(rules::Opponent(state.m_Winner))];
}

int32_t OnlineGameSession::PlayerInfo(int32_t playerId, engine::records::ByteSpan out) const
{
    if (!m_Mirror || StateRecords::PlayerInfo(*m_Mirror, playerId, out) == 0)
        return 0;
    // The record is read back from the output only to set this flag; the other fields stay as
    // StateRecords filled them.
    if (playerId == ForfeitedPlayer()) {
        auto info = engine::records::GamePlayerInfo::Read(out);
        info.forfeit = 1;
        info.Write(out);
    }
    return 1;
}

int32_t OnlineGameSession::PlayerTimer(int32_t playerId, engine::records::ByteSpan out, Clock::time_point now) const
{
    // The timer is a copy, so counting it down leaves the received value as the base for the next
    // query.
    for (engine::records::GamePlayerTimer timer : m_Timers) {
        if (static_cast<int32_t>(timer.userID) != playerId || playerId <= 0)
            continue;
        if (timer.timerIsActive) {
            // The clock that runs counts down between the server's views.
            const int64_t elapsed = std::chrono::duration_cast<std::chrono::seconds>(now - m_TimersAt).count();
            // With 1:00:05 received and 10 seconds gone, 3605 - 10 = 3595 seconds are left,
            // written as 0:59:55. A time before the view's arrival counts as nothing elapsed, and
            // a clock that has run out stays at 0.
            const int64_t left = std::max<int64_t>(0,
                                                   int64_t { timer.timerHours } * 3600 + timer.timerMinutes * 60
                                                       + timer.timerSeconds - std::max<int64_t>(0, elapsed));
            timer.timerHours = static_cast<uint16_t>(std::min<int64_t>(left / 3600, 65535));
            timer.timerMinutes = static_cast<uint16_t>(left / 60 % 60);
            timer.timerSeconds = static_cast<uint16_t>(left % 60);
        }
        timer.Write(out);
        return 1;
    }
    return 0;
}

int32_t OnlineGameSession::AIState(int32_t playerId, engine::records::ByteSpan out) const
{
    if (!m_Mirror || m_Mirror->SeatOf(playerId) == nullptr)
        return 0;
    // Only the user id is filled in; the other fields take their defaults.
    engine::records::GamePlayerAIState { .userID = static_cast<uint32_t>(playerId) }.Write(out);
    return 1;
}

}
