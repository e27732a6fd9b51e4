// The full-screen curtain in front of a camera: a sprite of one colour whose alpha runs from open
// to closed (or back) by a fixed step per frame. It closes itself at creation.
#pragma once

#include <memory>

#include "common/constants/Enums.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"

namespace engine {
class Material;
class SpriteRenderer;
}  // namespace engine

namespace common {

class COMP_CameraCurtain : public engine::Behaviour {
 public:
  /// Without it the curtain takes its start colour but never animates.
  std::shared_ptr<engine::Material> CurtainMaterial;
  /// Its alpha is ignored.
  engine::Color CurtainColor = engine::Color::Black();
  /// The sprite that covers the camera's view.
  engine::Ref<engine::SpriteRenderer> SpriteRenderer;
  /// Use the durations below instead of the common Session's.
  bool OverrideGameSceneFadeDuration = false;
  /// Seconds of closing.
  float OverrideSceneFadeInDuration = 0.0f;
  /// Seconds of opening.
  float OverrideSceneFadeOutDuration = 0.0f;

  /// The curtain starts closed.
  void Awake() override;
  /// Fades with this curtain's or the common Session's duration for the direction.
  void Fade(FadeDirection fadeDirection);
  /// In closes (alpha 0 to 1), Out opens (1 to 0), in about `duration` x target frame rate frames.
  /// A running fade is replaced.
  void Fade(FadeDirection fadeDirection, float duration);
  /// True while a fade runs. A fade cut off by switching the curtain's object off is over too.
  bool IsFading() const;

  const engine::Color& FadedInColor() const { return _fadedInColor; }
  const engine::Color& FadedOutColor() const { return _fadedOutColor; }

 private:
  engine::Routine FadeRoutine(float fadeSpeed);
  void SetSpriteColor(const engine::Color& color);

  engine::Color _fadedInColor;
  engine::Color _fadedOutColor;
  engine::RoutineHandle _crFade;
  bool _isFading = false;
};

}  // namespace common
