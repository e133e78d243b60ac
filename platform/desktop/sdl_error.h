#pragma once
// A front-end failure the player must hear about: no display, no renderer, a picture that cannot
// be written. The text says what was being done and what SDL answered.

#include <stdexcept>
#include <string>

namespace marble::desktop {

class FrontEndError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// "<doing>: <SDL's last error>".
[[noreturn]] void ThrowSdlError(const std::string& doing);

}  // namespace marble::desktop
