#pragma once
// Comma-separated text as spreadsheet services export it. A cell that holds the separator, a quote
// or a line break is quoted, with each quote inside written twice; a quote anywhere else is plain
// text. A row ends at a line feed outside quotes, and one carriage return just before it (or at the
// very end) belongs to the line end. A byte-order mark at the start is dropped, and a final line
// feed ends the last row rather than starting an empty one.

#include <string>
#include <string_view>
#include <vector>

namespace marble {

struct CsvRow {
  int line = 0;  // where the row starts, from 1: a quoted line break makes a row span lines
  std::vector<std::string> cells;
};

struct CsvTable {
  std::vector<CsvRow> rows;
  // Empty when the whole text was read; otherwise what stopped it, naming the line. The rows
  // before that point are kept.
  std::string error;
};

CsvTable ParseCsv(std::string_view text, char separator = ',');

}  // namespace marble
