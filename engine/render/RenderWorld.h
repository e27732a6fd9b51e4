// The cameras and renderers of one scene, kept in lists as they attach and detach.
#pragma once

namespace engine {

class Scene;

class RenderWorld {
 public:
  explicit RenderWorld(Scene& scene) : scene_(&scene) {}
  Scene& scene() const { return *scene_; }

 private:
  Scene* scene_;
};

}  // namespace engine
