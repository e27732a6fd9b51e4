// Figures of the game in a real window: the CPU share of a scene, against a bare SDL window under
// the same X server. The game runs in an X window (an Xvfb server of its own when no display is
// given) with its real scenes, paced to 60 frames a second. The process's CPU time over the wall
// time of the measured frames is `cpu_share` (1.0 = one core busy the whole time); every thread
// counts, a software rasteriser's too. `drawn_fps` counts the frames actually drawn and presented
// (a frame that shows what the window shows is skipped), `vs_bare` is cpu_share over BareWindow's.
//  - BareWindow: an SDL window with the game's renderer that clears and presents every frame, the
//    least any program drawing every frame costs; it runs first.
//  - IdleMenu/0/..: the welcome menu, untouched; frames go straight to the window, as the game draws them.
//  - IdleMenu/1/..: the same, frames kept in a texture for screenshots and copied to the window.
//  - IdleMenu/../1: the first level of the first chapter, untouched, from 3 to 8 s after it
//    opens, instead of the menu: a busier picture (board, nodes, interface) that must come to rest.
//  - Redraw/0: that level while a finger drags a node round a circle, tutorial closed (a drag
//    redraws every frame, the part of the picture that changed).
//  - Redraw/1: the options, whose sky drifts.
//  - Redraw/2: the level selection of a fresh game while it scrolls, a tenth of the list a second.
//  - Redraw/3: the untouched level with every frame drawn whole, as a forced redraw draws it.
// `screens` is the share of the window's pixels a drawn frame drew, on average (1 when every frame
// is drawn whole; a frame that changes a part draws only that part).
#include <benchmark/benchmark.h>

#include <SDL.h>
#include <time.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "bench/BenchFiles.h"
#include "bench/XServer.h"
#include "common/components/COMP_Slider.h"
#include "common/constants/Enums.h"
#include "common/shared/Session.h"
#include "content/Scenes.h"
#include "engine/Engine.h"
#include "engine/Scene.h"
#include "engine/platform/AssetFolder.h"
#include "engine/platform/ScriptedInput.h"
#include "engine/render/RenderBackend.h"
#include "game/components/GCOMP_GameController.h"
#include "game/scenes/SCRIPT_LevelSelection.h"
#include "game/shared/Session.h"

namespace {

using bench::AssetRoot;

constexpr int kWelcomeScene = static_cast<int>(common::GameScenes::SCN_Welcome);
constexpr int kPlayLevelScene = static_cast<int>(common::GameScenes::SCN_PlayLevel);
constexpr int kOptionsScene = static_cast<int>(common::GameScenes::SCN_GameOptions);
constexpr int kSelectionScene = static_cast<int>(common::GameScenes::SCN_LevelSelection);
constexpr int kMaxSettleFrames = 600;
constexpr int kSettleFramesAfterLoad = 180;  // three seconds: the curtain opens, the board comes to rest
constexpr int kMeasuredFrames = 300;         // five seconds at 60 frames a second
constexpr int kFrameRate = 60;

// BareWindow's share, for the ratio of the figures after it (0 until it ran).
double bareShare = 0.0;

double ProcessCpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}


enum class Case { Menu, Level, LevelDragged, Options, Scrolling, LevelRedrawn };

struct Measured {
  double cpu = 0.0;
  double wall = 0.0;
  std::uint64_t frames = 0;
  std::uint64_t drawn = 0;
  double screens = 0.0;  // window pixels drawn, in whole windows
};

void Report(benchmark::State& state, const Measured& m) {
  const double share = m.wall > 0.0 ? m.cpu / m.wall : 0.0;
  state.counters["cpu_share"] = share;
  state.counters["fps"] = m.wall > 0.0 ? static_cast<double>(m.frames) / m.wall : 0.0;
  state.counters["drawn_fps"] = m.wall > 0.0 ? static_cast<double>(m.drawn) / m.wall : 0.0;
  state.counters["screens"] = m.drawn > 0 ? m.screens / static_cast<double>(m.drawn) : 0.0;
  if (bareShare > 0.0) state.counters["vs_bare"] = share / bareShare;
}

