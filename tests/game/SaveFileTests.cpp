/*
 * Checks the short save header and the two-file save slot through their public calls. One fixed
 * summary is written and compared byte for byte with a hand-built stream, read back, and then
 * damaged in several ways that the reader must refuse. The slot tests name a slot in a scratch
 * folder, write a blob together with that summary and read the pair back, in some cases after
 * changing the full file. The named slot is static state that outlives a test, so the fixture
 * releases it before and after each one, and a Write succeeds only after a Name.
 */
#include "game/NrbfReader.h"
#include "game/NrbfWriter.h"
#include "game/SaveSlot.h"
#include "game/ShortSaveFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <initializer_list>

namespace {

using engine::records::ShortSaveStruct;
using game::SaveSlot;
using game::ShortSaveFile;

// Mixes values the writer must keep with values it must replace, so a field copied through by
// mistake shows up in the stream. The kept ones differ from their defaults where that matters,
// such as 123 for the current turn player.
ShortSaveStruct FixedSummary()
{
    ShortSaveStruct summary;
    // The stream carries NOBRISK here and version 1 instead of 9, whatever the summary holds.
    summary.nobriskHeader = "IGNORED";
    summary.saveFileVersionNumber = 9;
    summary.player1Name = "Anna";
    summary.player2Name = "Computer";
    summary.player1Side = engine::records::EPlayerSide::E_PLAYERSIDE_US;
    summary.player2Side = engine::records::EPlayerSide::E_PLAYERSIDE_USSR;
    summary.gameID = 7;
    summary.useOptionalCards = static_cast<engine::records::EAdditionalCardFlags>(3);
    summary.scenario = engine::records::EScenario::LATEWAR;
    summary.chooseSidesMethod = engine::records::EChooseSidesMethod::RANDOM;
    summary.additionalInfluence = 2;
    summary.roundNumber = 4;
    summary.decisionPlayerFlags = 1;
    summary.currentTurnPlayerIndex = 123;
    summary.worldDataVersion = 5;
    // Replaced by the blob length passed to Write, 16 in the header tests.
    summary.savedDataSize = 999;
    // From here on only the two player states, 1 and 2, reach the stream; the game state, rating,
    // timer, ID, avatar and packed count are all written as 0.
    summary.gameState = static_cast<engine::records::ENetworkGameState>(4);
    summary.player1State = 1;
    summary.player2State = 2;
    summary.player1Rating = 1500;
    summary.player2Timer = 60;
    summary.player1ID = 42;
    summary.player2Avatar1 = 3;
    summary.packedPlayerCount = 0x20002;
    return summary;
}

// The expected stream, spelled out record by record with the format's literal codes.
class Golden
{
public:
    Golden& Bytes(std::initializer_list<uint8_t> bytes)
    {
        m_Bytes.insert(m_Bytes.end(), bytes);
        return *this;
    }
    // Appends the low byte first: 123 becomes 7B 00 00 00. The cast to unsigned comes before the
    // shift, so -1 gives four FF bytes.
    Golden& I32(int32_t value)
    {
        for (int i = 0; i < 4; ++i)
            m_Bytes.push_back(static_cast<uint8_t>(static_cast<uint32_t>(value) >> (8 * i)));
        return *this;
    }
    Golden& U16(uint16_t value) { return Bytes({ static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8) }); }
    // One length byte is enough only for texts under 128 bytes, because the format keeps the top
    // bit of that byte to announce a further one. The longest text here, the library name, has 65.
    Golden& Text(std::string_view text)
    {
        m_Bytes.push_back(static_cast<uint8_t>(text.size()));
        m_Bytes.insert(m_Bytes.end(), text.begin(), text.end());
        return *this;
    }
    std::vector<uint8_t> m_Bytes;
};

