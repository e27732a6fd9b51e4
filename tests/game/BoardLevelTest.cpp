// Building a level: the triangle's line lengths, the rules table, locked lines from the level data,
// the scattering of a fresh start and the restoring of a quick save.
#include <cmath>
#include <tuple>
#include <utility>
#include <vector>

#include "tests/game/BoardFixture.h"

namespace boardtest {
namespace {

using game::DTO_QuickSave;

TEST(BoardGeometryTest, SolveTriangleGivesTheBaseAngleAndTheLeg) {
  struct Case {
    float angleA, sideA, angleB, sideB;
  };
  for (const Case c : {Case{60, 2, 60, 2.0f}, Case{90, 2, 45, 1.4142135f}, Case{120, 1, 30, 0.57735026f},
                       Case{108, 1, 36, 0.618034f}}) {
    float angleB = 0.0f;
    float sideB = 0.0f;
    GCOMP_LevelController::SolveTriangle(c.angleA, c.sideA, angleB, sideB);
    EXPECT_FLOAT_EQ(angleB, c.angleB) << c.angleA << "/" << c.sideA;
    EXPECT_FLOAT_EQ(sideB, c.sideB) << c.angleA << "/" << c.sideA;
  }
}

class BoardLevelTest : public BoardFixture {};

TEST_F(BoardLevelTest, LineLengthsAndCompatibilityByTypePair) {
  constexpr NodeType P = NodeType::Positive, M = NodeType::Negative, Z = NodeType::Neutral;
  // A level of 90 degrees over 2: like types get the base, mixed ones the leg.
  Start(Level(90, 2, {N(1, P), N(2, M), N(3, Z)}));
  struct Case {
    NodeType a, b;
    bool compatible;
    float length;
  };
  const Case cases[] = {{P, P, true, 2.0f},         {M, M, true, 2.0f},        {Z, Z, true, 2.0f},
                        {P, Z, true, 1.4142135f},   {Z, P, true, 1.4142135f},  {M, Z, true, 1.4142135f},
                        {Z, M, true, 1.4142135f},   {P, M, false, 1.4142135f}, {M, P, false, 1.4142135f}};
  for (const Case& c : cases) {
    EXPECT_EQ(board->AreTypesCompatible(c.a, c.b), c.compatible) << int(c.a) << "-" << int(c.b);
    EXPECT_FLOAT_EQ(board->GetLineLength(c.a, c.b), c.length) << int(c.a) << "-" << int(c.b);
  }
  // The lists of the live nodes follow the table, in both directions, and never hold the node itself.
  auto ids = [&](int id) {
    std::vector<int> out;
    for (const auto& n : board->CompatibleNodes(Node(id))) out.push_back(n->id());
    return out;
  };
  EXPECT_EQ(ids(1), (std::vector<int>{3}));
  EXPECT_EQ(ids(2), (std::vector<int>{3}));
  EXPECT_EQ(ids(3), (std::vector<int>{1, 2}));
}

TEST_F(BoardLevelTest, LockedConnectionsListedOnBothNodesBuildOneLockedLineEach) {
  constexpr NodeType P = NodeType::Positive, Z = NodeType::Neutral;
  // 1-2 and 1-3 locked (each listed by both ends), 2-3 to be found by the player.
  Start(Level(60, 2, {N(1, P, {}, {2, 3}), N(2, P, {3}, {1}), N(3, Z, {2}, {1})}));
  ASSERT_EQ(board->ConnectionLines().size(), 2u);
  // 6 required, 2 lines: 2 missing, not 6 - 4 x 2.
  EXPECT_EQ(board->ConnectionsAvailableInLevel(), 2);
  EXPECT_EQ(Node(1)->LockedConnections().size(), 2u);
  EXPECT_EQ(Node(2)->LockedConnections().size(), 1u);
  EXPECT_EQ(Node(3)->AvailableConnections(), 1);
  for (const auto& ref : board->ConnectionLines()) {
    EXPECT_TRUE(ref->IsLocked());
    // A locked line has no handle, and outside the editor no lock marker.
    EXPECT_FALSE(ref->ConnectionLineHandle->gameObject().activeSelf());
  }
  Frames(1);
  for (const auto& ref : board->ConnectionLines()) EXPECT_FALSE(ref->ConnectionLineLock);
  EXPECT_FLOAT_EQ(LineBetween(1, 2)->Joint()->distance(), 2.0f);
  EXPECT_FLOAT_EQ(LineBetween(1, 3)->Joint()->distance(), board->SideB());
  EXPECT_TRUE(sounds[LevelStart]->IsPlaying());
}

TEST_F(BoardLevelTest, FreshStartScattersTheStackAndResumedOneDoesNot) {
  constexpr NodeType P = NodeType::Positive;
  const auto level = Level(60, 2, {N(1, P, {2}), N(2, P, {1, 3}), N(3, P, {2}), N(4, P)});
  Start(level);
  for (const auto& entry : board->Nodes()) EXPECT_EQ(Pos(entry.id), engine::Vec2(0.0f));
  Frames(120);
  for (int a = 1; a <= 4; ++a) {
    for (int b = a + 1; b <= 4; ++b) {
      EXPECT_GT(glm::length(Pos(a) - Pos(b)), 0.95f) << a << "-" << b;
    }
  }

  // The same level resumed: every node where the save put it, no force, the saved line once.
  SetUp();
  DTO_QuickSave save;
  save.LoadQuickSave = true;
  save.Nodes = std::vector<game::DTO_Node>{};
  const engine::Vec2 spots[] = {{-3, 0}, {-1, 0}, {1, 0}, {3, 2}};
  for (int id = 1; id <= 4; ++id) {
    game::DTO_Node record = level.Nodes[static_cast<std::size_t>(id - 1)];
    record.PosX = spots[id - 1].x;
    record.PosY = spots[id - 1].y;
    save.Nodes->push_back(record);
  }
  // Only 1-2 was joined in the save, listed by both nodes; 2-3 was not.
  (*save.Nodes)[1].NormalConnections = {1};
  (*save.Nodes)[2].NormalConnections = {};
  Start(level, &save);
  EXPECT_EQ(board->ConnectionLines().size(), 1u);
  EXPECT_EQ(Node(1)->NormalConnections().size(), 1u);
  Frames(30);
  for (int id = 1; id <= 4; ++id) {
    EXPECT_NEAR(Pos(id).x, spots[id - 1].x, 1e-4f) << id;
    EXPECT_NEAR(Pos(id).y, spots[id - 1].y, 1e-4f) << id;
  }
}

// The scatter's glide is braked to an end within a second and a half of physics steps, so an
// untouched board stands still (and is not drawn again) long before the nodes' own drag would have
// stopped them. A node the player takes during the glide gets its own drag back at once, and so do
// the nodes joined to it, so they move as always, and it turns its marker; the others are braked
// and stopped all the same.
TEST_F(BoardLevelTest, TheScatterComesToRestByItselfAndATouchedNodeLeavesItsBrake) {
  constexpr NodeType P = NodeType::Positive;
  const auto level = Level(60, 2, {N(1, P, {2}), N(2, P, {1, 3}), N(3, P, {2}), N(4, P)});
  const auto drag = [&](int id) { return Node(id)->Body()->linearDrag(); };

  Start(level);
  Frames(60);
  for (int id = 1; id <= 4; ++id) EXPECT_GT(drag(id), 1.0f) << "node " << id << " braked after 1 s";
  Frames(36);
  std::vector<engine::Vec2> rest;
  for (int id = 1; id <= 4; ++id) {
    EXPECT_EQ(drag(id), 1.0f) << "node " << id << " has its own drag again past 1.5 s";
    EXPECT_EQ(Node(id)->Body()->velocity(), engine::Vec2(0.0f)) << "node " << id;
    rest.push_back(Pos(id));
  }
  Frames(60);
  for (int id = 1; id <= 4; ++id) EXPECT_EQ(Pos(id), rest[static_cast<std::size_t>(id - 1)]) << "node " << id << " stays";

  // Node 1 taken during the glide.
  SetUp();
  Start(level);
  Frames(45);
  ASSERT_GT(drag(1), 1.0f);
  ASSERT_TRUE(Node(1)->Grab());
  EXPECT_EQ(drag(1), 1.0f);
  for (int id = 2; id <= 4; ++id) EXPECT_GT(drag(id), 1.0f) << "node " << id;
  const engine::Quat turned = Node(1)->Marker->transform().rotation();
  Frames(60);
  EXPECT_EQ(drag(1), 1.0f);
  EXPECT_NE(Node(1)->Marker->transform().rotation(), turned) << "the selected node's marker turns";
  for (int id = 2; id <= 4; ++id) {
    EXPECT_EQ(drag(id), 1.0f) << "node " << id;
    EXPECT_EQ(Node(id)->Body()->velocity(), engine::Vec2(0.0f)) << "node " << id << " stopped";
  }

  // Node 3 locked to 2 and 2 to 1: taking node 1 takes the whole figure out of the brake, not 4.
  SetUp();
  Start(Level(60, 2, {N(1, P, {}, {2}), N(2, P, {}, {1, 3}), N(3, P, {}, {2}), N(4, P)}));
  Frames(45);
  ASSERT_TRUE(Node(1)->Grab());
  for (int id = 1; id <= 3; ++id) EXPECT_EQ(drag(id), 1.0f) << "node " << id;
  EXPECT_GT(drag(4), 1.0f);
}

TEST_F(BoardLevelTest, WithoutAFixedSeedTheScatterFollowsTheRunsRandomSeed) {
  constexpr NodeType P = NodeType::Positive;
  const auto level = Level(60, 2, {N(1, P, {2}), N(2, P, {1, 3}), N(3, P, {2}), N(4, P)});
  // Where the nodes stand a second after a fresh start on a board that fixes no seed of its own, in
  // a run whose generator was seeded with `runSeed`.
  const auto scatter = [&](std::uint64_t runSeed) {
    SetUp();
    board->SetStackSeed(std::nullopt);
    engine.random().Seed(runSeed);
    Start(level);
    Frames(60);
    std::vector<engine::Vec2> where;
    for (int id = 1; id <= 4; ++id) where.push_back(Pos(id));
    return where;
  };
  const std::vector<engine::Vec2> first = scatter(5489);
  EXPECT_NE(first[0], first[1]) << "the stack broke apart";
  EXPECT_EQ(scatter(5489), first) << "the same run seed scatters the same way";
  EXPECT_NE(scatter(5490), first) << "another run seed scatters another way";
}

TEST_F(BoardLevelTest, ResumedSaveRestoresNormalAndLockedLinesWhereTheyStood) {
  constexpr NodeType P = NodeType::Positive;
  // A square 1-2-3-4 of side 2 with 1-2 locked, and node 5 held to 2 by a locked line only.
  const auto level = Level(60, 2,
                           {N(1, P, {4}, {2}), N(2, P, {3}, {1, 5}), N(3, P, {2, 4}), N(4, P, {3, 1}), N(5, P, {}, {2})});
  const engine::Vec2 spots[] = {{-3, -1}, {-1, -1}, {-1, 1}, {-3, 1}, {1, -1}};
  DTO_QuickSave save;
  save.LoadQuickSave = true;
  save.Nodes = std::vector<game::DTO_Node>{};
  for (int id = 1; id <= 5; ++id) {
    game::DTO_Node record = level.Nodes[static_cast<std::size_t>(id - 1)];
    record.PosX = spots[id - 1].x;
    record.PosY = spots[id - 1].y;
    save.Nodes->push_back(record);
  }
  Start(level, &save);
  ASSERT_EQ(board->ConnectionLines().size(), 5u);
  for (auto [a, b, locked] : {std::tuple{1, 2, true}, {2, 5, true}, {2, 3, false}, {3, 4, false}, {4, 1, false}}) {
    ASSERT_NE(LineBetween(a, b), nullptr) << a << "-" << b;
    EXPECT_EQ(LineBetween(a, b)->IsLocked(), locked) << a << "-" << b;
  }
  EXPECT_EQ(board->ConnectionsAvailableInLevel(), 0);
  Frames(30);
  // The locked lines were built while the nodes still waited at the origin; none goes back there.
  for (int id = 1; id <= 5; ++id) {
    EXPECT_NEAR(Pos(id).x, spots[id - 1].x, 1e-3f) << id;
    EXPECT_NEAR(Pos(id).y, spots[id - 1].y, 1e-3f) << id;
  }
  EXPECT_EQ(board->CheckWin(), game::CheckWinResponse::Win);
}

TEST_F(BoardLevelTest, NoLevelBuildsNothing) {
  board->StartLevel(nullptr, nullptr, true);
  EXPECT_TRUE(board->EditMode());
  EXPECT_TRUE(board->Nodes().empty());
  EXPECT_FALSE(sounds[LevelStart]->IsPlaying());
}

TEST_F(BoardLevelTest, FaultyLevelDataBuildsWithoutHarm) {
  constexpr NodeType P = NodeType::Positive;
  const auto bad = static_cast<NodeType>(7);
  const game::DTO_Level levels[] = {
      Level(0, 2, {N(1, P, {}, {2}), N(2, NodeType::Neutral, {}, {1})}),  // no triangle: an endless leg
      Level(180, 2, {N(1, P, {}, {2}), N(2, NodeType::Negative, {}, {1})}),
      Level(60, 2, {N(1, P, {}, {1, 1}), N(1, P, {}, {9}), N(3, bad, {}, {1})}),  // self, duplicate, unknown
      Level(60, -3, {N(1, P, {}, {2}), N(2, P, {}, {})}),                         // listed on one side only
  };
  for (const auto& level : levels) {
    SetUp();
    Start(level);
    Frames(30);
    board->CheckWin();
    for (const auto& ref : board->ConnectionLines()) {
      ASSERT_TRUE(ref);
      EXPECT_NE(ref->PointA(), ref->PointB());
    }
    // Every entry a node keeps is a live line of the board, so the counts agree.
    int available = 0;
    for (const auto& entry : board->Nodes()) {
      GCOMP_Node* node = entry.node.get();
      available += node->AvailableConnections();
      for (const auto* map : {&node->NormalConnections(), &node->LockedConnections()}) {
        for (const auto& [neighbour, line] : *map) {
          EXPECT_TRUE(line) << "node " << entry.id << " keeps a line that is gone";
        }
      }
    }
    EXPECT_EQ(board->ConnectionsAvailableInLevel(), available);
  }
}

TEST_F(BoardLevelTest, ALineRefusedByOneNodeLeavesNothingOnTheOther) {
  constexpr NodeType P = NodeType::Positive;
  // 2 needs no connection: it refuses, and 1, which accepted, must forget the discarded line.
  StartStill(Level(60, 2, {N(1, P, {2}), N(2, P)}));
  Place(1, -1, 0);
  Place(2, 1, 0);
  Silence();
  for (auto [a, b] : {std::pair{1, 2}, {2, 1}}) {
    EXPECT_FALSE(board->ConnectNodes(Node(a), Node(b), false)) << a << "-" << b;
    EXPECT_EQ(Node(1)->TotalConnections(), 0) << a << "-" << b;
    EXPECT_EQ(Node(1)->AvailableConnections(), 1) << a << "-" << b;
    EXPECT_TRUE(Node(1)->NormalConnections().empty()) << a << "-" << b;
  }
  EXPECT_TRUE(board->ConnectionLines().empty());
  EXPECT_EQ(Playing(), 0u);
  Frames(1);
  EXPECT_EQ(engine.activeScene()->physics().jointCount(), 0);
}

TEST_F(BoardLevelTest, RemoveNodeTakesItsLinesAndKeepsTheCountsTrue) {
  constexpr NodeType P = NodeType::Positive;
  StartStill(Level(60, 2, {N(1, P, {2}, {3}), N(2, P, {1}), N(3, P, {}, {1})}));
  Place(1, 0, 0);
  Place(2, 2, 0);
  Place(3, 1, 1.7320508f);
  ASSERT_TRUE(board->ConnectNodes(Node(1), Node(2), false));
  ASSERT_EQ(board->ConnectionLines().size(), 2u);  // with the locked 1-3
  Silence();
  board->SelectNode(Node(1));
  board->RemoveNode(Node(1));
  EXPECT_TRUE(board->ConnectionLines().empty());
  EXPECT_EQ(board->ActiveNode(), nullptr);
  EXPECT_EQ(Node(2)->AvailableConnections(), 1);
  EXPECT_EQ(Node(3)->AvailableConnections(), 1);
  EXPECT_EQ(board->ConnectionsAvailableInLevel(), 2);
  EXPECT_TRUE(sounds[Disconnected]->IsPlaying());
  Frames(1);
  EXPECT_EQ(board->Nodes().size(), 2u);
  EXPECT_EQ(engine.activeScene()->physics().jointCount(), 0);
}

}  // namespace
}  // namespace boardtest
