// polylink: reads the command line (app/CommandLine), picks the window or headless backends,
// registers the scenes, loads build index 0 and runs the frame loop.
#include <SDL.h>

#include <malloc.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include "app/CommandLine.h"
#include "app/Locator.h"
#include "common/devtools/DEV_Log.h"
#include "content/Scenes.h"
#include "engine/Engine.h"
#include "engine/Files.h"
#include "engine/GameObject.h"
#include "engine/render/RasterCache.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/audio/AudioSystem.h"
#include "engine/platform/AssetFolder.h"
#include "engine/platform/FolderLock.h"
#include "engine/platform/InputRecorder.h"
#include "engine/platform/ScriptedInput.h"
#include "engine/platform/SdlEventInput.h"
#include "engine/platform/SdlWindow.h"
#include "engine/platform/SystemLocale.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/TextMesh.h"
#include "game/components/GCOMP_GameController.h"
#include "game/constants/Settings.h"
#include "game/shared/LevelFile.h"
#include "game/shared/Methods.h"
#include "game/shared/Puzzles.h"
#include "game/shared/Session.h"

#ifndef POLYLINK_VERSION
#define POLYLINK_VERSION "dev"
#endif

namespace {

constexpr int kExitOk = 0;
constexpr int kExitFailure = 1;
constexpr int kExitUsage = 2;
// Start-up failed and the run ended on the error screen.
constexpr int kExitStartUpFailed = 3;
constexpr int kWindowFrameRate = 60;

// The "assets" folder beside the program (a build tree, a portable copy), else the installed share
// folder beside its bin folder, else the build tree it was compiled in.
std::string DefaultAssets() {
  std::vector<std::string> extra;
#ifdef POLYLINK_DEFAULT_ASSETS
  extra.emplace_back(POLYLINK_DEFAULT_ASSETS);
#endif
  std::string folder = engine::FindAssetFolder(engine::ProgramFolder(), extra);
  // None holds the game: the usual place, so the error screen names a path that makes sense.
  if (folder.empty()) folder = engine::ProgramFolder() + "/assets";
  return folder;
}

// Why a file could not be written at `path`, or empty when it can (as far as can be told without
// making it). Checked before the first frame: a run that fails to save what it was asked for only at
// its end has wasted the whole run.
std::string WriteProblem(const std::string& path) {
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::path file(path);
  if (fs::is_directory(file, ec)) return "it is a folder";
  fs::path folder = file.parent_path();
  if (folder.empty()) folder = ".";
  if (!fs::exists(folder, ec)) return "the folder " + folder.string() + " does not exist";
  if (!fs::is_directory(folder, ec)) return folder.string() + " is not a folder";
  if (fs::exists(file, ec)) {
    if (access(path.c_str(), W_OK) != 0) return std::string(std::strerror(errno));
  } else if (access(folder.c_str(), W_OK | X_OK) != 0) {
    return "the folder " + folder.string() + " is not writable: " + std::strerror(errno);
  }
  return {};
}

// A replay without a quit line runs for as long as the run is allowed frames.
bool HasQuit(const engine::ScriptedInput& script) {
  for (const engine::ScriptedInput::Event& e : script.events()) {
    if (e.kind == engine::ScriptedInput::Kind::Quit) return true;
  }
  return false;
}

// A different seed on every launch, so the tips and the like do not repeat from one game to the next.
std::uint64_t ClockSeed() {
  const auto now = std::chrono::system_clock::now().time_since_epoch();
  return static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()) ^
         (static_cast<std::uint64_t>(getpid()) << 32);
}

// The start-up component of the active scene when it is showing the error screen.
const game::GCOMP_GameController* FailedStartUp(const engine::Engine& engine) {
  const engine::Scene* scene = engine.activeScene();
  if (scene == nullptr) return nullptr;
  const auto* controller = scene->FindObjectOfType<game::GCOMP_GameController>();
  return controller != nullptr && controller->errorScreen() != nullptr ? controller : nullptr;
}

