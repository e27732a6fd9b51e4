// The development log: diagnostic lines that only appear when the configuration switches it on.
#pragma once

#include <string_view>

namespace common {

class DEV_Log {
 public:
  /// The switch, set by start-up from the configuration.
  static bool Enabled;
  /// Forces the log on whatever the configuration says (the --dev-log option).
  static void SetForcedOn(bool on);
  static bool active();

  /// One line when the log is on.
  static void Log(std::string_view text);
  /// "[sender] text", both trimmed of surrounding white space, when the log is on.
  static void Log(std::string_view sender, std::string_view text);

 private:
  static bool forcedOn_;
};

}  // namespace common
