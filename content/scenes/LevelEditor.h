// The builder of the level editor scene.
#pragma once

namespace engine {
class Scene;
}

namespace content {

/// Builds SCN_LevelEditor (build index 6): the board the editor drives (inactive until the first
/// reset), the toolbar down the left edge (exit, the angle and side dropdowns with the values in
/// use and the reset, the three node buttons, the selected node's tools, the export), the status
/// line along the bottom edge and the exit dialog.
void BuildLevelEditorScene(engine::Scene& scene);

}  // namespace content
