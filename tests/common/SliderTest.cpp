// COMP_Slider and its handle: the set-up's centring and initial value, values clamped to the track,
// slides stopped at its ends and ignored while held, and a finger dragged past either end.
#include <gtest/gtest.h>

#include "common/behaviours/BEH_SmoothProperties.h"
#include "common/classes/Touch.h"
#include "common/components/COMP_Line.h"
#include "common/components/COMP_Slider.h"
#include "common/components/COMP_SliderHandle.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/support/Headless.h"

namespace {

using engine::Vec2;
using engine::Vec3;

// Track length in world units, so a slide of one unit changes the value by a quarter.
constexpr float kLength = 4.0f;

// Runs each test on a freshly set-up slider: the object stands at (3, 1), with its track and
// handle as children, and starts at value 0.5. The values are read after a few frames, because the
// slider applies them while frames run.
class SliderTest : public support::HeadlessTest {
 protected:
  void SetUp() override {
    engine.LoadSceneNow("slider", [this](engine::Scene& s) {
      camera = s.CreateObject("Camera")->AddComponent<engine::Camera>();
      camera->transform().SetPosition(Vec3(0.0f, 0.0f, -10.0f));
      engine::GameObject* go = s.CreateObject("Slider");
      go->transform().SetLocalPosition(Vec3(3.0f, 1.0f, 0.0f));
      go->AddComponent<common::BEH_SmoothProperties>();
      slider = go->AddComponent<common::COMP_Slider>();
      engine::GameObject* track = s.CreateObject("Track", &go->transform());
      slider->Line = track->AddComponent<common::COMP_Line>();
      slider->Line->SpriteRenderer = s.CreateObject("TrackSprite", &track->transform())->AddComponent<engine::SpriteRenderer>();
      engine::GameObject* handle = s.CreateObject("Handle", &go->transform());
      handle->AddComponent<common::BEH_SmoothProperties>();
      slider->SliderHandle = handle->AddComponent<common::COMP_SliderHandle>();
      slider->Length = kLength;
      slider->LineWidth = 0.1f;
      slider->HandleWidth = 0.4f;
      slider->HandleHeight = 0.6f;
      slider->HandleOffsetZ = -0.1f;
      slider->GoToInitialValue = true;
      slider->InitialValue = 0.5f;
    });
    // The camera is handed over before Setup, and the first test expects to find the same one on
    // the handle afterwards.
    slider->SetInputCamera(camera);
    ASSERT_TRUE(slider->Setup());
  }
  common::COMP_SliderHandle* Handle() const { return slider->SliderHandle.get(); }
  // A finger sample at world height `y` over the slider.
  common::Touch FingerAt(float y, engine::TouchPhase phase) {
    // World height is turned into a screen pixel through the slider's own camera. The sample's
    // start is its own position, so its travelled distance is zero and only where the finger is
    // can move the handle.
    engine::TouchState sample;
    sample.position = Vec2(camera->WorldToScreenPoint(Vec3(3.0f, y, 0.0f)));
    sample.phase = phase;
    return common::Touch(sample, 0.0f, sample.position, engine.time());
  }

  engine::Camera* camera = nullptr;
  common::COMP_Slider* slider = nullptr;
};

TEST_F(SliderTest, SetupCentresTheTrackAndGoesToTheInitialValue) {
  // Setup moves the slider down by half its length, from y 1 to 1 - 4 * 0.5 = -1. The track runs
  // upwards from there to 3, which leaves its middle at the height the scene gave.
  EXPECT_EQ(slider->transform().localPosition(), Vec3(3.0f, 1.0f - kLength * 0.5f, 0.0f));
  EXPECT_EQ(Handle()->transform().localScale(), Vec3(0.4f, 0.6f, 1.0f));
  EXPECT_EQ(Handle()->InputCamera(), camera);
  EXPECT_FLOAT_EQ(slider->Line->LineLength(), kLength);
  Frames(3);
  EXPECT_FLOAT_EQ(slider->Value(), 0.5f);
  // Between the ends the handle keeps its z offset; the slide test below finds it at 0 once the
  // value reaches an end.
  EXPECT_FLOAT_EQ(Handle()->transform().localPosition().z, -0.1f);
}

TEST_F(SliderTest, ValuesAreClampedToTheTrack) {
  struct Case {
    float set, value;
  };
  // One value above the range, one below it and one inside, which must come through unchanged.
  for (const Case c : {Case{1.7f, 1.0f}, Case{-1.0f, 0.0f}, Case{0.25f, 0.25f}}) {
    slider->SetValue(c.set, 0.0f);
    Frames(3);
    EXPECT_FLOAT_EQ(slider->Value(), c.value) << "set " << c.set;
  }
}

TEST_F(SliderTest, SlidesStopAtTheEndsAndWaitWhileHeld) {
  // Lets the initial value 0.5 arrive first, since the first slide is measured from it.
  Frames(3);
  struct Case {
    float distance, value;
  };
  // The slides build on one another: 0.5 + 1/4 = 0.75, then + 10/4 stops at 1, then 1 - 2/4 = 0.5,
  // then - 10/4 stops at 0. The third case also shows that the overshoot of the second was not
  // stored, or 0.5 would not come out.
  for (const Case c : {Case{1.0f, 0.75f}, Case{10.0f, 1.0f}, Case{-2.0f, 0.5f}, Case{-10.0f, 0.0f}}) {
    slider->Slide(c.distance, 0.0f);
    Frames(3);
    EXPECT_FLOAT_EQ(slider->Value(), c.value) << "slide " << c.distance;
  }
  EXPECT_EQ(Handle()->transform().localPosition().z, 0.0f);  // at an end the handle is back on the track

  // World y -1 is where the handle rests at value 0. Without the finger on it the slide of 2 would
  // give 0.5.
  Handle()->OnSingleTouchDown(FingerAt(-1.0f, engine::TouchPhase::Began));
  slider->Slide(2.0f, 0.0f);
  Frames(3);
  EXPECT_FLOAT_EQ(slider->Value(), 0.0f);
}

TEST_F(SliderTest, AFingerDraggedPastEitherEndStopsAtIt) {
  Frames(3);
  // The finger lands at y 1, the handle's place for value 0.5: (1 + 1) / 4.
  Handle()->OnSingleTouchDown(FingerAt(1.0f, engine::TouchPhase::Began));
  Frames(1);
  // The first sample is still on the track, the next two lie above its end at y 3.
  for (float y : {2.0f, 3.5f, 20.0f}) {
    Handle()->OnSingleTouchHold(FingerAt(y, engine::TouchPhase::Moved));
    Frames(2);
  }
  Frames(5);
  EXPECT_FLOAT_EQ(slider->Value(), 1.0f);
  // The same finger, never lifted, goes straight past the lower end.
  Handle()->OnSingleTouchHold(FingerAt(-20.0f, engine::TouchPhase::Moved));
  Frames(5);
  EXPECT_FLOAT_EQ(slider->Value(), 0.0f);
  // The track runs from world y -1 (value 0) to 3 (value 1).
  Handle()->OnSingleTouchHold(FingerAt(2.0f, engine::TouchPhase::Moved));
  Frames(5);
  // (2 + 1) / 4 = 0.75, so the handle is under the finger again and the earlier overshoots left no
  // offset. The tolerance covers the rounding on the way from world to screen and back.
  EXPECT_NEAR(slider->Value(), 0.75f, 1e-4f);
}

}  // namespace
