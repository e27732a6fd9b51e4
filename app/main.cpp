// polylink: reads the command line, picks the window or headless backends, registers the scenes,
// loads build index 0 and runs the frame loop.
#include <SDL.h>

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/devtools/DEV_Log.h"
#include "content/Scenes.h"
#include "engine/Engine.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/audio/AudioSystem.h"
#include "engine/platform/AssetFolder.h"
#include "engine/platform/InputRecorder.h"
#include "engine/platform/ScriptedInput.h"
#include "engine/platform/SdlEventInput.h"
#include "engine/platform/SdlWindow.h"
#include "engine/platform/SystemLocale.h"
#include "engine/render/RenderBackend.h"
#include "game/components/GCOMP_GameController.h"
#include "game/shared/Session.h"

#ifndef POLYLINK_VERSION
#define POLYLINK_VERSION "dev"
#endif

namespace {

constexpr int kExitOk = 0;
constexpr int kExitFailure = 1;
constexpr int kExitUsage = 2;
constexpr int kDefaultWidth = 1280;
constexpr int kDefaultHeight = 720;
// Sizes --size accepts.
constexpr int kMinSide = 64;
constexpr int kMaxSide = 8192;
constexpr int kWindowFrameRate = 60;

constexpr const char* kUsage =
    "Usage: polylink [options]\n"
    "  --data-dir DIR     keep the progress file in DIR (default: the per-user data folder)\n"
    "  --assets DIR       read the game's files from DIR\n"
    "  --headless         no window and no sound; fixed 1/60 s frames\n"
    "  --frames N         stop after N frames\n"
    "  --screenshot FILE  after the last frame, write it as a PNG file\n"
    "  --replay FILE      take the input from a replay script instead of the mouse and touch screen\n"
    "  --record FILE      write the input of the run to FILE as a replay script\n"
    "  --windowed         start in a window (the default)\n"
    "  --fullscreen       start fullscreen (F11 switches)\n"
    "  --size WxH         the window's size, or the frame's in a headless run (default 1280x720)\n"
    "  --dev-log          write the development log to standard error\n"
    "  --export-dir DIR   write level exports to DIR/xml and DIR/SVG (DIR must exist)\n"
    "  --level C L        after start-up, play level L of chapter C directly\n"
    "  --help             show this text\n"
    "  --version          show the version\n";

struct Options {
  std::string dataDir;
  std::string assets;
  std::string screenshot;
  std::string replay;
  std::string record;
  std::string exportDir;
  /// --level C L: the chapter and level ids.
  std::optional<std::pair<int, int>> level;
  std::int64_t frames = 0;
  int width = kDefaultWidth;
  int height = kDefaultHeight;
  bool headless = false;
  bool fullscreen = false;
  bool devLog = false;
  bool help = false;
  bool version = false;
};

bool WholeNumber(const std::string& text, int& out) {
  const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && ptr == text.data() + text.size();
}

// Accepts "--name value" and "--name=value"; false with a message on anything else.
bool ParseOptions(int argc, char** argv, Options& o, std::string& error) {
  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i];
    std::string_view inlineValue;
    bool hasInline = false;
    if (const auto eq = arg.find('='); arg.rfind("--", 0) == 0 && eq != std::string_view::npos) {
      inlineValue = arg.substr(eq + 1);
      arg = arg.substr(0, eq);
      hasInline = true;
    }
    auto value = [&](std::string& out) {
      if (hasInline) {
        out = std::string(inlineValue);
      } else if (i + 1 < argc) {
        out = argv[++i];
      } else {
        error = std::string(arg) + " needs a value";
        return false;
      }
      if (out.empty()) {
        error = std::string(arg) + " needs a value";
        return false;
      }
      return true;
    };
    auto flag = [&](bool& out) {
      if (hasInline) {
        error = std::string(arg) + " takes no value";
        return false;
      }
      out = true;
      return true;
    };
    bool windowed = false;
    bool ok = true;
    if (arg == "--data-dir") {
      ok = value(o.dataDir);
    } else if (arg == "--assets") {
      ok = value(o.assets);
    } else if (arg == "--screenshot") {
      ok = value(o.screenshot);
    } else if (arg == "--replay") {
      ok = value(o.replay);
    } else if (arg == "--record") {
      ok = value(o.record);
    } else if (arg == "--frames") {
      std::string n;
      ok = value(n);
      if (ok) {
        const auto [ptr, ec] = std::from_chars(n.data(), n.data() + n.size(), o.frames);
        if (ec != std::errc() || ptr != n.data() + n.size() || o.frames < 1) {
          error = "--frames needs a whole number from 1, not '" + n + "'";
          ok = false;
        }
      }
    } else if (arg == "--level") {
      std::string chapter;
      std::string level;
      ok = !hasInline && value(chapter) && value(level);
      int c = 0;
      int l = 0;
      if (ok && !(WholeNumber(chapter, c) && WholeNumber(level, l))) {
        error = "--level needs a chapter and a level id, whole numbers, not '" + chapter + " " + level + "'";
        ok = false;
      } else if (!ok && error.empty()) {
        error = "--level needs a chapter and a level id: --level C L";
      }
      if (ok) o.level = std::make_pair(c, l);
    } else if (arg == "--size") {
      std::string size;
      ok = value(size);
      const std::size_t x = size.find('x');
      if (ok && !(x != std::string::npos && WholeNumber(size.substr(0, x), o.width) &&
                  WholeNumber(size.substr(x + 1), o.height) && o.width >= kMinSide && o.height >= kMinSide &&
                  o.width <= kMaxSide && o.height <= kMaxSide)) {
        error = "--size needs WIDTHxHEIGHT in pixels from " + std::to_string(kMinSide) + " to " + std::to_string(kMaxSide) +
                ", not '" + size + "'";
        ok = false;
      }
    } else if (arg == "--export-dir") {
      ok = value(o.exportDir);
    } else if (arg == "--headless") {
      ok = flag(o.headless);
    } else if (arg == "--windowed") {
      ok = flag(windowed);
      if (ok) o.fullscreen = false;
    } else if (arg == "--fullscreen") {
      ok = flag(o.fullscreen);
    } else if (arg == "--dev-log") {
      ok = flag(o.devLog);
    } else if (arg == "--help" || arg == "-h") {
      ok = flag(o.help);
    } else if (arg == "--version") {
      ok = flag(o.version);
    } else {
      error = "unknown option '" + std::string(argv[i]) + "'";
      ok = false;
    }
    if (!ok) return false;
  }
  return true;
}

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

