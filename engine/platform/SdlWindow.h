// The few window operations input needs, on the window the render backend opened.
#pragma once

#include <SDL.h>

namespace engine {

class RenderBackend;

/// The window `renderer` draws into; nullptr in headless runs.
SDL_Window* GameWindow(const RenderBackend& renderer);
/// Switches between a window and desktop fullscreen; false without a window or when SDL refuses.
bool ToggleFullscreen(RenderBackend& renderer);
/// The drawable size in pixels (larger than the window size on high-DPI screens).
bool DrawableSize(SDL_Window* window, int& width, int& height);
/// Asks the system for the screen's real pixels rather than a blurry upscale of a low-density
/// window (Windows' per-monitor awareness; X11, Wayland and macOS follow the window's high-DPI
/// flag). Call it before SDL's video starts.
void AskForHighDensityPixels();

}  // namespace engine
