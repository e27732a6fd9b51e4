// Smooth moving and scaling through BEH_SmoothProperties on a real scene object.
#include <gtest/gtest.h>

#include <vector>

#include "common/abstracts/ABS_BasicGameObject3D.h"
#include "common/behaviours/BEH_SmoothProperties.h"
#include "engine/Engine.h"
#include "engine/Scene.h"
#include "engine/physics/Rigidbody2D.h"
#include "tests/support/Headless.h"

namespace {

using common::BEH_SmoothProperties;
using engine::Vec3;
using Property = BEH_SmoothProperties::TransformProperty;

// Asks for moves and scales on a scene object, steps frames and checks what reaches the transform.
// Mover only makes the abstract base usable; its requests go to the BEH_SmoothProperties on the
// same object. A request gives a follower a new target, and an update routine carries the
// follower's value to the transform, so the result shows only after some frames. With a rigid body
// present, the same Move call sets the body's velocity at once instead.
class Mover : public common::ABS_BasicGameObject3D {};

class SmoothTest : public support::HeadlessTest {
 protected:
  void SetUp() override {
    engine.LoadSceneNow("smooth", [this](engine::Scene& s) {
      engine::GameObject* go = s.CreateObject("mover");
      mover = go->AddComponent<Mover>();
      smooth = go->AddComponent<BEH_SmoothProperties>();
    });
  }
  float X() const { return mover->transform().position().x; }

