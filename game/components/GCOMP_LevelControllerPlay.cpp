// The play operations of the board: selecting and joining nodes, building and discarding lines,
// the collision watch that tests one line per frame, the win check and the touch switch.
#include <cstddef>

#include "common/components/COMP_Sound.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Transform.h"
#include "game/components/GCOMP_ConnectionLine.h"
#include "game/components/GCOMP_ConnectionLineHandle.h"
#include "game/components/GCOMP_LevelController.h"
#include "game/components/GCOMP_Node.h"
#include "game/shared/Session.h"

namespace game {

void GCOMP_LevelController::SetNodeMass(GCOMP_Node* node, float mass) const {
  if (node != nullptr) node->SetBodyMass(mass);
}

void GCOMP_LevelController::SelectNode(GCOMP_Node* selectedNode) {
  if (selectedNode == nullptr) return;
  // A touched node is the player's: it is dragged with its own drag, and so are the nodes it pulls.
  ReleaseFromScatterBrake(selectedNode);
  GCOMP_Node* current = ActiveNode();
  if (current == nullptr) {
    SetNodeMass(selectedNode, _selectedNodeMass);
    _activeNode = selectedNode;
    selectedNode->ShowSelectedDeco(true);
  } else if (current != selectedNode) {
    SetNodeMass(selectedNode, _selectedNodeMass);
    SetNodeMass(current, _unselectedNodeMass);
    current->ShowSelectedDeco(false);
    selectedNode->ShowSelectedDeco(true);
    _activeNode = selectedNode;
  }
  PlaySound(NodeGrabSound);
  _activeNodeIsNotNull = true;
  // A grab starts a move: the step lasts until the node is let go and has come to rest.
  BeginMoveStep(selectedNode);
}

void GCOMP_LevelController::TryConnectNode(GCOMP_Node* selectedNode) {
  GCOMP_Node* active = ActiveNode();
  if (active == nullptr || selectedNode == nullptr) return;
  if (selectedNode == active) {
    SetNodeMass(active, _unselectedNodeMass);
    active->ShowSelectedDeco(false);
    _activeNode.reset();
    _activeNodeIsNotNull = false;
    PlaySound(NodeUnselectSound);
    return;
  }
  bool compatible = false;
  for (const engine::Ref<GCOMP_Node>& candidate : CompatibleNodes(active)) {
    if (candidate.get() == selectedNode) {
      compatible = true;
      break;
    }
  }
  if (!compatible) {
    ++Session::IncompatibleAttempts;
    PlaySound(NodeIncompatibleSound);
    return;
  }
  if (active->AvailableConnections() > 0 && selectedNode->AvailableConnections() > 0) {
    // A refusal here means the two are joined already: no sound, no count.
    // A line made is a step of the board's history.
    BeginStep();
    const bool connected = ConnectNodes(active, selectedNode, false);
    EndStep();
    if (connected) {
      Session::IncompatibleAttempts = 0;
      Session::FullConnectionAttempts = 0;
      PlaySound(NodeConnectedSound);
    }
    return;
  }
  ++Session::FullConnectionAttempts;
  PlaySound(NodeIncompatibleSound);
}

bool GCOMP_LevelController::ConnectNodes(GCOMP_Node* nodeA, GCOMP_Node* nodeB, bool isLocked) {
  // A node listing itself is an error of the game data; it gets no line.
  if (nodeA == nullptr || nodeB == nullptr || nodeA == nodeB || !GPREF_ConnectionLine) return false;
  engine::GameObject* root = scene().Instantiate(GPREF_ConnectionLine, &transform());
  GCOMP_ConnectionLine* line = root != nullptr ? root->GetComponent<GCOMP_ConnectionLine>() : nullptr;
  if (line == nullptr) {
    if (root != nullptr) engine::Destroy(root);
    return false;
  }
  line->SetLevelController(this);
  root->transform().SetLocalPosition(engine::Vec3(0.0f));
  line->SetOrderInLayer(ConnectionLineOrderInLayer);
  // Both nodes are always asked, even after a refusal by the first.
  const bool acceptedByA = nodeA->AddConnection(nodeB, line, isLocked);
  const bool acceptedByB = nodeB->AddConnection(nodeA, line, isLocked);
  if (acceptedByA && acceptedByB) {
    nodeA->CancelMove();
    nodeB->CancelMove();
    const float length = GetLineLength(nodeA->NodeType(), nodeB->NodeType());
    if (line->Setup(nodeA, nodeB, length, isLocked, _editMode)) {
      if (auto* h = line->ConnectionLineHandle.get()) h->gameObject().SetName("Handle " + std::to_string(std::min(nodeA->id(), nodeB->id())) + "-" + std::to_string(std::max(nodeA->id(), nodeB->id())));
      AddConnectionLine(line);
      // Joined by the player, both nodes move as the player's now.
      if (!isLocked) ReleaseFromScatterBrake(nodeA);
      PlaySound(NodeConnectedSound);
      return true;
    }
  }
  // A node that accepted must not keep an entry for the discarded line: it would count as a
  // connection that no line makes, which the player can neither see nor remove.
  if (acceptedByA) nodeA->RemoveConnection(nodeB);
  if (acceptedByB) nodeB->RemoveConnection(nodeA);
  line->Remove();
  return false;
}

void GCOMP_LevelController::AddConnectionLine(GCOMP_ConnectionLine* line) {
  _connectionsAvailableInLevel -= 2;
  _connectionLines.emplace_back(line);
  ResetCollisionsCheck();
}

void GCOMP_LevelController::RemoveConnectionLine(GCOMP_ConnectionLine* connectionLine) {
  if (connectionLine == nullptr) return;
  for (auto it = _connectionLines.begin(); it != _connectionLines.end(); ++it) {
    if (it->get() != connectionLine) continue;
    _connectionLines.erase(it);
    _connectionsAvailableInLevel += 2;
    ResetCollisionsCheck();
    PlaySound(NodeDisconnectedSound);
    return;
  }
}

void GCOMP_LevelController::ResetCollisionsCheck() {
  StopRoutine(_collisionsCheckCR);
  _collisionsCheckCR = StartRoutine(CollisionsCheck());
}

bool GCOMP_LevelController::CollisionWatchRunning() const {
  return static_cast<bool>(_collisionsCheckCR) && scene().routines().IsRunning(_collisionsCheckCR);
}

engine::Routine GCOMP_LevelController::CollisionsCheck() {
  // Every change of the line list restarts this routine, so the list never changes under a pass.
  for (;;) {
    bool found = false;
    for (std::size_t i = 0; i < _connectionLines.size(); ++i) {
      if (GCOMP_ConnectionLine* line = _connectionLines[i].get()) {
        line->UpdateCollisions();
        if (line->IsColliding()) found = true;
      }
      co_await engine::EndOfFrame{};
    }
    _hasProblemLine = found;
    co_await engine::EndOfFrame{};
  }
}

CheckWinResponse GCOMP_LevelController::CheckWin() {
  if (_connectionsAvailableInLevel > 0) return CheckWinResponse::EmptyConnection;
  for (const engine::Ref<GCOMP_ConnectionLine>& ref : _connectionLines) {
    GCOMP_ConnectionLine* line = ref.get();
    if (line == nullptr) continue;
    line->UpdateCollisions();
    if (line->IsColliding()) return CheckWinResponse::Collision;
  }
  return CheckWinResponse::Win;
}

void GCOMP_LevelController::SetInteractivity(bool value) {
  for (const NodeEntry& entry : _nodes) {
    if (GCOMP_Node* node = entry.node.get()) node->EnableInteractivity = value;
  }
  for (const engine::Ref<GCOMP_ConnectionLine>& ref : _connectionLines) {
    GCOMP_ConnectionLine* line = ref.get();
    if (line == nullptr) continue;
    if (GCOMP_ConnectionLineHandle* handle = line->ConnectionLineHandle.get()) handle->EnableInteractivity = value;
  }
}

}  // namespace game
