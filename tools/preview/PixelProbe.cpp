/*
 * Decodes an image file once into a fixed four-byte layout and then answers pixel lookups from
 * that memory.
 */
#include "PixelProbe.h"

#include <SDL.h>
#include <SDL_image.h>

namespace preview {

void PixelProbe::SurfaceDeleter::operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }

bool PixelProbe::Open(const std::string& path, std::string* error) {
  // Held by the owner type at once, so the decoded surface is freed on each return.
  std::unique_ptr<SDL_Surface, SurfaceDeleter> loaded(IMG_Load(path.c_str()));
  if (!loaded) {
    if (error != nullptr) *error = "cannot read '" + path + "': " + IMG_GetError();
    return false;
  }
  // One known byte order, whatever the file stored (palette, RGB, grey).
  surface_.reset(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
  if (!surface_) {
    if (error != nullptr) *error = "cannot convert '" + path + "': " + SDL_GetError();
    return false;
  }
  return true;
}

std::optional<Rgba> PixelProbe::At(int x, int y) const {
  // Covers a failed Open as well, since surface_ is then null.
  if (!surface_ || x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) return std::nullopt;
  // Rows are stepped by pitch, which may exceed width times 4 through padding. Widening before the
  // multiplication avoids int overflow.
  const auto* row = static_cast<const std::uint8_t*>(surface_->pixels) + static_cast<std::ptrdiff_t>(y) * surface_->pitch;
  const std::uint8_t* p = row + static_cast<std::ptrdiff_t>(x) * 4;
  return Rgba{p[0], p[1], p[2], p[3]};
}

int PixelProbe::width() const { return surface_ ? surface_->w : 0; }
int PixelProbe::height() const { return surface_ ? surface_->h : 0; }

}  // namespace preview
