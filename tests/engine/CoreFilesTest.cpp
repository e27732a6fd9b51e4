// Text assets by key and whole-file reads: what is found, what is refused, what counts as missing.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/Files.h"

namespace {

namespace fs = std::filesystem;

class FilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root = fs::temp_directory_path() / ("polylink_files_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                        "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root);
    fs::create_directories(root / "data" / "game");
  }
  void TearDown() override { fs::remove_all(root); }

  fs::path root;
};

TEST_F(FilesTest, KeysMapBelowTheRootAndEscapesAreRefused) {
  const engine::TextAssets assets(root.string());
  ASSERT_TRUE(engine::WriteTextFile((root / "data/game/gamedata.xml").string(), "<Game/>"));
  EXPECT_EQ(assets.PathOf("data\\game\\gamedata"), (root / "data/game/gamedata.xml").string());
  EXPECT_EQ(assets.Load("data\\game\\gamedata").value_or(""), "<Game/>");
  for (const char* key : {"", "..\\secret", "data\\..\\..\\secret", "/etc/passwd", "\\etc\\passwd"}) {
    EXPECT_EQ(assets.PathOf(key), "") << key;
    EXPECT_FALSE(assets.Load(key).has_value()) << key;
  }
  EXPECT_FALSE(assets.Load("data\\game\\missing").has_value());
}

TEST_F(FilesTest, AFolderInPlaceOfAFileReadsAsMissingNotAsEmpty) {
  // A folder where the progress file should be must not pass for an empty file.
  fs::create_directories(root / "progress.dat");
  EXPECT_FALSE(engine::ReadTextFile((root / "progress.dat").string()).has_value());
  EXPECT_FALSE(engine::FileExists((root / "progress.dat").string()));
  fs::create_directories(root / "data/game/gametext.xml");
  EXPECT_FALSE(engine::TextAssets(root.string()).Load("data\\game\\gametext").has_value());

  ASSERT_TRUE(engine::WriteTextFile((root / "empty.txt").string(), ""));
  EXPECT_EQ(engine::ReadTextFile((root / "empty.txt").string()).value_or("absent"), "");
}

}  // namespace
