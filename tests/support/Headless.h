// The one headless fixture of the suites: an engine with fixed 1/60 s frames and the null renderer
// and audio, the build's asset folder (real art, data and fonts) and a fresh temporary data
// folder. Layer fixtures derive from it and reset the sessions of their layer around each test.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/Engine.h"
#include "engine/Scene.h"
#include "tests/support/TempFolder.h"

namespace support {

/// The build's asset folder, as the test main exports it.
inline std::string AssetRoot() {
  const char* assets = std::getenv("POLYLINK_ASSETS");
  return assets != nullptr ? assets : "assets";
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

  /// Empty at the start of every test; progress files and exports go here.
  TempFolder data;
  engine::Engine engine{engine::EngineOptions{
      .fixedDeltaTime = kFrameSeconds, .assetRoot = AssetRoot(), .dataFolder = data.path()}};
};

}  // namespace support
