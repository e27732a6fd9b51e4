// The few window operations input needs, on whatever window the render backend opened.
#pragma once

#include <SDL.h>

namespace engine {

/// The game's window (the focused one, else the first that exists); nullptr in headless runs.
SDL_Window* FindGameWindow();
/// Switches between a window and desktop fullscreen; false without a window or when SDL refuses.
bool ToggleFullscreen(SDL_Window* window);
/// The drawable size in pixels (larger than the window size on high-DPI screens).
bool DrawableSize(SDL_Window* window, int& width, int& height);

}  // namespace engine
