/*
 * Brings a downloaded question sheet into the shipped question table. Option reading first settles
 * that exactly one source is named. The run then takes the table's name and the host from a scene,
 * downloads the sheet while driving engine frames, merges it into a copy of the table and prints
 * the differences. With the write flag it ends by replacing the file. The table is held in two
 * forms: typed, for merging and comparing, and as raw text, so that the rewrite touches three
 * fields per row and leaves the rest.
 */
#include "app/import_questions.h"

#include <chrono>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "core/level_data.h"
#include "core/sheet_processor.h"
#include "platform/atomic_file.h"
#include "platform/engine.h"
#include "platform/web_request.h"
#include "services/cvs_loader.h"

namespace marble::app {

namespace {

constexpr const char* kCommand = "marble import-questions";
constexpr const char* kSheetScene = "QuestionSheet";
constexpr double kTimeoutSeconds = 30;

// The scene's settings for the import: the service's host and the question table.
struct SheetSettings {
  std::string host;
  std::string table;
};

// Looks at the scene's root objects only, not their children; if several carry the component, the
// last one wins. A missing host is let through because only a sheet id needs it, while the table
// is needed for either source and so its absence is an error.
SheetSettings ReadSheetSettings(engine::Engine& engine) {
  const std::unique_ptr<engine::Scene> scene = engine.ReadSceneData(kSheetScene);
  SheetSettings settings;
  for (const auto& root : scene->roots()) {
    if (const CVSLoader* loader = root->GetComponent<CVSLoader>()) settings.host = loader->host;
    if (const SheetProcessor* processor = root->GetComponent<SheetProcessor>()) settings.table = processor->dataQ.name();
  }
  const std::string file = engine.assets().PathOf("scenes/" + std::string(kSheetScene)).string();
  if (settings.table.empty()) throw engine::DataError(file + ": no SheetProcessor names the question table (dataQ)");
  return settings;
}

// Waits for an asynchronous answer by running frames until the callback fills `got`. An empty
// result means the time ran out; a failed request that did answer comes back as a response for the
// caller to judge.
std::optional<engine::WebResponse> Download(engine::Engine& engine, const std::string& address) {
  std::optional<engine::WebResponse> got;
  engine.SetErrandWait(kTimeoutSeconds + 5);
  engine.Service<engine::WebRequests>().Get({address, kTimeoutSeconds, CVSLoader::kMaxSheetBytes},
                                            [&got](const engine::WebResponse& response) { got = response; });
  // The loop waits 40 seconds against the request's own 30, which leaves the request room to end
  // by itself before the loop gives up.
  const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(kTimeoutSeconds + 10);
  while (!got && std::chrono::steady_clock::now() < until) engine.RunFrame(1.0 / 60);
  return got;
}

// JSON quoting turns a line break inside the text into \n, so each change stays on one output
// line.
std::string Shown(const std::string& text) { return nlohmann::json(text).dump(); }

// One line per field the sheet changes.
int ShowChanges(const DataQuest& before, const DataQuest& after, std::ostream& out) {
  int changed = 0;
  // Rows are paired by position, so `after` needs at least as many quests as `before`.
  for (std::size_t i = 0; i < before.quests.size(); ++i) {
    const Quest& was = before.quests[i];
    const Quest& now = after.quests[i];
    const std::string where = "row " + std::to_string(i + 1) + " -> question " + std::to_string(i + 1) + ": ";
    if (was.Id != now.Id) out << where << "Id " << was.Id << " -> " << now.Id << '\n';
    if (was.vietnamese != now.vietnamese)
      out << where << "vietnamese " << Shown(was.vietnamese) << " -> " << Shown(now.vietnamese) << '\n';
    if (was.english != now.english) out << where << "english " << Shown(was.english) << " -> " << Shown(now.english) << '\n';
    // Counts rows, not fields: a row whose Id and English text both change prints two lines but
    // adds 1.
    changed += was.Id != now.Id || was.vietnamese != now.vietnamese || was.english != now.english;
  }
  return changed;
}

std::string ReadText(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw engine::DataError(file.string() + ": cannot be read");
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

// Finish comes after every option has been asked for, since it treats whatever is still unread as
// unknown.
ImportQuestionsOptions ReadImportQuestionsOptions(OptionReader& reader) {
  ImportQuestionsOptions options;
  options.common = ReadCommonOptions(reader);
  options.url = reader.Text("--url");
  options.sheet = reader.Text("--sheet");
  options.write = reader.Flag("--write");
  reader.Finish();
  // Equal has_value results mean that both sources were given or neither was; both cases are
  // refused.
  if (options.url.has_value() == options.sheet.has_value())
    throw UsageError(std::string(kCommand) + ": give either --url URL or --sheet ID");
  if (options.sheet && !CVSLoader::IsSheetId(*options.sheet))
    throw UsageError(std::string(kCommand) + ": the sheet id '" + *options.sheet +
                     "' is not one (letters, digits, '-' and '_' only)");
  return options;
}

// Works on ordered JSON so that the keys keep their order in the file. An existing key is
// overwritten in place, and one that a row lacks is added at its end.
std::string RewriteQuestionTable(const std::string& tableText, const std::string& shownName, const DataQuest& questions) {
  // With exceptions turned off, broken JSON gives a discarded value and ends in the same DataError
  // as a table of the wrong shape.
  nlohmann::ordered_json table = nlohmann::ordered_json::parse(tableText, nullptr, false);
  nlohmann::ordered_json* rows = nullptr;
  if (!table.is_discarded() && table.is_object())
    if (auto fields = table.find("fields"); fields != table.end() && fields->is_object())
      if (auto quests = fields->find("quests"); quests != fields->end() && quests->is_array()) rows = &*quests;
  // The rows carry no key to match by here, only their position, so a differing count would put
  // texts into the wrong questions or run past the end.
  if (!rows || rows->size() != questions.quests.size())
    throw engine::DataError(shownName + ": not a question table of " + std::to_string(questions.quests.size()) + " rows");
  for (std::size_t i = 0; i < questions.quests.size(); ++i) {
    nlohmann::ordered_json& row = (*rows)[i];
    if (!row.is_object()) throw engine::DataError(shownName + ": question " + std::to_string(i + 1) + " is not an object");
    row["Id"] = questions.quests[i].Id;
    row["vietnamese"] = questions.quests[i].vietnamese;
    row["english"] = questions.quests[i].english;
  }
  // One space of indent per level and a closing newline.
  return table.dump(1) + "\n";
}

int RunImportQuestions(const ImportQuestionsOptions& options, std::ostream& out, std::ostream& errors) {
  try {
    engine::EngineConfig config;
    config.gameData = options.common.gameData;
    config.network = std::make_unique<engine::SwitchableNetwork>();
    engine::Engine engine(std::move(config));
    const SheetSettings settings = ReadSheetSettings(engine);
    std::string address;
    if (options.url) {
      address = *options.url;
    } else if (std::optional<std::string> built = CVSLoader::ExportAddress(settings.host, *options.sheet)) {
      address = *built;
    }
    const std::optional<engine::WebResponse> response = Download(engine, address);
    if (!response) {
      errors << kCommand << ": " << address << " did not answer in time\n";
      return 1;
    }
    if (const std::string refusal = CVSLoader::Refusal(*response); !refusal.empty()) {
      errors << kCommand << ": " << address << " gave no sheet: " << refusal << "; nothing is changed\n";
      return 1;
    }

    const std::filesystem::path tableFile = engine.assets().PathOf(settings.table);
    // The raw text is kept beside the parsed table because the rewrite starts from it, with every
    // field the file holds.
    const std::string tableText = ReadText(tableFile);
    const DataQuest before = *engine.assets().Load<DataQuest>(settings.table);
    // The merge goes into a copy, so the loaded table stays available for the comparison.
    DataQuest after = before;
    SheetImport import = SheetProcessor::Apply(response->body, after);
    // A sheet without rows would otherwise look like a successful import that changes nothing.
    if (import.dataRows == 0) import.problems.push_back("the sheet has no question rows");
    const int changed = ShowChanges(before, after, out);
    for (const std::string& problem : import.problems) errors << kCommand << ": " << problem << '\n';
    out << import.dataRows << (import.dataRows == 1 ? " row" : " rows") << " read, " << changed << " of "
        << before.quests.size() << " questions " << (options.write ? "to change" : "would change") << '\n';
    // Tested after the differences are printed, so the user sees both them and the problems, with
    // or without --write.
    if (!import.problems.empty()) {
      if (options.write) errors << kCommand << ": nothing is written while the sheet has problems\n";
      return 1;
    }
    if (!options.write) return 0;
    // Leaves the file alone when no text differs, even if a rewrite would lay it out differently.
    if (changed == 0) {
      out << tableFile.string() << " is already up to date\n";
      return 0;
    }
    const std::string text = RewriteQuestionTable(tableText, tableFile.string(), after);
    // Read before the write, because afterwards the path names the new file with its own
    // permissions.
    const std::filesystem::perms mode = std::filesystem::status(tableFile).permissions();
    if (const std::string failure = engine::WriteFileAtomically(tableFile, text); !failure.empty()) {
      errors << kCommand << ": " << failure << '\n';
      return 1;
    }
    // The new file is made private to this user; the table stays as readable as it was.
    std::error_code ignored;
    // The new text is already in place, so a failure to restore the permissions does not fail the
    // run.
    std::filesystem::permissions(tableFile, mode, ignored);
    out << "written to " << tableFile.string() << '\n';
    return 0;
  } catch (const engine::DataError& e) {
    errors << kCommand << ": " << e.what() << '\n';
    return 1;
  }
}

}  // namespace marble::app
