#include "content/Scenes.h"

#include "common/constants/Enums.h"
#include "engine/Engine.h"
#include "engine/Scene.h"
#include "engine/render/Camera.h"

namespace content {

namespace {

// The start-up scene's background until the start-up controllers move on.
constexpr engine::Color kStartupBackground{0.07f, 0.08f, 0.11f, 1.0f};

int Index(common::GameScenes scene) { return static_cast<int>(scene); }

// Start-up scene placeholder: a camera clearing to the dark background.
void BuildGame(engine::Scene& scene) {
  auto* camera = scene.CreateObject("Main Camera")->AddComponent<engine::Camera>();
  camera->SetBackgroundColor(kStartupBackground);
}

}  // namespace

void RegisterScenes(engine::Engine& engine) {
  using common::GameScenes;
  engine.RegisterScene(Index(GameScenes::SCN_Game), "SCN_Game", &BuildGame);
}

}  // namespace content
