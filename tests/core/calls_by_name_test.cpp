// Deferred calls name their method in text (Invoke("WaitWin", 2)), as the engine's scripting API
// does. A misspelt Invoke fails when it runs; a misspelt CancelInvoke or IsInvoking would quietly
// do nothing. So every such name in the game's sources is checked against the methods its
// component registers.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "platform/engine.h"

namespace marble {
namespace {

std::string ReadFile(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(CallsByName, EveryDeferredCallNamesAMethodItsComponentRegisters) {
  const std::filesystem::path root = std::filesystem::path(MARBLE_TEST_SOURCE_DIR).parent_path();
  const std::regex component(R"(MARBLE_(?:COMPONENT|LEVEL)\((\w+)\))");  // a level registers its component too
  const std::regex call(R"(\b(Invoke|CancelInvoke|IsInvoking)\(\s*"(\w+)\")");
  int checked = 0;
  for (const char* folder : {"core", "levels", "hints", "ui", "ads", "services"}) {
    if (!std::filesystem::exists(root / folder)) continue;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root / folder)) {
      if (entry.path().extension() != ".cpp") continue;
      const std::string text = ReadFile(entry.path());
      std::vector<const TypeInfo*> types;
      for (std::sregex_iterator m(text.begin(), text.end(), component), end; m != end; ++m)
        if (const TypeInfo* type = TypeInfo::FindComponent((*m)[1].str())) types.push_back(type);
      for (std::sregex_iterator m(text.begin(), text.end(), call), end; m != end; ++m) {
        const std::string method = (*m)[2].str();
        const std::string where = entry.path().lexically_relative(root).string() + ": " + (*m)[1].str() + "(\"" + method + "\")";
        ASSERT_FALSE(types.empty()) << where << " is in a file that registers no component";
        const bool registered =
            std::any_of(types.begin(), types.end(), [&](const TypeInfo* t) { return t->FindMethod(method) != nullptr; });
        EXPECT_TRUE(registered) << where << " names no method its component registers";
        ++checked;
      }
    }
  }
  EXPECT_GT(checked, 0) << "the game's deferred calls were not found";
}

}  // namespace
}  // namespace marble
