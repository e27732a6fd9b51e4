// The runtime: owns the clock, input, audio, the render backend, the files and the active scene,
// and runs the frame in its fixed order.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/Files.h"
#include "engine/FrameClock.h"
#include "engine/Input.h"
#include "engine/Time.h"

namespace engine {

class Scene;
class Engine;
class AudioSystem;
class RenderBackend;

/// Builds one scene: creates its objects and sets their fields. The engine wakes them afterwards.
using SceneBuilder = std::function<void(Scene& scene)>;

/// Feeds one frame of input; called right after Input::BeginFrame.
class InputSource {
 public:
  virtual ~InputSource() = default;
  virtual void Pump(Engine& engine, Input& input) = 0;
};

/// A seeded uniform pseudo-random generator.
class Random {
 public:
  explicit Random(std::uint64_t seed = 5489u) : gen_(seed) {}
  void Seed(std::uint64_t seed) { gen_.seed(seed); }
  /// Uniform in [min, max].
  float Range(float min, float max);
  /// Uniform integer in [min, max) as the usual game-engine call does; min when max <= min.
  int Range(int min, int max);
  /// 32 uniform bits, such as the seed of a generator of its own.
  std::uint32_t Bits32();

 private:
  std::mt19937_64 gen_;
};

struct EngineOptions {
  /// Fixed frame length in seconds; 0 measures real time.
  float fixedDeltaTime = 0.0f;
  std::string assetRoot;
  std::string dataFolder;
  std::uint64_t seed = 5489u;
  /// The player's languages, most wanted first, as lower-case codes ("es", "zh"); the game reads
  /// them on a first start. Empty: no preference (tests stay the same on every machine).
  std::vector<std::string> preferredLanguages;
};

class Engine {
 public:
  explicit Engine(EngineOptions options = {});
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // --- scenes -------------------------------------------------------------------------------------
  /// Registers the builder of a build index (0 or more; a negative index is logged and ignored).
  void RegisterScene(int buildIndex, std::string name, SceneBuilder builder);
  /// The highest registered build index + 1 (0 with none): indices below it may still lack a
  /// builder while the game is being put together.
  int sceneCountInBuildSettings() const { return registry_.empty() ? 0 : registry_.rbegin()->first + 1; }
  bool HasScene(int buildIndex) const { return registry_.count(buildIndex) != 0; }
  /// Replaces the scene at the end of the frame. An unknown index is logged and ignored.
  void LoadScene(int buildIndex);
  /// Replaces the scene now (start-up and tests). Called from inside a frame, a scene build or a
  /// replacement it acts as LoadScene, since the running code belongs to the scene it would delete.
  /// False for an unknown index.
  bool LoadSceneNow(int buildIndex);
  /// Replaces the scene now with one made by `builder` (tests and tools).
  Scene& LoadSceneNow(std::string name, const SceneBuilder& builder, int buildIndex = -1);
  Scene* activeScene() const { return scene_.get(); }
  int activeSceneIndex() const;
  /// Called after every scene load, once the new scene is built and awake (the development log
  /// names the scenes through it; the engine itself knows no such log). Empty: nothing is called.
  void SetSceneLoadedCallback(std::function<void(const Scene&)> callback) { sceneLoaded_ = std::move(callback); }

  // --- the frame --------------------------------------------------------------------------------
  /// Runs one frame: time, input, physics, start, update, routines, late update, render, end-of-frame
  /// routines, destruction and a requested scene load.
  void Frame();
  /// Runs frames until Quit() or, when `maxFrames` > 0, that many frames.
  void Run(std::int64_t maxFrames = 0);
  void Quit() { quit_ = true; }
  bool quitRequested() const { return quit_; }
  /// -1 asks for the platform default (vsync in a window). With a rate and real-time frames, Run
  /// sleeps what is left of each frame's share of the second, so a renderer whose present does not
  /// wait for the display (a virtual screen, a minimised window) still runs at that rate.
  void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }
  int targetFrameRate() const { return targetFrameRate_; }

  // --- services ---------------------------------------------------------------------------------
  Time& time() { return time_; }
  Input& input() { return input_; }
  AudioSystem& audio() { return *audio_; }
  RenderBackend& renderer() { return *renderer_; }
  TextAssets& assets() { return assets_; }
  DataFolder& dataFolder() { return dataFolder_; }
  Random& random() { return random_; }

  void SetRenderBackend(std::unique_ptr<RenderBackend> backend);
  void SetAudioSystem(std::unique_ptr<AudioSystem> audio);
  void SetInputSource(std::unique_ptr<InputSource> source);
  InputSource* inputSource() const { return inputSource_.get(); }
  /// Frame length: 0 measures real time.
  void SetFixedDeltaTime(float dt) { options_.fixedDeltaTime = dt; }
  /// The clock that real-time frames are measured and paced by (the system's by default); null is
  /// ignored.
  void SetFrameClock(std::unique_ptr<FrameClock> clock);
  const std::vector<std::string>& preferredLanguages() const { return options_.preferredLanguages; }

 private:
  struct SceneEntry {
    std::string name;
    SceneBuilder builder;
  };
  void AdvanceClock();
  void StepPhysics();
  void ReplaceScene(int buildIndex, const std::string& name, const SceneBuilder& builder);
  /// Code of the current scene is on the stack (a frame, a build or a replacement runs).
  bool SceneInUse() const;
  void Pace();

  EngineOptions options_;
  Time time_;
  Input input_;
  Random random_;
  TextAssets assets_;
  DataFolder dataFolder_;
  std::unique_ptr<AudioSystem> audio_;
  std::unique_ptr<RenderBackend> renderer_;
  std::unique_ptr<InputSource> inputSource_;
  std::map<int, SceneEntry> registry_;
  std::function<void(const Scene&)> sceneLoaded_;
  std::unique_ptr<Scene> scene_;
  int pendingLoad_ = -1;
  bool hasPendingLoad_ = false;
  bool quit_ = false;
  bool inFrame_ = false;
  bool replacing_ = false;
  int targetFrameRate_ = -1;
  double physicsAccumulator_ = 0.0;
  std::unique_ptr<FrameClock> clock_;
  /// When the current frame began, on clock_; none before the first frame.
  double frameStartedAt_ = 0.0;
  bool hasFrameStart_ = false;
  /// When the next frame is due while frames are paced; none after an unpaced frame.
  double nextFrameAt_ = 0.0;
  bool hasNextFrame_ = false;
};

}  // namespace engine
