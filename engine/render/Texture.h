// Pixels in memory (32-bit ARGB, straight alpha) that sprites, materials and glyph atlases draw
// from. Each render backend uploads its own GPU copy and re-uploads it when version() grows.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/render/RenderTypes.h"
#include "engine/render/SdlHandles.h"

namespace engine {

class Texture : public std::enable_shared_from_this<Texture> {
 public:
  /// A copy of the surface's pixels in the texture format; the caller keeps the surface. nullptr
  /// (and a log line) when the surface is null or cannot be converted.
  static std::shared_ptr<Texture> FromSurface(const SDL_Surface* surface, std::string name = {});
  /// Takes the surface, which must already be ARGB8888 (internal: rasterisers and atlases).
  static std::shared_ptr<Texture> Adopt(SurfacePtr surface, std::string name = {});
  /// A transparent texture of this size; nullptr when a side is not positive.
  static std::shared_ptr<Texture> Create(int width, int height, std::string name = {});
  /// Any image SDL_image reads (PNG above all); nullptr and a log line on failure.
  static std::shared_ptr<Texture> LoadImage(const std::string& path);
  /// An SVG file rasterised by librsvg so the whole picture fills width x height pixels. When the
  /// file's root states its size in pixels, the pixels are made on the first surface() call (the
  /// null renderer never asks); a file that then fails to draw gives transparent pixels and a log
  /// line. nullptr for a side that is not positive or too long, or a file that cannot be read.
  static std::shared_ptr<Texture> LoadSVG(const std::string& path, int width, int height);

  ~Texture();
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  int width() const;
  int height() const;
  const std::string& name() const { return name_; }
  /// Unique for the life of the process (backends key their GPU copies by it, never by address).
  std::uint64_t id() const { return id_; }
  /// Grows whenever the pixels change (MarkChanged).
  std::uint64_t version() const { return version_; }

  /// The pixels, ARGB8888. Edit them, then call MarkChanged.
  SDL_Surface* surface() const;
  /// False while a texture loaded from SVG has not made its pixels yet; exposed for tests.
  bool hasPixels() const { return surface_ != nullptr; }
  void MarkChanged() { ++version_; }

  /// One pixel; (0, 0) is the top-left. Transparent black outside the texture.
  Pixel GetPixel(int x, int y) const;

 private:
  Texture(SurfacePtr surface, std::string name);

  // Pixels made on first use (an SVG texture), with the size they will have.
  mutable SurfacePtr surface_;
  std::string pendingPath_;
  int width_ = 0;
  int height_ = 0;
  std::string name_;
  std::uint64_t id_;
  std::uint64_t version_ = 1;
};

}  // namespace engine
