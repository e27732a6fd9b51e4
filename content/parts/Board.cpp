/*
 * Assembles the puzzle board in a fixed order and leaves the walls for a later step. AddBoard sets
 * the layer matrix, creates the barrier if wanted, then the level controller, and hands the
 * controller its camera, templates, drawing orders, seed and sounds. The barrier gets only its
 * wall model there; its walls are built when SetupBarrier is called with the camera's size and
 * shape. The returned Board holds plain pointers to what was made, with nullptr for parts the
 * definition turned off.
 */
#include "content/parts/Board.h"

#include <memory>

#include "common/components/COMP_Sound.h"
#include "common/constants/Enums.h"
#include "content/Assets.h"
#include "content/parts/Sound.h"
#include "content/prefabs/BarrierLine.h"
#include "content/prefabs/ConnectionLine.h"
#include "content/prefabs/Node.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "game/components/GCOMP_Barrier.h"
#include "game/components/GCOMP_LevelController.h"
#include "game/shared/Session.h"

namespace content {

namespace {

struct SoundFile {
  const char* name;
  const char* file;
};
// Rows follow the order of BoardSound, because AddBoard stores row i at sounds[i] and
// Board::sound() indexes by the enum's value: Connected is 3, so it gets node_connected.wav.
// Swapping two rows still compiles but plays the wrong clips.
constexpr std::array<SoundFile, kBoardSoundCount> kSounds{{
    {"LevelStart", "level_start.wav"},
    {"Grab", "node_grab.wav"},
    {"Unselect", "node_unselect.wav"},
    {"Connected", "node_connected.wav"},
    {"Disconnected", "node_disconnected.wav"},
    {"Incompatible", "node_incompatible.wav"},
}};

}  // namespace

void SetBoardCollisions(engine::PhysicsWorld& physics) {
  using common::Layer;
  using common::LayerIndex;
  const int nodes = LayerIndex(Layer::Nodes);
  // Sensors still cost a contact pair per overlap; lines and handles need none.
  for (int layer = 0; layer < 32; ++layer) {
    physics.SetLayerCollision(LayerIndex(Layer::Lines), layer, false);
    physics.SetLayerCollision(LayerIndex(Layer::LineHandles), layer, false);
    physics.SetLayerCollision(nodes, layer, false);
  }
  // Must come after the loop, which has just switched off every pair that involves Nodes, these
  // two included.
  physics.SetLayerCollision(nodes, nodes, true);
  physics.SetLayerCollision(nodes, LayerIndex(Layer::CollisionBarrier), true);
}

Board AddBoard(engine::Scene& scene, const BoardDef& def) {
  SetBoardCollisions(scene.physics());
  Board made;
  if (def.barrier) {
    made.barrier = scene.CreateObject("Barrier")->AddComponent<game::GCOMP_Barrier>();
    made.barrier->LineModel = def.wall ? def.wall : BarrierLinePrefab();
  }
  engine::GameObject* root = scene.CreateObject("Level Controller");
  auto* board = root->AddComponent<game::GCOMP_LevelController>();
  board->MainCamera = def.camera;
  board->GPREF_Node = def.node ? def.node : NodePrefab();
  board->GPREF_ConnectionLine = def.line ? def.line : ConnectionLinePrefab();
  board->NodeOrderInLayer = def.nodeOrder;
  board->ConnectionLineOrderInLayer = def.lineOrder;
  board->HintsOrderInLayer = def.hintOrder;
  board->SetStackSeed(def.stackSeed);
  made.controller = board;

  // Without sounds the array keeps its nullptr entries and the controller's sound fields are left
  // as they were constructed.
  if (def.sounds) {
    for (std::size_t i = 0; i < kSounds.size(); ++i) {
      made.sounds[i] = AddSound(scene, {.name = kSounds[i].name, .parent = &root->transform(), .file = kSounds[i].file});
      made.sounds[i]->_audioSource = made.sounds[i]->gameObject().GetComponent<engine::AudioSource>();
    }
    board->LevelStartSound = made.sound(BoardSound::LevelStart);
    board->NodeGrabSound = made.sound(BoardSound::Grab);
    board->NodeUnselectSound = made.sound(BoardSound::Unselect);
    board->NodeConnectedSound = made.sound(BoardSound::Connected);
    board->NodeDisconnectedSound = made.sound(BoardSound::Disconnected);
    board->NodeIncompatibleSound = made.sound(BoardSound::Incompatible);
  }
  return made;
}

// The wall material is read from game::Session at the call, so it has to be chosen before this
// runs.
bool SetupBarrier(game::GCOMP_Barrier& barrier, float cameraSize, float aspect, const engine::Color& themeColor) {
  return barrier.SetupAroundView(cameraSize, aspect, theme::kBarrierLineWidth,
                                 common::LayerIndex(common::Layer::CollisionBarrier), theme::kBarrierOrder,
                                 game::Session::BarrierMaterial, themeColor);
}

}  // namespace content
