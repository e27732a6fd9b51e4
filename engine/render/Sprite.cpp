/*
 * Makes sprites from textures or SVG pictures and chooses the pixels each is drawn from. A bitmap
 * sprite answers with its one texture, while a vector sprite rounds both screen sides up to size
 * steps and looks for that pair in a short list ordered by last use. A miss there goes through
 * RasterCache, and the document is parsed only when its pixels have to be drawn. The list, its
 * pixel total and the parsed document are shared state that the lookups change.
 */
#include "engine/render/Sprite.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/Log.h"
#include "engine/render/RasterCache.h"
#include "engine/render/SizeSteps.h"
#include "engine/render/SvgDocument.h"
#include "engine/render/Texture.h"

namespace engine {

namespace {
// Sides of 4 pixels or less share one step. The top step must stay within SvgDocument::kMaxSide
// (8192), beyond which Rasterize returns null.
constexpr int kMinStep = 4;
constexpr int kMaxStep = 4096;

// The folder is cut off first so that a dot in a folder name is not taken for the extension:
// "art.v2/hero.idle.svg" gives "hero.idle".
std::string StemOf(const std::string& path) {
  const auto slash = path.find_last_of("/\\");
  std::string file = slash == std::string::npos ? path : path.substr(slash + 1);
  const auto dot = file.find_last_of('.');
  return dot == std::string::npos ? file : file.substr(0, dot);
}
}  // namespace

Sprite::~Sprite() = default;

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, Rect rect, Vec2 pivot, float pixelsPerUnit,
                                       std::string name) {
  if (!texture) return nullptr;
  std::shared_ptr<Sprite> s(new Sprite());
  // One side that is zero or negative replaces the whole rect, offset included. This reads the
  // texture's size, so it has to come before the move below.
  if (rect.width <= 0.0f || rect.height <= 0.0f) {
    rect = Rect{0.0f, 0.0f, static_cast<float>(texture->width()), static_cast<float>(texture->height())};
  }
  s->texture_ = std::move(texture);
  s->rect_ = rect;
  s->pivot_ = pivot;
  // size() divides by this value, so zero, a negative number or NaN becomes 100.
  s->pixelsPerUnit_ = pixelsPerUnit > 0.0f ? pixelsPerUnit : 100.0f;
  s->name_ = std::move(name);
  return s;
}

std::shared_ptr<Sprite> Sprite::LoadImage(const std::string& path, float pixelsPerUnit, Vec2 pivot) {
  auto tex = Texture::LoadImage(path);
  if (!tex) return nullptr;
  return Create(std::move(tex), {}, pivot, pixelsPerUnit, StemOf(path));
}

std::shared_ptr<Sprite> Sprite::LoadSVG(const std::string& path, float pixelsPerUnit, Vec2 pivot) {
  std::shared_ptr<Sprite> s(new Sprite());
  s->name_ = StemOf(path);
  double width = 0.0;
  double height = 0.0;
  if (SvgDocument::ReadDeclaredSize(path, width, height)) {
    s->rect_ = Rect{0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height)};
  } else {
    // Sizes the root does not state in pixels take the parser's reading.
    auto doc = SvgDocument::Load(path);
    if (!doc) return nullptr;
    s->rect_ = Rect{0.0f, 0.0f, static_cast<float>(doc->intrinsicWidth()), static_cast<float>(doc->intrinsicHeight())};
    s->svg_ = std::move(doc);
  }
  // When only the declared size was read, svg_ is still null and this path alone makes isVector()
  // true and lets Document() find the file.
  s->svgPath_ = path;
  s->pivot_ = pivot;
  s->pixelsPerUnit_ = pixelsPerUnit > 0.0f ? pixelsPerUnit : 100.0f;
  return s;
}

std::shared_ptr<Sprite> Sprite::FromSVGText(std::string_view text, std::string name, float pixelsPerUnit, Vec2 pivot) {
  std::shared_ptr<Sprite> s = FromDocument(SvgDocument::FromText(text, name), pixelsPerUnit, pivot);
  if (s) s->name_ = std::move(name);
  return s;
}

std::shared_ptr<Sprite> Sprite::FromDocument(std::shared_ptr<SvgDocument> doc, float pixelsPerUnit, Vec2 pivot) {
  if (!doc) return nullptr;
  std::shared_ptr<Sprite> s(new Sprite());
  s->rect_ = Rect{0.0f, 0.0f, static_cast<float>(doc->intrinsicWidth()), static_cast<float>(doc->intrinsicHeight())};
  s->svg_ = std::move(doc);
  s->pivot_ = pivot;
  s->pixelsPerUnit_ = pixelsPerUnit > 0.0f ? pixelsPerUnit : 100.0f;
  return s;
}

const SvgDocument* Sprite::Document() {
  // A failed parse is remembered, so later calls return null without reading the file or logging
  // again.
  if (svg_ || svgFailed_ || svgPath_.empty()) return svg_.get();
  svg_ = SvgDocument::Load(svgPath_);  // logs the failure
  svgFailed_ = svg_ == nullptr;
  return svg_.get();
}

