// BEH_SimpleAnimation: the three run types, the compounding animation speed, the cycle reset and the
// stepped turn.
#include <gtest/gtest.h>

#include <cmath>

#include "common/behaviours/BEH_SimpleAnimation.h"
#include "common/components/COMP_Marquee.h"
#include "engine/Engine.h"
#include "engine/Scene.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "tests/support/Headless.h"

namespace {

using common::BEH_SimpleAnimation;
using engine::Vec3;

// Steps the engine one frame at a time and compares where the transform ends up with speed
// multiplied by time. Each animation test first calls Build, which loads a one-object scene
// without running a frame, so the fields set by its callback are in place before the component
// starts. Seconds or RunLength then advance the engine. Tolerances are a few frames' worth of
// travel, because a run may begin or end slightly off an exact frame. The marquee test builds its
// own scene instead.
constexpr float kDt = 1.0f / 60.0f;

class AnimationTest : public support::HeadlessTest {
 protected:
  // Builds the animated object; `configure` sets the fields before the first frame.
  template <class F>
  void Build(F configure) {
    engine.LoadSceneNow("animation", [&](engine::Scene& s) {
      engine::GameObject* go = s.CreateObject("animated");
      anim = go->AddComponent<BEH_SimpleAnimation>();
      // The object animates itself, so X() and the angle checks read the transform that is being
      // moved.
      anim->TargetTransform = &go->transform();
      configure(*anim);
    });
  }
  void Seconds(float s) {
    // Rounded rather than truncated: a float quotient such as 0.35 / kDt can land just below 21
    // and would lose a frame.
    const int n = static_cast<int>(std::lround(s / kDt));
    for (int i = 0; i < n; ++i) engine.Frame();
  }
  float X() const { return anim->transform().localPosition().x; }
  // Seconds until the position stops changing, measured from now.
  float RunLength(float limit) {
    float last = X();
    float stillSince = 0.0f;
    for (float t = kDt; t < limit; t += kDt) {
      engine.Frame();
      if (X() != last) stillSince = t;
      last = X();
    }
    return stillSince;
  }

