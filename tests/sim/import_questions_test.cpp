// marble import-questions against a real server on 127.0.0.1: the preview names every change row
// by row, --write replaces the question table in its own layout, and a sheet with any problem, or
// a reply that is not the sheet, changes nothing.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "app/import_questions.h"
#include "core/level_data.h"
#include "platform/engine.h"
#include "tests/support/temp_dir.h"
#include "tests/threads/test_http_server.h"

namespace marble::testing {
namespace {

// Written exactly in the layout that a rewrite has to reproduce, down to the one-space indents and
// the final line feed, because the tests compare the whole file with it.
constexpr const char* kTable = R"({
 "comment": "Two questions.",
 "asset": "DataQuest",
 "fields": {
  "quests": [
   {
    "Id": 1,
    "english": "Feed the kitten.",
    "vietnamese": "Cho mèo ăn.",
    "es": "Alimenta al gatito.",
    "ru": "Накорми котёнка.",
    "fr": "Nourris le chaton."
   },
   {
    "Id": 2,
    "english": "Chase the crow.",
    "vietnamese": "Đuổi con quạ.",
    "es": "Ahuyenta al cuervo.",
    "ru": "Прогони ворону.",
    "fr": "Chasse le corbeau."
   }
  ]
 }
}
)";

// Binary mode keeps line ends as they are, so comparisons are byte for byte.
std::string ReadFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Each test has its own server and data folder with just enough of a game for the command: the app
// file, the scene that holds the sheet settings and the question table.
class ImportQuestionsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    data.Write("app.json", R"({"identifier": "com.test.marble", "version": "1.0.5", "productName": "Marble Test", "firstScene": "Main"})");
    // The scene's host is the test server's own address, so a run with --sheet asks this server
    // and nothing outside the machine. The server is a member, already constructed when SetUp
    // runs.
    data.Write("scenes/QuestionSheet.json", R"({"objects": [{"name": "QuestionSheet", "components": [
      {"type": "CVSLoader", "fields": {"host": ")" + server.Url("") + R"("}},
      {"type": "SheetProcessor", "fields": {"dataQ": "texts/questions"}},
      {"type": "GoogleSheetLoader", "fields": {"_sheetId": ""}}]}]})");
    data.Write("texts/questions.json", kTable);
  }

  // Clears both streams first, as a test may run the command several times and checks each run's
  // text alone. Bad options throw UsageError out of here; other failures come back as the exit
  // code.
  int Run(std::vector<std::string> args) {
    out.str("");
    errors.str("");
    args.insert(args.end(), {"--game-data", data.path().string()});
    app::OptionReader reader("marble import-questions", args);
    return app::RunImportQuestions(app::ReadImportQuestionsOptions(reader), out, errors);
  }

  std::string Table() const { return ReadFile(data / "texts/questions.json"); }

  TestHttpServer server;
  TempDir data;
  std::ostringstream out, errors;
};

// Differs from the table in two cells: the English text of the first row, quoted for its comma,
// and the id of the second. The CRLF ends and the unchanged Vietnamese must not show up as
// changes.
constexpr const char* kSheet = "id,vi,en\r\n1,Cho mèo ăn.,\"Feed the kitten, quick!\"\r\n20,Đuổi con quạ.,Chase the crow.\r\n";

TEST_F(ImportQuestionsTest, ThePreviewNamesEveryChangeAndWritesNothing) {
  server.On("/spreadsheets/d/team-sheet_1/export?format=csv", 200, kSheet);
  EXPECT_EQ(Run({"--sheet", "team-sheet_1"}), 0) << errors.str();
  // Rows are matched to questions by position, not by id. The second row has id 20 and still goes
  // with question 2, so its id is reported as a change.
  EXPECT_EQ(out.str(),
            "row 1 -> question 1: english \"Feed the kitten.\" -> \"Feed the kitten, quick!\"\n"
            "row 2 -> question 2: Id 2 -> 20\n"
            "2 rows read, 2 of 2 questions would change\n");
  EXPECT_EQ(Table(), kTable);
}

