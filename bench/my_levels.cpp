// Figures for the level selection's "My levels": listing an export folder of a few levels and of
// thousands (only the newest 48 are read, the rest counted), against reading one level file, and
// drawing one level's preview from its nodes.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "bench/BenchFiles.h"
#include "engine/Files.h"
#include "engine/render/Sprite.h"
#include "game/shared/MyLevels.h"

namespace {

// An exported level of twelve nodes in a ring, each joined to the next, as the editor writes it.
std::string RingLevel() {
  std::string nodes;
  for (int n = 1; n <= 12; ++n) {
    const int next = n % 12 + 1;
    const int previous = (n + 10) % 12 + 1;
    nodes += "<Node id=\"" + std::to_string(n) + "\"><Type>2</Type><NormalConnections><NodeId>" + std::to_string(previous) +
             "</NodeId><NodeId>" + std::to_string(next) + "</NodeId></NormalConnections><LockedConnections></LockedConnections>"
             "<PosX>" + std::to_string(n * 0.25) + "</PosX><PosY>" + std::to_string(n * 0.5) + "</PosY></Node>";
  }
  return "\xEF\xBB\xBF<Level id=\"\"><Author></Author><Title></Title><Description></Description><BaseAngle>60</BaseAngle>"
         "<BaseSide>2</BaseSide><PolygonId>POLY01042027101500</PolygonId><Nodes>" + nodes + "</Nodes></Level>";
}

// A folder of `count` level files, made once per size.
const std::string& FolderOf(int count) {
  static bench::ScratchFolder root;
  static std::string made[3];
  const int slot = count <= 1 ? 0 : (count <= 48 ? 1 : 2);
  if (made[slot].empty()) {
    made[slot] = (std::filesystem::path(root.path) / std::to_string(count)).string();
    std::filesystem::create_directories(made[slot]);
    const std::string text = RingLevel();
    for (int i = 0; i < count; ++i) {
      engine::WriteTextFile((std::filesystem::path(made[slot]) / ("POLY" + std::to_string(100000 + i) + ".xml")).string(), text);
    }
  }
  return made[slot];
}

void ListFolder(benchmark::State& state) {
  const std::string& folder = FolderOf(static_cast<int>(state.range(0)));
  std::size_t listed = 0;
  for (auto _ : state) {
    const game::MyLevels::Listing listing = game::MyLevels::List(folder);
    listed = listing.entries.size();
    benchmark::DoNotOptimize(listing.entries.data());
  }
  state.counters["cards"] = static_cast<double>(listed);
}
BENCHMARK(ListFolder)->Arg(1)->Arg(48)->Arg(5000)->Unit(benchmark::kMillisecond);

void DrawPreview(benchmark::State& state) {
  const game::MyLevels::Entry entry = game::MyLevels::Read((std::filesystem::path(FolderOf(1)) / "POLY100000.xml").string());
  if (!entry.level) {
    state.SkipWithError("the level does not read");
    return;
  }
  for (auto _ : state) {
    auto sprite = game::MyLevels::Preview(*entry.level, "P");
    benchmark::DoNotOptimize(sprite.get());
  }
}
BENCHMARK(DrawPreview)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