// Why this copy of the game cannot keep its progress in the folder it has tried to lock: another
// copy holds it, it cannot be opened, or it holds no progress file and none can be made there (a
// folder that can only be read still plays the progress it holds; its saves fail).
std::optional<game::GCOMP_GameController::FolderProblem> DataFolderProblem(const engine::FolderLock& lock) {
  using Outcome = engine::FolderLock::Outcome;
  game::GCOMP_GameController::FolderProblem problem;
  // The screen names the folder in full: a player did not type the relative path a script gave.
  std::error_code ec;
  const std::filesystem::path absolute = std::filesystem::absolute(lock.folder(), ec);
  problem.folder = ec ? lock.folder() : absolute.lexically_normal().string();
  if (lock.outcome() == Outcome::InUse) {
    problem.inUse = true;
    return problem;
  }
  if (lock.outcome() == Outcome::NoFolder) {
    problem.reason = lock.reason();
    return problem;
  }
  const std::string progress = game::Settings::ProgressDataFilePath(engine::DataFolder(lock.folder()));
  if (engine::FileExists(progress)) return std::nullopt;
  problem.reason = engine::AtomicWriteProblem(progress);
  if (problem.reason.empty()) return std::nullopt;
  return problem;
}

// The start-up screen that ends the run: the error screen, or the folder screen.
bool StartUpStopped(const engine::Engine& engine) {
  const engine::Scene* scene = engine.activeScene();
  if (scene == nullptr) return false;
  const auto* controller = scene->FindObjectOfType<game::GCOMP_GameController>();
  return controller != nullptr && (controller->errorScreen() != nullptr || controller->folderScreen() != nullptr);
}

// The error screen (and the folder screen) waits for the player to close the game. A run with a
// frame limit belongs to a script, which has nobody to close it, so that run ends as soon as the
// screen shows, unless the replay still has input to give it (R restores a saved copy of the
// progress from there).
class StartUpWatch final : public engine::InputSource {
 public:
  StartUpWatch(std::unique_ptr<engine::InputSource> inner, const engine::ScriptedInput* replay)
      : inner_(std::move(inner)), replay_(replay) {}
  void Pump(engine::Engine& engine, engine::Input& input) override {
    inner_->Pump(engine, input);
    if ((replay_ == nullptr || replay_->pending() == 0) && StartUpStopped(engine)) engine.Quit();
  }

 private:
  std::unique_ptr<engine::InputSource> inner_;
  const engine::ScriptedInput* replay_;
};

// The window's event pump keeps quit, resize and F11 working while a replay supplies the input.
class ReplayInput final : public engine::InputSource {
 public:
  explicit ReplayInput(std::unique_ptr<engine::ScriptedInput> script) : window_(false), script_(std::move(script)) {}
  void Pump(engine::Engine& engine, engine::Input& input) override {
    window_.Pump(engine, input);
    script_->Pump(engine, input);
  }

 private:
  engine::SdlEventInput window_;
  std::unique_ptr<engine::ScriptedInput> script_;
};

// SDL_Init / SDL_Quit.
class SdlSession {
 public:
  explicit SdlSession(Uint32 flags) : ok_(SDL_Init(flags) == 0) {}
  ~SdlSession() { SDL_Quit(); }
  SdlSession(const SdlSession&) = delete;
  SdlSession& operator=(const SdlSession&) = delete;
  bool ok() const { return ok_; }

 private:
  bool ok_;
};

