// `marble lint` reads every scene and template and names each refused file with its reason.

#include "app/lint.h"

#include <gtest/gtest.h>

#include <sstream>

#include "tests/support/temp_dir.h"

namespace marble::app {
namespace {

using testing::TempDir;

TEST(Lint, TheGameDataIsAccepted) {
  std::ostringstream out, errors;
  EXPECT_EQ(RunLint(CommonOptions{MARBLE_GAME_DATA_DIR, std::nullopt, 1}, out, errors), 0) << errors.str();
  EXPECT_NE(out.str().find("all accepted"), std::string::npos) << out.str();
}

TEST(Lint, ReportsEveryRefusedFileAndFails) {
  TempDir data;
  data.Write("app.json", R"({"identifier": "com.test.lint", "version": "1.0", "productName": "Lint",
                            "firstScene": "Good"})");
  data.Write("scenes/Good.json", R"({"objects": [{"name": "Camera"}]})");
  data.Write("scenes/Broken.json", R"({"objects": [{"name": "Camera",)");
  data.Write("levels/odd.json", R"({"template": {"name": "Odd", "components": [{"type": "NoSuchThing"}]}})");

  std::ostringstream out, errors;
  EXPECT_EQ(RunLint(CommonOptions{data.path(), std::nullopt, 1}, out, errors), 1);
  EXPECT_NE(out.str().find("checked 3 files: 2 refused"), std::string::npos) << out.str();
  EXPECT_NE(errors.str().find("scenes/Broken.json:1:"), std::string::npos) << errors.str();
  EXPECT_NE(errors.str().find("unknown component type 'NoSuchThing'"), std::string::npos) << errors.str();
}

}  // namespace
}  // namespace marble::app
