// Figures of memory: the peak resident set (the kernel's ru_maxrss of the process) of the real game
// binary through whole play sessions, driven by replay scripts that address the scenes' objects by
// name as a player touches them, each run on a fresh data folder. Headless runs draw off-screen
// (the software renderer, as for a screenshot: every picture is rasterised as in a window).
//  - SessionPeakMemory/0: minimal_sdl, the SDL program that opens a window and presents one frame
//    (the yardstick of the start-up figures).
//  - SessionPeakMemory/1: start-up to the welcome scene's first frame (--frames 2).
//  - SessionPeakMemory/2: a menu session: welcome, play, the first card won (its nodes dragged to
//    their places in the game data and joined), the completion scene, the level selection, the
//    second card quick-saved, continued from the welcome scene and left through its exit dialog,
//    back to the welcome scene, the options and back, the level editor and out, quit.
//  - .../1 (second argument): the same in a real window on X (an Xvfb of the run's own when there is
//    no display), where the frames are paced at 60 a second: the menu session takes its 39 seconds.
//  - third argument 1: a returning player's run: the data folder starts with the large pictures an
//    earlier run of the same session kept on disk (cache/art), and nothing else; 0, a first run.
// Counters: peak_mb; vs_minimal = peak / minimal_sdl's peak in the same mode; frames = the replay's
// length; scenes = the scene loads the run's development log names, and the label lists them, so a
// session that went astray shows it.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <stdlib.h>  // mkdtemp
#include <sys/resource.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "bench/BenchFiles.h"
#include "bench/XServer.h"
#include "engine/Files.h"
#include "game/records/DTO_Game.h"
#include "game/shared/PersistentData.h"
#include "game/shared/Session.h"

extern char** environ;

namespace {

using bench::AssetRoot;
using bench::ScratchFolder;

bool g_display = false;
double g_minimalPeakMb[2] = {0.0, 0.0};



// A replay script written as the session goes: every line at the running frame, then a wait.
class Replay {
 public:
  /// `line` at the current frame, then `wait` frames before the next.
  void At(const std::string& line, int wait) {
    text_ << frame_ << " " << line << "\n";
    frame_ += wait;
  }
  void Tap(const std::string& name, int wait) { At("tap " + name, wait); }
  /// A node taken to a world point; a node is grabbed by a hold, and slides a little after.
  void DragTo(int id, float x, float y) { At("dragto Node " + std::to_string(id) + " " + Number(x) + " " + Number(y) + " 20", 45); }
  /// The level's solution laid out and joined as a player does: every node dragged to its place,
  /// then each pair joined by grabbing one (a drag that ends where it is) and tapping the other.
  void Solve(const game::DTO_Level& level) {
    for (const game::DTO_Node& n : level.Nodes) DragTo(n.id, n.PosX, n.PosY);
    for (const game::DTO_Node& n : level.Nodes) {
      for (int other : n.NormalConnections) {
        if (other < n.id) continue;
        DragTo(n.id, n.PosX, n.PosY);
        Tap("Node " + std::to_string(other), 25);
      }
    }
  }
  std::string Finish() {
    At("quit", 0);
    return text_.str();
  }
  int frames() const { return frame_; }

