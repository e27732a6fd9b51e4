// The builder of the start-up scene.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "game/components/GCOMP_GameController.h"

namespace engine {
class Scene;
}

namespace content {

/// What the command line asks of start-up. Handed to the first start-up only: a game reload goes
/// to the start scene as usual.
struct StartUpOptions {
  /// Opens a level directly instead of the start scene: puts a chapter and a level in play in the
  /// session and returns true, or returns false with the reason (see
  /// GCOMP_GameController::LevelToPlay). Empty: the start scene.
  std::function<bool(std::string& reason)> levelToPlay;
  /// Told why levelToPlay found nothing to play.
  std::function<void(const std::string& reason)> levelNotPlayable;
  /// Set when the data folder cannot be used by this copy of the game (see
  /// GCOMP_GameController::UnusableFolder): start-up shows why instead of starting the game.
  std::optional<game::GCOMP_GameController::FolderProblem> unusableFolder;
};

/// Builds SCN_Game (build index 0): a camera and the two start-up controllers, the common one
/// first.
void BuildGameScene(engine::Scene& scene);
/// The same, with the command line's requests; `startUp` gives its requests away to the scene.
void BuildGameSceneWith(engine::Scene& scene, StartUpOptions& startUp);

}  // namespace content
