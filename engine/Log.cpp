/*
 * Writes by length, so the view needs no terminating null.
 */
#include "engine/Log.h"

#include <cstdio>

namespace engine {

void DebugLog(std::string_view line) {
  std::fwrite(line.data(), 1, line.size(), stderr);
  std::fputc('\n', stderr);
}

}  // namespace engine
