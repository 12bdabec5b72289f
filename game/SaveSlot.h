#pragma once

#include "engine/records/ShortSaveStruct.h"

#include <array>
#include <cstddef>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace game {

// The save slot the current local game or tutorial writes: the full paths of its header file
// "Save{n}Short.dat" and its world file "Save{n}Full.dat". The front end names it when it starts or
// resumes a game; it is cleared when that game ends or is left, so a later save (an online game's, or
// one made after the end) can never recreate or overwrite a finished slot.
class SaveSlot
{
public:
    static constexpr int k_SlotCount = 32;
    static constexpr int k_TutorialSlot = 0;

    // The header's seat state of a computer at the easy level. The library records a computer seat as
    // 2 whatever its level; the slot knows the level from the game's start and keeps it in the header,
    // so the saved-games list can show each level's own icon.
    static constexpr uint16_t k_EasyComputerState = 3;
    static constexpr uint16_t k_ComputerState = 2;

    struct Names
    {
        std::string shortFilename {};
        std::string fullFilename {};
        // Per seat (player 1, player 2): the seat is the computer at the easy level.
        std::array<bool, 2> easyComputer { false, false };
        bool IsSet() const { return !shortFilename.empty() && !fullFilename.empty(); }
    };

    struct SavedGame
    {
        engine::records::ShortSaveStruct header;
        std::vector<std::byte> worldData;
    };

    static std::string ShortFileName(int slot);
    static std::string FullFileName(int slot);

    // Names slot 0 to 31 in the data folder; false (and nothing named) for another number.
    static bool Name(const std::filesystem::path& dataFolder, int slot, std::array<bool, 2> easyComputer = {});
    // The first slot from 1 to 31 without both of its files, which a new game takes; -1 when all are used.
    static int FirstFreeSlot(const std::filesystem::path& dataFolder);
    static const Names& Current() { return s_Names; }
    // Forgets the slot and hands back its names, for whoever deletes the files.
    static Names Release();

    // Writes both files of the named slot as one commit: a kill at any moment leaves the previous pair
    // or the new one, whole. False when none is named or a write fails.
    static bool Write(std::span<const std::byte> worldData, const engine::records::ShortSaveStruct& summary);
    // A saved game whose header reads and whose world file is exactly the size it records; a save that
    // a kill cut off after its commit is finished first.
    static std::optional<SavedGame> Read(const Names& names);
    // How many saves have been written since the app started: a game's state is in its slot once
    // the count has moved on from when that state came about.
    static uint64_t WriteCount() { return s_WriteCount; }

private:
    static Names s_Names;
    static uint64_t s_WriteCount;
};

}
