// The data suites on the shared headless fixture: a fresh temporary asset root beside the data
// folder, and clean sessions around each test.
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "common/shared/Session.h"
#include "engine/Files.h"
#include "game/shared/Session.h"
#include "tests/support/Headless.h"
#include "tests/support/TempFolder.h"

namespace datatest {

using TempFolder = support::TempFolder;

/// Resets both sessions to what a fresh start-up expects, before and after each test.
class SessionTest : public support::HeadlessTest {
 protected:
  void SetUp() override { Reset(); }
  void TearDown() override { Reset(); }

  static void Reset() {
    common::Session::Clear();
    common::Session::GameLanguage = common::Language::en;
    game::Session::Clear();
    game::Session::DTO_GameFromXML = game::DTO_Game{};
    // What Clear keeps for the run's end, and the test switch of the file layer.
    game::Session::FailedSaves = 0;
    engine::SimulateWriteFailuresForTests(0);
  }

  /// Writes an asset of the asset root by its key's path ("data/game/gamedata").
  void WriteAsset(const std::string& relative, const std::string& text) {
    ASSERT_TRUE(engine::WriteTextFile(assets / (relative + ".xml"), text));
  }
  void WriteProgress(const std::string& text) { ASSERT_TRUE(engine::WriteTextFile(data / "progress.dat", text)); }
  std::optional<std::string> ReadProgress() const { return engine::ReadTextFile(data / "progress.dat"); }

  /// A test's own asset root, empty until the test writes to it.
  TempFolder assets;
  engine::TextAssets assetRoot{assets.path()};
  engine::DataFolder dataFolder{data.path()};
};

}  // namespace datatest
