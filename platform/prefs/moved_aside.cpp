#include "platform/prefs/moved_aside.h"

#include <ctime>
#include <string>

#include "platform/prefs.h"

namespace marble::engine::prefs {

namespace {

// True when anything at all sits at `path`, a dangling or looping symlink included. Never throws:
// a name we cannot even look at is treated as taken.
bool Taken(const std::filesystem::path& path) {
  std::error_code error;
  const std::filesystem::file_status status = std::filesystem::symlink_status(path, error);
  if (error) return error != std::errc::no_such_file_or_directory;
  return status.type() != std::filesystem::file_type::not_found;
}

}  // namespace

std::filesystem::path MoveAside(const std::filesystem::path& file, std::string_view reason) {
  const std::string stem = file.string() + "." + std::string(reason) + "-" + std::to_string(std::time(nullptr));
  std::filesystem::path target = stem;
  for (int n = 1; Taken(target); ++n) target = stem + "-" + std::to_string(n);
  std::error_code error;
  std::filesystem::rename(file, target, error);
  if (error)
    throw PreferenceError("cannot move '" + file.string() + "' aside to '" + target.string() + "': " +
                          error.message());
  return target;
}

}  // namespace marble::engine::prefs
