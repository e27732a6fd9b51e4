// Building a level: nodes from the level record, the triangle's line lengths, the rules table, the
// scattering of the stacked nodes and the restoring of a quick save.
#include "game/components/GCOMP_LevelController.h"

#include <chrono>
#include <cmath>
#include <ctime>
#include <random>

#include "common/components/COMP_Sound.h"
#include "common/devtools/DEV_Log.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Transform.h"
#include "game/components/GCOMP_ConnectionLine.h"
#include "game/components/GCOMP_Node.h"
#include "game/interfaces/IHintPolygon.h"
#include "game/shared/Session.h"

namespace game {

namespace {

// The scattering force is (r - 0.5) x this on both axes: at most 0.025, which against the node
// mass of 0.0001 is enough to throw the stack apart in one step.
constexpr float kStackBreakForce = 0.05f;
constexpr double kPi = 3.141592653589793;

// The local date and time as 100-nanosecond ticks since the year 1, truncated to 32 bits.
std::int32_t LocalDateTicksLow32() {
  using namespace std::chrono;
  const auto now = system_clock::now();
  const std::time_t seconds = system_clock::to_time_t(now);
  std::tm local{};
  const std::int64_t offsetSeconds = localtime_r(&seconds, &local) != nullptr ? local.tm_gmtoff : 0;
  // 62135596800 seconds lie between 0001-01-01 and the Unix epoch.
  const std::int64_t ticks =
      (duration_cast<nanoseconds>(now.time_since_epoch()).count() / 100) + (offsetSeconds + 62135596800LL) * 10000000LL;
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(ticks)));
}

// A uniform number in [0, 1) from a fresh generator with this seed.
float UniformFromSeed(std::int32_t seed) {
  std::mt19937 gen(static_cast<std::uint32_t>(seed));
  return static_cast<float>(gen() >> 8) * (1.0f / 16777216.0f);
}

}  // namespace

void GCOMP_LevelController::Awake() {
  // The table has to exist before a scene script starts a level, which may happen in the same
  // frame in which this object is activated, before its Start.
  SetupCompatibilityRules();
}

void GCOMP_LevelController::SetupCompatibilityRules() {
  _compatibilityRules.clear();
  _compatibilityRules[NodeType::Positive] = {NodeType::Positive, NodeType::Neutral};
  _compatibilityRules[NodeType::Negative] = {NodeType::Negative, NodeType::Neutral};
  _compatibilityRules[NodeType::Neutral] = {NodeType::Positive, NodeType::Negative, NodeType::Neutral};
}

bool GCOMP_LevelController::AreTypesCompatible(NodeType a, NodeType b) const {
  const auto row = _compatibilityRules.find(a);
  if (row == _compatibilityRules.end()) return false;
  for (NodeType t : row->second) {
    if (t == b) return true;
  }
  return false;
}

void GCOMP_LevelController::SolveTriangle(float angleA, float sideA, float& angleB, float& sideB) {
  angleB = (180.0f - angleA) * 0.5f;
  const double rad = kPi / 180.0;
  sideB = static_cast<float>(static_cast<double>(sideA) * std::sin(static_cast<double>(angleB) * rad) /
                             std::sin(static_cast<double>(angleA) * rad));
}

float GCOMP_LevelController::GetLineLength(NodeType typeA, NodeType typeB) const {
  if (typeA == typeB) return SideA();
  return _sideB;
}

void GCOMP_LevelController::StartLevel(const DTO_Level* dto_level, const DTO_QuickSave* dto_quickSave, bool editMode) {
  _editMode = editMode;
  const DTO_QuickSave quickSave = dto_quickSave != nullptr ? *dto_quickSave : DTO_QuickSave{};
  if (dto_level == nullptr) return;
  _dtoLevel = *dto_level;
  _dtoQuickSave = quickSave;
  if (_dtoQuickSave->LoadQuickSave) {
    LoadLevel(false);
    LoadQuickSave();
  } else {
    LoadLevel(true);
  }
  SetupNodesCompatibility();
  if (IHintPolygon* hints = HintPolygon.get()) hints->BuildPolygon(HintsOrderInLayer);
  PlaySound(LevelStartSound);
}

bool GCOMP_LevelController::LoadLevel(bool breakNodeStack) {
  SolveTriangle(_dtoLevel->BaseAngle, _dtoLevel->BaseSide, _angleB, _sideB);
  _connectionsAvailableInLevel = 0;
  for (const DTO_Node& record : _dtoLevel->Nodes) {
    const int required = static_cast<int>(record.NormalConnections.size() + record.LockedConnections.size());
    AddNode(record.id, static_cast<NodeType>(record.Type), required);
  }
  if (breakNodeStack) BreakNodeStack();
  for (const DTO_Node& record : _dtoLevel->Nodes) {
    GCOMP_Node* node = FindNode(record.id);
    if (node == nullptr) continue;
    for (int otherId : record.LockedConnections) {
      // A locked line listed by both of its nodes is refused the second time: they are joined.
      if (GCOMP_Node* other = FindNode(otherId)) ConnectNodes(node, other, true);
    }
  }
  return true;
}

void GCOMP_LevelController::BreakNodeStack() {
  const std::int32_t seed = _stackSeed ? *_stackSeed : LocalDateTicksLow32();
  std::uint32_t k = 0;
  for (const NodeEntry& entry : _nodes) {
    GCOMP_Node* node = entry.node.get();
    if (node == nullptr) continue;
    ++k;
    const auto kSeed = static_cast<std::int32_t>(static_cast<std::uint32_t>(seed) + k);
    const float f = (UniformFromSeed(kSeed) - 0.5f) * kStackBreakForce;
    node->AddForce(engine::Vec2(f, f));
  }
}