// A finger that holds a node and moves it round a circle, one turn in two seconds, from the frame
// it goes down on; it lifts at `upFrame`.
constexpr int kDragLeadFrames = 30;  // held and moving before the measured frames start
constexpr float kDragRadius = 120.0f;
void AddCircleDrag(engine::ScriptedInput& input, std::int64_t downFrame, std::int64_t upFrame, engine::Vec2 start) {
  const engine::Vec2 centre = start - engine::Vec2(kDragRadius, 0.0f);
  input.Down(downFrame, 0, start);
  for (std::int64_t f = downFrame + 1; f < upFrame; ++f) {
    const float turn = 6.2831853f * static_cast<float>(f - downFrame) / 120.0f;
    input.Move(f, 0, centre + kDragRadius * engine::Vec2(std::cos(turn), std::sin(turn)));
  }
  input.Up(upFrame, 0, start);
}

void RunScene(benchmark::State& state, Case which, bool keepFrames) {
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
    const bool level = which == Case::Level || which == Case::LevelRedrawn || which == Case::LevelDragged;
    engine::EngineOptions options;
    options.assetRoot = AssetRoot();
    options.dataFolder = data.string();
    engine::Engine engine(options);
    engine::ScriptedInput* input = nullptr;
    if (which == Case::LevelDragged) {
      auto script = std::make_unique<engine::ScriptedInput>();
      input = script.get();
      engine.SetInputSource(std::move(script));
    }
    auto window = engine::CreateWindowRenderBackend(engine::WindowOptions{.keepFrames = keepFrames});
    if (!window) {
      state.SkipWithError((std::string("no window: ") + SDL_GetError()).c_str());
      SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
      return;
    }
    engine.SetRenderBackend(std::move(window));
    engine.SetTargetFrameRate(kFrameRate);
    content::StartUpOptions startUp;
    if (level) {
      startUp.levelToPlay = [](std::string& reason) { return game::GCOMP_GameController::PutLevelInPlay(1, 1, reason); };
    }
    content::RegisterScenes(engine, std::move(startUp));
    engine.LoadSceneNow(0);
    const int first = level ? kPlayLevelScene : kWelcomeScene;
    for (int i = 0; i < kMaxSettleFrames && engine.HasScene(first) && engine.activeSceneIndex() != first; ++i) engine.Run(1);
    const int wanted = which == Case::Options ? kOptionsScene : which == Case::Scrolling ? kSelectionScene : first;
    if (wanted != first && engine.activeSceneIndex() == first) {
      engine.LoadScene(wanted);
      for (int i = 0; i < kMaxSettleFrames && engine.activeSceneIndex() != wanted; ++i) engine.Run(1);
    }
    engine.Run(kSettleFramesAfterLoad);
    if (input != nullptr) {
      // The tutorial that opens on a first play glides out; then a finger takes the first node.
      input->Tap(engine.time().frameCount + 1, "TutorialDialog/Close");
      engine.Run(60);
      const auto node = engine.activeScene() != nullptr ? engine::ScriptedInput::Locate(*engine.activeScene(), "Node 1") : std::nullopt;
      if (!node) {
        state.SkipWithError("level 1-1 has no Node 1 on screen");
      } else {
        const std::int64_t down = engine.time().frameCount + 1;
        AddCircleDrag(*input, down, down + kDragLeadFrames + kMeasuredFrames * static_cast<std::int64_t>(state.max_iterations) + 1,
                      node->pixel);
        engine.Run(kDragLeadFrames);
      }
    }
    state.SetLabel(engine.activeScene() != nullptr ? engine.activeScene()->name() : "no scene");
    common::COMP_Slider* slider = nullptr;
    if (which == Case::Scrolling) {
      const auto* script = engine.activeScene() != nullptr ? engine.activeScene()->FindObjectOfType<game::SCRIPT_LevelSelection>() : nullptr;
      slider = script != nullptr ? script->ScrollSlider.get() : nullptr;
      if (slider == nullptr) state.SkipWithError("the level selection has no slider");
    }

    Measured m;
    int step = 0;
    for (auto _ : state) {
      const std::uint64_t drawn0 = engine.renderer().drawnFrames();
      const std::uint64_t pixels0 = engine.renderer().drawnPixels();
      const double cpu0 = ProcessCpuSeconds();
      const auto wall0 = std::chrono::steady_clock::now();
      for (int i = 0; i < kMeasuredFrames; ++i) {
        if (which == Case::LevelRedrawn) engine.renderer().DrawNextFrame();
        if (slider != nullptr) {
          // Down the list and back up, a tenth of it a second.
          const float t = static_cast<float>(step++ % 1200) / 600.0f;
          slider->SetValue(1.0f - (t < 1.0f ? t : 2.0f - t), 0.0f);
        }
        engine.Run(1);
      }
      m.wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - wall0).count();
      m.cpu += ProcessCpuSeconds() - cpu0;
      m.frames += kMeasuredFrames;
      m.drawn += engine.renderer().drawnFrames() - drawn0;
      const double windowPixels = static_cast<double>(engine.renderer().width()) * engine.renderer().height();
      if (windowPixels > 0.0) m.screens += static_cast<double>(engine.renderer().drawnPixels() - pixels0) / windowPixels;
    }
    if (input != nullptr && input->failed()) state.SkipWithError(input->error().c_str());
    Report(state, m);
  }
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  std::error_code ec;
  std::filesystem::remove_all(data, ec);
}

