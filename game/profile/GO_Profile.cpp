/*
 * Keeps the medals of a profile and its achievement counters in step. A won level goes to one of
 * two recorders that find the level's entry, raise it or append one, and never lower a medal. For
 * the game's levels the gain over the earlier medal then flows through IncrementAchievement into
 * both counter lists; own levels stop at the entry. All changes go through one profile pointer,
 * whether the profile is owned or borrowed.
 */
#include "game/profile/GO_Profile.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace game {

namespace {
constexpr int kLevelIV = static_cast<int>(AccomplishmentLevel::IV);

// Counts read from a file may be anything; the sum saturates instead of overflowing.
int SaturatingAdd(int a, std::int64_t b) {
  // The sum is formed in 64 bits, so a count already at the int maximum stays there when 1 is
  // added.
  const std::int64_t sum = static_cast<std::int64_t>(a) + b;
  return static_cast<int>(std::clamp<std::int64_t>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

void AddTo(std::vector<DTO_Achievement>& list, AchievementType type, int increment) {
  for (DTO_Achievement& a : list) {
    if (a.Type == type) {
      a.Count = SaturatingAdd(a.Count, increment);
      return;
    }
  }
  list.push_back(DTO_Achievement{type, increment});
}
}  // namespace

// Relies on own_ being declared before profile_: members are initialised in declaration order, so
// the pointer is taken from a profile that already exists.
GO_Profile::GO_Profile() : own_(std::make_unique<DTO_Profile>()), profile_(own_.get()) {}

GO_Profile::GO_Profile(DTO_Profile& dto_profile) : profile_(&dto_profile) {}

void GO_Profile::SetAchievementLevel(int chapterId, int levelId, int achievementLevel) {
  if (!IsMedal(achievementLevel)) return;
  std::int64_t gain = 0;
  auto& list = profile_->Accomplishments;
  // Own-level entries are skipped by their polygon id; they carry level id 0 and could otherwise
  // match a game level with that id.
  auto it = std::find_if(list.begin(), list.end(),
                         [&](const DTO_Accomplishment& a) { return a.ChapterId == chapterId && a.LevelId == levelId && !a.PolygonId; });
  if (it != list.end() && !IsMedal(it->AccomplishmentLevel)) {
    // A stored number that is no medal counts as no record: the win is the level's first.
    it->AccomplishmentLevel = achievementLevel;
    gain = achievementLevel;
  } else if (it != list.end()) {
    // An equal or lower medal ends here, so replaying a level earns nothing twice.
    if (it->AccomplishmentLevel >= achievementLevel) return;
    gain = static_cast<std::int64_t>(achievementLevel) - it->AccomplishmentLevel;
    it->AccomplishmentLevel = achievementLevel;
  } else {
    list.push_back(DTO_Accomplishment{chapterId, levelId, achievementLevel});
    gain = achievementLevel;
  }
  if (gain <= 0) return;
  // From II to IV the gain is 2: one coin and one medal. A first win at IV gains 4: one coin and
  // three medals. From III to IV only the coin is left, and the medal call below gets 0 and does
  // nothing.
  if (achievementLevel == kLevelIV) {
    IncrementAchievement(AchievementType::Coin, 1);
    --gain;
  }
  IncrementAchievement(AchievementType::Medal, static_cast<int>(std::min<std::int64_t>(gain, std::numeric_limits<int>::max())));
}

void GO_Profile::SetOwnLevelAchievementLevel(int chapterId, const std::string& polygonId, int achievementLevel) {
  if (!IsMedal(achievementLevel)) return;
  auto& list = profile_->Accomplishments;
  auto it = std::find_if(list.begin(), list.end(),
                         [&](const DTO_Accomplishment& a) { return a.ChapterId == chapterId && a.PolygonId == polygonId; });
  if (it == list.end()) {
    // Level id 0 is only a filler here; the polygon id identifies the entry.
    list.push_back(DTO_Accomplishment{chapterId, 0, achievementLevel, polygonId});
  } else if (!IsMedal(it->AccomplishmentLevel) || it->AccomplishmentLevel < achievementLevel) {
    it->AccomplishmentLevel = achievementLevel;
  }
}

void GO_Profile::IncrementAchievement(AchievementType achievementType, int increment) {
  // Returning before the lists are touched keeps a zero increment from creating an empty counter
  // entry.
  if (increment <= 0) return;
  AddTo(profile_->Achievements, achievementType, increment);
  AddTo(profile_->CumulativeAchievements, achievementType, increment);
}

}  // namespace game
