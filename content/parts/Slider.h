// A vertical slider of the interface: its track (a drawn line) and a handle the player drags, which
// moves through its smooth mover. Containers use one to scroll, the main view one to zoom.
#pragma once

#include <string>

#include "content/Theme.h"
#include "content/parts/Button.h"
#include "engine/Math.h"

namespace common {
class COMP_Slider;
}

namespace content {

struct SliderDef {
  /// "<field>" of whoever holds it ("ZoomSlider", "ScrollSlider"); its parts are "<name>/Track" and
  /// "<name>/Handle".
  std::string name;
  OverlayList* setUpBy = nullptr;
  engine::Transform* parent = nullptr;
  /// The middle of the track.
  engine::Vec3 position{0.0f};
  float length = 4.0f;
  float lineWidth = 0.12f;
  engine::Vec2 handleSize{0.45f, 0.75f};
  float slideSmoothTime = 0.1f;
  float handleSlideSmoothTime = 0.05f;
  /// Start at this value (0 bottom, 1 top), gliding there when `smoothInitialValue`.
  bool goToInitialValue = true;
  float initialValue = 1.0f;
  bool smoothInitialValue = false;
  engine::Color lineColor = theme::kSlate;
  int order = theme::kOverlayOrder;
};

common::COMP_Slider* AddSlider(engine::Scene& scene, const SliderDef& def);

}  // namespace content
