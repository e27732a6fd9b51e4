// Share codes of generated puzzles: a size letter, the generator version, a dash and the seed in
// five characters of Crockford's base 32, for example M1-4F2K9. A code names one puzzle for every
// build that keeps its generator version; a code of another version is refused, never read as a
// different puzzle.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "levels/PuzzleGenerator.h"

namespace levels {

/// A calendar day (the Gregorian calendar).
struct PuzzleDate {
  int year = 2000;
  int month = 1;
  int day = 1;
  /// "2027-01-04"; nothing (with why) for any other form or a day the calendar has not.
  static std::optional<PuzzleDate> Parse(const std::string& text, std::string& why);
  /// yyyymmdd as a number, 20270104: the daily puzzle's level id.
  int Number() const { return year * 10000 + month * 100 + day; }
  std::string ToString() const;
};

struct PuzzleCode {
  PuzzleSize size = PuzzleSize::Medium;
  std::uint32_t seed = 0;  ///< below PuzzleGenerator::kSeedLimit
  int version = kPuzzleGeneratorVersion;

  std::string ToString() const;
  /// Reads a code (either case; O reads as 0, I and L as 1; blanks around it are dropped). Nothing,
  /// with why in one sentence, for a code that does not read or one of another generator version.
  static std::optional<PuzzleCode> Parse(const std::string& text, std::string& why);

  /// The day's puzzle: the same code for everyone on that date.
  static PuzzleCode Daily(const PuzzleDate& date);
  /// A fresh puzzle of the size from random bits (the run's seeded generator gives them).
  static PuzzleCode Fresh(PuzzleSize size, std::uint64_t bits);
};

}  // namespace levels
