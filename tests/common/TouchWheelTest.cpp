// The mouse wheel reaches its one listener: each tick's delta, then exactly one 0.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <vector>

#include "common/abstracts/ABS_InteractiveGameObject3D.h"
#include "common/components/COMP_MouseInput.h"
#include "engine/Engine.h"
#include "engine/Scene.h"
#include "tests/support/Headless.h"

namespace {

// Wheel ticks by frame number.
class WheelScript final : public engine::InputSource {
 public:
  explicit WheelScript(std::map<std::int64_t, float> ticks) : ticks_(std::move(ticks)) {}
  // Looks up the current frame exactly. A frame without an entry reports nothing at all, which is
  // not the same as reporting a delta of 0.
  void Pump(engine::Engine& eng, engine::Input& input) override {
    auto it = ticks_.find(eng.time().frameCount);
    if (it != ticks_.end()) input.MouseWheel(it->second);
  }

 private:
  std::map<std::int64_t, float> ticks_;
};

class WheelRecorder : public common::ABS_InteractiveGameObject3D {
 public:
  std::vector<float> calls;
  void OnMouseWheelScroll(float scrollDelta) override {
    calls.push_back(scrollDelta);
    // The base class must get the call too, because the test also reads the MouseWheelDelta it
    // keeps.
    ABS_InteractiveGameObject3D::OnMouseWheelScroll(scrollDelta);
  }
};

class TouchWheel : public support::HeadlessTest {};

TEST_F(TouchWheel, TicksThenStillnessSendTheDeltasAndOneZero) {
  engine.SetInputSource(std::make_unique<WheelScript>(std::map<std::int64_t, float>{{3, 1.0f}, {4, -2.0f}, {9, 0.5f}}));
  WheelRecorder* listener = nullptr;
  engine.LoadSceneNow("wheel", [&](engine::Scene& s) {
    engine::GameObject* view = s.CreateObject("view");
    listener = s.CreateObject("listener", &view->transform())->AddComponent<WheelRecorder>();
    // The input is given the parent; the listener is found on the child below it.
    s.CreateObject("input")->AddComponent<common::COMP_MouseInput>()->Listener = view;
  });
  // Covers the ticks of frames 3 and 4, the 0 in frame 5 and a still frame 6, which must not send
  // a second 0.
  Frames(6);
  EXPECT_EQ(listener->calls, (std::vector<float>{1.0f, -2.0f, 0.0f}));
  EXPECT_EQ(listener->MouseWheelDelta, 0.0f);
  // Stops right at the tick of frame 9, before the closing 0 of the next frame.
  Frames(3);
  EXPECT_EQ(listener->MouseWheelDelta, 0.5f) << "the value stays until the next one is sent";
  Frames(5);
  EXPECT_EQ(listener->calls, (std::vector<float>{1.0f, -2.0f, 0.0f, 0.5f, 0.0f}));
}

TEST_F(TouchWheel, WithoutMouseOrListenerTheInputSwitchesItselfOff) {
  // Each round lacks exactly one thing: first the mouse, with a listener present, then the
  // listener, with a mouse present. So each reason is tested alone.
  for (const bool mouse : {false, true}) {
    engine.input().SetMousePresent(mouse);
    common::COMP_MouseInput* input = nullptr;
    engine.LoadSceneNow("wheel", [&](engine::Scene& s) {
      engine::GameObject* view = s.CreateObject("view");
      if (!mouse) s.CreateObject("listener", &view->transform())->AddComponent<WheelRecorder>();
      input = s.CreateObject("input")->AddComponent<common::COMP_MouseInput>();
      input->Listener = view;
    });
    // No frame is run before this check: the input has to give up during the load.
    EXPECT_FALSE(input->enabled()) << "mouse present: " << mouse;
  }
}

}  // namespace
