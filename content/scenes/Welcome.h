// The builder of the main menu.
#pragma once

namespace engine {
class Scene;
}

namespace content {

/// Builds SCN_Welcome (build index 1): the wordmark, play or continue, the level editor, the totals
/// over all games, options, the language buttons with their marker, deleting the progress behind
/// its locked dialog, and quit, over the player's background.
void BuildWelcomeScene(engine::Scene& scene);

}  // namespace content
