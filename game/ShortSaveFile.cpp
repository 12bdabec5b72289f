/*
 * Turns a ShortSaveStruct into the bytes of a save's header file and back, as one object written
 * by NrbfWriter and read by NrbfReader. The table k_Members fixes the order and type of the
 * members, and both directions work by position in it: MemberValues lists the values in that order
 * for Write, and Read picks them out by index. Write supplies the markers, the version and the
 * data size itself, and Read refuses a header whose markers, version or size do not hold up.
 */
#include "game/ShortSaveFile.h"

#include "game/NrbfReader.h"
#include "game/NrbfWriter.h"

#include <array>

namespace game {

namespace {

using engine::records::ShortSaveStruct;

// A row's type must agree with the value MemberValues puts at the same position and with the type
// Read asks for there. Inserting a row shifts the index of each later member in Read.
constexpr std::array<NrbfMember, 32> k_Members { {
    { "nobriskHeader", ENrbfType::String },
    { "saveFileVersionNumber", ENrbfType::UInt32 },
    { "player1Name", ENrbfType::String },
    { "player2Name", ENrbfType::String },
    { "player1Side", ENrbfType::Int32 },
    { "player2Side", ENrbfType::Int32 },
    { "gameID", ENrbfType::Int32 },
    { "useOptionalCards", ENrbfType::Int32 },
    { "scenario", ENrbfType::Int32 },
    { "chooseSidesMethod", ENrbfType::Int32 },
    { "additionalInfluence", ENrbfType::Int32 },
    { "roundNumber", ENrbfType::Int32 },
    { "decisionPlayerFlags", ENrbfType::Int32 },
    { "currentTurnPlayerIndex", ENrbfType::Int32 },
    { "worldDataVersion", ENrbfType::Int32 },
    { "savedDataSize", ENrbfType::Int32 },
    { "gameState", ENrbfType::UInt32 },
    { "player1State", ENrbfType::UInt16 },
    { "player2State", ENrbfType::UInt16 },
    { "player1Rating", ENrbfType::UInt16 },
    { "player2Rating", ENrbfType::UInt16 },
    { "player1Timer", ENrbfType::UInt32 },
    { "player2Timer", ENrbfType::UInt32 },
    { "updateTime", ENrbfType::UInt32 },
    { "player1ID", ENrbfType::Int32 },
    { "player2ID", ENrbfType::Int32 },
    { "player1Avatar0", ENrbfType::Int32 },
    { "player2Avatar0", ENrbfType::Int32 },
    { "player1Avatar1", ENrbfType::Int32 },
    { "player2Avatar1", ENrbfType::Int32 },
    { "packedPlayerCount", ENrbfType::UInt32 },
    { "nobriskFooter", ENrbfType::String },
} };

// Writer and reader share this one schema, so the layout cannot change for one without the other.
constexpr NrbfClass k_Schema { ShortSaveFile::k_ClassName, k_Members };

// Object ids: the root object 1, its library 2, then each string in member order.
constexpr int32_t k_RootId = 1;
constexpr int32_t k_LibraryId = 2;
constexpr int32_t k_HeaderStringId = 3;

// Converts an enum to the int32_t that the table declares for it, so that the value is stored
// under the matching alternative of NrbfValue.
template <typename E>
int32_t Signed(E value)
{
    return static_cast<int32_t>(value);
}

// The 32 member values in member order; the strings are filled in by the writer itself.
std::array<NrbfValue, 32> MemberValues(const ShortSaveStruct& summary, std::size_t blobSize)
{
    // The explicit types on the zeros select the alternative stored: a bare 0 would be an int
    // where the table says UInt16 or UInt32. Members 16 and 19 to 30 are written as zero whatever
    // the summary holds, and the size comes from blobSize, not from summary.savedDataSize.
    return { {
        std::string(ShortSaveStruct::k_Marker),
        ShortSaveFile::k_SaveFileVersion,
        summary.player1Name,
        summary.player2Name,
        Signed(summary.player1Side),
        Signed(summary.player2Side),
        summary.gameID,
        Signed(summary.useOptionalCards),
        Signed(summary.scenario),
        Signed(summary.chooseSidesMethod),
        summary.additionalInfluence,
        summary.roundNumber,
        summary.decisionPlayerFlags,
        summary.currentTurnPlayerIndex,
        summary.worldDataVersion,
        static_cast<int32_t>(blobSize),
        uint32_t { 0 },
        summary.player1State,
        summary.player2State,
        uint16_t { 0 },
        uint16_t { 0 },
        uint32_t { 0 },
        uint32_t { 0 },
        uint32_t { 0 },
        int32_t { 0 },
        int32_t { 0 },
        int32_t { 0 },
        int32_t { 0 },
        int32_t { 0 },
        int32_t { 0 },
        uint32_t { 0 },
        std::string(ShortSaveStruct::k_Marker),
    } };
}

// std::get throws std::bad_variant_access when the value holds another type, so T must be the one
// k_Members gives for that index.
template <typename T>
T As(const NrbfValue& value)
{
    return std::get<T>(value);
}

}

std::vector<uint8_t> ShortSaveFile::Write(const ShortSaveStruct& summary, std::size_t blobSize)
{
    const auto values = MemberValues(summary, blobSize);
    NrbfWriter writer;
    writer.SerializationHeader(k_RootId, -1);
    writer.BinaryLibrary(k_LibraryId, k_LibraryName);
    // Uses the root id announced in the serialization header and the library id defined just
    // before.
    writer.ClassWithMembersAndTypes(k_RootId, k_Schema, k_LibraryId);
    int32_t nextStringId = k_HeaderStringId;
    // Strings get ids as they are met: nobriskHeader at index 0 takes 3, player1Name 4 and
    // player2Name 5. The footer at index 31 takes no new id and points back to 3, which is right
    // only while both markers are the same text.
    for (std::size_t i = 0; i < k_Members.size(); ++i) {
        if (k_Members[i].type != ENrbfType::String)
            writer.Primitive(values[i]);
        else if (i + 1 == k_Members.size())
            // The footer repeats the header's marker, so it refers to that string.
            writer.MemberReference(k_HeaderStringId);
        else
            writer.ObjectString(nextStringId++, std::get<std::string>(values[i]));
    }
    // Ends the record stream, so it has to come after the last member and before the bytes are
    // taken.
    writer.MessageEnd();
    return writer.Bytes();
}

std::optional<ShortSaveStruct> ShortSaveFile::Read(std::span<const uint8_t> bytes)
{
    const auto values = NrbfReader::ReadObject(bytes, k_Schema);
    if (!values)
        return std::nullopt;
    // The indexes below are positions in k_Members, from 0 to 31.
    const auto& v = *values;
    ShortSaveStruct header;
    header.nobriskHeader = As<std::string>(v[0]);
    header.saveFileVersionNumber = As<uint32_t>(v[1]);
    header.player1Name = As<std::string>(v[2]);
    header.player2Name = As<std::string>(v[3]);
    header.player1Side = static_cast<engine::records::EPlayerSide>(As<int32_t>(v[4]));
    header.player2Side = static_cast<engine::records::EPlayerSide>(As<int32_t>(v[5]));
    header.gameID = As<int32_t>(v[6]);
    header.useOptionalCards = static_cast<engine::records::EAdditionalCardFlags>(As<int32_t>(v[7]));
    header.scenario = static_cast<engine::records::EScenario>(As<int32_t>(v[8]));
    header.chooseSidesMethod = static_cast<engine::records::EChooseSidesMethod>(As<int32_t>(v[9]));
    header.additionalInfluence = As<int32_t>(v[10]);
    header.roundNumber = As<int32_t>(v[11]);
    header.decisionPlayerFlags = As<int32_t>(v[12]);
    header.currentTurnPlayerIndex = As<int32_t>(v[13]);
    header.worldDataVersion = As<int32_t>(v[14]);
    // SaveSlot::Read compares this with the length of the world file: a header written for 5000
    // bytes is accepted only beside a file of 5000 bytes.
    header.savedDataSize = As<int32_t>(v[15]);
    header.gameState = static_cast<engine::records::ENetworkGameState>(As<uint32_t>(v[16]));
    // Seat states pass through unchanged, including the 3 that SaveSlot::Write puts in place of 2
    // for an easy computer.
    header.player1State = As<uint16_t>(v[17]);
    header.player2State = As<uint16_t>(v[18]);
    header.player1Rating = As<uint16_t>(v[19]);
    header.player2Rating = As<uint16_t>(v[20]);
    header.player1Timer = As<uint32_t>(v[21]);
    header.player2Timer = As<uint32_t>(v[22]);
    header.updateTime = As<uint32_t>(v[23]);
    header.player1ID = As<int32_t>(v[24]);
    header.player2ID = As<int32_t>(v[25]);
    header.player1Avatar0 = As<int32_t>(v[26]);
    header.player2Avatar0 = As<int32_t>(v[27]);
    header.player1Avatar1 = As<int32_t>(v[28]);
    header.player2Avatar1 = As<int32_t>(v[29]);
    header.packedPlayerCount = As<uint32_t>(v[30]);
    header.nobriskFooter = As<std::string>(v[31]);
    // An object that parses can still be refused here. Any version but zero is accepted, not just
    // k_SaveFileVersion. A negative size must stop here because SaveSlot::Read casts it to
    // std::size_t, where -1 would become a huge length.
    if (header.nobriskHeader != ShortSaveStruct::k_Marker || header.nobriskFooter != ShortSaveStruct::k_Marker
        || header.saveFileVersionNumber == 0 || header.savedDataSize < 0)
        return std::nullopt;
    return header;
}

}
