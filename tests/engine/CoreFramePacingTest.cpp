// Frame pacing: with a target frame rate and real-time frames, Run sleeps what is left of each
// frame's share of the second. The engine runs on a clock that counts instead of waiting, so the
// cases check the sleeps it asks for and where the clock ends up, never how long anything took.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/FrameClock.h"

namespace {

// Time passes only when the engine sleeps or a frame "works".
class CountingClock final : public engine::FrameClock {
 public:
  double Now() override { return now; }
  void Sleep(double seconds) override {
    sleeps.push_back(seconds);
    // A system timer that only knows whole milliseconds comes back early.
    now += wholeMilliseconds ? std::floor(seconds * 1000.0) / 1000.0 : seconds;
  }
  double now = 100.0;
  bool wholeMilliseconds = false;
  std::vector<double> sleeps;
};

// Each frame's input step stands for the frame's work: it moves the clock on.
class Work final : public engine::InputSource {
 public:
  Work(CountingClock* clock, std::vector<double> seconds) : clock_(clock), seconds_(std::move(seconds)) {}
  void Pump(engine::Engine&, engine::Input&) override {
    clock_->now += seconds_[std::min(frame_, seconds_.size() - 1)];
    ++frame_;
  }

 private:
  CountingClock* clock_;
  std::vector<double> seconds_;
  std::size_t frame_ = 0;
};

struct PacingCase {
  std::string name;
  int targetFrameRate;
  float fixedDeltaTime;
  /// Work per frame; the last value repeats.
  std::vector<double> work;
  bool wholeMilliseconds;
  int frames;
  /// How many sleeps Run should ask for, and the first of them (to 1 µs).
  std::size_t sleepCount;
  std::vector<double> firstSleeps;
  /// Where the clock should be after the run, from its start, to `tolerance`; unchecked when < 0.
  double elapsed;
  double tolerance = 1e-6;
};

class FramePacing : public ::testing::TestWithParam<PacingCase> {};

TEST_P(FramePacing, SleepsWhatIsLeftOfTheFrame) {
  const PacingCase& c = GetParam();
  engine::Engine engine(engine::EngineOptions{.fixedDeltaTime = c.fixedDeltaTime});
  auto owned = std::make_unique<CountingClock>();
  CountingClock* clock = owned.get();
  clock->wholeMilliseconds = c.wholeMilliseconds;
  const double start = clock->now;
  engine.SetFrameClock(std::move(owned));
  engine.SetInputSource(std::make_unique<Work>(clock, c.work));
  engine.SetTargetFrameRate(c.targetFrameRate);

  engine.Run(c.frames);

  ASSERT_EQ(clock->sleeps.size(), c.sleepCount);
  for (std::size_t i = 0; i < c.firstSleeps.size(); ++i) EXPECT_NEAR(clock->sleeps[i], c.firstSleeps[i], 1e-6) << "sleep " << i;
  if (c.elapsed >= 0.0) {
    EXPECT_NEAR(clock->now - start, c.elapsed, c.tolerance);
  }
}

constexpr double k60 = 1.0 / 60.0;

INSTANTIATE_TEST_SUITE_P(
    Engine, FramePacing,
    ::testing::Values(
        PacingCase{"ShortFramesSleepTheRest", 60, 0.0f, {0.005}, false, 3, 3, {k60 - 0.005, k60 - 0.005, k60 - 0.005}, 3 * k60},
        PacingCase{"ALowerRateSleepsLonger", 30, 0.0f, {0.005}, false, 2, 2, {1.0 / 30.0 - 0.005, 1.0 / 30.0 - 0.005}, 2.0 / 30.0},
        PacingCase{"FramesOverTheBudgetDoNotSleep", 60, 0.0f, {0.020}, false, 5, 0, {}, 5 * 0.020},
        PacingCase{"NoTargetRateLeavesItToVsync", -1, 0.0f, {0.001}, false, 5, 0, {}, 5 * 0.001},
        PacingCase{"FixedFramesRunFlatOut", 60, 1.0f / 60.0f, {0.001}, false, 5, 0, {}, 5 * 0.001},
        // Sleeps cut to whole milliseconds: each next sleep makes up what the last one lost, so a
        // second of frames still takes a second (within the last sleep's lost millisecond), not 60
        // lost milliseconds less.
        PacingCase{"ShortSleepsAreMadeUpNextFrame", 60, 0.0f, {0.002}, true, 60, 60, {}, 1.0, 0.001},
        // A stall starts the schedule afresh: the frame after it sleeps its usual rest rather than
        // nothing while it catches up.
        PacingCase{"AStallIsNotCaughtUp", 60, 0.0f, {0.004, 0.100, 0.004}, false, 3, 2, {k60 - 0.004, k60 - 0.004}, -1.0}),
    [](const ::testing::TestParamInfo<PacingCase>& info) { return info.param.name; });

TEST(FramePacingClock, FramesMeasureTheirLengthOnTheEngineClock) {
  engine::Engine engine;
  auto owned = std::make_unique<CountingClock>();
  CountingClock* clock = owned.get();
  engine.SetFrameClock(std::move(owned));
  engine.SetInputSource(std::make_unique<Work>(clock, std::vector<double>{0.004}));
  engine.SetTargetFrameRate(50);
  engine.Run(4);
  // The first frame has nothing to measure from; the others last one paced fiftieth of a second.
  EXPECT_NEAR(engine.time().unscaledDeltaTime, 0.02f, 1e-5f);
  EXPECT_NEAR(engine.time().unscaledTime, 3 * 0.02, 1e-5);
}

}  // namespace
