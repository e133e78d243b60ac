#include "services/csv_table.h"

namespace marble {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

class CsvReader {
 public:
  CsvReader(std::string_view text, char separator) : text_(text), separator_(separator) {
    if (text_.starts_with(kByteOrderMark)) at_ = kByteOrderMark.size();
  }

  CsvTable Read() {
    while (at_ < text_.size()) {
      if (cellStart_ && text_[at_] == '"') {
        if (!ReadQuoted()) return std::move(table_);
        continue;
      }
      const char c = text_[at_++];
      rowStarted_ = true;
      cellStart_ = false;
      if (c == separator_) {
        EndCell();
      } else if (c == '\r' && (at_ == text_.size() || text_[at_] == '\n')) {
        // part of the line end
      } else if (c == '\n') {
        EndRow();
        ++line_;
      } else {
        cell_ += c;
      }
    }
    if (rowStarted_) EndRow();
    return std::move(table_);
  }

 private:
  // From an opening quote to its closing one; the text after it up to the next separator or line
  // end is kept as it stands. False when the quote is never closed.
  bool ReadQuoted() {
    const int opened = line_;
    rowStarted_ = true;
    cellStart_ = false;
    ++at_;
    for (;;) {
      if (at_ == text_.size()) {
        table_.error = "line " + std::to_string(opened) + ": a quoted cell is never closed";
        return false;
      }
      const char c = text_[at_++];
      if (c == '"') {
        if (at_ < text_.size() && text_[at_] == '"') {
          cell_ += '"';
          ++at_;
          continue;
        }
        return true;
      }
      if (c == '\n') ++line_;
      cell_ += c;
    }
  }

  void EndCell() {
    row_.cells.push_back(std::move(cell_));
    cell_.clear();
    cellStart_ = true;
  }

  void EndRow() {
    EndCell();
    table_.rows.push_back(std::move(row_));
    row_ = CsvRow{};
    row_.line = line_ + 1;
    rowStarted_ = false;
  }

  std::string_view text_;
  char separator_;
  std::size_t at_ = 0;
  int line_ = 1;
  CsvRow row_{1, {}};
  std::string cell_;
  bool cellStart_ = true;
  bool rowStarted_ = false;
  CsvTable table_;
};

}  // namespace

CsvTable ParseCsv(std::string_view text, char separator) { return CsvReader(text, separator).Read(); }

}  // namespace marble
