// Text assets by key and whole-file reads: what is found, what is refused, what counts as missing.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/Files.h"
#include "tests/support/TempFolder.h"
#include "tests/support/Headless.h"

namespace {

namespace fs = std::filesystem;

// A folder of its own for each test: a name made from the test and the seed is shared by every
// program that runs the same test at once (parallel CTest runs of several builds), and one run's
// clean-up then deletes the files another is reading.
class FilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(folder.path().empty());
    fs::create_directories(root / "data" / "game");
  }

  support::TempFolder folder;
  fs::path root{folder.path()};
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
