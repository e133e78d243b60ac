// `marble` finds the desktop front end near its own executable and loads it on first use.
#include <dlfcn.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "app/desktop_front_end.h"

namespace marble::app {

namespace {

constexpr const char* kModuleName = "marble_desktop.so";

// Beside the program in a build; in an installed game, in the game's own library folder
// (PREFIX/bin/marble → PREFIX/lib/marble-tumble-quest/), which keeps a private module out of bin/.
std::filesystem::path ModulePath() {
  std::error_code error;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  const std::filesystem::path folder = error ? std::filesystem::path(".") : self.parent_path();
  const std::filesystem::path beside = folder / kModuleName;
  if (std::filesystem::exists(beside, error)) return beside;
  const std::filesystem::path installed = folder.parent_path() / MARBLE_INSTALLED_MODULE_DIR / kModuleName;
  if (std::filesystem::exists(installed, error)) return installed;
  return beside;  // named in the message when neither is there
}

}  // namespace

const DesktopFrontEnd* LoadDesktopFrontEnd(std::ostream& errors, const char* command) {
  static const DesktopFrontEnd* loaded = nullptr;
  if (loaded) return loaded;
  const std::filesystem::path module = ModulePath();
  // Kept for the rest of the run: the front end's threads and exit handlers live in it. Its
  // functions and those of its libraries (SDL, the codecs, X11, the sound servers' clients) are
  // bound when first called: binding them all at once cost more than the rest of the start. The
  // module is built with the program, and its data is still bound, and checked, here.
  void* handle = dlopen(module.c_str(), RTLD_LAZY | RTLD_LOCAL);
  if (!handle) {
    const char* why = dlerror();
    errors << command << ": the desktop front end " << module.string() << " cannot be loaded: " << (why ? why : "unknown error")
           << '\n';
    return nullptr;
  }
  using Entry = const DesktopFrontEnd* (*)();
  const auto entry = reinterpret_cast<Entry>(dlsym(handle, "MarbleDesktopFrontEnd"));
  if (!entry) {
    errors << command << ": " << module.string() << " is not the game's desktop front end\n";
    dlclose(handle);
    return nullptr;
  }
  const DesktopFrontEnd* frontEnd = entry();
  const std::string expected = FrontEndBuild(MARBLE_VERSION);
  if (!frontEnd || !frontEnd->build || frontEnd->build != expected) {
    errors << command << ": " << module.string() << " is the desktop front end of another build ("
           << (frontEnd && frontEnd->build ? frontEnd->build : "unknown") << ", this program is " << expected
           << "); install the game again\n";
    dlclose(handle);
    return nullptr;
  }
  loaded = frontEnd;
  return loaded;
}

}  // namespace marble::app
