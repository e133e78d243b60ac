#include "platform/desktop/game_window.h"

#include <algorithm>
#include <chrono>
#include <cstdint>

#include "platform/desktop/png_file.h"
#include "platform/desktop/renderer_choice.h"
#include "platform/desktop/sdl_error.h"
#include "platform/prefs.h"

namespace marble::desktop {

namespace {
constexpr SDL_Color kBars{43, 58, 85, 255};  // behind the game when the renderer cannot blur it
// What a frame may spend painting new textures, of the 50 ms no frame should take.
constexpr std::chrono::milliseconds kPaintBudget{20};

// The app may not come back from the background: what the player did so far goes to disk now.
void GoToBackground(engine::Engine& engine) {
  engine.SetPause(true);
  engine::PlayerPrefs::Plain().FlushSoon();
}
}  // namespace

GameWindow::GameWindow(const WindowSettings& settings)
    : windowedWidth_(settings.width), windowedHeight_(settings.height) {
  if (settings.offscreen) {
    // The pixel format of a desktop window's surface, so that off-screen pictures cost what a window does.
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, settings.width, settings.height, 32, SDL_PIXELFORMAT_RGB888);
    if (!surface_) ThrowSdlError("cannot make an off-screen picture of " + std::to_string(settings.width) + " x " +
                                 std::to_string(settings.height) + " pixels");
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
    if (!renderer_) ThrowSdlError("cannot draw off-screen");
  } else {
    window_ = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, settings.width,
                               settings.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_HIDDEN);
    if (!window_) ThrowSdlError("cannot open the window");
    renderer_ = CreateWindowRenderer(window_);
    if (!renderer_) {
      SDL_DestroyWindow(window_);
      ThrowSdlError("cannot draw in the window");
    }
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer_, &info) == 0) vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    if (settings.fullscreen) SetFullscreen(true);
    SDL_ShowWindow(window_);
  }
  painter_ = std::make_unique<ScenePainter>(renderer_);
  // A window paints a new level's textures over a few frames rather than stall on one; an
  // off-screen picture is the same on every run.
  if (!settings.offscreen) painter_->SetPaintBudget(kPaintBudget);
  backdrop_ = std::make_unique<Backdrop>(renderer_);
  int width = 0, height = 0;
  SDL_GetRendererOutputSize(renderer_, &width, &height);
  fit_ = Presentation::Fit(width, height);
}

GameWindow::~GameWindow() {
  painter_.reset();  // its textures belong to the renderer
  backdrop_.reset();
  SDL_DestroyRenderer(renderer_);
  if (surface_) SDL_FreeSurface(surface_);
  if (window_) SDL_DestroyWindow(window_);
}

void GameWindow::SetFullscreen(bool fullscreen) {
  if (!window_ || fullscreen == fullscreen_) return;
  fullscreen_ = fullscreen;
  if (fullscreen) {
    // The window is moved over the whole screen first: without a window manager nobody else would,
    // and the game would draw a screen-sized picture into a small window.
    SDL_Rect screen{0, 0, windowedWidth_, windowedHeight_};
    SDL_GetDisplayBounds(std::max(0, SDL_GetWindowDisplayIndex(window_)), &screen);
    SDL_SetWindowBordered(window_, SDL_FALSE);
    SDL_SetWindowPosition(window_, screen.x, screen.y);
    SDL_SetWindowSize(window_, screen.w, screen.h);
    SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
  } else {
    SDL_SetWindowFullscreen(window_, 0);
    SDL_SetWindowBordered(window_, SDL_TRUE);
    SDL_SetWindowSize(window_, windowedWidth_, windowedHeight_);
    SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
  }
}

void GameWindow::RememberWindowedSize() {
  if (!window_ || fullscreen_ || (SDL_GetWindowFlags(window_) & (SDL_WINDOW_MAXIMIZED | SDL_WINDOW_MINIMIZED))) return;
  SDL_GetWindowSize(window_, &windowedWidth_, &windowedHeight_);
}

void GameWindow::Refit(engine::Engine& engine, Events& events) {
  int width = 0, height = 0;
  SDL_GetRendererOutputSize(renderer_, &width, &height);
  const Presentation fit = Presentation::Fit(width, height);
  const bool gameResized = fit.game().width != fit_.game().width || fit.game().height != fit_.game().height;
  fit_ = fit;
  if (!gameResized) return;
  engine.SetScreenSize(fit_.game().width, fit_.game().height);
  painter_->ScreenResized();
  events.resized = true;
}

