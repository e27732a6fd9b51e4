#include "engine/render/DirtyRegion.h"

#include <algorithm>
#include <limits>

namespace engine {

namespace {

// Two rectangles this close (the union wastes at most this many pixels) are drawn as one: a pass
// over the commands costs more than a few thousand pixels of fill.
constexpr std::int64_t kMergeSlack = 64 * 64;

std::int64_t Area(const SDL_Rect& r) { return static_cast<std::int64_t>(r.w) * r.h; }

SDL_Rect Union(const SDL_Rect& a, const SDL_Rect& b) {
  SDL_Rect u{};
  SDL_UnionRect(&a, &b, &u);
  return u;
}

// Pixels the union of a and b covers beyond a and b themselves (their overlap counts once).
std::int64_t Waste(const SDL_Rect& a, const SDL_Rect& b) {
  SDL_Rect overlap{};
  const std::int64_t shared = SDL_IntersectRect(&a, &b, &overlap) == SDL_TRUE ? Area(overlap) : 0;
  return Area(Union(a, b)) - Area(a) - Area(b) + shared;
}

}  // namespace

void DirtyRegion::Reset(int width, int height) {
  width_ = width;
  height_ = height;
  whole_ = false;
  count_ = 0;
}

void DirtyRegion::Add(const SDL_Rect& box) {
  if (whole_) return;
  const SDL_Rect target{0, 0, width_, height_};
  SDL_Rect r{};
  if (SDL_IntersectRect(&box, &target, &r) == SDL_FALSE) return;
  rects_[static_cast<std::size_t>(count_++)] = r;
  // Merge until no two rectangles overlap or lie close, and no more than kMaxRects are left.
  while (count_ > 1) {
    int bestA = 0;
    int bestB = 1;
    std::int64_t bestWaste = std::numeric_limits<std::int64_t>::max();
    bool overlapping = false;
    for (int a = 0; a < count_ && !overlapping; ++a) {
      for (int b = a + 1; b < count_ && !overlapping; ++b) {
        const SDL_Rect& ra = rects_[static_cast<std::size_t>(a)];
        const SDL_Rect& rb = rects_[static_cast<std::size_t>(b)];
        overlapping = SDL_HasIntersection(&ra, &rb) == SDL_TRUE;
        const std::int64_t w = overlapping ? 0 : Waste(ra, rb);
        if (overlapping || w < bestWaste) {
          bestWaste = w;
          bestA = a;
          bestB = b;
        }
      }
    }
    if (!overlapping && count_ <= kMaxRects && bestWaste > kMergeSlack) break;
    Merge(bestA, bestB);
  }
}

void DirtyRegion::Merge(int into, int from) {
  auto& a = rects_[static_cast<std::size_t>(into)];
  a = Union(a, rects_[static_cast<std::size_t>(from)]);
  rects_[static_cast<std::size_t>(from)] = rects_[static_cast<std::size_t>(count_ - 1)];
  --count_;
}

bool DirtyRegion::whole() const {
  if (whole_) return true;
  const std::int64_t all = static_cast<std::int64_t>(width_) * height_;
  return all > 0 && static_cast<double>(RectsArea()) > kWholeShare * static_cast<double>(all);
}

std::int64_t DirtyRegion::area() const { return whole() ? static_cast<std::int64_t>(width_) * height_ : RectsArea(); }

std::int64_t DirtyRegion::RectsArea() const {
  std::int64_t sum = 0;
  for (int i = 0; i < count_; ++i) sum += Area(rects_[static_cast<std::size_t>(i)]);
  return sum;
}

}  // namespace engine
