#pragma once
// The checks of `marble lint` that look across files: each level template against its question
// row, its walkthrough, its skeletons and what its pieces' scripts ask of it.

#include <cstddef>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>

#include "platform/engine.h"

namespace marble::app {

// Counts what was checked and writes each problem on its own line.
class LintReport {
 public:
  explicit LintReport(std::ostream& errors) : errors_(errors) {}
  // Runs the check of one file; a DataError or a Problem reported meanwhile marks it refused.
  void Check(const std::function<void()>& read);
  void Problem(const std::string& text);
  // Something a player would notice that does not stop the file from being used.
  void Warning(const std::string& text);
  int checked() const { return checked_; }
  int warnings() const { return warnings_; }
  int refused() const { return refused_; }

 private:
  std::ostream& errors_;
  int checked_ = 0;
  int refused_ = 0;
  int warnings_ = 0;
  std::size_t problems_ = 0;
};

// A skeleton's data, and a sprite for each of its attachments.
void CheckSkeleton(engine::AssetDatabase& assets, const std::string& name, LintReport& report);
// The level list: a question row with five texts for each template, in matching order; what each
// piece's script needs; and each level's walkthrough.
void CheckLevels(const std::filesystem::path& gameData, engine::AssetDatabase& assets, LintReport& report);

}  // namespace marble::app
