// Spring joints: a rigid joint holds its length while one body is dragged, joints break over their
// break force, and joints survive (or go with) the bodies they join.
#include <cmath>
#include <limits>
#include <ostream>
#include <vector>

#include "PhysicsTestKit.h"

namespace {

using engine::Ref;
using engine::Rigidbody2D;
using engine::RigidbodyType2D;
using engine::Scene;
using engine::SpringJoint2D;
using physics_test::Distance;
using physics_test::MakeBall;
using physics_test::PhysicsTest;
using physics_test::Vec2;

// The puzzle's nodes: tiny masses, drag 1, joined by rigid lines the game tests to within 0.025.
constexpr float kNodeMass = 0.0001f;
constexpr float kLineTolerance = 0.025f;

SpringJoint2D* Join(Rigidbody2D* a, Rigidbody2D* b, float distance) {
  auto* j = a->gameObject().AddComponent<SpringJoint2D>();
  j->SetConnectedBody(b);
  j->SetDistance(distance);
  return j;
}

enum class Drive { MovePosition, Velocity };

class RigidJointDragTest : public PhysicsTest, public ::testing::WithParamInterface<Drive> {};

TEST_P(RigidJointDragTest, HoldLengthsWhileOneNodeIsDraggedAndTheOthersFollow) {
  // A triangle of nodes and a fourth hanging off it, as a puzzle polygon is built.
  std::vector<Rigidbody2D*> n;
  std::vector<SpringJoint2D*> lines;
  int frame = 0;
  float worst = 0.0f;
  const Drive drive = GetParam();
  Build([&](Scene& s) {
    const Vec2 at[] = {{0.0f, 0.0f}, {1.5f, 0.0f}, {0.75f, 1.299f}, {2.25f, 1.299f}};
    for (const Vec2& p : at) {
      n.push_back(MakeBall(s, "node", p));
      n.back()->SetMass(kNodeMass);
      n.back()->SetLinearDrag(1.0f);
    }
    lines = {Join(n[0], n[1], 1.5f), Join(n[1], n[2], 1.5f), Join(n[2], n[0], 1.5f), Join(n[1], n[3], 1.5f)};
    AddDriver(s, [&] {
      for (SpringJoint2D* j : lines) {
        worst = std::max(worst, std::fabs(Distance(j->gameObject().GetComponent<Rigidbody2D>(), j->connectedBody()) - 1.5f));
      }
      // A finger dragging node 0 round a circle of radius 3 at about 6 units a second, then a flick.
      const float t = static_cast<float>(++frame) / 60.0f;
      const Vec2 target = frame < 150 ? Vec2(3.0f * std::sin(2.0f * t), 3.0f - 3.0f * std::cos(2.0f * t)) : Vec2(-8.0f, 0.0f);
      if (drive == Drive::MovePosition) {
        n[0]->MovePosition(target);
      } else {
        // The game's drag: offset * 0.05 / smoothTime (0.01), at most 30 per axis.
        const Vec2 v = glm::clamp((target - n[0]->position()) * 5.0f, Vec2(-30.0f), Vec2(30.0f));
        n[0]->SetVelocity(v);
      }
    });
  });
  const Vec2 start = n[3]->position();
  Run(200);
  EXPECT_LT(worst, kLineTolerance);
  EXPECT_GT(glm::length(n[3]->position() - start), 2.0f) << "the others did not follow";
  EXPECT_EQ(physics().jointCount(), 4);
}

INSTANTIATE_TEST_SUITE_P(Drives, RigidJointDragTest, ::testing::Values(Drive::MovePosition, Drive::Velocity));

struct BreakCase {
  float breakForce;
  bool breaks;
};

void PrintTo(const BreakCase& c, std::ostream* os) { *os << "break force " << c.breakForce; }

class JointBreakTest : public PhysicsTest, public ::testing::WithParamInterface<BreakCase> {};

TEST_P(JointBreakTest, BreaksOnlyOverItsBreakForce) {
  // A kinematic body starts at 10 units/s; the rigid joint must give the resting unit mass the same
  // speed in one step: an impulse of 10, a force of 600 at 60 steps a second.
  Rigidbody2D* a = nullptr;
  Rigidbody2D* b = nullptr;
  SpringJoint2D* joint = nullptr;
  Build([&](Scene& s) {
    a = MakeBall(s, "a", {0.0f, 0.0f});
    a->SetBodyType(RigidbodyType2D::Kinematic);
    a->SetVelocity({10.0f, 0.0f});
    b = MakeBall(s, "b", {1.0f, 0.0f});
    joint = Join(a, b, 1.0f);
    joint->SetBreakForce(GetParam().breakForce);
  });
  Ref<SpringJoint2D> ref = joint;
  engine.Frame();
  EXPECT_EQ(static_cast<bool>(ref), !GetParam().breaks);
  EXPECT_EQ(physics().jointCount(), GetParam().breaks ? 0 : 1);
  // Stopping a: an intact joint stops b with it (another jerk of 600, under both higher limits).
  a->SetVelocity({0.0f, 0.0f});
  Run(30);
  if (GetParam().breaks) {
    EXPECT_GT(Distance(a, b), 3.0f) << "b flies on once the joint is gone";
  } else {
    EXPECT_NEAR(Distance(a, b), 1.0f, kLineTolerance);
    EXPECT_NEAR(ref->reactionForce().x, 0.0f, 1.0f) << "at rest the joint carries no force";
  }
}

INSTANTIATE_TEST_SUITE_P(Forces, JointBreakTest,
                         ::testing::Values(BreakCase{100.0f, true}, BreakCase{1000.0f, false},
                                           BreakCase{std::numeric_limits<float>::infinity(), false}));

TEST_F(PhysicsTest, SpringJointPullsTowardItsDistance) {
  Rigidbody2D* a = nullptr;
  Rigidbody2D* b = nullptr;
  Build([&](Scene& s) {
    a = MakeBall(s, "a", {0.0f, 0.0f});
    b = MakeBall(s, "b", {3.0f, 0.0f});
    SpringJoint2D* j = Join(a, b, 1.0f);
    j->SetFrequency(2.0f);
    j->SetDampingRatio(1.0f);
  });
  float least = Distance(a, b);
  for (int i = 0; i < 120; ++i) {
    engine.Frame();
    least = std::min(least, Distance(a, b));
  }
  EXPECT_NEAR(Distance(a, b), 1.0f, 0.1f);
  EXPECT_GT(least, 0.9f) << "critically damped: no overshoot";
}

TEST_F(PhysicsTest, JointFollowsItsBodiesOutOfAndBackIntoTheWorld) {
  Rigidbody2D* a = nullptr;
  Rigidbody2D* b = nullptr;
  SpringJoint2D* joint = nullptr;
  Build([&](Scene& s) {
    a = MakeBall(s, "a", {0.0f, 0.0f});
    b = MakeBall(s, "b", {1.0f, 0.0f});
    joint = Join(a, b, 1.0f);
  });
  engine.Frame();
  ASSERT_EQ(physics().jointCount(), 1);

  b->SetEnabled(false);  // Box2D would free the joint with the body: it must be released first
  EXPECT_EQ(physics().jointCount(), 0);
  b->SetEnabled(true);
  b->SetVelocity({0.0f, 5.0f});
  Run(30);
  EXPECT_EQ(physics().jointCount(), 1);
  EXPECT_NEAR(Distance(a, b), 1.0f, kLineTolerance);
  EXPECT_GT(a->position().y, 0.3f) << "the remade joint pulls a along";

  Ref<SpringJoint2D> ref = joint;
  engine::Destroy(&b->gameObject());
  Run(2);
  EXPECT_EQ(physics().jointCount(), 0);
  EXPECT_TRUE(ref) << "the joint component stays, without a body to join";
  EXPECT_EQ(joint->connectedBody(), nullptr);

  engine::Destroy(&a->gameObject());
  Run(1);
  EXPECT_FALSE(ref);
  EXPECT_EQ(physics().bodyCount(), 0);
}

TEST_F(PhysicsTest, JointMadeBeforeItsBodiesWaitsForThem) {
  // The line of the game adds its joint to a node whose partner may still be switched off.
  Rigidbody2D* a = nullptr;
  Rigidbody2D* b = nullptr;
  Build([&](Scene& s) {
    a = MakeBall(s, "a", {0.0f, 0.0f});
    b = MakeBall(s, "b", {2.0f, 0.0f});
    b->gameObject().SetActive(false);
    Join(a, b, 2.0f);
  });
  Run(2);
  EXPECT_EQ(physics().jointCount(), 0);
  b->gameObject().SetActive(true);
  b->SetVelocity({4.0f, 0.0f});
  Run(20);
  EXPECT_EQ(physics().jointCount(), 1);
  EXPECT_NEAR(Distance(a, b), 2.0f, kLineTolerance);
}

}  // namespace
