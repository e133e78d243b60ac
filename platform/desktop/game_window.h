#pragma once
// The game's window on the desktop, or an off-screen picture of the same size. It hands the
// player's mouse and touches, focus and minimising to the engine, and draws each frame through
// the scene painter. The game screen is the window, except that a window wider than 3:4 (a
// tablet held upright, the widest screen the game is made for) shows the game in its middle with
// bars on both sides.

#include <SDL2/SDL.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/desktop/scene_painter.h"

namespace marble::desktop {

struct WindowSettings {
  std::string title;
  int width = 540, height = 960;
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

  int gameWidth() const { return game_.w; }
  int gameHeight() const { return game_.h; }
  bool vsync() const { return vsync_; }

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
  bool FitGameScreen();  // true when the game screen's size changed
  engine::Vec2 ToGame(float x, float y) const;

  SDL_Window* window_ = nullptr;
  SDL_Surface* surface_ = nullptr;  // off-screen
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<ScenePainter> painter_;
  SDL_Rect game_{0, 0, 0, 0};  // the game screen inside the window
  bool vsync_ = false;
  bool minimized_ = false;
  SDL_FingerID finger_ = 0;
  bool fingerDown_ = false;
};

}  // namespace marble::desktop