 private:
  static std::string Number(float v) {
    std::ostringstream s;
    s << v;
    return s.str();
  }
  std::ostringstream text_;
  int frame_ = 10;
};

// Frames that the scene changes are given: the click, the curtain, the load; the level selection
// also scrolls to its next card, the completion scene pops its medals in.
constexpr int kToMenu = 150;
constexpr int kToBoard = 120;
constexpr int kDialog = 40;
constexpr int kToCompletion = 240;

std::string MenuSession(const game::DTO_Game& data) {
  const game::DTO_Chapter& first = data.Chapters.front();
  Replay r;
  r.Tap("BTN_Play", kToMenu);
  r.Tap("Card C1L1", kToBoard);
  r.Tap("TutorialDialog/Close", kDialog);
  r.Solve(first.Levels.at(0));
  r.Tap("BTN_CheckWin", kToCompletion);
  r.Tap("BTN_Exit", kToMenu);
  r.Tap("Card C1L2", kToBoard);
  const game::DTO_Node& moved = first.Levels.at(1).Nodes.front();
  r.DragTo(moved.id, moved.PosX, moved.PosY + 2.0f);
  r.Tap("BTN_QuickSave", kDialog);
  r.Tap("QuickSaveDialog/Accept", kToMenu);
  r.Tap("BTN_Continue", kToBoard);
  r.Tap("BTN_Exit", kDialog);
  r.Tap("ExitDialog/Accept", kToMenu);
  r.Tap("BTN_Back", kToMenu);
  r.Tap("BTN_Options", kToMenu);
  r.Tap("BTN_Back", kToMenu);
  r.Tap("BTN_Editor", kToMenu);
  r.Tap("BTN_openexitdialog", kDialog);
  r.Tap("ExitDialog/Accept", kToMenu);
  return r.Finish();
}

struct RunResult {
  bool ok = false;
  double peakMb = 0.0;
  std::string log;
};

// Spawns `args`, its standard error into `logFile`, and waits for it with its resource usage.
RunResult Run(const std::vector<std::string>& args, const std::string& logFile) {
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, logFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  pid_t pid = 0;
  const int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  RunResult result;
  if (rc != 0) return result;
  int status = 0;
  rusage usage{};
  if (wait4(pid, &status, 0, &usage) != pid) return result;
  result.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  result.peakMb = static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
  result.log = engine::ReadTextFile(logFile).value_or("");
  return result;
}

// The scenes the development log says were loaded, in order: "Welcome Selection ...".
std::string ScenesLoaded(const std::string& log, int& count) {
  std::istringstream lines(log);
  std::string line;
  std::string road;
  count = 0;
  while (std::getline(lines, line)) {
    const std::size_t at = line.find("Loaded SCN_");
    if (at == std::string::npos) continue;
    const std::size_t from = at + 11;
    road += (road.empty() ? "" : " ") + line.substr(from, line.find(' ', from) - from);
    ++count;
  }
  return road;
}

void SessionPeakMemory(benchmark::State& state) {
  const int which = static_cast<int>(state.range(0));
  const bool window = state.range(1) != 0;
  const bool warm = state.range(2) != 0;
  if (window && !g_display) {
    state.SkipWithError("no display and no Xvfb to start");
    return;
  }
  if (window) {
    unsetenv("SDL_VIDEODRIVER");
  } else {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
  }
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  if (!game::PersistentData::LoadGameData(engine::TextAssets(AssetRoot())) || !game::Session::DTO_GameFromXML ||
      game::Session::DTO_GameFromXML->Chapters.empty()) {
    state.SkipWithError("the shipped game data did not load");
    return;
  }
  const game::DTO_Game& data = *game::Session::DTO_GameFromXML;

  ScratchFolder scratch;
  const std::string replayFile = scratch.path + "/session.replay";
  std::vector<std::string> args;
  int frames = 0;
  if (which == 0) {
    args = {POLYLINK_BENCH_MINIMAL_SDL};
  } else {
    args = {POLYLINK_BENCH_GAME, "--assets", AssetRoot(), "--data-dir", scratch.path + "/data", "--dev-log"};
    if (!window) {
      args.insert(args.end(), {"--headless", "--screenshot", scratch.path + "/last.png"});
    }
    std::string script;
    if (which == 1) {
      args.insert(args.end(), {"--frames", "2"});
      frames = 2;
    } else {
      script = MenuSession(data);
    }
    if (!script.empty()) {
      if (!engine::WriteTextFile(replayFile, script)) {
        state.SkipWithError("cannot write the replay");
        return;
      }
      args.insert(args.end(), {"--replay", replayFile});
      std::istringstream lines(script);
      std::string last;
      for (std::string line; std::getline(lines, line);) last = line;
      frames = std::atoi(last.c_str());
    }
  }

  if (warm) {
    // An earlier session in a data folder of its own leaves the pictures it rasterised on disk;
    // the measured one starts with a fresh data folder holding only those.
    std::vector<std::string> first = args;
    for (std::size_t i = 0; i + 1 < first.size(); ++i) {
      if (first[i] == "--data-dir") first[i + 1] = scratch.path + "/earlier";
    }
    if (!Run(first, scratch.path + "/earlier.log").ok) {
      state.SkipWithError("the earlier session did not end cleanly");
      return;
    }
    std::error_code ec;
    std::filesystem::create_directories(scratch.path + "/data", ec);
    std::filesystem::copy(scratch.path + "/earlier/cache", scratch.path + "/data/cache",
                          std::filesystem::copy_options::recursive, ec);
  }
  RunResult result;
  for (auto _ : state) result = Run(args, scratch.path + "/stderr.log");
  if (!result.ok) {
    state.SkipWithError(("the run did not end cleanly: " + result.log.substr(0, 400)).c_str());
    return;
  }
  if (which == 0) g_minimalPeakMb[window ? 1 : 0] = result.peakMb;
  int scenes = 0;
  state.SetLabel(ScenesLoaded(result.log, scenes));
  state.counters["peak_mb"] = result.peakMb;
  const double minimal = g_minimalPeakMb[window ? 1 : 0];
  state.counters["vs_minimal"] = minimal > 0.0 ? result.peakMb / minimal : 0.0;
  state.counters["frames"] = frames;
  state.counters["scenes"] = scenes;
}
BENCHMARK(SessionPeakMemory)
    ->Args({0, 0, 0})
    ->Args({1, 0, 0})
    ->Args({1, 0, 1})
    ->Args({2, 0, 0})
    ->Args({2, 0, 1})
    ->Args({0, 1, 0})
    ->Args({1, 1, 0})
    ->Args({1, 1, 1})
    ->Args({2, 1, 0})
    ->Args({2, 1, 1})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  bench::OwnXServer server;
  g_display = !bench::EnsureDisplay(server).empty();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
