/*
 * Builds textures either with their pixels in hand or with only a size and a source that makes
 * them later. Images and surfaces are converted to ARGB8888 and pass through Adopt, while
 * FromSource leaves the work to the first surface() call. From there surface() and ReleasePixels
 * form a cycle: one fills an empty surface_ from source_, the other empties it again while a
 * source remains. Both are const and work on mutable members, so a reader holding a const Texture
 * can trigger a file read.
 */
#include "engine/render/Texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <atomic>

#include "engine/Log.h"
#include "engine/render/RasterCache.h"
#include "engine/render/SvgDocument.h"

namespace engine {

namespace {
// Ids start at 1, and the atomic counter hands each caller a different one, even from several
// threads.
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

// The surface is taken by value, so a rejected one goes with the call. The source is stored
// unchecked; surface() tests what it makes when it runs.
std::shared_ptr<Texture> Texture::Adopt(SurfacePtr surface, std::string name, PixelSource source) {
  if (!surface || surface->format->format != SDL_PIXELFORMAT_ARGB8888) {
    DebugLog("Texture: '" + name + "' has no ARGB8888 pixels; not created.");
    return nullptr;
  }
  std::shared_ptr<Texture> texture(new Texture(std::move(surface), std::move(name)));
  texture->source_ = std::move(source);
  return texture;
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
  std::shared_ptr<Texture> texture = FromSurface(loaded.get(), path);
  if (texture) {
    // The file is read again only if the pixels are asked for after a backend took its copy.
    const int w = texture->width_;
    const int h = texture->height_;
    // Captures the path and size by value, not the texture, which would otherwise keep itself
    // alive through its own source. The size check refuses a file replaced on disk by a picture of
    // other dimensions, since callers already rely on width() and height().
    texture->source_ = [path, w, h]() -> SurfacePtr {
      SurfacePtr again(IMG_Load(path.c_str()));
      if (!again) return nullptr;
      SurfacePtr argb(SDL_ConvertSurfaceFormat(again.get(), SDL_PIXELFORMAT_ARGB8888, 0));
      if (!argb || argb->w != w || argb->h != h) return nullptr;
      return argb;
    };
  }
  return texture;
}

std::shared_ptr<Texture> Texture::FromSource(int width, int height, PixelSource source, std::string name) {
  if (width <= 0 || height <= 0 || !source) return nullptr;
  std::shared_ptr<Texture> texture(new Texture(nullptr, std::move(name)));
  texture->width_ = width;
  texture->height_ = height;
  texture->source_ = std::move(source);
  return texture;
}

std::shared_ptr<Texture> Texture::LoadSVG(const std::string& path, int width, int height) {
  if (width <= 0 || height <= 0 || width > SvgDocument::kMaxSide || height > SvgDocument::kMaxSide) return nullptr;
  double declaredWidth = 0.0;
  double declaredHeight = 0.0;
  // With a declared size nothing is drawn yet, and a failure shows only in surface(). Without one
  // the document is parsed and rasterised before returning, so a failure gives the caller nullptr.
  const bool declared = SvgDocument::ReadDeclaredSize(path, declaredWidth, declaredHeight);
  std::shared_ptr<SvgDocument> parsed;
  if (!declared) {
    // Sizes the root does not state in pixels: the file is parsed now, so one that cannot be read
    // gives no texture.
    parsed = SvgDocument::Load(path);
    if (!parsed) return nullptr;
  }
  auto source = [path, width, height]() -> SurfacePtr {
    // Read from the disk when an earlier run kept the picture, else parsed again: the document is
    // not kept between them.
    return RasterCache::Get(path, width, height, [&]() -> SurfacePtr {
      std::shared_ptr<SvgDocument> doc = SvgDocument::Load(path);
      return doc ? doc->Rasterize(width, height) : nullptr;
    });
  };
  if (parsed) {
    SurfacePtr s = RasterCache::Get(path, width, height, [&]() { return parsed->Rasterize(width, height); });
    if (!s) return nullptr;
    return Adopt(std::move(s), path, std::move(source));
  }
  return FromSource(width, height, std::move(source), path);
}

SDL_Surface* Texture::surface() const {
  if (!surface_ && source_) {
    surface_ = source_();
    // A result of the wrong size or format is dropped and handled like a failed source, because
    // GetPixel reads 32-bit ARGB values.
    if (surface_ && (surface_->w != width_ || surface_->h != height_ ||
                     surface_->format->format != SDL_PIXELFORMAT_ARGB8888)) {
      surface_.reset();
    }
    if (!surface_) {
      DebugLog("Texture: cannot make the pixels of '" + name_ + "'; it stays transparent.");
      surface_ = CreateArgbSurface(width_, height_);
      // Transparent pixels are what this texture shows from now on; they are not made again.
      source_ = nullptr;
    }
  }
  return surface_.get();
}

bool Texture::ReleasePixels() const {
  // Without a source these pixels are the sole copy, so they stay. That is also the case after
  // MarkChanged or a failed source, which both clear source_.
  if (!source_ || !surface_) return false;
  surface_.reset();
  return true;
}

int Texture::width() const { return width_; }
int Texture::height() const { return height_; }

Pixel Texture::GetPixel(int x, int y) const {
  const SDL_Surface* pixels = surface();
  if (pixels == nullptr) return {};
  if (x < 0 || y < 0 || x >= pixels->w || y >= pixels->h) return {};
  // Rows are stepped in bytes by pitch, which can exceed width * 4. The value is then split by
  // shifts: 0x80FF4000 gives red 255, green 64, blue 0, alpha 128.
  const auto* row = static_cast<const std::uint8_t*>(pixels->pixels) + static_cast<std::ptrdiff_t>(y) * pixels->pitch;
  const std::uint32_t v = reinterpret_cast<const std::uint32_t*>(row)[x];
  return Pixel{static_cast<std::uint8_t>(v >> 16), static_cast<std::uint8_t>(v >> 8), static_cast<std::uint8_t>(v),
               static_cast<std::uint8_t>(v >> 24)};
}

}  // namespace engine
