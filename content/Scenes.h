// The game's scene list: which builder makes the scene of each build index.
#pragma once

namespace engine {
class Engine;
}

namespace content {

/// Registers every scene of the game under its build index (the order of common::GameScenes).
void RegisterScenes(engine::Engine& engine);

}  // namespace content
