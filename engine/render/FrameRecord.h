// One frame's drawing as the list of SDL commands it takes, so that a frame that would draw exactly
// what the last one drew is not drawn again: a still menu then costs the processor (and a software
// rasteriser behind the window) next to nothing until something on it changes. Internal to
// engine/render.
#pragma once

#include <SDL.h>

#include <cstddef>
#include <vector>

namespace engine {

class FrameRecord {
 public:
  /// Empties the record for a new frame of a target of this size.
  void Begin(int width, int height);
  /// The whole target in one colour, whatever the clip.
  void ClearTarget(SDL_Color color);
  /// Limits what follows to `rect`; null lifts the limit.
  void SetClip(const SDL_Rect* rect);
  /// An opaque rectangle (the colour replaces what is there).
  void Fill(const SDL_Rect& rect, SDL_Color color);
  /// Triangles of one texture (null: untextured, blended by their vertex colours).
  void Geometry(SDL_Texture* texture, const std::vector<SDL_Vertex>& vertices, const std::vector<int>& indices);

  /// Sends the commands to `renderer`, in order.
  void Submit(SDL_Renderer* renderer) const;
  /// Same target size, same commands with the same numbers. A texture counts by its SDL handle:
  /// whether its pixels changed in between is for the caller to know.
  bool SameAs(const FrameRecord& other) const;
  /// As SameAs, except that a vertex may lie up to `pixels` away from its place in `other` (each
  /// way); its colour and texture coordinates must still be the same. Compared with the frame on the
  /// screen, motion too small to show is not drawn, and motion that adds up is drawn once it shows.
  bool WithinOf(const FrameRecord& other, float pixels) const;
  /// Geometry commands recorded (SDL_RenderGeometry calls a Submit makes).
  int geometryCount() const { return geometryCount_; }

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
  };
  static bool Same(const Command& a, const Command& b);

  int width_ = 0;
  int height_ = 0;
  int geometryCount_ = 0;
  std::vector<Command> commands_;
  std::vector<SDL_Vertex> vertices_;
  std::vector<int> indices_;
};

}  // namespace engine
