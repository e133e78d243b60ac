#pragma once
// The floor that drawn-frame figures are set against: SDL's software renderer clearing a picture
// the size of the game's window (540 x 960, the window's pixel format) and presenting it, nothing
// else. A drawn frame of the game can never cost less than this.

struct SDL_Renderer;
struct SDL_Surface;

namespace marble::bench {

class BareFrame {
 public:
  BareFrame(int width = 540, int height = 960);
  ~BareFrame();
  BareFrame(const BareFrame&) = delete;
  BareFrame& operator=(const BareFrame&) = delete;

  void Draw();

 private:
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  unsigned char shade_ = 0;
};

}  // namespace marble::bench
