#pragma once
// SDL and the sound libraries below it (ALSA above all) write lines of their own to the standard
// error when a device is missing: eight lines of noise on a machine without a sound card. While a
// QuietErrors lives those lines go nowhere, unless the player asked to see them (--verbose); the
// game's own messages come after, from the errors SDL reports back.

namespace marble::desktop {

class QuietErrors {
 public:
  explicit QuietErrors(bool verbose);
  ~QuietErrors();
  QuietErrors(const QuietErrors&) = delete;
  QuietErrors& operator=(const QuietErrors&) = delete;

  // SDL's own log lines: dropped unless verbose. Once per process.
  static void QuietSdlLog(bool verbose);

 private:
  int saved_ = -1;  // the standard error, while it points elsewhere
};

}  // namespace marble::desktop
