// The play-area barrier: its four walls where the rectangle puts them, the rectangle the scenes put
// round their view, and solid enough that a node driven at a wall stays inside.
#include "engine/physics/EdgeCollider2D.h"
#include "engine/render/Material.h"
#include "game/components/GCOMP_Barrier.h"
#include "tests/game/BoardFixture.h"

namespace boardtest {
namespace {

// A bare wall template, a line with its sprite on a child object, stands in the barrier's
// LineModel while the scene is built. Each test then calls Setup for a 10 by 6 rectangle around
// the origin, and checks either the resulting walls or a node pushed against one.
engine::Prefab TestWallPrefab() {
  return {"TestWall", [](engine::Scene& s, engine::Transform* parent) {
            engine::GameObject* root = s.CreateObject("Wall", parent);
            root->AddComponent<common::COMP_Line>()->SpriteRenderer = AddPart(s, root->transform(), "WallSprite");
            return root;
          }};
}

class BoardBarrierTest : public BoardFixture {
 protected:
  void BuildExtras(engine::Scene& s) override {
    barrier = s.CreateObject("Barrier")->AddComponent<game::GCOMP_Barrier>();
    barrier->LineModel = TestWallPrefab();
  }
  bool SetupBarrier() {
    return barrier->Setup(0.2f, kBarrier, 10.0f, 6.0f, material, engine::Color(0.2f, 0.4f, 0.6f, 1.0f));
  }

