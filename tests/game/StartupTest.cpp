// Start-up in the first scene: the order of the two controllers, the load with its error codes,
// the chapter tables, the error screen, a second start-up after a reload and the restore of the
// last good progress copy from the error screen.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "DataFixture.h"
#include "common/components/COMP_GameController.h"
#include "common/components/COMP_SceneController.h"
#include "common/devtools/DEV_Log.h"
#include "engine/Engine.h"
#include "engine/Scene.h"
#include "engine/platform/ScriptedInput.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/TextMesh.h"
#include "game/components/GCOMP_GameController.h"

namespace {

using game::Session;

// Has to match the chapter with id 1000 in kGoodGame, since AddControllers hands it to the
// controller as the chapter to leave out of the tables.
constexpr int kDevTools = 1000;
// Matches the last chapter of kGoodGame. The shipped data uses another bonus id, so
// TheShippedDataStartsWithoutAnError sets its own.
constexpr int kBonus = 99;

// Chapters 1 and 2 are regular; the development tools chapter repeats level ids and is skipped.
constexpr const char* kGoodGame = R"(<Game><Chapters>
  <Chapter id="1"><Levels><Level id="3"/><Level id="1"/><Level id="2"/></Levels></Chapter>
  <Chapter id="1000"><Levels><Level id="1"/><Level id="1"/></Levels></Chapter>
  <Chapter id="2"><Levels/></Chapter>
  <Chapter id="99"><Levels><Level id="1"/></Levels></Chapter>
</Chapters></Game>)";

// The smallest game text these tests load without an error; it has no labels, so tests that check
// label wording write their own.
constexpr const char* kGameText = "<GameText><Labels/></GameText>";

// One profile with no name and no language. The argument is any number of accomplishment elements
// joined together, or an empty string for none.
std::string ProgressWith(const std::string& accomplishments) {
  return "<Progress><Profile id=\"1\"><Accomplishments>" + accomplishments + "</Accomplishments></Profile></Progress>";
}

// Without a polygon id, chapter and level alone identify the entry: two of them for chapter 1,
// level 2 clash even when their medals differ.
std::string Accomplishment(int chapter, int level, int medal) {
  return "<Accomplishment><ChapterId>" + std::to_string(chapter) + "</ChapterId><LevelId>" + std::to_string(level) +
         "</LevelId><AccomplishmentLevel>" + std::to_string(medal) + "</AccomplishmentLevel></Accomplishment>";
}

// The medal of one of the player's own levels: the development tools chapter, kept by its polygon id.
std::string OwnAccomplishment(int chapter, const std::string& polygonId, int medal) {
  return "<Accomplishment><ChapterId>" + std::to_string(chapter) + "</ChapterId><LevelId>0</LevelId><AccomplishmentLevel>" +
         std::to_string(medal) + "</AccomplishmentLevel><PolygonId>" + polygonId + "</PolygonId></Accomplishment>";
}

// A test writes its files, builds the start-up scene, runs a frame and then reads the outcome from
// the controller and the session. The asset root points at a temporary folder, so a file the test
// does not write is missing for start-up too.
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
    // A nullopt only skips the write and removes nothing, so a later Run with three nullopts
    // starts again on the files of the earlier one.
    if (gameData) WriteAsset("data/game/gamedata", *gameData);
    if (progress) WriteProgress(*progress);
    if (gameText) WriteAsset("data/game/gametext", *gameText);
    // The controllers get all their settings while the scene is being built, because start-up
    // reads them once the frame below runs.
    engine.LoadSceneNow("SCN_Game", [&](engine::Scene& s) { AddControllers(s, language); });
    engine.Frame();
  }

  // Replaces the controller member on each scene build. A caller that needs more settings, such as
  // UnusableFolder, makes them after this call but inside the same build callback.
  void AddControllers(engine::Scene& s, common::Language language = common::Language::en) {
    // The common controller is created first, so its Start (the language) runs first.
    auto* common = s.CreateObject("GameController")->AddComponent<common::COMP_GameController>();
    common->DefaultGameLanguage = language;
    // This and IntroductionChapters below are checked again in BuildsTheChapterTables, as values
    // that start-up copies into the two sessions.
    common->TargetFrameRate = 60;
    controller = s.CreateObject("GameControllerGame")->AddComponent<game::GCOMP_GameController>();
    controller->DevelopmentToolsChapterId = kDevTools;
    controller->BonusChapterId = kBonus;
    controller->IntroductionChapters = 1;
  }

  // Points at the controller of the scene built last. Tests check it before use, since a reload
  // replaces the scene and the controller in it.
  engine::Ref<game::GCOMP_GameController> controller;
};

