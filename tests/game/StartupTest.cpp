// Start-up in the first scene: the order of the two controllers, the load with its error codes,
// the chapter tables, the error screen and a second start-up after a reload.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <optional>
#include <string>

#include "DataFixture.h"
#include "common/components/COMP_GameController.h"
#include "common/devtools/DEV_Log.h"
#include "engine/Engine.h"
#include "engine/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/TextMesh.h"
#include "game/components/GCOMP_GameController.h"

namespace {

using game::Session;

constexpr int kDevTools = 1000;
constexpr int kBonus = 99;

// Chapters 1 and 2 are regular; the development tools chapter repeats level ids and is skipped.
constexpr const char* kGoodGame = R"(<Game><Chapters>
  <Chapter id="1"><Levels><Level id="3"/><Level id="1"/><Level id="2"/></Levels></Chapter>
  <Chapter id="1000"><Levels><Level id="1"/><Level id="1"/></Levels></Chapter>
  <Chapter id="2"><Levels/></Chapter>
  <Chapter id="99"><Levels><Level id="1"/></Levels></Chapter>
</Chapters></Game>)";

constexpr const char* kGameText = "<GameText><Labels/></GameText>";

std::string ProgressWith(const std::string& accomplishments) {
  return "<Progress><Profile id=\"1\"><Accomplishments>" + accomplishments + "</Accomplishments></Profile></Progress>";
}

std::string Accomplishment(int chapter, int level, int medal) {
  return "<Accomplishment><ChapterId>" + std::to_string(chapter) + "</ChapterId><LevelId>" + std::to_string(level) +
         "</LevelId><AccomplishmentLevel>" + std::to_string(medal) + "</AccomplishmentLevel></Accomplishment>";
}

class Startup : public datatest::SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    // Start-up reads the files the test writes, not the game's own.
    engine.assets().SetRoot(assets.path());
  }

  // Writes the three files (nullopt leaves one out), builds the start-up scene and runs a frame.
  void Run(std::optional<std::string> gameData, std::optional<std::string> progress, std::optional<std::string> gameText,
           common::Language language = common::Language::en) {
    if (gameData) WriteAsset("data/game/gamedata", *gameData);
    if (progress) WriteProgress(*progress);
    if (gameText) WriteAsset("data/game/gametext", *gameText);
    engine.LoadSceneNow("SCN_Game", [&](engine::Scene& s) {
      // The common controller is created first, so its Start (the language) runs first.
      auto* common = s.CreateObject("GameController")->AddComponent<common::COMP_GameController>();
      common->DefaultGameLanguage = language;
      common->TargetFrameRate = 60;
      controller = s.CreateObject("GameControllerGame")->AddComponent<game::GCOMP_GameController>();
      controller->DevelopmentToolsChapterId = kDevTools;
      controller->BonusChapterId = kBonus;
      controller->IntroductionChapters = 1;
    });
    engine.Frame();
  }

  engine::Ref<game::GCOMP_GameController> controller;
};

