// The level selection's puzzles section as the scene data configures it: its texts, and the dialog
// in which the random card asks for a size.
#pragma once

#include "content/parts/Button.h"

namespace common {
class COMP_SceneController;
}
namespace engine {
class Scene;
}
namespace game {
class SCRIPT_LevelSelection;
}

namespace content {

/// Sets the script's puzzle fields and adds `PuzzleSizeDialog`, whose size buttons
/// `PuzzleSizeDialog/Small`, `/Medium` and `/Large` answer "playrandom" with S, M or L.
void AddPuzzleSection(engine::Scene& scene, common::COMP_SceneController* controller, OverlayList& overlay,
                      game::SCRIPT_LevelSelection& script);

}  // namespace content
