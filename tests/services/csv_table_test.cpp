// Comma-separated text the way spreadsheet exports write it: quoted cells, doubled quotes, line
// breaks inside quotes, CRLF line ends and a byte-order mark.
#include <gtest/gtest.h>

#include "services/csv_table.h"

namespace marble {
namespace {

using Cells = std::vector<std::vector<std::string>>;

// Leaves out each row's line number and the table's error, so a case can list its expected cells
// as plain nested braces; the tests below check those two on their own.
Cells CellsOf(const CsvTable& table) {
  Cells cells;
  for (const CsvRow& row : table.rows) cells.push_back(row.cells);
  return cells;
}

// Odd quoting is read, not refused: a quote inside a plain cell stays as text, and text after a
// closing quote joins the cell, so "ab"cd gives abcd. Empty text has no rows, while a blank line
// is a row with one empty cell.
TEST(CsvTable, ReadsEveryShapeOfCellASheetExportWrites) {
  struct Case {
    const char* name;
    std::string text;
    Cells cells;
  } cases[] = {
      {"empty text", "", {}},
      {"final line feed ends the row", "a,b\n1,2\n", {{"a", "b"}, {"1", "2"}}},
      {"no final line feed", "a,b\n1,2", {{"a", "b"}, {"1", "2"}}},
      {"CRLF line ends", "a,b\r\n1,2\r\n", {{"a", "b"}, {"1", "2"}}},
      {"a CR at the very end", "a,b\r", {{"a", "b"}}},
      {"only one CR is the line end", "a\r\r\n", {{"a\r"}}},
      {"a lone CR inside a row", "a\rb,c\n", {{"a\rb", "c"}}},
      {"byte-order mark", "\xEF\xBB\xBFid,vi\n1,x\n", {{"id", "vi"}, {"1", "x"}}},
      {"quoted comma", "1,\"Xin chao, ban\",Hello\n", {{"1", "Xin chao, ban", "Hello"}}},
      {"doubled quote", "1,\"say \"\"hi\"\"\",x\n", {{"1", "say \"hi\"", "x"}}},
      {"quoted line break", "1,\"two\nlines\",x\n2,y,z\n", {{"1", "two\nlines", "x"}, {"2", "y", "z"}}},
      {"quoted CRLF is kept", "1,\"a\r\nb\"\r\n", {{"1", "a\r\nb"}}},
      {"quote inside a plain cell", "1,5\" tall,x\n", {{"1", "5\" tall", "x"}}},
      {"empty quoted cell", "\"\",a\n", {{"", "a"}}},
      {"text after the closing quote", "\"ab\"cd,e\n", {{"abcd", "e"}}},
      {"trailing separator", "a,\n", {{"a", ""}}},
      {"blank line", "a\n\nb\n", {{"a"}, {""}, {"b"}}},
      {"cells are not trimmed", " a , b \n", {{" a ", " b "}}},
  };
  for (const Case& c : cases) {
    const CsvTable table = ParseCsv(c.text);
    EXPECT_EQ(CellsOf(table), c.cells) << c.name;
    EXPECT_EQ(table.error, "") << c.name;
  }
}

TEST(CsvTable, RowsKnowTheLineTheyStartOn) {
  const CsvTable table = ParseCsv("h\n1,\"a\nb\nc\"\n2,d\n");
  ASSERT_EQ(table.rows.size(), 3u);
  EXPECT_EQ(table.rows[0].line, 1);
  EXPECT_EQ(table.rows[1].line, 2);
  EXPECT_EQ(table.rows[2].line, 5);
}

TEST(CsvTable, AQuoteNeverClosedKeepsTheRowsBeforeItAndNamesItsLine) {
  const CsvTable table = ParseCsv("h\n1,a\n2,\"open\n3,b\n");
  EXPECT_EQ(CellsOf(table), (Cells{{"h"}, {"1", "a"}}));
  EXPECT_EQ(table.error, "line 3: a quoted cell is never closed");
}

}  // namespace
}  // namespace marble
