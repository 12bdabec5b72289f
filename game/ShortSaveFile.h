#pragma once

#include "engine/records/ShortSaveStruct.h"

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace game {

// The header file of a saved game: one ShortSaveStruct as an MS-NRBF stream, so the saved-games screen
// can list a game without loading its world blob. Only what the save callback records is kept from the
// library's summary; online fields are written as zeros.
class ShortSaveFile
{
public:
    static constexpr std::string_view k_ClassName = "ShortSaveStruct";
    static constexpr std::string_view k_LibraryName
        = "KelvorGame, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";
    static constexpr uint32_t k_SaveFileVersion = 1;

    // The stream for a save whose world blob is blobSize bytes long.
    static std::vector<uint8_t> Write(const engine::records::ShortSaveStruct& summary, std::size_t blobSize);
    // The header, when the stream is exactly one such object with both markers and a version.
    static std::optional<engine::records::ShortSaveStruct> Read(std::span<const uint8_t> bytes);
};

}