TEST(ShortSaveFileTest, WritesTheHeaderAsTheExpectedStream)
{
    Golden golden;
    golden.Bytes({ 0x00 }).I32(1).I32(-1).I32(1).I32(0);
    golden.Bytes({ 0x0C }).I32(2).Text("KelvorGame, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null");
    // 32 is the member count. The names and the binary types below need 32 entries each, the
    // primitive types only 28, since four of the members are strings. Adding a member means
    // changing all of these together.
    golden.Bytes({ 0x05 }).I32(1).Text("ShortSaveStruct").I32(32);
    for (const char* name : { "nobriskHeader",
                              "saveFileVersionNumber",
                              "player1Name",
                              "player2Name",
                              "player1Side",
                              "player2Side",
                              "gameID",
                              "useOptionalCards",
                              "scenario",
                              "chooseSidesMethod",
                              "additionalInfluence",
                              "roundNumber",
                              "decisionPlayerFlags",
                              "currentTurnPlayerIndex",
                              "worldDataVersion",
                              "savedDataSize",
                              "gameState",
                              "player1State",
                              "player2State",
                              "player1Rating",
                              "player2Rating",
                              "player1Timer",
                              "player2Timer",
                              "updateTime",
                              "player1ID",
                              "player2ID",
                              "player1Avatar0",
                              "player2Avatar0",
                              "player1Avatar1",
                              "player2Avatar1",
                              "packedPlayerCount",
                              "nobriskFooter" })
        golden.Text(name);
    // Binary types: String 1, Primitive 0.
    golden.Bytes({ 1, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1 });
    // Primitive types: UInt32 15, Int32 8, UInt16 14.
    golden.Bytes({ 15, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 15, 14, 14, 14, 14, 15, 15, 15, 8, 8, 8, 8, 8, 8, 15 });
    // The class refers to its library by the id 2 given in the library record above. The member
    // values follow, in the order of the names.
    golden.I32(2);
    golden.Bytes({ 0x06 }).I32(3).Text("NOBRISK");
    golden.I32(1);
    golden.Bytes({ 0x06 }).I32(4).Text("Anna");
    golden.Bytes({ 0x06 }).I32(5).Text("Computer");
    // From player1Side to worldDataVersion, eleven values taken unchanged from the summary; the
    // enums appear as their numbers, so US is 2 and USSR is 1.
    golden.I32(2).I32(1).I32(7).I32(3).I32(2).I32(2).I32(2).I32(4).I32(1).I32(123).I32(5);
    golden.I32(16); // savedDataSize: the blob's length
    golden.I32(0); // gameState
    // The two states are kept, the two ratings are zeroed.
    golden.U16(1).U16(2).U16(0).U16(0);
    // Three timers and times, six IDs and avatars, and the packed count.
    for (int i = 0; i < 3 + 6 + 1; ++i)
        golden.I32(0);
    // The footer is not written out again: it points back to string 3, the header marker.
    golden.Bytes({ 0x09 }).I32(3);
    golden.Bytes({ 0x0B });

    EXPECT_EQ(ShortSaveFile::Write(FixedSummary(), 16), golden.m_Bytes);
}

TEST(ShortSaveFileTest, RoundTripKeepsWhatTheSaveRecords)
{
    const auto header = ShortSaveFile::Read(ShortSaveFile::Write(FixedSummary(), 16));
    ASSERT_TRUE(header);
    EXPECT_EQ(header->nobriskHeader, "NOBRISK");
    EXPECT_EQ(header->nobriskFooter, "NOBRISK");
    EXPECT_EQ(header->saveFileVersionNumber, 1u);
    EXPECT_EQ(header->player1Name, "Anna");
    EXPECT_EQ(header->player2Name, "Computer");
    EXPECT_EQ(header->scenario, engine::records::EScenario::LATEWAR);
    EXPECT_EQ(header->currentTurnPlayerIndex, 123);
    EXPECT_EQ(header->savedDataSize, 16);
    EXPECT_EQ(header->player2State, 2);
    EXPECT_EQ(header->gameState, engine::records::ENetworkGameState::E_GAMESTATE_OFFLINE);
    EXPECT_EQ(header->player1Rating, 0);
    EXPECT_EQ(header->player1ID, 0);
    EXPECT_EQ(header->packedPlayerCount, 0u);
}

// Overwrites the first match in place. Both texts must have the same length, because the length
// prefix in front of the match is left as it was and a longer text would run over the bytes behind
// it.
std::vector<uint8_t> Replace(std::vector<uint8_t> bytes, std::string_view from, std::string_view to)
{
    const auto at = std::search(bytes.begin(), bytes.end(), from.begin(), from.end());
    EXPECT_NE(at, bytes.end());
    std::copy(to.begin(), to.end(), at);
    return bytes;
}

TEST(ShortSaveFileTest, ReaderRejectsWhatItDoesNotExpect)
{
    const std::vector<uint8_t> good = ShortSaveFile::Write(FixedSummary(), 16);
    // The version follows the seven letters of the marker directly, so this is its lowest byte.
    // Setting it to 0 turns version 1 into version 0.
    const std::size_t versionAt
        = std::search(good.begin(), good.end(), std::begin("NOBRISK"), std::end("NOBRISK") - 1) - good.begin() + 7;

    struct Case
    {
        const char* what;
        std::vector<uint8_t> bytes;
    };
    std::vector<Case> cases;
    cases.push_back({ "wrong marker", Replace(good, "NOBRISK", "NOBRISX") });
    auto versionZero = good;
    versionZero[versionAt] = 0;
    cases.push_back({ "version 0", versionZero });
    cases.push_back({ "foreign class", Replace(good, "ShortSaveStruct", "ShortSaveStrucX") });
    cases.push_back({ "renamed member", Replace(good, "gameID", "gameXD") });
    cases.push_back({ "empty", {} });
    // The cuts leave a single byte, exactly the 17-byte stream header, half the stream, and
    // everything but the closing 0x0B.
    for (std::size_t cut : { std::size_t { 1 }, std::size_t { 17 }, good.size() / 2, good.size() - 1 })
        cases.push_back(
            { "truncated", std::vector<uint8_t>(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(cut)) });
    auto trailing = good;
    trailing.push_back(0);
    cases.push_back({ "trailing byte", trailing });
    auto badReference = good;
    // The stream ends with the footer's four-byte reference and one end byte, so the fifth byte
    // from the end is the low byte of the id. It changes from 3 to 9, an id no record has.
    badReference[badReference.size() - 5] = 9;
    cases.push_back({ "reference to no string", badReference });
    auto hugeLength = good;
    // 17 bytes of stream header, then the library record's code and its four-byte id, put the
    // name's length prefix at offset 22. With 0xFF there the next byte, the letter K, counts as
    // part of the length: 127 + 75 * 128 = 9727, far beyond the end.
    const std::size_t libraryNameAt = 17 + 1 + 4;
    hugeLength[libraryNameAt] = 0xFF;
    cases.push_back({ "string longer than the stream", hugeLength });

    for (const Case& c : cases)
        EXPECT_FALSE(ShortSaveFile::Read(c.bytes)) << c.what;
}

