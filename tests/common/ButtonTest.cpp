// COMP_Button: which gestures fire it, when its command arrives with and without a click sound, and
// the pressed size.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/abstracts/ABS_GameObjectBase.h"
#include "common/behaviours/BEH_SmoothProperties.h"
#include "common/classes/Touch.h"
#include "common/components/COMP_Button.h"
#include "common/components/COMP_Sound.h"
#include "common/shared/Session.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Transform.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/support/Headless.h"

namespace {

using engine::TouchPhase;
using engine::Vec2;
using engine::Vec3;

// Records each command it receives with the frame it arrived in.
class Listener : public common::ABS_GameObjectBase {
 public:
  struct Received {
    std::string command;
    std::vector<std::string> args;
    std::int64_t frame;
  };
  std::vector<Received> received;
  // The frame is read at the moment of delivery, from the count that engine.time() also reports,
  // so a test can compare the two directly.
  void ReceiveCommand(const std::string& command, const std::vector<std::string>& args) override {
    received.push_back({command, args, time().frameCount});
  }
};

constexpr float kClickSeconds = 0.25f;  // 15 frames

class ButtonTest : public support::HeadlessTest {
 protected:
  // The session values are static and outlive a scene, so they are cleared before a test as well
  // as after it. The default sound has to be in place before Build, because Setup gives it to a
  // button whose sound has no clip.
  void SetUp() override {
    common::Session::Clear();
    common::Session::ButtonPressScale = 0.9f;
    common::Session::ButtonPressDuration = 0.05f;
    common::Session::DefaultButtonSound = engine::AudioClip::Silent(kClickSeconds, "click");
  }
  void TearDown() override { common::Session::Clear(); }

  // Loads a fresh scene on each call and points listener and button at its objects, so a pointer
  // copied before another Build must not be used after it. Setup runs once the scene is complete,
  // when the face, the listener and the sound have been assigned.
  void Build(bool withSound) {
    engine.LoadSceneNow("button", [&](engine::Scene& s) {
      listener = s.CreateObject("Listener")->AddComponent<Listener>();
      engine::GameObject* go = s.CreateObject("Button");
      // The sides differ so that the checks can tell x from y: a press at 0.9 gives 1.8 by 0.9.
      go->transform().SetLocalScale(Vec3(2.0f, 1.0f, 1.0f));
      go->AddComponent<common::BEH_SmoothProperties>();
      button = go->AddComponent<common::COMP_Button>();
      button->FaceSpriteRenderer = s.CreateObject("Face", &go->transform())->AddComponent<engine::SpriteRenderer>();
      button->Listener = listener;
      button->Command = "CheckWin";
      button->Arguments = {"a"};
      if (withSound) {
        engine::GameObject* soundObject = s.CreateObject("Click", &go->transform());
        soundObject->AddComponent<engine::AudioSource>();
        button->ButtonSound = soundObject->AddComponent<common::COMP_Sound>();
      }
    });
    button->Setup();
  }
  // The touch starts at (100, 100) in every sample, and the distance moves the current position to
  // the right of it. A distance of 8 gives (108, 100), which is 8 pixels from the start.
  common::Touch At(TouchPhase phase, float distance) {
    engine::TouchState sample;
    sample.position = Vec2(100.0f + distance, 100.0f);
    sample.phase = phase;
    return common::Touch(sample, 0.0f, Vec2(100.0f, 100.0f), engine.time());
  }
  // A gesture as the touch input delivers it: each step in its own frame, then the reset.
  enum class Gesture { Tap, SlowTap, DropNear, DropFar };
  // Runs two frames for a tap, three for a slow tap and four for a drop. A frame follows the lift
  // before the reset, so on return the frame count is that of the first frame after the lift.
  void Perform(Gesture g) {
    button->OnSingleTouchDown(At(TouchPhase::Began, 0.0f));
    engine.Frame();
    // Twelve and eight pixels lie on either side of the ten-pixel limit.
    const float end = g == Gesture::DropFar ? 12.0f : (g == Gesture::DropNear ? 8.0f : 0.0f);
    if (g != Gesture::Tap) {
      button->OnSingleTouchHold(At(TouchPhase::Stationary, 0.0f));
      engine.Frame();
    }
    if (g == Gesture::DropNear || g == Gesture::DropFar) {
      button->OnSingleTouchHold(At(TouchPhase::Moved, end));
      engine.Frame();
    }
    button->OnSingleTouchUp(At(TouchPhase::Ended, end));
    engine.Frame();
    button->OnTouchReset();
  }

