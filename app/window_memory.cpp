/*
 * Keeps the window's state in a small JSON file in the given folder. Recalling accepts the file
 * only if all three values pass their checks, never a part of it; remembering writes a
 * neighbouring file first and then renames it over the old one.
 */
#include "app/window_memory.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <system_error>

namespace marble::app {

namespace {
constexpr const char* kFile = "window.json";
constexpr int kLargestSide = 16384;

bool SensibleSide(const nlohmann::json& v) {
  // The type test comes first because get throws on a string; 540.0 is refused as a float, and
  // 16384 is the largest side that passes.
  return v.is_number_integer() && v.get<long long>() >= 1 && v.get<long long>() <= kLargestSide;
}
}  // namespace

std::optional<WindowMemory> RecallWindow(const std::filesystem::path& folder, std::string* problem) {
  const std::filesystem::path file = folder / kFile;
  std::ifstream in(file);
  // A missing file is normal on a first start, so problem stays untouched.
  if (!in) return std::nullopt;
  const nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
  // Broken JSON parses to a discarded value, which is no object. That test must lead, as value()
  // throws on anything else; an absent key yields null and fails its check.
  if (!j.is_object() || !SensibleSide(j.value("width", nlohmann::json())) ||
      !SensibleSide(j.value("height", nlohmann::json())) || !j.value("fullscreen", nlohmann::json()).is_boolean()) {
    if (problem)
      *problem = file.string() + " does not hold a window's width, height and fullscreen; the default window opens";
    return std::nullopt;
  }
  return WindowMemory{j["width"].get<int>(), j["height"].get<int>(), j["fullscreen"].get<bool>()};
}

std::string RememberWindow(const std::filesystem::path& folder, const WindowMemory& memory) {
  const std::filesystem::path file = folder / kFile, fresh = folder / (std::string(kFile) + ".new");
  std::error_code error;
  // A failure here shows up as the failed write below.
  std::filesystem::create_directories(folder, error);
  {
    std::ofstream out(fresh, std::ios::trunc);
    out << nlohmann::json{{"width", memory.width}, {"height", memory.height}, {"fullscreen", memory.fullscreen}}.dump(2)
        << '\n';
    if (!out.flush()) return "cannot write " + fresh.string();
  }
  std::filesystem::rename(fresh, file, error);
  if (error) return "cannot replace " + file.string() + ": " + error.message();
  return {};
}

}  // namespace marble::app
