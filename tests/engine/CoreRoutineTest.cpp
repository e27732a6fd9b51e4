// Frame routines: when they run, when they resume and when they stop.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Scene.h"
#include "engine/render/RenderBackend.h"
#include "tests/support/Headless.h"

namespace {

using engine::Behaviour;
using engine::Routine;
using engine::Scene;

std::vector<std::string>* g_log = nullptr;  // test-local journal shared with the backend below

class JournalBackend final : public engine::RenderBackend {
 public:
  int width() const override { return 64; }
  int height() const override { return 64; }
  // Marks the point in a frame where drawing happens, so routine steps can be ordered against it.
  // g_log is not tested here: it is set only between SetUp and TearDown, and frames may run only
  // in that span.
  void Render(Scene&) override { g_log->push_back("render"); }
  bool SaveScreenshot(const std::string&) override { return false; }
  void Resize(int, int) override {}
};

class Runner : public Behaviour {
 public:
  std::vector<std::string>* log = nullptr;
  std::int64_t startFrame = 0;

  Routine Counting(int waitsOfZero) {
    log->push_back("begin@" + std::to_string(time().frameCount));
    for (int i = 0; i < waitsOfZero; ++i) {
      co_await engine::WaitSeconds{0.0f};
      log->push_back("zero@" + std::to_string(time().frameCount));
    }
  }
  Routine Seconds(float s) {
    co_await engine::WaitSeconds{s};
    log->push_back("seconds@" + std::to_string(time().frameCount));
  }
  Routine Forever() {
    for (;;) {
      co_await engine::NextFrame{};
      log->push_back("tick@" + std::to_string(time().frameCount));
    }
  }
  Routine AtEnd() {
    co_await engine::EndOfFrame{};
    log->push_back("end@" + std::to_string(time().frameCount));
    co_await engine::EndOfFrame{};
    log->push_back("end@" + std::to_string(time().frameCount));
  }
  Routine StopsItself() {
    co_await engine::NextFrame{};
    log->push_back("selfstop");
    // Stops the very routine that calls it: the step still runs on to the next wait and suspends
    // there, and "after-selfstop" is never reached.
    StopAllRoutines();
    co_await engine::NextFrame{};
    log->push_back("after-selfstop");
  }
  Routine Waiter(engine::RoutineHandle h) {
    co_await engine::WaitRoutine{h};
    log->push_back("joined@" + std::to_string(time().frameCount));
  }
};

// Routines write into the log until their behaviour goes, so it sits in a base that is made before
// the fixture's engine and outlives it.
struct RoutineLog {
  std::vector<std::string> log;
};

class RoutineTest : public RoutineLog, public support::HeadlessTest {
 protected:
  void SetUp() override {
    // Comes before the backend is installed, so that no Render can meet a null journal.
    g_log = &log;
    engine.SetRenderBackend(std::make_unique<JournalBackend>());
    engine.LoadSceneNow("t", [this](Scene& s) {
      object = s.CreateObject("r");
      runner = object->AddComponent<Runner>();
      runner->log = &log;
    });
  }
  void TearDown() override { g_log = nullptr; }
  bool Has(const std::string& s) const {
    for (const auto& l : log)
      if (l == s) return true;
    return false;
  }

  engine::GameObject* object = nullptr;
  Runner* runner = nullptr;
};

TEST_F(RoutineTest, StartRunsAtOnceAndZeroSecondsWaitsOneFrame) {
  engine.Frame();  // frame 1
  log.clear();
  runner->StartRoutine(runner->Counting(2));
  EXPECT_EQ(log, (std::vector<std::string>{"begin@1"}));
  log.clear();
  engine.Frame();
  engine.Frame();
  engine.Frame();
  // Each zero wait costs one frame: started in frame 1, the routine resumes in frames 2 and 3,
  // ahead of the render, and has finished by the third call, which only renders.
  EXPECT_EQ(log, (std::vector<std::string>{"zero@2", "render", "zero@3", "render", "render"}));
}

TEST_F(RoutineTest, SecondsAreGameTime) {
  engine.Frame();
  runner->StartRoutine(runner->Seconds(0.5f));
  // One frame before the start and 40 here reach frame 41, well past the expected 31.
  for (int i = 0; i < 40; ++i) engine.Frame();
  // Started at t = 1/60; resumes at the first frame with t >= 1/60 + 0.5, i.e. frame 31.
  EXPECT_TRUE(Has("seconds@31"));
}

TEST_F(RoutineTest, EndOfFrameRunsAfterRendering) {
  engine.Frame();
  log.clear();
  runner->StartRoutine(runner->AtEnd());  // between frames: ends after the next render
  engine.Frame();
  engine.Frame();
  // The second EndOfFrame is awaited during the end phase of frame 2 and must wait for frame 3.
  // Resuming in the same phase would put two end@2 entries side by side.
  EXPECT_EQ(log, (std::vector<std::string>{"render", "end@2", "render", "end@3"}));
}

TEST_F(RoutineTest, DeactivationStopsRoutinesButDisablingDoesNot) {
  engine.Frame();
  const auto h = runner->StartRoutine(runner->Forever());
  EXPECT_TRUE(engine.activeScene()->routines().IsRunning(h));
  runner->SetEnabled(false);
  engine.Frame();
  EXPECT_TRUE(Has("tick@2"));
  runner->SetEnabled(true);
  object->SetActive(false);
  EXPECT_FALSE(engine.activeScene()->routines().IsRunning(h));
  log.clear();
  engine.Frame();
  // Switching the object on again does not bring back the routine that switching it off has
  // stopped: two frames give two renders and no tick.
  object->SetActive(true);
  engine.Frame();
  EXPECT_EQ(log, (std::vector<std::string>{"render", "render"}));
  // An inactive object cannot start routines.
  object->SetActive(false);
  // The refusal shows as a handle that converts to false.
  EXPECT_FALSE(runner->StartRoutine(runner->Forever()));
}

TEST_F(RoutineTest, StopByHandleSelfStopAndJoin) {
  engine.Frame();
  const auto h = runner->StartRoutine(runner->Forever());
  runner->StartRoutine(runner->Waiter(h));
  engine.Frame();
  runner->StopRoutine(h);
  runner->StopRoutine(h);  // stale handle: ignored
  engine.Frame();
  // A routine stopped by its handle counts as ended for one that waits on it. Forever ticks in
  // frame 2, the stop falls between frames, and Waiter goes on in frame 3.
  EXPECT_TRUE(Has("joined@3"));
  EXPECT_FALSE(Has("tick@3"));
  runner->StartRoutine(runner->StopsItself());
  engine.Frame();
  engine.Frame();
  EXPECT_TRUE(Has("selfstop"));
  EXPECT_FALSE(Has("after-selfstop"));
  EXPECT_EQ(engine.activeScene()->routines().size(), 0u);
}

TEST_F(RoutineTest, DestroyedOwnerStopsRoutineAtFrameEnd) {
  engine.Frame();
  const auto h = runner->StartRoutine(runner->Forever());
  engine::Destroy(object);
  engine.Frame();
  EXPECT_FALSE(engine.activeScene()->routines().IsRunning(h));
  // The routine may still run in the frame that ends with the deletion, so only what follows is
  // checked.
  log.clear();
  engine.Frame();
  EXPECT_EQ(log, (std::vector<std::string>{"render"}));
}

}  // namespace
