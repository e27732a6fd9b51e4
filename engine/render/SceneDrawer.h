// Draws a scene's cameras into an SDL renderer: clears the target, then for each camera in depth
// order clears its viewport and draws its renderers sorted by sorting order, depth and creation
// order. Shared by the window and the off-screen backends. Internal to engine/render.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/render/DirtyRegion.h"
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
  /// False when the frame would show what the last one drawn shows (same commands, no texture's
  /// pixels changed, no vertex further than kStillPixels from its place in that frame) and was
  /// therefore not drawn again: the target still holds the last one, and there is nothing new to
  /// present. With a target that keeps its pixels, only the part that changed is drawn.
  bool Draw(Scene& scene, int width, int height);
  /// The target keeps what was drawn into it from one Draw to the next (a texture that nothing
  /// else draws into), so a frame that changes part of the picture draws only that part over the
  /// last one. Off (the default), every frame drawn is drawn whole.
  void SetKeepsPixels(bool keeps) { keepsPixels_ = keeps; }
  /// For a target that keeps its pixels beside one that does not (a texture beside the window):
  /// `choose(true)` is called before a frame is drawn into the keeping one, `choose(false)` before
  /// a frame drawn whole into the other, which saves copying it over. A frame goes to the keeping
  /// target when it changes only a part (drawn whole there if the kept pixels lag behind, so that
  /// the part frames after it can follow) or, with `always`, every time. Empty (the default): one
  /// target, that keeps its pixels as SetKeepsPixels says.
  void SetTargetChooser(std::function<void(bool kept)> choose, bool always) {
    chooser_ = std::move(choose);
    keepAlways_ = always;
  }
  /// The part of the target that the last frame drawn drew (whole, or a few rectangles).
  const DirtyRegion& lastChange() const { return change_; }
  /// Target pixels drawn so far, a whole frame counting all of its pixels (figures and tests).
  std::uint64_t drawnPixels() const { return drawnPixels_; }
  /// Draws the last frame recorded when a skipped frame differed from the one in the target by
  /// less than showed (a screenshot wants the exact frame); false when the target held it already.
  bool DrawLatest();
  /// The next Draw draws whatever it finds, as when the target lost its pixels (a window exposed
  /// again) or holds something else.
  void Invalidate() { valid_ = false; }
  /// How far (pixels, each way) a vertex may lie from its place in the frame on the target before
  /// a frame is drawn again: motion below half a pixel, such as bodies coming to rest, costs no
  /// drawing, and motion that adds up is drawn once it passes this.
  static constexpr float kStillPixels = 0.5f;
  /// What copying the keeping target over the other one costs, in targets of fill (measured under
  /// Xvfb with a software rasteriser: a whole-window copy costs about what a screen of sprites does).
  static constexpr double kCopyScreens = 1.0;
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
  bool keepsPixels_ = false;
  // The keeping target holds drawn_ (always so with a single target).
  bool kept_ = true;
  std::function<void(bool)> chooser_;
  bool keepAlways_ = false;
  DirtyRegion change_;
  std::uint64_t drawnPixels_ = 0;
  // record_ holds a frame that was skipped although it was not exactly the one in drawn_.
  bool stale_ = false;
  std::uint64_t drawnFrames_ = 0;
  std::vector<Camera*> cameras_;
  std::vector<Item> items_;
  std::uint64_t frames_ = 0;
};

}  // namespace engine
