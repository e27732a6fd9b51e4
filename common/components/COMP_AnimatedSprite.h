// Makes a sprite pop in: shows it and grows it from a start scale to an end scale, with an optional
// particle burst and sound at the same moment, at once or after a delay. The stage cards use it for
// their preview picture, medals and coin.
#pragma once

#include "common/abstracts/ABS_BasicGameObject3D.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"

namespace engine {
class ParticleSystem;
class SpriteRenderer;
}  // namespace engine

namespace common {

class COMP_Sound;

class COMP_AnimatedSprite : public ABS_BasicGameObject3D {
 public:
  /// The picture that is shown.
  engine::Ref<engine::SpriteRenderer> Sprite;
  engine::Ref<COMP_Sound> Sound;
  engine::Ref<COMP_Sound> AltSound;
  /// The burst; optional. Its object is active only while it plays.
  engine::Ref<engine::ParticleSystem> Particles;
  /// Play once before the first frame, after PlayAtStartDelay seconds.
  bool PlayAtStart = false;
  float PlayAtStartDelay = 0.0f;
  /// Local scale set at creation.
  engine::Vec3 StartScale{1.0f};
  /// Local scale the play grows to.
  engine::Vec3 EndScale{1.0f};
  /// Seconds.
  float ScaleSmoothTime = 0.0f;

  /// The scene-object base's creation step, then the start scale.
  void Awake() override;
  void Start() override;

  /// Plays after `delay` seconds (0 plays in the next frame, never in this one).
  void PlayAnimation(bool showParticles, bool playSound, bool useAltSound, float delay);
  /// Plays now: shows the sprite, grows it and, as asked, bursts the particles and plays the
  /// sound (AltSound when `useAltSound`); each stays active until it has finished.
  void PlayAnimation(bool showParticles, bool playSound, bool useAltSound);
  void ShowSprite(bool value);

 private:
  engine::Routine DelayedPlay(bool showParticles, bool playSound, bool useAltSound, float delay);
  engine::Routine ParticleWatch(engine::Ref<engine::ParticleSystem> particles);
  engine::Routine SoundWatch(engine::Ref<COMP_Sound> sound);
};

}  // namespace common
