// COMP_UWPWindowManager: whatever shape the window takes, the camera keeps an aspect between 4:3 and
// 16:9, draws into the centred part of the window of that aspect, and the rest of the window is
// left as bars.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "common/components/COMP_UWPWindowManager.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderBackend.h"
#include "tests/support/Headless.h"

namespace {

using engine::Vec2;
using engine::Vec3;

constexpr float kWidest = 16.0f / 9.0f;
constexpr float kNarrowest = 4.0f / 3.0f;
constexpr float kCameraSize = 5.0f;

class WindowManagerTest : public support::HeadlessTest {
 protected:
  void Build(int width, int height) {
    engine.renderer().Resize(width, height);
    engine.LoadSceneNow("window", [&](engine::Scene& s) {
      engine::GameObject* cameraObject = s.CreateObject("Main Camera");
      cameraObject->transform().SetPosition(Vec3(0.0f, 0.0f, -10.0f));
      camera = cameraObject->AddComponent<engine::Camera>();
      camera->SetOrthographicSize(kCameraSize);
      camera->SetBackgroundColor(engine::Color{1.0f, 0.0f, 0.0f, 1.0f});
      manager = s.CreateObject("Window Manager")->AddComponent<common::COMP_UWPWindowManager>();
      manager->TargetCamera = camera;
      manager->WidestAspectRatio = Vec2(16.0f, 9.0f);
      manager->NarrowestAspectRatio = Vec2(4.0f, 3.0f);
    });
  }

  // The viewport in pixels has the camera's aspect, sits in the middle of the window, fills it along
  // one axis at least, and a world unit covers as many pixels across as up: nothing is stretched.
  void ExpectUndistortedCentredView(const std::string& what) {
    const float sw = static_cast<float>(engine.renderer().width());
    const float sh = static_cast<float>(engine.renderer().height());
    const engine::Rect px = camera->pixelRect();
    ASSERT_GT(px.width, 0.0f) << what;
    ASSERT_GT(px.height, 0.0f) << what;
    EXPECT_NEAR(px.width / px.height, camera->aspect(), 0.01f) << what;
    EXPECT_NEAR(px.x * 2.0f + px.width, sw, 1.0f) << what << ": not centred across";
    EXPECT_NEAR(px.y * 2.0f + px.height, sh, 1.0f) << what << ": not centred up";
    EXPECT_TRUE(px.width == sw || px.height == sh) << what << ": the view fills neither axis";
    const Vec3 right = camera->WorldToScreenPoint(Vec3(1.0f, 0.0f, 0.0f)) - camera->WorldToScreenPoint(Vec3(0.0f));
    const Vec3 up = camera->WorldToScreenPoint(Vec3(0.0f, 1.0f, 0.0f)) - camera->WorldToScreenPoint(Vec3(0.0f));
    EXPECT_NEAR(right.x, up.y, 0.05f) << what << ": a world unit is wider than it is tall";
    EXPECT_NEAR(up.y, px.height / (2.0f * kCameraSize), 0.01f) << what << ": the view does not show its full height";
  }

  engine::Camera* camera = nullptr;
  common::COMP_UWPWindowManager* manager = nullptr;
};

enum class Bars { None, Letterbox, Pillarbox };

struct WindowCase {
  int width;
  int height;
  float aspect;
  Bars bars;
};

const WindowCase kWindows[] = {
    {2400, 1000, kWidest, Bars::Pillarbox},    // 2.4: wider than 16:9
    {1200, 1000, kNarrowest, Bars::Letterbox},  // 1.2: narrower than 4:3
    {1500, 1000, 1.5f, Bars::None},             // in range: the window's own shape
    {1920, 1080, kWidest, Bars::None},          // exactly the widest
    {1024, 768, kNarrowest, Bars::None},        // exactly the narrowest
    {720, 1280, kNarrowest, Bars::Letterbox},   // a phone held upright
    {3000, 600, kWidest, Bars::Pillarbox},      // a very wide strip
};

std::string Describe(const WindowCase& c) { return std::to_string(c.width) + "x" + std::to_string(c.height); }

void ExpectBars(const engine::Camera& camera, const WindowCase& c) {
  const engine::Rect r = camera.rect();
  switch (c.bars) {
    case Bars::None:
      EXPECT_EQ(r, (engine::Rect{0.0f, 0.0f, 1.0f, 1.0f})) << Describe(c);
      break;
    case Bars::Letterbox:
      EXPECT_FLOAT_EQ(r.width, 1.0f) << Describe(c);
      EXPECT_LT(r.height, 1.0f) << Describe(c);
      EXPECT_GT(r.y, 0.0f) << Describe(c);
      break;
    case Bars::Pillarbox:
      EXPECT_FLOAT_EQ(r.height, 1.0f) << Describe(c);
      EXPECT_LT(r.width, 1.0f) << Describe(c);
      EXPECT_GT(r.x, 0.0f) << Describe(c);
      break;
  }
}

TEST_F(WindowManagerTest, FitsTheCameraToTheWindowItIsCreatedIn) {
  for (const WindowCase& c : kWindows) {
    Build(c.width, c.height);
    // Set at the creation step, before any frame has run.
    EXPECT_NEAR(camera->aspect(), c.aspect, 1e-4f) << Describe(c);
    ExpectBars(*camera, c);
    ExpectUndistortedCentredView(Describe(c));
    EXPECT_NEAR(manager->CalculateAspectRatio(), c.aspect, 1e-4f) << Describe(c);
  }
}

TEST_F(WindowManagerTest, FitsAgainInTheFrameAfterEachResize) {
  Build(1280, 720);
  engine.Frame();
  for (const WindowCase& c : kWindows) {
    engine.renderer().Resize(c.width, c.height);
    engine.Frame();
    EXPECT_NEAR(camera->aspect(), c.aspect, 1e-4f) << "after resizing to " << Describe(c);
    ExpectBars(*camera, c);
    ExpectUndistortedCentredView("after resizing to " + Describe(c));
  }
}

TEST_F(WindowManagerTest, TheBarsAreLeftOutOfTheDrawnFrame) {
  engine.SetRenderBackend(engine::CreateSoftwareRenderBackend(200, 100));
  Build(200, 100);
  const auto red = [&](int x, int y) {
    const auto p = engine.renderer().ReadPixel(x, y);
    EXPECT_TRUE(p.has_value()) << "no pixel at " << x << "," << y;
    return p.has_value() && p->r > 200 && p->g < 50;
  };
  struct Probe {
    int width, height;
    int x, y;
    bool inView;
  };
  // 200x100 (2.0) keeps 16:9, a view about 178 pixels wide; 100x100 keeps 4:3, 75 pixels high.
  const Probe probes[] = {
      {200, 100, 100, 50, true}, {200, 100, 3, 50, false},  {200, 100, 196, 50, false},
      {200, 100, 15, 2, true},   {200, 100, 185, 97, true}, {100, 100, 50, 50, true},
      {100, 100, 50, 5, false},  {100, 100, 50, 94, false}, {100, 100, 2, 15, true},
      {150, 100, 1, 1, true},    {150, 100, 148, 98, true},
  };
  for (const Probe& p : probes) {
    engine.renderer().Resize(p.width, p.height);
    engine.Frame();
    EXPECT_EQ(red(p.x, p.y), p.inView) << p.width << "x" << p.height << " at " << p.x << "," << p.y;
  }
}

}  // namespace
