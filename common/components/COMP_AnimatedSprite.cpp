/*
 * Shows a sprite, eases it to its end scale and can set off particles and a sound with it. The
 * delayed PlayAnimation only waits in a routine and then calls the immediate one, which does the
 * work. For each effect it starts, that call also starts a watch, which switches the effect's
 * object off once it has stopped playing.
 */
#include "common/components/COMP_AnimatedSprite.h"

#include "common/components/COMP_Sound.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"

namespace common {

namespace {
constexpr float kInstantSpeed = 1000000.0f;
// Watches look again this often until their effect has finished.
constexpr float kWatchPeriod = 1.0f;
}  // namespace

void COMP_AnimatedSprite::Awake() {
  ABS_BasicGameObject3D::Awake();
  transform().SetLocalScale(StartScale);
}

void COMP_AnimatedSprite::Start() {
  if (PlayAtStart) PlayAnimation(true, true, false, PlayAtStartDelay);
}

void COMP_AnimatedSprite::PlayAnimation(bool showParticles, bool playSound, bool useAltSound, float delay) {
  // No handle is kept, so a second delayed call does not replace the first: both will play.
  StartRoutine(DelayedPlay(showParticles, playSound, useAltSound, delay));
}

engine::Routine COMP_AnimatedSprite::DelayedPlay(bool showParticles, bool playSound, bool useAltSound, float delay) {
  co_await engine::WaitSeconds{delay};
  PlayAnimation(showParticles, playSound, useAltSound);
}

void COMP_AnimatedSprite::PlayAnimation(bool showParticles, bool playSound, bool useAltSound) {
  ShowSprite(true);
  Scale(EndScale, ScaleSmoothTime, kInstantSpeed);
  if (engine::ParticleSystem* particles = Particles.get()) {
    if (showParticles) {
      // The watch of an earlier play may have switched this object off, so it is activated before
      // the burst starts.
      particles->gameObject().SetActive(true);
      particles->Play();
      StartRoutine(ParticleWatch(Particles));
    } else {
      particles->gameObject().SetActive(false);
    }
  }
  if (playSound) {
    const engine::Ref<COMP_Sound>& chosen = useAltSound ? AltSound : Sound;
    if (COMP_Sound* sound = chosen.get()) {
      sound->gameObject().SetActive(true);
      sound->Play();
      StartRoutine(SoundWatch(chosen));
    }
  }
}

void COMP_AnimatedSprite::ShowSprite(bool value) {
  if (engine::SpriteRenderer* sprite = Sprite.get()) sprite->SetEnabled(value);
}

engine::Routine COMP_AnimatedSprite::ParticleWatch(engine::Ref<engine::ParticleSystem> particles) {
  while (particles) {
    if (!particles->isPlaying()) {
      particles->gameObject().SetActive(false);
      co_return;
    }
    // A burst of 1.2 seconds is still playing at the looks at 0 and 1 and is found finished at
    // about 2, so its object can stay active for up to one period longer.
    co_await engine::WaitSeconds{kWatchPeriod};
  }
}

engine::Routine COMP_AnimatedSprite::SoundWatch(engine::Ref<COMP_Sound> sound) {
  while (sound) {
    if (!sound->IsPlaying()) {
      sound->gameObject().SetActive(false);
      co_return;
    }
    co_await engine::WaitSeconds{kWatchPeriod};
  }
}

}  // namespace common