GameWindow::Events GameWindow::Pump(engine::Engine& engine) {
  Events events;
  SDL_Event event;
  while (SDL_PollEvent(&event)) Handle(event, engine, events);
  while (minimized_ && !events.quit)
    if (SDL_WaitEventTimeout(&event, 250)) Handle(event, engine, events);
  return events;
}

void GameWindow::HandleKey(const SDL_KeyboardEvent& key, engine::Engine& engine) {
  if (key.repeat) return;
  const SDL_Keycode code = key.keysym.sym;
  const bool alt = (key.keysym.mod & KMOD_ALT) != 0;
  if (code == SDLK_F11 || (alt && (code == SDLK_RETURN || code == SDLK_KP_ENTER)))
    SetFullscreen(!fullscreen_);
  else if (code == SDLK_ESCAPE || code == SDLK_AC_BACK)
    engine.PressBack();
}

void GameWindow::Handle(const SDL_Event& event, engine::Engine& engine, Events& events) {
  switch (event.type) {
    case SDL_QUIT: events.quit = true; break;
    case SDL_APP_WILLENTERBACKGROUND: GoToBackground(engine); break;
    case SDL_APP_DIDENTERFOREGROUND: engine.SetPause(false); break;
    case SDL_KEYDOWN: HandleKey(event.key, engine); break;
    case SDL_WINDOWEVENT:
      switch (event.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          RememberWindowedSize();
          Refit(engine, events);
          break;
        case SDL_WINDOWEVENT_EXPOSED: painter_->Forget(); break;  // what was shown may be gone
        case SDL_WINDOWEVENT_FOCUS_GAINED: engine.SetFocus(true); break;
        case SDL_WINDOWEVENT_FOCUS_LOST: engine.SetFocus(false); break;
        case SDL_WINDOWEVENT_MINIMIZED:
          if (!minimized_) GoToBackground(engine);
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
        engine.PointerDown(fit_.ToGame(static_cast<float>(event.button.x), static_cast<float>(event.button.y)));
      break;
    case SDL_MOUSEMOTION:
      if (event.motion.which != SDL_TOUCH_MOUSEID)
        engine.PointerMove(fit_.ToGame(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)));
      break;
    case SDL_MOUSEBUTTONUP:
      if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT)
        engine.PointerUp(fit_.ToGame(static_cast<float>(event.button.x), static_cast<float>(event.button.y)));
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
      const engine::Vec2 at = fit_.ToGame(event.tfinger.x * static_cast<float>(fit_.windowWidth()),
                                          event.tfinger.y * static_cast<float>(fit_.windowHeight()));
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
  const PixelRect& game = fit_.game();
  const SDL_Rect at{game.x + static_cast<int>(shake.x), game.y + static_cast<int>(shake.y), game.width, game.height};
  bool madeTarget = false;
  if (fit_.HasBars() && backdrop_->FrameTarget(game.width, game.height, madeTarget)) {
    // The game is drawn into a picture of its own, which also gives the blurred bars.
    SDL_RenderSetViewport(renderer_, nullptr);
    if (madeTarget || !framed_) painter_->Forget();
    framed_ = true;
    const bool painted = painter_->Paint(engine);
    const bool moved = at.x != lastAt_.x || at.y != lastAt_.y;
    lastAt_ = at;
    // A frame like the last one, in the same place, leaves the window as it is.
    if (!painted && !moved) {
      SDL_SetRenderTarget(renderer_, nullptr);
      return;
    }
    backdrop_->Present(fit_, at);
    SDL_RenderPresent(renderer_);
    return;
  }
  if (framed_) painter_->Forget();  // the window itself holds no frame yet
  framed_ = false;
  // The game's sky is opaque: the window needs clearing only where bars or a shake show it, and
  // then the whole game screen is drawn again.
  if (at.x != 0 || at.y != 0 || at.w != fit_.windowWidth() || at.h != fit_.windowHeight()) {
    SDL_RenderSetViewport(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, kBars.r, kBars.g, kBars.b, kBars.a);
    SDL_RenderClear(renderer_);
    painter_->Forget();
  }
  SDL_RenderSetViewport(renderer_, &at);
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