int Run(const app::Options& o) {
  // Nobody can close a headless run, and nothing but its frames would ever end it.
  if (o.headless && o.frames == 0 && o.replay.empty()) {
    std::fprintf(stderr, "polylink: a --headless run needs an end: --frames N, or a --replay with a quit line\n");
    return kExitUsage;
  }
  for (const auto& [option, path] : {std::pair{"--screenshot", &o.screenshot}, std::pair{"--record", &o.record}}) {
    if (path->empty()) continue;
    if (const std::string problem = WriteProblem(*path); !problem.empty()) {
      std::fprintf(stderr, "polylink: %s: cannot write %s: %s\n", option, path->c_str(), problem.c_str());
      return kExitFailure;
    }
  }
  if (o.headless) {
    // Explicitly, whatever the environment says: a headless run must never open a window or device.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    // With a display named, SDL's start-up asks D-Bus for a session bus, which libdbus may try to
    // start through X11; nothing headless needs either.
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
  }
  if (o.devLog) common::DEV_Log::SetForcedOn(true);

  engine::AskForHighDensityPixels();
  // Video and events only: audio is opened by the mixer backend, and the game controller subsystem
  // (which can take seconds to scan devices) is never touched.
  SdlSession sdl(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  if (!sdl.ok()) {
    if (!o.headless) {
      std::fprintf(stderr, "polylink: no display to open a window on (%s); --headless runs without one\n", SDL_GetError());
    } else {
      std::fprintf(stderr, "polylink: SDL start-up failed: %s\n", SDL_GetError());
    }
    return kExitFailure;
  }
  // Without a display SDL settles for a window nobody can see, and the run would look like a success.
  if (!o.headless) {
    const char* driver = SDL_GetCurrentVideoDriver();
    const std::string_view name = driver != nullptr ? driver : "";
    if (name.empty() || name == "offscreen" || name == "dummy") {
      std::fprintf(stderr, "polylink: no display to open a window on (set DISPLAY or WAYLAND_DISPLAY); --headless runs without one\n");
      return kExitFailure;
    }
  }

  std::string dataDir = o.dataDir;
  if (dataDir.empty()) {
    dataDir = engine::DefaultDataFolder();
    if (dataDir.empty()) {
      std::fprintf(stderr, "polylink: the system names no data folder (%s); --data-dir DIR names one\n", SDL_GetError());
      return kExitFailure;
    }
  } else {
    // A folder that cannot be made shows as one that cannot be opened, with the reason, below.
    std::error_code ec;
    std::filesystem::create_directories(dataDir, ec);
  }
  // One copy of the game per data folder, held for the whole run and taken before anything reads
  // the folder: two copies saving their own profiles would undo each other's progress.
  auto folderLock = std::make_shared<const engine::FolderLock>(engine::FolderLock::Take(dataDir));
  std::optional<game::GCOMP_GameController::FolderProblem> folderProblem = DataFolderProblem(*folderLock);
  if (folderProblem) {
    if (folderProblem->inUse) {
      std::fprintf(stderr, "polylink: the data folder %s is in use by another copy of the game\n", dataDir.c_str());
    } else {
      std::fprintf(stderr, "polylink: cannot use the data folder %s: %s\n", dataDir.c_str(), folderProblem->reason.c_str());
    }
    // A window says it to the player too, in the player's language, and waits to be closed.
    if (o.headless) return kExitFailure;
  } else if (folderLock->outcome() == engine::FolderLock::Outcome::Unsupported) {
    common::DEV_Log::Log("Start", "The data folder " + dataDir + " cannot be locked (" + folderLock->reason() +
                                      "); nothing keeps a second copy of the game off it");
  }
  // Large pictures rasterised once are kept in the data folder for the next start (the folder is
  // ours alone while the lock is held).
  if (!folderProblem) engine::RasterCache::SetFolder((std::filesystem::path(dataDir) / "cache" / "art").string());
  // The editor's exports go below this folder, which is never made for the author.
  if (!o.exportDir.empty()) game::Session::ExportFolder = o.exportDir;
  const std::string assets = o.assets.empty() ? DefaultAssets() : o.assets;
  // Which copy of the game's files a run reads: a build tree, a portable copy or an install.
  common::DEV_Log::Log("Start", "Game files from " + assets);

  engine::EngineOptions options;
  options.fixedDeltaTime = o.headless ? 1.0f / 60.0f : 0.0f;
  options.assetRoot = assets;
  options.dataFolder = dataDir;
  // A first start speaks the system's language; headless runs stay the same on every machine.
  if (!o.headless) options.preferredLanguages = engine::PreferredLanguages();
  // Headless runs keep the engine's fixed seed, so a test sees the same run every time.
  if (o.seed) {
    options.seed = *o.seed;
  } else if (!o.headless) {
    options.seed = ClockSeed();
  }
  // The seed of a run that went wrong repeats it with --seed.
  common::DEV_Log::Log("Start", "Random seed " + std::to_string(options.seed));
  engine::Engine engine(options);
  engine.dataFolder().KeepLock(folderLock);

  if (o.headless) {
    // The null renderer keeps no pixels; a screenshot needs the off-screen one.
    engine.SetRenderBackend(o.screenshot.empty() ? engine::CreateNullRenderBackend(o.width, o.height)
                                                 : engine::CreateSoftwareRenderBackend(o.width, o.height));
  } else {
    engine::WindowOptions window;
    window.width = o.width;
    window.height = o.height;
    window.fullscreen = o.fullscreen;
    // Only a screenshot reads frames back; the copy that keeping them costs is saved otherwise.
    window.keepFrames = !o.screenshot.empty();
    window.iconFile = assets + "/art/icon_256.png";
    window.minimumSide = 480;
    auto backend = engine::CreateWindowRenderBackend(window);
    if (!backend) {
      std::fprintf(stderr, "polylink: cannot open a window: %s\n", SDL_GetError());
      return kExitFailure;
    }
    engine.SetRenderBackend(std::move(backend));
    std::string audioError;
    if (auto mixer = engine::CreateMixerAudioBackend(&audioError)) {
      engine.SetAudioSystem(std::make_unique<engine::AudioSystem>(std::move(mixer)));
    } else {
      // A machine without sound is no fault of the run's: a line for the developer, not the player.
      common::DEV_Log::Log("Audio", "No sound: " + audioError);
    }
  }

  std::unique_ptr<engine::InputSource> input;
  // Kept to read, after the run, whether a name in the script found nothing to touch.
  const engine::ScriptedInput* replay = nullptr;
  if (!o.replay.empty()) {
    auto script = std::make_unique<engine::ScriptedInput>();
    std::string error;
    if (!script->LoadFile(o.replay, &error)) {
      std::fprintf(stderr, "polylink: %s\n", error.c_str());
      return kExitFailure;
    }
    if (o.headless && o.frames == 0 && !HasQuit(*script)) {
      std::fprintf(stderr, "polylink: a --headless run needs an end: %s has no quit line and there is no --frames N\n",
                   o.replay.c_str());
      return kExitUsage;
    }
    replay = script.get();
    input = std::make_unique<ReplayInput>(std::move(script));
  } else {
    // Headless runs still drain SDL's queue so that Ctrl-C (SDL_QUIT) ends them.
    input = std::make_unique<engine::SdlEventInput>(!o.headless);
  }
  // Owned by the engine through the input chain, which outlives every scene load.
  app::Locator* locator = nullptr;
  if (o.locate) {
    auto wrapped = std::make_unique<app::Locator>(std::move(input));
    locator = wrapped.get();
    input = std::move(wrapped);
  }
  // Inside the recorder, so a recording ends with the frame the watch stopped the run in.
  if (o.frames > 0) input = std::make_unique<StartUpWatch>(std::move(input), replay);
  engine::InputRecorder* recorder = nullptr;
  if (!o.record.empty()) {
    auto wrapped = std::make_unique<engine::InputRecorder>(std::move(input));
    recorder = wrapped.get();
    input = std::move(wrapped);
  }
  engine.SetInputSource(std::move(input));
  if (!o.headless) {
    // Until a scene asks for another rate; a window without vsync would otherwise spin.
    engine.SetTargetFrameRate(kWindowFrameRate);
  }

  // The development log names every scene as it loads, so a log shows the road a run took.
  engine.SetSceneLoadedCallback([locator](const engine::Scene& scene) {
    if (locator != nullptr) locator->SceneLoaded();
    common::DEV_Log::Log("Scene", "Loaded " + scene.name() + " (build index " + std::to_string(scene.buildIndex()) + ")");
  });
  // --level: start-up opens the level instead of the start scene; a level the game does not have
  // ends the run.
  std::string levelError;
  content::StartUpOptions startUp;
  if (o.level) {
    const auto [chapterId, levelId] = *o.level;
    startUp.levelToPlay = [chapterId, levelId](std::string& reason) {
      return game::GCOMP_GameController::PutLevelInPlay(chapterId, levelId, reason);
    };
    startUp.levelNotPlayable = [&engine, &levelError](const std::string& reason) {
      levelError = reason;
      engine.Quit();
    };
  }
  // --level-file: the same with a level read from an exported file; a file that is no level ends
  // the run before the game starts.
  if (!o.levelFile.empty()) {
    std::string why;
    std::optional<game::DTO_Level> level = game::LevelFile::ReadLevelFile(o.levelFile, why);
    if (!level) {
      std::fprintf(stderr, "polylink: --level-file %s: %s\n", o.levelFile.c_str(), why.c_str());
      return kExitUsage;
    }
    startUp.levelToPlay = [level = std::move(*level)](std::string& reason) { return game::LevelFile::PutInPlay(level, reason); };
    startUp.levelNotPlayable = [&engine, &levelError](const std::string& reason) {
      levelError = reason;
      engine.Quit();
    };
  }
  // --puzzle: a share code, today's puzzle or a fresh one from the run's seeded generator; a code
  // that does not read ends the run before the game starts.
  if (!o.puzzle.empty()) {
    std::string why;
    std::optional<levels::PuzzleCode> code;
    std::optional<levels::PuzzleDate> daily;
    if (o.puzzle == "daily") {
      daily = game::Puzzles::Today(why);
      if (daily) code = levels::PuzzleCode::Daily(*daily);
    } else if (o.puzzle.rfind("random:", 0) == 0) {
      const std::string size = o.puzzle.substr(7);
      if (size.size() == 1 && levels::PuzzleSizeOfLetter(size[0])) {
        code = levels::PuzzleCode::Fresh(*levels::PuzzleSizeOfLetter(size[0]), engine.random().Bits32());
      } else {
        why = "random: needs a size, S, M or L, not '" + size + "'";
      }
    } else {
      code = levels::PuzzleCode::Parse(o.puzzle, why);
    }
    if (!code) {
      std::fprintf(stderr, "polylink: --puzzle %s: %s\n", o.puzzle.c_str(), why.c_str());
      return kExitUsage;
    }
    startUp.levelToPlay = [code = *code, daily](std::string& reason) { return game::Puzzles::PutInPlay(code, daily, reason); };
    startUp.levelNotPlayable = [&engine, &levelError](const std::string& reason) {
      levelError = reason;
      engine.Quit();
    };
  }
  startUp.unusableFolder = folderProblem;
  content::RegisterScenes(engine, std::move(startUp));
  if (!engine.LoadSceneNow(0)) {
    std::fprintf(stderr, "polylink: no start-up scene\n");
    return kExitFailure;
  }
  engine.Run(o.frames);
  if (!levelError.empty()) {
    if (o.level) {
      std::fprintf(stderr, "polylink: --level %d %d: %s\n", o.level->first, o.level->second, levelError.c_str());
    } else if (!o.puzzle.empty()) {
      std::fprintf(stderr, "polylink: --puzzle %s: %s\n", o.puzzle.c_str(), levelError.c_str());
    } else {
      std::fprintf(stderr, "polylink: --level-file %s: %s\n", o.levelFile.c_str(), levelError.c_str());
    }
    return kExitUsage;
  }

  int result = kExitOk;
  if (replay != nullptr && replay->failed()) {
    std::fprintf(stderr, "polylink: %s: %s\n", o.replay.c_str(), replay->error().c_str());
    result = kExitFailure;
  }
  if (recorder != nullptr && !recorder->Save(o.record)) result = kExitFailure;
  if (!o.screenshot.empty() && !engine.renderer().SaveScreenshot(o.screenshot)) {
    std::fprintf(stderr, "polylink: could not write the screenshot %s\n", o.screenshot.c_str());
    result = kExitFailure;
  }
  // The folder screen has told the player; the run did not do what it was asked.
  if (folderProblem) return kExitFailure;
  if (const game::GCOMP_GameController* failed = FailedStartUp(engine); failed != nullptr && result == kExitOk) {
    // With no font the screen shows nothing, and standard error is the only place the code can be read.
    const auto* text = failed->errorScreen()->GetComponent<engine::TextMesh>();
    if (text == nullptr || !text->font()) {
      std::fprintf(stderr, "polylink: start-up failed: %s [%s] (no usable font in %s/fonts to show it on the error screen)\n",
                   failed->errorMessage().c_str(), failed->errorCode().c_str(), assets.c_str());
    }
    result = kExitStartUpFailed;
  }
  // Each failed save has said why on standard error as it happened; the status says that the
  // player's progress on disk is behind what they played.
  if (game::Session::FailedSaves > 0 && result == kExitOk) result = kExitFailure;
  return result;
}

}  // namespace

int main(int argc, char** argv) {
#ifdef __GLIBC__
  // Pictures (hundreds of kilobytes to megabytes each) always get pages of their own, handed back
  // to the system when they are freed: glibc otherwise raises this threshold after the first such
  // free and serves later pictures from the heap, which keeps the pages of those freed.
  mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
  app::Options options;
  std::string error;
  if (!app::ParseOptions(argc, argv, options, error)) {
    std::fprintf(stderr, "polylink: %s\n%s", error.c_str(), app::UsageText().c_str());
    return kExitUsage;
  }
  if (options.help) {
    std::fputs(app::UsageText().c_str(), stdout);
    return kExitOk;
  }
  if (options.version) {
    std::printf("polylink %s\n", POLYLINK_VERSION);
    return kExitOk;
  }
  return Run(options);
}
