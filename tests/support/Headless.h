// The one headless fixture of the suites: an engine with fixed 1/60 s frames and the null renderer
// and audio, the build's asset folder (real art, data and fonts) and a fresh temporary data
// folder. Layer fixtures derive from it and reset the sessions of their layer around each test.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <utility>

#include "engine/Engine.h"
#include "engine/Scene.h"
#include "engine/platform/ScriptedInput.h"
#include "tests/support/TempFolder.h"

namespace support {

/// The build's asset folder, as the test main exports it.
inline std::string AssetRoot() {
  const char* assets = std::getenv("POLYLINK_ASSETS");
  return assets != nullptr ? assets : "assets";
}

/// What every headless engine of the suites runs with: fixed 1/60 s frames, the build's assets and
/// the given data folder. Backends are swapped after construction (SetRenderBackend and the like).
inline engine::EngineOptions HeadlessOptions(std::string dataFolder) {
  return engine::EngineOptions{
      .fixedDeltaTime = 1.0f / 60.0f, .assetRoot = AssetRoot(), .dataFolder = std::move(dataFolder)};
}

class HeadlessTest : public ::testing::Test {
 protected:
  static constexpr float kFrameSeconds = 1.0f / 60.0f;

  /// Runs `n` frames of 1/60 s.
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Frame();
  }
  /// Replaces the scene with the one `builder` makes (its objects are awake on return).
  engine::Scene& Build(const engine::SceneBuilder& builder, std::string name = "test") {
    return engine.LoadSceneNow(std::move(name), builder);
  }
  /// Installs an empty replay script as the input of the fixture's engine, in place of the input
  /// before, and returns it for the test to fill (Tap, Key, Parse...). The engine owns it; it lives
  /// until another input source replaces it.
  engine::ScriptedInput& Script() { return Script(engine); }
  /// The same on another engine (one of FreshEngine's, or a second game on the same folder).
  static engine::ScriptedInput& Script(engine::Engine& on) {
    auto source = std::make_unique<engine::ScriptedInput>();
    engine::ScriptedInput& script = *source;
    on.SetInputSource(std::move(source));
    return script;
  }
  /// Another engine like the fixture's, at frame 0 with nothing registered, for the cases of a
  /// table that each need an untouched one (frame numbers from zero, their own input source). It
  /// shares the data folder.
  std::unique_ptr<engine::Engine> FreshEngine() const {
    return std::make_unique<engine::Engine>(HeadlessOptions(data.path()));
  }

  /// Empty at the start of every test; progress files and exports go here.
  TempFolder data;
  engine::Engine engine{HeadlessOptions(data.path())};
};

}  // namespace support
