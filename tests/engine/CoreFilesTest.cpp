// Text assets by key and whole-file reads: what is found, what is refused, what counts as missing;
// the lock that keeps a second copy of the game off a data folder.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Files.h"
#include "engine/platform/FolderLock.h"
#include "tests/support/TempFolder.h"
#include "tests/support/Headless.h"

namespace {

namespace fs = std::filesystem;

// A folder of its own for each test: a name made from the test and the seed is shared by every
// program that runs the same test at once (parallel CTest runs of several builds), and one run's
// clean-up then deletes the files another is reading.
class FilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(folder.path().empty());
    fs::create_directories(root / "data" / "game");
  }

  support::TempFolder folder;
  fs::path root{folder.path()};
};

TEST_F(FilesTest, KeysMapBelowTheRootAndEscapesAreRefused) {
  const engine::TextAssets assets(root.string());
  ASSERT_TRUE(engine::WriteTextFile((root / "data/game/gamedata.xml").string(), "<Game/>"));
  EXPECT_EQ(assets.PathOf("data\\game\\gamedata"), (root / "data/game/gamedata.xml").string());
  EXPECT_EQ(assets.Load("data\\game\\gamedata").value_or(""), "<Game/>");
  for (const char* key : {"", "..\\secret", "data\\..\\..\\secret", "/etc/passwd", "\\etc\\passwd"}) {
    EXPECT_EQ(assets.PathOf(key), "") << key;
    EXPECT_FALSE(assets.Load(key).has_value()) << key;
  }
  EXPECT_FALSE(assets.Load("data\\game\\missing").has_value());
}

TEST_F(FilesTest, AFolderInPlaceOfAFileReadsAsMissingNotAsEmpty) {
  // A folder where the progress file should be must not pass for an empty file.
  fs::create_directories(root / "progress.dat");
  EXPECT_FALSE(engine::ReadTextFile((root / "progress.dat").string()).has_value());
  EXPECT_FALSE(engine::FileExists((root / "progress.dat").string()));
  fs::create_directories(root / "data/game/gametext.xml");
  EXPECT_FALSE(engine::TextAssets(root.string()).Load("data\\game\\gametext").has_value());

  ASSERT_TRUE(engine::WriteTextFile((root / "empty.txt").string(), ""));
  EXPECT_EQ(engine::ReadTextFile((root / "empty.txt").string()).value_or("absent"), "");
}

using engine::FolderLock;

// What a process of its own finds when it tries to lock `folder`, as its exit status.
int OutcomeInAnotherProcess(const std::string& folder) {
  const pid_t pid = ::fork();
  if (pid == 0) ::_exit(static_cast<int>(FolderLock::Take(folder).outcome()));
  int status = 0;
  ::waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST_F(FilesTest, AFolderLockKeepsEveryOtherHolderOffUntilItIsGone) {
  const std::string path = root.string();
  std::optional<FolderLock> lock = FolderLock::Take(path);
  ASSERT_EQ(lock->outcome(), FolderLock::Outcome::Held) << lock->reason();
  EXPECT_TRUE(lock->held());
  EXPECT_EQ(OutcomeInAnotherProcess(path), static_cast<int>(FolderLock::Outcome::InUse));
  EXPECT_EQ(FolderLock::Take(path).outcome(), FolderLock::Outcome::InUse) << "a second taker in this process too";
  EXPECT_EQ(OutcomeInAnotherProcess((root / "data").string()), static_cast<int>(FolderLock::Outcome::Held))
      << "another folder is free, even one inside";

  // Moved, it is still the one lock; destroyed, the folder is free.
  FolderLock moved = std::move(*lock);
  lock.reset();
  EXPECT_EQ(OutcomeInAnotherProcess(path), static_cast<int>(FolderLock::Outcome::InUse));
  moved = FolderLock();
  EXPECT_EQ(OutcomeInAnotherProcess(path), static_cast<int>(FolderLock::Outcome::Held));
}

TEST_F(FilesTest, AHolderKilledMidRunLeavesNoLockBehind) {
  const std::string path = root.string();
  int locked[2];
  int hold[2];
  ASSERT_EQ(::pipe(locked), 0);
  ASSERT_EQ(::pipe(hold), 0);
  const pid_t pid = ::fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    const FolderLock lock = FolderLock::Take(path);
    const char byte = lock.held() ? 1 : 0;
    [[maybe_unused]] const ssize_t sent = ::write(locked[1], &byte, 1);
    // Blocks until it is killed: nothing is ever written to `hold`.
    char never = 0;
    [[maybe_unused]] const ssize_t got = ::read(hold[0], &never, 1);
    ::_exit(0);
  }
  ::close(locked[1]);
  char byte = 0;
  ASSERT_EQ(::read(locked[0], &byte, 1), 1);
  ::close(locked[0]);
  ASSERT_EQ(byte, 1) << "the child did not get the lock";
  EXPECT_EQ(FolderLock::Take(path).outcome(), FolderLock::Outcome::InUse);
  ::kill(pid, SIGKILL);
  int status = 0;
  ASSERT_EQ(::waitpid(pid, &status, 0), pid);
  ::close(hold[0]);
  ::close(hold[1]);
  EXPECT_EQ(FolderLock::Take(path).outcome(), FolderLock::Outcome::Held) << "the system dropped the dead holder's lock";
}

