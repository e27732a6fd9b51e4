// Screen, viewport and world conversions of the orthographic camera, with y up on screen.
#include <gtest/gtest.h>

#include "RenderTestScene.h"

namespace {

using engine::Color;
using engine::Scene;
using engine::Vec3;
using rendertest::Near;
using rendertest::ToPixel;

// Places a camera with known position, size and viewport, then compares its conversions with
// values worked out by hand. Most tests need no drawn frame, since the conversions answer from the
// camera and the screen size; one draws a sprite and probes pixels to tie the arithmetic to the
// picture. Orthographic size is half the visible height, and the width follows from the aspect.
class CameraTest : public rendertest::RenderScene {
 protected:
  engine::Camera* Build(Vec3 position, float size, engine::Rect viewport = {0.0f, 0.0f, 1.0f, 1.0f}) {
    engine::Camera* cam = nullptr;
    engine.LoadSceneNow("camera", [&](Scene& s) {
      cam = AddCamera(s);
      cam->transform().SetPosition(position);
      cam->SetOrthographicSize(size);
      cam->SetRect(viewport);
    });
    return cam;
  }
};

// The tolerance absorbs float rounding from mapping a point through the view and back.
void ExpectVec3Near(const Vec3& a, const Vec3& b, float eps = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

TEST_F(CameraTest, ScreenCornersAndCentreMapToTheVisibleWorld) {
  // 160 x 120 pixels at size 3: 8 x 6 world units around (10, -2).
  engine::Camera* cam = Build({10.0f, -2.0f, -10.0f}, 3.0f);
  // Half the height is 3 and half the width 3 * 160 / 120 = 4, so pixel (0, 0) is (10 - 4, -2 - 3)
  // = (6, -5). The screen z of 10 is measured from the camera at z -10, which lands on world z 0.
  EXPECT_FLOAT_EQ(cam->aspect(), 160.0f / 120.0f);
  ExpectVec3Near(cam->ScreenToWorldPoint({0.0f, 0.0f, 10.0f}), {6.0f, -5.0f, 0.0f});
  ExpectVec3Near(cam->ScreenToWorldPoint({160.0f, 120.0f, 10.0f}), {14.0f, 1.0f, 0.0f});
  ExpectVec3Near(cam->ScreenToWorldPoint({80.0f, 60.0f, 10.0f}), {10.0f, -2.0f, 0.0f});
  ExpectVec3Near(cam->ScreenToViewportPoint({40.0f, 90.0f, 0.0f}), {0.25f, 0.75f, 0.0f});
}

TEST_F(CameraTest, WorldToScreenHasYUpAndRoundTrips) {
  // The second viewport covers pixels 40 to 120 across and 12 to 108 up, so a conversion that
  // ignored the viewport's offset or size would show up.
  const engine::Rect viewports[] = {{0.0f, 0.0f, 1.0f, 1.0f}, {0.25f, 0.1f, 0.5f, 0.8f}};
  for (const engine::Rect& vp : viewports) {
    engine::Camera* cam = Build({1.0f, 2.0f, -10.0f}, 4.0f, vp);
    const Vec3 centre = cam->WorldToScreenPoint({1.0f, 2.0f, 0.0f});
    const Vec3 above = cam->WorldToScreenPoint({1.0f, 3.0f, 0.0f});
    const Vec3 right = cam->WorldToScreenPoint({2.0f, 2.0f, 0.0f});
    EXPECT_GT(above.y, centre.y) << "a point above the centre has a larger pixel y";
    EXPECT_GT(right.x, centre.x);
    EXPECT_NEAR(centre.z, 10.0f, 1e-4f) << "z is the distance in front of the camera";
    // Some points lie outside the view, which spans y -2 to 6 here, so conversions must not clamp.
    // The point at z 4 also checks that depth survives the round trip.
    for (const Vec3 w : {Vec3(-3.5f, 7.25f, 0.0f), Vec3(1.0f, 2.0f, 4.0f), Vec3(12.0f, -9.0f, 0.0f)}) {
      ExpectVec3Near(cam->ScreenToWorldPoint(cam->WorldToScreenPoint(w)), w);
    }
  }
}

TEST_F(CameraTest, ConversionAgreesWithWhereASpriteIsDrawn) {
  engine::Camera* cam = nullptr;
  engine.LoadSceneNow("probe", [&](Scene& s) {
    cam = AddCamera(s);
    cam->transform().SetPosition({-3.0f, 1.0f, -10.0f});
    AddSquare(s, Color::Red(), {0.0f, 3.0f, 0.0f}, 1.0f);
  });
  engine.Frame();
  // The square is 3 units right of the camera and 2 above it; at 10 pixels a unit that is pixel
  // (110, 80). It reaches 5 pixels from its centre, so probes 8 pixels away miss it.
  const Vec3 p = cam->WorldToScreenPoint({0.0f, 3.0f, 0.0f});
  EXPECT_TRUE(Near(At(static_cast<int>(p.x), static_cast<int>(p.y)), ToPixel(Color::Red())));
  // Half a unit (5 px) past the edge there is only background.
  EXPECT_TRUE(Near(At(static_cast<int>(p.x), static_cast<int>(p.y) + 8), ToPixel(Color::Black())));
  EXPECT_TRUE(Near(At(static_cast<int>(p.x), static_cast<int>(p.y) - 8), ToPixel(Color::Black())));
}

TEST_F(CameraTest, AspectFollowsTheScreenUnlessSet) {
  engine::Camera* cam = Build({0.0f, 0.0f, -10.0f}, 5.0f);
  engine.renderer().Resize(200, 100);
  EXPECT_FLOAT_EQ(cam->aspect(), 2.0f);
  EXPECT_EQ(cam->pixelHeight(), 100);
  cam->SetAspect(1.0f);
  // Aspect 1 makes the half width equal the half height of 5, though the screen is twice as wide
  // as high. After the reset it is 5 * 2 = 10. A screen z of 0 gives the camera's own z, -10.
  ExpectVec3Near(cam->ScreenToWorldPoint({200.0f, 100.0f, 0.0f}), {5.0f, 5.0f, -10.0f});
  cam->ResetAspect();
  ExpectVec3Near(cam->ScreenToWorldPoint({200.0f, 100.0f, 0.0f}), {10.0f, 5.0f, -10.0f});
}

}  // namespace
