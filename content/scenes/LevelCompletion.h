// The builder of the level completion scene.
#pragma once

namespace engine {
class Scene;
}

namespace content {

/// Builds SCN_LevelCompletion (build index 4) for the level just won (the session's chapter and
/// level): its card with the medals, the heading, praise and tip, the four reward panels, the
/// credits roll and the continue button.
void BuildLevelCompletionScene(engine::Scene& scene);

}  // namespace content
