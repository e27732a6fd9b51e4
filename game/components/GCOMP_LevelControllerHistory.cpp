// The board's history: what a step records (the whole board before and after it), when a move
// step ends (no node held, every node at rest), undo and redo, and the level's fresh start.
#include <utility>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/components/GCOMP_ConnectionLine.h"
#include "game/components/GCOMP_LevelController.h"
#include "game/components/GCOMP_Node.h"
#include "game/shared/Session.h"

namespace game {

namespace {
// Nodes closer than this to where a step found them have not moved: a grab without a drag, or
// the jitter of a board at rest, makes no step.
constexpr float kSamePlace = 0.01f;
// A node slower than this (world units per second) is at rest: against its drag it glides less
// than a hundredth of a unit further.
constexpr float kRestSpeed = 0.01f;
// A move step ends no sooner than this many frames after the lift, so the last drag has been
// applied, and no later than this many, so a board that keeps trembling still closes its step.
constexpr int kMinRestFrames = 3;
constexpr int kMaxSettleFrames = 300;
}  // namespace

BoardState GCOMP_LevelController::CaptureState() const {
  BoardState state;
  for (const NodeEntry& entry : _nodes) {
    const GCOMP_Node* node = entry.node.get();
    if (node == nullptr) continue;
    BoardState::Node record;
    record.id = entry.id;
    record.type = node->NodeType();
    record.requiredConnections = node->RequiredConnections();
    record.position = engine::Vec2(node->transform().position());
    if (const engine::Rigidbody2D* body = node->Body()) {
      record.bodyType = body->bodyType();
      record.constraints = body->constraints();
    }
    state.nodes.push_back(record);
  }
  for (const engine::Ref<GCOMP_ConnectionLine>& ref : _connectionLines) {
    const GCOMP_ConnectionLine* line = ref.get();
    if (line == nullptr || line->PointA() == nullptr || line->PointB() == nullptr) continue;
    state.lines.push_back(BoardState::Line{line->PointA()->id(), line->PointB()->id(), line->IsLocked()});
  }
  return state;
}

void GCOMP_LevelController::RestoreState(const BoardState& state) {
  _restoring = true;
  // The restored board stands at rest where it was recorded; no glide is left to brake.
  EndScatterBrake(false);
  // Nodes the board has and the state has not (the editor added them), then the missing ones.
  const std::vector<NodeEntry> before = _nodes;
  for (const NodeEntry& entry : before) {
    if (state.FindNode(entry.id) == nullptr) RemoveNode(entry.node.get());
  }
  bool added = false;
  for (const BoardState::Node& record : state.nodes) {
    if (FindNode(record.id) != nullptr) continue;
    added = AddNode(record.id, record.type, record.requiredConnections) != nullptr || added;
  }
  if (added) {
    SetupNodesCompatibility();
    SetInteractivity(true);
  }
  // Lines the state has not go before any is made, so their nodes have connections to spare.
  const std::vector<engine::Ref<GCOMP_ConnectionLine>> lines = _connectionLines;
  for (const engine::Ref<GCOMP_ConnectionLine>& ref : lines) {
    GCOMP_ConnectionLine* line = ref.get();
    if (line == nullptr || line->PointA() == nullptr || line->PointB() == nullptr) continue;
    const BoardState::Line* wanted = state.FindLine(line->PointA()->id(), line->PointB()->id());
    if (wanted == nullptr) {
      line->Disconnect();
    } else if (wanted->locked != line->IsLocked()) {
      line->SetLocked(wanted->locked);
    }
  }
  // Every node in its place, at rest, before a line is made: a new line stops its nodes where
  // they stand.
  for (const BoardState::Node& record : state.nodes) {
    GCOMP_Node* node = FindNode(record.id);
    if (node == nullptr) continue;
    if (engine::Rigidbody2D* body = node->Body()) {
      if (body->bodyType() != record.bodyType) body->SetBodyType(record.bodyType);
      if (body->constraints() != record.constraints) body->SetConstraints(record.constraints);
      body->SetPosition(record.position);
      body->SetVelocity(engine::Vec2(0.0f));
      body->SetAngularVelocity(0.0f);
    } else {
      node->PlaceAt(record.position);
    }
    node->CancelMove();
  }
  for (const BoardState::Line& record : state.lines) {
    GCOMP_Node* a = FindNode(record.a);
    GCOMP_Node* b = FindNode(record.b);
    if (a == nullptr || b == nullptr) continue;
    bool joined = false;
    for (const engine::Ref<GCOMP_ConnectionLine>& ref : _connectionLines) {
      const GCOMP_ConnectionLine* line = ref.get();
      if (line != nullptr && ((line->PointA() == a && line->PointB() == b) || (line->PointA() == b && line->PointB() == a))) {
        joined = true;
      }
    }
    if (!joined) ConnectNodes(a, b, record.locked);
  }
  _restoring = false;
}

bool GCOMP_LevelController::AnyNodeHeld() const {
  for (const NodeEntry& entry : _nodes) {
    if (const GCOMP_Node* node = entry.node.get(); node != nullptr && node->IsGrabbed()) return true;
  }
  return false;
}

bool GCOMP_LevelController::MovingNodeAtRest() const {
  // Only the node moved: others may still drift from the scatter, and that is no one's move.
  const GCOMP_Node* node = _movingNode.get();
  const engine::Rigidbody2D* body = node != nullptr ? node->Body() : nullptr;
  return body == nullptr || glm::length(body->velocity()) <= kRestSpeed;
}

void GCOMP_LevelController::BeginStep() {
  if (_restoring) return;
  if (_stepDepth++ > 0) return;
  _stepFolded = false;
  if (_moveBefore) {
    if (AnyNodeHeld()) {
      // Under a finger: the physics broke a line during the drag, which is the drag's doing.
      _stepFolded = true;
      return;
    }
    EndMoveStep();
  }
  _stepBefore = CaptureState();
}

void GCOMP_LevelController::EndStep() {
  if (_restoring || _stepDepth == 0) return;
  if (--_stepDepth > 0) return;
  if (!_stepFolded && _stepBefore) _history.Push(std::move(*_stepBefore), CaptureState(), kSamePlace);
  _stepBefore.reset();
  _stepFolded = false;
}

void GCOMP_LevelController::BeginMoveStep(GCOMP_Node* node) {
  // The editor selects the node it has just added, inside its own step.
  if (_restoring || _stepDepth > 0) return;
  if (_moveBefore) EndMoveStep();
  _moveBefore = CaptureState();
  _movingNode = node;
  _framesUnheld = 0;
}

void GCOMP_LevelController::EndMoveStep() {
  if (!_moveBefore) return;
  BoardState before = std::move(*_moveBefore);
  _moveBefore.reset();
  _history.Push(std::move(before), CaptureState(), kSamePlace);
}

void GCOMP_LevelController::Update() {
  if (!_scatterBraked.empty()) BrakeScatter();
  if (!_moveBefore) {
    // Still held after an undo or redo ended its move: what it does from here is a move again.
    if (!_restoring && _stepDepth == 0) {
      for (const NodeEntry& entry : _nodes) {
        if (GCOMP_Node* node = entry.node.get(); node != nullptr && node->IsGrabbed()) {
          BeginMoveStep(node);
          break;
        }
      }
    }
    return;
  }
  if (AnyNodeHeld()) {
    _framesUnheld = 0;
    return;
  }
  ++_framesUnheld;
  if ((_framesUnheld >= kMinRestFrames && MovingNodeAtRest()) || _framesUnheld >= kMaxSettleFrames) EndMoveStep();
}

bool GCOMP_LevelController::CanUndo() const {
  return _history.CanUndo() || (_moveBefore && !CaptureState().SameAs(*_moveBefore, kSamePlace));
}

bool GCOMP_LevelController::CanRedo() const {
  return _history.CanRedo() && !(_moveBefore && !CaptureState().SameAs(*_moveBefore, kSamePlace));
}

bool GCOMP_LevelController::Undo() {
  if (_restoring || _stepDepth > 0) return false;
  EndMoveStep();
  const BoardState* state = _history.Undo();
  if (state == nullptr) return false;
  RestoreState(*state);
  return true;
}

bool GCOMP_LevelController::Redo() {
  if (_restoring || _stepDepth > 0) return false;
  EndMoveStep();
  const BoardState* state = _history.Redo();
  if (state == nullptr) return false;
  RestoreState(*state);
  return true;
}

void GCOMP_LevelController::ClearHistory() {
  _history.Clear();
  _moveBefore.reset();
}

void GCOMP_LevelController::RestartLevel() {
  if (!_dtoLevel) return;
  ClearHistory();
  _restoring = true;
  const std::vector<NodeEntry> nodes = _nodes;
  for (const NodeEntry& entry : nodes) RemoveNode(entry.node.get());
  _restoring = false;
  Session::IncompatibleAttempts = 0;
  Session::FullConnectionAttempts = 0;
  LoadLevel(true);
  SetupNodesCompatibility();
  PlaySound(LevelStartSound);
}

}  // namespace game