TEST_F(FilesTest, AFolderThatCannotBeOpenedIsNoFolderWithTheReason) {
  ASSERT_TRUE(engine::WriteTextFile((root / "plain").string(), "x"));
  struct Case {
    std::string path;
    const char* reason;
  };
  const Case cases[] = {{(root / "missing").string(), "No such file or directory"},
                        {(root / "plain").string(), "Not a directory"}};
  for (const Case& c : cases) {
    const FolderLock lock = FolderLock::Take(c.path);
    EXPECT_EQ(lock.outcome(), FolderLock::Outcome::NoFolder) << c.path;
    EXPECT_FALSE(lock.held()) << c.path;
    EXPECT_EQ(lock.reason(), c.reason) << c.path;
    EXPECT_EQ(lock.folder(), c.path);
  }
}

TEST_F(FilesTest, ADataFolderIsLockedOnlyByAHeldLockOnItself) {
  engine::DataFolder folder(root.string());
  EXPECT_FALSE(folder.locked());
  auto held = std::make_shared<const FolderLock>(FolderLock::Take(root.string()));
  ASSERT_TRUE(held->held());
  folder.KeepLock(std::make_shared<const FolderLock>(FolderLock::Take(root.string())));
  EXPECT_FALSE(folder.locked()) << "a lock another holder keeps from it";
  folder.KeepLock(held);
  EXPECT_TRUE(folder.locked());
  const engine::DataFolder copy = folder;
  EXPECT_TRUE(copy.locked()) << "a copy shares the lock";
  folder.SetPath((root / "data").string());
  EXPECT_FALSE(folder.locked()) << "the lock is on the old folder";
}

// The limit holds on what is read, not on the size the file system reports: /dev/zero reports 0
// and never ends, and before the bounded read a replay or level file there grew until it aborted.
TEST_F(FilesTest, ABoundedReadRefusesMoreThanItsLimitWhateverTheFileReports) {
  constexpr std::size_t kLimit = 100 * 1024;  // more than one read chunk, so the count spans reads
  ASSERT_TRUE(engine::WriteTextFile((root / "at-limit").string(), std::string(kLimit, 'a')));
  ASSERT_TRUE(engine::WriteTextFile((root / "over-limit").string(), std::string(kLimit + 1, 'a')));
  ASSERT_TRUE(engine::WriteTextFile((root / "empty").string(), ""));
  fs::create_directories(root / "folder");
  struct Case {
    std::string path;
    std::optional<std::size_t> size;  // nothing: refused
    bool tooLarge;
  };
  const std::vector<Case> cases = {
      {(root / "at-limit").string(), kLimit, false},     {(root / "empty").string(), 0, false},
      {(root / "over-limit").string(), std::nullopt, true}, {"/dev/zero", std::nullopt, true},
      {(root / "missing").string(), std::nullopt, false}, {(root / "folder").string(), std::nullopt, false},
  };
  for (const Case& c : cases) {
    bool tooLarge = !c.tooLarge;
    const std::optional<std::string> text = engine::ReadTextFileAtMost(c.path, kLimit, &tooLarge);
    EXPECT_EQ(text.has_value(), c.size.has_value()) << c.path;
    if (text && c.size) {
      EXPECT_EQ(text->size(), *c.size) << c.path;
    }
    EXPECT_EQ(tooLarge, c.tooLarge) << c.path;
  }
}

}  // namespace
