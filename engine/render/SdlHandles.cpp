/*
 * Pairs each owning handle with the library call that frees its object, and creates blank
 * surfaces; unique_ptr does not run a deleter for a null handle.
 */
#include "engine/render/SdlHandles.h"

#include <SDL.h>
#include <SDL_ttf.h>

namespace engine {

void SurfaceDeleter::operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
void SdlTextureDeleter::operator()(SDL_Texture* t) const { SDL_DestroyTexture(t); }
void SdlRendererDeleter::operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
void SdlWindowDeleter::operator()(SDL_Window* w) const { SDL_DestroyWindow(w); }
void TtfFontDeleter::operator()(_TTF_Font* f) const { TTF_CloseFont(f); }

SurfacePtr CreateArgbSurface(int width, int height) {
  if (width <= 0 || height <= 0) return nullptr;
  SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
  // Zero sets all four channels, alpha included, so untouched pixels stay transparent.
  if (s) SDL_FillRect(s.get(), nullptr, 0);
  return s;
}

}  // namespace engine
