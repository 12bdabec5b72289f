#pragma once

#include <cstddef>

namespace engine {

// The buffer sizes the front end hands to the library; every buffer is zero-filled and at least as
// large as the record it receives.
inline constexpr std::size_t k_EventBufferSize = 16384;
inline constexpr std::size_t k_RecordBufferSize = 256;
// The region and running score queries and the forfeit watch's player records.
inline constexpr std::size_t k_LargeRecordBufferSize = 512;
inline constexpr std::size_t k_TurnLogBufferSize = 4096;
inline constexpr std::size_t k_ChatBufferSize = 8192;
// The option table holds this many; a longer list must not be written past it.
inline constexpr int k_MaxGameOptions = 140;
inline constexpr int k_MaxNetworkEvents = 32;

}
