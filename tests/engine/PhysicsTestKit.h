// Shared pieces of the physics tests: a headless engine at 60 frames a second, one physics step per
// frame, and helpers that make bodies and colliders in a scene builder.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <utility>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/SpringJoint2D.h"
#include "tests/support/Headless.h"

namespace physics_test {

using engine::Vec2;
using engine::Vec3;

/// Runs a callback in every Update (after the frame's physics step).
class Driver : public engine::Behaviour {
 public:
  std::function<void()> step;
  void Update() override {
    if (step) step();
  }
};

class PhysicsTest : public support::HeadlessTest {
 protected:
  engine::Scene* scene = nullptr;

  void Build(const std::function<void(engine::Scene&)>& builder) { scene = &engine.LoadSceneNow("t", builder); }
  void Run(int frames) { Frames(frames); }
  engine::PhysicsWorld& physics() { return scene->physics(); }
  /// A behaviour whose Update runs `step`; made in a builder.
  static Driver* AddDriver(engine::Scene& s, std::function<void()> step) {
    auto* d = s.CreateObject("driver")->AddComponent<Driver>();
    d->step = std::move(step);
    return d;
  }
};

/// An object at `at` with a dynamic body and a circle collider.
inline engine::Rigidbody2D* MakeBall(engine::Scene& s, const char* name, Vec2 at, float radius = 0.5f,
                                     int layer = 0) {
  engine::GameObject* o = s.CreateObject(name);
  o->SetLayer(layer);
  o->transform().SetPosition(Vec3(at, 0.0f));
  auto* rb = o->AddComponent<engine::Rigidbody2D>();
  o->AddComponent<engine::CircleCollider2D>()->SetRadius(radius);
  return rb;
}

/// An object at `at` with a circle collider and no body (it sits on a static body of its own).
inline engine::CircleCollider2D* MakeStaticCircle(engine::Scene& s, const char* name, Vec2 at, float radius,
                                                  int layer = 0, bool trigger = false) {
  engine::GameObject* o = s.CreateObject(name);
  o->SetLayer(layer);
  o->transform().SetPosition(Vec3(at, 0.0f));
  auto* c = o->AddComponent<engine::CircleCollider2D>();
  c->SetRadius(radius);
  c->SetIsTrigger(trigger);
  return c;
}

inline float Distance(const engine::Rigidbody2D* a, const engine::Rigidbody2D* b) {
  return glm::length(a->position() - b->position());
}

}  // namespace physics_test
