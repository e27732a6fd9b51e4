// Figures for the data files: loading the shipped game data and game text, and saving (and
// loading) a well-used profile: 200 accomplishments and a quick save of 40 nodes.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "bench/BenchFiles.h"
#include "common/helpers/XMLHelper.h"
#include "engine/Files.h"
#include "game/constants/Settings.h"
#include "game/shared/PersistentData.h"
#include "game/shared/Session.h"

namespace {

using bench::AssetRoot;


// A data folder for the figures, removed at exit.
class BenchFolder {
 public:
  // mkdtemp overwrites the six X characters in place, so it needs the writable buffer of tmpl, and
  // the real name is known only after it returns. When it fails, path_ stays empty.
  BenchFolder() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "polylink-bench-XXXXXX").string();
    if (::mkdtemp(tmpl.data()) != nullptr) path_ = tmpl;
  }
  ~BenchFolder() {
    // The error_code overload keeps a failed removal from throwing out of the destructor. An empty
    // path_ means no folder was made, so there is nothing to remove.
    std::error_code ec;
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
  }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

BenchFolder& Folder() {
  // Built on the first call and destroyed at normal exit, so the save and load figures share one
  // folder and a run that uses neither creates none.
  static BenchFolder folder;
  return folder;
}

game::DTO_Profile BusyProfile() {
  game::DTO_Profile p;
  p.id = 1;
  p.Name = "Player";
  p.Language = "en";
  // The first two numbers together never repeat: i = 0 gives {1, 1, 1}, i = 12 starts the next
  // group with {2, 1, 1}, and i = 199 gives {17, 8, 4}.
  for (int i = 0; i < 200; ++i) p.Accomplishments.push_back({1 + i / 12, 1 + i % 12, 1 + i % 4});
  for (int t = 0; t < 5; ++t) {
    p.Achievements.push_back({static_cast<game::AchievementType>(t), 10 * t + 3});
    p.CumulativeAchievements.push_back({static_cast<game::AchievementType>(t), 100 * t + 7});
  }
  game::DTO_QuickSave q;
  q.LoadQuickSave = true;
  q.ChapterId = 4;
  q.LevelId = 9;
  q.AccomplishmentLevel = 3;
  // Nodes is optional, so the list has to exist before the loop pushes through it.
  q.Nodes.emplace();
  for (int n = 1; n <= 40; ++n) {
    game::DTO_Node node;
    node.id = n;
    node.Type = n % 3;
    node.PosX = 0.37f * static_cast<float>(n) - 7.25f;
    node.PosY = 1.0f / static_cast<float>(n) + 0.125f;
    // The modulo keeps the ids within 1 to 40: node 39 links to 40 and 7, node 40 to 1 and 8.
    // Links are written from one side only, so this is data to store and not a consistent board.
    node.NormalConnections = {1 + n % 40, 1 + (n + 7) % 40};
    if (n % 5 == 0) node.LockedConnections = {1 + (n + 1) % 40};
    q.Nodes->push_back(node);
  }
  p.QuickSave = q;
  p.Options = game::DTO_Options{game::BackgroundType::RotationBackground, 2, 1.0f};
  return p;
}

void LoadShippedGameData(benchmark::State& state) {
  const engine::TextAssets assets(AssetRoot());
  for (auto _ : state) {
    if (!game::PersistentData::LoadGameData(assets)) {
      state.SkipWithError("the shipped game data did not load");
      // Leaving here also skips the counters below, which dereference the session's game data.
      return;
    }
    benchmark::DoNotOptimize(game::Session::DTO_GameFromXML);
  }
  // Read once more outside the timed loop, just for its size; a missing text counts as 0 bytes.
  const auto text = assets.Load(game::Settings::GameDataTextAssetPath);
  state.counters["bytes"] = static_cast<double>(text ? text->size() : 0);
  std::size_t levels = 0;
  for (const auto& c : game::Session::DTO_GameFromXML->Chapters) levels += c.Levels.size();
  state.counters["levels"] = static_cast<double>(levels);
}
BENCHMARK(LoadShippedGameData)->Unit(benchmark::kMillisecond);

void LoadShippedGameText(benchmark::State& state) {
  const engine::TextAssets assets(AssetRoot());
  for (auto _ : state) {
    if (!game::PersistentData::LoadGameText(assets)) {
      state.SkipWithError("the shipped game text did not load");
      return;
    }
  }
}
BENCHMARK(LoadShippedGameText)->Unit(benchmark::kMillisecond);

// The whole save: writing the text, then the temporary file, its sync, the rename, the folder sync.
void SaveBusyProfile(benchmark::State& state) {
  const engine::DataFolder folder(Folder().path());
  // SaveProgressData is handed only the folder, so the profile must be in the session before the
  // loop. Building it here keeps that cost out of the timing.
  game::Session::dto_Progress.Profile = BusyProfile();
  for (auto _ : state) {
    if (!game::PersistentData::SaveProgressData(folder)) {
      state.SkipWithError("the save failed");
      return;
    }
  }
  const auto text = engine::ReadTextFile(game::Settings::ProgressDataFilePath(folder));
  state.counters["bytes"] = static_cast<double>(text ? text->size() : 0);
}
BENCHMARK(SaveBusyProfile)->Unit(benchmark::kMillisecond);

// The part of a save that is ours: the profile as text, without the disk.
void WriteBusyProfileText(benchmark::State& state) {
  // A local record, so this figure neither reads nor changes the session's progress.
  game::DTO_Progress progress;
  progress.Profile = BusyProfile();
  for (auto _ : state) {
    auto text = common::XMLHelper::ToXml(progress, game::Settings::SaveFileRootElement);
    benchmark::DoNotOptimize(text);
  }
}
BENCHMARK(WriteBusyProfileText)->Unit(benchmark::kMicrosecond);

void LoadBusyProfile(benchmark::State& state) {
  const engine::DataFolder folder(Folder().path());
  // Writes its own file first, untimed, so the figure also works when a filter runs it without
  // SaveBusyProfile.
  game::Session::dto_Progress.Profile = BusyProfile();
  if (!game::PersistentData::SaveProgressData(folder)) {
    state.SkipWithError("the save failed");
    return;
  }
  for (auto _ : state) {
    if (!game::PersistentData::LoadProgressData(folder)) {
      state.SkipWithError("the load failed");
      return;
    }
  }
}
BENCHMARK(LoadBusyProfile)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
