// The builder of the level selection scene.
#pragma once

namespace engine {
class Scene;
}

namespace content {

/// Builds SCN_LevelSelection (build index 2): the header with back, the counters, the level
/// editor and a new game (with its question), the scrolling list the script fills with a section
/// of stage cards per chapter, its slider, the next-stage tag.
void BuildLevelSelectionScene(engine::Scene& scene);

}  // namespace content