  Mover* mover = nullptr;
  // Filled only by the test that needs an object without BEH_SmoothProperties; null in the others.
  Mover* plain = nullptr;
  BEH_SmoothProperties* smooth = nullptr;
};

TEST_F(SmoothTest, SmoothTimeZeroLandsExactlyWithinTwoFramesOfAnAwakeUpdatePass) {
  // Requested before the first frame, the update routine is awake: two frames. Requested while it
  // polls, the move may wait for the 0.06 s poll (four frames at 60 Hz) before those two.
  struct Case {
    int idleFramesFirst;
    int maxFrames;
  };
  for (const Case c : {Case{0, 2}, Case{10, 6}}) {
    // Loads a new scene for each case, so the second starts from an unmoved object whose update
    // routine has not run yet, not from the first case's target.
    SetUp();
    Frames(c.idleFramesFirst);
    const Vec3 target(5.0f, -2.0f, 1.0f);
    mover->Move(target, false, 0.0f, 1000000.0f);
    int frames = 0;
    // The comparison is exact, since arrival must land on the target itself; the limit of 20
    // frames ends the loop if it never does.
    while (mover->transform().position() != target && frames < 20) {
      engine.Frame();
      ++frames;
    }
    EXPECT_LE(frames, c.maxFrames) << "idle frames first: " << c.idleFramesFirst;
    EXPECT_EQ(mover->transform().position(), target);
  }
}

TEST_F(SmoothTest, NewTargetMidwayContinuesFromTheFollowerWithItsVelocity) {
  mover->Move(Vec3(10.0f, 0.0f, 0.0f), false, 0.5f, 1000000.0f);
  Frames(15);
  // A reference to the live follower, so later reads through fx see the new move, while the two
  // values below keep the state before it.
  const common::SmoothDamp_Float& fx = smooth->Damper(Property::Position).x();
  const float current = fx.Current();
  const float velocity = fx.CurrentVelocity();
  // Without real speed at this point, the later check on the carried velocity would prove nothing.
  ASSERT_GT(velocity, 1.0f);

  // The transform lags the follower by up to a step; the follower must not restart from it.
  mover->transform().SetPosition(Vec3(-50.0f, 0.0f, 0.0f));
  // The transform now stands at -50, so a follower restarted from it would fall far below the
  // saved value.
  smooth->MoveTransform(Vec3(20.0f, 0.0f, 0.0f), false, 0.5f);
  EXPECT_GE(fx.Current(), current) << "no jump back to the transform's position";

  std::vector<float> xs;
  for (int i = 0; i < 240; ++i) {
    engine.Frame();
    xs.push_back(X());
  }
  // Any step backwards would betray a restart or a lost velocity.
  for (std::size_t i = 1; i < xs.size(); ++i) ASSERT_GE(xs[i], xs[i - 1]) << "frame " << i;
  EXPECT_GT(xs[1] - xs[0], velocity / 60.0f * 0.5f) << "the first steps keep the carried speed";
  EXPECT_EQ(xs.back(), 20.0f);
}

TEST_F(SmoothTest, ArrivalSnapsStopsTheFollowerAndIsAppliedOnce) {
  mover->Scale(Vec3(3.0f, 2.0f, 1.0f), 0.2f);
  EXPECT_TRUE(mover->IsMovingOrScaling());
  int frames = 0;
  // The flag is already true before the first frame, so this loop can wait on it straight after
  // the request.
  while (mover->IsMovingOrScaling() && frames < 600) {
    engine.Frame();
    ++frames;
  }
  const common::SmoothDamp_Vector3& scale = smooth->Damper(Property::LocalScale);
  EXPECT_FALSE(scale.IsWorking());
  EXPECT_EQ(scale.x().Current(), 3.0f);
  EXPECT_EQ(scale.x().CurrentVelocity(), 0.0f);
  // The follower has arrived, but the transform may still lag behind it by a step.
  Frames(2);
  EXPECT_EQ(mover->transform().localScale(), Vec3(3.0f, 2.0f, 1.0f));

  // The final value was applied once; nothing writes the scale any more.
  mover->transform().SetLocalScale(Vec3(7.0f));
  Frames(10);
  EXPECT_EQ(mover->transform().localScale(), Vec3(7.0f));
}

TEST_F(SmoothTest, StopFreezesButStillCountsAsMovingUntilTheNextMove) {
  mover->Move(Vec3(4.0f, 0.0f, 0.0f), false, 0.5f, 1000000.0f);
  Frames(10);
  mover->StopTransformMove();
  const float frozen = X();
  Frames(10);
  // Stopping does not clear the flag, so code that waits on it goes on waiting until another move
  // completes.
  EXPECT_TRUE(mover->IsMovingOrScaling());
  // The transform may still catch up with the follower's last step after the stop; from then on it
  // must hold exactly.
  EXPECT_NEAR(X(), frozen, 0.2f);
  const float held = X();
  Frames(10);
  EXPECT_EQ(X(), held);

  mover->Move(Vec3(4.0f, 0.0f, 0.0f), false, 0.1f, 1000000.0f);
  Frames(120);
  EXPECT_FALSE(mover->IsMovingOrScaling());
  EXPECT_EQ(X(), 4.0f);
}

TEST_F(SmoothTest, DeactivationFreezesTheMoveAndMovesAfterReactivationAreApplied) {
  mover->Move(Vec3(4.0f, 0.0f, 0.0f), false, 0.5f, 1000000.0f);
  Frames(10);
  mover->gameObject().SetActive(false);
  // Read straight after the deactivation and later compared exactly: unlike a stop, this allows no
  // catching-up step.
  const float frozen = X();
  // Both bounds make sure the move was cut off midway, neither unstarted nor finished.
  ASSERT_GT(frozen, 0.0f);
  ASSERT_LT(frozen, 4.0f);
  Frames(10);
  EXPECT_EQ(X(), frozen);

  mover->gameObject().SetActive(true);
  mover->Move(Vec3(-3.0f, 1.0f, 0.0f), false, 0.1f, 1000000.0f);
  Frames(120);
  EXPECT_EQ(mover->transform().position(), Vec3(-3.0f, 1.0f, 0.0f));
  EXPECT_FALSE(mover->IsMovingOrScaling());
  // Off and on again while idle: still one update routine, not two.
  const std::size_t routines = engine.activeScene()->routines().size();
  smooth->SetEnabled(false);
  smooth->SetEnabled(true);
  EXPECT_EQ(engine.activeScene()->routines().size(), routines);
}

TEST_F(SmoothTest, LocalMoveFollowsTheParentAndAnObjectWithoutMoverStays) {
  engine.LoadSceneNow("plain", [this](engine::Scene& s) {
    engine::GameObject* parent = s.CreateObject("parent");
    parent->transform().SetPosition(Vec3(100.0f, 0.0f, 0.0f));
    engine::GameObject* child = s.CreateObject("child", &parent->transform());
    mover = child->AddComponent<Mover>();
    smooth = child->AddComponent<BEH_SmoothProperties>();
    plain = s.CreateObject("plain")->AddComponent<Mover>();
  });
  mover->Move(Vec3(1.0f, 2.0f, 0.0f), true, 0.0f, 1000000.0f);
  plain->Move(Vec3(1.0f, 2.0f, 0.0f), false, 0.0f, 1000000.0f);
  Frames(3);
  // With the parent at x = 100, a move taken in world space would leave the local x at -99.
  EXPECT_EQ(mover->transform().localPosition(), Vec3(1.0f, 2.0f, 0.0f));
  // Without BEH_SmoothProperties the request is dropped, and the object does not count as moving.
  EXPECT_EQ(plain->transform().position(), Vec3(0.0f));
  EXPECT_FALSE(plain->IsMovingOrScaling());
}

TEST_F(SmoothTest, RigidbodyMoveClampsPerAxisAndLeavesABodyAtItsTargetAlone) {
  engine::Rigidbody2D* body = nullptr;
  engine.LoadSceneNow("body", [this, &body](engine::Scene& s) {
    engine::GameObject* go = s.CreateObject("node");
    body = go->AddComponent<engine::Rigidbody2D>();
    mover = go->AddComponent<Mover>();
    smooth = go->AddComponent<BEH_SmoothProperties>();
  });
  engine.Frame();
  ASSERT_EQ(mover->Rigidbody2D(), body);

  // Offset (100, 1) x 0.05 / 0.01 = (500, 5): only x is clamped, so the body heads more upwards.
  // `relative` is ignored and the transform is not touched directly.
  mover->Move(Vec3(100.0f, 1.0f, 0.0f), true, 0.01f, 10.0f);
  EXPECT_EQ(body->velocity(), engine::Vec2(10.0f, 5.0f));
  EXPECT_EQ(mover->transform().position(), Vec3(0.0f));
  // Both axes come to -500 and are clamped separately, so the resulting speed is about 14.1, above
  // the limit of 10.
  smooth->MoveRigidbody2D(Vec3(-100.0f, -100.0f, 0.0f), 0.01f, 10.0f);
  EXPECT_EQ(body->velocity(), engine::Vec2(-10.0f, -10.0f));
  smooth->MoveRigidbody2D(Vec3(0.0f, 0.2f, 0.0f), 0.5f);
  EXPECT_FLOAT_EQ(body->velocity().y, 0.2f * 0.05f / 0.5f);

  const engine::Vec2 at = body->position();
  // A recognisable velocity that any write by the next call would replace.
  body->SetVelocity(engine::Vec2(3.0f, 4.0f));
  // The z of 9 differs from the body's plane but does not count as distance to the target.
  smooth->MoveRigidbody2D(Vec3(at, 9.0f), 0.01f, 10.0f);
  EXPECT_EQ(body->velocity(), engine::Vec2(3.0f, 4.0f)) << "a body at its target keeps its velocity";

  // Speed 0 is the kinematic move of the next step.
  smooth->MoveRigidbody2D(Vec3(1.5f, -0.5f, 0.0f));
  engine.Frame();
  EXPECT_NEAR(body->position().x, 1.5f, 1e-4f);
  EXPECT_NEAR(body->position().y, -0.5f, 1e-4f);
}

}  // namespace
