#include "engine/platform/SdlWindow.h"

#include <string>

#include "engine/Log.h"

namespace engine {

namespace {
// SDL numbers windows from 1; the game opens one, so a short scan finds it.
constexpr Uint32 kMaxWindowId = 16;
}  // namespace

SDL_Window* FindGameWindow() {
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return nullptr;
  if (SDL_Window* w = SDL_GetKeyboardFocus()) return w;
  if (SDL_Window* w = SDL_GetMouseFocus()) return w;
  for (Uint32 id = 1; id <= kMaxWindowId; ++id) {
    if (SDL_Window* w = SDL_GetWindowFromID(id)) return w;
  }
  return nullptr;
}

bool ToggleFullscreen(SDL_Window* window) {
  if (window == nullptr) return false;
  const bool full = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) != 0;
  if (SDL_SetWindowFullscreen(window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
    DebugLog(std::string("Fullscreen switch refused: ") + SDL_GetError());
    return false;
  }
  return true;
}

bool DrawableSize(SDL_Window* window, int& width, int& height) {
  if (window == nullptr) return false;
  SDL_GetWindowSizeInPixels(window, &width, &height);
  return width > 0 && height > 0;
}

}  // namespace engine
