#include "game/SaveSlot.h"

#include "game/ShortSaveFile.h"
#include "platform/log/Log.h"
#include "platform/store/AtomicFile.h"

#include <fmt/format.h>

namespace game {

uint64_t SaveSlot::s_WriteCount = 0;
SaveSlot::Names SaveSlot::s_Names;

namespace {

using platform::store::AtomicFile;

std::string Staged(const std::string& path)
{
    return path + AtomicFile::k_tempSuffix;
}

// Writes the complete temporary file of path and leaves it there, renamed by the commit.
bool Stage(const std::string& path, std::span<const uint8_t> bytes)
{
    bool bStaged = false;
    AtomicFile::WriteOptions options;
    options.BeforeRename = [&bStaged] {
        bStaged = true;
        return false;
    };
    AtomicFile::Write(path, bytes, options);
    return bStaged;
}

bool Exists(const std::string& path)
{
    std::error_code error;
    return std::filesystem::exists(path, error);
}

// The two files of a slot cannot be replaced in one step, so a save commits when the world file's
// staged copy replaces it; the header's staged copy is complete by then and replaces the header
// next. A kill between the two leaves the new world file, the old header and the new header
// staged beside it: this finishes that commit. While the world file is still staged, the commit
// never began and the pair in place stands.
void FinishCommit(const SaveSlot::Names& names)
{
    if (Exists(Staged(names.shortFilename)) && !Exists(Staged(names.fullFilename)))
        AtomicFile::Replace(Staged(names.shortFilename), names.shortFilename);
}

}

std::string SaveSlot::ShortFileName(int slot)
{
    return fmt::format("Save{}Short.dat", slot);
}

std::string SaveSlot::FullFileName(int slot)
{
    return fmt::format("Save{}Full.dat", slot);
}

bool SaveSlot::Name(const std::filesystem::path& dataFolder, int slot, std::array<bool, 2> easyComputer)
{
    if (slot < 0 || slot >= k_SlotCount || dataFolder.empty())
        return false;
    s_Names.shortFilename = (dataFolder / ShortFileName(slot)).string();
    s_Names.fullFilename = (dataFolder / FullFileName(slot)).string();
    s_Names.easyComputer = easyComputer;
    return true;
}

int SaveSlot::FirstFreeSlot(const std::filesystem::path& dataFolder)
{
    for (int slot = 1; slot < k_SlotCount; ++slot) {
        std::error_code error;
        if (!std::filesystem::exists(dataFolder / ShortFileName(slot), error)
            || !std::filesystem::exists(dataFolder / FullFileName(slot), error))
            return slot;
    }
    return -1;
}

SaveSlot::Names SaveSlot::Release()
{
    Names released = std::move(s_Names);
    s_Names = {};
    return released;
}

bool SaveSlot::Write(std::span<const std::byte> worldData, const engine::records::ShortSaveStruct& summary)
{
    if (!s_Names.IsSet())
        return false;
    engine::records::ShortSaveStruct recorded = summary;
    for (const auto& [state, bEasy] : { std::pair { &recorded.player1State, s_Names.easyComputer[0] },
                                        std::pair { &recorded.player2State, s_Names.easyComputer[1] } })
        if (*state == k_ComputerState && bEasy)
            *state = k_EasyComputerState;
    const std::vector<uint8_t> header = ShortSaveFile::Write(recorded, worldData.size());
    const std::span<const uint8_t> blob { reinterpret_cast<const uint8_t*>(worldData.data()), worldData.size() };
    FinishCommit(s_Names);
    // A header staged by a save that never committed must not be taken for this one's.
    std::error_code error;
    std::filesystem::remove(Staged(s_Names.shortFilename), error);
    if (!Stage(s_Names.fullFilename, blob) || !Stage(s_Names.shortFilename, header)
        || !AtomicFile::Replace(Staged(s_Names.fullFilename), s_Names.fullFilename)
        || !AtomicFile::Replace(Staged(s_Names.shortFilename), s_Names.shortFilename)) {
        platform::log::Error("Saving the game failed: {}", s_Names.shortFilename);
        return false;
    }
    ++s_WriteCount;
    return true;
}

std::optional<SaveSlot::SavedGame> SaveSlot::Read(const Names& names)
{
    if (!names.IsSet())
        return std::nullopt;
    FinishCommit(names);
    const auto headerBytes = AtomicFile::Read(names.shortFilename);
    const auto worldBytes = AtomicFile::Read(names.fullFilename);
    if (!headerBytes || !worldBytes)
        return std::nullopt;
    auto header = ShortSaveFile::Read({ reinterpret_cast<const uint8_t*>(headerBytes->data()), headerBytes->size() });
    if (!header || static_cast<std::size_t>(header->savedDataSize) != worldBytes->size())
        return std::nullopt;
    SavedGame game { std::move(*header), {} };
    game.worldData.reserve(worldBytes->size());
    for (const char byte : *worldBytes)
        game.worldData.push_back(static_cast<std::byte>(byte));
    return game;
}

}
