// The player's own levels below the scenes: the export folder's listing (newest first, the cap and
// what it leaves out, only .xml files, a missing folder) and the medal an own level keeps (the best
// one, by polygon id, beside a game level of the same ids, and never a counter).
#include <gtest/gtest.h>

#include <chrono>
#include <limits>
#include <optional>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/Files.h"
#include "engine/render/Sprite.h"
#include "game/shared/LevelFile.h"
#include "game/profile/GO_Profile.h"
#include "game/shared/MyLevels.h"
#include "tests/support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kLevel =
    "<Level id=\"\"><BaseAngle>60</BaseAngle><BaseSide>2</BaseSide><PolygonId>P</PolygonId><Nodes><Node id=\"1\">"
    "<Type>0</Type><PosX>0</PosX><PosY>0</PosY></Node></Nodes></Level>";

TEST(MyLevelsListing, NewestFirstCappedWithTheRestCountedAndOnlyLevelFiles) {
  support::TempFolder folder;
  const auto base = fs::file_time_type::clock::now() - std::chrono::hours(1);
  // Written in this order, a minute apart: "c" is the newest, "b" the oldest.
  const std::vector<std::string> names{"b.xml", "a.XML", "c.xml"};
  for (std::size_t i = 0; i < names.size(); ++i) {
    const fs::path file = fs::path(folder.path()) / names[i];
    ASSERT_TRUE(engine::WriteTextFile(file.string(), kLevel));
    fs::last_write_time(file, base + std::chrono::minutes(static_cast<int>(i)));
  }
  for (const char* other : {"notes.txt", ".hidden.xml"}) {
    ASSERT_TRUE(engine::WriteTextFile((fs::path(folder.path()) / other).string(), kLevel));
  }
  fs::create_directories(fs::path(folder.path()) / "folder.xml");

  const game::MyLevels::Listing all = game::MyLevels::List(folder.path());
  ASSERT_EQ(all.entries.size(), 3u);
  EXPECT_EQ(all.entries[0].fileName, "c.xml");
  EXPECT_EQ(all.entries[1].fileName, "a.XML");
  EXPECT_EQ(all.entries[2].fileName, "b.xml");
  EXPECT_EQ(all.notShown, 0u);
  for (const auto& entry : all.entries) {
    ASSERT_TRUE(entry.level.has_value()) << entry.detail;
    EXPECT_EQ(game::MyLevels::Caption(entry), "P") << "no title: the polygon id";
  }

  const game::MyLevels::Listing capped = game::MyLevels::List(folder.path(), 2);
  ASSERT_EQ(capped.entries.size(), 2u);
  EXPECT_EQ(capped.entries[0].fileName, "c.xml");
  EXPECT_EQ(capped.entries[1].fileName, "a.XML");
  EXPECT_EQ(capped.notShown, 1u) << "the oldest is counted, not read";

  EXPECT_TRUE(game::MyLevels::List(folder.path() + "/missing").entries.empty());
}

TEST(MyLevelsListing, APreviewIsDrawnFromTheLevelsOwnNodes) {
  std::string why;
  const std::optional<game::DTO_Level> level = game::LevelFile::ReadLevelFragment(kLevel, why);
  ASSERT_TRUE(level.has_value()) << why;
  const auto sprite = game::MyLevels::Preview(*level, "P");
  ASSERT_NE(sprite, nullptr);
  EXPECT_EQ(sprite->name(), "P");
  EXPECT_TRUE(sprite->isVector());
  // A node at a place that is no number draws nothing rather than a broken picture.
  game::DTO_Level lost = *level;
  lost.Nodes[0].PosX = std::numeric_limits<float>::quiet_NaN();
  EXPECT_EQ(game::MyLevels::Preview(lost, "lost"), nullptr);
}

TEST(OwnLevelMedal, TheBestIsKeptByPolygonIdBesideAGameLevelAndCountsNothing) {
  game::GO_Profile profile;
  profile.SetAchievementLevel(1000, 0, 2);
  const auto counters = profile.profile().Achievements;
  struct Step {
    const char* id;
    int medal;
  };
  for (const Step s : {Step{"POLYA", 2}, Step{"POLYB", 4}, Step{"POLYA", 4}, Step{"POLYA", 1}, Step{"POLYA", 7}}) {
    profile.SetOwnLevelAchievementLevel(1000, s.id, s.medal);
  }
  const std::vector<game::DTO_Accomplishment> expected{
      {.ChapterId = 1000, .LevelId = 0, .AccomplishmentLevel = 2},
      {.ChapterId = 1000, .LevelId = 0, .AccomplishmentLevel = 4, .PolygonId = "POLYA"},
      {.ChapterId = 1000, .LevelId = 0, .AccomplishmentLevel = 4, .PolygonId = "POLYB"},
  };
  EXPECT_EQ(profile.profile().Accomplishments, expected) << "never lowered, a number that is no medal ignored";
  EXPECT_EQ(profile.profile().Achievements, counters) << "own levels add no medals or coins";
  // And a game level of the same ids does not take an own level's record.
  profile.SetAchievementLevel(1000, 0, 3);
  EXPECT_EQ(profile.profile().Accomplishments[0].AccomplishmentLevel, 3);
  EXPECT_EQ(profile.profile().Accomplishments[1].AccomplishmentLevel, 4);
}

}  // namespace
