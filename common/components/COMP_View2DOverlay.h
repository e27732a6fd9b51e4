// The overlay view: owns the camera that draws the user interface above the board (dialogs,
// buttons, sliders), sets up its interface objects and fades its own curtain.
#pragma once

#include <vector>

#include "common/abstracts/ABS_OverlayContainer.h"
#include "common/constants/Enums.h"
#include "common/interfaces/ICameraView.h"
#include "engine/Object.h"
#include "engine/Routine.h"

namespace engine {
class Camera;
}

namespace common {

class COMP_CameraCurtain;

class COMP_View2DOverlay : public ABS_OverlayContainer, public ICameraView {
 public:
  engine::Ref<engine::Camera> OverlayCamera;
  /// Set up in list order when the view is set up.
  std::vector<engine::Ref<ABS_BasicGameObject3D>> OverlayObjects;
  /// Kept inactive until a fade needs it; an opened curtain is deactivated again.
  engine::Ref<COMP_CameraCurtain> CameraCurtain;

  /// Makes OverlayCamera the input camera, puts the curtain away until a fade needs it and sets up
  /// OverlayObjects. Once only; true.
  bool Setup() override;
  /// When the overlay camera's frame changed size or shape (a resize, fullscreen), lays the
  /// overlay objects out again. Nothing is done in frames where it did not.
  void LateUpdate() override;
  /// Lays every overlay object out again for the overlay camera's current screen.
  void Relayout() override;
  /// Fades the curtain; a new fade replaces the running one. Ends at once without a curtain.
  void Fade(FadeDirection fadeDirection);
  /// True while a fade runs; a fade cut off by switching the view's object off is over too.
  bool IsFading() const;
  engine::Camera* ViewCamera() const override;

 private:
  engine::Routine FadeRoutine(FadeDirection fadeDirection);

  /// What the layout depends on: the camera's pixel frame, aspect and size.
  struct Frame {
    float width = 0.0f;
    float height = 0.0f;
    float aspect = 0.0f;
    float size = 0.0f;
    bool operator==(const Frame&) const = default;
  };
  Frame CurrentFrame() const;

  engine::RoutineHandle _fadeRoutine;
  bool _isFading = false;
  Frame _laidOutFrame;
};

}  // namespace common