// Each case breaks one input and expects the code of the step that reads it. A missing progress
// file is no failure, so most cases leave it out.
TEST_F(Startup, ErrorCodes) {
  struct Case {
    const char* name;
    std::optional<std::string> gameData;
    std::optional<std::string> progress;
    std::optional<std::string> gameText;
    const char* code;
    const char* message;
  };
  // Four codes share this message, among them EC006, which comes from the profile and not from the
  // game data. Only the code tells these failures apart.
  const char* dataMsg = "There was an error while loading the game data.";
  // The first two cases differ in one level id. Chapter 1 listed twice with levels 1 and 2 gives
  // EC001; listed twice with level 1 both times it gives EC005, so the repeated level is what gets
  // reported.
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
      {"an own level twice in the profile", kGoodGame,
       ProgressWith(OwnAccomplishment(99, "POLY01042027101500", 4) + OwnAccomplishment(99, "POLY01042027101500", 2)), kGameText,
       "EC006", dataMsg},
  };
  for (const Case& c : cases) {
    // New folders for each case, so that a file from an earlier one, such as a progress template
    // start-up created, cannot stand in for a file this case leaves out.
    datatest::TempFolder freshAssets;
    datatest::TempFolder freshData;
    engine.assets().SetRoot(freshAssets.path());
    engine.dataFolder().SetPath(freshData.path());
    // ASSERT_TRUE returns from the lambda only: a failed write marks the test as failed, but the
    // case still runs on.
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
    // Clears what the previous case left in the session. Otherwise its chapter tables would still
    // be filled and a case that loads game data could report repeated data instead of its own
    // code.
    Reset();
    // The files of the case are already in the fresh folders, so Run only builds the scene and
    // runs the frame.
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

  // Chapter 1 lists its levels as 3, 1, 2, so its end stage is 2 and not the highest id, 3.
  // Chapter 2 has no levels and gets 0, chapter 99 gets 1, and chapter 1000 has no entry.
  const std::map<int, int> endStages{{1, 2}, {2, 0}, {kBonus, 1}};
  EXPECT_EQ(Session::ChapterEndStage, endStages) << "the last level in file order; 0 without levels; no development tools";
  // Level 1 of chapter 1 has medal 2 and counts as completed; level 2 has medal 0 and level 3 has
  // no accomplishment, so both are false. Chapter 2 has no levels and no entry, and the
  // accomplishment for chapter 5 adds none.
  const std::map<int, std::map<int, bool>> completion{{1, {{1, true}, {2, false}, {3, false}}}, {kBonus, {{1, false}}}};
  EXPECT_EQ(Session::StageCompletionStatus, completion);
  EXPECT_EQ(Session::GameEndChapter, 2) << "a trailing bonus chapter is not the game end chapter";

  // The working copy is a copy: changing it leaves the parsed data alone.
  ASSERT_TRUE(Session::dto_Game && Session::DTO_GameFromXML);
  EXPECT_EQ(*Session::dto_Game, *Session::DTO_GameFromXML);
  Session::dto_Game->Chapters.clear();
  // Four, because the parsed data still holds the development tools chapter that the tables skip.
  EXPECT_EQ(Session::DTO_GameFromXML->Chapters.size(), 4u);

  EXPECT_EQ(common::Session::TargetFrameRate, 60);
  EXPECT_EQ(Session::IntroductionChapters, 1);
}

