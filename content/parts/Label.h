// A wrapped interface text (COMP_Label) with its text mesh and the game's font. The font is given
// here, before the label's set-up: a label set up without one shows nothing until it gets one.
#pragma once

#include <optional>
#include <string>

#include "common/constants/Enums.h"
#include "content/Theme.h"
#include "content/parts/Button.h"
#include "engine/Math.h"
#include "engine/render/RenderTypes.h"

namespace common {
class COMP_Label;
}

namespace content {

struct LabelDef {
  /// "LBL_<field>".
  std::string name;
  OverlayList* setUpBy = nullptr;
  engine::Transform* parent = nullptr;
  /// The top of the first line, at its left edge, centre or right edge by `alignment`.
  engine::Vec3 position{0.0f};
  /// Shown at set-up: a game text (its first version in the player's language) or `text`.
  std::optional<int> textId;
  common::GameTextGroup textGroup = common::GameTextGroup::Label;
  std::string text;
  /// World units a line may take.
  float lineWidth = 4.0f;
  float characterSize = theme::kBodyCharacterSize;
  float lineSpacing = 1.0f;
  engine::TextAlignment alignment = engine::TextAlignment::Left;
  engine::FontStyle style = engine::FontStyle::Normal;
  engine::Color color = engine::Color::White();
  int order = theme::kOverlayOrder;
};

common::COMP_Label* AddLabel(engine::Scene& scene, const LabelDef& def);

}  // namespace content
