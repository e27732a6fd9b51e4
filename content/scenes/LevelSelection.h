// The builder of the level selection scene.
#pragma once

namespace engine {
class Scene;
}

namespace game {
class SCRIPT_LevelSelection;
}

namespace content {

/// Builds SCN_LevelSelection (build index 2): the header with back, the counters, the level
/// editor and a new game (with its question), the scrolling list the script fills with a section
/// of stage cards per chapter, its slider, the next-stage tag.
void BuildLevelSelectionScene(engine::Scene& scene);
/// The "My levels" section's texts and look (LevelSelectionMyLevels.cpp).
void ConfigureMyLevelsSection(game::SCRIPT_LevelSelection& script);

}  // namespace content
