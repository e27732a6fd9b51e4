// The board history as plain data: what counts as the same board, what a step keeps, how undo and
// redo walk the steps, that a new step drops the steps ahead, and the cap on steps kept.
#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "game/shared/BoardHistory.h"

namespace {

using engine::RigidbodyConstraints2D;
using engine::RigidbodyType2D;
using engine::Vec2;
using game::BoardHistory;
using game::BoardState;

// Exercises board snapshots and the undo history made of them, with no scene or engine running.
// Board builds a three-node state in which only node 1's x and the lines vary, so a test can name
// a board by a number and a list of lines. A history step is pushed as the board before and the
// board after: Undo hands back the first, Redo the second, and either gives null when there is
// nothing to walk to. Results are compared through SameAs with a 0.01 tolerance.
BoardState Board(float x, std::vector<BoardState::Line> lines = {}) {
  BoardState state;
  state.nodes.push_back({.id = 1, .requiredConnections = 2, .position = Vec2(x, 0.0f)});
  state.nodes.push_back({.id = 2, .requiredConnections = 2, .position = Vec2(0.0f, 1.0f)});
  state.nodes.push_back({.id = 3, .requiredConnections = 2, .position = Vec2(0.0f, -1.0f)});
  state.lines = std::move(lines);
  return state;
}

TEST(BoardState, TheSameBoardIsTheSameNodesPinsAndLinesWithinTheTolerance) {
  struct Case {
    const char* name;
    BoardState other;
    bool same;
  };
  // The variants below are separate copies of this board, each changed in one respect, so a
  // failing case points at the property that was compared wrongly.
  const BoardState base = Board(0.0f, {{1, 2, false}});
  BoardState pinned = base;
  pinned.nodes[1].constraints = RigidbodyConstraints2D::FreezePositionX;
  BoardState fixed = base;
  fixed.nodes[2].bodyType = RigidbodyType2D::Static;
  BoardState fewer = base;
  fewer.nodes.pop_back();
  BoardState renamed = base;
  // Node 3 becomes node 4 at the same position, so only the id can tell the boards apart.
  renamed.nodes[2].id = 4;
  BoardState locked = base;
  locked.lines[0].locked = true;
  const Case cases[] = {
      {"itself", base, true},
      {"a line the other way round", Board(0.0f, {{2, 1, false}}), true},
      {"a node 0.005 away", Board(0.005f, {{1, 2, false}}), true},
      {"a node 0.02 away", Board(0.02f, {{1, 2, false}}), false},
      {"another line", Board(0.0f, {{1, 3, false}}), false},
      {"a line more", Board(0.0f, {{1, 2, false}, {2, 3, false}}), false},
      {"no line", Board(0.0f), false},
      {"the line locked", locked, false},
      {"a node pinned", pinned, false},
      {"a node made static", fixed, false},
      {"a node fewer", fewer, false},
      {"another node", renamed, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(base.SameAs(c.other, 0.01f), c.same) << c.name;
    // Asked both ways because a comparison that walks only one board's nodes or lines would accept
    // a board with one more or one fewer.
    EXPECT_EQ(c.other.SameAs(base, 0.01f), c.same) << c.name << " (the other way)";
  }
}

TEST(BoardHistory, UndoAndRedoWalkTheStepsAndANewStepDropsTheStepsAhead) {
  BoardHistory history;
  EXPECT_EQ(history.Undo(), nullptr);
  EXPECT_EQ(history.Redo(), nullptr);
  // The node moves 0.001, within the 0.01 tolerance, so Push refuses the step and there is nothing
  // to undo.
  EXPECT_FALSE(history.Push(Board(0.0f), Board(0.001f), 0.01f)) << "a step that changes nothing is not kept";
  EXPECT_FALSE(history.CanUndo());

  ASSERT_TRUE(history.Push(Board(0.0f), Board(1.0f), 0.01f));
  ASSERT_TRUE(history.Push(Board(1.0f), Board(1.0f, {{1, 2, false}}), 0.01f));
  ASSERT_TRUE(history.Push(Board(1.0f, {{1, 2, false}}), Board(2.0f, {{1, 2, false}}), 0.01f));
  EXPECT_FALSE(history.CanRedo());

  const BoardState* state = history.Undo();
  ASSERT_NE(state, nullptr);
  EXPECT_TRUE(state->SameAs(Board(1.0f, {{1, 2, false}}), 0.01f)) << "the board before the last step";
  state = history.Undo();
  ASSERT_NE(state, nullptr);
  EXPECT_TRUE(state->SameAs(Board(1.0f), 0.01f));
  EXPECT_TRUE(history.CanRedo());
  state = history.Redo();
  ASSERT_NE(state, nullptr);
  EXPECT_TRUE(state->SameAs(Board(1.0f, {{1, 2, false}}), 0.01f)) << "the board after the step done again";
  // Three steps, two undone and one done again, leave two done.
  EXPECT_EQ(history.done(), 2u);

  // A new step after an undo: the step that was ahead is gone for good.
  ASSERT_NE(history.Undo(), nullptr);
  // The undo just above left one step done, so this push drops the two steps ahead and the size is
  // 1 + 1 = 2, not 4.
  ASSERT_TRUE(history.Push(Board(1.0f), Board(1.0f, {{1, 3, false}}), 0.01f));
  EXPECT_FALSE(history.CanRedo());
  EXPECT_EQ(history.size(), 2u);
  state = history.Undo();
  ASSERT_NE(state, nullptr);
  EXPECT_TRUE(state->SameAs(Board(1.0f), 0.01f));
  state = history.Undo();
  ASSERT_NE(state, nullptr);
  EXPECT_TRUE(state->SameAs(Board(0.0f), 0.01f));
  EXPECT_EQ(history.Undo(), nullptr);

  // Both remaining steps have been undone and could still be redone here, so the CanRedo check
  // shows that Clear drops the steps ahead too.
  history.Clear();
  EXPECT_FALSE(history.CanUndo());
  EXPECT_FALSE(history.CanRedo());
}

TEST(BoardHistory, PastTheCapTheOldestStepsGo) {
  BoardHistory history;
  for (std::size_t i = 0; i < BoardHistory::kMaxSteps + 5; ++i) {
    // Step i moves node 1 from i to i + 1, well over the tolerance, so each push is kept and a
    // board's x tells which step it came from.
    ASSERT_TRUE(history.Push(Board(static_cast<float>(i)), Board(static_cast<float>(i + 1)), 0.01f));
  }
  EXPECT_EQ(history.size(), BoardHistory::kMaxSteps);
  const BoardState* oldest = nullptr;
  while (const BoardState* state = history.Undo()) oldest = state;
  ASSERT_NE(oldest, nullptr);
  // Steps 0 to 4 fell out, so the last board Undo returns is the start of step 5, at x = 5.
  EXPECT_TRUE(oldest->SameAs(Board(5.0f), 0.01f)) << "the first five steps were dropped";
}

}  // namespace
