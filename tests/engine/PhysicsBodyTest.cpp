// Rigid bodies in the frame: transforms synced in and written back, the layer matrix, frozen axes,
// mass and forces, kinematic moves, walls, and colliders finding their body.
#include <cmath>
#include <limits>
#include <ostream>

#include "PhysicsTestKit.h"

namespace {

using engine::BoxCollider2D;
using engine::CircleCollider2D;
using engine::Collider2D;
using engine::EdgeCollider2D;
using engine::GameObject;
using engine::Rigidbody2D;
using engine::RigidbodyConstraints2D;
using engine::RigidbodyType2D;
using engine::Scene;
using physics_test::MakeBall;
using physics_test::MakeStaticCircle;
using physics_test::PhysicsTest;
using physics_test::Vec2;
using physics_test::Vec3;

// One physics step in seconds. The expected values below assume that each engine.Frame() advances
// the world by exactly this much, so a speed of 1 moves a body about 0.0167 a frame.
constexpr float kDt = 1.0f / 60.0f;

TEST_F(PhysicsTest, MovedTransformIsSyncedBeforeTheStepAndPosesWrittenBack) {
  Rigidbody2D* rb = nullptr;
  bool teleported = false;
  Build([&](Scene& s) {
    rb = MakeBall(s, "ball", {0.0f, 0.0f});
    rb->transform().SetPosition(Vec3(0.0f, 0.0f, 2.0f));
    rb->SetVelocity({1.0f, 0.0f});
    rb->SetAngularVelocity(90.0f);
    AddDriver(s, [&] {
      // The driver runs again on the second frame, so the flag lets it move the ball only once.
      // Without it the ball would be put back at (5, 5) after that step too, and the distance
      // gained in the step would be lost.
      if (teleported) return;
      teleported = true;
      rb->transform().SetPosition(Vec3(5.0f, 5.0f, 2.0f));
    });
  });
  engine.Frame();  // steps from the origin, then the driver moves the transform
  engine.Frame();  // synced to (5, 5) before this step; the velocity is kept
  EXPECT_NEAR(rb->position().x, 5.0f + kDt, 1e-4f);
  EXPECT_NEAR(rb->position().y, 5.0f, 1e-4f);
  const Vec3 p = rb->transform().position();
  EXPECT_NEAR(p.x, rb->position().x, 1e-5f);
  EXPECT_FLOAT_EQ(p.z, 2.0f) << "the write-back keeps z";
  EXPECT_NEAR(rb->transform().eulerAngles().z, rb->rotation(), 1e-3f);
  // Two steps at 90 degrees a second make 3 degrees. Moving only the position must not reset the
  // turn gathered in the first step.
  EXPECT_NEAR(rb->rotation(), 90.0f * 2.0f * kDt, 0.05f);
  // The centre is now about 0.017 from (5, 5), so finding exactly one collider there shows that
  // the shape moved along with the reported position.
  ASSERT_EQ(physics().OverlapPoint({5.0f, 5.0f}, engine::ContactFilter2D{}, 4).size(), 1u);
}

TEST_F(PhysicsTest, MovedChildOfABodyParentIsSynced) {
  // Nodes are children of the level controller: moving the parent moves the bodies with it.
  GameObject* board = nullptr;
  Rigidbody2D* rb = nullptr;
  Build([&](Scene& s) {
    board = s.CreateObject("board");
    rb = MakeBall(s, "node", {1.0f, 0.0f});
    rb->transform().SetParent(&board->transform());
  });
  // This frame runs with the board still at the origin, so the next one has to notice a move made
  // on the parent alone. The ball's local position stays (1, 0), which gives (1, 3) in the world.
  engine.Frame();
  board->transform().SetPosition(Vec3(0.0f, 3.0f, 0.0f));
  engine.Frame();
  EXPECT_NEAR(rb->position().x, 1.0f, 1e-5f);
  EXPECT_NEAR(rb->position().y, 3.0f, 1e-5f);
}

// Ball a is on layer 9 in each case; layerB is the layer of the ball it meets.
struct LayerCase {
  int layerB;
  bool collide;
};

// GoogleTest finds PrintTo by argument-dependent lookup and uses it to name a failing case in
// words instead of printing its raw bytes.
void PrintTo(const LayerCase& c, std::ostream* os) { *os << "layer " << c.layerB << (c.collide ? " collides" : " passes"); }

class LayerMatrixTest : public PhysicsTest, public ::testing::WithParamInterface<LayerCase> {};

TEST_P(LayerMatrixTest, LayersSetNotToCollidePassThroughOthersMeet) {
  Rigidbody2D* a = nullptr;
  Rigidbody2D* b = nullptr;
  Build([&](Scene& s) {
    s.physics().SetLayerCollision(9, 11, false);
    a = MakeBall(s, "a", {-2.0f, 0.0f}, 0.5f, 9);
    b = MakeBall(s, "b", {2.0f, 0.0f}, 0.5f, GetParam().layerB);
    a->SetVelocity({5.0f, 0.0f});
    b->SetVelocity({-5.0f, 0.0f});
  });
  // The pair was set as (9, 11) and is read here with the layers the other way round.
  EXPECT_EQ(physics().GetLayerCollision(GetParam().layerB, 9), GetParam().collide) << "the matrix is symmetric";
  // Left alone, each ball covers 5 units in 60 steps: a goes from -2 to 3 and b from 2 to -3. That
  // puts them well past the limits of 2 and -2 used for the passing case.
  Run(60);
  if (GetParam().collide) {
    EXPECT_LT(a->position().x, b->position().x);
    // Two radii of 0.5 touch at a centre distance of 1. The 0.05 of slack allows for the small
    // overlap the solver leaves in a resting contact.
    EXPECT_GT(b->position().x - a->position().x, 0.95f) << "they touch, not overlap";
  } else {
    EXPECT_GT(a->position().x, 2.0f);
    EXPECT_LT(b->position().x, -2.0f);
  }
}

// Only the pair 9 and 11 is switched off. The other two cases show that layer 9 still meets itself
// and a layer that was never set.
INSTANTIATE_TEST_SUITE_P(Layers, LayerMatrixTest,
                         ::testing::Values(LayerCase{11, false}, LayerCase{9, true}, LayerCase{10, true}));

TEST_F(PhysicsTest, LayerChangedAtRunTimeIsRefiltered) {
  Rigidbody2D* a = nullptr;
  Rigidbody2D* b = nullptr;
  Build([&](Scene& s) {
    s.physics().SetLayerCollision(9, 31, false);
    a = MakeBall(s, "a", {-0.45f, 0.0f}, 0.5f, 9);  // already overlapping: a contact exists
    b = MakeBall(s, "b", {0.45f, 0.0f}, 0.5f, 9);
  });
  engine.Frame();
  b->gameObject().SetLayer(31);  // how the game hides objects
  // Had the old contact stayed solid, a would push b ahead of it and remain on its left. Passing
  // freely, it covers about 3 units, far more than the gap of roughly 0.9 between the centres.
  a->SetVelocity({3.0f, 0.0f});
  Run(60);
  EXPECT_GT(a->position().x, b->position().x) << "a passes through b on its new layer";
}

struct FreezeCase {
  RigidbodyConstraints2D constraints;
  bool xFixed;
  bool yFixed;
};

void PrintTo(const FreezeCase& c, std::ostream* os) { *os << "x " << c.xFixed << " y " << c.yFixed; }

class FreezeTest : public PhysicsTest, public ::testing::WithParamInterface<FreezeCase> {};

TEST_P(FreezeTest, FrozenAxisStaysPutUnderVelocityForcesAndJoints) {
  Rigidbody2D* held = nullptr;
  Build([&](Scene& s) {
    held = MakeBall(s, "held", {1.0f, 2.0f});
    held->SetConstraints(GetParam().constraints);
    // Set after the constraints, so the part along a frozen axis has to be dropped even when it is
    // given to a body that is already frozen.
    held->SetVelocity({2.0f, 3.0f});
    // A partner pulls on a rigid joint at an angle, and a ball knocks into it.
    Rigidbody2D* partner = MakeBall(s, "partner", {2.0f, 3.0f});
    partner->SetVelocity({4.0f, -1.0f});
    auto* j = held->gameObject().AddComponent<engine::SpringJoint2D>();
    j->SetConnectedBody(partner);
    // The partner starts at an offset of (1, 1), whose length is the square root of 2. The joint
    // is therefore at rest at first and pulls along both axes once the partner moves.
    j->SetDistance(std::sqrt(2.0f));
    MakeBall(s, "knock", {-2.0f, 2.5f})->SetVelocity({6.0f, 0.0f});
    // A force lasts for one step, so it is added again each time the driver runs to keep up a
    // steady push on both axes.
    AddDriver(s, [&] { held->AddForce({5.0f, -5.0f}); });
  });
  Run(60);
  const Vec2 p = held->position();
  if (GetParam().xFixed) {
    // Compared exactly, not within a tolerance: a frozen coordinate must not drift even by a
    // rounding error, neither in the body nor in the transform written from it.
    EXPECT_EQ(p.x, 1.0f);
    EXPECT_EQ(held->velocity().x, 0.0f);
    EXPECT_EQ(held->transform().position().x, 1.0f);
  } else {
    // A free axis must really move, or a body frozen on both axes would pass the single-axis
    // cases.
    EXPECT_NE(p.x, 1.0f);
  }
  if (GetParam().yFixed) {
    EXPECT_EQ(p.y, 2.0f);
  } else {
    EXPECT_NE(p.y, 2.0f);
  }
}

INSTANTIATE_TEST_SUITE_P(Axes, FreezeTest,
                         ::testing::Values(FreezeCase{RigidbodyConstraints2D::FreezePositionX, true, false},
                                           FreezeCase{RigidbodyConstraints2D::FreezePositionY, false, true},
                                           FreezeCase{RigidbodyConstraints2D::FreezePosition, true, true}));

TEST_F(PhysicsTest, FrozenRotationDoesNotTurn) {
  Rigidbody2D* rb = nullptr;
  Build([&](Scene& s) {
    rb = MakeBall(s, "ball", {0.0f, 0.0f});
    rb->SetAngularVelocity(120.0f);
    // Hits the ball off its centre: a free ball would start to spin.
    MakeBall(s, "knock", {-3.0f, 0.7f})->SetVelocity({8.0f, 0.0f});
  });
  // At 120 degrees a second, ten steps turn the ball by about 20 degrees. The knocking ball has
  // gone only 1.33 of the roughly 2.3 units it needs by then, so its hit lands after rotation is
  // frozen.
  Run(10);
  EXPECT_GT(rb->rotation(), 10.0f);
  rb->SetConstraints(RigidbodyConstraints2D::FreezeRotation);
  const float angle = rb->rotation();
  // Given after the freeze, so this spin must be dropped as well as any spin from the coming hit.
  // The ball may still be pushed along, which the position check at the end relies on.
  rb->SetAngularVelocity(200.0f);
  Run(30);
  EXPECT_EQ(rb->rotation(), angle);
  EXPECT_EQ(rb->angularVelocity(), 0.0f);
  EXPECT_GT(rb->position().x, 0.1f) << "the knock arrived";
}

// The mass handed to SetMass and the mass the body is expected to report and use.
struct MassCase {
  float given;
  float effective;
};

void PrintTo(const MassCase& c, std::ostream* os) { *os << "mass " << c.given; }

class MassTest : public PhysicsTest, public ::testing::WithParamInterface<MassCase> {};

TEST_P(MassTest, ForceActsForOneStepOnTheGivenMass) {
  Rigidbody2D* rb = nullptr;
  Build([&](Scene& s) {
    rb = MakeBall(s, "ball", {0.0f, 0.0f});
    rb->SetMass(GetParam().given);
    rb->AddForce({0.001f, 0.0f});  // before the body exists: kept for its first step
  });
  EXPECT_FLOAT_EQ(rb->mass(), GetParam().effective);
  engine.Frame();
  // Speed gained in one step is force / mass * time: 0.001 / 2 / 60 is about 8.3e-6, while a mass
  // of 0.0001 gives about 0.167. The results lie that far apart, so the tolerance is a share of
  // the expected value instead of a fixed number.
  const float expected = 0.001f / GetParam().effective * kDt;
  EXPECT_NEAR(rb->velocity().x, expected, expected * 1e-3f);
  engine.Frame();
  EXPECT_NEAR(rb->velocity().x, expected, expected * 1e-3f) << "the force was for one step only";
}

// Zero and negative masses fall back to 1. The tiny one must be kept as given and not be raised to
// some minimum.
INSTANTIATE_TEST_SUITE_P(Masses, MassTest,
                         ::testing::Values(MassCase{0.0f, 1.0f}, MassCase{-3.0f, 1.0f}, MassCase{2.0f, 2.0f},
                                           MassCase{0.0001f, 0.0001f}));

TEST_F(PhysicsTest, KinematicAndStaticMovePositionArriveAndRest) {
  Rigidbody2D* kin = nullptr;
  Rigidbody2D* stat = nullptr;
  Rigidbody2D* far = nullptr;
  Build([&](Scene& s) {
    kin = MakeBall(s, "kin", {0.0f, 0.0f});
    kin->SetIsKinematic(true);
    stat = MakeBall(s, "static", {0.0f, 5.0f});
    stat->SetBodyType(RigidbodyType2D::Static);
    far = MakeBall(s, "far", {0.0f, -5.0f});
    far->SetVelocity({0.0f, -1.0f});
  });
  kin->MovePosition({1.0f, 0.5f});
  stat->MovePosition({3.0f, 5.0f});
  // Box2D limits a body to 2 units of travel in a step by default, so a move of 20 units cannot be
  // made by giving the body a speed for one step.
  far->MovePosition({20.0f, -5.0f});  // beyond Box2D's step limit: placed
  engine.Frame();
  EXPECT_NEAR(kin->position().x, 1.0f, 1e-5f);
  EXPECT_NEAR(kin->position().y, 0.5f, 1e-5f);
  // A speed used to carry the body to its target must be gone afterwards. If it stayed, the next
  // frame would take the body on to about (2, 1), which the last check would catch.
  EXPECT_EQ(kin->velocity(), Vec2(0.0f));
  EXPECT_EQ(stat->position(), Vec2(3.0f, 5.0f));
  EXPECT_NEAR(stat->transform().position().x, 3.0f, 1e-6f) << "a placed static body moves its transform";
  EXPECT_NEAR(far->position().x, 20.0f, 1e-4f);
  engine.Frame();
  EXPECT_NEAR(kin->position().x, 1.0f, 1e-5f) << "at rest after the move";
}

enum class Push { Velocity, MovePosition };

class WallTest : public PhysicsTest, public ::testing::WithParamInterface<Push> {};

TEST_P(WallTest, CircleDrivenAtAnEdgeWallStaysOnItsSide) {
  // The barrier: an edge line without a body, with a rounded skin of 0.1.
  Rigidbody2D* ball = nullptr;
  // Starts left of the ball's first position, so the first sample replaces it.
  float mostRight = -10.0f;
  const Push push = GetParam();
  Build([&](Scene& s) {
    GameObject* wall = s.CreateObject("wall");
    wall->transform().SetPosition(Vec3(2.0f, 0.0f, 0.0f));
    // The points at y -1 and 1 become -5 and 5, which puts the ball's path at y 3 in front of the
    // wall. Unscaled, the ball would fly over its top end.
    wall->transform().SetLocalScale(Vec3(1.0f, 5.0f, 1.0f));  // points scale, the skin does not
    auto* edge = wall->AddComponent<EdgeCollider2D>();
    edge->SetPoints({{0.0f, -1.0f}, {0.0f, 1.0f}});
    edge->SetEdgeRadius(0.1f);
    ball = MakeBall(s, "ball", {-1.0f, 3.0f});
    ball->SetMass(0.0001f);
    AddDriver(s, [&] {
      // Sampled before each new push, so it records the furthest point reached by the steps so
      // far; a ball that slipped through for even one frame would show up here.
      mostRight = std::max(mostRight, ball->position().x);
      if (push == Push::Velocity) {
        ball->SetVelocity({30.0f, 0.0f});
      } else {
        // 0.4 a step is 24 units a second, and the velocity case moves 0.5 a step. The wall is
        // reached within a few frames and the ball is pressed against it for the rest of the run.
        ball->MovePosition(ball->position() + Vec2(0.4f, 0.0f));
      }
    });
  });
  Run(90);
  // The centre should stop at 1.4: the line at 2, less the skin of 0.1 and the ball's radius of
  // 0.5. The margins let it sink in by 0.02 or stop short by 0.05.
  EXPECT_LT(mostRight, 2.0f - 0.6f + 0.02f);
  EXPECT_GT(mostRight, 2.0f - 0.6f - 0.05f) << "it reached the wall";
}

INSTANTIATE_TEST_SUITE_P(Pushes, WallTest, ::testing::Values(Push::Velocity, Push::MovePosition));

TEST_F(PhysicsTest, CollidersFindTheNearestBodyAboveThemOrStandAlone) {
  Rigidbody2D* rb = nullptr;
  BoxCollider2D* childBox = nullptr;
  CircleCollider2D* loose = nullptr;
  Build([&](Scene& s) {
    rb = MakeBall(s, "body", {0.0f, 0.0f});
    GameObject* child = s.CreateObject("child", &rb->transform());
    child->transform().SetLocalPosition(Vec3(2.0f, 0.0f, 0.0f));
    childBox = child->AddComponent<BoxCollider2D>();
    loose = MakeStaticCircle(s, "loose", {0.0f, -4.0f}, 0.5f);
  });
  EXPECT_EQ(childBox->attachedRigidbody(), rb);
  EXPECT_EQ(loose->attachedRigidbody(), nullptr);
  // A quarter turn takes the child's offset from (2, 0) to (0, 2), so the box is looked for at the
  // new place and must be gone from the old one.
  rb->transform().SetEulerAngles(Vec3(0.0f, 0.0f, 90.0f));
  rb->SetVelocity({0.0f, 0.0f});
  Run(1);
  EXPECT_NEAR(rb->rotation(), 90.0f, 1e-3f);
  EXPECT_TRUE(childBox->OverlapPoint({0.0f, 2.0f})) << "the child's box turned with the body";
  EXPECT_FALSE(childBox->OverlapPoint({2.0f, 0.0f}));

  engine::Destroy(rb);  // the component only: its colliders stay, on static bodies
  Run(1);
  EXPECT_EQ(childBox->attachedRigidbody(), nullptr);
  EXPECT_TRUE(childBox->OverlapPoint({0.0f, 2.0f}));
  loose->transform().SetPosition(Vec3(3.0f, -4.0f, 0.0f));
  // No frame runs between the move and this query, so the query itself has to pick up the changed
  // transform.
  EXPECT_TRUE(loose->OverlapPoint({3.0f, -4.0f})) << "a loose collider follows its transform";

  // The pointer is reused because the body it held has been destroyed. The collider was there
  // first, so adding a body must also attach colliders that already exist.
  rb = loose->gameObject().AddComponent<Rigidbody2D>();
  EXPECT_EQ(loose->attachedRigidbody(), rb) << "a new body takes the colliders below it";
}

TEST_F(PhysicsTest, WorldScaleIsBakedIntoShapesAndFollowsChanges) {
  CircleCollider2D* circle = nullptr;
  BoxCollider2D* box = nullptr;
  Build([&](Scene& s) {
    GameObject* parent = s.CreateObject("parent");
    parent->transform().SetLocalScale(Vec3(2.0f, 2.0f, 1.0f));
    circle = MakeStaticCircle(s, "circle", {0.0f, 0.0f}, 0.5f);
    // With false the local position and scale are kept, so the parent's scale of 2 acts on the
    // circle.
    circle->transform().SetParent(&parent->transform(), false);
    circle->SetOffset({1.0f, 0.0f});
    GameObject* b = s.CreateObject("box");
    b->transform().SetPosition(Vec3(0.0f, 10.0f, 0.0f));
    b->transform().SetLocalScale(Vec3(4.0f, 1.0f, 1.0f));
    box = b->AddComponent<BoxCollider2D>();
  });
  EXPECT_TRUE(circle->OverlapPoint({2.9f, 0.0f}));  // centre at offset 1 * 2, radius 0.5 * 2
  EXPECT_FALSE(circle->OverlapPoint({3.1f, 0.0f}));
  // The unit box becomes 4 wide and 1 high, reaching 2 to each side but only 0.5 up from y 10. The
  // two points tell the axes apart.
  EXPECT_TRUE(box->OverlapPoint({1.9f, 10.0f}));
  EXPECT_FALSE(box->OverlapPoint({0.0f, 10.6f}));
  // At scale 1 the circle covers x from 0.5 to 1.5, so its old centre at 2 is now outside. The
  // queries follow directly, without a frame in between.
  circle->transform().parent()->SetLocalScale(Vec3(1.0f, 1.0f, 1.0f));
  EXPECT_FALSE(circle->OverlapPoint({2.0f, 0.0f}));
  EXPECT_TRUE(circle->OverlapPoint({1.4f, 0.0f}));
}

TEST_F(PhysicsTest, DegenerateShapesAndValuesNeitherCrashNorPoisonTheWorld) {
  Rigidbody2D* rb = nullptr;
  Build([&](Scene& s) {
    rb = MakeBall(s, "ball", {0.0f, 0.0f}, 0.0f);
    rb->gameObject().AddComponent<BoxCollider2D>()->SetSize({0.0f, 0.0f});
    auto* far = rb->gameObject().AddComponent<CircleCollider2D>();
    far->SetRadius(0.001f);
    far->SetOffset({1.0e4f, 0.0f});  // inertia lost to rounding in float
    // The first two points coincide and give a segment of no length, next to a usable one. The
    // collider on the next line has a single point and so no segment at all.
    rb->gameObject().AddComponent<EdgeCollider2D>()->SetPoints({{1.0f, 1.0f}, {1.0f, 1.0f}, {0.0f, 0.0f}});
    rb->gameObject().AddComponent<EdgeCollider2D>()->SetPoints({{0.0f, 0.0f}});
    GameObject* flat = s.CreateObject("flat");
    flat->transform().SetLocalScale(Vec3(0.0f, 0.0f, 1.0f));
    flat->AddComponent<BoxCollider2D>();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    rb->SetVelocity({nan, 1.0f});
    rb->SetMass(nan);
    rb->AddForce({std::numeric_limits<float>::infinity(), 0.0f});
    rb->MovePosition({nan, 0.0f});
  });
  // A valid spin after the bad inputs, so the rotation has to be computed by real steps and come
  // out finite.
  rb->SetAngularVelocity(45.0f);
  Run(5);
  EXPECT_TRUE(std::isfinite(rb->position().x));
  EXPECT_TRUE(std::isfinite(rb->rotation()));
  // NaN is handled like a zero or negative mass and becomes 1.
  EXPECT_FLOAT_EQ(rb->mass(), 1.0f);
  rb->transform().SetPosition(Vec3(std::numeric_limits<float>::quiet_NaN(), 0.0f, 0.0f));
  Run(2);  // a poisoned transform is not synced into the world
  EXPECT_TRUE(std::isfinite(rb->position().x));
}

}  // namespace
