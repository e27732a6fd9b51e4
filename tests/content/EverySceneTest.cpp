// Every scene of the game's scene table, built headless after a real start-up and run for 300
// frames: nothing crashes (the sanitizers stop the run at the first report) and the debug and
// development logs name no missing or unfound file, object or text.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <sstream>
#include <string>

#include "content/GameSceneFixture.h"
#include "common/constants/Enums.h"
#include "common/devtools/DEV_Log.h"
#include "content/Scenes.h"
#include "engine/Engine.h"
#include "game/DataFixture.h"
#include "game/shared/Methods.h"
#include "game/shared/Session.h"

namespace {

constexpr int kFramesPerScene = 300;

std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

// The lines of `log` that report something the game expected and did not find.
std::string Complaints(const std::string& log) {
  std::istringstream lines(log);
  std::string line;
  std::string found;
  while (std::getline(lines, line)) {
    const std::string lower = Lower(line);
    if (lower.find("not found") != std::string::npos || lower.find("missing") != std::string::npos) found += line + "\n";
  }
  return found;
}

class EveryScene : public contenttest::GameSceneTest {};

TEST_F(EveryScene, BuildsAndRunsWithoutComplaints) {
  int built = 0;
  for (int index = 0; index < engine.sceneCountInBuildSettings(); ++index) {
    if (!engine.HasScene(index)) continue;
    SCOPED_TRACE("build index " + std::to_string(index));
    Reset();
    ::testing::internal::CaptureStderr();
    const bool started = StartUp();
    const bool loaded = started && engine.LoadSceneNow(index);
    if (loaded) Frames(kFramesPerScene);
    const std::string log = ::testing::internal::GetCapturedStderr();
    ASSERT_TRUE(started) << "start-up failed:\n" << log;
    ASSERT_TRUE(loaded);
    EXPECT_EQ(Complaints(log), "") << "the whole log:\n" << log;
    ++built;
  }
  EXPECT_GE(built, 1) << "the table registers at least the start-up scene";
}

}  // namespace
