// The scene controller every scene holds, with the game layer's part filled in: a game reload also
// clears the game Session, and the set-up applies the volume of the player's options.
#pragma once

namespace common {
class COMP_SceneController;
}
namespace engine {
class Scene;
}

namespace content {

/// A new "Scene Controller" object with its controller; the scene builder links its views, script
/// and dialogs.
common::COMP_SceneController* AddSceneController(engine::Scene& scene);

}  // namespace content
