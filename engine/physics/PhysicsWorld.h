// The 2D physics world of one scene (Box2D underneath).
#pragma once

namespace engine {

class Scene;

class PhysicsWorld {
 public:
  explicit PhysicsWorld(Scene& scene);
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  /// One fixed step: moved transforms are synced into the world, the world steps, joints over
  /// their break force are removed and dynamic bodies write their poses back.
  void Step(float dt);

 private:
  Scene* scene_;
};

}  // namespace engine
