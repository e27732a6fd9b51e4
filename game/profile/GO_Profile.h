// A profile with the two bookkeeping operations of a won level: the best medal per level and the
// achievement counters kept in step with it. It works on the lists of the profile it wraps, so
// every change reaches that profile (and the file when that profile is saved).
#pragma once

#include <memory>
#include <string>

#include "game/constants/Enums.h"
#include "game/records/DTO_Profile.h"

namespace game {

class GO_Profile {
 public:
  /// An empty profile of its own.
  GO_Profile();
  /// Works on `dto_profile`'s lists; the profile must outlive this object.
  explicit GO_Profile(DTO_Profile& dto_profile);
  GO_Profile(const GO_Profile&) = delete;
  GO_Profile& operator=(const GO_Profile&) = delete;

  /// Records a medal (an AccomplishmentLevel number) for a level; never lowers one. The gain over
  /// the earlier medal adds to the Medal counters, except that reaching IV adds a Coin instead of
  /// the last Medal, so a level contributes min(level, 3) medals and one coin at IV. A number
  /// outside I to IV records nothing; a stored one is replaced as if there were no record.
  void SetAchievementLevel(int chapterId, int levelId, int achievementLevel);
  /// Records the best medal of one of the player's own levels, known by its polygon id within
  /// `chapterId`; never lowers one. The counters stay as they are: a level anyone can make in a
  /// minute earns no medals or coins for the game.
  void SetOwnLevelAchievementLevel(int chapterId, const std::string& polygonId, int achievementLevel);
  /// Adds `increment` (when positive) to the counter of `achievementType` in both the current and
  /// the cumulative list, adding the entry where it is missing.
  void IncrementAchievement(AchievementType achievementType, int increment);

  /// The profile whose lists this object changes.
  DTO_Profile& profile() { return *profile_; }
  const DTO_Profile& profile() const { return *profile_; }

 private:
  std::unique_ptr<DTO_Profile> own_;
  DTO_Profile* profile_;
};

}  // namespace game
