/*
 * Play draws a velocity and a lifetime for each particle and notes the game time; nothing is
 * stepped after that. Draw and the alive queries work everything out from the age since then.
 * Speed, direction and lifetime are therefore fixed at Play, while size, gravity and fade are read
 * on each draw.
 */
#include "engine/particles/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/Engine.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/render/DrawContext.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

namespace engine {

namespace {
constexpr float kDegreesToRadians = 3.14159265358979f / 180.0f;
// A particle that lives less than this would never be seen.
constexpr float kShortestLife = 1.0f / 240.0f;
}  // namespace

// The bounds may come in either order: (3, 1) is kept as 1 to 3.
void ParticleSystem::SetSpeed(float minSpeed, float maxSpeed) {
  minSpeed_ = std::min(minSpeed, maxSpeed);
  maxSpeed_ = std::max(minSpeed, maxSpeed);
}

void ParticleSystem::SetLifetime(float minLifetime, float maxLifetime) {
  // The floor also keeps the division by lifetime in Draw away from zero.
  minLifetime_ = std::max(kShortestLife, std::min(minLifetime, maxLifetime));
  // Compared with the floored minimum so the range never inverts: (0, 0) gives 1/240 for both.
  maxLifetime_ = std::max(minLifetime_, std::max(minLifetime, maxLifetime));
}

void ParticleSystem::SetSize(float startSize, float endSize) {
  startSize_ = std::max(0.0f, startSize);
  endSize_ = std::max(0.0f, endSize);
}

void ParticleSystem::SetDirection(float angleDegrees, float spreadDegrees) {
  angle_ = angleDegrees;
  spread_ = std::clamp(spreadDegrees, 0.0f, 360.0f);
}

void ParticleSystem::Play() {
  Random& random = engine().random();
  particles_.resize(static_cast<std::size_t>(burstCount_));
  longestLife_ = 0.0f;
  for (Particle& p : particles_) {
    const float half = spread_ * 0.5f;
    // Angle 90 with spread 60 draws between 60 and 120 degrees. The generator is seeded, so the
    // order of the draws here (angle, speed, lifetime) decides which burst a seed gives.
    const float angle = (angle_ + random.Range(-half, half)) * kDegreesToRadians;
    const float speed = random.Range(minSpeed_, maxSpeed_);
    p.velocity = Vec2(std::cos(angle), std::sin(angle)) * speed;
    p.lifetime = random.Range(minLifetime_, maxLifetime_);
    longestLife_ = std::max(longestLife_, p.lifetime);
  }
  playTime_ = time().time;
  // A burst of no particles does not count as playing.
  playing_ = !particles_.empty();
}

void ParticleSystem::Stop() {
  playing_ = false;
  particles_.clear();
}

double ParticleSystem::Age() const { return time().time - playTime_; }

// playing_ stays set after the burst has run out, so the age test is what ends it; the dead
// particles stay in the vector until the next Play or Stop.
bool ParticleSystem::isPlaying() const { return playing_ && Age() < static_cast<double>(longestLife_); }

int ParticleSystem::aliveCount() const {
  if (!playing_) return 0;
  const double age = Age();
  return static_cast<int>(std::count_if(particles_.begin(), particles_.end(),
                                        [age](const Particle& p) { return age < static_cast<double>(p.lifetime); }));
}

void ParticleSystem::Draw(DrawContext& context) {
  if (!isPlaying() || !sprite_) return;
  const Color base = tint();
  if (base.a <= 0.0f) return;
  const float age = static_cast<float>(Age());
  const Mat4 m = context.worldToPixel() * transform().localToWorldMatrix();
  const auto project = [&m](Vec2 local) {
    const Vec4 p = m * Vec4(local.x, local.y, 0.0f, 1.0f);
    return Vec2(p.x, p.y);
  };

  // One texture for the whole burst, made for the size a particle has at birth.
  const Vec2 unit = project(Vec2(1.0f, 0.0f)) - project(Vec2(0.0f));
  // Pixels per local x unit times the birth size: at 50 pixels per unit, a size of 0.2 asks for 10
  // pixels.
  const float birthPixels = glm::length(unit) * startSize_;
  Rect region;
  std::shared_ptr<Texture> tex = sprite_->TextureForScreenSize(birthPixels, birthPixels, region);
  if (!tex) return;
  const float tw = static_cast<float>(tex->width());
  const float th = static_cast<float>(tex->height());
  const float u0 = region.x / tw;
  const float u1 = (region.x + region.width) / tw;
  const float vTop = region.y / th;
  const float vBottom = (region.y + region.height) / th;
  // Same corner order as px below: bottom left, bottom right, top right, top left. The two must
  // stay in step or the picture is twisted.
  const Vec2 uv[4] = {{u0, vBottom}, {u1, vBottom}, {u1, vTop}, {u0, vTop}};
  context.SetTexture(tex);

  for (const Particle& p : particles_) {
    // Past this test t is below 1.
    if (age >= p.lifetime) continue;
    const float t = age / p.lifetime;
    const float size = startSize_ + (endSize_ - startSize_) * t;
    if (size <= 0.0f) continue;
    Color c = base;
    if (fadeOut_) c.a *= 1.0f - t;
    if (c.a <= 0.0f) continue;
    // Position in closed form: velocity (0, 2) and gravity (0, -1) put a particle at y = 2 - 0.5 =
    // 1.5 after one second.
    const Vec2 centre = p.velocity * age + gravity_ * (0.5f * age * age);
    const float h = size * 0.5f;
    const Vec2 px[4] = {project(centre + Vec2(-h, -h)), project(centre + Vec2(h, -h)), project(centre + Vec2(h, h)),
                        project(centre + Vec2(-h, h))};
    context.AddQuad(px, uv, DrawContext::ToSdl(c));
  }
}

}  // namespace engine
