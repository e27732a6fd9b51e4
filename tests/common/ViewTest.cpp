// The main view set up by its scene controller: zoom by the slider (and what it touches), the
// background's size, dragging by touch, a view without a zoom slider, its curtain, and its drag
// surface after the window changes shape.
#include <gtest/gtest.h>

#include <optional>

#include "SceneUiFixture.h"
#include "common/components/COMP_CameraCurtain.h"
#include "common/components/COMP_SceneController.h"
#include "common/components/COMP_View2D.h"
#include "common/components/COMP_View2DOverlay.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"

namespace {

using engine::Vec2;
using engine::Vec3;

constexpr float kMin = 2.0f;
// Camera sizes are half the visible height in world units. This is also the size for which a
// background's dimensions are given.
constexpr float kMax = 8.0f;
// The size the scene gives the camera. It lies strictly between the limits, so a camera that was
// never zoomed can be told from one at either end.
constexpr float kSceneSize = 5.0f;

// Each Build loads a complete scene in which the controller, not the test, sets up the view. Tests
// that call it repeatedly start each case with a new view.
class View : public uitest::UiTest {
 protected:
  // `curtainActive`: a curtain before the main camera, its object active or not in the scene data.
  // `backgroundSize`: a background attached by the scene builder, before the set-up.
  void Build(bool withSlider, float autoCenterStartPercent = 100.0f, std::optional<bool> curtainActive = std::nullopt,
             std::optional<Vec3> backgroundSize = std::nullopt) {
    eng.LoadSceneNow("view", [&](engine::Scene& s) {
      engine::GameObject* root = s.CreateObject("Main View");
      root->AddComponent<common::BEH_SmoothProperties>();
      view = root->AddComponent<common::COMP_View2D>();
      engine::GameObject* cameraObject = s.CreateObject("Main Camera", &root->transform());
      cameraObject->transform().SetLocalPosition(Vec3(0.0f, 0.0f, -10.0f));
      camera = cameraObject->AddComponent<engine::Camera>();
      camera->SetOrthographicSize(kSceneSize);
      view->MainCamera = camera;
      view->MinCameraSize = kMin;
      view->MaxCameraSize = kMax;
      view->CameraSpeed = 1.0f;
      view->TimeToRefreshInBounds = 0.5f;
      view->AutoCenterStartPercent = autoCenterStartPercent;
      background = &s.CreateObject("Background")->transform();
      // Attached while the scene is still being built, before the zoom has given the camera its
      // size; the background tests compare this with attaching it later.
      if (backgroundSize) view->SetBackground(background.get(), *backgroundSize, Vec3(0.0f), engine::Color::White());
      if (curtainActive) {
        engine::GameObject* curtainObject = s.CreateObject("Main Curtain", &root->transform());
        curtain = curtainObject->AddComponent<common::COMP_CameraCurtain>();
        curtain->SpriteRenderer = curtainObject->AddComponent<engine::SpriteRenderer>();
        curtain->CurtainMaterial = engine::Material::Create();
        curtainObject->SetActive(*curtainActive);
        view->CameraCurtain = curtain;
      }

      auto* overlayCamera = s.CreateObject("Overlay Camera")->AddComponent<engine::Camera>();
      auto* overlay = s.CreateObject("Overlay")->AddComponent<common::COMP_View2DOverlay>();
      overlay->OverlayCamera = overlayCamera;
      if (withSlider) {
        slider = uitest::MakeSlider(s, "Zoom", 4.0f);
        view->ZoomSlider = slider;
        overlay->OverlayObjects = {slider};
      }
      auto* controller = s.CreateObject("Scene Controller")->AddComponent<common::COMP_SceneController>();
      controller->View2D = view;
      controller->View2DOverlay = overlay;
    });
    // The set-up is finished after this frame, so tests can use the view as soon as Build returns.
    eng.Frame();
  }

