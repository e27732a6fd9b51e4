// A picture background as a template carries it: how large it is drawn behind the board, where it
// sits under the view, the colour lines drawn over it take, and its card in the options scene. The
// view carries the copy and scales it with the zoom.
#pragma once

#include <memory>
#include <string>

#include "common/abstracts/ABS_BasicGameObject3D.h"
#include "engine/Math.h"

namespace engine {
class Sprite;
}

namespace game {

class GCOMP_CameraBackground : public common::ABS_BasicGameObject3D {
 public:
  /// The picture's local scale at the view's widest zoom.
  engine::Vec3 BackgroundSize{1.0f};
  /// The widest window shape (width over height) the picture covers at that scale; a wider window
  /// draws it larger by the ratio. 0: always at BackgroundSize.
  float CoverAspect = 0.0f;
  /// Local position under the view.
  engine::Vec3 BackgroundOffset{0.0f};
  /// Colour of lines drawn over this picture (the barrier, for one).
  engine::Color ThemeColor = engine::Color::White();
  std::string DisplayName;
  /// Shown on the picture's card in the options scene.
  std::shared_ptr<engine::Sprite> ThumbnailSprite;
  /// Every picture and texture of this copy, so whoever shows it can keep them loaded after the
  /// scene closes (Session::ShownBackgroundArt).
  std::shared_ptr<const void> Art;
};

}  // namespace game
