// The reader of exported levels (--level-file): any input is read without a crash, leak or undefined
// behaviour; a level it accepts has a triangle the board can build, and written out as a level
// record it reads back and writes the very same text again.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "common/helpers/XMLHelper.h"
#include "game/shared/LevelFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  std::string error;
  const auto level = game::LevelFile::ReadLevelFragment(input, error);
  if (!level) {
    if (error.empty()) std::abort();
    return 0;
  }
  if (!std::isfinite(level->BaseAngle) || level->BaseAngle <= 0.0f || level->BaseAngle >= 180.0f) std::abort();
  if (!std::isfinite(level->BaseSide) || level->BaseSide <= 0.0f) std::abort();
  const auto first = common::XMLHelper::ToXml(*level, "Level");
  if (!first) std::abort();
  const auto again = game::LevelFile::ReadLevelFragment(*first, error);
  if (!again) std::abort();
  const auto second = common::XMLHelper::ToXml(*again, "Level");
  if (!second || *second != *first) std::abort();
  return 0;
}
