// The game's scene list: which builder makes the scene of each build index.
#pragma once

#include "content/scenes/Game.h"

namespace engine {
class Engine;
}

namespace content {

/// Registers every scene of the game under its build index (the order of common::GameScenes).
/// `startUp` goes to the first start-up scene built.
void RegisterScenes(engine::Engine& engine, StartUpOptions startUp = {});

}  // namespace content
