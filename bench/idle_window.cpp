// Figure: the CPU share of an idle menu in a real window. The game runs in an X window (an Xvfb
// server of its own when no display is given) with its real scenes, paced to the scene's frame rate,
// and sits on the welcome menu (the start-up scene while no menu is registered). The process's CPU
// time over the wall time of those frames is `cpu_share` (1.0 = one core busy the whole time); every
// thread counts, a software rasteriser's too.
//  - IdleMenu/0/..: frames go straight to the window, as the game draws them.
//  - IdleMenu/1/..: frames are kept in a texture for screenshots and copied to the window.
//  - IdleMenu/../1: the first level of the first chapter, untouched, instead of the menu: a busier
//    picture (board, nodes, interface) than a menu.
#include <benchmark/benchmark.h>

#include <SDL.h>
#include <time.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "bench/BenchFiles.h"
#include "bench/XServer.h"
#include "common/shared/Session.h"
#include "content/Scenes.h"
#include "engine/Engine.h"
#include "engine/Scene.h"
#include "engine/platform/AssetFolder.h"
#include "engine/render/RenderBackend.h"
#include "game/components/GCOMP_GameController.h"
#include "game/shared/Session.h"

namespace {

using bench::AssetRoot;

constexpr int kWelcomeScene = 1;
constexpr int kPlayLevelScene = 3;
constexpr int kMaxSettleFrames = 600;
constexpr int kSettleFramesAfterLoad = 90;  // the curtain opens
constexpr int kMeasuredFrames = 300;        // five seconds at 60 frames a second

double ProcessCpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}


void IdleMenu(benchmark::State& state) {
  const bool keepFrames = state.range(0) != 0;
  const bool level = state.range(1) != 0;
  // Each run starts the game afresh, as a new process would.
  common::Session::Clear();
  game::Session::Clear();
  const std::filesystem::path data = std::filesystem::temp_directory_path() / ("polylink-bench-" + std::to_string(getpid()));
  std::filesystem::create_directories(data);
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    state.SkipWithError((std::string("no video: ") + SDL_GetError()).c_str());
    return;
  }
  {
    engine::EngineOptions options;
    options.assetRoot = AssetRoot();
    options.dataFolder = data.string();
    engine::Engine engine(options);
    auto window = engine::CreateWindowRenderBackend(engine::WindowOptions{.keepFrames = keepFrames});
    if (!window) {
      state.SkipWithError((std::string("no window: ") + SDL_GetError()).c_str());
      SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
      return;
    }
    engine.SetRenderBackend(std::move(window));
    engine.SetTargetFrameRate(60);
    content::StartUpOptions startUp;
    if (level) {
      startUp.levelToPlay = [](std::string& reason) { return game::GCOMP_GameController::PutLevelInPlay(1, 1, reason); };
    }
    content::RegisterScenes(engine, std::move(startUp));
    engine.LoadSceneNow(0);
    const int wanted = level ? kPlayLevelScene : kWelcomeScene;
    const bool registered = engine.HasScene(wanted);
    for (int i = 0; i < kMaxSettleFrames && registered && engine.activeSceneIndex() != wanted; ++i) engine.Run(1);
    engine.Run(kSettleFramesAfterLoad);
    state.SetLabel(engine.activeScene() != nullptr ? engine.activeScene()->name() : "no scene");

    double cpu = 0.0;
    double wall = 0.0;
    for (auto _ : state) {
      const double cpu0 = ProcessCpuSeconds();
      const auto wall0 = std::chrono::steady_clock::now();
      engine.Run(kMeasuredFrames);
      wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - wall0).count();
      cpu += ProcessCpuSeconds() - cpu0;
    }
    state.counters["cpu_share"] = wall > 0.0 ? cpu / wall : 0.0;
    state.counters["fps"] = wall > 0.0 ? static_cast<double>(kMeasuredFrames) * static_cast<double>(state.iterations()) / wall : 0.0;
  }
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  std::error_code ec;
  std::filesystem::remove_all(data, ec);
}

BENCHMARK(IdleMenu)->ArgsProduct({{0, 1}, {0, 1}})->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  // A real window: the dummy driver that the other benchmarks run with draws nowhere.
  unsetenv("SDL_VIDEODRIVER");
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  bench::OwnXServer server;
  if (bench::EnsureDisplay(server).empty()) {
    std::fprintf(stderr, "idle_window: no display and no Xvfb to start; nothing measured\n");
    return 0;
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
