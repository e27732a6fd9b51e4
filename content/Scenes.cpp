#include "content/Scenes.h"

#include <array>
#include <memory>
#include <utility>

#include "common/constants/Enums.h"
#include "content/scenes/Game.h"
#include "content/scenes/GameOptions.h"
#include "content/scenes/LevelCompletion.h"
#include "content/scenes/LevelEditor.h"
#include "content/scenes/LevelSelection.h"
#include "content/scenes/PlayLevel.h"
#include "content/scenes/Welcome.h"
#include "engine/Engine.h"
#include "engine/Scene.h"

namespace content {

namespace {

using common::GameScenes;

struct SceneEntry {
  GameScenes scene;
  const char* name;
  void (*build)(engine::Scene&);
};

// One line per scene; a scene without a line cannot be entered (the load is logged and ignored).
constexpr std::array kScenes{
    SceneEntry{GameScenes::SCN_Game, "SCN_Game", &BuildGameScene},
    SceneEntry{GameScenes::SCN_Welcome, "SCN_Welcome", &BuildWelcomeScene},
    SceneEntry{GameScenes::SCN_LevelSelection, "SCN_LevelSelection", &BuildLevelSelectionScene},
    SceneEntry{GameScenes::SCN_PlayLevel, "SCN_PlayLevel", &BuildPlayLevelScene},
    SceneEntry{GameScenes::SCN_LevelCompletion, "SCN_LevelCompletion", &BuildLevelCompletionScene},
    SceneEntry{GameScenes::SCN_GameOptions, "SCN_GameOptions", &BuildGameOptionsScene},
    SceneEntry{GameScenes::SCN_LevelEditor, "SCN_LevelEditor", &BuildLevelEditorScene},
};

}  // namespace

void RegisterScenes(engine::Engine& engine, StartUpOptions startUp) {
  for (const SceneEntry& entry : kScenes) engine.RegisterScene(static_cast<int>(entry.scene), entry.name, entry.build);
  if (!startUp.levelToPlay && !startUp.unusableFolder) return;
  // The start-up scene hands the requests to its controller the first time it is built.
  auto requests = std::make_shared<StartUpOptions>(std::move(startUp));
  engine.RegisterScene(static_cast<int>(GameScenes::SCN_Game), "SCN_Game",
                       [requests](engine::Scene& scene) { BuildGameSceneWith(scene, *requests); });
}

}  // namespace content
