// The cameras and renderers of one scene, kept in creation order as they attach and detach, so
// drawing a frame never walks the scene tree.
#pragma once

#include <cstddef>
#include <vector>

namespace engine {

class Scene;
class Camera;
class Renderer;

class RenderWorld {
 public:
  explicit RenderWorld(Scene& scene) : scene_(&scene) {}
  Scene& scene() const { return *scene_; }

  /// Called by Camera and Renderer as they attach and detach.
  void AddCamera(Camera* camera);
  void RemoveCamera(Camera* camera);
  void AddRenderer(Renderer* renderer);
  void RemoveRenderer(Renderer* renderer);

  /// In creation order; may hold nullptr where one was removed until Compact runs.
  const std::vector<Camera*>& cameras() const { return cameras_; }
  const std::vector<Renderer*>& renderers() const { return renderers_; }
  /// Drops the holes left by removals (keeps the order).
  void Compact();

  std::size_t cameraCount() const { return cameras_.size() - cameraHoles_; }
  std::size_t rendererCount() const { return renderers_.size() - rendererHoles_; }

 private:
  Scene* scene_;
  std::vector<Camera*> cameras_;
  std::vector<Renderer*> renderers_;
  std::size_t cameraHoles_ = 0;
  std::size_t rendererHoles_ = 0;
};

}  // namespace engine
