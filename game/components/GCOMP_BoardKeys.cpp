#include "game/components/GCOMP_BoardKeys.h"

#include <algorithm>
#include <vector>

#include "common/components/COMP_Dialog.h"
#include "common/components/COMP_SceneController.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Transform.h"
#include "game/components/GCOMP_ConnectionLine.h"
#include "game/components/GCOMP_LevelController.h"
#include "game/components/GCOMP_Node.h"

namespace game {

namespace {

using engine::KeyMod;

bool PointerWentDown(const engine::Input& input) {
  for (const engine::TouchState& touch : input.touches()) {
    if (touch.phase == engine::TouchPhase::Began) return true;
  }
  for (int button = 0; button < 3; ++button) {
    if (input.GetMouseButtonDown(button)) return true;
  }
  return false;
}

// A node held back (its lines pull it, the barrier stops it) would otherwise be sent ever further
// by a held arrow and fly there once it is free: the target stays within this reach of the node.
constexpr float kMaxLead = 2.0f;

}  // namespace

void GCOMP_BoardKeys::Awake() {
  ABS_GameObjectBase::Awake();
  if (engine::GameObject* ring = FocusRing.get()) ring->SetActive(false);
}

GCOMP_Node* GCOMP_BoardKeys::Focused() const { return _focused.get(); }

bool GCOMP_BoardKeys::BoardAnswers() const {
  const GCOMP_LevelController* board = LevelController.get();
  if (board == nullptr || board->Nodes().empty()) return false;
  if (const common::COMP_SceneController* controller = SceneController.get()) {
    if (controller->InTransition()) return false;
    for (const engine::Ref<common::COMP_Dialog>& dialog : controller->SceneDialogues) {
      if (dialog && dialog->IsOpen()) return false;
    }
  }
  // The board's touch switch (off while a check runs) holds for keys too.
  const GCOMP_Node* any = board->Nodes().front().node.get();
  return any == nullptr || any->EnableInteractivity;
}

void GCOMP_BoardKeys::Update() {
  const engine::Input& input = this->input();
  if (PointerWentDown(input)) {
    // The player has gone back to the mouse or a finger: the ring would only be in the way, and a
    // node the keys hold is let go before the finger takes one.
    HideRing();
    LetGo();
  }
  const bool answers = BoardAnswers();
  const bool tab = input.KeyPressed("tab", KeyMod::None);
  const bool backTab = input.KeyPressed("tab", KeyMod::Shift);
  engine::Vec2 arrows{0.0f};
  bool fine = false;
  constexpr struct {
    const char* name;
    float x, y;
  } kArrows[] = {{"left", -1.0f, 0.0f}, {"right", 1.0f, 0.0f}, {"up", 0.0f, 1.0f}, {"down", 0.0f, -1.0f}};
  for (const auto& arrow : kArrows) {
    const bool plain = input.KeyPressed(arrow.name, KeyMod::None);
    const bool shifted = input.KeyPressed(arrow.name, KeyMod::Shift);
    if (!plain && !shifted) continue;
    arrows += engine::Vec2(arrow.x, arrow.y);
    fine = fine || shifted;
  }
  const bool moved = arrows != engine::Vec2(0.0f);
  const bool space = input.KeyPressed("space", KeyMod::None);
  const bool backspace = input.KeyPressed("backspace", KeyMod::None);
  const bool check = input.KeyPressed("c", KeyMod::None);

  if (!answers) {
    // A dialog opened or the scene is leaving: a move under way ends where the node is.
    if (_holding) LetGo();
    return;
  }
  KeepHolding(moved);
  if (check) SendCommand(CommandListener, CheckCommand, {});
  if (!tab && !backTab && !moved && !space && !backspace) return;

  GCOMP_Node* focused = _focused.get();
  if (!_ringShown) {
    // The first board key shows where the keys act, and does nothing else.
    GCOMP_Node* start = LevelController->ActiveNode();
    if (start == nullptr) start = focused;
    if (start == nullptr) start = Neighbour(nullptr, backTab && !tab);
    ShowRing(start);
    return;
  }
  if (focused == nullptr) {
    ShowRing(Neighbour(nullptr, backTab && !tab));
    return;
  }
  if (tab || backTab) {
    LetGo();
    ShowRing(Neighbour(focused, backTab && !tab));
    return;
  }
  if (moved) MoveFocused(arrows * (fine ? FineStep : Step));
  if (space) GrabOrJoin();
  if (backspace) RemoveLastLine();
}

void GCOMP_BoardKeys::LateUpdate() {
  engine::GameObject* ring = FocusRing.get();
  if (ring == nullptr || !_ringShown) return;
  const GCOMP_Node* node = _focused.get();
  if (node == nullptr) {
    HideRing();
    return;
  }
  const engine::Vec3 at = node->transform().position();
  engine::Transform& t = ring->transform();
  t.SetPosition(engine::Vec3(at.x, at.y, t.position().z));
}

void GCOMP_BoardKeys::ShowRing(GCOMP_Node* node) {
  _focused = node;
  _ringShown = node != nullptr;
  if (engine::GameObject* ring = FocusRing.get()) ring->SetActive(_ringShown);
  LateUpdate();
}

void GCOMP_BoardKeys::HideRing() {
  _ringShown = false;
  if (engine::GameObject* ring = FocusRing.get()) ring->SetActive(false);
}

GCOMP_Node* GCOMP_BoardKeys::Neighbour(const GCOMP_Node* from, bool backwards) const {
  std::vector<GCOMP_Node*> nodes;
  for (const GCOMP_LevelController::NodeEntry& entry : LevelController->Nodes()) {
    if (GCOMP_Node* node = entry.node.get()) nodes.push_back(node);
  }
  if (nodes.empty()) return nullptr;
  std::sort(nodes.begin(), nodes.end(), [](const GCOMP_Node* a, const GCOMP_Node* b) { return a->id() < b->id(); });
  const auto at = std::find(nodes.begin(), nodes.end(), from);
  if (at == nodes.end()) return backwards ? nodes.back() : nodes.front();
  const auto n = static_cast<std::ptrdiff_t>(nodes.size());
  const std::ptrdiff_t i = at - nodes.begin();
  return nodes[static_cast<std::size_t>((i + (backwards ? n - 1 : 1)) % n)];
}

void GCOMP_BoardKeys::MoveFocused(engine::Vec2 delta) {
  GCOMP_Node* node = _focused.get();
  if (node == nullptr) return;
  const engine::Vec2 here(node->transform().position());
  if (!_holding) {
    // As a finger going down on it: the node is selected and follows from now on.
    if (!node->Grab()) return;
    _holding = true;
    _target = here;
  }
  // Held back, the target stops kMaxLead ahead of the node and keeps its heading.
  const engine::Vec2 lead = _target - here;
  if (glm::length(lead) > kMaxLead) _target = here + glm::normalize(lead) * kMaxLead;
  _target += delta;
  node->DragTo(_target);
}

void GCOMP_BoardKeys::KeepHolding(bool pressedThisFrame) {
  if (!_holding) return;
  GCOMP_Node* node = _focused.get();
  if (node == nullptr || !node->IsGrabbed()) {
    // Lost on the way (a finger took it, the node went): the keys hold nothing any more.
    _holding = false;
    return;
  }
  _framesSincePress = pressedThisFrame ? 0 : _framesSincePress + 1;
  if (pressedThisFrame) return;
  const float left = glm::length(_target - engine::Vec2(node->transform().position()));
  if (_framesSincePress >= GiveUpFrames || (_framesSincePress >= RestFrames && left <= RestDistance)) {
    LetGo();
    return;
  }
  node->DragTo(_target);
}

void GCOMP_BoardKeys::LetGo() {
  if (!_holding) return;
  _holding = false;
  _framesSincePress = 0;
  if (GCOMP_Node* node = _focused.get(); node != nullptr && node->IsGrabbed()) node->Release();
}

void GCOMP_BoardKeys::GrabOrJoin() {
  GCOMP_Node* node = _focused.get();
  if (node == nullptr) return;
  LetGo();
  if (LevelController->ActiveNode() == nullptr) {
    // A press and a lift where the node stands: it is selected, as under a finger held on it.
    if (node->Grab()) node->Release();
  } else {
    // As a tap: joined to the selected node, or deselected when it is the selected one.
    node->Tap();
  }
}

void GCOMP_BoardKeys::RemoveLastLine() {
  GCOMP_Node* node = _focused.get();
  if (node == nullptr) return;
  // Locked lines are not in this list: the player cannot remove them with keys either.
  const GCOMP_Node::ConnectionMap& lines = node->NormalConnections();
  for (auto it = lines.rbegin(); it != lines.rend(); ++it) {
    if (GCOMP_ConnectionLine* line = it->second.get()) {
      // As a tap on its handle does.
      line->Disconnect();
      return;
    }
  }
}

}  // namespace game