// The yardstick: the least a program that presents every frame costs in a window under this X
// server, with the renderer the game asks for (accelerated with vsync and target textures, else
// software), paced as the game paces its frames.
void BareWindow(benchmark::State& state) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    state.SkipWithError((std::string("no video: ") + SDL_GetError()).c_str());
    return;
  }
  SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1280, 720,
                                        SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  SDL_Renderer* renderer = window != nullptr ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE |
                                                                                  SDL_RENDERER_PRESENTVSYNC)
                                             : nullptr;
  if (window != nullptr && renderer == nullptr) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  if (renderer == nullptr) {
    state.SkipWithError((std::string("no window: ") + SDL_GetError()).c_str());
  } else {
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer, &info);
    state.SetLabel(info.name != nullptr ? info.name : "?");
    const auto budget = std::chrono::duration<double>(1.0 / kFrameRate);
    auto frame = [&](int i) {
      SDL_Event e;
      while (SDL_PollEvent(&e) != 0) {
      }
      SDL_SetRenderDrawColor(renderer, 40, static_cast<Uint8>(60 + i % 2), 90, 255);
      SDL_RenderClear(renderer);
      SDL_RenderPresent(renderer);
    };
    for (int i = 0; i < kSettleFramesAfterLoad; ++i) frame(i);
    Measured m;
    for (auto _ : state) {
      const double cpu0 = ProcessCpuSeconds();
      const auto wall0 = std::chrono::steady_clock::now();
      auto due = wall0;
      for (int i = 0; i < kMeasuredFrames; ++i) {
        frame(i);
        due += std::chrono::duration_cast<std::chrono::steady_clock::duration>(budget);
        std::this_thread::sleep_until(due);
      }
      m.wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - wall0).count();
      m.cpu += ProcessCpuSeconds() - cpu0;
      m.frames += kMeasuredFrames;
      m.drawn += kMeasuredFrames;
      m.screens += kMeasuredFrames;
    }
    Report(state, m);
    bareShare = m.wall > 0.0 ? m.cpu / m.wall : 0.0;
  }
  if (renderer != nullptr) SDL_DestroyRenderer(renderer);
  if (window != nullptr) SDL_DestroyWindow(window);
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void IdleMenu(benchmark::State& state) {
  RunScene(state, state.range(1) != 0 ? Case::Level : Case::Menu, state.range(0) != 0);
}

void Redraw(benchmark::State& state) {
  constexpr Case kCases[] = {Case::LevelDragged, Case::Options, Case::Scrolling, Case::LevelRedrawn};
  RunScene(state, kCases[state.range(0)], false);
}

BENCHMARK(BareWindow)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(IdleMenu)->ArgsProduct({{0, 1}, {0, 1}})->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(Redraw)->DenseRange(0, 3)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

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
