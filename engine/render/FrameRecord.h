// One frame's drawing as the list of SDL commands it takes, so that a frame that would draw exactly
// what the last one drew is not drawn again: a still menu then costs the processor (and a software
// rasteriser behind the window) next to nothing until something on it changes, and a frame that
// changes a part of the picture can be drawn over the last one in that part only. Internal to
// engine/render.
#pragma once

#include <SDL.h>

#include <cstddef>
#include <utility>
#include <vector>

namespace engine {

class DirtyRegion;

class FrameRecord {
 public:
  /// Empties the record for a new frame of a target of this size.
  void Begin(int width, int height);
  /// The whole target in one colour, whatever the clip.
  void ClearTarget(SDL_Color color);
  /// Limits what follows to `rect`; null lifts the limit.
  void SetClip(const SDL_Rect* rect);
  /// A rectangle of one colour: by default opaque (the colour replaces what is there); blended, it
  /// lies over what is there as its alpha says.
  void Fill(const SDL_Rect& rect, SDL_Color color, SDL_BlendMode blend = SDL_BLENDMODE_NONE);
  /// Triangles of one texture (null: untextured, blended by their vertex colours). `blend` is the
  /// texture's mode: none for opaque pixels under opaque vertex colours, which replace what is
  /// there just as blending them would, at less cost.
  void Geometry(SDL_Texture* texture, const std::vector<SDL_Vertex>& vertices, const std::vector<int>& indices,
                SDL_BlendMode blend = SDL_BLENDMODE_BLEND);
  /// The last Geometry or Fill command paints every pixel of `rect` opaque: the fills before it
  /// whose pixels it all paints over (within the clip in force) are dropped, since nothing of them
  /// would show. The opening clear stays, as a frame drawn in part starts from it.
  void PaintedOver(const SDL_Rect& rect);

  /// Sends the commands to `renderer`, in order.
  void Submit(SDL_Renderer* renderer) const;
  /// Same target size, same commands with the same numbers. A texture counts by its SDL handle:
  /// whether its pixels changed in between is for the caller to know.
  bool SameAs(const FrameRecord& other) const;
  /// As SameAs, except that a vertex may lie up to `pixels` away from its place in `other` (each
  /// way); its colour and texture coordinates must still be the same. Compared with the frame on the
  /// screen, motion too small to show is not drawn, and motion that adds up is drawn once it shows.
  bool WithinOf(const FrameRecord& other, float pixels) const;
  /// Pixels the frame's commands cover, added up (each command's box; the opening clear counts
  /// once), in whole targets: about the fill a whole draw of the frame costs.
  double fillScreens() const {
    const double all = static_cast<double>(width_) * static_cast<double>(height_);
    return all > 0.0 ? static_cast<double>(fill_) / all : 0.0;
  }
  int width() const { return width_; }
  int height() const { return height_; }
  /// Geometry commands recorded (SDL_RenderGeometry calls a Submit makes).
  int geometryCount() const { return geometryCount_; }

  /// Adds to `region` every part of the target where this frame may differ from `shown`: the boxes
  /// (old and new) of the commands that were added, removed, moved or changed, and of those that
  /// draw a texture in `newPixels` (textures whose pixels changed since `shown` was drawn). A
  /// command changed in place (the same texture, the same clip and as many corners) adds only its
  /// triangles that changed. The whole target when the size or the opening clear differs, or when
  /// the frames differ in too many commands to pair them.
  void AddChanges(const FrameRecord& shown, const std::vector<SDL_Texture*>& newPixels, DirtyRegion& region) const;
  /// Sends the commands to `renderer` in order, limited to `area` (target pixels, y down): those
  /// whose box misses it are left out. Over a target that holds `shown` this gives, pixel for pixel,
  /// the frame a Submit gives, wherever `area` covers every change AddChanges reports. The frame must
  /// open with a clear (which becomes a fill of `area`).
  void SubmitWithin(SDL_Renderer* renderer, const SDL_Rect& area) const;
  /// The frame opens with a clear of the whole target, so that it does not depend on what the
  /// target held before (a frame drawn in part needs that).
  bool opensWithClear() const { return !commands_.empty() && commands_.front().kind == Kind::Clear; }

 private:
  enum class Kind { Clear, Clip, NoClip, Fill, Geometry };
  struct Command {
    Kind kind = Kind::Clear;
    SDL_Rect rect{};
    SDL_Color color{};
    SDL_Texture* texture = nullptr;
    std::size_t firstVertex = 0;
    std::size_t vertexCount = 0;
    std::size_t firstIndex = 0;
    std::size_t indexCount = 0;
    // Clear, Fill and Geometry: the clip in force when it was recorded (none: the whole target)
    // and the pixels it may touch, within that clip and the target.
    bool clipped = false;
    SDL_Rect clip{};
    SDL_Rect box{};
    // Fill: how its colour meets what is there; Geometry: its texture's blend mode.
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
  };
  static bool Same(const Command& a, const Command& b);
  /// a (of this frame) draws exactly what b (of `other`) drew: same kind, clip, colour, texture
  /// (whose pixels did not change) and the same corners.
  bool Identical(const Command& a, const FrameRecord& other, const Command& b, const std::vector<SDL_Texture*>& newPixels) const;
  /// Adds the boxes of the triangles in which a and b (same texture, clip and sizes) differ.
  void AddChangedTriangles(const Command& a, const FrameRecord& other, const Command& b, DirtyRegion& region) const;
  /// The pixels that the triangle of three corners may touch, within the command's clip.
  SDL_Rect TriangleBox(const Command& c, const SDL_Vertex& p, const SDL_Vertex& q, const SDL_Vertex& r) const;
  SDL_Rect ClipOf(const Command& c) const;
  /// Draws a Geometry command's triangles.
  void DrawGeometry(SDL_Renderer* renderer, const Command& c) const;
  void Stamp(Command& c, const SDL_Rect& bounds) const;

  int width_ = 0;
  int height_ = 0;
  int geometryCount_ = 0;
  bool clipped_ = false;
  SDL_Rect clip_{};
  long long fill_ = 0;
  std::vector<Command> commands_;
  std::vector<SDL_Vertex> vertices_;
  std::vector<int> indices_;
  // Scratch of AddChanges, kept so that a steady scene allocates nothing.
  mutable std::vector<std::size_t> mine_;
  mutable std::vector<std::size_t> theirs_;
  mutable std::vector<int> trace_;
  mutable std::vector<std::pair<std::size_t, std::size_t>> pairs_;
};

}  // namespace engine
