// Generated puzzles: every one passes the checker with its stored solution, a seed always grows the
// same nodes, the daily puzzle of a fixed date stays the one that shipped (a change of the generator
// must bump its version), and share codes read back or are refused with a reason.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <set>
#include <string>

#include "levels/PuzzleCode.h"
#include "levels/PuzzleGenerator.h"

namespace levels {
namespace {

// FNV-1a over everything that makes the puzzle: the shape, then each node's id, type, the bits of
// its position and its lines. Bits, not printed numbers, so no float formatting comes in.
std::uint64_t Digest(const LevelRecord& level) {
  std::uint64_t h = 1469598103934665603ull;
  const auto add = [&h](std::uint32_t v) {
    for (int i = 0; i < 4; ++i) {
      h ^= (v >> (8 * i)) & 0xFFu;
      h *= 1099511628211ull;
    }
  };
  const auto bits = [](float f) {
    std::uint32_t u = 0;
    std::memcpy(&u, &f, sizeof u);
    return u;
  };
  add(bits(level.baseAngle));
  add(bits(level.baseSide));
  for (const NodeRecord& n : level.nodes) {
    add(static_cast<std::uint32_t>(n.id));
    add(static_cast<std::uint32_t>(n.type));
    add(bits(n.posX));
    add(bits(n.posY));
    for (int other : n.normalConnections) add(static_cast<std::uint32_t>(other));
    add(0xFFFFFFFFu);
  }
  return h;
}

class PuzzleSizes : public testing::TestWithParam<PuzzleSize> {};

TEST_P(PuzzleSizes, TwoHundredSeedsEachPassTheCheckerWithTheirStoredSolution) {
  const PuzzleSize size = GetParam();
  std::set<std::uint64_t> distinct;
  for (std::uint32_t seed = 0; seed < 200; ++seed) {
    const std::uint32_t spread = seed * 167'773u % PuzzleGenerator::kSeedLimit;
    std::string why;
    const std::optional<Puzzle> puzzle = PuzzleGenerator::Generate(size, spread, &why);
    ASSERT_TRUE(puzzle) << "seed " << spread << ": " << why;
    SCOPED_TRACE("seed " + std::to_string(spread));
    EXPECT_EQ(PuzzleGenerator::Prove(puzzle->level), "");
    EXPECT_EQ(static_cast<int>(puzzle->level.nodes.size()), PuzzleGenerator::NodeCount(size));
    for (const NodeRecord& n : puzzle->level.nodes) EXPECT_FALSE(n.normalConnections.empty()) << "node " << n.id;
    distinct.insert(Digest(puzzle->level));
  }
  // Seeds make different puzzles (a few may meet by chance among the small ones).
  EXPECT_GE(distinct.size(), 190u);
}

TEST_P(PuzzleSizes, ASeedGrowsTheSameNodesEveryTime) {
  for (const std::uint32_t seed : {0u, 1u, 77'777u, PuzzleGenerator::kSeedLimit - 1}) {
    const std::optional<Puzzle> a = PuzzleGenerator::Generate(GetParam(), seed);
    const std::optional<Puzzle> b = PuzzleGenerator::Generate(GetParam(), seed);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(Digest(a->level), Digest(b->level)) << "seed " << seed;
    EXPECT_EQ(a->rejected, b->rejected);
  }
}

INSTANTIATE_TEST_SUITE_P(Sizes, PuzzleSizes, testing::Values(PuzzleSize::Small, PuzzleSize::Medium, PuzzleSize::Large),
                         [](const testing::TestParamInfo<PuzzleSize>& info) {
                           return std::string(1, PuzzleSizeLetter(info.param));
                         });

TEST(PuzzleGenerator, ACandidateTheCheckerRefusesIsNeverOffered) {
  // Held to a checker that wants every node within 3.6 of the middle, many large candidates fail:
  // Generate skips exactly those and hands out the first that passes.
  CheckRules tight;
  tight.maxRadius = 3.6;
  int rejectedSeen = 0;
  for (std::uint32_t seed = 0; seed < 12; ++seed) {
    const std::optional<Puzzle> puzzle = PuzzleGenerator::Generate(PuzzleSize::Large, seed, nullptr, tight);
    ASSERT_TRUE(puzzle) << "seed " << seed;
    EXPECT_EQ(PuzzleGenerator::Prove(puzzle->level, tight), "");
    for (int i = 0; i < puzzle->rejected; ++i) {
      const std::optional<LevelRecord> c = PuzzleGenerator::Candidate(PuzzleSize::Large, seed, i);
      EXPECT_TRUE(!c || !PuzzleGenerator::Prove(*c, tight).empty()) << "seed " << seed << " candidate " << i;
    }
    const std::optional<LevelRecord> chosen = PuzzleGenerator::Candidate(PuzzleSize::Large, seed, puzzle->rejected);
    ASSERT_TRUE(chosen);
    EXPECT_EQ(Digest(*chosen), Digest(puzzle->level));
    rejectedSeen += puzzle->rejected;
  }
  EXPECT_GT(rejectedSeen, 0) << "no seed needed a second candidate, so the skipping went untested";
}

TEST(PuzzleGenerator, TheCheckerFindsAStretchedLineInAPuzzle) {
  std::optional<Puzzle> puzzle = PuzzleGenerator::Generate(PuzzleSize::Small, 5);
  ASSERT_TRUE(puzzle);
  puzzle->level.nodes[0].posX += 0.2f;
  EXPECT_NE(PuzzleGenerator::Prove(puzzle->level).find("long but its nodes' types demand"), std::string::npos);
}

// The daily puzzle of a fixed date as this generator version makes it. If this fails after a change
// of the generator, the change makes other puzzles from the same codes: bump kPuzzleGeneratorVersion
// and store the new expectation; otherwise it is a build or machine that computes differently.
TEST(PuzzleDaily, TheDailyPuzzleOfAFixedDateIsTheOneThatShipped) {
  std::string why;
  const std::optional<PuzzleDate> date = PuzzleDate::Parse("2027-01-04", why);
  ASSERT_TRUE(date) << why;
  const PuzzleCode code = PuzzleCode::Daily(*date);
  EXPECT_EQ(code.ToString(), "M1-KFB2R");
  const std::optional<Puzzle> puzzle = PuzzleGenerator::Generate(code.size, code.seed);
  ASSERT_TRUE(puzzle);
  EXPECT_EQ(Digest(puzzle->level), 0x684fc02ae1f6ccc6ull) << std::hex << Digest(puzzle->level);
  // Neighbouring days differ.
  const PuzzleCode next = PuzzleCode::Daily({2027, 1, 5});
  EXPECT_NE(next.seed, code.seed);
}

TEST(PuzzleCode, CodesReadBackToTheirSizeAndSeed) {
  for (const PuzzleSize size : {PuzzleSize::Small, PuzzleSize::Medium, PuzzleSize::Large}) {
    for (const std::uint32_t seed : {0u, 31u, 32u, 123'456u, PuzzleGenerator::kSeedLimit - 1}) {
      const PuzzleCode code{size, seed};
      const std::string text = code.ToString();
      EXPECT_EQ(text.size(), 8u) << text;
      std::string why;
      const std::optional<PuzzleCode> back = PuzzleCode::Parse(text, why);
      ASSERT_TRUE(back) << text << ": " << why;
      EXPECT_EQ(back->size, size);
      EXPECT_EQ(back->seed, seed);
    }
  }
  EXPECT_EQ((PuzzleCode{PuzzleSize::Large, 0}).ToString(), "L1-00000");
  EXPECT_EQ((PuzzleCode{PuzzleSize::Small, PuzzleGenerator::kSeedLimit - 1}).ToString(), "S1-ZZZZZ");
}

TEST(PuzzleCode, HandTypedFormsReadAsTheSameCode) {
  struct Case { const char* typed; const char* read; };
  for (const Case& c : {Case{"m1-4f2k9", "M1-4F2K9"}, Case{"  M1-4F2K9\n", "M1-4F2K9"}, Case{"L1-O0IL1", "L1-00111"}}) {
    std::string why;
    const std::optional<PuzzleCode> code = PuzzleCode::Parse(c.typed, why);
    ASSERT_TRUE(code) << c.typed << ": " << why;
    EXPECT_EQ(code->ToString(), c.read);
  }
}

TEST(PuzzleCode, CodesThatDoNotReadSayWhy) {
  struct Case { const char* code; const char* why; };
  const Case cases[] = {
      {"", "the code is empty"},
      {"X1-4F2K9", "does not start with a puzzle size"},
      {"M-4F2K9", "has no generator version"},
      {"M14F2K9", "has no dash"},
      {"M1-4F2K", "has 4 characters after the dash"},
      {"M1-4F2K9Q", "has 6 characters after the dash"},
      {"M1-4F2U9", "holds 'U'"},
      {"M1-4F*K9", "holds '*'"},
      // Another generator's code: refused, never read as this generator's puzzle of that seed.
      {"M2-4F2K9", "was made by puzzle generator version 2; this game makes version 1"},
      {"S0-00000", "was made by puzzle generator version 0"},
  };
  for (const Case& c : cases) {
    std::string why;
    EXPECT_FALSE(PuzzleCode::Parse(c.code, why)) << c.code;
    EXPECT_NE(why.find(c.why), std::string::npos) << c.code << ": " << why;
  }
}

TEST(PuzzleDate, DatesReadOnlyInTheirOneForm) {
  std::string why;
  const std::optional<PuzzleDate> leap = PuzzleDate::Parse("2028-02-29", why);
  ASSERT_TRUE(leap) << why;
  EXPECT_EQ(leap->Number(), 20280229);
  EXPECT_EQ(leap->ToString(), "2028-02-29");
  for (const char* bad : {"2027-02-29", "2027-13-01", "2027-00-10", "2027-1-4", "20270104", "today", "2100-02-29"}) {
    EXPECT_FALSE(PuzzleDate::Parse(bad, why)) << bad;
    EXPECT_FALSE(why.empty());
  }
}

}  // namespace
}  // namespace levels
