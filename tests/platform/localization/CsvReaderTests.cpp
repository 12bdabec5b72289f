/*
 * Feeds byte strings to CsvReader and checks the lines and fields that come back. Parse drains a
 * reader until it gives no further entry, and the first test runs a table of inputs through it.
 * The second test holds the reader itself, because it looks at fields by index and at the end of
 * the data.
 */
#include "platform/localization/CsvReader.h"

#include <gtest/gtest.h>

#include <vector>

namespace platform::localization {
namespace {

std::vector<std::vector<std::string>> Parse(std::string bytes)
{
    CsvReader reader(std::move(bytes));
    std::vector<std::vector<std::string>> lines;
    while (std::optional<CsvReader::Line> line = reader.ParseNextEntry()) {
        std::vector<std::string> fields(line->begin(), line->end());
        // Trailing empty fields are cut, so the expected lines below list just the filled ones. A
        // row that ends in an empty field therefore compares equal to one without it.
        while (!fields.empty() && fields.back().empty())
            fields.pop_back();
        lines.push_back(fields);
    }
    return lines;
}

using Lines = std::vector<std::vector<std::string>>;

TEST(CsvReader, SplitsLinesAndFieldsWithQuotation)
{
    struct Case
    {
        const char* name;
        std::string bytes;
        Lines lines;
    };
    const Case cases[] = {
        { "quoted comma and doubled quotes", "a,\"b,c\",\"\"\"\"", { { "a", "b,c", "\"" } } },
        { "carriage returns dropped", "k\r,v\r\nx,y\r\n", { { "k", "v" }, { "x", "y" } } },
        { "line feed inside quotation is kept", "k,\"one\ntwo\"\nz", { { "k", "one\ntwo" }, { "z" } } },
        { "doubled quote outside quotation", "a\"\"b,c", { { "a\"b", "c" } } },
        { "last quote only switches quotation", "a,\"b", { { "a", "b" } } },
        { "UTF-8 passes through",
          "Hauptmen\xC3\xBC,Cr\xC3\xA9"
          "dits\n",
          { { "Hauptmen\xC3\xBC",
              "Cr\xC3\xA9"
              "dits" } } },
        { "empty data", "", {} },
    };
    for (const Case& c : cases)
        EXPECT_EQ(Parse(c.bytes), c.lines) << c.name;
}

TEST(CsvReader, KeepsSixteenFieldsAndReadsPastTheRest)
{
    std::string bytes;
    // The first line holds 0 to 19. Fields 16 to 19 must be consumed with it, or the second entry
    // would start at 16 instead of next.
    for (int i = 0; i < 20; ++i)
        bytes += std::to_string(i) + (i < 19 ? "," : "\nnext");
    CsvReader reader(bytes);
    const std::optional<CsvReader::Line> first = reader.ParseNextEntry();
    ASSERT_TRUE(first);
    EXPECT_EQ((*first)[0], "0");
    EXPECT_EQ((*first)[15], "15");
    const std::optional<CsvReader::Line> second = reader.ParseNextEntry();
    ASSERT_TRUE(second);
    EXPECT_EQ((*second)[0], "next");
    EXPECT_FALSE(reader.ParseNextEntry());
}

}
}