TEST_F(ImportQuestionsTest, WriteReplacesTheTableInItsOwnLayout) {
  server.On("/sheet.csv", 200, kSheet);
  // Taken before the write, to compare with the file that replaces the old one.
  const std::filesystem::perms mode = std::filesystem::status(data / "texts/questions.json").permissions();
  EXPECT_EQ(Run({"--url", server.Url("/sheet.csv"), "--write"}), 0) << errors.str();
  // The expected file is the old text with two spots replaced: 18 characters for the sentence with
  // its quotes, 7 for "Id": 2. Everything else, Russian and other languages included, has to stay
  // the same.
  std::string expected = kTable;
  expected.replace(expected.find("\"Feed the kitten.\""), 18, "\"Feed the kitten, quick!\"");
  expected.replace(expected.find("\"Id\": 2"), 7, "\"Id\": 20");
  EXPECT_EQ(Table(), expected);
  EXPECT_NE(out.str().find("written to "), std::string::npos) << out.str();
  // No temporary file may be left beside the table.
  EXPECT_FALSE(std::filesystem::exists(data / "texts/questions.json.new"));
  EXPECT_EQ(std::filesystem::status(data / "texts/questions.json").permissions(), mode) << "as readable as it was";

  // The same sheet a second time finds nothing to change and says so, still with code 0.
  EXPECT_EQ(Run({"--url", server.Url("/sheet.csv"), "--write"}), 0) << errors.str();
  EXPECT_NE(out.str().find("is already up to date"), std::string::npos) << out.str();
  EXPECT_EQ(Table(), expected);
}

TEST_F(ImportQuestionsTest, NothingIsWrittenUnlessTheWholeSheetWasRead) {
  server.On("/bad-id.csv", 200, "id,vi,en\n1,a,b\n\"2,000\",c,d\n");
  server.On("/extra.csv", 200, "id,vi,en\n1,a,b\n2,c,d\n3,e,f\n");
  server.On("/short.csv", 200, "id,vi\n1,a\n");
  server.On("/open.csv", 200, "id,vi,en\n1,a,b\n2,\"c,d\n");
  server.On("/empty.csv", 200, "");
  server.On("/broken.csv", 500, "id,vi,en\n1,Internal,Error\n");
  server.On("/page.csv", 200, "<html><body>Sign in</body></html>", "Content-Type: text/html\r\n");
  struct Case {
    std::string path;
    std::string error;
  } cases[] = {
      {"/bad-id.csv", "row 2 (line 3): the id '2,000' is not a whole number; the row is skipped"},
      {"/extra.csv", "row 3 (line 4) has no question to go with (there are 2)"},
      {"/short.csv", "row 1 (line 2) has 2 cells, not the id, Vietnamese and English columns"},
      {"/open.csv", "line 3: a quoted cell is never closed"},
      {"/empty.csv", "the sheet has no question rows"},
      {"/broken.csv", "gave no sheet: protocol error (status 500)"},
      {"/missing.csv", "gave no sheet: protocol error (status 404)"},
      {"/page.csv", "the reply is a web page"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Run({"--url", server.Url(c.path), "--write"}), 1) << c.path;
    EXPECT_NE(errors.str().find(c.error), std::string::npos) << c.path << ": " << errors.str();
    EXPECT_EQ(Table(), kTable) << c.path;
  }
}

TEST_F(ImportQuestionsTest, TheCommandLineNamesWhatIsWrong) {
  // In order: no source at all, two sources at once, a sheet id with characters that would change
  // the address, and an option that does not exist.
  const std::vector<std::vector<std::string>> wrong = {
      {}, {"--url", "http://x/a.csv", "--sheet", "abc"}, {"--sheet", "../../etc?x="}, {"--sheet", "a", "--force"}};
  for (const auto& args : wrong) EXPECT_THROW(Run(args), app::UsageError) << ::testing::PrintToString(args);
}

// The shipped table read and written back unchanged is the same bytes: a rewrite changes only the
// rows the sheet changed.
TEST(QuestionTableRewrite, TheShippedTableComesBackByteForByte) {
  const std::filesystem::path file = std::filesystem::path(MARBLE_GAME_DATA_DIR) / "texts/questions.json";
  engine::AssetDatabase assets(MARBLE_GAME_DATA_DIR);
  const std::string text = ReadFile(file);
  // Loading and writing back goes through the game's own type, so a field dropped or reformatted
  // on the way would show here.
  EXPECT_EQ(app::RewriteQuestionTable(text, file.string(), *assets.Load<DataQuest>("texts/questions")), text);
  // An empty table does not fit a file that has questions, and a JSON array is no asset file. Both
  // throw instead of returning text that could be written over the table.
  EXPECT_THROW(app::RewriteQuestionTable(text, file.string(), DataQuest{}), engine::DataError);
  EXPECT_THROW(app::RewriteQuestionTable("[1, 2]", "x.json", DataQuest{}), engine::DataError);
}

}  // namespace
}  // namespace marble::testing
