// Figures of start-up: how long the game takes from SDL's start to the first presented frame of the
// welcome scene, against a minimal SDL program that opens a window and presents one frame
// (bench/MinimalSdl.h), timed in the same iterations, alternating which goes first.
//  - StartupInProcess/0: headless. The game draws with the off-screen backend (the software
//    renderer into an image); the minimal program opens its window on SDL's dummy video driver.
//  - StartupInProcess/1: in a real window on X (an Xvfb of the run's own when there is no display),
//    both with the window renderer the game asks for.
//    The game's time runs from SDL_InitSubSystem through the engine, the start-up scene (game data,
//    game text and the progress file of a returning player), the welcome scene's build and its first
//    frame, to the return of that frame's present; frames are not paced. The minimal program's from
//    SDL_InitSubSystem to the return of its present. Closing down is not timed for either.
//  - StartupProcess/0 and /1: the same pair as programs, from spawn to exit: `polylink --frames 2`
//    (frame 2 is the welcome scene's first; --headless draws with the null renderer, the window
//    run paces its frames as the game does) against the minimal_sdl program, which links SDL alone.
//    This also counts loading the programs and their libraries, and closing down. The game's data
//    folder keeps the large pictures rasterised by the first start (cache/art), as a returning
//    player's does; StartupProcess/1/1 removes them before each start (the first start ever).
// Counters: game_ms, minimal_ms per start; ratio = game / minimal; frames = the frames the game ran
// up to and including the welcome scene's first (in-process).
#include <benchmark/benchmark.h>

#include <SDL.h>
#include <fcntl.h>
#include <spawn.h>
#include <stdlib.h>  // mkdtemp
#include <sys/wait.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/BenchFiles.h"
#include "bench/MinimalSdl.h"
#include "bench/XServer.h"
#include "common/constants/Enums.h"
#include "common/shared/Session.h"
#include "content/Scenes.h"
#include "engine/Engine.h"
#include "engine/platform/SdlWindow.h"
#include "engine/render/RasterCache.h"
#include "engine/render/RenderBackend.h"
#include "game/shared/Session.h"

extern char** environ;

namespace {

using bench::AssetRoot;
using bench::ScratchFolder;

// Whether the window cases have a display to open their windows on.
bool g_display = false;

using Clock = std::chrono::steady_clock;

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr int kWelcome = static_cast<int>(common::GameScenes::SCN_Welcome);
constexpr int kMaxFrames = 60;



ScratchFolder& Data() {
  static ScratchFolder folder;
  return folder;
}

// Which video driver SDL picks at its next start: the dummy one headless, X11 in a window.
void UseVideo(bool window) {
  if (window) {
    unsetenv("SDL_VIDEODRIVER");
  } else {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
  }
  setenv("SDL_AUDIODRIVER", "dummy", 1);
}

// The game's start, the way app/main.cpp does it, up to the first presented welcome frame. Returns
// the seconds it took and the frames it ran, 0 frames when the welcome scene never drew.
struct GameStart {
  double seconds = 0.0;
  int frames = 0;
};

GameStart StartGame(bool window) {
  common::Session::Clear();
  game::Session::Clear();
  GameStart result;
  const auto t0 = Clock::now();
  engine::AskForHighDensityPixels();
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return result;
  {
    engine::EngineOptions options;
    options.assetRoot = AssetRoot();
    options.dataFolder = Data().path;
    // As the game keeps its large rasterised pictures.
    engine::RasterCache::SetFolder(Data().path + "/cache/art");
    options.fixedDeltaTime = window ? 0.0f : 1.0f / 60.0f;
    engine::Engine engine(options);
    if (window) {
      // As the game opens its window when it writes no screenshot.
      auto backend = engine::CreateWindowRenderBackend(engine::WindowOptions{
          .width = kWidth, .height = kHeight, .keepFrames = false, .iconFile = AssetRoot() + "/art/icon_256.png"});
      if (!backend) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return result;
      }
      engine.SetRenderBackend(std::move(backend));
    } else {
      engine.SetRenderBackend(engine::CreateSoftwareRenderBackend(kWidth, kHeight));
    }
    content::RegisterScenes(engine);
    if (engine.LoadSceneNow(static_cast<int>(common::GameScenes::SCN_Game))) {
      // A frame that begins in the welcome scene draws it and presents it before it returns.
      for (int frame = 1; frame <= kMaxFrames; ++frame) {
        const bool welcome = engine.activeSceneIndex() == kWelcome;
        engine.Frame();
        if (welcome) {
          result.seconds = std::chrono::duration<double>(Clock::now() - t0).count();
          result.frames = frame;
          break;
        }
      }
    }
  }
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  return result;
}

