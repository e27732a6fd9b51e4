// The main view set up by its scene controller: zoom by the slider (and what it touches), dragging
// by touch, and a view without a zoom slider.
#include <gtest/gtest.h>

#include "SceneUiFixture.h"
#include "common/components/COMP_SceneController.h"
#include "common/components/COMP_View2D.h"
#include "common/components/COMP_View2DOverlay.h"
#include "engine/render/Camera.h"

namespace {

using engine::Vec2;
using engine::Vec3;

constexpr float kMin = 2.0f;
constexpr float kMax = 8.0f;
constexpr float kSceneSize = 5.0f;

class View : public uitest::UiTest {
 protected:
  void Build(bool withSlider, float autoCenterStartPercent = 100.0f) {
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
    eng.Frame();
  }

  engine::Ref<common::COMP_View2D> view;
  engine::Ref<engine::Camera> camera;
  engine::Ref<common::COMP_Slider> slider;
  engine::Ref<engine::Transform> background;
};

TEST_F(View, TheSliderEndsGiveTheTwoSizesAndOnlyAChangeTouchesTheCamera) {
  Build(true);
  ASSERT_TRUE(view->IsSetup());
  view->SetBackground(background.get(), Vec3(2.0f, 2.0f, 1.0f), Vec3(0.0f, 0.0f, 1.0f), engine::Color::White());
  RunFrames(3);
  EXPECT_EQ(camera->orthographicSize(), kSceneSize) << "the slider has not moved yet";

  struct Step {
    float value;
    float size;
  };
  const Step steps[] = {{1.0f, kMax}, {0.0f, kMin + 0.001f}, {0.5f, 0.001f + kMin + (kMax - 0.001f - kMin) * 0.5f}};
  for (const Step& step : steps) {
    slider->SetValue(step.value, 0.0f);
    RunFrames(6);
    EXPECT_FLOAT_EQ(view->CameraSize(), step.size) << "value " << step.value;
    EXPECT_FLOAT_EQ(camera->orthographicSize(), step.size) << "value " << step.value;
    EXPECT_FLOAT_EQ(background->localScale().x, 2.0f * step.size / kMax) << "the background scales with the zoom";

    // Frames in which the size stays leave the camera and the background alone.
    camera->SetOrthographicSize(42.0f);
    background->SetLocalScale(Vec3(7.0f));
    RunFrames(3);
    EXPECT_EQ(camera->orthographicSize(), 42.0f);
    EXPECT_EQ(background->localScale(), Vec3(7.0f));
  }

  // Detached, the background no longer follows the zoom.
  view->SetBackground(nullptr, Vec3(1.0f), Vec3(0.0f), engine::Color::White());
  slider->SetValue(1.0f, 0.0f);
  RunFrames(6);
  EXPECT_FLOAT_EQ(camera->orthographicSize(), kMax);
  EXPECT_EQ(background->localScale(), Vec3(7.0f));
}

TEST_F(View, ABeganTouchDoesNotMoveTheViewAMovedOneDoes) {
  Build(false);
  const Vec2 start(640.0f, 360.0f);
  view->OnSingleTouchDown(TouchAt(start, engine::TouchPhase::Began, start));
  RunFrames(10);
  EXPECT_EQ(view->transform().position(), Vec3(0.0f));

  // 30 pixels to the right: the board follows the finger, so the view goes 30 pixels' worth left.
  view->OnSingleTouchHold(TouchAt(start + Vec2(30.0f, 0.0f), engine::TouchPhase::Moved, start));
  eng.Frame();
  view->OnSingleTouchHold(TouchAt(start + Vec2(30.0f, 0.0f), engine::TouchPhase::Stationary, start));
  RunFrames(60);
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
    EXPECT_NEAR(glm::distance(view->transform().position(), expected), 0.0f, 1e-2f) << c.name;
  }
}

TEST_F(View, WithoutASliderNothingZooms) {
  Build(false);
  view->OnMouseWheelScroll(1.0f);
  view->ZoomByGesture(80.0f);
  RunFrames(5);
  view->OnMouseWheelScroll(0.0f);
  RunFrames(2);
  EXPECT_EQ(camera->orthographicSize(), kSceneSize);
  EXPECT_EQ(view->CameraSize(), 0.0f);
}

}  // namespace
