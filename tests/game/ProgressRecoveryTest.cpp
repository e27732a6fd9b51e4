// The way back from a progress file that does not load: the copy that every load start-up would
// accept keeps (and no other), the size limit that refuses a huge file before it is read, and the
// restore that keeps the unreadable file aside and puts the copy back.
#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "DataFixture.h"
#include "engine/platform/FolderLock.h"
#include "game/shared/PersistentData.h"

namespace {

using game::PersistentData;
using game::Session;

std::string Accomplishment(int chapter, int level, int medal) {
  return "<Accomplishment><ChapterId>" + std::to_string(chapter) + "</ChapterId><LevelId>" + std::to_string(level) +
         "</LevelId><AccomplishmentLevel>" + std::to_string(medal) + "</AccomplishmentLevel></Accomplishment>";
}

std::string ProgressNamed(const std::string& name, const std::string& accomplishments = Accomplishment(1, 1, 3)) {
  return "<Progress><Profile id=\"1\"><Name>" + name + "</Name><Accomplishments>" + accomplishments +
         "</Accomplishments></Profile></Progress>";
}

// A file that loads when parsed, padded with white space to `size` bytes.
std::string PaddedProgress(std::size_t size, const std::string& name) {
  const std::string head = "<Progress><Profile id=\"1\"><Name>" + name + "</Name></Profile>";
  const std::string tail = "</Progress>";
  return head + std::string(size - head.size() - tail.size(), ' ') + tail;
}

class Recovery : public datatest::SessionTest {
 protected:
  std::optional<std::string> ReadBackup() const { return engine::ReadTextFile(data / "progress.bak"); }
  std::vector<std::string> AsideFiles() const {
    std::vector<std::string> out;
    for (const std::string& f : dataFolder.ListFiles()) {
      if (f.find("unreadable") != std::string::npos) out.push_back(f);
    }
    return out;
  }
};

TEST_F(Recovery, OnlyAFileStartUpAcceptsBecomesTheCopy) {
  ASSERT_TRUE(PersistentData::LoadProgressData(dataFolder));
  EXPECT_EQ(ReadBackup(), ReadProgress()) << "a first start's template is a good file too";

  const std::string good = ProgressNamed("good");
  WriteProgress(good);
  ASSERT_TRUE(PersistentData::LoadProgressData(dataFolder));
  EXPECT_EQ(ReadBackup(), good) << "the copy is the loaded file's own bytes";

  struct Case {
    const char* name;
    std::string text;
    bool loads;
  };
  const Case cases[] = {
      {"malformed XML", "<Progress><Profile>", false},
      {"an unparsable value", "<Progress><Profile id=\"x\"/></Progress>", false},
      // It parses, but there is no profile to play or to record a win in.
      {"no profile", "<Progress/>", false},
      {"a root with nothing in it", "<?xml version=\"1.0\"?>\r\n<Progress>\r\n</Progress>", false},
      // It loads, but start-up stops on it (EC006): restoring it would lead to the same screen.
      {"a level listed twice", ProgressNamed("twice", Accomplishment(1, 2, 0) + Accomplishment(1, 2, 4)), true},
  };
  for (const Case& c : cases) {
    WriteProgress(c.text);
    EXPECT_EQ(PersistentData::LoadProgressData(dataFolder), c.loads) << c.name;
    EXPECT_EQ(ReadBackup(), good) << c.name << ": the copy is still the last good file";
  }

  const std::string later = ProgressNamed("later");
  WriteProgress(later);
  ASSERT_TRUE(PersistentData::LoadProgressData(dataFolder));
  EXPECT_EQ(ReadBackup(), later);
}

TEST_F(Recovery, AFileOverSixteenMegabytesIsRefusedBeforeItIsParsed) {
  Session::dto_Progress.Profile = game::DTO_Profile{};
  Session::dto_Progress.Profile->Name = "in memory";
  // Parsed, this file would load: refused, it can only have been refused for its size.
  const std::string big = PaddedProgress(17u * 1024u * 1024u, "big");
  WriteProgress(big);
  EXPECT_FALSE(PersistentData::LoadProgressData(dataFolder));
  EXPECT_EQ(Session::dto_Progress.Profile->Name, "in memory");
  EXPECT_EQ(ReadProgress(), big) << "refused, not removed";
  EXPECT_FALSE(ReadBackup());

  WriteProgress(PaddedProgress(PersistentData::kMaxProgressFileBytes, "at the limit"));
  ASSERT_TRUE(PersistentData::LoadProgressData(dataFolder));
  EXPECT_EQ(Session::dto_Progress.Profile->Name, "at the limit");
}

TEST_F(Recovery, RestoreKeepsTheUnreadableFileAsideAndPutsTheCopyBack) {
  const std::string good = ProgressNamed("good");
  WriteProgress(good);
  ASSERT_TRUE(PersistentData::LoadProgressData(dataFolder));
  std::tm when{};
  when.tm_year = 2025 - 1900;
  when.tm_mon = 2;
  when.tm_mday = 7;
  when.tm_hour = 13;
  when.tm_min = 4;
  when.tm_sec = 5;

  const std::string bad = "<Progress><Profile>";
  WriteProgress(bad);
  std::string aside;
  ASSERT_TRUE(PersistentData::RestoreProgressBackup(dataFolder, when, &aside));
  EXPECT_EQ(aside, data / "progress.dat.unreadable-2025-03-07-130405");
  EXPECT_EQ(engine::ReadTextFile(aside), bad);
  EXPECT_EQ(ReadProgress(), good);

  // A second restore in the same second keeps the first aside file and takes the next name.
  WriteProgress(bad + " again");
  std::string second;
  ASSERT_TRUE(PersistentData::RestoreProgressBackup(dataFolder, when, &second));
  EXPECT_EQ(second, aside + "-2");
  EXPECT_EQ(engine::ReadTextFile(second), bad + " again");
  EXPECT_EQ(engine::ReadTextFile(aside), bad);
  EXPECT_EQ(ReadProgress(), good);
  ASSERT_TRUE(PersistentData::LoadProgressData(dataFolder));
  EXPECT_EQ(Session::dto_Progress.Profile->Name, "good");

  // Without a progress file there is nothing to keep aside; the copy still comes back.
  engine::DeleteFile(data / "progress.dat");
  ASSERT_TRUE(PersistentData::RestoreProgressBackup(dataFolder, when, &aside));
  EXPECT_EQ(aside, "");
  EXPECT_EQ(ReadProgress(), good);
}

TEST_F(Recovery, WithoutAGoodCopyNothingIsRestoredOrMoved) {
  struct Case {
    const char* name;
    std::optional<std::string> backup;
  };
  const Case cases[] = {
      {"no copy", std::nullopt},
      {"a copy that does not load", "<Progress>"},
      {"a copy without a profile", "<Progress></Progress>"},
      {"a copy that lists a level twice", ProgressNamed("twice", Accomplishment(1, 2, 0) + Accomplishment(1, 2, 4))},
  };
  const std::string bad = "<Progress><Profile>";
  for (const Case& c : cases) {
    engine::DeleteFile(data / "progress.bak");
    if (c.backup) {
      ASSERT_TRUE(engine::WriteTextFile(data / "progress.bak", *c.backup));
    }
    WriteProgress(bad);
    std::string aside = "unset";
    EXPECT_FALSE(PersistentData::RestoreProgressBackup(dataFolder, std::tm{}, &aside)) << c.name;
    EXPECT_EQ(aside, "") << c.name;
    EXPECT_EQ(ReadProgress(), bad) << c.name;
    EXPECT_TRUE(AsideFiles().empty()) << c.name;
  }
}

// Another copy of the game on the folder may be in the middle of a save: its temporary file is
// not this copy's to clear away unless it holds the folder.
TEST_F(Recovery, LeftoversOfASaveAreClearedOnlyUnderTheFolderLock) {
  WriteProgress(ProgressNamed("good"));
  const std::vector<std::string> leftovers = {data / "progress.dat.tmp.a1B2c3", data / "progress.bak.tmp.Z9y8X7"};
  for (const std::string& f : leftovers) {
    ASSERT_TRUE(engine::WriteTextFile(f, "<Progress><Profile id=\"1\"><Name>half"));
  }
  ASSERT_FALSE(dataFolder.locked());
  ASSERT_TRUE(PersistentData::LoadProgressData(dataFolder));
  for (const std::string& f : leftovers) EXPECT_TRUE(engine::FileExists(f)) << f << " went without the lock";

  dataFolder.KeepLock(std::make_shared<const engine::FolderLock>(engine::FolderLock::Take(data.path())));
  ASSERT_TRUE(dataFolder.locked());
  ASSERT_TRUE(PersistentData::LoadProgressData(dataFolder));
  for (const std::string& f : leftovers) EXPECT_FALSE(engine::FileExists(f)) << f << " stayed under the lock";
  EXPECT_EQ(Session::dto_Progress.Profile->Name, "good");
}

}  // namespace
