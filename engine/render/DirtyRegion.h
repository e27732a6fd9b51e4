// The part of a frame that must be drawn again: a few rectangles of target pixels, or the whole
// target. Boxes are added one by one; overlapping ones merge, and past kMaxRects the two whose
// merge adds the least area become one, so the region stays a short list however many boxes a frame
// changes. Internal to engine/render.
#pragma once

#include <SDL.h>

#include <array>
#include <cstdint>

namespace engine {

class DirtyRegion {
 public:
  /// Rectangles kept at most: each costs a pass over the frame's commands when it is drawn.
  static constexpr int kMaxRects = 4;
  /// Past this share of the target the region is the whole target: drawing a few rectangles then
  /// costs about what one whole frame does.
  static constexpr double kWholeShare = 0.6;

  /// Empties the region for a target of this size.
  void Reset(int width, int height);
  /// Adds a box (target pixels, y down); the part outside the target is dropped, an empty box adds
  /// nothing.
  void Add(const SDL_Rect& box);
  /// The whole target, whatever was added before or after.
  void MarkWhole() { whole_ = true; }

  /// True when the whole target must be drawn (marked, or the rectangles cover most of it).
  bool whole() const;
  /// Nothing changed.
  bool empty() const { return !whole_ && count_ == 0; }
  int count() const { return count_; }
  const SDL_Rect& rect(int i) const { return rects_[static_cast<std::size_t>(i)]; }
  /// Pixels the region covers (the target's when whole); rectangles never overlap by then.
  std::int64_t area() const;

 private:
  void Merge(int into, int from);
  std::int64_t RectsArea() const;

  int width_ = 0;
  int height_ = 0;
  bool whole_ = false;
  int count_ = 0;
  // One spare for the box being added before the list is brought back to kMaxRects.
  std::array<SDL_Rect, kMaxRects + 1> rects_{};
};

}  // namespace engine
