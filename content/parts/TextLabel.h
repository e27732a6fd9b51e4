// A one-line text control (COMP_TextLabel) in the game's font: what code reads back and replaces
// (the level editor's angle and side in use, its status line). It does not wrap.
#pragma once

#include <string>

#include "content/Theme.h"
#include "content/parts/Button.h"
#include "engine/Math.h"
#include "engine/render/RenderTypes.h"

namespace common {
class COMP_TextLabel;
}

namespace content {

struct TextLabelDef {
  /// "LBL_<field>".
  std::string name;
  OverlayList* setUpBy = nullptr;
  engine::Transform* parent = nullptr;
  /// Where `anchor` of the text sits.
  engine::Vec3 position{0.0f};
  std::string text;
  float characterSize = theme::kSmallCharacterSize;
  engine::TextAlignment alignment = engine::TextAlignment::Left;
  engine::TextAnchor anchor = engine::TextAnchor::MiddleLeft;
  engine::Color color = engine::Color::White();
  int order = theme::kOverlayOrder;
};

common::COMP_TextLabel* AddTextLabel(engine::Scene& scene, const TextLabelDef& def);

}  // namespace content
