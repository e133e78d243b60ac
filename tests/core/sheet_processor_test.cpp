// The question sheet written into the question rows: the header skipped, row r into question
// r - 1, only the id and the Vietnamese and English texts changed, and every row that cannot be
// used named, without touching what it would have overwritten.
#include <gtest/gtest.h>

#include "core/google_sheet_loader.h"
#include "core/sheet_processor.h"
#include "services/cvs_loader.h"
#include "tests/support/game_fixture.h"

namespace marble::testing {
namespace {

// Expected at Info level once for each row whose id cannot be parsed, besides the problem that
// names the row.
constexpr const char* kParseLine = "Can't parse int, wrong text";

// The three values of a question that a sheet may change, so a whole question set can be compared
// with one ==. The stream operator lets a failed comparison print the rows in readable form.
struct Row {
  std::int32_t id;
  std::string vietnamese;
  std::string english;
  friend bool operator==(const Row&, const Row&) = default;
  friend std::ostream& operator<<(std::ostream& out, const Row& r) {
    return out << "{" << r.id << ", '" << r.vietnamese << "', '" << r.english << "'}";
  }
};

// Two questions as shipped, each with its other languages, which no sheet may change.
DataQuest ShippedQuestions() {
  // Ids start at 100, away from the small ids in most of the sheets, so an untouched question
  // cannot be mistaken for a written one.
  DataQuest questions;
  for (int i = 0; i < 2; ++i)
    questions.quests.push_back({100 + i, "cũ " + std::to_string(i), "old " + std::to_string(i), "es" + std::to_string(i),
                                "ru" + std::to_string(i), "fr" + std::to_string(i)});
  return questions;
}

// Must agree with what ShippedQuestions builds for i = 0 and i = 1. A case that lists one of these
// expects that question to be left alone.
const Row kOld0{100, "cũ 0", "old 0"};
const Row kOld1{101, "cũ 1", "old 1"};

class SheetProcessorTest : public GameFixture {
 protected:
  // Counts the lines that match exactly in both level and text. It looks at the whole captured
  // log, so the log has to be cleared before each sheet.
  int ParseLines() const {
    int n = 0;
    for (const LogCapture::Line& line : log.lines) n += line.level == LogLevel::Info && line.text == kParseLine;
    return n;
  }
};

// Apply takes the question set as an argument, so no scene is opened here. Each case gives a sheet
// and the full state expected afterwards.
TEST_F(SheetProcessorTest, WritesTheRowsItCanAndNamesTheOnesItCannot) {
  WriteScene("Main", "[]");
  StartGame();
  struct Case {
    const char* name;
    std::string sheet;
    // Both questions in order, written or not. A row with a bad id still uses up its place: after
    // '1,000' is skipped, the row with id 2 goes into the second question, not the first.
    std::vector<Row> rows;
    std::vector<std::string> problems;
    // Counts failed ids, not problems. The blank line has one empty cell, so it costs a parse line
    // although the problem reported is the missing columns; in the sheet with no English column
    // the id parses, and the count stays 0.
    int parseLines = 0;
  } cases[] = {
      {"one row and a final line feed", "id,vi,en\n1,Xin chao,Hello\n", {{1, "Xin chao", "Hello"}, kOld1}, {}},
      {"byte-order mark and CRLF", "\xEF\xBB\xBFid,vi,en\r\n7,a,b\r\n8,c,d\r\n", {{7, "a", "b"}, {8, "c", "d"}}, {}},
      {"quoted cells with doubled quotes, commas and a line break",
       "id,vi,en\n1,\"Nói \"\"chào\"\"\nnhé\",\"Say \"\"hi\"\", please\"\n",
       {{1, "Nói \"chào\"\nnhé", "Say \"hi\", please"}, kOld1},
       {}},
      {"ids with white space and signs", "id,vi,en\n 12 ,a,b\n+3,c,d\n", {{12, "a", "b"}, {3, "c", "d"}}, {}},
      {"no English column",
       "id,vi\n1,a\n2,b\n",
       {kOld0, kOld1},
       {"row 1 (line 2) has 2 cells, not the id, Vietnamese and English columns; the rest of the sheet is not read"}},
      {"more rows than questions",
       "id,vi,en\n1,a,b\n2,c,d\n3,e,f\n",
       {{1, "a", "b"}, {2, "c", "d"}},
       {"row 3 (line 4) has no question to go with (there are 2); the rest of the sheet is not read"}},
      {"an id with a thousands separator",
       "id,vi,en\n\"1,000\",a,b\n2,c,d\n",
       {kOld0, {2, "c", "d"}},
       {"row 1 (line 2): the id '1,000' is not a whole number; the row is skipped"},
       1},
      {"ids that are no 32-bit whole numbers",
       "id,vi,en\n2147483648,a,b\n1.5,c,d\n",
       {kOld0, kOld1},
       {"row 1 (line 2): the id '2147483648' is not a whole number; the row is skipped",
        "row 2 (line 3): the id '1.5' is not a whole number; the row is skipped"},
       2},
      {"an empty id", "id,vi,en\n,a,b\n", {kOld0, kOld1},
       {"row 1 (line 2): the id '' is not a whole number; the row is skipped"}, 1},
      {"a blank line", "id,vi,en\n1,a,b\n\n2,c,d\n", {{1, "a", "b"}, kOld1},
       {"row 2 (line 3) has 1 cell, not the id, Vietnamese and English columns; the rest of the sheet is not read"}, 1},
      {"a quote never closed", "id,vi,en\n1,a,b\n2,\"c,d\n", {{1, "a", "b"}, kOld1},
       {"line 3: a quoted cell is never closed; the rest of the sheet is not read"}},
      {"empty body", "", {kOld0, kOld1}, {}},
      {"header only", "id,vi,en\n", {kOld0, kOld1}, {}},
  };
  for (const Case& c : cases) {
    log.lines.clear();
    // A fresh set for every case, so nothing written by one sheet can show up in the next.
    DataQuest questions = ShippedQuestions();
    const SheetImport import = SheetProcessor::Apply(c.sheet, questions);
    std::vector<Row> rows;
    for (const Quest& q : questions.quests) rows.push_back({q.Id, q.vietnamese, q.english});
    EXPECT_EQ(rows, c.rows) << c.name;
    EXPECT_EQ(import.problems, c.problems) << c.name;
    EXPECT_EQ(ParseLines(), c.parseLines) << c.name;
    // These languages have no column in the sheet and must come through every case as they were,
    // including those where the row was written.
    for (int i = 0; i < 2; ++i) {
      EXPECT_EQ(questions.quests[i].es, "es" + std::to_string(i)) << c.name;
      EXPECT_EQ(questions.quests[i].fr, "fr" + std::to_string(i)) << c.name;
    }
  }
}

TEST_F(SheetProcessorTest, ASheetOverTheCapIsNotReadAtAll) {
  WriteScene("Main", "[]");
  StartGame();
  DataQuest questions = ShippedQuestions();
  // Begins with a row that would be accepted on its own, so an unchanged question proves that the
  // size stops the import before any row is used.
  std::string sheet = "id,vi,en\n1,a,b\n";
  // One byte past the cap, the smallest size that has to be refused.
  sheet.resize(CVSLoader::kMaxSheetBytes + 1, 'x');
  const SheetImport import = SheetProcessor::Apply(sheet, questions);
  EXPECT_TRUE(import.written.empty());
  // Stops the test here if the count is wrong, since the next line indexes the first problem.
  ASSERT_EQ(import.problems.size(), 1u);
  EXPECT_NE(import.problems[0].find("more than the 1 MiB"), std::string::npos) << import.problems[0];
  EXPECT_EQ(questions.quests[0].english, "old 0");
}

// In a scene the rows go into the shared question set, so the game controller's question label
// reads them at once; what cannot be used is logged as an error.
TEST_F(SheetProcessorTest, ProcessDataWritesTheQuestionSetEveryHolderSees) {
  // One question only, so the second row of the sheet below has nowhere to go.
  data.Write("texts/questions.json", R"({"asset": "DataQuest", "fields": {"quests": [
    {"Id": 1, "vietnamese": "cũ", "english": "old", "es": "viejo", "ru": "старый", "fr": "vieux"}]}})");
  WriteScene("Main", R"([{"name": "Sheet", "components": [{"type": "SheetProcessor", "fields": {"dataQ": "texts/questions"}}]}])");
  StartGame();
  game->OpenScene("Main");
  // Loaded by the same path as the component's dataQ field and held from before the import, so the
  // new texts read through it show that the shared object was changed in place.
  const auto shared = game->assets().Load<DataQuest>("texts/questions");
  const DataQuest result = Get<SheetProcessor>("Sheet").ProcessData("id,vi,en\n5,mới,new\n6,x,y\n");
  EXPECT_EQ(shared->quests[0].Id, 5);
  EXPECT_EQ(shared->quests[0].vietnamese, "mới");
  EXPECT_EQ(shared->quests[0].english, "new");
  EXPECT_EQ(shared->quests[0].ru, "старый");
  ASSERT_EQ(result.quests.size(), 1u) << "the result is the question set as it now stands";
  EXPECT_EQ(result.quests[0].english, "new");
  EXPECT_TRUE(log.Has(LogLevel::Error, "question sheet: row 2 (line 3) has no question to go with (there are 1); "
                                       "the rest of the sheet is not read"));
  // The usable row is still counted when a later row ends the reading.
  EXPECT_TRUE(log.Has(LogLevel::Info, "question sheet: 1 of 1 questions written"));
}

}  // namespace
}  // namespace marble::testing
