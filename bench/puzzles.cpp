// Figures for generated puzzles: the time to grow and prove one puzzle of each size, as the daily
// and random cards and --puzzle make them (goal: under 50 ms for a large one, so the card opens
// without a wait), with the share of candidates the checker or the growth turned down.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "levels/PuzzleGenerator.h"

namespace {

void BM_GenerateAndProve(benchmark::State& state) {
  const auto size = static_cast<levels::PuzzleSize>(state.range(0));
  std::uint32_t seed = 0;
  std::int64_t rejected = 0;
  std::int64_t puzzles = 0;
  for (auto _ : state) {
    // Seeds spread over the whole range, a new one each time.
    seed = (seed + 2'654'435'761u) % levels::PuzzleGenerator::kSeedLimit;
    const auto puzzle = levels::PuzzleGenerator::Generate(size, seed);
    if (!puzzle) {
      state.SkipWithError("a seed made no puzzle");
      return;
    }
    rejected += puzzle->rejected;
    ++puzzles;
    benchmark::DoNotOptimize(puzzle->level.nodes.data());
  }
  state.SetLabel(std::string(1, levels::PuzzleSizeLetter(size)) + ", " +
                 std::to_string(levels::PuzzleGenerator::NodeCount(size)) + " nodes");
  // Of all candidates grown, the share that was not offered.
  state.counters["rejected_share"] =
      puzzles + rejected > 0 ? static_cast<double>(rejected) / static_cast<double>(puzzles + rejected) : 0.0;
  state.counters["candidates_per_puzzle"] = puzzles > 0 ? static_cast<double>(puzzles + rejected) / static_cast<double>(puzzles) : 0.0;
}
BENCHMARK(BM_GenerateAndProve)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
