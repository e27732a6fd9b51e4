#include "common/components/COMP_CameraCurtain.h"

#include <cmath>
#include <limits>

#include "common/shared/Session.h"
#include "engine/Engine.h"
#include "engine/RoutineScheduler.h"
#include "engine/Scene.h"
#include "engine/render/SpriteRenderer.h"

namespace common {

namespace {
// The step per frame assumes this rate while the engine runs at the platform's own (vsync) rate.
constexpr int kDefaultFrameRate = 60;
}  // namespace

void COMP_CameraCurtain::Awake() {
  _fadedInColor = engine::Color(CurtainColor.r, CurtainColor.g, CurtainColor.b, 1.0f);
  _fadedOutColor = engine::Color(CurtainColor.r, CurtainColor.g, CurtainColor.b, 0.0f);
  SetSpriteColor(_fadedInColor);
}

bool COMP_CameraCurtain::IsFading() const {
  // Switching the object off stops the fade routine where it stands; it will never clear the flag,
  // and a scene change waiting for this curtain would wait for ever.
  return _isFading && scene().routines().IsRunning(_crFade);
}

void COMP_CameraCurtain::SetSpriteColor(const engine::Color& color) {
  if (engine::SpriteRenderer* sprite = SpriteRenderer.get()) sprite->SetColor(color);
}

void COMP_CameraCurtain::Fade(FadeDirection fadeDirection) {
  switch (fadeDirection) {
    case FadeDirection::In:
      Fade(fadeDirection, OverrideGameSceneFadeDuration ? OverrideSceneFadeInDuration : Session::DefaultSceneFadeInDuration);
      break;
    case FadeDirection::Out:
      Fade(fadeDirection,
           OverrideGameSceneFadeDuration ? OverrideSceneFadeOutDuration : Session::DefaultSceneFadeOutDuration);
      break;
  }
}

void COMP_CameraCurtain::Fade(FadeDirection fadeDirection, float duration) {
  StopRoutine(_crFade);
  _crFade = {};
  // A duration of 0 is an infinite step: the fade ends in its first frame.
  const float magnitude = std::fabs(duration);
  float speed = magnitude > 0.0f ? 1.0f / magnitude : std::numeric_limits<float>::infinity();
  switch (fadeDirection) {
    case FadeDirection::Out:
      SetSpriteColor(_fadedInColor);
      speed = -speed;
      break;
    case FadeDirection::In:
      SetSpriteColor(_fadedOutColor);
      break;
    default:
      return;
  }
  _crFade = StartRoutine(FadeRoutine(speed));
}

engine::Routine COMP_CameraCurtain::FadeRoutine(float fadeSpeed) {
  if (!CurtainMaterial) co_return;
  _isFading = true;
  float p = fadeSpeed > 0.0f ? 0.0f : 1.0f;
  const int rate = engine().targetFrameRate();
  const float frameRate = static_cast<float>(rate > 0 ? rate : kDefaultFrameRate);
  while (_isFading) {
    p += fadeSpeed / frameRate;
    if (p < 0.0f) {
      SetSpriteColor(_fadedOutColor);
      _isFading = false;
    } else if (p > 1.0f) {
      SetSpriteColor(_fadedInColor);
      _isFading = false;
    } else {
      SetSpriteColor(engine::Color(CurtainColor.r, CurtainColor.g, CurtainColor.b, p));
    }
    co_await engine::EndOfFrame{};
  }
}

}  // namespace common
