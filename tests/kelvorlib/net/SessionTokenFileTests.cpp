/*
 * Checks that a login session survives a trip through a file in a temporary folder, and that a
 * file in any of the damaged forms tried here is treated as if no session were saved. One group of
 * tests goes through Save, Load and Remove. The other writes raw text to the same path and then
 * loads it, which pins the layout: a header line, an e-mail line and a token line, each closed by
 * a line end.
 */
#include "kelvorlib/net/SessionTokenFile.h"

#include "tests/platform/store/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>

namespace kelvorlib::net::test {
namespace {

// 64 characters is the length that loads; the 63 and 65 character tokens below are refused.
const std::string k_Token(64, 'a');

class SessionTokenFileTest : public ::testing::Test
{
protected:
    std::filesystem::path Path() const { return m_Folder.Path() / SessionTokenFile::k_FileName; }
    // Binary mode keeps each \n as one byte on every platform. The temporary stream closes at the
    // end of the statement, so the text is on disk before Load runs.
    void WriteRaw(const std::string& text) const { std::ofstream(Path(), std::ios::binary) << text; }

    platform::test::TempFolder m_Folder;
};

TEST_F(SessionTokenFileTest, ASavedSessionReadsBackAndOnlyItsOwnerCanReadIt)
{
    const SessionTokenFile file(Path());
    EXPECT_FALSE(file.Load()) << "nothing saved yet";
    ASSERT_TRUE(file.Save("ada@example.test", k_Token));
    EXPECT_EQ(platform::test::ModeOf(Path()), 0600u);
    const auto session = file.Load();
    ASSERT_TRUE(session);
    EXPECT_EQ(session->email, "ada@example.test");
    EXPECT_EQ(session->token, k_Token);
    const std::string other(64, 'b');
    ASSERT_TRUE(file.Save("bob@example.test", other));
    EXPECT_EQ(file.Load()->token, other) << "a later login replaces the session";
    file.Remove();
    EXPECT_FALSE(std::filesystem::exists(Path()));
}

TEST_F(SessionTokenFileTest, WhatIsNotAsWrittenCountsAsAbsent)
{
    const struct
    {
        const char* m_Why;
        std::string m_Text;
    } cases[] = {
        { "empty", "" },
        { "another header", "Other1\nada@example.test\n" + k_Token + "\n" },
        { "no e-mail", "KelvorSession1\n\n" + k_Token + "\n" },
        { "short token", "KelvorSession1\nada@example.test\n" + std::string(63, 'a') + "\n" },
        { "long token", "KelvorSession1\nada@example.test\n" + std::string(65, 'a') + "\n" },
        { "blank in the token", "KelvorSession1\nada@example.test\n" + std::string(63, 'a') + " \n" },
        { "no last line end", "KelvorSession1\nada@example.test\n" + k_Token },
        { "a fourth line", "KelvorSession1\nada@example.test\n" + k_Token + "\nmore\n" },
    };
    const SessionTokenFile file(Path());
    for (const auto& c : cases) {
        WriteRaw(c.m_Text);
        EXPECT_FALSE(file.Load()) << c.m_Why;
    }
}

TEST_F(SessionTokenFileTest, AnUnsavableSessionLeavesNoFileBehind)
{
    const SessionTokenFile file(Path());
    ASSERT_TRUE(file.Save("ada@example.test", k_Token));
    // The refused Save must also delete the file the first Save wrote, which is why the next Load
    // finds nothing.
    EXPECT_FALSE(file.Save("ada@example.test", "short"));
    EXPECT_FALSE(file.Load()) << "the old session is not kept for a login it does not belong to";
    // A line break in the e-mail would push the token onto a fourth line.
    EXPECT_FALSE(file.Save("two\nlines", k_Token));
    EXPECT_FALSE(std::filesystem::exists(Path()));
}

}
}
