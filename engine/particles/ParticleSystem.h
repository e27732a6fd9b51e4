// A burst of sprites thrown out from the object's origin: each flies off in a random direction within
// the spread at a random speed, and shrinks and fades over its own lifetime. Where a particle is
// follows from the time since Play, so a playing burst costs nothing between the frames it is drawn.
// Particles live in the object's local space and move with it.
#pragma once

#include <memory>
#include <vector>

#include "engine/render/Renderer.h"

namespace engine {

class ParticleSystem : public Renderer {
 public:
  ParticleSystem() = default;

  // --- the burst (set before Play; a change applies to the next burst) ------------------------------
  /// The picture of every particle; null draws nothing (the burst still runs its time).
  const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
  void SetSprite(std::shared_ptr<Sprite> sprite) { sprite_ = std::move(sprite); }
  /// Particles thrown out by one Play (negative counts as 0).
  int burstCount() const { return burstCount_; }
  void SetBurstCount(int count) { burstCount_ = count < 0 ? 0 : count; }
  /// Local units per second, drawn uniformly from [min, max] per particle.
  void SetSpeed(float minSpeed, float maxSpeed);
  float minSpeed() const { return minSpeed_; }
  float maxSpeed() const { return maxSpeed_; }
  /// Seconds of game time, drawn uniformly from [min, max] per particle (at least one frame's worth).
  void SetLifetime(float minLifetime, float maxLifetime);
  float minLifetime() const { return minLifetime_; }
  float maxLifetime() const { return maxLifetime_; }
  /// Width and height in local units at birth and at the end of life (linear in between).
  void SetSize(float startSize, float endSize);
  float startSize() const { return startSize_; }
  float endSize() const { return endSize_; }
  /// Degrees: the middle direction (0 = +x, 90 = +y) and the full width of the cone around it
  /// (360 throws all round).
  void SetDirection(float angleDegrees, float spreadDegrees);
  /// Constant acceleration in local units per second squared (a fall, a drift).
  Vec2 gravity() const { return gravity_; }
  void SetGravity(Vec2 gravity) { gravity_ = gravity; }
  /// Alpha runs from the tint's alpha to 0 over each particle's life.
  bool fadeOut() const { return fadeOut_; }
  void SetFadeOut(bool fade) { fadeOut_ = fade; }

  // --- playing --------------------------------------------------------------------------------------
  /// Throws a new burst (replacing one in flight), with directions, speeds and lifetimes from the
  /// engine's seeded random generator.
  void Play();
  /// Drops every particle at once.
  void Stop();
  /// True from Play until the longest-lived particle of the burst has died, or Stop.
  bool isPlaying() const;
  /// Particles still alive now.
  int aliveCount() const;

 protected:
  void Draw(DrawContext& context) override;

 private:
  struct Particle {
    Vec2 velocity{0.0f};
    float lifetime = 0.0f;
  };
  double Age() const;

  std::shared_ptr<Sprite> sprite_;
  int burstCount_ = 12;
  float minSpeed_ = 1.0f;
  float maxSpeed_ = 2.0f;
  float minLifetime_ = 0.5f;
  float maxLifetime_ = 1.0f;
  float startSize_ = 0.2f;
  float endSize_ = 0.0f;
  float angle_ = 90.0f;
  float spread_ = 360.0f;
  Vec2 gravity_{0.0f};
  bool fadeOut_ = true;

  std::vector<Particle> particles_;  // kept between bursts, so a replay allocates nothing
  double playTime_ = 0.0;            // game time of the last Play
  float longestLife_ = 0.0f;
  bool playing_ = false;
};

}  // namespace engine
