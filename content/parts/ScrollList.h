// A scrolling list of the interface: a container below a header strip that fills the rest of the
// screen, lays its items out in rows with section titles between them, clips what it holds to its
// area (for drawing and for touches), and scrolls by drag, wheel and the slider on the screen's
// right edge.
#pragma once

#include <string>

#include "content/Theme.h"
#include "content/parts/Button.h"
#include "engine/Math.h"

namespace common {
class COMP_Container;
class COMP_Slider;
}  // namespace common
namespace engine {
class Camera;
class Scene;
}  // namespace engine

namespace content {

struct ScrollListDef {
  /// The container's object ("Stages"); its slider is "ScrollSlider".
  std::string name;
  OverlayList* setUpBy = nullptr;
  /// The overlay camera: the rows' count before the list's first layout is taken from its shape.
  const engine::Camera* camera = nullptr;
  /// Overlay units the header strip takes from the top edge.
  float top = 1.5f;
  /// The safe margin the slider keeps from the right edge; on the left the titles keep theirs by
  /// `titleOffset` and the items by the room round them in their cells.
  float edge = theme::kEdge;
  /// Width of the slider's column at the right edge.
  float sliderColumn = 1.0f;
  int itemsPerRow = 5;
  /// When above 0, a row holds as many cells of this width (overlay units) as the list's width
  /// does, from `fewestPerRow` to `mostPerRow`, at the window's shape when the scene is built and
  /// after every resize; `itemsPerRow` is then not used.
  float itemCellWidth = 0.0f;
  int fewestPerRow = 1;
  int mostPerRow = 1;
  /// When above 0, the room an item needs across: cells narrower than that (the fewest per row on a
  /// very narrow screen) set their items smaller to fit.
  float itemFitWidth = 0.0f;
  float itemRowHeight = 1.0f;
  /// Where an item's origin sits in its cell: x from the cell's middle, y from the row's bottom.
  engine::Vec3 itemOffset{0.0f};
  float titleRowHeight = 0.7f;
  float titleCharacterSize = theme::kTitleCharacterSize;
  /// The title's lower-left corner from its row's lower-left corner.
  engine::Vec2 titleOffset{0.3f, 0.12f};
  /// Below the items, so an item is the touch target over the list behind it.
  int titleOrder = theme::kOverlayOrder;
  /// Overlay units a wheel notch scrolls, and its smoothing.
  float wheelSpeed = 1.5f;
  float wheelSmoothTime = 0.1f;
};

struct ScrollList {
  common::COMP_Container* container = nullptr;
  common::COMP_Slider* slider = nullptr;
  /// The slider's strip at the right edge.
  common::COMP_Container* sliderAnchor = nullptr;
};

/// Makes the container and the slider's anchor and adds both to `setUpBy`. The scene controller
/// should hand the wheel to the container's object.
ScrollList AddScrollList(engine::Scene& scene, const ScrollListDef& def);

/// Items a row holds at `aspect` when each takes `cellWidth` overlay units: as many as fit the
/// list's width, from `fewest` to `most`.
int ItemsPerRowFor(float aspect, float cellWidth, int fewest, int most, const ScrollListDef& def);

}  // namespace content
