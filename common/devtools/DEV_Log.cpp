/*
 * Lines reach the engine's debug log while either of two static switches is on; the forced one is
 * stored apart, so writing Enabled later cannot undo it.
 */
#include "common/devtools/DEV_Log.h"

#include <string>

#include "engine/Log.h"

namespace common {

bool DEV_Log::Enabled = false;
bool DEV_Log::forcedOn_ = false;

void DEV_Log::SetForcedOn(bool on) { forcedOn_ = on; }

bool DEV_Log::active() { return Enabled || forcedOn_; }

namespace {
std::string_view Trim(std::string_view s) {
  constexpr std::string_view ws = " \t\r\n\f\v";
  const auto b = s.find_first_not_of(ws);
  if (b == std::string_view::npos) return {};
  const auto e = s.find_last_not_of(ws);
  return s.substr(b, e - b + 1);
}
}  // namespace

void DEV_Log::Log(std::string_view text) {
  if (!active()) return;
  engine::DebugLog(text);
}

void DEV_Log::Log(std::string_view sender, std::string_view text) {
  if (!active()) return;
  std::string line;
  const std::string_view s = Trim(sender);
  const std::string_view t = Trim(text);
  // The 3 extra characters are the brackets and the space: "ab" and "x" make "[ab] x", 2 + 1 + 3 =
  // 6.
  line.reserve(s.size() + t.size() + 3);
  line.append("[").append(s).append("] ").append(t);
  engine::DebugLog(line);
}

}  // namespace common
