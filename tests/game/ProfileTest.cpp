// The profile's bookkeeping: best medal per level and the counters that follow it.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "game/profile/GO_Profile.h"

namespace {

using game::AchievementType;
using game::DTO_Profile;
using game::GO_Profile;

// Tells a missing entry (nullopt) from an entry whose count is 0, so a test can require that no
// counter was created. It stops at the first entry of the type.
std::optional<int> CountOf(const std::vector<game::DTO_Achievement>& list, AchievementType type) {
  for (const auto& a : list) {
    if (a.Type == type) return a.Count;
  }
  return std::nullopt;
}

struct Record {
  int chapter;
  int level;
  int medal;
};

// The records are applied in order to one profile. An empty medals or coins means the list must
// hold no entry of that type, not an entry of 0.
struct WorkedCase {
  const char* name;
  std::vector<Record> records;
  std::optional<int> entryLevel;  // of the accomplishment of (1, 1); none: no entry
  std::optional<int> medals;
  std::optional<int> coins;
  std::optional<int> stored = std::nullopt;  // a number the file held for (1, 1) before the records
};

TEST(Profile, WorkedCases) {
  const WorkedCase cases[] = {
      {"first win at III", {{1, 1, 3}}, 3, 3, std::nullopt},
      {"III then IV", {{1, 1, 3}, {1, 1, 4}}, 4, 3, 1},
      {"first win at IV", {{1, 1, 4}}, 4, 3, 1},
      {"II after III changes nothing", {{1, 1, 3}, {1, 1, 2}}, 3, 3, std::nullopt},
      {"I, II, III, IV in turn", {{1, 1, 1}, {1, 1, 2}, {1, 1, 3}, {1, 1, 4}}, 4, 3, 1},
      {"IV then III", {{1, 1, 4}, {1, 1, 3}}, 4, 3, 1},
      {"None on a new level records nothing", {{1, 1, 0}}, std::nullopt, std::nullopt, std::nullopt},
      {"a number above IV records nothing", {{1, 1, 5}}, std::nullopt, std::nullopt, std::nullopt},
      {"a stored 0 counts as no record", {{1, 1, 4}}, 4, 3, 1, 0},
      {"a stored 7 counts as no record", {{1, 1, 2}}, 2, 2, std::nullopt, 7},
      {"II then IV", {{1, 1, 2}, {1, 1, 4}}, 4, 3, 1},
      {"two levels", {{1, 1, 2}, {1, 2, 4}}, 2, 5, 1},
  };
  for (const WorkedCase& c : cases) {
    DTO_Profile dto;
    // Stored without touching the counters, so a stored 7 followed by II must count the full 2
    // medals, as a first win does.
    if (c.stored) dto.Accomplishments.push_back({1, 1, *c.stored});
    GO_Profile profile(dto);
    for (const Record& r : c.records) profile.SetAchievementLevel(r.chapter, r.level, r.medal);
    int entries = 0;
    for (const auto& a : dto.Accomplishments) {
      if (a.ChapterId == 1 && a.LevelId == 1) {
        ++entries;
        EXPECT_EQ(a.AccomplishmentLevel, c.entryLevel) << c.name;
      }
    }
    // The check in the loop passes unnoticed when no entry exists, so the number of entries is
    // compared too. This also catches a second entry added beside a stored one.
    EXPECT_EQ(entries, c.entryLevel ? 1 : 0) << c.name << ": one entry per level";
    // The operations change the wrapped profile's lists, both counter lists alike.
    EXPECT_EQ(CountOf(dto.Achievements, AchievementType::Medal), c.medals) << c.name;
    EXPECT_EQ(CountOf(dto.Achievements, AchievementType::Coin), c.coins) << c.name;
    // Holds because both lists start empty here and nothing clears one of them between the
    // records.
    EXPECT_EQ(dto.CumulativeAchievements, dto.Achievements) << c.name;
  }
}

TEST(Profile, IncrementAddsToBothListsAndIgnoresNothingToAdd) {
  GO_Profile profile;
  profile.IncrementAchievement(AchievementType::Cup, 0);
  profile.IncrementAchievement(AchievementType::Cup, -2);
  EXPECT_TRUE(profile.profile().Achievements.empty()) << "no entry with count 0";
  EXPECT_TRUE(profile.profile().CumulativeAchievements.empty());

  profile.IncrementAchievement(AchievementType::Cup, 2);
  profile.IncrementAchievement(AchievementType::Crown, 1);
  profile.IncrementAchievement(AchievementType::Cup, 3);
  // An assertion that ends the test, because entry 0 is indexed below. That entry is Cup, the
  // first type added; the later 3 joins its 2.
  ASSERT_EQ(profile.profile().Achievements.size(), 2u);
  EXPECT_EQ(CountOf(profile.profile().Achievements, AchievementType::Cup), 5);
  EXPECT_EQ(CountOf(profile.profile().CumulativeAchievements, AchievementType::Crown), 1);

  // A count near the limit saturates instead of overflowing.
  profile.profile().Achievements[0].Count = 2147483647;
  profile.IncrementAchievement(AchievementType::Cup, 5);
  EXPECT_EQ(CountOf(profile.profile().Achievements, AchievementType::Cup), 2147483647);
}

TEST(Profile, AfterANewGameTheCurrentCountersRestartAndTheCumulativeOnesGrow) {
  DTO_Profile dto;
  // The temporary wrapper works on dto itself, so its changes outlive it. IV leaves 3 medals and 1
  // coin in both lists.
  GO_Profile(dto).SetAchievementLevel(3, 5, 4);
  // What StartNewGame does to the profile's lists.
  dto.Accomplishments.clear();
  // The cumulative list is left alone, so the II that follows brings it to 3 + 2 = 5 medals while
  // the current list restarts at 2.
  dto.Achievements.clear();
  GO_Profile(dto).SetAchievementLevel(3, 5, 2);
  EXPECT_EQ(CountOf(dto.Achievements, AchievementType::Medal), 2);
  EXPECT_EQ(CountOf(dto.Achievements, AchievementType::Coin), std::nullopt);
  EXPECT_EQ(CountOf(dto.CumulativeAchievements, AchievementType::Medal), 5);
  EXPECT_EQ(CountOf(dto.CumulativeAchievements, AchievementType::Coin), 1);
}

TEST(Profile, OnlyTheFirstOfARepeatedLevelIsConsidered) {
  DTO_Profile dto;
  dto.Accomplishments = {{1, 1, 1}, {1, 1, 4}};
  GO_Profile(dto).SetAchievementLevel(1, 1, 3);
  EXPECT_EQ(dto.Accomplishments[0].AccomplishmentLevel, 3);
  EXPECT_EQ(dto.Accomplishments[1].AccomplishmentLevel, 4);
  // The gain is measured from the first entry, 3 - 1 = 2; measured from the second, which holds
  // IV, there would be none.
  EXPECT_EQ(CountOf(dto.Achievements, AchievementType::Medal), 2);
}

}  // namespace
