#pragma once
// The game's window on the desktop, or an off-screen picture of the same size. It hands the
// player's mouse and touches, focus and minimising to the engine, and draws each frame through
// the scene painter. The game screen keeps a phone's or tablet's shape inside a window of any
// shape (see presentation.h); F11 and Alt+Enter switch between the window and the whole screen,
// and Escape is the phone's back key.

#include <SDL2/SDL.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/desktop/backdrop.h"
#include "platform/desktop/presentation.h"
#include "platform/desktop/scene_painter.h"

namespace marble::desktop {

struct WindowSettings {
  std::string title;
  int width = 540, height = 960;  // the window's size when it is not on the whole screen
  bool fullscreen = false;
  bool offscreen = false;  // draw into memory only: no display needed, and no vsync
};

class GameWindow {
 public:
  // Throws FrontEndError when the window or the renderer cannot be made.
  explicit GameWindow(const WindowSettings& settings);
  ~GameWindow();
  GameWindow(const GameWindow&) = delete;
  GameWindow& operator=(const GameWindow&) = delete;

  int gameWidth() const { return fit_.game().width; }
  int gameHeight() const { return fit_.game().height; }
  const Presentation& presentation() const { return fit_; }
  bool vsync() const { return vsync_; }

  // Switches between a borderless window over the whole screen and the window of its last size.
  void SetFullscreen(bool fullscreen);
  bool fullscreen() const { return fullscreen_; }
  // The size of the window when it is not on the whole screen: what the next start opens with.
  std::pair<int, int> windowedSize() const { return {windowedWidth_, windowedHeight_}; }

  struct Events {
    bool quit = false;     // the player closed the window
    bool resized = false;  // the game screen has a new size (already given to the engine)
  };
  // Gives the events since the last call to the engine; while the window is minimised it waits
  // for it to come back (or close) instead of running frames nobody sees.
  Events Pump(engine::Engine& engine);

  // Draws the open scenes, the view pushed by `shake` pixels, and shows the result.
  void Draw(engine::Engine& engine, engine::Vec2 shake = {0, 0});
  // Writes the last drawn frame of an off-screen window as a PNG; throws FrontEndError naming
  // the file when it cannot.
  void SavePng(const std::filesystem::path& file) const;

  const ScenePainter& painter() const { return *painter_; }
  ScenePainter& painter() { return *painter_; }
  SDL_Window* sdlWindow() const { return window_; }  // empty off-screen

 private:
  void Handle(const SDL_Event& event, engine::Engine& engine, Events& events);
  void HandleKey(const SDL_KeyboardEvent& key, engine::Engine& engine);
  void Refit(engine::Engine& engine, Events& events);
  void RememberWindowedSize();

  SDL_Window* window_ = nullptr;
  SDL_Surface* surface_ = nullptr;  // off-screen
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<ScenePainter> painter_;
  std::unique_ptr<Backdrop> backdrop_;
  Presentation fit_;
  bool framed_ = false;          // the last frame went through the backdrop's picture
  SDL_Rect lastAt_{0, 0, 0, 0};  // where that picture was shown in the window
  bool vsync_ = false;
  bool minimized_ = false;
  bool fullscreen_ = false;
  int windowedWidth_ = 540, windowedHeight_ = 960;
  SDL_FingerID finger_ = 0;
  bool fingerDown_ = false;
};

}  // namespace marble::desktop
