/*
 * Makes the scene controller and hands it two game functions as callbacks, so the common layer
 * needs no knowledge of the game's session.
 */
#include "content/prefabs/SceneController.h"

#include <optional>

#include "common/components/COMP_SceneController.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "game/shared/Session.h"

namespace content {

namespace {
std::optional<float> PlayerAudioVolume() {
  const std::optional<game::DTO_Profile>& profile = game::Session::dto_Progress.Profile;
  // Without a profile or its options there is no volume to report, which differs from a volume of
  // 0.
  if (!profile || !profile->Options) return std::nullopt;
  return profile->Options->AudioVolume;
}
}  // namespace

common::COMP_SceneController* AddSceneController(engine::Scene& scene) {
  auto* controller = scene.CreateObject("Scene Controller")->AddComponent<common::COMP_SceneController>();
  controller->ClearGameSession = &game::Session::Clear;
  controller->PlayerAudioVolume = &PlayerAudioVolume;
  return controller;
}

}  // namespace content