TEST_F(Startup, ErrorCodes) {
  struct Case {
    const char* name;
    std::optional<std::string> gameData;
    std::optional<std::string> progress;
    std::optional<std::string> gameText;
    const char* code;
    const char* message;
  };
  const char* dataMsg = "There was an error while loading the game data.";
  const Case cases[] = {
      {"repeated chapter id", "<Game><Chapters><Chapter id=\"1\"><Levels><Level id=\"1\"/></Levels></Chapter>"
                              "<Chapter id=\"1\"><Levels><Level id=\"2\"/></Levels></Chapter></Chapters></Game>",
       std::nullopt, kGameText, "EC001", dataMsg},
      {"repeated chapter sharing a level", "<Game><Chapters><Chapter id=\"1\"><Levels><Level id=\"1\"/></Levels></Chapter>"
                                           "<Chapter id=\"1\"><Levels><Level id=\"1\"/></Levels></Chapter></Chapters></Game>",
       std::nullopt, kGameText, "EC005", dataMsg},
      {"repeated level", "<Game><Chapters><Chapter id=\"1\"><Levels><Level id=\"4\"/><Level id=\"4\"/></Levels></Chapter></Chapters></Game>",
       std::nullopt, kGameText, "EC005", dataMsg},
      {"unreadable game text", kGoodGame, std::nullopt, "<GameText><Tips><Text id=\"one\"/></Tips></GameText>", "EC002",
       "There was an error while loading the game text data."},
      {"missing game text", kGoodGame, std::nullopt, std::nullopt, "EC002", "There was an error while loading the game text data."},
      {"unreadable progress", kGoodGame, "<Progress><Profile id=\"x\"/></Progress>", kGameText, "EC003",
       "There was an error while loading the progress data."},
      {"root game in lower case", "<game><Chapters/></game>", std::nullopt, kGameText, "EC004", dataMsg},
      {"missing game data", std::nullopt, std::nullopt, kGameText, "EC004", dataMsg},
      {"a level twice in the profile", kGoodGame, ProgressWith(Accomplishment(1, 2, 0) + Accomplishment(1, 2, 0)), kGameText,
       "EC006", dataMsg},
  };
  for (const Case& c : cases) {
    datatest::TempFolder freshAssets;
    datatest::TempFolder freshData;
    engine.assets().SetRoot(freshAssets.path());
    engine.dataFolder().SetPath(freshData.path());
    auto write = [&](const char* rel, const std::optional<std::string>& text) {
      if (text) {
        ASSERT_TRUE(engine::WriteTextFile(freshAssets / rel, *text));
      }
    };
    write("data/game/gamedata.xml", c.gameData);
    write("data/game/gametext.xml", c.gameText);
    if (c.progress) {
      ASSERT_TRUE(engine::WriteTextFile(freshData / "progress.dat", *c.progress));
    }
    Reset();
    Run(std::nullopt, std::nullopt, std::nullopt);
    ASSERT_TRUE(controller) << c.name;
    EXPECT_EQ(controller->errorCode(), c.code) << c.name;
    EXPECT_EQ(controller->errorMessage(), c.message) << c.name;
    EXPECT_NE(controller->errorScreen(), nullptr) << c.name << ": the error screen replaces the scene";
  }
}

TEST_F(Startup, BuildsTheChapterTables) {
  // Accomplishments: a completed level, a level at None, and one the game data does not have.
  Run(kGoodGame, ProgressWith(Accomplishment(1, 1, 2) + Accomplishment(1, 2, 0) + Accomplishment(5, 5, 4)), kGameText);
  ASSERT_TRUE(controller);
  EXPECT_EQ(controller->errorCode(), "EC000");
  EXPECT_EQ(controller->errorScreen(), nullptr);

  const std::map<int, int> endStages{{1, 2}, {2, 0}, {kBonus, 1}};
  EXPECT_EQ(Session::ChapterEndStage, endStages) << "the last level in file order; 0 without levels; no development tools";
  const std::map<int, std::map<int, bool>> completion{{1, {{1, true}, {2, false}, {3, false}}}, {kBonus, {{1, false}}}};
  EXPECT_EQ(Session::StageCompletionStatus, completion);
  EXPECT_EQ(Session::GameEndChapter, 2) << "a trailing bonus chapter is not the game end chapter";

  // The working copy is a copy: changing it leaves the parsed data alone.
  ASSERT_TRUE(Session::dto_Game && Session::DTO_GameFromXML);
  EXPECT_EQ(*Session::dto_Game, *Session::DTO_GameFromXML);
  Session::dto_Game->Chapters.clear();
  EXPECT_EQ(Session::DTO_GameFromXML->Chapters.size(), 4u);

  EXPECT_EQ(common::Session::TargetFrameRate, 60);
  EXPECT_EQ(Session::IntroductionChapters, 1);
}