void GCOMP_LevelController::LoadQuickSave() {
  if (!_dtoQuickSave || !_dtoQuickSave->Nodes) return;
  const std::vector<DTO_Node>& records = *_dtoQuickSave->Nodes;
  // The first record with a live node's id is that node's.
  auto recordOf = [&records](int id) -> const DTO_Node* {
    for (const DTO_Node& record : records) {
      if (record.id == id) return &record;
    }
    return nullptr;
  };
  // Every node is placed before any line is built: a new line stops both of its nodes where they
  // stand, and a node still waiting at the origin would be stopped there.
  // The level's locked lines were built while the nodes still stood at the origin, and each left
  // its nodes a move back there for the next physics step; stopping a placed node where it now
  // stands replaces that move, or a node with only locked lines would be dragged home.
  for (const NodeEntry& entry : _nodes) {
    GCOMP_Node* node = entry.node.get();
    const DTO_Node* record = recordOf(entry.id);
    if (node == nullptr || record == nullptr) continue;
    node->PlaceAt(engine::Vec2(record->PosX, record->PosY));
    node->CancelMove();
  }
  // A normal line listed by both of its nodes is refused the second time: they are joined.
  const std::vector<NodeEntry> nodes = _nodes;
  for (const NodeEntry& entry : nodes) {
    GCOMP_Node* node = entry.node.get();
    const DTO_Node* record = recordOf(entry.id);
    if (node == nullptr || record == nullptr) continue;
    for (int otherId : record->NormalConnections) {
      if (GCOMP_Node* other = FindNode(otherId)) ConnectNodes(node, other, false);
    }
  }
}

GCOMP_Node* GCOMP_LevelController::AddNode(int nodeId, NodeType nodeType, int requiredConnections) {
  if (!GPREF_Node) {
    common::DEV_Log::Log(gameObject().name(), "Error: the node template is not set.");
    return nullptr;
  }
  engine::GameObject* root = scene().Instantiate(GPREF_Node, &transform());
  GCOMP_Node* node = root != nullptr ? root->GetComponent<GCOMP_Node>() : nullptr;
  if (node == nullptr) {
    common::DEV_Log::Log(gameObject().name(), "Error: the node template carries no GCOMP_Node.");
    if (root != nullptr) engine::Destroy(root);
    return nullptr;
  }
  node->SetId(nodeId);
  root->transform().SetLocalPosition(engine::Vec3(0.0f));
  node->SetLevel(this);
  node->SetType(nodeType);
  node->SetupBody(_defaultNodeDrag, _unselectedNodeMass);
  node->SetRequiredConnections(requiredConnections);
  node->SetEditMode(_editMode);
  node->SetOrb(Session::NodeOrbSprite);
  node->SetRim(Session::NodeRimSprite);
  node->SetMarker(Session::NodeMarkerSprite);
  node->SetOrderInLayer(NodeOrderInLayer);
  _nodes.push_back(NodeEntry{nodeId, node});
  _connectionsAvailableInLevel += requiredConnections;
  return node;
}

void GCOMP_LevelController::RemoveNode(GCOMP_Node* node) {
  if (node == nullptr) return;
  // Copies: removing a line changes the node's maps while we walk them. Locked lines go too (only
  // the editor removes nodes): one left behind would hold a dead end and block the editor's reset.
  GCOMP_Node::ConnectionMap connections = node->NormalConnections();
  const GCOMP_Node::ConnectionMap& locked = node->LockedConnections();
  connections.insert(connections.end(), locked.begin(), locked.end());
  for (const auto& [neighbour, line] : connections) RemoveConnectionLine(line.get());
  for (const auto& [neighbour, line] : connections) {
    if (GCOMP_Node* other = neighbour.get()) other->RemoveConnection(node);
  }
  _connectionsAvailableInLevel -= node->RequiredConnections();
  for (auto it = _nodes.begin(); it != _nodes.end(); ++it) {
    if (it->node.get() == node) {
      _nodes.erase(it);
      break;
    }
  }
  // Its key goes too, so a later node allocated at the same address cannot inherit its list.
  _compatibleNodes.erase(node);
  if (_activeNode.get() == node) {
    _activeNode.reset();
    _activeNodeIsNotNull = false;
  }
  node->Remove();
}

void GCOMP_LevelController::SetupNodesCompatibility() {
  _compatibleNodes.clear();
  for (const NodeEntry& a : _nodes) {
    GCOMP_Node* nodeA = a.node.get();
    if (nodeA == nullptr) continue;
    std::vector<engine::Ref<GCOMP_Node>>& list = _compatibleNodes[nodeA];
    for (const NodeEntry& b : _nodes) {
      GCOMP_Node* nodeB = b.node.get();
      if (nodeB == nullptr || nodeB == nodeA) continue;
      if (AreTypesCompatible(nodeA->NodeType(), nodeB->NodeType())) list.emplace_back(nodeB);
    }
  }
}

const std::vector<engine::Ref<GCOMP_Node>>& GCOMP_LevelController::CompatibleNodes(const GCOMP_Node* node) const {
  static const std::vector<engine::Ref<GCOMP_Node>> kNone;
  const auto it = _compatibleNodes.find(node);
  return it != _compatibleNodes.end() ? it->second : kNone;
}

GCOMP_Node* GCOMP_LevelController::FindNode(int nodeId) const {
  for (const NodeEntry& entry : _nodes) {
    if (entry.id == nodeId) return entry.node.get();
  }
  return nullptr;
}

GCOMP_Node* GCOMP_LevelController::ActiveNode() const { return _activeNodeIsNotNull ? _activeNode.get() : nullptr; }

void GCOMP_LevelController::PlaySound(const engine::Ref<common::COMP_Sound>& sound) {
  if (common::COMP_Sound* s = sound.get()) s->Play();
}

}  // namespace game
