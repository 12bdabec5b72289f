#pragma once

#include "game/GameEventDecoder.h"

namespace game {

// The record of an event read as the kind its type names; the caller has checked the type.
template <typename Record>
Record EventRecord(const GameEventDecoder::Event& event)
{
    return Record::Read(event.record);
}

}
