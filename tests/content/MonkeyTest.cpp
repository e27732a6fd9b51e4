// A monkey at the controls: every scene of the game's scene table, entered after a real start-up,
// takes a long run of random taps, drags, two-finger drags, wheel turns and key presses, with the
// touch screen and with the mouse, and goes wherever they lead (other scenes, dialogs, the editor,
// a deleted progress). Nothing may crash or make a sanitizer report (the sanitize build stops the
// program at the first), and the progress file left behind must still load.
//
// POLYLINK_MONKEY_FRAMES sets the frames per scene (the long run gives 20,000) and
// POLYLINK_MONKEY_SEED the seed, which every run prints so that a failure can be repeated.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "content/GameSceneFixture.h"
#include "common/constants/Enums.h"
#include "common/devtools/DEV_Log.h"
#include "content/Scenes.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Scene.h"
#include "engine/physics/Collider2D.h"
#include "engine/platform/ScriptedInput.h"
#include "engine/render/RenderBackend.h"
#include "game/DataFixture.h"
#include "game/shared/Methods.h"
#include "game/shared/PersistentData.h"
#include "game/shared/Session.h"

namespace {

// The everyday run: enough to leave the first scene and wander; the long run sets 20,000.
constexpr std::int64_t kDefaultFrames = 2000;
constexpr std::uint64_t kDefaultSeed = 20261224;
constexpr int kSceneCount = static_cast<int>(common::GameScenes::SCN_LevelEditor) + 1;

// Keys the scenes listen to, and a few they do not.
constexpr const char* kKeys[] = {"escape", "return", "r", "f11", "space", "backspace", "tab", "left", "right", "a", "1"};

std::uint64_t EnvNumber(const char* name, std::uint64_t fallback) {
  const char* text = std::getenv(name);
  if (text == nullptr || *text == '\0') return fallback;
  char* end = nullptr;
  const unsigned long long value = std::strtoull(text, &end, 10);
  return end != nullptr && *end == '\0' ? value : fallback;
}

// Random input, one frame at a time. Half the gestures start on a random pixel, half on an active
// object that has a collider (where its camera draws it), so buttons and nodes are hit far more often
// than chance would allow.
class Monkey final : public engine::InputSource {
 public:
  explicit Monkey(std::uint64_t seed) : rng_(seed) {}
  /// Finishes the gesture under way and gives no more input.
  void Rest() { resting_ = true; }

  void Pump(engine::Engine& engine, engine::Input& input) override {
    input.SetTouchSupported(touch_);
    if (gestureFrames_ > 0) {
      Continue(input);
      return;
    }
    if (resting_) return;
    if (Chance(0.002)) touch_ = !touch_;
    if (Chance(0.01)) input.KeyDown(kKeys[Below(std::size(kKeys))]);
    if (Chance(0.03)) input.MouseWheel(static_cast<float>(Between(-3, 3)));
    if (Chance(0.2)) Begin(engine, input);
  }

