// A save killed at any moment leaves a progress file that loads and is one whole profile: the one
// before or one the saver wrote, never a mix or a torn file.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>

#include "DataFixture.h"
#include "common/helpers/XMLHelper.h"
#include "engine/platform/FolderLock.h"
#include "game/constants/Settings.h"
#include "game/shared/PersistentData.h"

namespace {

using game::PersistentData;
using game::Session;

// Profiles of different sizes, so that a file cut short or mixed from two saves cannot pass.
game::DTO_Profile Generation(int k) {
  game::DTO_Profile p;
  p.id = 1;
  p.Name = "generation " + std::to_string(k);
  p.Language = "en";
  const int count = 1 + static_cast<int>((static_cast<long long>(k) * 37) % 200);
  for (int i = 0; i < count; ++i) p.Accomplishments.push_back({1 + i / 12, 1 + i % 12, (i + k) % 5});
  p.CumulativeAchievements = {{game::AchievementType::Medal, k}};
  return p;
}

int GenerationOf(const game::DTO_Profile& p) {
  const std::string prefix = "generation ";
  if (!p.Name || p.Name->rfind(prefix, 0) != 0) return -1;
  return common::XMLHelper::ParseInt(p.Name->substr(prefix.size())).value_or(-1);
}

// Saves new generations from `first` on until the process is killed. One byte on `ready` says
// that the first save has returned, so the kill is known to land after it, among later saves.
[[noreturn]] void SaveForever(const engine::DataFolder& folder, int first, int ready) {
  for (int k = first;; ++k) {
    Session::dto_Progress.Profile = Generation(k);
    PersistentData::SaveProgressData(folder);
    if (k == first) {
      const char byte = 1;
      [[maybe_unused]] const ssize_t sent = ::write(ready, &byte, 1);
      ::close(ready);
    }
  }
}

// 60 rounds in the everyday run; the test labelled "long" sets POLYLINK_CRASH_ROUNDS to 1000.
int Rounds() {
  constexpr int kDefaultRounds = 60;
  const char* value = std::getenv("POLYLINK_CRASH_ROUNDS");
  if (value == nullptr) return kDefaultRounds;
  return std::max(1, common::XMLHelper::ParseInt(value).value_or(kDefaultRounds));
}

// Files beside the progress file and its copy: what a killed save leaves behind.
std::size_t Leftovers(const engine::DataFolder& folder) {
  const std::string file = game::Settings::ProgressDataFilePath(folder);
  const std::string backup = PersistentData::ProgressBackupFilePath(folder);
  std::size_t n = 0;
  for (const std::string& f : folder.ListFiles()) n += (f != file && f != backup) ? 1 : 0;
  return n;
}

TEST(CrashSafety, AKilledSaveLeavesTheOldOrTheNewProfile) {
  datatest::TempFolder data;
  // The folder is this test's, as a running game's is its own: loads clear what a killed save left.
  engine::DataFolder folder(data.path());
  folder.KeepLock(std::make_shared<const engine::FolderLock>(engine::FolderLock::Take(data.path())));
  ASSERT_TRUE(folder.locked());
  Session::dto_Progress.Profile = Generation(0);
  ASSERT_TRUE(PersistentData::SaveProgressData(folder));

  std::mt19937 rng(1234u);
  std::uniform_int_distribution<int> windowMicros(0, 15000);
  const int rounds = Rounds();
  constexpr int kGenerationsPerRound = 1000000;
  int killedMidWrite = 0;
  for (int round = 1; round <= rounds; ++round) {
    const int first = round * kGenerationsPerRound;
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      ::close(ready[0]);
      SaveForever(folder, first, ready[1]);
    }
    ::close(ready[1]);
    // Waits for the saver's first whole save (or its end, should it die first): the kill then
    // falls among the later saves however slowly the machine runs, not before the first one.
    char byte = 0;
    const ssize_t got = ::read(ready[0], &byte, 1);
    ::close(ready[0]);

    // A busy window of random length, then the kill: the save may be anywhere in its steps.
    const auto until = std::chrono::steady_clock::now() + std::chrono::microseconds(windowMicros(rng));
    while (got == 1 && std::chrono::steady_clock::now() < until) {
    }
    ::kill(pid, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_EQ(got, 1) << "round " << round << ": the saver ended before its first save";
    ASSERT_TRUE(WIFSIGNALED(status));

    // A temporary file beside the progress file: this kill cut a save short.
    if (Leftovers(folder) > 0) ++killedMidWrite;
    Session::dto_Progress = game::DTO_Progress{};
    ASSERT_TRUE(PersistentData::LoadProgressData(folder)) << "round " << round;
    ASSERT_TRUE(Session::dto_Progress.Profile) << "round " << round;
    // A generation of this round: the first save was whole before the kill, and a later one
    // cut short leaves the one before it or itself.
    const int k = GenerationOf(*Session::dto_Progress.Profile);
    ASSERT_TRUE(k >= first && k < first + kGenerationsPerRound) << "round " << round << " found " << k;
    ASSERT_EQ(*Session::dto_Progress.Profile, Generation(k)) << "round " << round;
    // Loading also clears away the temporary file a killed save may have left, and keeps the file
    // it loaded as the copy to go back to.
    ASSERT_EQ(Leftovers(folder), 0u) << "round " << round;
    ASSERT_EQ(engine::ReadTextFile(PersistentData::ProgressBackupFilePath(folder)),
              engine::ReadTextFile(game::Settings::ProgressDataFilePath(folder)))
        << "round " << round;
  }
  RecordProperty("rounds_killed_mid_write", killedMidWrite);
  Session::dto_Progress = game::DTO_Progress{};
}

}  // namespace