  engine::Ref<common::COMP_View2D> view;
  engine::Ref<engine::Camera> camera;
  engine::Ref<common::COMP_Slider> slider;
  engine::Ref<engine::Transform> background;
  engine::Ref<common::COMP_CameraCurtain> curtain;
};

TEST_F(View, TheSliderEndsGiveTheTwoSizesAndOnlyAChangeTouchesTheCamera) {
  Build(true);
  ASSERT_TRUE(view->IsSetup());
  view->SetBackground(background.get(), Vec3(2.0f, 2.0f, 1.0f), Vec3(0.0f, 0.0f, 1.0f), engine::Color::White());
  // The size is meant for the largest zoom and shrinks with the camera: 2 * 2.001 / 8 = 0.50025.
  EXPECT_FLOAT_EQ(background->localScale().x, 2.0f * (kMin + 0.001f) / kMax) << "sized when attached";
  RunFrames(3);
  EXPECT_FLOAT_EQ(camera->orthographicSize(), kMin + 0.001f) << "the slider starts at 0, which zooms as any value";

  struct Step {
    float value;
    float size;
  };
  // The value runs between 2.001 and 8, so 0.5 gives 2.001 + 5.999 / 2 = 5.0005. Each value
  // differs from the one before it, starting from 0, so every step is a real change.
  const Step steps[] = {{1.0f, kMax}, {0.0f, kMin + 0.001f}, {0.5f, 0.001f + kMin + (kMax - 0.001f - kMin) * 0.5f}};
  for (const Step& step : steps) {
    slider->SetValue(step.value, 0.0f);
    RunFrames(6);
    EXPECT_FLOAT_EQ(view->CameraSize(), step.size) << "value " << step.value;
    EXPECT_FLOAT_EQ(camera->orthographicSize(), step.size) << "value " << step.value;
    EXPECT_FLOAT_EQ(background->localScale().x, 2.0f * step.size / kMax) << "the background scales with the zoom";

    // Frames in which the size stays leave the camera and the background alone.
    camera->SetOrthographicSize(42.0f);
    // 42 and 7 are sizes that no zoom here produces. They stay as long as nothing writes, and the
    // next step must replace them.
    background->SetLocalScale(Vec3(7.0f));
    RunFrames(3);
    EXPECT_EQ(camera->orthographicSize(), 42.0f);
    EXPECT_EQ(background->localScale(), Vec3(7.0f));
  }

  // Detached, the background no longer follows the zoom.
  view->SetBackground(nullptr, Vec3(1.0f), Vec3(0.0f), engine::Color::White());
  slider->SetValue(1.0f, 0.0f);
  RunFrames(6);
  // The camera still follows the slider, while the background keeps the 7 left by the last step.
  EXPECT_FLOAT_EQ(camera->orthographicSize(), kMax);
  EXPECT_EQ(background->localScale(), Vec3(7.0f));
}

TEST_F(View, ABeganTouchDoesNotMoveTheViewAMovedOneDoes) {
  Build(false);
  const Vec2 start(640.0f, 360.0f);
  // Position and start are the same pixel; ten frames then give any wrong movement time to show.
  view->OnSingleTouchDown(TouchAt(start, engine::TouchPhase::Began, start));
  RunFrames(10);
  EXPECT_EQ(view->transform().position(), Vec3(0.0f));

  // 30 pixels to the right: the board follows the finger, so the view goes 30 pixels' worth left.
  view->OnSingleTouchHold(TouchAt(start + Vec2(30.0f, 0.0f), engine::TouchPhase::Moved, start));
  eng.Frame();
  view->OnSingleTouchHold(TouchAt(start + Vec2(30.0f, 0.0f), engine::TouchPhase::Stationary, start));
  // The second sample rests at the same pixel and must add no further way. The frames after it let
  // the smoothed movement run out.
  RunFrames(60);
  // 720 / 10 = 72 pixels a unit, so 30 pixels move the view by about 0.417 units.
  const float pixelsPerUnit = 720.0f / (2.0f * kSceneSize);
  EXPECT_NEAR(view->transform().position().x, -30.0f / pixelsPerUnit, 1e-3f);
  EXPECT_NEAR(view->transform().position().y, 0.0f, 1e-4f);
}

TEST_F(View, ZoomedOutFarEnoughItIsPulledBackToTheCentre) {
  struct Case {
    const char* name;
    float autoCenterStartPercent;
    float sliderValue;
    bool pulledBack;
  };
  // The setting is used as a plain factor of the largest size, despite its name: 0.9 means 7.2,
  // which size 8 exceeds and 5.0005 does not, while 100 means 800.
  const Case cases[] = {
      {"the default trigger lies far above the largest size", 100.0f, 1.0f, false},
      {"at 90 % of the largest size", 0.9f, 1.0f, true},
      {"below 90 % of it", 0.9f, 0.5f, false},
  };
  for (const Case& c : cases) {
    Build(true, c.autoCenterStartPercent);
    const Vec3 away(3.0f, -2.0f, 0.0f);
    view->transform().SetPosition(away);
    slider->SetValue(c.sliderValue, 0.0f);
    RunFrames(300);  // checks every half second, each restarting a centring move of half a second
    const Vec3 expected = c.pulledBack ? Vec3(0.0f) : away;
    // One distance covers both axes. The tolerance is wide because the centring move only
    // approaches its goal.
    EXPECT_NEAR(glm::distance(view->transform().position(), expected), 0.0f, 1e-2f) << c.name;
  }
}

TEST_F(View, WithoutASliderNothingZooms) {
  Build(false);
  view->OnMouseWheelScroll(1.0f);
  view->ZoomByGesture(80.0f);
  RunFrames(5);
  // The 0 is what the wheel input sends once the wheel stops, so the end of a scroll is covered as
  // well.
  view->OnMouseWheelScroll(0.0f);
  RunFrames(2);
  EXPECT_EQ(camera->orthographicSize(), kSceneSize);
  // The view works out a size only when it zooms, so it still reports 0 while the camera keeps the
  // scene's 5.
  EXPECT_EQ(view->CameraSize(), 0.0f);
}

TEST_F(View, ABackgroundTakesItsSizeForTheCameraAtTheSetUp) {
  struct Case {
    const char* name;
    bool withSlider;
    bool attachedByTheBuilder;
    float cameraSize;
  };
  const Case cases[] = {
      {"attached before the set-up, no zoom", false, true, kSceneSize},
      {"attached before the set-up, zoom slider at 0", true, true, kMin + 0.001f},
      {"attached after the set-up, no zoom", false, false, kSceneSize},
  };
  const Vec3 size(4.0f, 3.0f, 1.0f);
  for (const Case& c : cases) {
    Build(c.withSlider, 100.0f, std::nullopt, c.attachedByTheBuilder ? std::optional<Vec3>(size) : std::nullopt);
    if (!c.attachedByTheBuilder) view->SetBackground(background.get(), size, Vec3(0.0f), engine::Color::White());
    RunFrames(2);
    // At camera size 5 the width is 4 * 5 / 8 = 2.5, and with the slider at 0 it is 4 * 2.001 / 8
    // = 1.0005. The time of attaching must make no difference.
    EXPECT_FLOAT_EQ(background->localScale().x, size.x * c.cameraSize / kMax) << c.name;
    EXPECT_FLOAT_EQ(background->localScale().y, size.y * c.cameraSize / kMax) << c.name;
    EXPECT_FLOAT_EQ(camera->orthographicSize(), c.cameraSize) << c.name;
  }
}

TEST_F(View, ItsCurtainClosesAndOpensLikeTheOverlays) {
  // Fade is called below without a duration and takes it from these shared defaults, so they are
  // set before the view is built.
  common::Session::DefaultSceneFadeInDuration = 0.1f;
  common::Session::DefaultSceneFadeOutDuration = 0.1f;
  eng.SetTargetFrameRate(60);
  for (const bool active : {true, false}) {
    const char* name = active ? "active in the scene data" : "inactive in the scene data";
    Build(false, 100.0f, active);
    EXPECT_FALSE(curtain->gameObject().activeSelf()) << name << ": put away at the set-up, not left closed";

    const struct {
      common::FadeDirection direction;
      float alpha;
      bool shownAfter;
    } fades[] = {{common::FadeDirection::In, 1.0f, true}, {common::FadeDirection::Out, 0.0f, false}};
    for (const auto& fade : fades) {
      view->Fade(fade.direction);
      // Checked before any frame runs, so Fade itself has to activate the object, including one
      // that the scene data left inactive.
      EXPECT_TRUE(curtain->gameObject().activeSelf()) << name << ": shown to fade";
      EXPECT_TRUE(view->IsFading()) << name;
      int frames = 0;
      // The limit ends the loop if a fade never finishes, so that the checks below fail instead of
      // the test hanging.
      while (view->IsFading() && frames < 100) {
        eng.Frame();
        ++frames;
      }
      EXPECT_GE(frames, 6) << name << ": 0.1 s at 60 frames a second";
      EXPECT_EQ(curtain->SpriteRenderer->color().a, fade.alpha) << name;
      EXPECT_EQ(curtain->gameObject().activeSelf(), fade.shownAfter) << name << ": an open curtain is put away";
    }
  }
}

TEST_F(View, TheDragSurfaceFollowsTheWindowShape) {
  Build(false);
  // Reads the collider again at each call, so every check sees its current size.
  const auto surface = [&] { return view->gameObject().GetComponent<engine::BoxCollider2D>()->size(); };
  // The surface covers what the camera shows: 10 units high and 10 * 16 / 9 = 17.78 wide.
  EXPECT_NEAR(surface().x, 2.0f * kSceneSize * 1280.0f / 720.0f, 1e-4f);
  const struct {
    int width, height;
  } windows[] = {{1024, 768}, {1920, 1080}, {800, 800}};
  for (const auto& w : windows) {
    eng.renderer().Resize(w.width, w.height);
    // One frame is enough for the view to notice the new shape.
    eng.Frame();
    const float aspect = static_cast<float>(w.width) / static_cast<float>(w.height);
    EXPECT_NEAR(surface().x, 2.0f * kSceneSize * aspect, 1e-4f) << w.width << "x" << w.height;
    // The camera size fixes the height at 10 units for any window; only the width changes, to
    // 13.33 at 1024 x 768 and 10 at 800 x 800.
    EXPECT_NEAR(surface().y, 2.0f * kSceneSize, 1e-4f) << w.width << "x" << w.height;
  }
}

}  // namespace
