#include "engine/physics/PhysicsWorld.h"

namespace engine {

PhysicsWorld::PhysicsWorld(Scene& scene) : scene_(&scene) {}
PhysicsWorld::~PhysicsWorld() = default;
void PhysicsWorld::Step(float) { (void)scene_; }

}  // namespace engine
