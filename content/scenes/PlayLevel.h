// The builder of the play-level scene, and the board camera's framing of a level.
#pragma once

namespace engine {
class Scene;
}
namespace game {
class DTO_Level;
}

namespace content {

/// Builds SCN_PlayLevel (build index 3) for the level in the session: the board under the main
/// view with its zoom slider, the barrier, the hint polygon, the check button and its highlight,
/// the six hint buttons, quick save and exit, the level label with its medals, and the seven
/// dialogs.
void BuildPlayLevelScene(engine::Scene& scene);

/// The board camera's half height at the start zoom: the level's solution, every node whole and
/// with a margin, fits inside the part of a 4:3 screen that the interface leaves free (wider
/// windows show more). Never below the usual board size, so small levels keep big nodes; the usual
/// size without a level.
float BoardCameraSizeFor(const game::DTO_Level* level);

}  // namespace content
