// A picture to draw: a region of a texture with a pivot and a pixels-per-unit scale. A sprite made
// from an SVG file keeps the vector document and hands out pixels made for the size it covers on
// screen (cached by size step), so art stays sharp at any window size. The document is parsed when
// pixels are first asked for: a sprite that is never drawn (every sprite under the null renderer)
// costs a look at its file's root element for its size.
#pragma once

#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <string_view>

#include "engine/Math.h"
#include "engine/render/RenderTypes.h"

namespace engine {

class SvgDocument;

class Sprite {
 public:
  /// A region of `texture` (pixels, origin top-left; an empty rect means the whole texture).
  /// `pivot` is the point the sprite is placed by, 0..1 from the bottom-left of the region.
  static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture, Rect rect = {}, Vec2 pivot = {0.5f, 0.5f},
                                        float pixelsPerUnit = 100.0f, std::string name = {});
  /// A PNG (or any image SDL_image reads) as one sprite; nullptr on failure.
  static std::shared_ptr<Sprite> LoadImage(const std::string& path, float pixelsPerUnit = 100.0f,
                                           Vec2 pivot = {0.5f, 0.5f});
  /// An SVG file as one sprite; its rect is the picture's own size at 96 dpi. nullptr on failure.
  /// When the root element declares its size in pixels, the file is parsed on the first draw
  /// instead (a file that then fails to parse draws nothing, with one log line).
  static std::shared_ptr<Sprite> LoadSVG(const std::string& path, float pixelsPerUnit = 100.0f,
                                         Vec2 pivot = {0.5f, 0.5f});
  /// An SVG document held in memory as one sprite named `name`; nullptr when it does not parse.
  static std::shared_ptr<Sprite> FromSVGText(std::string_view text, std::string name, float pixelsPerUnit = 100.0f,
                                             Vec2 pivot = {0.5f, 0.5f});

  ~Sprite();
  Sprite(const Sprite&) = delete;
  Sprite& operator=(const Sprite&) = delete;

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  /// The region in source pixels (for an SVG sprite: its own size).
  const Rect& rect() const { return rect_; }
  Vec2 pivot() const { return pivot_; }
  float pixelsPerUnit() const { return pixelsPerUnit_; }
  /// Size in world units: rect / pixelsPerUnit.
  Vec2 size() const { return {rect_.width / pixelsPerUnit_, rect_.height / pixelsPerUnit_}; }
  /// True when the pixels come from an SVG document.
  bool isVector() const { return svg_ != nullptr || !svgPath_.empty(); }
  /// True once the SVG document has been parsed (false for a bitmap sprite); exposed for tests.
  bool isParsed() const { return svg_ != nullptr; }

  /// The pixels at the sprite's own size (an SVG sprite rasterises them on first use).
  std::shared_ptr<Texture> texture();

  /// Pixels for drawing the sprite over about `pixelWidth` x `pixelHeight` screen pixels, and the
  /// region of them to draw. A bitmap sprite always answers its own texture; an SVG sprite answers
  /// a rasterisation of the next size step up, made once per step. `frame` counts drawn frames:
  /// when the kept steps are all in use in recent frames, the nearest kept one is answered instead
  /// of a new one, so a frame full of different sizes never rasterises on every draw.
  std::shared_ptr<Texture> TextureForScreenSize(float pixelWidth, float pixelHeight, Rect& region,
                                                std::uint64_t frame = 0);

  /// The size step (pixels) a side of this many screen pixels is drawn from; exposed for tests.
  static int SizeStep(float pixels);
  /// How many rasterisations an SVG sprite keeps, and how many pixels they may hold together.
  static constexpr std::size_t kKeptRasterisations = 16;
  static constexpr long long kKeptPixels = 8ll * 1024 * 1024;

 private:
  Sprite() = default;
  static std::shared_ptr<Sprite> FromDocument(std::shared_ptr<SvgDocument> doc, float pixelsPerUnit, Vec2 pivot);
  // The parsed document, parsing it on the first call; nullptr when it cannot be read.
  const SvgDocument* Document();
  std::shared_ptr<Texture> Rasterisation(int width, int height, std::uint64_t frame);

  struct Raster {
    int width = 0;
    int height = 0;
    std::shared_ptr<Texture> texture;
    std::uint64_t lastFrame = 0;
  };

  std::shared_ptr<Texture> texture_;
  std::shared_ptr<SvgDocument> svg_;
  std::string svgPath_;  // the file of a vector sprite, parsed into svg_ on first use
  bool svgFailed_ = false;
  std::list<Raster> rasters_;  // most recently used first
  long long rasterPixels_ = 0;
  Rect rect_;
  Vec2 pivot_{0.5f, 0.5f};
  float pixelsPerUnit_ = 100.0f;
  std::string name_;
};

}  // namespace engine
