/*
 * Turns sheet text into edits of an existing question set. ProcessData obtains the editable set
 * and logs the outcome, while Apply does the parsing and writing and reports through SheetImport
 * without needing a component. Rows are matched to questions by position, not by id, and writing
 * is not undone when a later row ends the reading.
 */
#include "core/sheet_processor.h"

#include <charconv>

#include "services/csv_table.h"
#include "services/cvs_loader.h"

namespace marble {

namespace {

bool IsSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

std::string RowName(int r, const CsvRow& row) {
  return "row " + std::to_string(r) + " (line " + std::to_string(row.line) + ")";
}

}  // namespace

void SheetProcessor::Reflect(Reflector<SheetProcessor>& r) { r.field("dataQ", &SheetProcessor::dataQ); }

// White space around an optionally signed run of decimal digits, and nothing else: no thousands
// separators, no decimal point.
std::optional<std::int32_t> SheetProcessor::ParseInt(std::string_view s) {
  while (!s.empty() && IsSpace(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsSpace(s.back())) s.remove_suffix(1);
  // from_chars accepts a leading minus but no plus, so the plus is removed here. "+7" gives 7,
  // while "+-7" is emptied and refused below.
  if (s.starts_with('+')) {
    s.remove_prefix(1);
    if (s.starts_with('-')) s = {};  // one sign only
  }
  std::int32_t value = 0;
  const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), value);
  // All the text must be consumed: "12a" stops at the 'a' and is refused, as is a number outside
  // the 32-bit range.
  if (s.empty() || error != std::errc() || end != s.data() + s.size()) {
    Debug::Log("Can't parse int, wrong text");
    return std::nullopt;
  }
  return value;
}

SheetImport SheetProcessor::Apply(std::string_view cvsRawData, DataQuest& questions) {
  SheetImport result;
  if (cvsRawData.size() > CVSLoader::kMaxSheetBytes) {
    result.problems.push_back("the sheet has " + std::to_string(cvsRawData.size()) +
                              " bytes, more than the 1 MiB a question sheet may have; nothing is read");
    return result;
  }
  const CsvTable table = ParseCsv(cvsRawData, _cellSeporator);
  // The header is not counted, and an empty table gives 0 rather than -1.
  result.dataRows = table.rows.empty() ? 0 : static_cast<int>(table.rows.size()) - 1;
  for (int r = 1; r < static_cast<int>(table.rows.size()); ++r) {
    const CsvRow& row = table.rows[r];
    const std::optional<std::int32_t> id = ParseInt(row.cells[_id]);
    // This test comes before the id test, so a short row ends the reading even when its id is also
    // bad.
    if (row.cells.size() <= _english) {
      result.problems.push_back(RowName(r, row) + " has " + std::to_string(row.cells.size()) +
                                (row.cells.size() == 1 ? " cell" : " cells") +
                                ", not the id, Vietnamese and English columns; the rest of the sheet is not read");
      return result;
    }
    if (r - 1 >= static_cast<int>(questions.quests.size())) {
      result.problems.push_back(RowName(r, row) + " has no question to go with (there are " +
                                std::to_string(questions.quests.size()) + "); the rest of the sheet is not read");
      return result;
    }
    // A skipped row still uses up its question: if row 2 has a bad id, question 1 stays as it was
    // and row 3 still goes to question 2.
    if (!id) {
      result.problems.push_back(RowName(r, row) + ": the id '" + row.cells[_id] +
                                "' is not a whole number; the row is skipped");
      continue;
    }
    Quest& quest = questions.quests[r - 1];
    quest.Id = *id;
    quest.vietnamese = row.cells[_vietname];
    quest.english = row.cells[_english];
    result.written.push_back(r - 1);
  }
  // Reached only when the loop ran to its end; rows parsed before the error have already been
  // written.
  if (!table.error.empty()) result.problems.push_back(table.error + "; the rest of the sheet is not read");
  return result;
}

DataQuest SheetProcessor::ProcessData(const std::string& cvsRawData) {
  if (!dataQ) {
    Debug::LogError("question sheet: '" + gameObject().name() + "' has no question set (dataQ) to write into");
    return DataQuest{};
  }
  // A reference, so Apply changes the set held by dataQ; the caller gets a copy of the result.
  DataQuest& questions = dataQ.Edit();
  const SheetImport import = Apply(cvsRawData, questions);
  for (const std::string& problem : import.problems) Debug::LogError("question sheet: " + problem);
  Debug::Log("question sheet: " + std::to_string(import.written.size()) + " of " +
             std::to_string(questions.quests.size()) + " questions written");
  return questions;
}

MARBLE_COMPONENT(SheetProcessor)

}  // namespace marble
