#include "common/components/COMP_View2DOverlay.h"

#include "common/components/COMP_CameraCurtain.h"
#include "engine/GameObject.h"
#include "engine/RoutineScheduler.h"
#include "engine/Scene.h"
#include "engine/render/Camera.h"

namespace common {

bool COMP_View2DOverlay::Setup() {
  if (IsSetup()) return true;
  SetInputCamera(OverlayCamera);
  // A curtain closes itself at creation and nothing opens it when the scene starts: left active it
  // would cover the interface. It is brought out when a fade needs it.
  if (COMP_CameraCurtain* curtain = CameraCurtain.get(); curtain != nullptr && !curtain->IsFading()) {
    curtain->gameObject().SetActive(false);
  }
  _laidOutFrame = CurrentFrame();
  SetupOverlayObjects(OverlayObjects);
  SetIsSetup(true);
  return true;
}

COMP_View2DOverlay::Frame COMP_View2DOverlay::CurrentFrame() const {
  const engine::Camera* camera = OverlayCamera.get();
  if (camera == nullptr) return {};
  const engine::Rect pixels = camera->pixelRect();
  return Frame{pixels.width, pixels.height, camera->aspect(), camera->orthographicSize()};
}

void COMP_View2DOverlay::LateUpdate() {
  // After every Update, so a window manager that reshaped the camera this frame has done so.
  if (!IsSetup() || CurrentFrame() == _laidOutFrame) return;
  Relayout();
}

void COMP_View2DOverlay::Relayout() {
  _laidOutFrame = CurrentFrame();
  RelayoutOverlayObjects(OverlayObjects);
}

engine::Camera* COMP_View2DOverlay::ViewCamera() const { return OverlayCamera.get(); }

bool COMP_View2DOverlay::IsFading() const {
  // A fade routine stopped by switching the view off never clears the flag itself.
  return _isFading && scene().routines().IsRunning(_fadeRoutine);
}

void COMP_View2DOverlay::Fade(FadeDirection fadeDirection) {
  StopRoutine(_fadeRoutine);
  _fadeRoutine = StartRoutine(FadeRoutine(fadeDirection));
}

engine::Routine COMP_View2DOverlay::FadeRoutine(FadeDirection fadeDirection) {
  if (!CameraCurtain) co_return;
  CameraCurtain->gameObject().SetActive(true);
  _isFading = true;
  CameraCurtain->Fade(fadeDirection);
  while (CameraCurtain && CameraCurtain->IsFading()) co_await engine::EndOfFrame{};
  if (fadeDirection == FadeDirection::Out && CameraCurtain) CameraCurtain->gameObject().SetActive(false);
  _isFading = false;
}

}  // namespace common
