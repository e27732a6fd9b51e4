// COMP_Line: the padded segment, the centre, the sprite's scale and turn, and the edge collider that
// the physics world sees along the drawn part.
#include <gtest/gtest.h>

#include <cmath>

#include "common/components/COMP_Line.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Transform.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/support/Headless.h"

namespace {

using engine::Vec2;
using engine::Vec3;

class LineDrawTest : public support::HeadlessTest {
 protected:
  void SetUp() override {
    engine.LoadSceneNow("line", [this](engine::Scene& s) {
      engine::GameObject* root = s.CreateObject("line");
      line = root->AddComponent<common::COMP_Line>();
      line->SpriteRenderer = s.CreateObject("sprite", &root->transform())->AddComponent<engine::SpriteRenderer>();
    });
  }
  // The angle about z of the sprite object's local rotation, in degrees within [0, 360).
  float SpriteAngleZ() const { return line->LineTransform()->localEulerAngles().z; }

  common::COMP_Line* line = nullptr;
};

TEST_F(LineDrawTest, DrawsThePaddedSegmentTurnedOntoTheLine) {
  struct Case {
    Vec3 start, end;
    float padding, width;
    Vec2 paddedStart, paddedEnd, center;
    float drawnLength, angle;
  };
  const Case cases[] = {
      // The sprite's y axis turned onto the x axis.
      {{0, 0, 0}, {4, 0, 0}, 0.5f, 0.1f, {0.5f, 0}, {3.5f, 0}, {2, 0}, 3.0f, 90.0f},
      // Drawn the other way: the turn stays within a half circle, since a line has no direction.
      {{4, 0, 0}, {0, 0, 0}, 0.5f, 0.1f, {3.5f, 0}, {0.5f, 0}, {2, 0}, 3.0f, 90.0f},
      // Straight up: v = centre - end points down, 180 degrees from up.
      {{0, 0, 0}, {0, 3, 0}, 0.0f, 0.2f, {0, 0}, {0, 3}, {0, 1.5f}, 3.0f, 180.0f},
      // A padding over half the length draws a negative length.
      {{0, 0, 0}, {0.6f, 0, 0}, 0.5f, 0.6f, {0.5f, 0}, {0.1f, 0}, {0.3f, 0}, -0.4f, 90.0f},
  };
  line->Setup(0.0f, 1.0f, 0, true, true);
  for (const Case& c : cases) {
    const engine::Quat rotation = line->DrawLine(c.start, c.end, c.padding, c.width);
    EXPECT_NEAR(line->PaddedStartPoint().x, c.paddedStart.x, 1e-5f);
    EXPECT_NEAR(line->PaddedStartPoint().y, c.paddedStart.y, 1e-5f);
    EXPECT_NEAR(line->PaddedEndPoint().x, c.paddedEnd.x, 1e-5f);
    EXPECT_NEAR(line->PaddedEndPoint().y, c.paddedEnd.y, 1e-5f);
    EXPECT_NEAR(line->CenterPoint().x, c.center.x, 1e-5f);
    EXPECT_NEAR(line->CenterPoint().y, c.center.y, 1e-5f);
    EXPECT_NEAR(line->PaddedLineLength(), c.drawnLength, 1e-5f);
    EXPECT_NEAR(line->LineLength(), glm::length(Vec2(c.end - c.start)), 1e-5f);
    EXPECT_NEAR(SpriteAngleZ(), c.angle, 1e-3f);
    EXPECT_EQ(rotation, line->LineTransform()->localRotation());
    const Vec3 scale = line->LineTransform()->localScale();
    EXPECT_EQ(scale.x, c.width);
    EXPECT_NEAR(scale.y, c.drawnLength, 1e-5f);
    EXPECT_EQ(scale.z, c.width);
    // The line component stands at the middle as soon as it is drawn.
    EXPECT_NEAR(line->transform().localPosition().x, c.center.x, 1e-5f);
    EXPECT_NEAR(line->transform().localPosition().y, c.center.y, 1e-5f);
  }
}

TEST_F(LineDrawTest, TwoPointsInOnePlaceDrawWithoutNaN) {
  line->Setup(0.5f, 0.6f, 0, true, false);
  line->DrawLine(Vec3(1, 1, 0), Vec3(1, 1, 0));
  EXPECT_EQ(line->LineLength(), 0.0f);
  EXPECT_FALSE(std::isnan(line->PaddedStartPoint().x));
  EXPECT_FALSE(std::isnan(SpriteAngleZ()));
  engine.Frame();  // the physics builds the degenerate edge without complaint
}

TEST_F(LineDrawTest, EdgeColliderCoversExactlyTheDrawnPart) {
  line->Setup(0.5f, 0.6f, 11, true, false);
  ASSERT_NE(line->Collider(), nullptr);
  EXPECT_TRUE(line->Collider()->isTrigger());
  EXPECT_EQ(line->SpriteRenderer->gameObject().layer(), 11);
  line->DrawLine(Vec3(0, 0, 0), Vec3(4, 0, 0));

  engine::PhysicsWorld& physics = engine.activeScene()->physics();
  const engine::ContactFilter2D triggers = engine::ContactFilter2D::Layers(1u << 11, true);
  auto crossesAt = [&](float x) {
    return physics.Raycast(Vec2(x, -1.0f), Vec2(0.0f, 1.0f), 2.0f, triggers, 3).size() == 1;
  };
  EXPECT_TRUE(crossesAt(0.6f));
  EXPECT_TRUE(crossesAt(2.0f));
  EXPECT_TRUE(crossesAt(3.4f));
  EXPECT_FALSE(crossesAt(0.4f));
  EXPECT_FALSE(crossesAt(3.6f));
  // A trigger is invisible to a filter that skips triggers.
  EXPECT_TRUE(physics.Raycast(Vec2(2.0f, -1.0f), Vec2(0.0f, 1.0f), 2.0f, engine::ContactFilter2D{}, 3).empty());
}

TEST_F(LineDrawTest, WithoutSpriteRendererSetupDoesNothing) {
  line->SpriteRenderer = nullptr;
  line->Setup(0.5f, 0.6f, 11, true, false);
  EXPECT_EQ(line->Collider(), nullptr);
  EXPECT_EQ(line->Padding(), 0.0f);
}

}  // namespace
