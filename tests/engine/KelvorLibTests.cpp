/*
 * Checks how KelvorLib calls reach their native functions, through a shared library or through a
 * table supplied in process, and what they answer when there is none. KelvorModule holds that
 * binding for the whole process, so a test chooses one first, makes its calls and leaves the
 * fixture to put the default path back. Failures are observed through the log, where a missing
 * module or function may appear once however many calls follow. The last test goes the other way
 * and calls the callbacks that KelvorLib registers with the library.
 */
#include "engine/KelvorDebug.h"
#include "engine/KelvorLib.h"
#include "engine/KelvorModule.h"
#include "engine/RecordBuffer.h"
#include "engine/records/GamePlayerRecords.h"
#include "platform/log/Log.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using engine::KelvorLib;
using engine::KelvorModule;
using engine::RecordBuffer;
using namespace engine::records;

// Collects the error lines logged while it lives.
class LogCapture
{
public:
    // The observer holds this object's address, so the object must stay where it is while it is
    // registered. Create it before the calls whose errors are to be counted.
    LogCapture()
    {
        platform::log::SetObserver([this](platform::log::ELevel level, std::string_view line) {
            if (level == platform::log::ELevel::Error)
                m_Errors.emplace_back(line);
        });
    }
    // Clears the observer instead of restoring an earlier one, so two captures cannot be nested.
    ~LogCapture() { platform::log::SetObserver({}); }

    // Counts matching lines, so a line that holds the text twice still counts once.
    std::size_t CountContaining(std::string_view text) const
    {
        return static_cast<std::size_t>(std::count_if(m_Errors.begin(), m_Errors.end(), [&](const std::string& line) {
            return line.find(text) != std::string::npos;
        }));
    }
    const std::vector<std::string>& Errors() const { return m_Errors; }

private:
    std::vector<std::string> m_Errors;
};

class KelvorLibBinding : public ::testing::Test
{
protected:
    // The binding outlives the test, so without this the next test would start with a missing
    // module or a leftover table.
    void TearDown() override { KelvorModule::UseModule(KelvorModule::DefaultPath()); }
};

TEST_F(KelvorLibBinding, TheModuleIsLookedForBesideTheExecutableOnly)
{
    const std::filesystem::path path = KelvorModule::DefaultPath();
    EXPECT_TRUE(path.is_absolute());
    EXPECT_EQ(path.filename(), "libKelvorLib.so");
    EXPECT_EQ(path.parent_path().filename(), "lib");
    // Both paths are taken two levels up, so the executable's directory and lib must share a
    // parent: /x/bin/app goes with /x/lib/libKelvorLib.so. Links and dots are resolved on both
    // sides before comparing. Reading /proc/self/exe ties this test to Linux.
    EXPECT_EQ(
        std::filesystem::weakly_canonical(path.parent_path().parent_path()),
        std::filesystem::weakly_canonical(std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path()));
}

TEST_F(KelvorLibBinding, AMissingModuleIsLoggedOnceAndEveryCallAnswersZero)
{
    // Starts before the module is chosen, so an error is caught whether it is logged then or at
    // the first call.
    LogCapture log;
    KelvorModule::UseModule("/nonexistent/lib/libKelvorLib.so");
    KelvorLib::Initialize("/data/Lua", 4);
    EXPECT_EQ(KelvorLib::GetCurrentGameID(), 0u);
    EXPECT_EQ(KelvorLib::GetLocalPlayerIndex(), 0);
    EXPECT_EQ(KelvorLib::GetGameParameters(), nullptr);
    EXPECT_EQ(KelvorLib::NetworkGetLocalName(), nullptr);
    RecordBuffer buffer(256);
    EXPECT_EQ(KelvorLib::GetGamePlayerInfo(123, buffer.Data(), buffer.Size()), 0);
    // The call wrote nothing, so the buffer still decodes to a record of defaults.
    EXPECT_EQ(buffer.Read<GamePlayerInfo>(), GamePlayerInfo {});
    EXPECT_EQ(KelvorLib::UpdateGame(buffer.Data(), buffer.Size()), 0);
    // The pointer behind this is null, as checked above, and the typed reader turns that into
    // default parameters.
    EXPECT_EQ(KelvorLib::ReadGameParameters(), GameParameters {});
    engine::KelvorDebug::Initialize();
    // One line covers all the calls above, including the one made through KelvorDebug.
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_EQ(log.CountContaining("/nonexistent/lib/libKelvorLib.so"), 1u);
}

TEST_F(KelvorLibBinding, AMissingEntryPointIsLoggedOnceAndAnswersZero)
{
    LogCapture log;
    const std::filesystem::path partial = std::filesystem::path(KELVOR_BINARY_DIR) / "lib" / "libKelvorLibPartial.so";
    KelvorModule::UseModule(partial);
    // The partial module exports GetCurrentGameID (answering 42) and little else.
    EXPECT_EQ(KelvorLib::GetCurrentGameID(), 42u);
    // Repeats the call to show that the missing function is remembered after the first report.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(KelvorLib::GetLocalPlayerIndex(), 0);
    EXPECT_EQ(log.CountContaining("GetLocalPlayerIndex"), 1u);
    // The module lacks other functions too, but they are not reported because nothing calls them.
    EXPECT_EQ(log.Errors().size(), 1u);
}

