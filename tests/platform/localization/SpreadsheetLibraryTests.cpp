/*
 * Writes two CSV files to a temporary folder, opens a library on it and checks lookups by
 * document, worksheet and cell. A file name divides at its dot: Lab_Cards.Cards.csv is the sheet
 * Cards of the document Lab_Cards.
 */
#include "platform/localization/SpreadsheetLibrary.h"
#include "tests/platform/store/TempFolder.h"

#include <gtest/gtest.h>

namespace platform::localization {
namespace {

TEST(SpreadsheetLibrary, FindsDocumentsSheetsAndCellsFromOne)
{
    test::TempFolder folder;
    folder.WriteFile("Lab_Cards.Cards.csv", "Key,EN,DE\nCard_1,Asia Scoring,Asien-Wertung\n");
    folder.WriteFile("Lab_Cards.Extra.csv", "Key,EN\n");
    SpreadsheetLibrary library(folder.Path());

    const SpreadsheetLibrary::Document* cards = library.FindDocument("Lab_Cards");
    ASSERT_NE(cards, nullptr);
    const SpreadsheetLibrary::WorksheetId sheet = cards->GetWorksheetId("Cards");
    ASSERT_NE(sheet, SpreadsheetLibrary::k_noWorksheet);
    EXPECT_NE(cards->GetWorksheetId("Extra"), sheet);
    EXPECT_EQ(cards->GetWorksheetId("Sheet1"), SpreadsheetLibrary::k_noWorksheet);
    // Rows and columns count from 1 and the header is row 1, so column 3 of Key,EN,DE is DE.
    EXPECT_EQ(cards->GetCell(sheet, 1, 3), "DE");
    EXPECT_EQ(cards->GetCell(sheet, 2, 1), "Card_1");
    EXPECT_EQ(cards->GetCell(sheet, 2, 3), "Asien-Wertung");
    // Outside the table every cell reads empty.
    EXPECT_EQ(cards->GetCell(sheet, 3, 1), "");
    EXPECT_EQ(cards->GetCell(sheet, 1, 4), "");
    EXPECT_EQ(cards->GetCell(sheet, 0, 1), "");
    EXPECT_EQ(cards->GetCell(SpreadsheetLibrary::k_noWorksheet, 1, 1), "");

    EXPECT_EQ(library.FindDocument("Common_Strings"), nullptr);
    // Lab begins an existing document's name; the whole name has to match.
    EXPECT_EQ(library.FindDocument("Lab"), nullptr);
}

}
}
