#include "engine/platform/SdlWindow.h"

#include "engine/render/RenderBackend.h"

namespace engine {

SDL_Window* GameWindow(const RenderBackend& renderer) {
  const unsigned id = renderer.windowId();
  return id != 0 ? SDL_GetWindowFromID(id) : nullptr;
}

bool ToggleFullscreen(RenderBackend& renderer) { return renderer.SetFullscreen(!renderer.fullscreen()); }

void AskForHighDensityPixels() {
  SDL_SetHint(SDL_HINT_WINDOWS_DPI_AWARENESS, "permonitorv2");
  // Window sizes stay in screen units there too, so a 1280x720 window is as large on every screen.
  SDL_SetHint(SDL_HINT_WINDOWS_DPI_SCALING, "1");
}

bool DrawableSize(SDL_Window* window, int& width, int& height) {
  if (window == nullptr) return false;
  SDL_GetWindowSizeInPixels(window, &width, &height);
  return width > 0 && height > 0;
}

}  // namespace engine
