/*
 * Measures the text at its base size and scales it down to the camera's view, again whenever the
 * aspect or the words change.
 */
#include "game/components/GCOMP_ScreenTextFit.h"

#include <algorithm>

#include "engine/render/Camera.h"
#include "engine/render/TextMesh.h"

namespace game {

void GCOMP_ScreenTextFit::Fit() {
  engine::TextMesh* text = Text.get();
  const engine::Camera* view = View.get();
  if (text == nullptr || view == nullptr) return;
  fittedAspect_ = view->aspect();
  fittedText_ = text->text();
  // Measuring at the base size keeps an earlier shrink from compounding and lets the text grow
  // back.
  text->SetCharacterSize(BaseCharacterSize);
  const engine::Vec2 size = text->worldSize();
  const float viewHeight = 2.0f * view->orthographicSize();
  const float viewWidth = viewHeight * fittedAspect_;
  // Starting at 1 rules out enlarging; text 12 wide in a view 10 wide gets 0.9 * 10 / 12 = 0.75.
  float scale = 1.0f;
  if (size.x > 0.0f) scale = std::min(scale, ViewShare * viewWidth / size.x);
  if (size.y > 0.0f) scale = std::min(scale, ViewShare * viewHeight / size.y);
  text->SetCharacterSize(BaseCharacterSize * scale);
}

void GCOMP_ScreenTextFit::LateUpdate() {
  const engine::TextMesh* text = Text.get();
  const engine::Camera* view = View.get();
  if (text == nullptr || view == nullptr) return;
  // Measuring costs a pass over the text: only when the shape or the words changed.
  if (view->aspect() == fittedAspect_ && text->text() == fittedText_) return;
  Fit();
}

}  // namespace game
