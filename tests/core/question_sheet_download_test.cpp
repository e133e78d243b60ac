// The question sheet downloaded from a real server on 127.0.0.1: the scene's three components
// fetch the export address built from the host and the sheet id, and only a 2xx reply of
// comma-separated text reaches the question rows.
#include <gtest/gtest.h>

#include "core/google_sheet_loader.h"
#include "services/cvs_loader.h"
#include "tests/support/game_fixture.h"
#include "tests/threads/test_http_server.h"

namespace marble::testing {
namespace {

// Must match the path the loader builds, or the server has no reply registered and every case
// looks like a missing sheet.
std::string ExportPath(const std::string& sheet) { return "/spreadsheets/d/" + sheet + "/export?format=csv"; }

class QuestionSheetDownloadTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    // The row starts with text in all five languages, so a test can tell replaced columns from
    // untouched ones.
    data.Write("texts/questions.json", R"({"asset": "DataQuest", "fields": {"quests": [
      {"Id": 1, "vietnamese": "cũ", "english": "old", "es": "viejo", "ru": "старый", "fr": "vieux"}]}})");
    // Only three columns are sent, with CRLF line ends, commas inside quotes and doubled quotes,
    // so the reader has to handle quoted CSV fields.
    server.On(ExportPath("good-Sheet_1"), 200, "id,vi,en\r\n9,\"mới, thật\",\"new, \"\"really\"\"\"\r\n");
    // The body is well-formed CSV on purpose: only the status can be the reason to refuse it.
    server.On(ExportPath("broken"), 500, "id,vi,en\n1,Internal,Server Error\n");
    // The opposite case: the status is fine, but the body is a web page.
    server.On(ExportPath("private"), 200, "<!DOCTYPE html><html>Sign in</html>", "Content-Type: text/html; charset=utf-8\r\n");
    // The server gives no answer, so the loader's half-second timeout has to end the request.
    server.On(ExportPath("silent"), 200, "", "", 0, true);
  }

  // Opens a scene with the three components on one object and runs it until the download is over.
  void Run(const std::string& sheetId) {
    WriteScene("Main", R"([{"name": "QuestionSheet", "components": [
      {"type": "CVSLoader", "fields": {"host": ")" + server.Url("") + R"(/", "timeoutSeconds": 0.5}},
      {"type": "SheetProcessor", "fields": {"dataQ": "texts/questions"}},
      {"type": "GoogleSheetLoader", "fields": {"_sheetId": ")" + sheetId + R"("}}]}])");
    StartGame();
    game->SetErrandWait(5);
    game->OpenScene("Main");
    // Subscribing after OpenScene is early enough, because the result is delivered during the
    // frames that follow.
    Get<GoogleSheetLoader>("QuestionSheet").SubscribeOnProcessData([this](const DataQuest& d) { raised.push_back(d); });
    Frames(6);
  }

  // Reads the same asset that SheetProcessor's dataQ names, so it shows whether the download
  // reached the shared rows.
  const Quest& First() { return game->assets().Load<DataQuest>("texts/questions")->quests.at(0); }

  TestHttpServer server;
  std::vector<DataQuest> raised;
};

TEST_F(QuestionSheetDownloadTest, TheSheetReachesTheQuestionRowsAndTheSubscribers) {
  Run("good-Sheet_1");
  EXPECT_EQ(First().Id, 9);
  EXPECT_EQ(First().vietnamese, "mới, thật");
  EXPECT_EQ(First().english, "new, \"really\"");
  // The sheet has no column for es, so the earlier text stays.
  EXPECT_EQ(First().es, "viejo");
  ASSERT_EQ(raised.size(), 1u);
  EXPECT_EQ(raised[0].quests.at(0).english, "new, \"really\"");
  EXPECT_EQ(Get<GoogleSheetLoader>("QuestionSheet").data().quests.at(0).Id, 9);
  const auto web = trace.Of("web");
  ASSERT_FALSE(web.empty());
  // The configured host ends in a slash, yet the requested address must not contain a double one.
  EXPECT_EQ(web.front()["url"], server.Url(ExportPath("good-Sheet_1")));
  // The message after << is evaluated only when the check fails, so front() is never called on an
  // empty list.
  EXPECT_TRUE(Errors().empty()) << Errors().front();
}

TEST_F(QuestionSheetDownloadTest, AnythingButTheSheetLeavesTheQuestionRowsAsTheyAre) {
  struct Case {
    std::string sheetId;
    std::string error;  // a part of the one error line
    int requests;
  } cases[] = {
      {"missing", "gave no sheet: protocol error (status 404)", 1},
      {"broken", "gave no sheet: protocol error (status 500)", 1},
      {"private", "the reply is a web page", 1},
      {"silent", "gave no sheet: connection error", 1},
      {"../../evil?x=", "the sheet id '../../evil?x=' of 'QuestionSheet' is not one", 0},
      {"", "the sheet id '' of 'QuestionSheet' is not one", 0},
  };
  for (const Case& c : cases) {
    // The server counts requests over the whole test, so each case compares with the count before
    // it. An id that is not a plain sheet id must be refused before any request goes out.
    const int before = server.requests();
    raised.clear();
    log.lines.clear();
    Run(c.sheetId);
    EXPECT_EQ(First().english, "old") << c.sheetId;
    EXPECT_EQ(First().Id, 1) << c.sheetId;
    EXPECT_TRUE(raised.empty()) << c.sheetId;
    EXPECT_EQ(server.requests() - before, c.requests) << c.sheetId;
    const std::vector<std::string> errors = Errors();
    // Exactly one error per case: a failed download must not set off further errors in the
    // components behind it.
    ASSERT_EQ(errors.size(), 1u) << c.sheetId;
    EXPECT_NE(errors[0].find(c.error), std::string::npos) << errors[0];
  }
}

TEST(CvsLoaderAddress, OnlyASheetIdGoesIntoTheAddress) {
  EXPECT_EQ(CVSLoader::ExportAddress("https://docs.google.com", "1AbC-d_9"),
            "https://docs.google.com/spreadsheets/d/1AbC-d_9/export?format=csv");
  EXPECT_EQ(CVSLoader::ExportAddress("https://docs.google.com/", "x"), "https://docs.google.com/spreadsheets/d/x/export?format=csv");
  // Each of these would alter the path or query, or holds a character outside letters, digits,
  // hyphen and underscore. The percent sign is refused too, so an encoded slash such as a%2Fb gets
  // no further than a plain one.
  for (const char* bad : {"", "a/b", "a?b", "a#b", "a b", "a%2Fb", "..", "a*b", "é"})
    EXPECT_FALSE(CVSLoader::ExportAddress("https://docs.google.com", bad)) << bad;
}

}  // namespace
}  // namespace marble::testing