TEST_F(Startup, TheCommonControllerSetsTheLanguageBeforeTheProgressIsCreated) {
  // No progress file is written, so start-up has to create one, and the language it puts there
  // shows whether the common controller had already run.
  Run(kGoodGame, std::nullopt, kGameText, common::Language::zh);
  EXPECT_EQ(controller->errorCode(), "EC000");
  ASSERT_TRUE(ReadProgress());
  EXPECT_NE(ReadProgress()->find("<Language>zh</Language>"), std::string::npos);
  EXPECT_EQ(Session::dto_Progress.Profile->Language, "zh");
}

TEST_F(Startup, AProgressTemplateStaysOnDiskWhenALaterStepFails) {
  // With no progress file and no game text, the template is created first and the game text then
  // fails. The new file must survive that failure.
  Run(kGoodGame, std::nullopt, std::nullopt);
  EXPECT_EQ(controller->errorCode(), "EC002");
  EXPECT_TRUE(ReadProgress().has_value());
}

TEST_F(Startup, RunsAgainAfterTheSessionsAreCleared) {
  Run(kGoodGame, std::nullopt, kGameText);
  ASSERT_EQ(controller->errorCode(), "EC000");
  // Without the reload's Clear the tables would report the same data as repeated.
  common::Session::Clear();
  // Both sessions are cleared, the common one and the game's; the chapter tables live in the
  // game's.
  Session::Clear();
  Run(std::nullopt, std::nullopt, std::nullopt);
  EXPECT_EQ(controller->errorCode(), "EC000");
  // Chapters 1, 2 and 99; chapter 1000 is skipped on the second start-up as well.
  EXPECT_EQ(Session::ChapterEndStage.size(), 3u);

  // No clear this time. Every level is already in the tables, so the data looks like a chapter
  // repeated with the same levels, which is EC005 and not EC001.
  Run(std::nullopt, std::nullopt, std::nullopt);
  EXPECT_EQ(controller->errorCode(), "EC005") << "the tables of the first start-up are still there";
}

