/*
 * Picks a window's renderer: the graphics card's if it proves real, else SDL's software one.
 * CreateWindowRenderer looks for a device node before it touches OpenGL, then reads the driver's
 * name from the new context and drops the renderer if that driver draws on the processor. A driver
 * named in SDL's hint skips both checks.
 */
#include "platform/desktop/renderer_choice.h"

#include <array>

namespace marble::desktop {

namespace {

constexpr unsigned kGlRenderer = 0x1F01;  // GL_RENDERER

// The driver's name for the renderer's OpenGL context; empty when it is not OpenGL.
std::string_view GlRendererName(SDL_Renderer* renderer) {
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer, &info) != 0 || !std::string_view(info.name).starts_with("opengl")) return {};
  if (!SDL_GL_GetCurrentContext()) return {};
  using GetString = const unsigned char* (*)(unsigned);
  // Looked up at run time, so nothing here links to OpenGL; the call needs the current context
  // checked above.
  const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  const unsigned char* name = getString ? getString(kGlRenderer) : nullptr;
  return name ? std::string_view(reinterpret_cast<const char*>(name)) : std::string_view();
}

}  // namespace

bool IsProcessorRasteriser(std::string_view glRenderer) {
  constexpr std::array<std::string_view, 3> kNames{"llvmpipe", "softpipe", "Software Rasterizer"};
  for (const std::string_view name : kNames)
    if (glRenderer.find(name) != std::string_view::npos) return true;
  return false;
}

bool HasGraphicsDevice(const std::filesystem::path& devices) {
  std::error_code error;
  if (std::filesystem::exists(devices / "nvidia0", error)) return true;
  // With an error code a missing folder does not throw; the loop simply has no entries.
  for (const auto& entry : std::filesystem::directory_iterator(devices / "dri", error)) {
    const std::string name = entry.path().filename().string();
    if (name.starts_with("card") || name.starts_with("renderD")) return true;
  }
  return false;
}

SDL_Renderer* CreateWindowRenderer(SDL_Window* window) {
  const char* named = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
  const bool choose = named == nullptr || *named == '\0';
  SDL_Renderer* renderer = nullptr;
  if (!choose || HasGraphicsDevice()) {
    renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (renderer && choose && IsProcessorRasteriser(GlRendererName(renderer))) {
      // It has to go before the second attempt, since SDL allows a window only one renderer.
      SDL_DestroyRenderer(renderer);
      renderer = nullptr;
    }
  }
  if (!renderer) {
    // The window's own pixels, not a texture that OpenGL would present again.
    if (choose) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  }
  return renderer;
}

}  // namespace marble::desktop
