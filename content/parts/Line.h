// A drawn straight line (COMP_Line) with its sprite on a child, the shape that connection lines,
// the play-area walls and the sliders' tracks share.
#pragma once

#include <memory>

namespace common {
class COMP_Line;
}
namespace engine {
class GameObject;
class Scene;
class Sprite;
}  // namespace engine

namespace content {

/// Adds the line to `owner`; its sprite is one unit square, so the line object's scale is the drawn
/// size.
common::COMP_Line* AddLine(engine::Scene& scene, engine::GameObject& owner, const std::shared_ptr<engine::Sprite>& sprite);

}  // namespace content
