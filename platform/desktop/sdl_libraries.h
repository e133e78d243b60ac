#pragma once
// SDL and its text and image libraries, started for as long as this object lives. Off-screen runs
// start no video at all, so they need no display.

namespace marble::desktop {

class SdlLibraries {
 public:
  // Throws FrontEndError naming the library that would not start.
  explicit SdlLibraries(bool withVideo);
  ~SdlLibraries();
  SdlLibraries(const SdlLibraries&) = delete;
  SdlLibraries& operator=(const SdlLibraries&) = delete;
};

}  // namespace marble::desktop
