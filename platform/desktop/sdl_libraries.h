#pragma once
// SDL and its text and image libraries, started for as long as this object lives. Off-screen runs
// start no video at all, so they need no display.

namespace marble::desktop {

class SdlLibraries {
 public:
  // Throws FrontEndError naming the library that would not start. SDL's own lines and those of the
  // libraries below it stay out of the output unless `verbose`.
  explicit SdlLibraries(bool withVideo, bool verbose = false);
  ~SdlLibraries();
  SdlLibraries(const SdlLibraries&) = delete;
  SdlLibraries& operator=(const SdlLibraries&) = delete;
};

}  // namespace marble::desktop
