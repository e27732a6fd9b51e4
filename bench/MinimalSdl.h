// The least an SDL program does to show something: video and events up, a 1280 x 720 window with
// the renderer the game asks for (accelerated with vsync, else software), one cleared frame
// presented, everything closed again. The yardstick of the start-up figures, run in-process and as
// a program of its own (minimal_sdl).
#pragma once

#include <SDL.h>

namespace bench {

/// One window, one presented frame; false (SDL_GetError says why) when any step fails.
inline bool MinimalSdlFrame() {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return false;
  bool ok = false;
  if (SDL_Window* window = SDL_CreateWindow("minimal", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1280, 720,
                                            SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI)) {
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (renderer == nullptr) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (renderer != nullptr) {
      SDL_PumpEvents();
      SDL_SetRenderDrawColor(renderer, 40, 60, 90, 255);
      SDL_RenderClear(renderer);
      SDL_RenderPresent(renderer);
      ok = true;
      SDL_DestroyRenderer(renderer);
    }
    SDL_DestroyWindow(window);
  }
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  return ok;
}

}  // namespace bench
