// The puzzle board as every board scene, the preview tool, the board benchmark and the board tests
// build it: the level controller with the game's node and line templates and its six sounds, the
// play-area barrier, and the layer collision matrix of a board (which exists only here).
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "content/Theme.h"
#include "engine/Object.h"
#include "engine/Prefab.h"

namespace common {
class COMP_Sound;
}
namespace engine {
class Camera;
class PhysicsWorld;
class Scene;
}  // namespace engine
namespace game {
class GCOMP_Barrier;
class GCOMP_LevelController;
}  // namespace game

namespace content {

/// The level controller's sounds, in the order of Board::sounds.
enum class BoardSound : int { LevelStart, Grab, Unselect, Connected, Disconnected, Incompatible, Count };
inline constexpr int kBoardSoundCount = static_cast<int>(BoardSound::Count);

struct BoardDef {
  /// The camera the nodes are dragged through (usually Views::mainCamera).
  engine::Ref<engine::Camera> camera;
  /// Templates; empty ones take the game's (content/prefabs).
  engine::Prefab node;
  engine::Prefab line;
  engine::Prefab wall;
  /// The walls round the play area (sized by the scene's set-up with GCOMP_Barrier::Setup).
  bool barrier = true;
  /// The six sounds with the game's clips; without them the board is silent.
  bool sounds = true;
  int nodeOrder = theme::kNodeOrder;
  int lineOrder = theme::kConnectionLineOrder;
  int hintOrder = theme::kHintOrder;
  /// Seed of the stack breaking; none uses the engine's random generator.
  std::optional<std::int32_t> stackSeed;
};

/// What AddBoard made, for the builder to link.
struct Board {
  game::GCOMP_LevelController* controller = nullptr;
  /// nullptr when BoardDef::barrier is off.
  game::GCOMP_Barrier* barrier = nullptr;
  /// nullptr entries when BoardDef::sounds is off.
  std::array<common::COMP_Sound*, kBoardSoundCount> sounds{};

  common::COMP_Sound* sound(BoardSound which) const { return sounds[static_cast<std::size_t>(which)]; }
};

/// Sets the scene's layer matrix and makes the board's objects ("Level Controller", "Barrier").
Board AddBoard(engine::Scene& scene, const BoardDef& def);

/// The board's layer matrix: nodes collide with nodes and with the barrier; lines, handles and lock
/// markers are triggers that only queries see, so they take part in no contacts at all.
void SetBoardCollisions(engine::PhysicsWorld& physics);

/// Builds the walls round the board views of a camera of `cameraSize` and `aspect`
/// (GCOMP_Barrier::SetupAroundView), tinted with `themeColor`, as the play scene's set-up does. False
/// when the barrier has no wall model.
bool SetupBarrier(game::GCOMP_Barrier& barrier, float cameraSize, float aspect, const engine::Color& themeColor);

}  // namespace content