TEST_F(Startup, TheErrorScreenShowsTheMessageAndTheCodeAndTheLogHasThem) {
  ::testing::internal::CaptureStderr();
  // The capture has to surround this call, because the message is logged while start-up runs.
  // Leaving out the game data gives EC004.
  Run(std::nullopt, std::nullopt, kGameText);
  const std::string log = ::testing::internal::GetCapturedStderr();
  ASSERT_TRUE(controller);
  EXPECT_NE(log.find("There was an error while loading the game data. [EC004]"), std::string::npos) << log;
  EXPECT_EQ(controller->ErrorScreenText(),
            ":'(\n\n\nThere was an error while loading the game data. [EC004]\n\n__________________\n\n"
            "Please close the application and try again. Contact support if the error persists.");
  ASSERT_NE(controller->errorScreen(), nullptr);
  // Camera and text sit on the same object, so the screen needs nothing from the scene it
  // replaces. The z offset of 1 checked below keeps the text off the camera's own position.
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

// A second copy of the game on a data folder, or a folder that cannot be used: start-up says so in
// the player's language and leaves every file of the folder as it found it.
TEST_F(Startup, AFolderItCannotUseStopsStartUpOnTheFolderScreenAndWritesNothing) {
  // The English version is only "en" and the id, so a screen that picked the wrong language cannot
  // match the expected text by accident.
  auto label = [](int id, const std::string& es, const std::string& zh) {
    return "<Text id=\"" + std::to_string(id) + "\"><Versions><Version language=\"en\"><Text>en " + std::to_string(id) +
           "</Text></Version><Version language=\"es\"><Text>" + es + "</Text></Version><Version language=\"zh\"><Text>" +
           zh + "</Text></Version></Versions></Text>";
  };
  WriteAsset("data/game/gamedata", kGoodGame);
  // Label 40 heads the screen for a folder in use and 41 closes it. Label 42 heads the screen for
  // an unusable folder, which closes with the system's reason instead.
  WriteAsset("data/game/gametext", "<GameText><Labels>" + label(40, "en uso:", "使用中：") + label(41, "cierra", "关闭") +
                                       label(42, "no se puede:", "不能：") + "</Labels></GameText>");
  struct Case {
    const char* name;
    std::optional<std::string> progress;
    bool inUse;
    std::string expected;
  };
  // The controllers below start in Chinese, so Spanish on the screen can only come from this file.
  // Its language is read although the profile is never loaded into the session.
  const std::string spanish = "<Progress><Profile id=\"1\"><Language>es</Language></Profile></Progress>";
  const Case cases[] = {
      {"in use, a profile in Spanish", spanish, true, "en uso:\n" + data.path() + "\n\ncierra"},
      // No profile to ask: the start-up language (here Chinese), as a first start would speak.
      {"in use, no progress file", std::nullopt, true, "使用中：\n" + data.path() + "\n\n关闭"},
      {"unusable, a profile in Spanish", spanish, false, "no se puede:\n" + data.path() + "\n\nPermission denied"},
  };
  for (const Case& c : cases) {
    // The cases share one data folder, so each starts by emptying it.
    for (const std::string& f : engine::DataFolder(data.path()).ListFiles()) engine::DeleteFile(f);
    if (c.progress) WriteProgress(*c.progress);
    // Another copy's save under way.
    const std::string theirs = data / "progress.dat.tmp.Qw3rty";
    ASSERT_TRUE(engine::WriteTextFile(theirs, "half a save"));
    Reset();
    game::GCOMP_GameController::FolderProblem problem{.folder = data.path(), .inUse = c.inUse, .reason = c.inUse ? "" : "Permission denied"};
    engine.LoadSceneNow("SCN_Game", [&](engine::Scene& scene) {
      AddControllers(scene, common::Language::zh);
      // Set before the first frame, so that start-up finds the problem before it touches any file.
      controller->UnusableFolder = problem;
    });
    engine.Frame();
    ASSERT_TRUE(controller) << c.name;
    ASSERT_NE(controller->folderScreen(), nullptr) << c.name;
    EXPECT_EQ(controller->errorScreen(), nullptr) << c.name << ": no start-up failure";
    const auto* text = controller->folderScreen()->GetComponent<engine::TextMesh>();
    ASSERT_NE(text, nullptr) << c.name;
    EXPECT_EQ(text->text(), c.expected) << c.name;
    EXPECT_NE(controller->folderScreen()->GetComponent<engine::Camera>(), nullptr) << c.name;
    // One more frame, so that a load or a write that came late would show in the checks below.
    engine.Frame();
    EXPECT_FALSE(Session::dto_Progress.Profile) << c.name << ": no progress is loaded";
    // Both sides are optional: without a file in the case, this also checks that start-up created
    // no template.
    EXPECT_EQ(ReadProgress(), c.progress) << c.name << ": the progress file is as it was (or still missing)";
    EXPECT_FALSE(engine::FileExists(data / "progress.bak")) << c.name;
    EXPECT_TRUE(engine::FileExists(theirs)) << c.name;
  }
}

// The folder screen names a whole path, which can be long, and a phone shows it in portrait: the
// text is set smaller until it stands inside the view, at every shape and after every resize.
TEST_F(Startup, TheFolderScreenTextStaysInsideTheViewAtEveryShape) {
  WriteAsset("data/game/gamedata", kGoodGame);
  WriteAsset("data/game/gametext", kGameText);
  // The screen draws in the game's own fonts when start-up stopped before the dialog font.
  std::error_code copied;
  // The asset root is a temporary folder without fonts, and the text needs real glyphs to have a
  // size that can be measured.
  std::filesystem::copy(support::AssetRoot() + "/fonts", assets / "fonts", std::filesystem::copy_options::recursive, copied);
  ASSERT_FALSE(copied) << copied.message();
  // Only the length matters; the test never creates this folder.
  const std::string longFolder = data.path() + "/" + std::string(60, 'f') + "/polylink";
  game::GCOMP_GameController::FolderProblem problem{.folder = longFolder, .inUse = true};
  engine.renderer().Resize(1280, 720);
  engine.LoadSceneNow("SCN_Game", [&](engine::Scene& scene) {
    AddControllers(scene);
    controller->UnusableFolder = problem;
  });
  engine.Frame();
  ASSERT_TRUE(controller);
  ASSERT_NE(controller->folderScreen(), nullptr);
  auto* text = controller->folderScreen()->GetComponent<engine::TextMesh>();
  const auto* camera = controller->folderScreen()->GetComponent<engine::Camera>();
  ASSERT_NE(text, nullptr);
  ASSERT_NE(camera, nullptr);
  // All shapes are applied to the same live screen, so a size worked out for one has to be worked
  // out again for the next. The narrowest is 480 by 1120, about 0.43 wide for each unit of height.
  const struct {
    int width;
    int height;
  } shapes[] = {{1280, 720}, {720, 1280}, {1024, 768}, {640, 480}, {480, 1120}, {1920, 1080}};
  for (const auto& shape : shapes) {
    engine.renderer().Resize(shape.width, shape.height);
    engine.Frame();
    // The orthographic size is half the view's height. With a size of 5, for example, a 720 by
    // 1280 window shows 10 units in height and 10 * 0.5625 = 5.625 in width.
    const float viewHeight = 2.0f * camera->orthographicSize();
    const float viewWidth = viewHeight * camera->aspect();
    const engine::Vec2 size = text->worldSize();
    // A text without glyphs would measure zero and pass both limits below.
    EXPECT_GT(size.x, 0.0f);
    EXPECT_LE(size.x, viewWidth) << shape.width << "x" << shape.height;
    EXPECT_LE(size.y, viewHeight) << shape.width << "x" << shape.height;
    EXPECT_LE(text->characterSize(), 0.04f) << shape.width << "x" << shape.height;
  }
  // A text that fits keeps its own size.
  problem.folder = data.path();
  Reset();
  engine.renderer().Resize(1280, 720);
  engine.LoadSceneNow("SCN_Game", [&](engine::Scene& scene) {
    AddControllers(scene);
    controller->UnusableFolder = problem;
  });
  engine.Frame();
  ASSERT_NE(controller->folderScreen(), nullptr);
  // The text is fetched again because the pointer above belongs to the earlier scene.
  EXPECT_EQ(controller->folderScreen()->GetComponent<engine::TextMesh>()->characterSize(), 0.04f);
}

// The start-up scene as the game builds it for a reload: build index 0, with a scene controller.
class StartupWithRestore : public Startup {
 protected:
  void SetUp() override {
    Startup::SetUp();
    WriteAsset("data/game/gamedata", kGoodGame);
    WriteAsset("data/game/gametext", kGameText);
    // Registered under build index 0 so that the restore can load the scene again by itself. Each
    // load runs this callback and points the controller member at the new one.
    engine.RegisterScene(0, "SCN_Game", [this](engine::Scene& s) {
      AddControllers(s);
      auto* scenes = s.CreateObject("Scene Controller")->AddComponent<common::COMP_SceneController>();
      // The reload has to empty the game's session, or the second start-up would find its tables
      // filled and stop with EC005.
      scenes->ClearGameSession = &Session::Clear;
      controller->SceneController = scenes;
    });
    input = &Script();
  }

  // A start-up as at a launch, with whatever the data folder holds.
  void Launch() {
    // Drops the session and the scene but leaves the data folder alone, so a file written between
    // two launches is what the second one finds.
    Reset();
    ASSERT_TRUE(engine.LoadSceneNow(0));
    engine.Frame();
  }
  void PressRestoreKey() {
    // The key is scripted for the next frame; three frames leave room for the restore and for the
    // start-up in the reloaded scene.
    input->Key(engine.time().frameCount + 1, "r");
    Frames(3);
  }
  std::vector<std::string> AsideFiles() const {
    std::vector<std::string> out;
    for (const std::string& f : engine::DataFolder(data.path()).ListFiles()) {
      // Matches the fixed part of the name only, since the rest is the time of the restore. The
      // results are full paths.
      if (f.find("progress.dat.unreadable-") != std::string::npos) out.push_back(f);
    }
    return out;
  }

  engine::ScriptedInput* input = nullptr;
};

// Local date in the form the aside files start their stamp with, such as 2025-03-07: ten
// characters and the terminator, which fit the buffer.
std::string Today() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char day[16] = {};
  std::strftime(day, sizeof day, "%Y-%m-%d", &local);
  return day;
}

