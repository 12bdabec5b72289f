/*
 * Turns a seat's view into a JSON body and back, with byte fields and timers carried as base64
 * text.
 */
#include "protocol/SeatViewMessage.h"

#include "protocol/Base64.h"
#include "protocol/RecordText.h"

namespace protocol {

namespace {

std::vector<std::byte> BytesOf(const nlohmann::json& body, const char* field)
{
    // Text that fails to decode gives the same empty vector as an empty field, so callers cannot
    // tell the two apart. The field must exist and hold a string, since a const lookup does not
    // add a missing key.
    auto bytes = Base64Decode(body[field].get_ref<const std::string&>());
    return bytes ? std::move(*bytes) : std::vector<std::byte> {};
}

}

// The keys here must match those FromJson reads, name for name. Timers alone go through
// EncodeRecords, because the other byte fields are already packed.
nlohmann::json SeatViewMessage::ToJson() const
{
    return { { "game_id", m_GameId },
             { "seat", m_Seat },
             { "view", Base64Encode(m_View) },
             { "events", Base64Encode(m_Events) },
             { "prompt", m_Prompt },
             { "options", Base64Encode(m_Options) },
             { "decider", m_Decider },
             { "over", m_bOver },
             { "timers", EncodeRecords<engine::records::GamePlayerTimer>(m_Timers) },
             { "opponent", m_Opponent },
             { "status", m_OpponentStatus } };
}

SeatViewMessage SeatViewMessage::FromJson(const nlohmann::json& body)
{
    SeatViewMessage view;
    view.m_GameId = body["game_id"].get<int32_t>();
    view.m_Seat = body["seat"].get<int32_t>();
    view.m_View = BytesOf(body, "view");
    view.m_Events = BytesOf(body, "events");
    view.m_Prompt = body["prompt"].get<std::string>();
    view.m_Options = BytesOf(body, "options");
    view.m_Decider = body["decider"].get<int32_t>();
    view.m_bOver = body["over"].get<bool>();
    view.m_Timers = DecodeRecords<engine::records::GamePlayerTimer>(body["timers"].get_ref<const std::string&>());
    view.m_Opponent = body["opponent"].get<int32_t>();
    view.m_OpponentStatus = body["status"].get<int32_t>();
    return view;
}

}