 private:
  bool Chance(double p) { return std::bernoulli_distribution(p)(rng_); }
  int Between(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
  std::size_t Below(std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(rng_); }
  engine::Vec2 AnyPixel(engine::Engine& engine) {
    engine::RenderBackend& r = engine.renderer();
    return {static_cast<float>(Between(0, r.width() - 1)), static_cast<float>(Between(0, r.height() - 1))};
  }

  engine::Vec2 StartPixel(engine::Engine& engine) {
    engine::Scene* scene = engine.activeScene();
    if (scene == nullptr || Chance(0.5)) return AnyPixel(engine);
    std::vector<const engine::GameObject*> targets;
    for (const auto& object : scene->objects()) {
      if (object->activeInHierarchy() && object->GetComponent<engine::Collider2D>() != nullptr) targets.push_back(object.get());
    }
    if (targets.empty()) return AnyPixel(engine);
    const auto where = engine::ScriptedInput::Locate(*scene, targets[Below(targets.size())]->name());
    return where ? where->pixel : AnyPixel(engine);
  }

  void Begin(engine::Engine& engine, engine::Input& input) {
    size_ = {static_cast<float>(engine.renderer().width()), static_cast<float>(engine.renderer().height())};
    position_ = StartPixel(engine);
    // Mostly taps, some holds and drags; a touch drag now and then takes a second finger along.
    const bool drag = Chance(0.3);
    gestureFrames_ = drag ? Between(3, 60) : Between(1, 3);
    step_ = drag ? (AnyPixel(engine) - position_) / static_cast<float>(gestureFrames_) : engine::Vec2(0.0f);
    second_ = touch_ && drag && Chance(0.2);
    if (touch_) {
      input.FingerDown(0, position_);
      if (second_) input.FingerDown(1, size_ - position_);
    } else {
      input.MouseMove(position_);
      input.MouseButton(0, true);
    }
  }

  void Continue(engine::Input& input) {
    --gestureFrames_;
    position_ += step_;
    if (touch_) {
      if (gestureFrames_ > 0) {
        input.FingerMove(0, position_);
        if (second_) input.FingerMove(1, size_ - position_);
      } else {
        input.FingerUp(0, position_);
        if (second_) input.FingerUp(1, size_ - position_);
      }
    } else {
      input.MouseMove(position_);
      if (gestureFrames_ == 0) input.MouseButton(0, false);
    }
  }

  std::mt19937_64 rng_;
  bool touch_ = true;
  bool resting_ = false;
  int gestureFrames_ = 0;
  bool second_ = false;
  engine::Vec2 position_{0.0f};
  engine::Vec2 step_{0.0f};
  // The frame's size: the second finger moves against the first about its centre, as in a pinch.
  engine::Vec2 size_{0.0f};
};

class MonkeyTest : public contenttest::GameSceneTest, public ::testing::WithParamInterface<int> {};

TEST_P(MonkeyTest, SceneSurvivesRandomInputAndLeavesALoadableProgressFile) {
  const int index = GetParam();
  if (!engine.HasScene(index)) GTEST_SKIP() << "no scene registered for build index " << index;
  const std::int64_t frames = static_cast<std::int64_t>(EnvNumber("POLYLINK_MONKEY_FRAMES", kDefaultFrames));
  // One seed per scene, so each scene's run can be repeated alone.
  const std::uint64_t seed = EnvNumber("POLYLINK_MONKEY_SEED", kDefaultSeed) + static_cast<std::uint64_t>(index);
  // Printed before the run: a sanitizer report ends the program before any assertion can speak.
  std::printf("monkey: build index %d, %lld frames, POLYLINK_MONKEY_SEED=%llu\n", index, static_cast<long long>(frames),
              static_cast<unsigned long long>(seed - static_cast<std::uint64_t>(index)));
  std::fflush(stdout);
  SCOPED_TRACE("build index " + std::to_string(index) + ", seed " + std::to_string(seed));

  // Start-up is a scene of its own: entered a second time, it would find its tables already built.
  if (index != static_cast<int>(common::GameScenes::SCN_Game)) {
    ASSERT_TRUE(StartUp());
  }
  std::string visited;
  engine.SetSceneLoadedCallback([&visited](const engine::Scene& scene) { visited += " " + scene.name(); });
  ASSERT_TRUE(engine.LoadSceneNow(index));
  auto monkey = std::make_unique<Monkey>(seed);
  Monkey& hands = *monkey;
  engine.SetInputSource(std::move(monkey));
  for (std::int64_t f = 0; f < frames; ++f) engine.Frame();
  // Let the last gesture, a save or a scene change under way finish.
  hands.Rest();
  for (int f = 0; f < 120; ++f) engine.Frame();
  std::printf("monkey: build index %d went through%s\n", index, visited.c_str());

  ASSERT_TRUE(std::filesystem::exists(data / "progress.dat")) << "the run left no progress file";
  game::Session::Clear();
  EXPECT_TRUE(game::PersistentData::LoadProgressData(engine.dataFolder())) << "the progress file left behind does not load";
}

INSTANTIATE_TEST_SUITE_P(EveryScene, MonkeyTest, ::testing::Range(0, kSceneCount),
                         [](const ::testing::TestParamInfo<int>& info) { return "BuildIndex" + std::to_string(info.param); });

}  // namespace
