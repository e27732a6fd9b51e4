// Draws a scene's cameras into an SDL renderer: clears the target, then for each camera in depth
// order clears its viewport and draws its renderers sorted by sorting order, depth and creation
// order. Shared by the window and the off-screen backends. Internal to engine/render.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

#include "engine/render/DrawContext.h"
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
  void Draw(Scene& scene, int width, int height);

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
  void DrawCamera(Camera& camera, const std::vector<Renderer*>& renderers, int height);
  /// Sets SDL's clip rectangle to the viewport cut by `clip` and every enabled clip area enclosing
  /// it; false when nothing of the viewport is left.
  bool ApplyClip(const ClipArea2D* clip, const SDL_Rect& viewport, const Mat4& worldToPixel);

  SDL_Renderer* renderer_;
  TextureCache cache_;
  DrawContext context_;
  std::vector<Camera*> cameras_;
  std::vector<Item> items_;
  std::uint64_t frames_ = 0;
};

}  // namespace engine