  BEH_SimpleAnimation* anim = nullptr;
};

TEST_F(AnimationTest, DurationZeroPlaysForEverEvenWhenRepeating) {
  Build([](BEH_SimpleAnimation& a) {
    a.MovementSpeed = Vec3(1.0f, 0.0f, 0.0f);
    a.Duration = 0.0f;
    a.Repeat = true;
    // A pause taken by mistake would leave X about one unit short per second, well outside the
    // tolerance.
    a.PauseDuration = 1.0f;
  });
  Seconds(10.0f);
  EXPECT_NEAR(X(), 10.0f, 3.0f * kDt);
  EXPECT_TRUE(anim->enabled());
}

TEST_F(AnimationTest, AnimationSpeedTwoHalvesTheRunAndCompoundsOnTheNextCall) {
  Build([](BEH_SimpleAnimation& a) {
    a.MovementSpeed = Vec3(1.0f, 0.0f, 0.0f);
    a.RotationSpeed = Vec3(0.0f, 0.0f, 10.0f);
    a.Duration = 4.0f;
    a.AnimationSpeed = 2.0f;
  });
  // 4 s at animation speed 2 takes 4 / 2 = 2 s, and 2 units a second over that time covers 4
  // units.
  EXPECT_NEAR(RunLength(5.0f), 2.0f, 3.0f * kDt);
  EXPECT_NEAR(X(), 4.0f, 3.0f * 2.0f * kDt);
  EXPECT_EQ(anim->MovementSpeed, Vec3(2.0f, 0.0f, 0.0f));
  EXPECT_FALSE(anim->enabled()) << "a one-time run disables its component at the end";

  // A disabled component still plays a new run; the stored speeds double again.
  anim->transform().SetLocalPosition(Vec3(0.0f));
  anim->PlayAnimation();
  EXPECT_NEAR(RunLength(5.0f), 2.0f, 3.0f * kDt);
  // The position was put back to 0, so this is the second run alone: 4 units a second for 2 s.
  EXPECT_NEAR(X(), 8.0f, 3.0f * 4.0f * kDt);
  EXPECT_EQ(anim->MovementSpeed, Vec3(4.0f, 0.0f, 0.0f));
  EXPECT_EQ(anim->RotationSpeed, Vec3(0.0f, 0.0f, 40.0f));
  EXPECT_EQ(anim->Duration, 4.0f);
}

TEST_F(AnimationTest, RepeatingRunResetsAtTheStartOfEachCycleNotAtItsEnd) {
  Build([](BEH_SimpleAnimation& a) {
    // Starting away from the origin tells a return to the starting position apart from a reset to
    // zero.
    a.transform().SetLocalPosition(Vec3(5.0f, 0.0f, 0.0f));
    a.MovementSpeed = Vec3(1.0f, 0.0f, 0.0f);
    a.RotationSpeed = Vec3(0.0f, 0.0f, 45.0f);
    a.Duration = 1.0f;
    a.Repeat = true;
    a.PauseDuration = 0.5f;
  });
  Seconds(1.25f);  // in the first pause
  EXPECT_NEAR(X(), 6.0f, 3.0f * kDt);
  EXPECT_NEAR(anim->transform().localEulerAngles().z, 45.0f, 3.0f * 45.0f * kDt);
  // 1.6 s in total is 0.1 s past the 1 s run and 0.5 s pause: X is near 5.1 and the angle near 4.5
  // degrees.
  Seconds(0.35f);  // the second cycle has just begun
  EXPECT_LT(X(), 5.2f);
  EXPECT_LT(anim->transform().localEulerAngles().z, 10.0f);
  Seconds(0.85f);  // its pause
  EXPECT_NEAR(X(), 6.0f, 3.0f * kDt);
}

// With a rotation step the turn keeps its speed but shows in whole steps, either way round.
TEST_F(AnimationTest, ARotationStepTurnsInWholeStepsAtTheSameSpeed) {
  for (const float speed : {40.0f, -40.0f}) {
    Build([speed](BEH_SimpleAnimation& a) {
      a.RotationSpeed = Vec3(0.0f, 0.0f, speed);
      a.RotationStep = 4.0f;
    });
    const auto angle = [&] { return anim->transform().localEulerAngles().z; };
    float last = angle();
    float turned = 0.0f;
    int changes = 0;
    for (int i = 0; i < 60; ++i) {  // one second
      engine.Frame();
      const float delta = std::remainder(angle() - last, 360.0f);
      if (delta == 0.0f) continue;
      EXPECT_NEAR(delta, std::copysign(4.0f, speed), 1e-2f) << "speed " << speed << ", frame " << i;
      turned += delta;
      ++changes;
      last = angle();
    }
    // A second's turn, within the step still pending.
    EXPECT_NEAR(turned, speed, 4.0f) << "speed " << speed;
    EXPECT_NEAR(changes, std::abs(speed) / 4.0f, 1.0f) << "speed " << speed;
  }
}

class Marquee : public support::HeadlessTest {};

TEST_F(Marquee, ScrollsTheSharedMaterialAtAboutFifteenStepsASecondAndNeedsARenderer) {
  auto material = engine::Material::Create();
  common::COMP_Marquee* marquee = nullptr;
  common::COMP_Marquee* bare = nullptr;
  engine.LoadSceneNow("marquee", [&](engine::Scene& s) {
    engine::GameObject* quad = s.CreateObject("quad");
    auto* renderer = quad->AddComponent<engine::MeshRenderer>();
    renderer->SetSharedMaterial(material);
    marquee = quad->AddComponent<common::COMP_Marquee>();
    marquee->QuadMeshRenderer = renderer;
    marquee->MarqueeSpeed = engine::Vec2(0.01f, -0.5f);
    bare = s.CreateObject("bare")->AddComponent<common::COMP_Marquee>();
  });
  Frames(60);
  // One step at start, then one per 0.066 s: 16 in the first second (frames at 1/60 s).
  EXPECT_NEAR(material->mainTextureOffset().y, -0.5f * 16.0f, 0.5f * 1.5f);
  EXPECT_EQ(material->mainTextureOffset(), marquee->textureOffset());
  EXPECT_FALSE(bare->gameObject().activeSelf());
}

}  // namespace
