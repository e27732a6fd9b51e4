// The history of a board: every action (a line made or removed, a node moved, and in the editor a
// node added, removed or pinned) is one step from the board as it was to the board as it became.
// Undo hands back the board before the last step done, redo the board after the next one; a new
// step after an undo drops the steps ahead. Plain data: the level controller takes and restores
// the boards (GCOMP_LevelControllerHistory.cpp).
#pragma once

#include <cstddef>
#include <vector>

#include "engine/Math.h"
#include "engine/physics/PhysicsTypes.h"
#include "game/constants/Enums.h"

namespace game {

/// What a board is, as far as undo is concerned: its nodes (where they stand, how their bodies are
/// pinned) and its lines by the ids of their nodes.
struct BoardState {
  struct Node {
    int id = 0;
    NodeType type = NodeType::Positive;
    int requiredConnections = 0;
    engine::Vec2 position{0.0f};
    engine::RigidbodyType2D bodyType = engine::RigidbodyType2D::Dynamic;
    engine::RigidbodyConstraints2D constraints = engine::RigidbodyConstraints2D::None;
  };
  struct Line {
    int a = 0;
    int b = 0;
    bool locked = false;
  };
  std::vector<Node> nodes;
  std::vector<Line> lines;

  /// The node with this id, or nullptr.
  const Node* FindNode(int id) const;
  /// The line between these two nodes (either way round), or nullptr.
  const Line* FindLine(int a, int b) const;
  /// The same nodes with the same pins and the same lines, and no node more than `tolerance` away
  /// from where it stands in `other`.
  bool SameAs(const BoardState& other, float tolerance) const;
};

class BoardHistory {
 public:
  /// Steps kept; the oldest go first (an hour of play makes a few hundred).
  static constexpr std::size_t kMaxSteps = 1000;

  /// A step done: drops the steps ahead of it. A step that changes nothing is not kept (false).
  bool Push(BoardState before, BoardState after, float tolerance);
  bool CanUndo() const { return _done > 0; }
  bool CanRedo() const { return _done < _steps.size(); }
  /// The board before the last step done, which becomes a step ahead; nullptr with none.
  const BoardState* Undo();
  /// The board after the first step ahead, which becomes done; nullptr with none.
  const BoardState* Redo();
  void Clear();
  std::size_t size() const { return _steps.size(); }
  /// Steps done (the others are ahead, for redo).
  std::size_t done() const { return _done; }

 private:
  struct Step {
    BoardState before;
    BoardState after;
  };
  std::vector<Step> _steps;
  std::size_t _done = 0;
};

}  // namespace game
