// Keeps the text of a full-screen message (the start-up error and folder screens) inside its
// camera's view at any window shape: the text keeps its own size where it fits and is set smaller
// where the window is too narrow or too low for it, a portrait phone above all.
#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Object.h"

namespace engine {
class Camera;
class TextMesh;
}  // namespace engine

namespace game {

class GCOMP_ScreenTextFit : public engine::Behaviour {
 public:
  /// The text to fit and the camera that shows it.
  engine::Ref<engine::TextMesh> Text;
  engine::Ref<engine::Camera> View;
  /// The character size the text has where it fits.
  float BaseCharacterSize = 0.04f;
  /// The share of the view's width and height the text may take.
  float ViewShare = 0.9f;

  /// Sets the text's size for the view as it is now; the frames after follow a resize or a new text.
  void Fit();

  void LateUpdate() override;

 private:
  float fittedAspect_ = 0.0f;
  std::string fittedText_;
};

}  // namespace game