  Listener* listener = nullptr;
  common::COMP_Button* button = nullptr;
};

TEST_F(ButtonTest, FiresOnTapSlowTapAndADropWithinTenPixels) {
  struct Case {
    Gesture gesture;
    bool fires;
  };
  for (const Case c : {Case{Gesture::Tap, true}, Case{Gesture::SlowTap, true}, Case{Gesture::DropNear, true},
                       Case{Gesture::DropFar, false}}) {
    // A new scene for each gesture brings an empty listener, so the counts do not add up across
    // the cases.
    Build(false);
    Perform(c.gesture);
    // Gives a late or doubled command time to show up in the count.
    Frames(2);
    EXPECT_EQ(listener->received.size(), c.fires ? 1u : 0u) << "gesture " << static_cast<int>(c.gesture);
  }
}

TEST_F(ButtonTest, WithoutSoundTheCommandArrivesInTheFrameOfTheTap) {
  Build(false);
  // Down and lift come with no frame between them and a single frame follows, so the count read
  // below belongs to the frame that handled the tap.
  button->OnSingleTouchDown(At(TouchPhase::Began, 0.0f));
  button->OnSingleTouchUp(At(TouchPhase::Ended, 0.0f));
  engine.Frame();
  ASSERT_EQ(listener->received.size(), 1u);
  EXPECT_EQ(listener->received[0].frame, engine.time().frameCount);
  EXPECT_EQ(listener->received[0].command, "CheckWin");
  EXPECT_EQ(listener->received[0].args, std::vector<std::string>{"a"});
}

TEST_F(ButtonTest, WithSoundTheCommandWaitsForTheClickAndASecondTapReplacesTheFirst) {
  Build(true);
  // The sound's source was built without a clip, so this one was put there by Setup.
  EXPECT_EQ(button->ButtonSound->Clip(), common::Session::DefaultButtonSound);
  Perform(Gesture::Tap);
  const std::int64_t firstTap = engine.time().frameCount;
  EXPECT_TRUE(button->ButtonSound->IsPlaying());
  Frames(10);
  EXPECT_TRUE(listener->received.empty());
  // This tap ends 12 frames after the first: ten idle frames and two inside Perform. The first
  // click lasts 15, so its command is still pending and can be replaced.
  Perform(Gesture::Tap);
  const std::int64_t secondTap = engine.time().frameCount;
  // Thirty frames go well past the end of both clicks, so a command left over from the first tap
  // would make the count two.
  Frames(30);
  ASSERT_EQ(listener->received.size(), 1u);
  // 15 frames of click after the second tap; never 15 after the first.
  EXPECT_GE(listener->received[0].frame, secondTap + 14);
  EXPECT_LE(listener->received[0].frame, secondTap + 16);
  // The second tap is at firstTap + 12, which makes the command due near firstTap + 27. One kept
  // from the first tap would have come near firstTap + 15.
  EXPECT_GT(listener->received[0].frame, firstTap + 16);
}

TEST_F(ButtonTest, PressShrinksTheFaceUntilTheReset) {
  Build(false);
  EXPECT_EQ(button->ReleasedSize(), Vec3(2.0f, 1.0f, 1.0f));
  EXPECT_EQ(button->PressedSize(), Vec3(1.8f, 0.9f, 1.0f));
  button->OnSingleTouchDown(At(TouchPhase::Began, 0.0f));
  // Forty frames are about two thirds of a second against a press duration of 0.05, enough for the
  // smoothing to come within the tolerance.
  Frames(40);
  const Vec3 pressed = button->transform().localScale();
  EXPECT_NEAR(pressed.x, 1.8f, 1e-3f);
  EXPECT_NEAR(pressed.y, 0.9f, 1e-3f);
  EXPECT_EQ(pressed.z, 1.0f);
  // Lifting keeps it small until the reset, which brings it back.
  button->OnSingleTouchUp(At(TouchPhase::Ended, 0.0f));
  Frames(5);
  EXPECT_NEAR(button->transform().localScale().x, 1.8f, 1e-3f);
  button->OnTouchReset();
  Frames(40);
  EXPECT_NEAR(button->transform().localScale().x, 2.0f, 1e-3f);
  EXPECT_NEAR(button->transform().localScale().y, 1.0f, 1e-3f);
}

}  // namespace