// Gives each test an empty folder and no named slot. The process id in the folder name keeps test
// processes that run side by side apart.
class SaveSlotTest : public testing::Test
{
protected:
    SaveSlotTest()
    {
        m_Folder = std::filesystem::temp_directory_path() / ("kelvor_game_saves_" + std::to_string(::getpid()));
        std::filesystem::create_directories(m_Folder);
        SaveSlot::Release();
    }
    ~SaveSlotTest() override
    {
        SaveSlot::Release();
        std::filesystem::remove_all(m_Folder);
    }
    std::filesystem::path m_Folder;
};

// Bytes that change with their position, so shifted or cut data does not compare equal. The cast
// keeps the low eight bits: index 37 gives 259, stored as 3.
std::vector<std::byte> Blob(std::size_t size)
{
    std::vector<std::byte> blob(size);
    for (std::size_t i = 0; i < size; ++i)
        blob[i] = static_cast<std::byte>(i * 7);
    return blob;
}

TEST_F(SaveSlotTest, NothingIsWrittenWhileNoSlotIsNamed)
{
    EXPECT_FALSE(SaveSlot::Write(Blob(8), FixedSummary()));
    EXPECT_TRUE(std::filesystem::is_empty(m_Folder));
}

// The full file is the blob alone, 300 bytes with nothing added. The header reads 300 although the
// summary said 999.
TEST_F(SaveSlotTest, BothFilesOfTheSlotRoundTrip)
{
    ASSERT_TRUE(SaveSlot::Name(m_Folder, 3));
    ASSERT_TRUE(SaveSlot::Write(Blob(300), FixedSummary()));
    EXPECT_TRUE(std::filesystem::exists(m_Folder / "Save3Short.dat"));
    EXPECT_EQ(std::filesystem::file_size(m_Folder / "Save3Full.dat"), 300u);

    const auto game = SaveSlot::Read(SaveSlot::Current());
    ASSERT_TRUE(game);
    EXPECT_EQ(game->worldData, Blob(300));
    EXPECT_EQ(game->header.savedDataSize, 300);
}

// An empty blob is a valid save, so a size of 0 must not be taken for a missing file. One byte in
// the full file then contradicts the recorded 0.
TEST_F(SaveSlotTest, EmptyBlobResumesOnlyFromAnEmptyFullFile)
{
    ASSERT_TRUE(SaveSlot::Name(m_Folder, 0));
    ASSERT_TRUE(SaveSlot::Write({}, FixedSummary()));
    ASSERT_TRUE(SaveSlot::Read(SaveSlot::Current()));
    // The temporary stream closes at the end of this statement, so the byte is in the file before
    // the read.
    std::ofstream(m_Folder / "Save0Full.dat") << "x";
    EXPECT_FALSE(SaveSlot::Read(SaveSlot::Current()));
}

TEST_F(SaveSlotTest, FullFileOfAnotherSizeIsNotResumed)
{
    ASSERT_TRUE(SaveSlot::Name(m_Folder, 1));
    ASSERT_TRUE(SaveSlot::Write(Blob(40), FixedSummary()));
    std::filesystem::resize_file(m_Folder / "Save1Full.dat", 39);
    EXPECT_FALSE(SaveSlot::Read(SaveSlot::Current()));
}

TEST_F(SaveSlotTest, ReleasedSlotTakesNoFurtherSaves)
{
    ASSERT_TRUE(SaveSlot::Name(m_Folder, 2));
    // Release hands back the names it held, which lets the test look for the file that must not
    // appear.
    const SaveSlot::Names released = SaveSlot::Release();
    EXPECT_EQ(released.shortFilename, (m_Folder / "Save2Short.dat").string());
    EXPECT_FALSE(SaveSlot::Write(Blob(8), FixedSummary()));
    EXPECT_FALSE(std::filesystem::exists(released.fullFilename));
    // Slot number 32 is refused, and the failed call leaves no slot named.
    EXPECT_FALSE(SaveSlot::Name(m_Folder, 32));
    EXPECT_FALSE(SaveSlot::Current().IsSet());
}

}
