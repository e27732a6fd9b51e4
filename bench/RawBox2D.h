// What the benchmarks compare the engine against: bodies made straight on a b2World, with the
// same settings the engine gives its own (no sleeping, mass set explicitly, a light angular drag).
#pragma once

#include <box2d/box2d.h>

namespace bench {

/// A dynamic circle at (x, y) with the engine's body defaults.
inline b2Body* AddRawCircle(b2World& world, float x, float y, float radius, float mass, float linearDamping,
                            b2Vec2 velocity = b2Vec2(0.0f, 0.0f)) {
  b2BodyDef def;
  def.type = b2_dynamicBody;
  def.position.Set(x, y);
  def.linearVelocity = velocity;
  def.linearDamping = linearDamping;
  def.angularDamping = 0.05f;
  def.allowSleep = false;
  b2Body* body = world.CreateBody(&def);
  b2CircleShape circle;
  circle.m_radius = radius;
  b2FixtureDef fd;
  fd.shape = &circle;
  fd.friction = 0.4f;
  body->CreateFixture(&fd);
  b2MassData md;
  md.mass = mass;
  md.center.SetZero();
  md.I = 0.5f * mass * radius * radius;
  body->SetMassData(&md);
  return body;
}

}  // namespace bench
