/*
 * Turns the errno of a failed save into a reason and words the line for standard error from that
 * reason, adding the system's own text when there is an errno.
 */
#include "game/shared/SaveFailure.h"

#include <cerrno>
#include <cstring>

namespace game {

SaveFailureReason SaveFailure::ReasonOf(int error) {
  switch (error) {
    case ENOSPC:
    case EDQUOT:
      return SaveFailureReason::DiskFull;
    case EACCES:
    case EPERM:
    case EROFS:
      return SaveFailureReason::NoPermission;
    default:
      return SaveFailureReason::Other;
  }
}

std::string SaveFailure::LogLine() const {
  std::string line = "polylink: could not save the progress to " + path + ": ";
  switch (reason()) {
    case SaveFailureReason::DiskFull:
      line += "the disk is full";
      break;
    case SaveFailureReason::NoPermission:
      line += "no permission to write there";
      break;
    case SaveFailureReason::Other:
      // Error 0 reaches Other through the default case of ReasonOf, so it is told apart here.
      line += error == 0 ? "the progress holds a value that cannot be written" : "the file could not be written";
      break;
  }
  if (error != 0) line.append(" (").append(std::strerror(error)).append(")");
  return line;
}

}  // namespace game
