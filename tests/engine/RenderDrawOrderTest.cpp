// Which renderers a camera draws and in what order, probed in frames of the software renderer.
#include <gtest/gtest.h>

#include <limits>

#include "RenderTestScene.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/RenderWorld.h"

namespace {

using engine::Color;
using engine::Scene;
using engine::Vec3;
using rendertest::Describe;
using rendertest::Near;
using rendertest::ToPixel;

// Sets up scenes whose overlapping squares, layers, cameras or lines make a wrong choice visible
// as a wrong colour, then draws frames and probes single pixels. Table tests load a new scene per
// row, while others change or destroy something between frames and probe again. World probes rest
// on a view of 16 by 12 units, 10 pixels to a unit; the camera test uses pixel positions because
// its viewports differ. The background colour differs from the squares, so a missing square can be
// told from a covered one.
class DrawOrderTest : public rendertest::RenderScene {};

// Sorting order and z for both squares; firstOnTop says whether red, the one created first, should
// show in the overlap.
struct OverlapCase {
  const char* name;
  int orderFirst;
  float zFirst;
  int orderSecond;
  float zSecond;
  bool firstOnTop;
};

// Two squares overlap at the origin; the first is red and created first, the second green.
TEST_F(DrawOrderTest, OverlapShowsSortingOrderThenDepthThenCreationOrder) {
  // The rules apply in turn, and a later one matters just when the earlier ones tie. In the second
  // row red has order 1 against 0, so it wins although its z of 5 is farther than -5. In the last
  // row order and z both tie, and creation order leaves green on top.
  const OverlapCase cases[] = {
      {"higher order wins though created first", 2, 0.0f, 1, 0.0f, true},
      {"higher order wins though farther", 1, 5.0f, 0, -5.0f, true},
      {"lower order loses though nearer", -1, -5.0f, 0, 5.0f, false},
      {"equal order: nearer (smaller z) on top", 0, -1.0f, 0, 1.0f, true},
      {"equal order: farther below", 3, 2.0f, 3, 1.0f, false},
      {"all equal: later created on top", 0, 0.0f, 0, 0.0f, false},
  };
  for (const OverlapCase& c : cases) {
    engine.LoadSceneNow("overlap", [&](Scene& s) {
      AddCamera(s);
      // Red spans x -3 to 1 and green -1 to 3, so they share -1 to 1. The origin is in the
      // overlap, and the probes at -2.5 and 2.5 touch one square each.
      AddSquare(s, Color::Red(), {-1.0f, 0.0f, c.zFirst}, 4.0f, c.orderFirst);
      AddSquare(s, Color::Green(), {1.0f, 0.0f, c.zSecond}, 4.0f, c.orderSecond);
    });
    engine.Frame();
    const auto mid = AtWorld(0.0f, 0.0f);
    const auto expected = ToPixel(c.firstOnTop ? Color::Red() : Color::Green());
    EXPECT_TRUE(Near(mid, expected)) << c.name << ": got " << Describe(mid);
    // Outside the overlap each square shows its own colour.
    EXPECT_TRUE(Near(AtWorld(-2.5f, 0.0f), ToPixel(Color::Red()))) << c.name;
    EXPECT_TRUE(Near(AtWorld(2.5f, 0.0f), ToPixel(Color::Green()))) << c.name;
  }
}

struct VisibilityCase {
  const char* name;
  int layer;
  bool objectActive;
  bool rendererEnabled;
  bool drawn;
};

TEST_F(DrawOrderTest, OnlyEnabledRenderersOfActiveObjectsOnMaskedLayersDraw) {
  // The rows that are not drawn fail one condition at a time, so a failure points at the condition
  // that was ignored.
  const VisibilityCase cases[] = {
      {"default layer", 0, true, true, true},
      {"layer in the mask", 9, true, true, true},
      {"layer outside the mask", 8, true, true, false},
      {"layer 31 outside the mask", 31, true, true, false},
      {"inactive object", 0, false, true, false},
      {"disabled renderer", 0, true, false, false},
  };
  for (const VisibilityCase& c : cases) {
    engine.LoadSceneNow("visibility", [&](Scene& s) {
      engine::Camera* cam = AddCamera(s, Color::Blue());
      // Every layer bit except 8 and 31. The literals are unsigned because bit 31 is the sign bit
      // of a signed int; that row checks that the highest layer is tested like the others.
      cam->SetCullingMask(~((1u << 8) | (1u << 31)));
      auto* sq = AddSquare(s, Color::Red(), {0.0f, 0.0f, 0.0f});
      sq->gameObject().SetLayer(c.layer);
      sq->gameObject().SetActive(c.objectActive);
      sq->SetEnabled(c.rendererEnabled);
    });
    engine.Frame();
    const auto expected = ToPixel(c.drawn ? Color::Red() : Color::Blue());
    EXPECT_TRUE(Near(AtWorld(0.0f, 0.0f), expected)) << c.name << ": got " << Describe(AtWorld(0.0f, 0.0f));
  }
}

TEST_F(DrawOrderTest, CamerasDrawByDepthIntoTheirViewports) {
  engine::Camera* overlay = nullptr;
  engine.LoadSceneNow("cameras", [&](Scene& s) {
    // Created first but drawn last: a higher depth draws on top.
    overlay = AddCamera(s, Color::Green(), 1.0f);
    // The right half of the screen, pixels 80 to 160.
    overlay->SetRect({0.5f, 0.0f, 0.5f, 1.0f});
    overlay->SetCullingMask(1u << 8);
    // The full-screen camera sees layer 0 alone and the overlay layer 8 alone, so the red square
    // on layer 8 can come from the overlay and from nowhere else.
    AddCamera(s, Color::Blue(), 0.0f)->SetCullingMask(1u);
    AddSquare(s, Color::Red(), {0.0f, 0.0f, 0.0f}, 2.0f)->gameObject().SetLayer(8);
  });
  engine.Frame();
  EXPECT_TRUE(Near(At(20, 60), ToPixel(Color::Blue()))) << Describe(At(20, 60));
  EXPECT_TRUE(Near(At(140, 20), ToPixel(Color::Green()))) << Describe(At(140, 20));
  // The overlay camera is 80 px wide: its own aspect puts the square in its viewport's centre.
  EXPECT_EQ(overlay->pixelWidth(), 80);
  EXPECT_FLOAT_EQ(overlay->aspect(), 80.0f / 120.0f);
  // The overlay's centre is 80 + 80 / 2 = 120 across. The square is 2 units or 20 pixels wide and
  // covers about 110 to 130, so x 80, the middle of the whole screen, shows the overlay's
  // background instead.
  EXPECT_TRUE(Near(At(120, 60), ToPixel(Color::Red()))) << Describe(At(120, 60));
  EXPECT_TRUE(Near(At(80, 60), ToPixel(Color::Green()))) << "the square is clipped to the overlay's half";

  // Switching the top camera off leaves the first camera's view everywhere.
  overlay->SetEnabled(false);
  engine.Frame();
  EXPECT_TRUE(Near(At(140, 20), ToPixel(Color::Blue()))) << Describe(At(140, 20));
}

TEST_F(DrawOrderTest, DestroyedRenderersLeaveTheListsAndTheFrame) {
  engine::SpriteRenderer* sq = nullptr;
  Scene* scene = nullptr;
  engine.LoadSceneNow("destroy", [&](Scene& s) {
    // The scene is kept so its render lists can be counted after the builder has returned.
    scene = &s;
    AddCamera(s, Color::Blue());
    sq = AddSquare(s, Color::Red(), {0.0f, 0.0f, 0.0f});
    AddSquare(s, Color::Green(), {5.0f, 0.0f, 0.0f});
  });
  // Counted before the test's first frame: renderers and cameras are registered as the scene is
  // built, not when they are first drawn.
  EXPECT_EQ(scene->renderWorld().rendererCount(), 2u);
  EXPECT_EQ(scene->renderWorld().cameraCount(), 1u);
  engine.Frame();
  EXPECT_TRUE(Near(AtWorld(0.0f, 0.0f), ToPixel(Color::Red())));

  // Destroying the object takes its renderer along. The sprite pointer must not be used after
  // this.
  engine::Destroy(&sq->gameObject());
  engine.Frame();  // not drawn in the frame of its destruction, gone after it
  EXPECT_TRUE(Near(AtWorld(0.0f, 0.0f), ToPixel(Color::Blue()))) << Describe(AtWorld(0.0f, 0.0f));
  EXPECT_EQ(scene->renderWorld().rendererCount(), 1u);
  engine.Frame();
  EXPECT_TRUE(Near(AtWorld(5.0f, 0.0f), ToPixel(Color::Green())));
  // The count and the list itself are both checked, so an entry left behind in the list would be
  // noticed even if the count were right.
  EXPECT_EQ(scene->renderWorld().renderers().size(), 1u);
}

TEST_F(DrawOrderTest, MaterialColourTintsTheRendererColour) {
  // Colours multiply channel by channel: (0, 1, 1) times (1, 0.5, 1) is (0, 0.5, 1). After the
  // change below, (0, 1, 1) times (1, 1, 0) is (0, 1, 0), without setting the material on the
  // renderer again.
  auto material = engine::Material::Create(Color(1.0f, 0.5f, 1.0f, 1.0f));
  engine.LoadSceneNow("tint", [&](Scene& s) {
    AddCamera(s);
    AddSquare(s, Color(0.0f, 1.0f, 1.0f, 1.0f), {0.0f, 0.0f, 0.0f})->SetMaterial(material);
  });
  engine.Frame();
  EXPECT_TRUE(Near(AtWorld(0.0f, 0.0f), ToPixel(Color(0.0f, 0.5f, 1.0f, 1.0f)))) << Describe(AtWorld(0.0f, 0.0f));
  // The material is shared: changing it changes what every holder draws.
  material->SetColor(Color(1.0f, 1.0f, 0.0f, 1.0f));
  engine.Frame();
  EXPECT_TRUE(Near(AtWorld(0.0f, 0.0f), ToPixel(Color(0.0f, 1.0f, 0.0f, 1.0f)))) << Describe(AtWorld(0.0f, 0.0f));
}

TEST_F(DrawOrderTest, DegenerateCamerasAndTransformsDrawNothingBroken) {
  // NaN compares false with everything, so it slips through range checks written as "less than the
  // minimum or greater than the maximum". Infinity passes through scaling and turns into NaN once
  // subtracted from itself.
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  engine.LoadSceneNow("degenerate", [&](Scene& s) {
    engine::Camera* flat = AddCamera(s, Color::Blue());
    // A view of no height, where mapping world units to pixels would divide by zero.
    flat->SetOrthographicSize(0.0f);
    // A viewport without width that also runs past the top of the screen. Its higher depth puts it
    // after the first camera, so it must leave that camera's background alone.
    AddCamera(s, Color::Blue(), 1.0f)->SetRect({0.5f, 0.5f, 0.0f, 2.0f});
    // The squares fail in different ways: zero scale, a position far too large for a pixel
    // coordinate, NaN, infinity on all axes including the depth used for sorting, and a broken
    // size on a valid position.
    AddSquare(s, Color::Red(), {0.0f, 0.0f, 0.0f})->transform().SetLocalScale({0.0f, 0.0f, 1.0f});
    AddSquare(s, Color::Red(), {1e30f, -1e30f, 0.0f});
    AddSquare(s, Color::Red(), {nan, 0.0f, 0.0f});
    AddSquare(s, Color::Red(), {inf, inf, inf});
    AddSquare(s, Color::Red(), {0.0f, 0.0f, 0.0f})->SetSize(engine::Vec2(1e12f, nan));
  });
  engine.Frame();
  engine.Frame();
  // Nothing sensible was there to draw: the first camera's background only.
  EXPECT_TRUE(Near(AtWorld(3.0f, 3.0f), ToPixel(Color::Blue()))) << Describe(AtWorld(3.0f, 3.0f));
}

TEST_F(DrawOrderTest, LineRendererDrawsAStripOfItsWidth) {
  engine.LoadSceneNow("line", [&](Scene& s) {
    AddCamera(s);
    auto* line = s.CreateObject("line")->AddComponent<engine::LineRenderer>();
    // Two segments joined at a right angle: along y 1 to x 5, then down to y -4. With width 1 the
    // strip reaches half a unit to either side, so the first covers y 0.5 to 1.5 and the second x
    // 4.5 to 5.5. Hence 1.4 is red and 1.7 black, and x 4 is black beside the red at x 5.
    line->SetPositions({{-5.0f, 1.0f, 0.0f}, {5.0f, 1.0f, 0.0f}, {5.0f, -4.0f, 0.0f}});
    line->SetWidth(1.0f);
    line->SetColor(Color::Red());
  });
  engine.Frame();
  EXPECT_TRUE(Near(AtWorld(0.0f, 1.0f), ToPixel(Color::Red())));
  EXPECT_TRUE(Near(AtWorld(0.0f, 1.4f), ToPixel(Color::Red())));
  EXPECT_TRUE(Near(AtWorld(0.0f, 1.7f), ToPixel(Color::Black())));
  EXPECT_TRUE(Near(AtWorld(5.0f, -2.0f), ToPixel(Color::Red())));
  EXPECT_TRUE(Near(AtWorld(4.0f, -2.0f), ToPixel(Color::Black())));
}

}  // namespace