TEST_F(StartupWithRestore, AProgressFileThatStopsStartUpIsKeptAsideAndTheLastGoodCopyStartsTheGame) {
  struct Case {
    const char* name;
    std::string progress;
    const char* code;
  };
  // The first four fail in the load itself. The last one loads and is stopped later, when its
  // repeated level is found, so it has another code but gets the same offer.
  const Case cases[] = {
      {"unreadable", "<Progress><Profile id=\"x\"/></Progress>", "EC003"},
      {"without its profile", "<Progress/>", "EC003"},
      {"a root with nothing in it", "<Progress>\n</Progress>", "EC003"},
      {"over 16 MB", std::string(17u * 1024u * 1024u, ' '), "EC003"},
      {"a level twice", ProgressWith(Accomplishment(1, 2, 0) + Accomplishment(1, 2, 4)), "EC006"},
  };
  const std::string good = ProgressWith(Accomplishment(1, 1, 4));
  for (const Case& c : cases) {
    // Removes the copy and the aside file of the previous case; otherwise the count of one aside
    // file below would not hold.
    for (const std::string& f : engine::DataFolder(data.path()).ListFiles()) engine::DeleteFile(f);
    WriteProgress(good);
    // This good start is what makes the copy that the later restore puts back.
    Launch();
    ASSERT_EQ(controller->errorCode(), "EC000") << c.name;

    WriteProgress(c.progress);
    Launch();
    ASSERT_EQ(controller->errorCode(), c.code) << c.name;
    const auto* text = controller->errorScreen()->GetComponent<engine::TextMesh>();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text(), controller->ErrorScreenText() + "\n\nProgress file: " + (data / "progress.dat") +
                                "\nPress R to restore the last good copy.")
        << c.name << ": the start-up text stays as it was, the file and the offer come below it";

    // The date is taken before and after the restore, because midnight may pass in between; either
    // one is accepted.
    const std::string dayBefore = Today();
    PressRestoreKey();
    const std::string dayAfter = Today();
    ASSERT_TRUE(controller) << c.name << ": start-up ran again in a new scene";
    EXPECT_EQ(controller->errorCode(), "EC000") << c.name;
    EXPECT_EQ(controller->errorScreen(), nullptr) << c.name;
    EXPECT_EQ(Session::StageCompletionStatus.at(1).at(1), true) << c.name << ": the good profile is in play";
    EXPECT_EQ(ReadProgress(), good) << c.name;

    const std::vector<std::string> aside = AsideFiles();
    ASSERT_EQ(aside.size(), 1u) << c.name;
    EXPECT_EQ(engine::ReadTextFile(aside[0]), c.progress) << c.name << ": the unreadable file is kept whole";
    const std::string stamp = aside[0].substr((data / "progress.dat.unreadable-").size());
    // rfind with position 0 matches only at the start, so this is a prefix test.
    EXPECT_TRUE(stamp.rfind(dayBefore, 0) == 0 || stamp.rfind(dayAfter, 0) == 0) << c.name << " " << stamp;
    // 17 characters, as in 2025-03-07-130405. A name with a counter such as -2 at its end would be
    // longer and fail.
    EXPECT_EQ(stamp.size(), std::string("YYYY-MM-DD-HHMMSS").size()) << c.name << " " << stamp;
  }
}

