// One touchable row of an open dropdown, or (index -1) its backdrop: reports taps and drags to
// the dropdown, which chooses, scrolls or closes.
#pragma once

#include "common/abstracts/ABS_InteractiveGameObject3D.h"
#include "engine/Object.h"

namespace engine {
class SpriteRenderer;
class TextMesh;
}  // namespace engine

namespace common {

class COMP_Dropdown;

class COMP_DropdownOption : public ABS_InteractiveGameObject3D {
 public:
  /// The index the backdrop carries.
  static constexpr int kBackdrop = -1;

  engine::Ref<COMP_Dropdown> Dropdown;
  /// The option this row offers, or kBackdrop.
  int Index = kBackdrop;
  engine::Ref<engine::SpriteRenderer> Plate;
  engine::Ref<engine::TextMesh> Caption;

  void Update() override;

 private:
  // A drag that ends closer than this many pixels to where it began is still a tap.
  static constexpr float kDropTapDistance = 10.0f;

  bool _handled = false;
  bool _dragging = false;
};

}  // namespace common
