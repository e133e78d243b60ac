// The question sheet: downloaded comma-separated text, read as cells and written into questions.
#include "core/sheet_processor.h"
#include "services/csv_table.h"
#include "tests/fuzz/fuzz_target.h"

namespace marble::fuzz {

namespace {
const std::vector<std::string> kSheets = {
    "id,vi,en\r\n1,Xin chao,Hello\r\n2,\"Nói \"\"chào\"\"\nnhé\",\"Say, \"\"hi\"\"\"\r\n",
    "\xEF\xBB\xBFid,vi,en\n\"1,000\",a,b\n 3 ,c\n\n-4,\"open",
    "\"\"\"\",\",\"\r\r\n,,,\n\"a\"b\"c\",\"\n\"\n",
};
}  // namespace

MARBLE_FUZZ_TARGET(csv_table, {}, kSheets) { ParseCsv(input); }

MARBLE_FUZZ_TARGET(question_sheet, {}, kSheets) {
  DataQuest questions;
  questions.quests.resize(3);
  SheetProcessor::Apply(input, questions);
}

}  // namespace marble::fuzz