TEST_F(Startup, TheCommonControllerSetsTheLanguageBeforeTheProgressIsCreated) {
  Run(kGoodGame, std::nullopt, kGameText, common::Language::zh);
  EXPECT_EQ(controller->errorCode(), "EC000");
  ASSERT_TRUE(ReadProgress());
  EXPECT_NE(ReadProgress()->find("<Language>zh</Language>"), std::string::npos);
  EXPECT_EQ(Session::dto_Progress.Profile->Language, "zh");
}

TEST_F(Startup, AProgressTemplateStaysOnDiskWhenALaterStepFails) {
  Run(kGoodGame, std::nullopt, std::nullopt);
  EXPECT_EQ(controller->errorCode(), "EC002");
  EXPECT_TRUE(ReadProgress().has_value());
}

TEST_F(Startup, RunsAgainAfterTheSessionsAreCleared) {
  Run(kGoodGame, std::nullopt, kGameText);
  ASSERT_EQ(controller->errorCode(), "EC000");
  // Without the reload's Clear the tables would report the same data as repeated.
  common::Session::Clear();
  Session::Clear();
  Run(std::nullopt, std::nullopt, std::nullopt);
  EXPECT_EQ(controller->errorCode(), "EC000");
  EXPECT_EQ(Session::ChapterEndStage.size(), 3u);

  Run(std::nullopt, std::nullopt, std::nullopt);
  EXPECT_EQ(controller->errorCode(), "EC005") << "the tables of the first start-up are still there";
}

TEST_F(Startup, TheErrorScreenShowsTheMessageAndTheCodeAndTheLogHasThem) {
  ::testing::internal::CaptureStderr();
  Run(std::nullopt, std::nullopt, kGameText);
  const std::string log = ::testing::internal::GetCapturedStderr();
  ASSERT_TRUE(controller);
  EXPECT_NE(log.find("There was an error while loading the game data. [EC004]"), std::string::npos) << log;
  EXPECT_EQ(controller->ErrorScreenText(),
            ":'(\n\n\nThere was an error while loading the game data. [EC004]\n\n__________________\n\n"
            "Please close the application and try again. Contact support if the error persists.");
  ASSERT_NE(controller->errorScreen(), nullptr);
  const auto* camera = controller->errorScreen()->GetComponent<engine::Camera>();
  ASSERT_NE(camera, nullptr);
  EXPECT_EQ(camera->backgroundColor(), engine::Color::Black());
  EXPECT_EQ(camera->clearFlags(), engine::CameraClearFlags::SolidColor);
  const auto* text = controller->errorScreen()->GetComponent<engine::TextMesh>();
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->text(), controller->ErrorScreenText());
  EXPECT_EQ(text->offsetZ(), 1.0f);
  EXPECT_EQ(text->characterSize(), 0.04f);
  EXPECT_EQ(text->fontSize(), 100);
  EXPECT_EQ(text->alignment(), engine::TextAlignment::Center);
  EXPECT_EQ(text->anchor(), engine::TextAnchor::MiddleCenter);
  EXPECT_EQ(text->color(), engine::Color::Gray());
  // Later frames leave it as it is.
  engine.Frame();
  EXPECT_EQ(controller->errorCode(), "EC004");
}

TEST_F(Startup, TheShippedDataStartsWithoutAnError) {
  const char* source = std::getenv("POLYLINK_SOURCE");
  ASSERT_NE(source, nullptr);
  engine.assets().SetRoot(std::string(source) + "/assets");
  engine.LoadSceneNow("SCN_Game", [&](engine::Scene& s) {
    s.CreateObject("GameController")->AddComponent<common::COMP_GameController>();
    controller = s.CreateObject("GameControllerGame")->AddComponent<game::GCOMP_GameController>();
    controller->DevelopmentToolsChapterId = 1000;
    controller->BonusChapterId = 100;
  });
  engine.Frame();
  EXPECT_EQ(controller->errorCode(), "EC000");
  EXPECT_GT(Session::GameEndChapter, 0);
  EXPECT_EQ(Session::ChapterEndStage.count(1000), 0u);
  EXPECT_EQ(Session::ChapterEndStage.count(100), 1u);
}

}  // namespace