  game::GCOMP_Barrier* barrier = nullptr;
  std::shared_ptr<engine::Material> material = engine::Material::Create();
};

TEST_F(BoardBarrierTest, WallsLieOnTheRectangleAndCloseItsCorners) {
  ASSERT_TRUE(SetupBarrier());
  struct Case {
    common::COMP_Line* wall;
    const char* name;
    engine::Vec2 from, to;
  };
  // Half the size gives 5 and 3, and half the 0.2 thickness gives 0.1. The side walls run 0.1 past
  // the corners (3.1) and the other two stop 0.1 short (4.9), so they meet edge to edge. The
  // points run clockwise.
  const Case cases[] = {
      {barrier->BottomLine(), "Bottom Line", {4.9f, -3.0f}, {-4.9f, -3.0f}},
      {barrier->RightLine(), "Right Line", {5.0f, 3.1f}, {5.0f, -3.1f}},
      {barrier->TopLine(), "Top Line", {-4.9f, 3.0f}, {4.9f, 3.0f}},
      {barrier->LeftLine(), "Left Line", {-5.0f, -3.1f}, {-5.0f, 3.1f}},
  };
  for (const Case& c : cases) {
    ASSERT_NE(c.wall, nullptr) << c.name;
    EXPECT_EQ(c.wall->gameObject().name(), c.name);
    EXPECT_NEAR(c.wall->StartPoint().x, c.from.x, 1e-5f) << c.name;
    EXPECT_NEAR(c.wall->StartPoint().y, c.from.y, 1e-5f) << c.name;
    EXPECT_NEAR(c.wall->EndPoint().x, c.to.x, 1e-5f) << c.name;
    EXPECT_NEAR(c.wall->EndPoint().y, c.to.y, 1e-5f) << c.name;
    ASSERT_NE(c.wall->Collider(), nullptr);
    EXPECT_FALSE(c.wall->Collider()->isTrigger()) << c.name;
    EXPECT_EQ(c.wall->SpriteRenderer->gameObject().layer(), kBarrier);
    EXPECT_EQ(c.wall->SpriteRenderer->sharedMaterial(), material);
  }
  // A second set-up changes nothing.
  const std::size_t walls = barrier->transform().childCount();
  EXPECT_TRUE(SetupBarrier());
  EXPECT_EQ(barrier->transform().childCount(), walls);
}

TEST_F(BoardBarrierTest, AroundAViewTheWallsStandThreeAndAQuarterViewsAcrossAndUpAtTheGivenOrder) {
  ASSERT_TRUE(barrier->SetupAroundView(2.0f, 1.5f, 0.2f, kBarrier, 7, material, engine::Color(1.0f, 1.0f, 1.0f, 1.0f)));
  // A view 6 wide and 4 high: the rectangle is 19.5 by 13.
  EXPECT_NEAR(barrier->RightLine()->StartPoint().x, 9.75f, 1e-5f);
  EXPECT_NEAR(barrier->TopLine()->StartPoint().y, 6.5f, 1e-5f);
  for (const common::COMP_Line* wall : {barrier->BottomLine(), barrier->RightLine(), barrier->TopLine(), barrier->LeftLine()}) {
    EXPECT_EQ(wall->SpriteRenderer->sortingOrder(), 7) << wall->gameObject().name();
  }
}

// A window made tall while the level is open: the walls move out to keep out of the new widest view
// (a taller one moves the top and bottom, a narrower one leaves the sides), never in, and still close
// their corners.
TEST_F(BoardBarrierTest, ANewViewMovesTheWallsOutNeverIn) {
  EXPECT_FALSE(barrier->GrowAroundView(4.0f, 0.5f)) << "before set-up";
  ASSERT_TRUE(barrier->SetupAroundView(2.0f, 1.5f, 0.2f, kBarrier, 7, material, engine::Color(1.0f, 1.0f, 1.0f, 1.0f)));
  struct Case {
    const char* view;
    float cameraSize, aspect;
    // Half the rectangle's width and height after it.
    float halfWidth, halfHeight;
  };
  const Case cases[] = {
      {"a smaller view", 1.0f, 1.0f, 9.75f, 6.5f},
      {"a tall view: 4 wide, 8 high", 4.0f, 0.5f, 9.75f, 13.0f},
      {"a wide one again", 2.0f, 1.5f, 9.75f, 13.0f},
      {"a very wide one: 16 wide, 4 high", 2.0f, 4.0f, 26.0f, 13.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.view);
    EXPECT_TRUE(barrier->GrowAroundView(c.cameraSize, c.aspect));
    EXPECT_NEAR(barrier->RightLine()->StartPoint().x, c.halfWidth, 1e-4f);
    EXPECT_NEAR(barrier->LeftLine()->StartPoint().x, -c.halfWidth, 1e-4f);
    EXPECT_NEAR(barrier->TopLine()->StartPoint().y, c.halfHeight, 1e-4f);
    EXPECT_NEAR(barrier->BottomLine()->StartPoint().y, -c.halfHeight, 1e-4f);
    // The sides reach half a line past the top and bottom, which stop half a line short of them.
    EXPECT_NEAR(barrier->RightLine()->StartPoint().y, c.halfHeight + 0.1f, 1e-4f);
    EXPECT_NEAR(barrier->TopLine()->EndPoint().x, c.halfWidth - 0.1f, 1e-4f);
    ASSERT_NE(barrier->TopLine()->Collider(), nullptr);
  }
}

TEST_F(BoardBarrierTest, ANodeDrivenAtAWallStaysInside) {
  ASSERT_TRUE(SetupBarrier());
  StartStill(Level(60, 2, {N(1, NodeType::Positive)}));
  float closest = 0.0f;
  // Steered like a dragged node, at its top speed, at a point far beyond the right wall.
  for (int frame = 0; frame < 120; ++frame) {
    Node(1)->Move(engine::Vec3(20.0f, 0.5f, 0.0f), false, 0.01f, 30.0f);
    engine.Frame();
    closest = std::max(closest, Pos(1).x);
    // Wall centre 5, less half the wall (0.1) and the node's radius (0.5), plus 0.02 of slack:
    // 4.42. Checked every frame, so a brief push into the wall fails even if the node is forced
    // back out.
    ASSERT_LT(Pos(1).x, 5.0f - 0.1f - 0.5f + 0.02f) << "frame " << frame;
  }
  // Without this, a node that never left the origin would pass; it must come within about 0.1 of
  // touching.
  EXPECT_GT(closest, 4.3f);
}

}  // namespace
}  // namespace boardtest
