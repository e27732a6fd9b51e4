// Building a level: nodes from the level record, the triangle's line lengths, the rules table, the
// scattering of the stacked nodes and the restoring of a quick save.
#include "game/components/GCOMP_LevelController.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <numeric>
#include <random>

#include "common/components/COMP_Sound.h"
#include "common/devtools/DEV_Log.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/components/GCOMP_ConnectionLine.h"
#include "game/components/GCOMP_Node.h"
#include "game/interfaces/IHintPolygon.h"
#include "game/shared/Session.h"

namespace game {

namespace {

// The scattering force is (r - 0.5) x this on both axes: at most 0.045, which against the node
// mass of 0.0001 is enough to throw the stack apart in one step. It is 1.8 times the push that the
// nodes' own drag alone would need for the same spread, as the brake below takes away that much
// of the glide.
constexpr float kStackBreakForce = 0.09f;
// The brake on the scatter's glide: the nodes' own drag for the first half second, then a drag
// rising to kScatterBrakeDrag by kScatterBrakeFull and held; at kScatterStopAt what speed is left
// (below a thousandth of the push's: a glide of well under a pixel) is taken away and the nodes
// have their own drag again. With their own drag alone (1 a second) the scattered nodes crept on
// for six seconds, and each sub-pixel step that added up to one had the board drawn again.
constexpr float kScatterBrakeFrom = 0.5f;
constexpr float kScatterBrakeFull = 1.25f;
constexpr float kScatterBrakeDrag = 12.0f;
constexpr float kScatterStopAt = 1.5f;
constexpr double kPi = 3.141592653589793;

// A uniform number in [0, 1) from a fresh generator with this seed.
float UniformFromSeed(std::int32_t seed) {
  std::mt19937 gen(static_cast<std::uint32_t>(seed));
  return static_cast<float>(gen() >> 8) * (1.0f / 16777216.0f);
}

// The scattering push of the k-th node of the stack (the same on both axes).
float StackForce(std::int32_t seed, std::uint32_t k) {
  const auto kSeed = static_cast<std::int32_t>(static_cast<std::uint32_t>(seed) + k);
  return (UniformFromSeed(kSeed) - 0.5f) * kStackBreakForce;
}

// Nodes held together by locked lines. A stack scattered along one diagonal would leave them on a
// line, where rigid joints can never reach their lengths: the figure has to start in shape.
struct LockedFigure {
  struct Edge {
    std::size_t a, b;
    float length;
  };
  std::vector<GCOMP_Node*> nodes;  // in the board's order
  std::vector<engine::Vec2> positions;
  std::vector<Edge> edges;
};

// A figure fits when every locked line is as long as its joint will hold it.
bool FigureFits(const LockedFigure& figure) {
  for (const LockedFigure::Edge& e : figure.edges) {
    const float d = glm::length(figure.positions[e.b] - figure.positions[e.a]);
    if (std::abs(d - e.length) > 1e-3f * std::max(1.0f, e.length)) return false;
  }
  return true;
}

// Pulls every locked line towards its length, a pair of ends at a time, until the figure fits.
// Starts from where the nodes are, or from a ring when they all share one point.
void RelaxFigure(LockedFigure& figure) {
  std::vector<engine::Vec2>& p = figure.positions;
  bool coincident = true;
  for (const engine::Vec2& q : p) coincident = coincident && glm::length(q - p.front()) < 1e-4f;
  if (coincident) {
    float radius = 0.0f;
    for (const LockedFigure::Edge& e : figure.edges) radius = std::max(radius, e.length);
    for (std::size_t i = 0; i < p.size(); ++i) {
      const double turn = 2.0 * kPi * static_cast<double>(i) / static_cast<double>(p.size());
      p[i] = radius * engine::Vec2(static_cast<float>(std::cos(turn)), static_cast<float>(std::sin(turn)));
    }
  }
  constexpr int kMaxRounds = 4000;
  for (int round = 0; round < kMaxRounds && !FigureFits(figure); ++round) {
    for (const LockedFigure::Edge& e : figure.edges) {
      engine::Vec2 along = p[e.b] - p[e.a];
      float d = glm::length(along);
      if (d < 1e-6f) {
        along = engine::Vec2(1.0f, 0.0f);
        d = 0.0f;
      } else {
        along /= d;
      }
      const engine::Vec2 fix = along * ((e.length - d) * 0.5f);
      p[e.a] -= fix;
      p[e.b] += fix;
    }
  }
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
  // A new board (the editor starts one at every reset or opened level): nothing before it undoes.
  ClearHistory();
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
  _scatterBraked.clear();
  SolveTriangle(_dtoLevel->BaseAngle, _dtoLevel->BaseSide, _angleB, _sideB);
  _connectionsAvailableInLevel = 0;
  for (const DTO_Node& record : _dtoLevel->Nodes) {
    const int required = static_cast<int>(record.NormalConnections.size() + record.LockedConnections.size());
    AddNode(record.id, static_cast<NodeType>(record.Type), required);
  }
  if (breakNodeStack) BreakNodeStack();
  // The locked lines stop their nodes where they stand, so the figures must be in shape first.
  if (breakNodeStack) PlaceLockedFigures();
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
  // The run's generator: a window seeds it from the clock, --seed and headless runs fix it.
  const std::int32_t seed = _stackSeed ? *_stackSeed : static_cast<std::int32_t>(engine().random().Bits32());
  if (!_stackSeed) {
    common::DEV_Log::Log(gameObject().name(), "The nodes scatter with seed " + std::to_string(static_cast<std::uint32_t>(seed)) +
                                                  ", drawn from the run's random seed");
  }
  _stackForces.clear();
  std::uint32_t k = 0;
  for (const NodeEntry& entry : _nodes) {
    GCOMP_Node* node = entry.node.get();
    if (node == nullptr) continue;
    const float f = StackForce(seed, ++k);
    _stackForces.emplace_back(node, f);
    node->AddForce(engine::Vec2(f, f));
  }
  // The push acts in the next physics step; the brake counts from there.
  _scatterBraked.clear();
  for (const auto& [node, f] : _stackForces) _scatterBraked.push_back(node);
  _scatterStep = scene().physics().stepCount();
}

void GCOMP_LevelController::BrakeScatter() {
  // Seconds of physics since the push, so that a window's run and its headless replay brake alike.
  const float seconds = static_cast<float>(scene().physics().stepCount() - _scatterStep) * time().fixedDeltaTime;
  if (seconds >= kScatterStopAt) {
    EndScatterBrake(true);
    return;
  }
  if (seconds < kScatterBrakeFrom) return;
  const float along = std::min(1.0f, (seconds - kScatterBrakeFrom) / (kScatterBrakeFull - kScatterBrakeFrom));
  const float drag = _defaultNodeDrag + along * (kScatterBrakeDrag - _defaultNodeDrag);
  for (const engine::Ref<GCOMP_Node>& ref : _scatterBraked) {
    GCOMP_Node* node = ref.get();
    if (engine::Rigidbody2D* body = node != nullptr ? node->Body() : nullptr) body->SetLinearDrag(drag);
  }
}

void GCOMP_LevelController::EndScatterBrake(bool stop) {
  for (const engine::Ref<GCOMP_Node>& ref : _scatterBraked) {
    GCOMP_Node* node = ref.get();
    engine::Rigidbody2D* body = node != nullptr ? node->Body() : nullptr;
    if (body == nullptr) continue;
    body->SetLinearDrag(_defaultNodeDrag);
    if (stop) body->SetVelocity(engine::Vec2(0.0f));
  }
  _scatterBraked.clear();
}

void GCOMP_LevelController::ReleaseFromScatterBrake(GCOMP_Node* node) {
  if (node == nullptr || _scatterBraked.empty()) return;
  const auto braked = [this](const GCOMP_Node* n) {
    return std::find_if(_scatterBraked.begin(), _scatterBraked.end(),
                        [n](const engine::Ref<GCOMP_Node>& ref) { return ref.get() == n; });
  };
  // What is joined to a node already let go was let go with it, so the search goes on only from
  // the nodes let go of now (and from `node`): each node is passed once, however many lines join.
  std::vector<GCOMP_Node*> reached{node};
  for (std::size_t i = 0; i < reached.size(); ++i) {
    GCOMP_Node* n = reached[i];
    const auto it = braked(n);
    if (it != _scatterBraked.end()) {
      _scatterBraked.erase(it);
      if (engine::Rigidbody2D* body = n->Body()) body->SetLinearDrag(_defaultNodeDrag);
    } else if (i > 0) {
      continue;
    }
    for (const GCOMP_Node::ConnectionMap* map : {&n->NormalConnections(), &n->LockedConnections()}) {
      for (const auto& [other, line] : *map) {
        GCOMP_Node* o = other.get();
        if (o != nullptr && braked(o) != _scatterBraked.end() && std::find(reached.begin(), reached.end(), o) == reached.end()) {
          reached.push_back(o);
        }
      }
    }
  }
}

void GCOMP_LevelController::PlaceLockedFigures() {
  // Joins the nodes of every locked line into figures (a union of sets over the board's order).
  std::vector<GCOMP_Node*> nodes;
  for (const NodeEntry& entry : _nodes) {
    if (GCOMP_Node* node = entry.node.get()) nodes.push_back(node);
  }
  const auto indexOf = [&nodes](const GCOMP_Node* node) {
    return static_cast<std::size_t>(std::find(nodes.begin(), nodes.end(), node) - nodes.begin());
  };
  std::vector<std::size_t> root(nodes.size());
  std::iota(root.begin(), root.end(), std::size_t{0});
  const auto find = [&root](std::size_t i) {
    while (root[i] != i) i = root[i] = root[root[i]];
    return i;
  };
  std::vector<std::pair<std::size_t, std::size_t>> pairs;
  for (const DTO_Node& record : _dtoLevel->Nodes) {
    GCOMP_Node* node = FindNode(record.id);
    if (node == nullptr) continue;
    for (int otherId : record.LockedConnections) {
      GCOMP_Node* other = FindNode(otherId);
      if (other == nullptr || other == node) continue;
      const std::size_t a = indexOf(node);
      const std::size_t b = indexOf(other);
      pairs.emplace_back(std::min(a, b), std::max(a, b));
      root[find(a)] = find(b);
    }
  }
  std::sort(pairs.begin(), pairs.end());
  pairs.erase(std::unique(pairs.begin(), pairs.end()), pairs.end());

  for (std::size_t first = 0; first < nodes.size(); ++first) {
    if (find(first) != first) continue;
    LockedFigure figure;
    std::vector<std::size_t> slot(nodes.size(), nodes.size());
    for (std::size_t i = 0; i < nodes.size(); ++i) {
      if (find(i) != first) continue;
      slot[i] = figure.nodes.size();
      figure.nodes.push_back(nodes[i]);
      const DTO_Node* record = nullptr;
      for (const DTO_Node& r : _dtoLevel->Nodes) {
        if (FindNode(r.id) == nodes[i]) {
          record = &r;
          break;
        }
      }
      // The solution's positions keep every locked line at its length in well-made data.
      figure.positions.push_back(record != nullptr ? engine::Vec2(record->PosX, record->PosY) : engine::Vec2(0.0f));
    }
    if (figure.nodes.size() < 2) continue;
    bool lengthsUsable = true;
    for (const auto& [a, b] : pairs) {
      if (slot[a] == nodes.size()) continue;
      const float length = GetLineLength(nodes[a]->NodeType(), nodes[b]->NodeType());
      // A level without a real triangle (an apex of 0 or 180 degrees) has no length to keep.
      lengthsUsable = lengthsUsable && std::isfinite(length) && length > 0.0f && length < 1000.0f;
      figure.edges.push_back({slot[a], slot[b], length});
    }
    if (!lengthsUsable) continue;
    if (!FigureFits(figure)) {
      RelaxFigure(figure);
      if (!FigureFits(figure)) {
        common::DEV_Log::Log(gameObject().name(), "Warning: the locked lines of a figure cannot all keep their lengths.");
      }
    }
    PlaceFigure(figure.nodes, figure.positions);
  }
}

void GCOMP_LevelController::PlaceFigure(const std::vector<GCOMP_Node*>& figure,
                                        const std::vector<engine::Vec2>& positions) {
  engine::Vec2 centre(0.0f);
  for (const engine::Vec2& p : positions) centre += p;
  centre /= static_cast<float>(positions.size());
  float radius = 0.0f;
  for (const engine::Vec2& p : positions) radius = std::max(radius, glm::length(p - centre));
  // The figure goes the way its first node was pushed, far enough that the stack left at the
  // origin lies outside it, and all its nodes get that one push so they travel together.
  float push = 0.0f;
  for (const auto& [node, f] : _stackForces) {
    if (node.get() == figure.front()) push = f;
  }
  const float side = push < 0.0f ? -1.0f : 1.0f;
  const engine::Vec2 offset = engine::Vec2(side) * ((radius + 1.0f) / std::sqrt(2.0f));
  const engine::Vec3 origin = transform().position();
  for (std::size_t i = 0; i < figure.size(); ++i) {
    GCOMP_Node* node = figure[i];
    node->PlaceAt(engine::Vec2(origin) + offset + positions[i] - centre);
    for (const auto& [other, f] : _stackForces) {
      if (other.get() == node) node->AddForce(engine::Vec2(push - f));
    }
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
  root->SetName("Node " + std::to_string(nodeId));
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
  int slot = _nextSlot;
  if (_freeSlots.empty()) {
    ++_nextSlot;
  } else {
    slot = _freeSlots.back();
    _freeSlots.pop_back();
  }
  const auto after = std::find_if(_nodes.begin(), _nodes.end(), [slot](const NodeEntry& e) { return e.slot > slot; });
  _nodes.insert(after, NodeEntry{nodeId, node, slot});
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
      _freeSlots.push_back(it->slot);
      _nodes.erase(it);
      break;
    }
  }
  if (_nodes.empty()) {
    _freeSlots.clear();
    _nextSlot = 0;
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
