#pragma once
// marble import-questions: downloads the question sheet, shows row by row what it would change in
// the shipped question table and, with --write, replaces the table. The table is written only when
// the whole sheet was read without a problem, in one step (a companion file renamed over it), and
// keeps its layout and every other language's texts.

#include <iosfwd>
#include <optional>
#include <string>

#include "app/options.h"

namespace marble {
struct DataQuest;
}

namespace marble::app {

struct ImportQuestionsOptions {
  CommonOptions common;
  std::optional<std::string> url;    // --url: the sheet's comma-separated export, as it stands
  std::optional<std::string> sheet;  // --sheet: a sheet id, on the host the scene QuestionSheet names
  bool write = false;                // --write
};
ImportQuestionsOptions ReadImportQuestionsOptions(OptionReader& reader);

// 0 when the sheet was read without a problem (and written, with --write), 1 otherwise.
int RunImportQuestions(const ImportQuestionsOptions& options, std::ostream& out, std::ostream& errors);

// The question table's text with the ids and the Vietnamese and English texts of `questions`
// written into it; everything else stays as it stands. Throws DataError naming the file when the
// text is not a question table of as many rows.
std::string RewriteQuestionTable(const std::string& tableText, const std::string& shownName, const DataQuest& questions);

}  // namespace marble::app
