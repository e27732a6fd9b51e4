// The builder of the start-up scene.
#pragma once

namespace engine {
class Scene;
}

namespace content {

/// Builds SCN_Game (build index 0): a camera and the two start-up controllers, the common one
/// first.
void BuildGameScene(engine::Scene& scene);

}  // namespace content
