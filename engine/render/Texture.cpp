#include "engine/render/Texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <atomic>

#include "engine/Log.h"
#include "engine/render/SvgDocument.h"

namespace engine {

namespace {
std::uint64_t NextTextureId() {
  static std::atomic<std::uint64_t> next{1};
  return next.fetch_add(1);
}
}  // namespace

Texture::Texture(SurfacePtr surface, std::string name)
    : surface_(std::move(surface)), name_(std::move(name)), id_(NextTextureId()) {
  if (surface_) {
    width_ = surface_->w;
    height_ = surface_->h;
  }
}

Texture::~Texture() = default;

std::shared_ptr<Texture> Texture::Adopt(SurfacePtr surface, std::string name) {
  if (!surface || surface->format->format != SDL_PIXELFORMAT_ARGB8888) {
    DebugLog("Texture: '" + name + "' has no ARGB8888 pixels; not created.");
    return nullptr;
  }
  return std::shared_ptr<Texture>(new Texture(std::move(surface), std::move(name)));
}

std::shared_ptr<Texture> Texture::FromSurface(const SDL_Surface* surface, std::string name) {
  if (surface == nullptr) {
    DebugLog("Texture: no surface for '" + name + "'.");
    return nullptr;
  }
  // SDL_ConvertSurfaceFormat only reads the source, though its signature is not const.
  SurfacePtr copy(SDL_ConvertSurfaceFormat(const_cast<SDL_Surface*>(surface), SDL_PIXELFORMAT_ARGB8888, 0));
  if (!copy) {
    DebugLog("Texture: cannot convert '" + name + "': " + SDL_GetError());
    return nullptr;
  }
  return Adopt(std::move(copy), std::move(name));
}

std::shared_ptr<Texture> Texture::Create(int width, int height, std::string name) {
  SurfacePtr s = CreateArgbSurface(width, height);
  if (!s) return nullptr;
  return Adopt(std::move(s), std::move(name));
}

std::shared_ptr<Texture> Texture::LoadImage(const std::string& path) {
  SurfacePtr loaded(IMG_Load(path.c_str()));
  if (!loaded) {
    DebugLog("Texture: cannot load '" + path + "': " + IMG_GetError());
    return nullptr;
  }
  return FromSurface(loaded.get(), path);
}

std::shared_ptr<Texture> Texture::LoadSVG(const std::string& path, int width, int height) {
  if (width <= 0 || height <= 0 || width > SvgDocument::kMaxSide || height > SvgDocument::kMaxSide) return nullptr;
  double declaredWidth = 0.0;
  double declaredHeight = 0.0;
  if (SvgDocument::ReadDeclaredSize(path, declaredWidth, declaredHeight)) {
    std::shared_ptr<Texture> lazy(new Texture(nullptr, path));
    lazy->pendingPath_ = path;
    lazy->width_ = width;
    lazy->height_ = height;
    return lazy;
  }
  auto doc = SvgDocument::Load(path);
  if (!doc) return nullptr;
  SurfacePtr s = doc->Rasterize(width, height);
  if (!s) return nullptr;
  return Adopt(std::move(s), path);
}

SDL_Surface* Texture::surface() const {
  if (!surface_ && !pendingPath_.empty()) {
    if (auto doc = SvgDocument::Load(pendingPath_)) surface_ = doc->Rasterize(width_, height_);
    if (!surface_) {
      DebugLog("Texture: cannot draw '" + pendingPath_ + "'; it stays transparent.");
      surface_ = CreateArgbSurface(width_, height_);
    }
  }
  return surface_.get();
}

int Texture::width() const { return width_; }
int Texture::height() const { return height_; }

Pixel Texture::GetPixel(int x, int y) const {
  const SDL_Surface* pixels = surface();
  if (pixels == nullptr) return {};
  if (x < 0 || y < 0 || x >= pixels->w || y >= pixels->h) return {};
  const auto* row = static_cast<const std::uint8_t*>(pixels->pixels) + static_cast<std::ptrdiff_t>(y) * pixels->pitch;
  const std::uint32_t v = reinterpret_cast<const std::uint32_t*>(row)[x];
  return Pixel{static_cast<std::uint8_t>(v >> 16), static_cast<std::uint8_t>(v >> 8), static_cast<std::uint8_t>(v),
               static_cast<std::uint8_t>(v >> 24)};
}

}  // namespace engine
