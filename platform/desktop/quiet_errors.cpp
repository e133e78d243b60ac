/*
 * Points the process's standard error at /dev/null for an object's lifetime and puts the saved
 * descriptor back in the destructor; SDL's own log is silenced separately, by a callback that
 * drops each line.
 */
#include "platform/desktop/quiet_errors.h"

#include <SDL2/SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

namespace marble::desktop {

namespace {
void DropLine(void*, int, SDL_LogPriority, const char*) {}
}  // namespace

QuietErrors::QuietErrors(bool verbose) {
  if (verbose) return;
  // Anything still buffered goes out before the descriptor changes its target.
  std::fflush(stderr);
  const int nowhere = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
  if (nowhere < 0) return;
  saved_ = ::dup(STDERR_FILENO);
  if (saved_ >= 0) ::dup2(nowhere, STDERR_FILENO);
  ::close(nowhere);
}

QuietErrors::~QuietErrors() {
  if (saved_ < 0) return;
  std::fflush(stderr);
  ::dup2(saved_, STDERR_FILENO);
  ::close(saved_);
}

void QuietErrors::QuietSdlLog(bool verbose) {
  if (verbose)
    SDL_LogSetAllPriority(SDL_LOG_PRIORITY_INFO);
  else
    SDL_LogSetOutputFunction(DropLine, nullptr);
}

}  // namespace marble::desktop
