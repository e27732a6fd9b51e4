// Figures of the menus: one engine.Frame() of a menu scene as the game builds it after the real
// start-up, drawn by the off-screen software renderer at 1280 x 720, once its list has scrolled
// and every card's medals have popped in.
//  - MenuFrame/0: the welcome scene, for comparison.
//  - MenuFrame/1: the level selection of a fresh game: the first card open, the others locked
//    under their curtains, the bonus chapter hidden.
//  - MenuFrame/2: the level selection with every card of the game shown: every level won at IV
//    and the game completed, so the bonus chapter's title and cards are in the list too, each card
//    with its preview, three medals and the coin.
//  - MenuFrame/3: the same list while it scrolls (its slider moved a little every frame, as a
//    finger on it would), so every frame differs from the last and is drawn in full.
//  - MenuFrame/N/0 draws every frame it times, even one that shows what the last one showed;
//    MenuFrame/N/1 leaves the skipping on, as the game runs: a still frame is recorded and not
//    drawn again (engine/render/FrameRecord.h), the skipped frame's cost. drawn_share is the part
//    of the timed frames that was drawn.
// Counters: frame_us per frame; frame_share = the frame's part of a 16.7 ms (60 Hz) frame; cards =
// the stage cards in the scene (active), titles = the chapters' section titles; us_per_card.
#include <benchmark/benchmark.h>

#include <stdlib.h>  // mkdtemp

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "bench/BenchFiles.h"
#include "common/components/COMP_Slider.h"
#include "common/constants/Enums.h"
#include "common/shared/Session.h"
#include "content/Scenes.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/render/RenderBackend.h"
#include "game/records/DTO_Accomplishment.h"
#include "game/scenes/SCRIPT_LevelSelection.h"
#include "game/shared/Session.h"

namespace {

using bench::AssetRoot;
using bench::ScratchFolder;

constexpr float kDt = 1.0f / 60.0f;
constexpr double kFrameBudgetUs = 1.0e6 / 60.0;
constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr int kDevelopmentToolsChapter = 1000;
// Past the list's scroll and the last card's medals (each card of a chapter starts a little later).
constexpr int kSettleFrames = 600;



// Every level of the game won at IV, and the game completed.
void WinEverything() {
  game::DTO_Profile& profile = *game::Session::dto_Progress.Profile;
  profile.Accomplishments.clear();
  for (const game::DTO_Chapter& chapter : game::Session::DTO_GameFromXML->Chapters) {
    if (chapter.id == kDevelopmentToolsChapter) continue;
    for (const game::DTO_Level& level : chapter.Levels) {
      profile.Accomplishments.push_back({.ChapterId = chapter.id, .LevelId = level.id, .AccomplishmentLevel = 4});
    }
  }
  profile.GameCompleted = true;
}

struct Counts {
  int cards = 0;
  int titles = 0;
};

Counts Count(const engine::Scene& scene) {
  Counts counts;
  for (const auto& object : scene.objects()) {
    if (!object->activeInHierarchy()) continue;
    if (object->name().rfind("Card ", 0) == 0) ++counts.cards;
    if (object->name().rfind("Title:", 0) == 0) ++counts.titles;
  }
  return counts;
}

void MenuFrame(benchmark::State& state) {
  const int which = static_cast<int>(state.range(0));
  const bool drawEveryFrame = state.range(1) == 0;
  common::Session::Clear();
  game::Session::Clear();
  ScratchFolder data;
  engine::Engine engine(engine::EngineOptions{.fixedDeltaTime = kDt, .assetRoot = AssetRoot(), .dataFolder = data.path});
  engine.SetRenderBackend(engine::CreateSoftwareRenderBackend(kWidth, kHeight));
  content::RegisterScenes(engine);
  const int welcome = static_cast<int>(common::GameScenes::SCN_Welcome);
  const int selection = static_cast<int>(common::GameScenes::SCN_LevelSelection);
  if (!engine.LoadSceneNow(static_cast<int>(common::GameScenes::SCN_Game))) {
    state.SkipWithError("no start-up scene");
    return;
  }
  for (int i = 0; i < 300 && engine.activeSceneIndex() != welcome; ++i) engine.Frame();
  if (engine.activeSceneIndex() != welcome || !game::Session::dto_Progress.Profile) {
    state.SkipWithError("start-up did not reach the welcome scene");
    return;
  }
  if (which >= 2) WinEverything();
  if (which != 0 && !engine.LoadSceneNow(selection)) {
    state.SkipWithError("no level selection scene");
    return;
  }
  for (int i = 0; i < kSettleFrames; ++i) engine.Frame();
  state.SetLabel(engine.activeScene()->name());

  common::COMP_Slider* slider = nullptr;
  if (which == 3) {
    const auto* script = engine.activeScene()->FindObjectOfType<game::SCRIPT_LevelSelection>();
    slider = script != nullptr ? script->ScrollSlider.get() : nullptr;
    if (slider == nullptr) {
      state.SkipWithError("the level selection has no slider");
      return;
    }
  }

  using Clock = std::chrono::steady_clock;
  const std::uint64_t drawnBefore = engine.renderer().drawnFrames();
  double seconds = 0.0;
  int step = 0;
  for (auto _ : state) {
    // Down the list and back up, a tenth of it a second.
    if (slider != nullptr) {
      const float t = static_cast<float>(step++ % 1200) / 600.0f;
      slider->SetValue(1.0f - (t < 1.0f ? t : 2.0f - t), 0.0f);
    }
    if (drawEveryFrame) engine.renderer().DrawNextFrame();
    const auto t0 = Clock::now();
    engine.Frame();
    seconds += std::chrono::duration<double>(Clock::now() - t0).count();
  }
  const Counts counts = Count(*engine.activeScene());
  const double frameUs = 1.0e6 * seconds / static_cast<double>(state.iterations());
  state.counters["frame_us"] = frameUs;
  state.counters["frame_share"] = frameUs / kFrameBudgetUs;
  state.counters["drawn_share"] =
      static_cast<double>(engine.renderer().drawnFrames() - drawnBefore) / static_cast<double>(state.iterations());
  state.counters["cards"] = counts.cards;
  state.counters["titles"] = counts.titles;
  state.counters["us_per_card"] = counts.cards > 0 ? frameUs / counts.cards : 0.0;
}
BENCHMARK(MenuFrame)->ArgsProduct({{0, 1, 2, 3}, {0, 1}})->Iterations(600)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
