// A choice among captions (COMP_Dropdown): a plate with the chosen caption and an arrow that says it
// opens, and the rows of the open list on flat plates over a dimmed screen. The rows are named
// "<name>/<caption>", so a replay can pick an option by its caption.
#pragma once

#include <string>
#include <vector>

#include "content/Theme.h"
#include "content/parts/Button.h"
#include "engine/Math.h"
#include "engine/Object.h"

namespace common {
class ABS_GameObjectBase;
class COMP_Dropdown;
}  // namespace common

namespace content {

struct DropdownDef {
  /// "DDL_<field>".
  std::string name;
  OverlayList* setUpBy = nullptr;
  engine::Transform* parent = nullptr;
  /// The centre of the closed caption.
  engine::Vec3 position{0.0f};
  /// The caption's and every row's size, world units; a row is a touch target, so no lower than
  /// a button.
  float width = 2.5f;
  float rowHeight = theme::kButtonSize;
  /// The captions; empty leaves them to the scene script's set-up.
  std::vector<std::string> options;
  int selectedIndex = 0;
  /// Rows shown at once before the list scrolls.
  int maxVisibleOptions = 5;
  float characterSize = theme::kBodyCharacterSize;
  /// Told of a choice that changes the selection (none: the script reads the caption itself).
  engine::Ref<common::ABS_GameObjectBase> listener;
  std::string command;
  /// False: only the list, which another control opens (no caption to tap or see); the listener
  /// then hears of every choice.
  bool caption = true;
  std::string face = "btn_wide_slate.svg";
  /// Multiplies into the face: a tintable plate (docs/art.md) takes its colour here.
  engine::Color faceColor = engine::Color::White();
  int order = theme::kOverlayOrder;
};

common::COMP_Dropdown* AddDropdown(engine::Scene& scene, const DropdownDef& def);

/// A dropdown made by AddDropdown at a new width: its plate, touch area and rows (COMP_Dropdown::
/// Resize), with the caption and the arrow kept at their places from the ends.
void ResizeDropdown(common::COMP_Dropdown& dropdown, float width);

}  // namespace content
