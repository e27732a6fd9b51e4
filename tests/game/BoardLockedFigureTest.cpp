// A fresh start of a level whose locked lines form a rigid figure: the figure starts in shape, so
// the player only makes the free lines and wins without moving a locked node.
#include <cmath>
#include <vector>

#include "tests/game/BoardFixture.h"

namespace boardtest {
namespace {

constexpr NodeType P = NodeType::Positive;

class BoardLockedFigureTest : public BoardFixture {};

TEST_F(BoardLockedFigureTest, ALockedTriangleStartsInShapeAndTheLevelWinsWithoutDraggingIt) {
  // Equilateral triangle 1-2-3 of side 2 locked; optionally node 4 hanging off corner 3 by a line
  // the player makes. Seed 7777 and the bare triangle used to end collinear and stretched.
  struct Case {
    std::int32_t seed;
    bool solutionPositions;
    bool freeNode;
  };
  const Case cases[] = {{7777, true, true}, {7777, false, true}, {12345, true, true}, {1, true, false},
                        {3, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "seed " << c.seed << (c.solutionPositions ? " placed" : " unplaced")
                                    << (c.freeNode ? " with a free node" : ""));
    SetUp();
    board->SetStackSeed(c.seed);
    std::vector<game::DTO_Node> nodes = {N(1, P, {}, {2, 3}), N(2, P, {}, {1, 3}), N(3, P, {}, {1, 2})};
    if (c.freeNode) {
      nodes[2].NormalConnections = {4};
      nodes.push_back(N(4, P, {3}));
    }
    if (c.solutionPositions) {
      const float spots[][2] = {{-1, 0}, {1, 0}, {0, 1.7320508f}, {0, 3.7320508f}};
      for (std::size_t i = 0; i < nodes.size(); ++i) {
        nodes[i].PosX = spots[i][0];
        nodes[i].PosY = spots[i][1];
      }
    }
    Start(Level(60, 2, nodes));
    ASSERT_EQ(board->ConnectionLines().size(), 3u);
    Frames(120);
    for (auto [a, b] : {std::pair{1, 2}, {2, 3}, {1, 3}}) {
      EXPECT_NEAR(glm::length(Pos(a) - Pos(b)), 2.0f, 0.02f) << a << "-" << b;
    }
    const engine::Vec2 a = Pos(1), b = Pos(2), d = Pos(3);
    // Not collinear: twice the triangle's area, 2 x sqrt(3) for side 2.
    const float cross = (b.x - a.x) * (d.y - a.y) - (b.y - a.y) * (d.x - a.x);
    EXPECT_NEAR(std::abs(cross), 3.4641016f, 0.1f);
    if (!c.freeNode) {
      EXPECT_EQ(board->CheckWin(), game::CheckWinResponse::Win);
      continue;
    }
    // The player puts node 4 beside corner 3, away from the triangle, and joins them.
    const engine::Vec2 out = glm::normalize(d - (a + b + d) / 3.0f);
    Place(4, d.x + out.x * 2.0f, d.y + out.y * 2.0f);
    Frames(2);
    ASSERT_TRUE(board->ConnectNodes(Node(4), Node(3), false));
    Frames(60);
    EXPECT_EQ(board->CheckWin(), game::CheckWinResponse::Win);
  }
}

}  // namespace
}  // namespace boardtest