TEST_F(StartupWithRestore, WithoutACopyTheScreenNamesTheFileAndTheKeyDoesNothing) {
  const std::string bad = "<Progress><Profile id=\"x\"/></Progress>";
  // No good start comes before this one, so there is no copy in the folder and the screen leaves
  // out the line about the key.
  WriteProgress(bad);
  Launch();
  ASSERT_EQ(controller->errorCode(), "EC003");
  const auto* text = controller->errorScreen()->GetComponent<engine::TextMesh>();
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->text(), controller->ErrorScreenText() + "\n\nProgress file: " + (data / "progress.dat"));

  PressRestoreKey();
  ASSERT_TRUE(controller) << "no reload";
  EXPECT_EQ(controller->errorCode(), "EC003");
  EXPECT_EQ(ReadProgress(), bad);
  EXPECT_TRUE(AsideFiles().empty());
}

TEST_F(StartupWithRestore, OtherFailuresOfferNoRestore) {
  WriteProgress(ProgressWith(Accomplishment(1, 1, 4)));
  // Makes a good copy first, so the missing offer below is due to the kind of failure and not to a
  // missing copy.
  Launch();
  ASSERT_EQ(controller->errorCode(), "EC000");
  WriteAsset("data/game/gametext", "<GameText><Tips><Text id=\"one\"/></Tips></GameText>");
  Launch();
  ASSERT_EQ(controller->errorCode(), "EC002");
  const auto* text = controller->errorScreen()->GetComponent<engine::TextMesh>();
  ASSERT_NE(text, nullptr);
  // Not even the progress file is named, since it is not what stopped start-up.
  EXPECT_EQ(text->text(), controller->ErrorScreenText());
  PressRestoreKey();
  ASSERT_TRUE(controller);
  EXPECT_EQ(controller->errorCode(), "EC002");
  EXPECT_TRUE(AsideFiles().empty());
}

