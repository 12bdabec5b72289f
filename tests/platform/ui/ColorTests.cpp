/*
 * Checks that colour parsing takes a # followed by six or eight hex digits, in either case, and
 * returns no value for the other forms tried.
 */
#include "platform/ui/Color.h"

#include <gtest/gtest.h>

namespace platform::ui {
namespace {

TEST(ColorTest, ParsesSixAndEightDigitHex)
{
    EXPECT_EQ(Color::Parse("#FF8000"), (Color { 1, 128 / 255.0f, 0, 1 }));
    EXPECT_EQ(Color::Parse("#ff800040"), (Color { 1, 128 / 255.0f, 0, 64 / 255.0f }));
    // Without alpha digits the colour is opaque.
    EXPECT_EQ(Color::Parse("#000000")->ToHex(), "#000000FF");
}

TEST(ColorTest, RejectsAnythingElse)
{
    for (const char* text : { "", "#", "FF8000", "#FF800", "#FF80000", "#FF8000400", "#GG8000", "#FF 000", "red" })
        EXPECT_FALSE(Color::Parse(text).has_value()) << text;
}

}
}
