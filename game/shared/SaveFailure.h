// A save of the progress file that failed: where and why. The session keeps the last one until a
// notice has shown it to the player (or a later save succeeds), and counts them for the run's exit
// status.
#pragma once

#include <string>

namespace game {

/// Why the progress could not be saved, in the words the player is given.
enum class SaveFailureReason { DiskFull, NoPermission, Other };

class SaveFailure {
 public:
  /// The file that could not be written.
  std::string path;
  /// errno of the step that failed; 0 when the profile could not even be turned into text.
  int error = 0;
  /// Counts the run's failed saves, so a notice tells a new failure from the one it shows.
  int number = 0;
  /// Seconds a notice has shown this failure on a scene the player can see.
  float shownSeconds = 0.0f;

  /// ENOSPC and EDQUOT: no room; EACCES, EPERM and EROFS: no permission; anything else: other.
  static SaveFailureReason ReasonOf(int error);
  SaveFailureReason reason() const { return ReasonOf(error); }
  /// The line standard error gets: "polylink: could not save the progress to PATH: WHY".
  std::string LogLine() const;
};

}  // namespace game
