// The builder of the options scene.
#pragma once

namespace engine {
class Scene;
}

namespace content {

/// Builds SCN_GameOptions (build index 5): back and the heading, and one scrolling list of the
/// picture background cards with the rotation card, the colour swatches and the sound switch,
/// over the player's background.
void BuildGameOptionsScene(engine::Scene& scene);

}  // namespace content
