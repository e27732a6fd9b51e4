// Playing on the board: selecting and tapping with their sounds and counters, the collision test of
// a line, the collision watch, the win check, and the handle and lock marker of a line.
#include <cmath>

#include "tests/game/BoardFixture.h"

namespace boardtest {
namespace {

constexpr NodeType P = NodeType::Positive;
constexpr NodeType M = NodeType::Negative;
constexpr unsigned Bit(int sound) { return 1u << sound; }

class BoardPlayTest : public BoardFixture {
 protected:
  // Four Positive nodes on a cross: 1-2 and 3-4 (4 long) cross at the origin.
  void StartCross(std::vector<game::DTO_Node> nodes) {
    StartStill(Level(60, 4, std::move(nodes)));
    Place(1, -2, 0);
    Place(2, 2, 0);
    Place(3, 0, -2);
    Place(4, 0, 2);
  }
};

TEST_F(BoardPlayTest, TapsSelectJoinOrRefuseWithTheirSoundsAndCounters) {
  // 3 is Negative, 4 needs nothing; 1-5 is joined first, and 5 keeps room for another line.
  StartStill(Level(60, 2, {N(1, P, {2, 5}), N(2, P, {1, 5}), N(3, M, {}), N(4, P, {}), N(5, P, {1, 2})}));
  Place(1, 0, 0);
  Place(2, 2, 0);
  Place(3, -3, 3);
  Place(4, 3, 3);
  Place(5, 1, 1.7320508f);
  Frames(1);

  struct Case {
    const char* what;
    int selected;  // 0: nothing selected before the tap
    int tapped;
    unsigned sounds;
    int incompatible, full;  // counters after the tap, from 3 and 4
    int lines;
    int selectedAfter;
  };
  const Case cases[] = {
      {"compatible with room: joined", 1, 5, Bit(Connected), 0, 0, 1, 1},
      {"nothing selected: ignored", 0, 2, 0, 3, 4, 1, 0},
      {"the selected node: deselected", 1, 1, Bit(Unselect), 3, 4, 1, 0},
      {"incompatible", 1, 3, Bit(Incompatible), 4, 4, 1, 1},
      {"compatible without room", 1, 4, Bit(Incompatible), 3, 5, 1, 1},
      {"already joined: nothing", 1, 5, 0, 3, 4, 1, 1},
      {"compatible with room: joined", 2, 1, Bit(Connected), 0, 0, 2, 2},
  };
  for (const Case& c : cases) {
    if (c.selected != 0) {
      board->SelectNode(Node(c.selected));
    } else if (board->ActiveNode() != nullptr) {
      board->TryConnectNode(board->ActiveNode());
    }
    game::Session::IncompatibleAttempts = 3;
    game::Session::FullConnectionAttempts = 4;
    Silence();
    board->TryConnectNode(Node(c.tapped));
    EXPECT_EQ(Playing(), c.sounds) << c.what;
    EXPECT_EQ(game::Session::IncompatibleAttempts, c.incompatible) << c.what;
    EXPECT_EQ(game::Session::FullConnectionAttempts, c.full) << c.what;
    EXPECT_EQ(board->ConnectionLines().size(), static_cast<std::size_t>(c.lines)) << c.what;
    EXPECT_EQ(board->ActiveNode(), c.selectedAfter == 0 ? nullptr : Node(c.selectedAfter)) << c.what;
  }
}

TEST_F(BoardPlayTest, GrabbingSelectsWithTheGrabSoundAndMovesTheMarker) {
  StartStill(Level(60, 2, {N(1, P), N(2, P)}));
  auto markerShown = [&](int id) { return Node(id)->Marker->gameObject().activeSelf(); };
  Silence();
  board->SelectNode(Node(1));
  EXPECT_EQ(Playing(), Bit(Grab));
  EXPECT_TRUE(markerShown(1));
  board->SelectNode(Node(2));
  EXPECT_EQ(board->ActiveNode(), Node(2));
  EXPECT_FALSE(markerShown(1));
  EXPECT_TRUE(markerShown(2));
}

// The marker of a selected node turns at its speed, but by whole steps: a board left alone with a
// node selected is drawn again a few times a second, not at every frame.
TEST_F(BoardPlayTest, TheSelectionMarkerTurnsAtItsSpeedInWholeSteps) {
  StartStill(Level(60, 2, {N(1, P), N(2, P)}));
  board->SelectNode(Node(1));
  game::GCOMP_Node* node = Node(1);
  const engine::Transform& marker = node->Marker->transform();
  const float step = game::GCOMP_Node::kMarkerStepDegrees;
  const auto angle = [&] { return marker.localEulerAngles().z; };
  float last = angle();
  float turned = 0.0f;
  int changes = 0;
  const int frames = 60;  // one second at the fixture's 1/60 s
  for (int i = 0; i < frames; ++i) {
    engine.Frame();
    const float now = angle();
    if (now == last) continue;
    const float delta = std::remainder(now - last, 360.0f);
    EXPECT_NEAR(std::abs(delta), step, 1e-2f) << "frame " << i;
    turned += delta;
    ++changes;
    last = now;
  }
  const float expected = node->MarkerRotationSpeed * static_cast<float>(frames) / 60.0f;
  EXPECT_NEAR(std::abs(turned), expected, step) << "the marker turned " << turned;
  EXPECT_EQ(changes, static_cast<int>(std::lround(expected / step)));
}

TEST_F(BoardPlayTest, CrossingLinesBothCollideAndTheSurvivorTurnsNormalAtItsNextTest) {
  StartCross({N(1, P, {2}), N(2, P, {1}), N(3, P, {4}), N(4, P, {3})});
  ASSERT_TRUE(board->ConnectNodes(Node(1), Node(2), false));
  ASSERT_TRUE(board->ConnectNodes(Node(3), Node(4), false));
  GCOMP_ConnectionLine* a = LineBetween(1, 2);
  GCOMP_ConnectionLine* b = LineBetween(3, 4);
  Frames(6);
  EXPECT_TRUE(a->IsColliding());
  EXPECT_TRUE(b->IsColliding());
  EXPECT_EQ(LineColor(a), game::Session::ConnectionLineProblemColor);
  EXPECT_EQ(LineColor(b), game::Session::ConnectionLineProblemColor);
  EXPECT_TRUE(board->HasProblemLine());

  a->Disconnect();
  Frames(1);
  b->UpdateCollisions();
  EXPECT_FALSE(b->IsColliding());
  Frames(1);
  EXPECT_EQ(LineColor(b), game::Session::ConnectionLineNormalColor);
}

TEST_F(BoardPlayTest, ALineOverAThirdNodeCollides) {
  StartStill(Level(60, 4, {N(1, P, {2}), N(2, P, {1}), N(3, M)}));
  Place(1, -2, 0);
  Place(2, 2, 0);
  Place(3, 0, 0.3f, true);
  ASSERT_TRUE(board->ConnectNodes(Node(1), Node(2), false));
  Frames(1);
  GCOMP_ConnectionLine* line = LineBetween(1, 2);
  line->UpdateCollisions();
  EXPECT_TRUE(line->IsColliding());
  Place(3, 0, 1.2f, true);
  Frames(1);
  line->UpdateCollisions();
  EXPECT_FALSE(line->IsColliding());
}

TEST_F(BoardPlayTest, LengthOffByMoreThanTheThresholdCollidesWithoutTheRay) {
  // Pinned nodes the joint cannot pull together; a blocker tells whether the ray is cast at all.
  struct Case {
    float off;
    bool blocker;
    bool colliding;
  };
  for (const Case c : {Case{0.03f, false, true}, Case{0.02f, false, false}, Case{0.02f, true, true}}) {
    SetUp();
    StartStill(Level(60, 4, {N(1, P, {2}), N(2, P, {1}), N(3, M)}));
    Place(1, -2, 0, true);
    Place(2, 2 + c.off, 0, true);
    Place(3, 0, c.blocker ? 0.0f : 5.0f, true);
    ASSERT_TRUE(board->ConnectNodes(Node(1), Node(2), false));
    Frames(2);
    GCOMP_ConnectionLine* line = LineBetween(1, 2);
    line->UpdateCollisions();
    EXPECT_EQ(line->IsColliding(), c.colliding) << "off " << c.off << (c.blocker ? " with blocker" : "");
  }
}

TEST_F(BoardPlayTest, CollisionWatchRefreshesEveryNPlusOneFramesAndRestartsOnANewLine) {
  // Five free lines of a zigzag 2 apart; node 7 can be moved onto the first line.
  std::vector<game::DTO_Node> nodes;
  for (int id = 1; id <= 6; ++id) nodes.push_back(N(id, P, {}));
  nodes.push_back(N(7, M));
  for (int id = 1; id <= 5; ++id) {
    nodes[static_cast<std::size_t>(id - 1)].NormalConnections.push_back(id + 1);
    nodes[static_cast<std::size_t>(id)].NormalConnections.push_back(id);
  }
  StartStill(Level(60, 2, nodes));
  for (int id = 1; id <= 6; ++id) Place(id, -5.0f + 2.0f * static_cast<float>(id - 1), 0, true);
  Place(7, 0, 6, true);
  EXPECT_TRUE(board->HasProblemLine());  // no pass has completed yet
  EXPECT_FALSE(board->CollisionWatchRunning());
  for (int id = 1; id <= 4; ++id) ASSERT_TRUE(board->ConnectNodes(Node(id), Node(id + 1), false));

  // A pass over n lines ends in frame n + 1 (the lines are tested at the ends of frames 0 to n - 1).
  auto framesUntil = [&](bool value, int limit) {
    int frames = 0;
    while (board->HasProblemLine() != value && frames < limit) {
      engine.Frame();
      ++frames;
    }
    return frames;
  };
  EXPECT_EQ(framesUntil(false, 20), 4);
  // Node 7 onto line 1-2: the pass that starts next sees it; that pass ends 5 frames after the last.
  Place(7, -4, 0, true);
  EXPECT_EQ(framesUntil(true, 20), 5);
  Place(7, 0, 6, true);
  EXPECT_EQ(framesUntil(false, 20), 5);

  // A fifth line restarts the watch: the pass in progress is dropped and the new one takes 5 + 1.
  Frames(2);
  Place(7, -4, 0, true);
  ASSERT_TRUE(board->ConnectNodes(Node(5), Node(6), false));
  EXPECT_EQ(framesUntil(true, 20), 5);
}

TEST_F(BoardPlayTest, CheckWinAnswersEmptyConnectionThenCollisionThenWin) {
  // The cross is complete but crossed; node 1 asks for one more line than it has.
  StartCross({N(1, P, {2, 4}), N(2, P, {1}), N(3, P, {4}), N(4, P, {3, 1})});
  ASSERT_TRUE(board->ConnectNodes(Node(1), Node(2), false));
  ASSERT_TRUE(board->ConnectNodes(Node(3), Node(4), false));
  Frames(2);
  EXPECT_EQ(board->CheckWin(), game::CheckWinResponse::EmptyConnection);
  // With the counts right the crossing decides.
  SetUp();
  StartCross({N(1, P, {2}), N(2, P, {1}), N(3, P, {4}), N(4, P, {3})});
  ASSERT_TRUE(board->ConnectNodes(Node(1), Node(2), false));
  ASSERT_TRUE(board->ConnectNodes(Node(3), Node(4), false));
  Frames(2);
  EXPECT_EQ(board->CheckWin(), game::CheckWinResponse::Collision);

  // A correct figure: the equilateral triangle of three Positive nodes.
  SetUp();
  StartStill(Level(60, 2, {N(1, P, {2, 3}), N(2, P, {1, 3}), N(3, P, {1, 2})}));
  Place(1, 0, 0);
  Place(2, 2, 0);
  Place(3, 1, 1.7320508f);
  ASSERT_TRUE(board->ConnectNodes(Node(1), Node(2), false));
  ASSERT_TRUE(board->ConnectNodes(Node(2), Node(3), false));
  EXPECT_EQ(board->CheckWin(), game::CheckWinResponse::EmptyConnection);
  ASSERT_TRUE(board->ConnectNodes(Node(3), Node(1), false));
  Frames(30);
  EXPECT_EQ(board->CheckWin(), game::CheckWinResponse::Win);
}

TEST_F(BoardPlayTest, ALevelWithoutConnectionsWinsAtOnce) {
  Start(Level(60, 2, {N(1, P), N(2, M)}));
  EXPECT_EQ(board->CheckWin(), game::CheckWinResponse::Win);
}

TEST_F(BoardPlayTest, TappingTheHandleRemovesTheLineWithTheDisconnectSound) {
  StartStill(Level(60, 2, {N(1, P, {2}), N(2, P, {1})}));
  Place(1, -1, 0);
  Place(2, 1, 0);
  ASSERT_TRUE(board->ConnectNodes(Node(1), Node(2), false));
  GCOMP_ConnectionLine* line = LineBetween(1, 2);
  engine::Ref<GCOMP_ConnectionLine> ref(line);
  Frames(90);
  // The handle popped up at the line's middle on the handles' layer.
  auto* handle = line->ConnectionLineHandle.get();
  EXPECT_EQ(handle->gameObject().layer(), kHandles);
  EXPECT_NEAR(handle->transform().localScale().x, 0.5f, 0.02f);
  EXPECT_NEAR(handle->transform().position().x, 0.0f, 1e-4f);

  Silence();
  Tap(handle);
  EXPECT_TRUE(board->ConnectionLines().empty());
  EXPECT_TRUE(Node(1)->NormalConnections().empty());
  EXPECT_TRUE(Node(2)->NormalConnections().empty());
  EXPECT_EQ(board->ConnectionsAvailableInLevel(), 2);
  EXPECT_EQ(Playing(), Bit(Disconnected));
  EXPECT_FALSE(ref);
  EXPECT_EQ(engine.activeScene()->physics().jointCount(), 0);
}

TEST_F(BoardPlayTest, InTheEditorTheLockMarkerFlipsTheLineAndBothMaps) {
  StartStill(Level(60, 2, {N(1, P, {2}), N(2, P, {1})}), true);
  Place(1, -1, 0);
  Place(2, 1, 0);
  ASSERT_TRUE(board->ConnectNodes(Node(1), Node(2), false));
  GCOMP_ConnectionLine* line = LineBetween(1, 2);
  Frames(1);
  auto* lock = line->ConnectionLineLock.get();
  ASSERT_NE(lock, nullptr);
  for (bool locked : {true, false}) {
    Tap(lock);
    Frames(1);
    EXPECT_EQ(line->IsLocked(), locked);
    EXPECT_EQ(Node(1)->LockedConnections().size(), locked ? 1u : 0u);
    EXPECT_EQ(Node(2)->NormalConnections().size(), locked ? 0u : 1u);
    EXPECT_EQ(Node(1)->TotalConnections(), 1);
    EXPECT_EQ(line->ConnectionLineHandle->gameObject().activeSelf(), !locked);
    EXPECT_EQ(line->Line->SpriteRenderer->sprite(), locked ? lockedSprite : normalSprite);
  }
}

TEST_F(BoardPlayTest, SwitchingInteractivityOffLeavesTapsDisabled) {
  StartStill(Level(60, 2, {N(1, P, {2}), N(2, P, {1})}));
  Place(1, -1, 0);
  Place(2, 1, 0);
  ASSERT_TRUE(board->ConnectNodes(Node(1), Node(2), false));
  board->SetInteractivity(false);
  GCOMP_ConnectionLine* line = LineBetween(1, 2);
  Tap(line->ConnectionLineHandle.get());
  EXPECT_EQ(board->ConnectionLines().size(), 1u);
  EXPECT_FALSE(Node(1)->EnableInteractivity);
}


TEST_F(BoardPlayTest, ANewLineStopsBothNodesGliding) {
  StartStill(Level(60, 2, {N(1, P, {2}), N(2, P, {1})}));
  Place(1, -1, 0);
  Place(2, 1, 0);
  Frames(1);
  // Both glide away from each other, as after a fling.
  Node(1)->Body()->SetVelocity(engine::Vec2(-3.0f, 1.0f));
  Node(2)->Body()->SetVelocity(engine::Vec2(3.0f, 1.0f));
  ASSERT_TRUE(board->ConnectNodes(Node(1), Node(2), false));
  const engine::Vec2 a = Pos(1), b = Pos(2);
  Frames(30);
  EXPECT_LT(glm::length(Pos(1) - a), 0.02f);
  EXPECT_LT(glm::length(Pos(2) - b), 0.02f);
  EXPECT_LT(glm::length(Node(1)->Body()->velocity()), 1e-3f);
}

TEST_F(BoardPlayTest, TheCountShowsWhatIsMissingAndInTheEditorTheTotal) {
  for (bool edit : {false, true}) {
    SetUp();
    StartStill(Level(60, 2, {N(1, P, {2, 3, 4}), N(2, P, {1}), N(3, P, {1}), N(4, P, {1})}), edit);
    Place(1, 0, 0);
    Place(2, 2, 0);
    Place(3, -2, 0);
    Place(4, 0, 2);
    Frames(1);
    auto shown = [&]() -> std::string {
      const auto* text = Node(1)->TextMesh.get();
      return text->gameObject().activeSelf() ? text->text() : "";
    };
    const char* expected[2][4] = {{"3", "2", "1", ""}, {"0", "1", "2", "3"}};
    EXPECT_EQ(shown(), expected[edit][0]) << edit;
    for (int other = 2; other <= 4; ++other) {
      ASSERT_TRUE(board->ConnectNodes(Node(1), Node(other), false));
      EXPECT_EQ(shown(), expected[edit][other - 1]) << edit << " after " << other;
    }
  }
}
}  // namespace
}  // namespace boardtest
