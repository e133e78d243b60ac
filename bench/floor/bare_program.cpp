// The floor for the start-up figure: a bare SDL2 program that starts SDL, makes the game window's
// picture with the software renderer, clears and presents it FRAMES times (1 unless given) and
// ends. `marble play --screenshot` is measured against it in the same run.

#include <SDL2/SDL.h>

#include <cstdio>
#include <cstdlib>

#include "bench/bare_frame.h"

int main(int argc, char** argv) {
  const int frames = argc > 1 ? std::atoi(argv[1]) : 1;
  if (SDL_Init(0) != 0) {
    std::fprintf(stderr, "cannot start SDL: %s\n", SDL_GetError());
    return 1;
  }
  {
    marble::bench::BareFrame frame;
    for (int i = 0; i < frames; ++i) frame.Draw();
  }
  SDL_Quit();
  return 0;
}