int Run(const Options& o) {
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
    std::fprintf(stderr, "polylink: SDL start-up failed: %s\n", SDL_GetError());
    return kExitFailure;
  }

  std::string dataDir = o.dataDir;
  if (dataDir.empty()) {
    dataDir = engine::DefaultDataFolder();
  } else {
    std::error_code ec;
    std::filesystem::create_directories(dataDir, ec);
    if (!std::filesystem::is_directory(dataDir, ec)) {
      std::fprintf(stderr, "polylink: cannot use data folder %s\n", dataDir.c_str());
      return kExitFailure;
    }
  }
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
  engine::Engine engine(options);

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
      engine::DebugLog("No sound: " + audioError);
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
    replay = script.get();
    input = std::make_unique<ReplayInput>(std::move(script));
  } else {
    // Headless runs still drain SDL's queue so that Ctrl-C (SDL_QUIT) ends them.
    input = std::make_unique<engine::SdlEventInput>(!o.headless);
  }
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
  engine.SetSceneLoadedCallback([](const engine::Scene& scene) {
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
  content::RegisterScenes(engine, std::move(startUp));
  if (!engine.LoadSceneNow(0)) {
    std::fprintf(stderr, "polylink: no start-up scene\n");
    return kExitFailure;
  }
  engine.Run(o.frames);
  if (!levelError.empty()) {
    std::fprintf(stderr, "polylink: --level %d %d: %s\n", o.level->first, o.level->second, levelError.c_str());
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
  return result;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  std::string error;
  if (!ParseOptions(argc, argv, options, error)) {
    std::fprintf(stderr, "polylink: %s\n%s", error.c_str(), kUsage);
    return kExitUsage;
  }
  if (options.help) {
    std::fputs(kUsage, stdout);
    return kExitOk;
  }
  if (options.version) {
    std::printf("polylink %s\n", POLYLINK_VERSION);
    return kExitOk;
  }
  return Run(options);
}