TEST_F(Startup, TheShippedDataStartsWithoutAnError) {
  // The test environment has to set this to the source tree; without it the test fails rather than
  // being skipped.
  const char* source = std::getenv("POLYLINK_SOURCE");
  ASSERT_NE(source, nullptr);
  engine.assets().SetRoot(std::string(source) + "/assets");
  // Does not use AddControllers, whose bonus id of 99 fits kGoodGame and not the shipped chapters.
  engine.LoadSceneNow("SCN_Game", [&](engine::Scene& s) {
    s.CreateObject("GameController")->AddComponent<common::COMP_GameController>();
    controller = s.CreateObject("GameControllerGame")->AddComponent<game::GCOMP_GameController>();
    controller->DevelopmentToolsChapterId = 1000;
    controller->BonusChapterId = 100;
  });
  engine.Frame();
  EXPECT_EQ(controller->errorCode(), "EC000");
  EXPECT_GT(Session::GameEndChapter, 0);
  // Together with the next line this shows that both ids exist in the roles given above: 1000 is
  // left out of the tables and 100 is in them.
  EXPECT_EQ(Session::ChapterEndStage.count(1000), 0u);
  EXPECT_EQ(Session::ChapterEndStage.count(100), 1u);
}

}  // namespace

namespace {
TEST_F(Startup, OwnLevelsOfTheDevelopmentToolsChapterAreToldApartByTheirPolygonIds) {
  // Both have level id 0, and so has a level played before medals were kept by polygon id.
  Run(kGoodGame,
      ProgressWith(Accomplishment(kDevTools, 0, 3) + OwnAccomplishment(kDevTools, "POLY01042027101500", 4) +
                   OwnAccomplishment(kDevTools, "POLY01042027101501", 2)),
      kGameText);
  ASSERT_TRUE(controller);
  EXPECT_EQ(controller->errorCode(), "EC000");
  ASSERT_TRUE(Session::dto_Progress.Profile.has_value());
  // All three share chapter 1000 and level 0 and are still kept. The entry without a polygon id
  // counts as one more level, not as a repeat of the other two, which would have given EC006.
  ASSERT_EQ(Session::dto_Progress.Profile->Accomplishments.size(), 3u);
  EXPECT_EQ(Session::dto_Progress.Profile->Accomplishments[2].PolygonId, "POLY01042027101501");
}
}  // namespace