std::shared_ptr<Texture> Sprite::texture() {
  if (texture_ || !isVector()) return texture_;
  const SvgDocument* doc = Document();
  if (doc == nullptr) return nullptr;
  const int w = std::max(1, static_cast<int>(std::lround(rect_.width)));
  const int h = std::max(1, static_cast<int>(std::lround(rect_.height)));
  // The callback shares ownership of the document and captures no `this`, so it still works after
  // the sprite is gone.
  std::shared_ptr<const SvgDocument> keep = svg_;
  texture_ = Texture::Adopt(doc->Rasterize(w, h), name_, [keep, w, h]() { return keep->Rasterize(w, h); });
  return texture_;
}

// For example, 100 pixels is 26.6 quarter octaves, rounded up to 27; 2^6.75 is 107.6, so the step
// is 108.
int Sprite::SizeStep(float pixels) { return QuarterOctaveStep(pixels, kMinStep, kMaxStep); }

std::shared_ptr<Texture> Sprite::Rasterisation(int width, int height, std::uint64_t frame) {
  // Stamps the entry and moves it to the front. Splicing relinks the node without copying, and
  // keeps the least recently used entry at the back, where trimming starts.
  auto use = [this, frame](std::list<Raster>::iterator it) {
    it->lastFrame = frame;
    if (it != rasters_.begin()) rasters_.splice(rasters_.begin(), rasters_, it);
    return rasters_.front().texture;
  };
  for (auto it = rasters_.begin(); it != rasters_.end(); ++it) {
    if (it->width == width && it->height == height) return use(it);
  }
  const long long pixels = static_cast<long long>(width) * height;
  // Two 2048 x 2048 entries fill the pixel budget exactly, so a further size counts as full long
  // before sixteen are kept.
  const bool full = rasters_.size() >= kKeptRasterisations || rasterPixels_ + pixels > kKeptPixels;
  // Only steps unused for a frame may make room; when every kept step is still being drawn, the
  // nearest one serves (the smallest that covers the size, else the largest).
  if (full && frame != 0 && rasters_.back().lastFrame + 1 >= frame) {
    auto best = rasters_.end();
    for (auto it = rasters_.begin(); it != rasters_.end(); ++it) {
      const bool covers = it->width >= width && it->height >= height;
      if (best == rasters_.end()) {
        best = it;
        continue;
      }
      const bool bestCovers = best->width >= width && best->height >= height;
      const long long area = static_cast<long long>(it->width) * it->height;
      const long long bestArea = static_cast<long long>(best->width) * best->height;
      // Covering beats not covering; between two that cover the smaller area wins, otherwise the
      // larger. For 128 x 128, kept squares of 108, 153 and 256 give 153, and squares of 91 and
      // 108 give 108.
      if ((covers && !bestCovers) || (covers == bestCovers && (covers ? area < bestArea : area > bestArea))) best = it;
    }
    return use(best);
  }
  // A large picture kept on disk by an earlier run is read rather than parsed and rasterised.
  SurfacePtr made = RasterCache::Get(svgPath_, width, height, [this, width, height]() -> SurfacePtr {
    const SvgDocument* doc = Document();
    return doc != nullptr ? doc->Rasterize(width, height) : nullptr;
  });
  if (!made) return nullptr;
  // Made again the same way once a backend has its copy: from the disk, or from the document,
  // which the sprite keeps once parsed (other sizes come from it).
  auto tex = Texture::Adopt(std::move(made), name_, [doc = svg_, path = svgPath_, width, height]() -> SurfacePtr {
    return RasterCache::Get(path, width, height, [&]() -> SurfacePtr {
      // `doc` is null if the sprite had not parsed its file when this callback was made. The file
      // is then parsed for this call alone and the sprite's svg_ is left as it was.
      std::shared_ptr<const SvgDocument> from = doc ? doc : SvgDocument::Load(path);
      return from ? from->Rasterize(width, height) : nullptr;
    });
  });
  if (!tex) return nullptr;
  rasters_.push_front(Raster{width, height, tex, frame});
  rasterPixels_ += pixels;
  // rasterPixels_ must equal the summed areas in the list, so each area is subtracted before its
  // entry goes. The newest entry stays even when it alone is over budget, as 4096 x 4096 is.
  while (rasters_.size() > 1 && (rasters_.size() > kKeptRasterisations || rasterPixels_ > kKeptPixels)) {
    rasterPixels_ -= static_cast<long long>(rasters_.back().width) * rasters_.back().height;
    rasters_.pop_back();
  }
  return tex;
}

std::shared_ptr<Texture> Sprite::TextureForScreenSize(float pixelWidth, float pixelHeight, Rect& region,
                                                     std::uint64_t frame) {
  if (!isVector()) {
    region = rect_;
    return texture_;
  }
  // The sides are stepped separately, so a stretched sprite gets its own pixels: 100 x 30 asks for
  // 108 x 32.
  const int w = SizeStep(pixelWidth);
  const int h = SizeStep(pixelHeight);
  auto tex = Rasterisation(w, h, frame);
  if (!tex) {
    // A failed rasterisation falls back to the picture's own size rather than drawing nothing.
    region = rect_;
    return texture();
  }
  region = Rect{0.0f, 0.0f, static_cast<float>(w), static_cast<float>(h)};
  return tex;
}

}  // namespace engine
