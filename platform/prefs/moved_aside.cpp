#include "platform/prefs/moved_aside.h"

#include <ctime>
#include <string>

#include "platform/prefs.h"

namespace marble::engine::prefs {

std::filesystem::path MoveAside(const std::filesystem::path& file, std::string_view reason) {
  const std::string stem = file.string() + "." + std::string(reason) + "-" + std::to_string(std::time(nullptr));
  std::filesystem::path target = stem;
  for (int n = 1; std::filesystem::exists(target); ++n) target = stem + "-" + std::to_string(n);
  std::error_code error;
  std::filesystem::rename(file, target, error);
  if (error)
    throw PreferenceError("cannot move '" + file.string() + "' aside to '" + target.string() + "': " +
                          error.message());
  return target;
}

}  // namespace marble::engine::prefs