double StartMinimal() {
  const auto t0 = Clock::now();
  if (!bench::MinimalSdlFrame()) return 0.0;
  return std::chrono::duration<double>(Clock::now() - t0).count();
}

// Seconds from spawn to exit of `argv`; negative when it could not be started or did not exit 0.
double RunProgram(const std::vector<std::string>& args) {
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // Their chatter would land in the figures' output.
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  const auto t0 = Clock::now();
  pid_t pid = 0;
  const int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) return -1.0;
  int status = 0;
  waitpid(pid, &status, 0);
  const double seconds = std::chrono::duration<double>(Clock::now() - t0).count();
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? seconds : -1.0;
}

void Report(benchmark::State& state, double gameSeconds, double minimalSeconds) {
  const double n = static_cast<double>(state.iterations());
  state.counters["game_ms"] = 1.0e3 * gameSeconds / n;
  state.counters["minimal_ms"] = 1.0e3 * minimalSeconds / n;
  state.counters["ratio"] = minimalSeconds > 0.0 ? gameSeconds / minimalSeconds : 0.0;
}

void StartupInProcess(benchmark::State& state) {
  const bool window = state.range(0) != 0;
  if (window && !g_display) {
    state.SkipWithError("no display and no Xvfb to start");
    return;
  }
  UseVideo(window);
  // The first start writes the progress file and warms the file cache; the measured ones are a
  // returning player's.
  if (StartGame(window).frames == 0 || StartMinimal() <= 0.0) {
    state.SkipWithError("the game or the minimal program did not present its frame");
    return;
  }
  double game = 0.0;
  double minimal = 0.0;
  int frames = 0;
  int i = 0;
  for (auto _ : state) {
    for (int k = 0; k < 2; ++k) {
      if ((k == 0) == ((i % 2) == 0)) {
        const GameStart start = StartGame(window);
        game += start.seconds;
        frames = start.frames;
      } else {
        minimal += StartMinimal();
      }
    }
    ++i;
  }
  Report(state, game, minimal);
  state.counters["frames"] = frames;
}
BENCHMARK(StartupInProcess)->Arg(0)->Arg(1)->Iterations(20)->Unit(benchmark::kMillisecond)->UseRealTime();

void StartupProcess(benchmark::State& state) {
  const bool window = state.range(0) != 0;
  // A first start ever: the pictures an earlier run kept on disk are removed before each start.
  const bool cold = state.range(1) != 0;
  const std::string cache = Data().path + "/cache";
  if (window && !g_display) {
    state.SkipWithError("no display and no Xvfb to start");
    return;
  }
  UseVideo(window);
  std::vector<std::string> game = {POLYLINK_BENCH_GAME, "--frames", "2", "--size", "1280x720",
                                   "--assets", AssetRoot(), "--data-dir", Data().path};
  if (!window) game.emplace_back("--headless");
  const std::vector<std::string> minimal = {POLYLINK_BENCH_MINIMAL_SDL};
  if (RunProgram(game) < 0.0 || RunProgram(minimal) < 0.0) {
    state.SkipWithError("the game or minimal_sdl did not run to a clean exit");
    return;
  }
  double gameSeconds = 0.0;
  double minimalSeconds = 0.0;
  int i = 0;
  for (auto _ : state) {
    for (int k = 0; k < 2; ++k) {
      if ((k == 0) == ((i % 2) == 0)) {
        if (cold) {
          std::error_code ec;
          std::filesystem::remove_all(cache, ec);
        }
        gameSeconds += RunProgram(game);
      } else {
        minimalSeconds += RunProgram(minimal);
      }
    }
    ++i;
  }
  Report(state, gameSeconds, minimalSeconds);
}
BENCHMARK(StartupProcess)->Args({0, 0})->Args({1, 0})->Args({1, 1})->Iterations(20)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  // The window cases need a display; without one, and without Xvfb, only the headless ones run.
  bench::OwnXServer server;
  g_display = !bench::EnsureDisplay(server).empty();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
