#include "content/Scenes.h"

#include "common/constants/Enums.h"
#include "content/scenes/Game.h"
#include "engine/Engine.h"
#include "engine/Scene.h"

namespace content {

namespace {

int Index(common::GameScenes scene) { return static_cast<int>(scene); }

}  // namespace

void RegisterScenes(engine::Engine& engine) {
  using common::GameScenes;
  engine.RegisterScene(Index(GameScenes::SCN_Game), "SCN_Game", &BuildGameScene);
}

}  // namespace content
