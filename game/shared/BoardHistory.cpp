/*
 * Compares board snapshots by id and keeps them as one list of before/after steps. `_done` divides
 * that list: steps below it can be undone, steps from it on can be redone. Undo and Redo only move
 * this boundary and return a snapshot for the caller to restore.
 */
#include "game/shared/BoardHistory.h"

#include <utility>

namespace game {

const BoardState::Node* BoardState::FindNode(int id) const {
  for (const Node& node : nodes) {
    if (node.id == id) return &node;
  }
  return nullptr;
}

const BoardState::Line* BoardState::FindLine(int a, int b) const {
  for (const Line& line : lines) {
    if ((line.a == a && line.b == b) || (line.a == b && line.b == a)) return &line;
  }
  return nullptr;
}

bool BoardState::SameAs(const BoardState& other, float tolerance) const {
  // With equal counts a one-way search is enough, provided ids and node pairs do not repeat within
  // a board.
  if (nodes.size() != other.nodes.size() || lines.size() != other.lines.size()) return false;
  for (const Node& node : nodes) {
    const Node* twin = other.FindNode(node.id);
    if (twin == nullptr || twin->type != node.type || twin->requiredConnections != node.requiredConnections ||
        twin->bodyType != node.bodyType || twin->constraints != node.constraints) {
      return false;
    }
    if (glm::length(twin->position - node.position) > tolerance) return false;
  }
  for (const Line& line : lines) {
    const Line* twin = other.FindLine(line.a, line.b);
    if (twin == nullptr || twin->locked != line.locked) return false;
  }
  return true;
}

bool BoardHistory::Push(BoardState before, BoardState after, float tolerance) {
  if (before.SameAs(after, tolerance)) return false;
  // With 5 steps and `_done` at 3, the last two go and the new step becomes the fourth.
  _steps.resize(_done);
  _steps.push_back(Step{std::move(before), std::move(after)});
  if (_steps.size() > kMaxSteps) _steps.erase(_steps.begin());
  _done = _steps.size();
  return true;
}

const BoardState* BoardHistory::Undo() {
  if (!CanUndo()) return nullptr;
  --_done;
  // Points into `_steps`, so use it before the next Push or Clear.
  return &_steps[_done].before;
}

const BoardState* BoardHistory::Redo() {
  if (!CanRedo()) return nullptr;
  ++_done;
  return &_steps[_done - 1].after;
}

void BoardHistory::Clear() {
  _steps.clear();
  _done = 0;
}

}  // namespace game
