// Keyboard play for a board scene: the keys component and the focus ring it moves from node to
// node ("Focus Ring", on the board's camera, hidden until a board key is pressed).
#pragma once

namespace common {
class ABS_GameObjectBase;
class COMP_SceneController;
}  // namespace common
namespace engine {
class Scene;
}
namespace game {
class GCOMP_BoardKeys;
class GCOMP_LevelController;
}  // namespace game

namespace content {

struct BoardKeysDef {
  game::GCOMP_LevelController* board = nullptr;
  /// Its dialogs and transitions silence the keys.
  common::COMP_SceneController* controller = nullptr;
  /// Gets "checkwin" for C.
  common::ABS_GameObjectBase* listener = nullptr;
};

/// Makes "Board Keys" with its "Focus Ring".
game::GCOMP_BoardKeys* AddBoardKeys(engine::Scene& scene, const BoardKeysDef& def);

}  // namespace content
