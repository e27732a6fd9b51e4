// Owning handles for the SDL and SDL_ttf objects the renderer keeps, so each is freed exactly once.
// Internal to engine/render.
#pragma once

#include <memory>

struct SDL_Surface;
struct SDL_Texture;
struct SDL_Renderer;
struct SDL_Window;
struct _TTF_Font;

namespace engine {

struct SurfaceDeleter {
  void operator()(SDL_Surface* s) const;
};
struct SdlTextureDeleter {
  void operator()(SDL_Texture* t) const;
};
struct SdlRendererDeleter {
  void operator()(SDL_Renderer* r) const;
};
struct SdlWindowDeleter {
  void operator()(SDL_Window* w) const;
};
struct TtfFontDeleter {
  void operator()(_TTF_Font* f) const;
};

using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;
using SdlTexturePtr = std::unique_ptr<SDL_Texture, SdlTextureDeleter>;
using SdlRendererPtr = std::unique_ptr<SDL_Renderer, SdlRendererDeleter>;
using SdlWindowPtr = std::unique_ptr<SDL_Window, SdlWindowDeleter>;
using TtfFontPtr = std::unique_ptr<_TTF_Font, TtfFontDeleter>;

/// A new 32-bit ARGB surface (straight alpha, cleared to transparent); null on failure.
SurfacePtr CreateArgbSurface(int width, int height);

}  // namespace engine
