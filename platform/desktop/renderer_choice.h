#pragma once
// Which of SDL's renderers draws a window.

#include <SDL.h>

#include <filesystem>
#include <string_view>

namespace marble::desktop {

// Whether an OpenGL driver of this name draws on the processor (Mesa's llvmpipe, softpipe, swrast).
bool IsProcessorRasteriser(std::string_view glRenderer);

// Whether the device folder holds a graphics card's node (a DRM card or render node, or NVIDIA's).
bool HasGraphicsDevice(const std::filesystem::path& devices = "/dev");

// A renderer for the window: the graphics card's, with vsync, where there is one, else SDL's own
// software renderer. OpenGL drawn on the processor counts as none: SDL's software renderer draws
// the same pictures into the window's own pixels, and the driver's shader compiler and queues cost
// the process twice the game's memory; on a machine with no graphics card OpenGL is not even
// tried, since its driver stays loaded once it is. A renderer the player names (SDL_RENDER_DRIVER)
// is kept.
// Null when none can draw, with SDL's error set.
SDL_Renderer* CreateWindowRenderer(SDL_Window* window);

}  // namespace marble::desktop
