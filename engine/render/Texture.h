// Pixels in memory (32-bit ARGB, straight alpha) that sprites, materials and glyph atlases draw
// from. Each render backend uploads its own GPU copy and re-uploads it when version() grows.
// A texture made from a file or a vector picture knows how to make its pixels again (its source):
// once a backend holds its copy, the texture lets its own go, and makes them again only when they
// are asked for (a screenshot's pixel read, a new renderer's upload). A texture whose pixels are
// edited (MarkChanged) forgets its source and keeps them.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/render/RenderTypes.h"
#include "engine/render/SdlHandles.h"

namespace engine {

class Texture : public std::enable_shared_from_this<Texture> {
 public:
  /// Makes the pixels of a texture again, as they were first made (ARGB8888, the texture's size).
  using PixelSource = std::function<SurfacePtr()>;

  /// A copy of the surface's pixels in the texture format; the caller keeps the surface. nullptr
  /// (and a log line) when the surface is null or cannot be converted.
  static std::shared_ptr<Texture> FromSurface(const SDL_Surface* surface, std::string name = {});
  /// Takes the surface, which must already be ARGB8888 (internal: rasterisers and atlases). With a
  /// source, which makes the same pixels, they can be let go once uploaded (see below).
  static std::shared_ptr<Texture> Adopt(SurfacePtr surface, std::string name = {}, PixelSource source = {});
  /// A transparent texture of this size; nullptr when a side is not positive.
  static std::shared_ptr<Texture> Create(int width, int height, std::string name = {});
  /// Any image SDL_image reads (PNG above all); nullptr and a log line on failure.
  static std::shared_ptr<Texture> LoadImage(const std::string& path);
  /// An SVG file rasterised by librsvg so the whole picture fills width x height pixels. When the
  /// file's root states its size in pixels, the pixels are made on the first surface() call (the
  /// null renderer never asks); a file that then fails to draw gives transparent pixels and a log
  /// line. nullptr for a side that is not positive or too long, or a file that cannot be read.
  static std::shared_ptr<Texture> LoadSVG(const std::string& path, int width, int height);

  /// Pixels made on first use, and again whenever they are asked for after ReleasePixels; nullptr
  /// when a side is not positive. A source that fails gives transparent pixels and a log line.
  static std::shared_ptr<Texture> FromSource(int width, int height, PixelSource source, std::string name = {});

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
  /// False while a texture with a source holds no pixels (not made yet, or released); exposed for
  /// tests and figures.
  bool hasPixels() const { return surface_ != nullptr; }
  /// True when the pixels can be made again, so ReleasePixels frees them.
  bool hasSource() const { return static_cast<bool>(source_); }
  /// The pixels were edited: they are kept from now on (the source would make the old ones).
  void MarkChanged() {
    source_ = nullptr;
    ++version_;
  }
  /// Frees the pixels when the source can make them again (a backend calls it once its own copy is
  /// up to date); true when freed. The texture's size, id and version stay.
  bool ReleasePixels() const;

  /// One pixel; (0, 0) is the top-left. Transparent black outside the texture.
  Pixel GetPixel(int x, int y) const;

 private:
  Texture(SurfacePtr surface, std::string name);

  // Pixels made on first use, and again after a release, by the source, with the size they have.
  mutable SurfacePtr surface_;
  mutable PixelSource source_;
  int width_ = 0;
  int height_ = 0;
  std::string name_;
  std::uint64_t id_;
  std::uint64_t version_ = 1;
};

}  // namespace engine
