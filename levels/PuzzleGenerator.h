// Puzzles without end: levels grown from a seed, triangle by triangle, each one proven by the
// level checker before it is handed out. The same (size, seed, generator version) gives the same
// level on every machine and every build: the generator draws from its own integer generator and
// computes positions with +, -, *, / and square roots alone (all exactly rounded), never with a
// sine or a library's distributions, and its file is compiled without fused multiply-adds.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "levels/LevelChecker.h"
#include "levels/LevelModel.h"

namespace levels {

/// Bumped whenever a change would turn a seed into a different puzzle; share codes carry it.
inline constexpr int kPuzzleGeneratorVersion = 1;

enum class PuzzleSize : int { Small = 0, Medium = 1, Large = 2 };

/// 'S', 'M' or 'L'.
char PuzzleSizeLetter(PuzzleSize size);
/// The size of a letter (either case); nothing for any other.
std::optional<PuzzleSize> PuzzleSizeOfLetter(char letter);

/// SplitMix64: a small integer generator whose sequence is fixed by its seed alone.
class PuzzleRandom {
 public:
  explicit PuzzleRandom(std::uint64_t seed) : state_(seed) {}
  std::uint64_t Next();
  /// A whole number from 0 to n - 1 (n > 0).
  int Below(int n);

 private:
  std::uint64_t state_;
};

struct Puzzle {
  PuzzleSize size = PuzzleSize::Medium;
  std::uint32_t seed = 0;
  /// Nodes with their solution: positions where every stored line has its length, and the lines.
  LevelRecord level;
  /// Candidates grown before this one passed (the rejected ones), for the bench figures.
  int rejected = 0;
};

class PuzzleGenerator {
 public:
  /// Seeds a share code can hold: 25 bits.
  static constexpr std::uint32_t kSeedLimit = 1u << 25;
  /// Nodes of a puzzle of this size: 5, 8 or 12.
  static int NodeCount(PuzzleSize size);
  /// The first candidate of the seed that the checker passes; nothing (with why) if none of the
  /// first kMaxCandidates does, which no seed tried so far has come near.
  /// `rules` are the checker's (a test may hold candidates to stricter ones); the chapter rules are
  /// never applied to a puzzle.
  static std::optional<Puzzle> Generate(PuzzleSize size, std::uint32_t seed, std::string* why = nullptr,
                                        const CheckRules& rules = {});
  static constexpr int kMaxCandidates = 400;

  /// One candidate as grown, before the checker's look at it; nothing when the growth got stuck.
  static std::optional<LevelRecord> Candidate(PuzzleSize size, std::uint32_t seed, int index);
  /// The checker's findings on a level on its own (no chapter rules); empty when it passes.
  static std::string Prove(const LevelRecord& level, CheckRules rules = {});
};

}  // namespace levels
