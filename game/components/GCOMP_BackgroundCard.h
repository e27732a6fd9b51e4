// One choice of the options scene's background list: a thumbnail (a picture, or a colour sample)
// in a frame, with a mark on the chosen card. A tap plays the card's sound and then sends its
// command to the options script.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "common/abstracts/ABS_InteractiveGameObject3D.h"
#include "engine/Math.h"
#include "engine/Object.h"

namespace engine {
class BoxCollider2D;
class Sprite;
class SpriteRenderer;
}  // namespace engine

namespace common {
class COMP_Sound;
}

namespace game {

class GCOMP_BackgroundCard : public common::ABS_InteractiveGameObject3D {
 public:
  // --- configuration (the card template) ------------------------------------------------------------
  /// The picture or colour sample; its local scale x is the card's width.
  engine::Ref<engine::SpriteRenderer> Thumbnail;
  /// Shown on the selected card only, at the thumbnail's upper right corner.
  engine::Ref<engine::SpriteRenderer> Marker;
  /// The frame behind the thumbnail.
  engine::Ref<engine::SpriteRenderer> Border;
  /// Local position of the thumbnail (and the centre of the frame and touch area).
  engine::Vec3 ThumbnailOffset{0.0f};
  /// How much wider and taller than the thumbnail the frame is, in local units.
  float BorderWidth = 0.0f;
  engine::Ref<common::ABS_GameObjectBase> Listener;
  std::string Command;
  std::vector<std::string> Arguments;
  /// Played on a tap; the command waits until it has played. Without one the command goes at once.
  engine::Ref<common::COMP_Sound> SelectedSound;

  GCOMP_BackgroundCard() { EnableInteractivity = true; }

  /// Looks up the base's parts and the card's own touch area.
  void Awake() override;
  /// A tap plays the sound and sends the command after it.
  void Update() override;

  /// The thumbnail's picture and tint; the one-argument form keeps the tint.
  void SetThumbnail(std::shared_ptr<engine::Sprite> sprite, const engine::Color& color);
  void SetThumbnail(std::shared_ptr<engine::Sprite> sprite);
  /// Thumbnail local scale (size, size, 1); call UpdateComponents afterwards to fit the rest.
  void SetThumbnailSize(float size);
  /// The marker's picture and the colour of its shared material; the one-argument form keeps the
  /// colour.
  void SetMarker(std::shared_ptr<engine::Sprite> sprite, const engine::Color& color);
  void SetMarker(std::shared_ptr<engine::Sprite> sprite);
  void SetBorderColor(const engine::Color& color);
  /// Fits the touch area, the frame and the marker to the thumbnail's size and picture shape.
  void UpdateComponents();
  /// Shows the marker exactly when selected.
  void SetSelected(bool selected);
  bool IsSelected() const { return _isSelected; }
  /// Frame at `orderInLayer`, thumbnail one above, marker two above.
  void SetOrderInLayer(int orderInLayer);

 private:
  engine::Ref<engine::BoxCollider2D> _boxCollider2d;
  bool _isSelected = false;
};

}  // namespace game
