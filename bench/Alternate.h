// Times the game's frame against a raw step of the same world, one after the other in alternating
// order (so neither always runs on the other's warm caches), and counts the frame's allocations.
#pragma once

#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>

namespace bench {

struct AlternateTimes {
  double frameSeconds = 0.0;
  double rawSeconds = 0.0;
  long long frameAllocations = 0;
};

/// `frame(step)` and `raw(step)` once each per iteration; `allocations` is the program's count of
/// heap allocations.
template <class Frame, class Raw>
AlternateTimes TimeAlternately(benchmark::State& state, const std::atomic<long long>& allocations, Frame&& frame,
                               Raw&& raw) {
  using Clock = std::chrono::steady_clock;
  AlternateTimes times;
  int step = 0;
  for (auto _ : state) {
    const bool gameFirst = (step % 2) == 0;
    for (int k = 0; k < 2; ++k) {
      const auto t0 = Clock::now();
      if ((k == 0) == gameFirst) {
        const long long before = allocations.load(std::memory_order_relaxed);
        frame(step);
        times.frameSeconds += std::chrono::duration<double>(Clock::now() - t0).count();
        times.frameAllocations += allocations.load(std::memory_order_relaxed) - before;
      } else {
        raw(step);
        times.rawSeconds += std::chrono::duration<double>(Clock::now() - t0).count();
      }
    }
    ++step;
  }
  return times;
}

}  // namespace bench
