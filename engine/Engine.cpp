#include "engine/Engine.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/audio/AudioSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/RenderBackend.h"

namespace engine {

namespace {
constexpr int kMaxPhysicsStepsPerFrame = 5;
constexpr float kMaxDeltaTime = 1.0f / 3.0f;
}  // namespace

float Random::Range(float min, float max) {
  if (max <= min) return min;
  std::uniform_real_distribution<float> d(min, max);
  return d(gen_);
}

int Random::Range(int min, int max) {
  if (max <= min) return min;
  std::uniform_int_distribution<int> d(min, max - 1);
  return d(gen_);
}

std::uint32_t Random::Bits32() { return static_cast<std::uint32_t>(gen_() >> 32); }

Engine::Engine(EngineOptions options)
    : options_(std::move(options)),
      random_(options_.seed),
      assets_(options_.assetRoot),
      dataFolder_(options_.dataFolder),
      audio_(std::make_unique<AudioSystem>()),
      renderer_(CreateNullRenderBackend(1280, 720)),
      clock_(CreateSystemFrameClock()) {}

Engine::~Engine() {
  // Objects first: their components still talk to the audio and render services while they go.
  // A load they request on the way out is left undone.
  replacing_ = true;
  scene_.reset();
}

void Engine::RegisterScene(int buildIndex, std::string name, SceneBuilder builder) {
  if (buildIndex < 0) {
    DebugLog("Scene " + name + " has a negative build index " + std::to_string(buildIndex) + "; not registered.");
    return;
  }
  registry_[buildIndex] = SceneEntry{std::move(name), std::move(builder)};
}

void Engine::LoadScene(int buildIndex) {
  if (!HasScene(buildIndex)) {
    DebugLog("Scene with build index " + std::to_string(buildIndex) + " is not in the build; not loaded.");
    return;
  }
  pendingLoad_ = buildIndex;
  hasPendingLoad_ = true;
}

bool Engine::LoadSceneNow(int buildIndex) {
  auto it = registry_.find(buildIndex);
  if (it == registry_.end()) {
    DebugLog("Scene with build index " + std::to_string(buildIndex) + " is not in the build; not loaded.");
    return false;
  }
  if (SceneInUse()) {
    // Replacing the scene now would delete the objects whose code is running; wait for the frame.
    LoadScene(buildIndex);
    return true;
  }
  ReplaceScene(buildIndex, it->second.name, it->second.builder);
  return true;
}

Scene& Engine::LoadSceneNow(std::string name, const SceneBuilder& builder, int buildIndex) {
  ReplaceScene(buildIndex, name, builder);
  return *scene_;
}

int Engine::activeSceneIndex() const { return scene_ ? scene_->buildIndex() : -1; }

bool Engine::SceneInUse() const { return inFrame_ || replacing_ || (scene_ && scene_->building()); }

void Engine::ReplaceScene(int buildIndex, const std::string& name, const SceneBuilder& builder) {
  replacing_ = true;
  scene_.reset();
  scene_ = std::make_unique<Scene>(*this, buildIndex, name);
  scene_->routines().SetClock(time_.frameCount, time_.time);
  physicsAccumulator_ = 0.0;
  scene_->BeginBuild();
  if (builder) builder(*scene_);
  scene_->EndBuild();
  // Still replacing: a load asked for from the callback waits for the end of the frame.
  if (sceneLoaded_) sceneLoaded_(*scene_);
  replacing_ = false;
}

void Engine::SetRenderBackend(std::unique_ptr<RenderBackend> backend) {
  if (backend) renderer_ = std::move(backend);
}

void Engine::SetAudioSystem(std::unique_ptr<AudioSystem> audio) {
  if (audio) audio_ = std::move(audio);
}

void Engine::SetInputSource(std::unique_ptr<InputSource> source) { inputSource_ = std::move(source); }

void Engine::SetFrameClock(std::unique_ptr<FrameClock> clock) {
  if (!clock) return;
  clock_ = std::move(clock);
  // Readings of another clock mean nothing on this one.
  hasFrameStart_ = false;
  hasNextFrame_ = false;
}

void Engine::AdvanceClock() {
  float real = 0.0f;
  const double now = clock_->Now();
  if (hasFrameStart_) real = static_cast<float>(std::max(now - frameStartedAt_, 0.0));
  frameStartedAt_ = now;
  hasFrameStart_ = true;
  const float unscaled = options_.fixedDeltaTime > 0.0f ? options_.fixedDeltaTime : std::min(real, kMaxDeltaTime);
  time_.unscaledDeltaTime = unscaled;
  time_.unscaledTime += unscaled;
  time_.deltaTime = unscaled * time_.timeScale;
  time_.time += time_.deltaTime;
  ++time_.frameCount;
}

void Engine::StepPhysics() {
  physicsAccumulator_ += time_.deltaTime;
  int steps = 0;
  const double fixed = time_.fixedDeltaTime;
  while (physicsAccumulator_ + 1e-9 >= fixed && steps < kMaxPhysicsStepsPerFrame) {
    scene_->physics().Step(time_.fixedDeltaTime);
    physicsAccumulator_ -= fixed;
    ++steps;
  }
  // A long stall is dropped rather than replayed later in a burst.
  if (steps == kMaxPhysicsStepsPerFrame && physicsAccumulator_ > fixed) physicsAccumulator_ = 0.0;
}

void Engine::Frame() {
  inFrame_ = true;
  AdvanceClock();
  input_.BeginFrame();
  if (inputSource_) inputSource_->Pump(*this, input_);
  if (scene_) {
    Scene& s = *scene_;
    s.routines().SetClock(time_.frameCount, time_.time);
    StepPhysics();
    s.RunStart();
    s.RunUpdate();
    s.routines().RunFrameStep();
    s.RunLateUpdate();
    audio_->Update(time_.deltaTime);
    renderer_->Render(s);
    s.routines().RunEndOfFrameStep();
    s.RunDestruction();
  } else {
    audio_->Update(time_.deltaTime);
  }
  inFrame_ = false;
  if (hasPendingLoad_) {
    hasPendingLoad_ = false;
    LoadSceneNow(pendingLoad_);
  }
}

void Engine::Pace() {
  // Fixed frames (tests, headless runs) go as fast as they can; -1 leaves pacing to vsync.
  if (options_.fixedDeltaTime > 0.0f || targetFrameRate_ <= 0) {
    hasNextFrame_ = false;
    return;
  }
  const double budget = 1.0 / targetFrameRate_;
  const double now = clock_->Now();
  // Each frame is due one budget after the previous one was, not after the previous one ended, so
  // a sleep that comes back early or late is made up by the next one instead of drifting the rate.
  // A frame that ran more than a budget late starts the schedule afresh: frames after a stall are
  // not rushed to catch up.
  if (hasNextFrame_ && now - nextFrameAt_ <= budget) {
    nextFrameAt_ += budget;
  } else {
    nextFrameAt_ = frameStartedAt_ + budget;
  }
  hasNextFrame_ = true;
  if (nextFrameAt_ > now) clock_->Sleep(nextFrameAt_ - now);
}

void Engine::Run(std::int64_t maxFrames) {
  std::int64_t n = 0;
  while (!quit_ && (maxFrames <= 0 || n < maxFrames)) {
    Frame();
    ++n;
    Pace();
  }
}

}  // namespace engine
