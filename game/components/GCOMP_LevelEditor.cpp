// The editor's board operations. The export is in GCOMP_LevelEditorExport.cpp.
#include "game/components/GCOMP_LevelEditor.h"

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include "common/devtools/DEV_Log.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/components/GCOMP_ConnectionLine.h"
#include "game/components/GCOMP_LevelController.h"
#include "game/components/GCOMP_Node.h"
#include "game/shared/FreeSpot.h"
#include "game/shared/Methods.h"
#include "game/shared/Session.h"

namespace game {

namespace {
// One operation of the editor as one step of the board's history.
class StepScope {
 public:
  explicit StepScope(GCOMP_LevelController* board) : _board(board) {
    if (_board != nullptr) _board->BeginStep();
  }
  ~StepScope() {
    if (_board != nullptr) _board->EndStep();
  }
  StepScope(const StepScope&) = delete;
  StepScope& operator=(const StepScope&) = delete;

 private:
  GCOMP_LevelController* _board;
};

// A pasted coordinate is reached in the next physics step.
constexpr float kPasteSmoothTime = 0.0f;
constexpr float kPasteMaxSpeed = 1000000.0f;
// A new node takes the free spot nearest the board's centre on a grid this fine: a node is one unit
// across, so neighbours keep half a unit between them.
constexpr float kNewNodePitch = 1.5f;
// Rings of spots searched round the centre before a new node takes the centre itself.
constexpr int kNewNodeRings = 16;
}  // namespace

// The editor keeps no selection of its own but asks the board on each call, so a node the player
// taps or drags is at once the one the tools act on. A missing board and an empty selection both
// give nullptr, which leaves callers a single test.
GCOMP_Node* GCOMP_LevelEditor::SelectedNode() const {
  const GCOMP_LevelController* board = LevelController.get();
  return board != nullptr ? board->ActiveNode() : nullptr;
}

void GCOMP_LevelEditor::StartEditor(float angle, float length) {
  // A new level: the template's words are not its own.
  _about = {};
  // A fresh copy each time: what the editor does to its level never reaches the loaded game data.
  Session::dto_Game = Session::DTO_GameFromXML;
  Session::dto_Chapter = Methods::GetChapter(Session::dto_Game, EditorChapterID);
  Session::dto_Level = Methods::GetLevel(Session::dto_Chapter, EditorLevelID);
  GCOMP_LevelController* board = LevelController.get();
  if (!Session::dto_Level || board == nullptr) return;
  Session::dto_Level->BaseSide = length;
  Session::dto_Level->BaseAngle = angle;
  board->gameObject().SetActive(true);
  // A new board: StartLevel forgets what was done to the old one.
  board->StartLevel(&*Session::dto_Level, nullptr, true);
  _isStarted = true;
}

bool GCOMP_LevelEditor::OpenLevel(const DTO_Level& level) {
  GCOMP_LevelController* board = LevelController.get();
  if (board == nullptr) return false;
  Session::dto_Game = Session::DTO_GameFromXML;
  std::optional<DTO_Chapter> chapter = Methods::GetChapter(Session::dto_Game, EditorChapterID);
  if (!Methods::GetLevel(chapter, EditorLevelID)) return false;
  // Opening is a choice made in a list: the board goes, lines and all.
  const std::vector<GCOMP_LevelController::NodeEntry> nodes = board->Nodes();
  for (const GCOMP_LevelController::NodeEntry& entry : nodes) {
    if (GCOMP_Node* node = entry.node.get()) board->RemoveNode(node);
  }
  Session::dto_Chapter = std::move(chapter);
  Session::dto_Level = level;
  _about = LevelExport::About{level.Author.value_or(""), level.Title.value_or(""), level.Description.value_or("")};
  // As a quick save is resumed: every node where the file puts it, then its lines.
  DTO_QuickSave placed;
  placed.LoadQuickSave = true;
  placed.Nodes = level.Nodes;
  board->gameObject().SetActive(true);
  board->StartLevel(&*Session::dto_Level, &placed, true);
  for (const GCOMP_LevelController::NodeEntry& entry : board->Nodes()) {
    GCOMP_Node* node = entry.node.get();
    if (node == nullptr) continue;
    node->SetRequiredConnections(MaxConnections);
    _nodeId = std::max(_nodeId, node->id());
  }
  board->SetupNodesCompatibility();
  board->SetInteractivity(true);
  _isStarted = true;
  return true;
}

GCOMP_Node* GCOMP_LevelEditor::AddNode(NodeType nodeType) {
  GCOMP_LevelController* board = LevelController.get();
  if (board == nullptr) return nullptr;
  // Counted whatever happens next, so an id is never handed out twice in the scene (an undone
  // node's id is not given again either: a redo brings that node back under it).
  ++_nodeId;
  const StepScope step(board);
  GCOMP_Node* node = board->AddNode(_nodeId, nodeType, MaxConnections);
  if (node == nullptr) return nullptr;
  std::vector<engine::Vec2> taken;
  for (const auto& entry : board->Nodes()) {
    if (const GCOMP_Node* other = entry.node.get(); other != nullptr && other != node) {
      taken.emplace_back(other->transform().position());
    }
  }
  const engine::Vec3 centre = board->transform().position();
  const engine::Rect room{centre.x + NewNodeRoom.x, centre.y + NewNodeRoom.y, NewNodeRoom.width, NewNodeRoom.height};
  node->PlaceAt(FreeSpotNear(engine::Vec2(centre), taken, kNewNodePitch, kNewNodeRings, room));
  board->SelectNode(node);
  board->SetupNodesCompatibility();
  board->SetInteractivity(true);
  if (NodeAdded) NodeAdded();
  return node;
}

void GCOMP_LevelEditor::RemoveActiveNode() {
  GCOMP_Node* node = SelectedNode();
  if (node == nullptr) return;
  const StepScope step(LevelController.get());
  LevelController->RemoveNode(node);
}

void GCOMP_LevelEditor::ToggleStatic() {
  GCOMP_Node* node = SelectedNode();
  engine::Rigidbody2D* body = node != nullptr ? node->Body() : nullptr;
  if (body == nullptr) return;
  const StepScope step(LevelController.get());
  body->SetBodyType(body->bodyType() == engine::RigidbodyType2D::Dynamic ? engine::RigidbodyType2D::Static
                                                                          : engine::RigidbodyType2D::Dynamic);
}

void GCOMP_LevelEditor::SetConstraints(bool freezeX, bool freezeY) {
  GCOMP_Node* node = SelectedNode();
  engine::Rigidbody2D* body = node != nullptr ? node->Body() : nullptr;
  if (body == nullptr) return;
  const StepScope step(LevelController.get());
  // The rotation stays frozen as the node template has it: a turning node would turn its count.
  engine::RigidbodyConstraints2D constraints = engine::RigidbodyConstraints2D::FreezeRotation;
  if (freezeX) constraints = constraints | engine::RigidbodyConstraints2D::FreezePositionX;
  if (freezeY) constraints = constraints | engine::RigidbodyConstraints2D::FreezePositionY;
  body->SetConstraints(constraints);
}

void GCOMP_LevelEditor::FreezePosX() { SetConstraints(true, false); }
void GCOMP_LevelEditor::FreezePosY() { SetConstraints(false, true); }
void GCOMP_LevelEditor::ClearConstraints() { SetConstraints(false, false); }

void GCOMP_LevelEditor::CopyPosX() {
  // Without a selection the earlier copy is kept. The value belongs to the editor, not the node,
  // so it can be pasted onto another node to line the two up.
  if (const GCOMP_Node* node = SelectedNode()) _copyOfPosX = node->transform().position().x;
}

void GCOMP_LevelEditor::CopyPosY() {
  if (const GCOMP_Node* node = SelectedNode()) _copyOfPosY = node->transform().position().y;
}

void GCOMP_LevelEditor::PasteTo(bool x) {
  GCOMP_Node* node = SelectedNode();
  if (node == nullptr) return;
  engine::Vec3 target = node->transform().position();
  if (x) {
    target.x = _copyOfPosX;
  } else {
    target.y = _copyOfPosY;
  }
  // The node gets there in the next physics step: a move, which ends when the board rests.
  LevelController->BeginMoveStep(node);
  node->Move(target, false, kPasteSmoothTime, kPasteMaxSpeed);
}

void GCOMP_LevelEditor::PastePosX() { PasteTo(true); }
void GCOMP_LevelEditor::PastePosY() { PasteTo(false); }

bool GCOMP_LevelEditor::RemoveAllNodes() {
  GCOMP_LevelController* board = LevelController.get();
  // No board means there is nothing to clear, which counts as success.
  if (board == nullptr) return true;
  for (const engine::Ref<GCOMP_ConnectionLine>& line : board->ConnectionLines()) {
    if (line) {
      common::DEV_Log::Log(gameObject().name(), "Remove all connection lines to Reset the Editor.");
      return false;
    }
  }
  // A copy: each removal takes its node out of the board's list.
  const std::vector<GCOMP_LevelController::NodeEntry> nodes = board->Nodes();
  for (const GCOMP_LevelController::NodeEntry& entry : nodes) {
    if (GCOMP_Node* node = entry.node.get()) board->RemoveNode(node);
  }
  return true;
}

// A joined pair appears twice, once from each end: with nodes 1 and 2 joined, node 1 lists 2 and
// node 2 lists 1. Normal and locked neighbours stay in separate lists, and references to nodes
// that are gone are skipped.
std::vector<LevelExport::Node> GCOMP_LevelEditor::Snapshot() const {
  std::vector<LevelExport::Node> nodes;
  const GCOMP_LevelController* board = LevelController.get();
  if (board == nullptr) return nodes;
  const auto ids = [](const GCOMP_Node::ConnectionMap& map) {
    std::vector<int> out;
    for (const auto& [neighbour, line] : map) {
      if (const GCOMP_Node* other = neighbour.get()) out.push_back(other->id());
    }
    return out;
  };
  for (const GCOMP_LevelController::NodeEntry& entry : board->Nodes()) {
    const GCOMP_Node* node = entry.node.get();
    if (node == nullptr) continue;
    const engine::Vec3 position = node->transform().position();
    nodes.push_back(LevelExport::Node{node->id(), node->NodeType(), position.x, position.y,
                                      ids(node->NormalConnections()), ids(node->LockedConnections())});
  }
  return nodes;
}

}  // namespace game