TEST_F(KelvorLibBinding, AnInProcessTableReplacesTheModuleAndANullEntryReadsAsMissing)
{
    LogCapture log;
    static int32_t s_Seen = 0;
    // Value initialization sets all entries to null, so an entry not assigned below counts as
    // missing.
    KelvorLibEntryPoints table {};
    table.GetLocalOpponentPlayerIndex = [](int32_t opponent) { return 400 + opponent; };
    // Packs both arguments into one number so that a swap would show: position 2 and data 7 give
    // 2007, not 7002.
    table.SelectGameOptionWithData
        = [](int32_t position, uint32_t data) { s_Seen = position * 1000 + static_cast<int32_t>(data); };
    KelvorModule::UseEntryPoints(table);
    EXPECT_EQ(KelvorLib::GetLocalOpponentPlayerIndex(1), 401);
    KelvorLib::SelectGameOptionWithData(2, 7);
    EXPECT_EQ(s_Seen, 2007);
    EXPECT_EQ(KelvorLib::GetIsOnlineGame(), 0);
    // The second call answers 0 as well but must not add a second log line.
    EXPECT_EQ(KelvorLib::GetIsOnlineGame(), 0);
    EXPECT_EQ(log.CountContaining("GetIsOnlineGame"), 1u);
}

// The trampolines hand decoded records to the handlers and survive what a faulty library passes.
TEST_F(KelvorLibBinding, TrampolinesDecodeTheNativeRecords)
{
    // Static so that the captureless lambdas below can store the registered callbacks, which the
    // test then calls as the library would.
    static KelvorGameOptionsListenerFunc s_Listener = nullptr;
    static KelvorSaveWorldDataFunc s_Save = nullptr;
    KelvorLibEntryPoints table {};
    table.SetGameOptionsListener = [](KelvorGameOptionsListenerFunc listener) { s_Listener = listener; };
    table.SetSaveDataFunc = [](KelvorSaveWorldDataFunc save) { s_Save = save; };
    KelvorModule::UseEntryPoints(table);

    std::vector<std::pair<std::string, std::vector<GameOption>>> lists;
    // Setting a handler also registers the matching trampoline with the current table, so the
    // table has to be in place first.
    KelvorLib::SetGameOptionsHandler([&](int32_t, std::string_view prompt, std::span<const GameOption> options) {
        lists.emplace_back(std::string(prompt), std::vector<GameOption>(options.begin(), options.end()));
    });
    ASSERT_NE(s_Listener, nullptr);
    const std::vector<GameOption> options {
        { .optionIndex = 4,
          .selectionID = 22,
          .selectionHint = SelectionHint::SELECT_COUP_COUNTRY,
          .isHidden = 0,
          .optionText = "Coup" },
        { .optionIndex = 5, .selectionID = 0, .selectionHint = SelectionHint::CANCEL, .isHidden = 1, .optionText = "" }
    };
    // Sized for exactly two records, matching the count passed to the listener.
    std::vector<std::byte> native(2 * GameOption::k_Size);
    WriteRecords<GameOption>(options, native);
    s_Listener(123, "Choose", 2, native.data());
    // A null prompt, a negative count and a null array still reach the handler, as an empty prompt
    // with no options.
    s_Listener(123, nullptr, -3, nullptr);
    ASSERT_EQ(lists.size(), 2u);
    EXPECT_EQ(lists[0].first, "Choose");
    EXPECT_EQ(lists[0].second, options);
    EXPECT_EQ(lists[1].first, "");
    EXPECT_TRUE(lists[1].second.empty());

    // Starts at a value the callback should not deliver, so that the 0 expected below proves the
    // handler ran.
    std::size_t blobSize = 99;
    std::string player;
    KelvorLib::SetSaveDataHandler([&](std::span<const std::byte> blob, const ShortSaveStruct& summary) {
        blobSize = blob.size();
        player = summary.player1Name;
    });
    const auto header = ToBytes(ShortSaveStruct { .player1Name = "Ann" });
    // Claims 12 bytes with a null blob. The handler gets an empty blob, while the summary is
    // decoded as usual.
    s_Save(nullptr, 12, header.data());
    EXPECT_EQ(blobSize, 0u);
    EXPECT_EQ(player, "Ann");

    // Clearing a handler passes null to the library's registration function, as the checks below
    // confirm. It also has to happen here because the handlers refer to locals of this test.
    KelvorLib::SetGameOptionsHandler({});
    KelvorLib::SetSaveDataHandler({});
    EXPECT_EQ(s_Listener, nullptr);
    EXPECT_EQ(s_Save, nullptr);
}

}
