// The progress file: the template of a first start, the exact form a save writes, the round trip,
// a new game, deletion and the failures that must leave the session or the file alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "DataFixture.h"
#include "game/constants/Settings.h"
#include "game/shared/PersistentData.h"

namespace {

using game::PersistentData;
using game::Session;

// The code under test works through dataFolder, while ReadProgress and WriteProgress handle the
// raw text of progress.dat, so the file's form is checked separately from what the loader makes of
// it.
class Progress : public datatest::SessionTest {};

// Joins with CRLF between the lines and none after the last: \"a\" and \"b\" give \"a\\r\\nb\". A
// file compared with the result must therefore not end in a line break.
std::string Lines(const std::vector<std::string>& lines) {
  std::string out;
  for (std::size_t i = 0; i < lines.size(); ++i) out += (i == 0 ? "" : "\r\n") + lines[i];
  return out;
}

TEST_F(Progress, FirstStartWritesTheTemplateByteForByteAndLoadsIt) {
  // lead and trail count the spaces around the text. They are kept as numbers because trailing
  // spaces would be invisible in a literal, and an editor that strips them would break the
  // comparison.
  struct Line {
    int lead;
    std::string text;
    int trail;
  };
  const Line table[] = {
      {0, "<?xml version=\"1.0\" encoding=\"utf-8\" ?>", 0},
      {50, "<Progress>", 0},
      {52, "<Profile id=\"1\">", 3},
      {56, "<Name>Player</Name>", 0},
      {56, "<Language>es</Language>", 0},
      {56, "<ShowTutorial>true</ShowTutorial>", 0},
      {56, "<GameCompleted>false</GameCompleted>", 0},
      {56, "<Achiever>false</Achiever>", 0},
      {56, "<TopAchiever>false</TopAchiever>", 0},
      {52, "<Accomplishments></Accomplishments>", 0},
      {52, "<Achievements></Achievements>", 0},
      {52, "<CumulativeAchievements></CumulativeAchievements>", 0},
      {52, "<Options>", 0},
      {54, "<BackgroundType>RotationBackground</BackgroundType>", 0},
      {54, "<BackgroundIndex>0</BackgroundIndex>", 0},
      {54, "<AudioVolume>1</AudioVolume>", 0},
      {52, "</Options>", 0},
      {52, "</Profile>", 6},
      {50, "</Progress>", 0},
  };
  std::vector<std::string> lines;
  // The row {52, <Profile id=\"1\">, 3} becomes 52 spaces, the tag and 3 spaces. The parentheses
  // matter: with braces, std::string would take the count as a character code.
  for (const Line& l : table) lines.push_back(std::string(l.lead, ' ') + l.text + std::string(l.trail, ' '));

  // The fixture resets the language to English, so only a template that follows the session can
  // contain \"es\".
  common::Session::GameLanguage = common::Language::es;
  // With a file already there, the load would read it and never reach the template.
  ASSERT_FALSE(ReadProgress());
  ASSERT_TRUE(PersistentData::LoadProgressData(dataFolder));
  EXPECT_EQ(ReadProgress(), Lines(lines));

  ASSERT_TRUE(Session::dto_Progress.Profile);
  const game::DTO_Profile& p = *Session::dto_Progress.Profile;
  EXPECT_EQ(p.id, 1);
  EXPECT_EQ(p.Name, "Player");
  EXPECT_EQ(p.Language, "es");
  EXPECT_TRUE(p.ShowTutorial);
  EXPECT_FALSE(p.GameCompleted || p.Achiever || p.TopAchiever);
  EXPECT_TRUE(p.Accomplishments.empty() && p.Achievements.empty() && p.CumulativeAchievements.empty());
  EXPECT_FALSE(p.QuickSave.has_value());
  ASSERT_TRUE(p.Options);
  EXPECT_EQ(p.Options->BackgroundType, game::BackgroundType::RotationBackground);
  EXPECT_EQ(p.Options->AudioVolume, 1.0f);
  EXPECT_EQ(game::Settings::ProgressDataFilePath(dataFolder), data / "progress.dat");
  // Beside the file only the copy of it that a good load keeps.
  std::vector<std::string> files = dataFolder.ListFiles();
  // Sorting frees the check from the order in which the folder lists its files; progress.bak comes
  // before progress.dat.
  std::sort(files.begin(), files.end());
  EXPECT_EQ(files, (std::vector<std::string>{data / "progress.bak", game::Settings::ProgressDataFilePath(dataFolder)}));
}

// Fills nearly every part of a profile, with values picked for the writer: an ampersand that needs
// escaping, a volume of 0.0 that is written as 0, and fractions that are exact in binary.
// CumulativeAchievements and the node's locked connections stay empty to show how an empty list is
// written. Several tests compare against these values, so a change here also changes the expected
// text below.
game::DTO_Profile SampleProfile() {
  game::DTO_Profile p;
  p.id = 4;
  p.Name = "Ana & Bo";
  p.Language = "zh";
  p.Achiever = true;
  p.Accomplishments = {{3, 7, 4}};
  p.Achievements = {{game::AchievementType::Coin, 2}};
  game::DTO_QuickSave q;
  q.LoadQuickSave = true;
  q.ChapterId = 3;
  q.LevelId = 7;
  q.AccomplishmentLevel = 2;
  // In order: id, type, x, y, normal connections, locked connections, as the Node element in the
  // expected text shows.
  q.Nodes = std::vector<game::DTO_Node>{{5, 1, -0.5f, 1.25f, {6}, {}}};
  p.QuickSave = q;
  p.Options = game::DTO_Options{game::BackgroundType::Color, 3, 0.0f};
  return p;
}

TEST_F(Progress, SaveWritesTheWritingRulesAndLoadsBackTheSameRecord) {
  Session::dto_Progress.Profile = SampleProfile();
  ASSERT_TRUE(PersistentData::SaveProgressData(dataFolder));
  // A save has its own layout, different from the template's: two spaces per level, empty lists as
  // self-closing elements, and the flags in another order, with GameCompleted after TopAchiever.
  // The comparison covers the whole text, so an added or moved element fails here.
  const std::string expected = Lines({
      "<?xml version=\"1.0\" encoding=\"utf-16\"?>",
      "<Progress xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\">",
      "  <Profile id=\"4\">",
      "    <Name>Ana &amp; Bo</Name>",
      "    <Language>zh</Language>",
      "    <ShowTutorial>false</ShowTutorial>",
      "    <Achiever>true</Achiever>",
      "    <TopAchiever>false</TopAchiever>",
      "    <GameCompleted>false</GameCompleted>",
      "    <Accomplishments>",
      "      <Accomplishment>",
      "        <ChapterId>3</ChapterId>",
      "        <LevelId>7</LevelId>",
      "        <AccomplishmentLevel>4</AccomplishmentLevel>",
      "      </Accomplishment>",
      "    </Accomplishments>",
      "    <Achievements>",
      "      <Achievement>",
      "        <Type>Coin</Type>",
      "        <Count>2</Count>",
      "      </Achievement>",
      "    </Achievements>",
      "    <CumulativeAchievements />",
      "    <QuickSave>",
      "      <LoadQuickSave>true</LoadQuickSave>",
      "      <ChapterId>3</ChapterId>",
      "      <LevelId>7</LevelId>",
      "      <AccomplishmentLevel>2</AccomplishmentLevel>",
      "      <Nodes>",
      "        <Node id=\"5\">",
      "          <Type>1</Type>",
      "          <PosX>-0.5</PosX>",
      "          <PosY>1.25</PosY>",
      "          <NormalConnections>",
      "            <NodeId>6</NodeId>",
      "          </NormalConnections>",
      "          <LockedConnections />",
      "        </Node>",
      "      </Nodes>",
      "    </QuickSave>",
      "    <Options>",
      "      <BackgroundType>Color</BackgroundType>",
      "      <BackgroundIndex>3</BackgroundIndex>",
      "      <AudioVolume>0</AudioVolume>",
      "    </Options>",
      "  </Profile>",
      "</Progress>",
  });
  EXPECT_EQ(ReadProgress(), expected);

  // The declaration names utf-16 over UTF-8 bytes; the file reads back all the same.
  const game::DTO_Progress saved = Session::dto_Progress;
  // Emptied first, so that the record compared below can only have come from the file.
  Session::dto_Progress = game::DTO_Progress{};
  ASSERT_TRUE(PersistentData::LoadProgressData(dataFolder));
  EXPECT_EQ(Session::dto_Progress, saved);
}

TEST_F(Progress, AbsentQuickSaveAndAbsentNodeListWriteNoElement) {
  game::DTO_Profile p;
  Session::dto_Progress.Profile = p;
  ASSERT_TRUE(PersistentData::SaveProgressData(dataFolder));
  EXPECT_EQ(ReadProgress()->find("QuickSave"), std::string::npos);
  // The search text leaves the tag open, so it would catch both <Options> and <Options />. The
  // search for <Nodes below works the same way.
  EXPECT_EQ(ReadProgress()->find("<Options"), std::string::npos);

  // The quick save is now present but its node list is still unset, which is different from an
  // empty list: an empty one would be written as an element.
  Session::dto_Progress.Profile->QuickSave = game::DTO_QuickSave{};
  ASSERT_TRUE(PersistentData::SaveProgressData(dataFolder));
  const std::string text = *ReadProgress();
  EXPECT_NE(text.find("<QuickSave>"), std::string::npos);
  EXPECT_EQ(text.find("<Nodes"), std::string::npos);
  // Reading gives the empty list an absent one stands for.
  ASSERT_TRUE(PersistentData::LoadProgressData(dataFolder));
  // The optional itself has to be set after reading, not merely free of nodes, so a save and a
  // load turn an unset list into an empty one.
  ASSERT_TRUE(Session::dto_Progress.Profile->QuickSave->Nodes);
  EXPECT_TRUE(Session::dto_Progress.Profile->QuickSave->Nodes->empty());
}

TEST_F(Progress, HandWrittenFilesReadByElementNotByLayout) {
  // No declaration, no line breaks, Options ahead of the lists, Count ahead of Type, and an
  // accomplishment without a LevelId: a reader that relied on position or completeness would fail
  // on this.
  WriteProgress(
      "<Progress><Profile id=\"2\"><Options><AudioVolume>1</AudioVolume></Options>"
      "<CumulativeAchievements><Achievement><Count>5</Count><Type>Cat</Type></Achievement></CumulativeAchievements>"
      "<Accomplishments><Accomplishment><AccomplishmentLevel>3</AccomplishmentLevel><ChapterId>1</ChapterId></Accomplishment>"
      "</Accomplishments></Profile></Progress>");
  ASSERT_TRUE(PersistentData::LoadProgressData(dataFolder));
  const game::DTO_Profile& p = *Session::dto_Progress.Profile;
  EXPECT_EQ(p.id, 2);
  EXPECT_TRUE(p.Achievements.empty()) << "a profile without Achievements has an empty list";
  ASSERT_EQ(p.CumulativeAchievements.size(), 1u);
  EXPECT_EQ(p.CumulativeAchievements[0].Type, game::AchievementType::Cat);
  // at() throws if the list is empty, which stands in for the size check made for the list above.
  EXPECT_EQ(p.Accomplishments.at(0).AccomplishmentLevel, 3);
  // The file gives only AudioVolume, so Color is what a missing BackgroundType reads as.
  EXPECT_EQ(p.Options->BackgroundType, game::BackgroundType::Color);
}

TEST_F(Progress, FilesThatDoNotLoadLeaveTheSessionRecord) {
  Session::dto_Progress.Profile = SampleProfile();
  const game::DTO_Progress before = Session::dto_Progress;
  // In order: no XML at all, a root in the wrong case, an enum given as a number, an enum name in
  // the wrong case, and a boolean that is neither true nor false. Names are matched exactly, and
  // one bad value rejects the whole file.
  const char* bad[] = {
      "not xml",
      "<progress><Profile/></progress>",
      "<Progress><Profile id=\"1\"><Achievements><Achievement><Type>0</Type></Achievement></Achievements></Profile></Progress>",
      "<Progress><Profile><Options><BackgroundType>color</BackgroundType></Options></Profile></Progress>",
      "<Progress><Profile><ShowTutorial>yes</ShowTutorial></Profile></Progress>",
  };
  for (const char* text : bad) {
    WriteProgress(text);
    EXPECT_FALSE(PersistentData::LoadProgressData(dataFolder)) << text;
    // Compared after each text, against a filled record, so that a partial load shows up along
    // with the text that caused it. Game data follows another rule: there, an unreadable document
    // empties the session.
    EXPECT_EQ(Session::dto_Progress, before) << text;
  }
}

TEST_F(Progress, FailedSaveLeavesThePreviousFile) {
  Session::dto_Progress.Profile = SampleProfile();
  ASSERT_TRUE(PersistentData::SaveProgressData(dataFolder));
  const std::string before = *ReadProgress();

  // Achievement types are written by name, and 17 is expected to have none, so the save has to
  // fail before it replaces the good file.
  Session::dto_Progress.Profile->Achievements[0].Type = static_cast<game::AchievementType>(17);
  EXPECT_FALSE(PersistentData::SaveProgressData(dataFolder));
  EXPECT_EQ(ReadProgress(), before);

  // A data folder that cannot be written: false, nothing thrown or crashed.
  const engine::DataFolder blocked(data / "progress.dat");
  // The sample is restored so that the bad type can't be the reason for the failure. What stops
  // this save is the folder path, which names a regular file under which nothing can be created.
  Session::dto_Progress.Profile = SampleProfile();
  EXPECT_FALSE(PersistentData::SaveProgressData(blocked));
  EXPECT_FALSE(PersistentData::LoadProgressData(blocked));
  // progress.dat stands in for the folder here, so this also shows that neither call damaged it.
  EXPECT_EQ(ReadProgress(), before);
}

TEST_F(Progress, NewGameEmptiesTheCurrentGameOnly) {
  game::DTO_Profile p = SampleProfile();
  // These flags are set to true because the sample leaves them at false, where a wrongly reset
  // flag would go unnoticed.
  p.GameCompleted = true;
  p.TopAchiever = true;
  p.ShowTutorial = true;
  p.CumulativeAchievements = {{game::AchievementType::Medal, 9}, {game::AchievementType::Coin, 2}};
  Session::dto_Progress.Profile = p;
  // p remains as the reference, since the call changes the record held in the session.
  ASSERT_TRUE(PersistentData::StartNewGame(dataFolder));

  const game::DTO_Profile& now = *Session::dto_Progress.Profile;
  EXPECT_TRUE(now.Accomplishments.empty());
  EXPECT_TRUE(now.Achievements.empty());
  // The running totals outlive a game, while the current game's own achievements are emptied.
  EXPECT_EQ(now.CumulativeAchievements, p.CumulativeAchievements);
  EXPECT_TRUE(now.GameCompleted && now.Achiever && now.TopAchiever && now.ShowTutorial);
  EXPECT_EQ(now.QuickSave, p.QuickSave);
  EXPECT_EQ(now.Options, p.Options);
  EXPECT_EQ(now.Name, p.Name);
  const std::string text = *ReadProgress();
  // Finding both empty lists in the file, one right after the other, shows that starting a new
  // game also saves it and doesn't only change the session.
  EXPECT_NE(text.find("    <Accomplishments />\r\n    <Achievements />\r\n"), std::string::npos);
}

TEST_F(Progress, DeleteRemovesTheFileAndTheNextLoadStartsAfresh) {
  Session::dto_Progress.Profile = SampleProfile();
  ASSERT_TRUE(PersistentData::SaveProgressData(dataFolder));
  PersistentData::DeleteProgressDataFile(dataFolder);
  EXPECT_FALSE(ReadProgress());
  EXPECT_EQ(Session::dto_Progress.Profile->Name, "Ana & Bo") << "the session keeps its record until the next load";
  PersistentData::DeleteProgressDataFile(dataFolder);  // nothing to delete: nothing happens

  ASSERT_TRUE(PersistentData::LoadProgressData(dataFolder));
  // The name comes from the template, not from the sample still held in the session, so the load
  // has treated the missing file as a first start.
  EXPECT_EQ(Session::dto_Progress.Profile->Name, "Player");
  EXPECT_TRUE(Session::dto_Progress.Profile->Accomplishments.empty());
}

}  // namespace
