// The platform's debug log: one line per call on standard error.
#pragma once

#include <string_view>

namespace engine {

/// Writes one line to the debug log (standard error), whatever the development log switch says.
void DebugLog(std::string_view line);

}  // namespace engine
