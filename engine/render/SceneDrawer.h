// Draws a scene's cameras into an SDL renderer: clears the target, then for each camera in depth
// order clears its viewport and draws its renderers sorted by sorting order, depth and creation
// order. Shared by the window and the off-screen backends. Internal to engine/render.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

#include "engine/render/DrawContext.h"
#include "engine/render/FrameRecord.h"
#include "engine/render/TextureCache.h"

namespace engine {

class Scene;
class Camera;
class ClipArea2D;
class Renderer;

class SceneDrawer {
 public:
  explicit SceneDrawer(SDL_Renderer* renderer);
  SceneDrawer(const SceneDrawer&) = delete;
  SceneDrawer& operator=(const SceneDrawer&) = delete;

  /// Draws every camera of the scene into a target of width x height pixels (not presented).
  /// False when the frame would be exactly the last one drawn (same commands, no texture's pixels
  /// changed) and was therefore not drawn again: the target still holds it, and there is nothing
  /// new to present.
  bool Draw(Scene& scene, int width, int height);
  /// The next Draw draws whatever it finds, as when the target lost its pixels (a window exposed
  /// again) or holds something else.
  void Invalidate() { valid_ = false; }
  /// Frames actually drawn so far (figures and tests).
  std::uint64_t drawnFrames() const { return drawnFrames_; }

  int lastDrawCalls() const { return context_.drawCalls(); }
  std::size_t lastRendererCount() const { return items_.size(); }

 private:
  struct Item {
    int order = 0;
    float depth = 0.0f;
    std::size_t index = 0;
    Renderer* renderer = nullptr;
    const ClipArea2D* clip = nullptr;
  };
  void RecordCameras(Scene& scene, int height);
  void DrawCamera(Camera& camera, const std::vector<Renderer*>& renderers, int height);
  /// Sets SDL's clip rectangle to the viewport cut by `clip` and every enabled clip area enclosing
  /// it; false when nothing of the viewport is left.
  bool ApplyClip(const ClipArea2D* clip, const SDL_Rect& viewport, const Mat4& worldToPixel);

  SDL_Renderer* renderer_;
  TextureCache cache_;
  DrawContext context_;
  // This frame's commands and those of the last frame drawn.
  FrameRecord record_;
  FrameRecord drawn_;
  bool valid_ = false;
  std::uint64_t drawnFrames_ = 0;
  std::vector<Camera*> cameras_;
  std::vector<Item> items_;
  std::uint64_t frames_ = 0;
};

}  // namespace engine
