#include "platform/desktop/game_window.h"

#include <algorithm>
#include <cstdint>

#include "platform/desktop/png_file.h"
#include "platform/desktop/sdl_error.h"

namespace marble::desktop {

namespace {
constexpr int kWidestRatioWidth = 3, kWidestRatioHeight = 4;
constexpr SDL_Color kBars{43, 58, 85, 255};
// What a frame may spend painting new textures, of the 50 ms no frame should take.
constexpr std::chrono::milliseconds kPaintBudget{20};
}  // namespace

GameWindow::GameWindow(const WindowSettings& settings) {
  if (settings.offscreen) {
    // The pixel format of a desktop window's surface, so that off-screen pictures cost what a window does.
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, settings.width, settings.height, 32, SDL_PIXELFORMAT_RGB888);
    if (!surface_) ThrowSdlError("cannot make an off-screen picture of " + std::to_string(settings.width) + " x " +
                                 std::to_string(settings.height) + " pixels");
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
    if (!renderer_) ThrowSdlError("cannot draw off-screen");
  } else {
    const Uint32 flags = SDL_WINDOW_RESIZABLE | (settings.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    window_ = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, settings.width,
                               settings.height, flags);
    if (!window_) ThrowSdlError("cannot open the window");
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer_) {
      SDL_DestroyWindow(window_);
      ThrowSdlError("cannot draw in the window");
    }
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer_, &info) == 0) vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
  }
  painter_ = std::make_unique<ScenePainter>(renderer_);
  // A window paints a new level's textures over a few frames rather than stall on one; an
  // off-screen picture is the same on every run.
  if (!settings.offscreen) painter_->SetPaintBudget(kPaintBudget);
  FitGameScreen();
}

GameWindow::~GameWindow() {
  painter_.reset();  // its textures belong to the renderer
  SDL_DestroyRenderer(renderer_);
  if (surface_) SDL_FreeSurface(surface_);
  if (window_) SDL_DestroyWindow(window_);
}

bool GameWindow::FitGameScreen() {
  int width = 0, height = 0;
  SDL_GetRendererOutputSize(renderer_, &width, &height);
  width = std::max(width, 1);
  height = std::max(height, 1);
  const int widest = std::max(1, height * kWidestRatioWidth / kWidestRatioHeight);
  const SDL_Rect fitted{width > widest ? (width - widest) / 2 : 0, 0, std::min(width, widest), height};
  const bool changed = fitted.w != game_.w || fitted.h != game_.h;
  game_ = fitted;
  return changed;
}

engine::Vec2 GameWindow::ToGame(float x, float y) const {
  // The engine measures from the bottom-left corner of the game screen, y up.
  return {x - static_cast<float>(game_.x), static_cast<float>(game_.h) - (y - static_cast<float>(game_.y))};
}

GameWindow::Events GameWindow::Pump(engine::Engine& engine) {
  Events events;
  SDL_Event event;
  while (SDL_PollEvent(&event)) Handle(event, engine, events);
  while (minimized_ && !events.quit)
    if (SDL_WaitEventTimeout(&event, 250)) Handle(event, engine, events);
  return events;
}

void GameWindow::Handle(const SDL_Event& event, engine::Engine& engine, Events& events) {
  switch (event.type) {
    case SDL_QUIT: events.quit = true; break;
    case SDL_APP_WILLENTERBACKGROUND: engine.SetPause(true); break;
    case SDL_APP_DIDENTERFOREGROUND: engine.SetPause(false); break;
    case SDL_WINDOWEVENT:
      switch (event.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          if (FitGameScreen()) {
            engine.SetScreenSize(game_.w, game_.h);
            painter_->ScreenResized();
            events.resized = true;
          }
          break;
        case SDL_WINDOWEVENT_EXPOSED: painter_->Forget(); break;  // what was shown may be gone
        case SDL_WINDOWEVENT_FOCUS_GAINED: engine.SetFocus(true); break;
        case SDL_WINDOWEVENT_FOCUS_LOST: engine.SetFocus(false); break;
        case SDL_WINDOWEVENT_MINIMIZED:
          if (!minimized_) engine.SetPause(true);
          minimized_ = true;
          break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_SHOWN:
          if (minimized_) engine.SetPause(false);
          minimized_ = false;
          break;
        default: break;
      }
      break;
    case SDL_MOUSEBUTTONDOWN:
      if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT)
        engine.PointerDown(ToGame(static_cast<float>(event.button.x), static_cast<float>(event.button.y)));
      break;
    case SDL_MOUSEMOTION:
      if (event.motion.which != SDL_TOUCH_MOUSEID)
        engine.PointerMove(ToGame(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)));
      break;
    case SDL_MOUSEBUTTONUP:
      if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT)
        engine.PointerUp(ToGame(static_cast<float>(event.button.x), static_cast<float>(event.button.y)));
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      // One finger plays; a second one on the glass is ignored, as the game's pieces expect.
      if (event.type == SDL_FINGERDOWN && !fingerDown_) {
        fingerDown_ = true;
        finger_ = event.tfinger.fingerId;
      } else if (!fingerDown_ || event.tfinger.fingerId != finger_) {
        break;
      }
      int width = 0, height = 0;
      SDL_GetRendererOutputSize(renderer_, &width, &height);
      const engine::Vec2 at = ToGame(event.tfinger.x * static_cast<float>(width), event.tfinger.y * static_cast<float>(height));
      if (event.type == SDL_FINGERDOWN) engine.PointerDown(at);
      if (event.type == SDL_FINGERMOTION) engine.PointerMove(at);
      if (event.type == SDL_FINGERUP) {
        engine.PointerUp(at);
        fingerDown_ = false;
      }
      break;
    }
    default: break;
  }
}

void GameWindow::Draw(engine::Engine& engine, engine::Vec2 shake) {
  const SDL_Rect view{game_.x + static_cast<int>(shake.x), game_.y + static_cast<int>(shake.y), game_.w, game_.h};
  int width = 0, height = 0;
  SDL_GetRendererOutputSize(renderer_, &width, &height);
  // The game's sky is opaque: the window needs clearing only where bars or a shake show it, and
  // then the whole game screen is drawn again.
  if (view.x != 0 || view.y != 0 || view.w != width || view.h != height) {
    SDL_RenderSetViewport(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, kBars.r, kBars.g, kBars.b, kBars.a);
    SDL_RenderClear(renderer_);
    painter_->Forget();
  }
  SDL_RenderSetViewport(renderer_, &view);
  // A frame that shows what the last one did is neither drawn nor presented.
  if (painter_->Paint(engine)) SDL_RenderPresent(renderer_);
}

void GameWindow::SavePng(const std::filesystem::path& file) const {
  if (!surface_) throw FrontEndError("a picture can only be written from an off-screen run");
  if (const std::string error = WritePng(file, static_cast<const std::uint8_t*>(surface_->pixels), surface_->w, surface_->h,
                                         surface_->pitch);
      !error.empty())
    throw FrontEndError(error);
}

}  // namespace marble::desktop
