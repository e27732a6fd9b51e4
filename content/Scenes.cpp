#include "content/Scenes.h"

#include <array>

#include "common/constants/Enums.h"
#include "content/scenes/Game.h"
#include "content/scenes/PlayLevel.h"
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
    SceneEntry{GameScenes::SCN_PlayLevel, "SCN_PlayLevel", &BuildPlayLevelScene},
};

}  // namespace

void RegisterScenes(engine::Engine& engine) {
  for (const SceneEntry& entry : kScenes) engine.RegisterScene(static_cast<int>(entry.scene), entry.name, entry.build);
}

}  // namespace content
