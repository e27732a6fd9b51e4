// A still picture of the board for a tutorial page: nodes and lines made of the board's own art
// (GCOMP_TutorialNode, GCOMP_TutorialConnectionLine take the board's materials and colours) and,
// where a page speaks of a button, that button's face. A dialog shows it under the page's text.
#pragma once

#include <string>
#include <vector>

#include "content/Theme.h"
#include "engine/Math.h"
#include "game/constants/Enums.h"

namespace engine {
class Scene;
class Transform;
}  // namespace engine

namespace content {

struct TutorialPictureDef {
  struct Node {
    game::NodeType type = game::NodeType::Positive;
    engine::Vec2 position{0.0f};
    /// The number the node would show; 0 shows none.
    int count = 0;
    /// The turning ring of the selected node.
    bool selected = false;
  };
  struct Line {
    /// Indices into `nodes`.
    int from = 0;
    int to = 1;
    /// A removable line carries the dot in its middle; a locked one has none.
    bool handle = true;
    bool problem = false;
  };
  struct Face {
    /// A picture of assets/art ("btn_check.svg").
    std::string file;
    engine::Vec2 position{0.0f};
    float size = theme::kButtonSize;
  };

  /// "<dialog>/Picture <n>".
  std::string name;
  /// The dialog; the picture lies under it and the dialog places it below the text.
  engine::Transform* parent = nullptr;
  /// World units the picture takes below the text; positions are world units from its centre.
  float height = 1.6f;
  float nodeSize = 0.6f;
  std::vector<Node> nodes;
  std::vector<Line> lines;
  std::vector<Face> faces;
  /// Above the dialog's plate.
  int order = theme::kDialogOrder + 1;
};

/// The picture's root: its height is its y scale, which is how the dialog makes room for it.
engine::Transform* AddTutorialPicture(engine::Scene& scene, const TutorialPictureDef& def);

}  // namespace content
