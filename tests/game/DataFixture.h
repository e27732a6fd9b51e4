// A fresh temporary asset root and data folder per test, and clean sessions around it.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "common/shared/Session.h"
#include "engine/Files.h"
#include "game/shared/Session.h"

namespace datatest {

/// A folder made for one test and removed with everything in it afterwards.
class TempFolder {
 public:
  TempFolder() {
    const char* base = std::getenv("TMPDIR");
    std::string tmpl = std::string(base != nullptr && *base != '\0' ? base : "/tmp") + "/polylink-data-XXXXXX";
    if (::mkdtemp(tmpl.data()) != nullptr) path_ = tmpl;
  }
  ~TempFolder() {
    std::error_code ec;
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::string& path() const { return path_; }
  std::string operator/(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

/// Resets both sessions to what a fresh start-up expects, before and after each test.
class SessionTest : public ::testing::Test {
 protected:
  void SetUp() override { Reset(); }
  void TearDown() override { Reset(); }

  static void Reset() {
    common::Session::Clear();
    common::Session::GameLanguage = common::Language::en;
    game::Session::Clear();
    game::Session::DTO_GameFromXML = game::DTO_Game{};
  }

  /// Writes an asset of the asset root by its key's path ("data/game/gamedata").
  void WriteAsset(const std::string& relative, const std::string& text) {
    ASSERT_TRUE(engine::WriteTextFile(assets / (relative + ".xml"), text));
  }
  void WriteProgress(const std::string& text) { ASSERT_TRUE(engine::WriteTextFile(data / "progress.dat", text)); }
  std::optional<std::string> ReadProgress() const { return engine::ReadTextFile(data / "progress.dat"); }

  TempFolder assets;
  TempFolder data;
  engine::TextAssets assetRoot{assets.path()};
  engine::DataFolder dataFolder{data.path()};
};

}  // namespace datatest
