// The play-level script in its scene: set-up and the level label, the win check's dialogs, the
// refused-tap watch, the hint buttons at every medal, buying and showing hints, the earlier medal.
#include <optional>
#include <string>
#include <vector>

#include "common/components/COMP_Line.h"
#include "game/components/GCOMP_Barrier.h"
#include "game/components/GCOMP_Node.h"
#include "tests/game/PlayLevelFixture.h"

namespace playtest {
namespace {

class PlayLevelScriptTest : public PlayLevelFixture {
 protected:
  // Node 1 is joined to 2 and 3 in the solution: a fan that needs two lines.
  static game::DTO_Level Fan() { return boardtest::Level(60, 2, {N(1, P, {2, 3}), N(2, P, {1}), N(3, P, {1})}); }
};

TEST_F(PlayLevelScriptTest, SetupClearsTheAttemptStartsTheLevelAndShowsTheTutorialOnce) {
  Session::LevelAccomplishment = AccomplishmentLevel::I;
  Session::LevelCompleted = Session::ChapterCompleted = Session::GameCompleted = Session::BonusCompleted = true;
  Session::IncompatibleAttempts = 2;
  Profile().ShowTutorial = true;
  Play(3, Fan());

  EXPECT_TRUE(script->IsSetup());
  EXPECT_TRUE(script->IsStarted());
  EXPECT_EQ(Session::LevelAccomplishment, AccomplishmentLevel::IV);
  EXPECT_FALSE(Session::LevelCompleted || Session::ChapterCompleted || Session::GameCompleted || Session::BonusCompleted);
  EXPECT_FALSE(Session::PreviouslyCompletedLevel);
  EXPECT_EQ(Session::IncompatibleAttempts, 0);
  EXPECT_EQ(board->Nodes().size(), 3u);
  // The walls stand round three and a quarter views of the board camera.
  const game::GCOMP_Barrier* barrier = script->Barrier.get();
  ASSERT_TRUE(barrier != nullptr && barrier->IsSetup());
  EXPECT_NEAR(barrier->RightLine()->StartPoint().x, camera->orthographicSize() * camera->aspect() * 3.25f, 1e-4f);
  EXPECT_NEAR(barrier->TopLine()->StartPoint().y, camera->orthographicSize() * 3.25f, 1e-4f);
  EXPECT_EQ(OpenDialog(), kTutorial);
  EXPECT_FALSE(Profile().ShowTutorial);
  Frames(1);
  EXPECT_FALSE(script->enabled()) << "the frame step is off once the level runs";

  // The next attempt of the same profile goes without it.
  Rebuild();
  Frames(1);
  EXPECT_TRUE(script->IsStarted());
  EXPECT_EQ(OpenDialog(), -1);
}

TEST_F(PlayLevelScriptTest, WithoutTheMainCameraTheSceneStaysIdle) {
  view->MainCamera = nullptr;
  Play(3, Fan());
  EXPECT_FALSE(script->IsSetup());
  EXPECT_FALSE(script->IsStarted());
  EXPECT_TRUE(board->Nodes().empty());
}

TEST_F(PlayLevelScriptTest, LevelLabelNamesIntroductionRegularAndBonusChapters) {
  struct Case {
    int chapter;
    const char* label;
  };
  // Two introduction chapters: chapter 2 is the numeral II, chapter 4 the second regular one.
  for (const Case& c : {Case{2, "\xE2\x85\xA1 - 5"}, Case{4, "2 - 5"}, Case{kBonusChapter, "Bonus - 5"}, Case{1, "\xE2\x85\xA0 - 5"}}) {
    SetUp();
    Play(c.chapter, LevelWithId(5, Fan()));
    EXPECT_EQ(levelInfo->TextMesh->text(), c.label) << "chapter " << c.chapter;
  }
  EXPECT_EQ(game::SCRIPT_PlayLevel::GetRomanNumeral(12), "\xE2\x85\xAB");
  EXPECT_EQ(game::SCRIPT_PlayLevel::GetRomanNumeral(0), "-");
  EXPECT_EQ(game::SCRIPT_PlayLevel::GetRomanNumeral(13), "-");
}

// A level of the development tools chapter (the editor's template, or an exported level played from
// its file, whose id is still 0) read "998 - 0" before: the chapter's number as a regular one.
TEST_F(PlayLevelScriptTest, LevelLabelOfAnEditorLevelNamesItsTitleOrTheEditor) {
  struct Case {
    int levelId;
    std::optional<std::string> title;
    const char* label;
  };
  for (const Case& c : {Case{0, std::nullopt, "Level editor - 1"}, Case{0, std::string{}, "Level editor - 1"},
                        Case{3, std::nullopt, "Level editor - 3"}, Case{0, std::string{"Three in a row"}, "Three in a row"}}) {
    SetUp();
    game::DTO_Level level = LevelWithId(c.levelId, Fan());
    level.Title = c.title;
    Play(kDevelopmentToolsChapter, level);
    EXPECT_EQ(levelInfo->TextMesh->text(), c.label) << "level " << c.levelId << ", title " << c.title.value_or("(none)");
  }
}

TEST_F(PlayLevelScriptTest, MedalDisplayShowsTheEarlierMedalOfTheLevel) {
  struct Case {
    int recorded;  // -1: no record
    int drawn;
  };
  for (const Case& c : {Case{-1, 0}, Case{1, 1}, Case{3, 3}, Case{4, 4}, Case{0, 0}, Case{7, 0}}) {
    SetUp();
    if (c.recorded >= 0) Profile().Accomplishments = {{3, 1, c.recorded}};
    // A medal of another level of the chapter does not count.
    Profile().Accomplishments.push_back({3, 2, 4});
    Play(3, Fan());
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(medals[static_cast<std::size_t>(i)]->enabled(), i < c.drawn) << "record " << c.recorded << ", medal " << i;
    }
    // A number that is no medal is no earlier win: the next win of the level counts as its first.
    EXPECT_EQ(Session::PreviouslyCompletedLevel, game::IsMedal(c.recorded)) << "record " << c.recorded;
    EXPECT_EQ(Session::LevelAccomplishment, AccomplishmentLevel::IV) << "the attempt starts at IV whatever the record";
  }
}

TEST_F(PlayLevelScriptTest, CheckWinOpensTheDialogOfWhatIsWrongAndGivesTheBoardBack) {
  // A cross of two lines 4 long through the origin: every count right, but the lines cross.
  const auto cross = boardtest::Level(60, 4, {N(1, P, {2}), N(2, P, {1}), N(3, P, {4}), N(4, P, {3})});
  struct Case {
    const char* name;
    bool joinBoth;
    int dialog;
  };
  for (const Case& c : {Case{"a line missing", false, kAvailable}, Case{"two lines crossing", true, kCollisions}}) {
    SetUp();
    Play(3, cross);
    Place(1, -2, 0, true);
    Place(2, 2, 0, true);
    Place(3, 0, -2, true);
    Place(4, 0, 2, true);
    ASSERT_TRUE(board->ConnectNodes(Node(1), Node(2), false));
    if (c.joinBoth) {
      ASSERT_TRUE(board->ConnectNodes(Node(3), Node(4), false));
    }
    Frames(3);
    Send("CheckWin");
    EXPECT_EQ(OpenDialog(), c.dialog) << c.name;
    for (int id = 1; id <= 4; ++id) {
      EXPECT_TRUE(Node(id)->EnableInteractivity) << c.name << ", node " << id;
    }
    Frames(2);
    EXPECT_EQ(engine.activeSceneIndex(), -1) << c.name << ": the player stays in the level";
    EXPECT_FALSE(Session::LevelCompleted) << c.name;
  }
}

TEST_F(PlayLevelScriptTest, RefusedTapsInARowOpenTheirDialogWithinOnePeriod) {
  // 1 and 2 may be joined once; 3 is Negative and never joins 1; 4 needs no line at all.
  const auto level = boardtest::Level(60, 2, {N(1, P, {2}), N(2, P, {1}), N(3, M), N(4, P)});
  struct Case {
    const char* name;
    std::vector<int> taps;  // the nodes tapped in turn while node 1 is selected
    int dialog;
  };
  const Case cases[] = {
      {"three incompatible taps", {3, 3, 3}, kIncompatible},
      {"three taps on a full node", {4, 4, 4}, kFull},
      {"a success between the refusals", {3, 3, 2, 3, 3}, -1},
  };
  for (const Case& c : cases) {
    SetUp();
    script->MaxIncompatibleAttempts = 3;
    script->MaxFullConnectionAttempts = 3;
    Play(3, level);
    Place(1, 0, 0, true);
    Place(2, 2, 0, true);
    board->SelectNode(Node(1));
    for (int id : c.taps) board->TryConnectNode(Node(id));
    Frames(31);  // one period of 0.5 s and a frame
    EXPECT_EQ(OpenDialog(), c.dialog) << c.name;
    if (c.dialog != -1) {
      EXPECT_EQ(Session::IncompatibleAttempts + Session::FullConnectionAttempts, 0) << c.name << ": the count starts again";
    } else {
      EXPECT_EQ(Session::IncompatibleAttempts, 2) << c.name;
    }
  }
}

TEST_F(PlayLevelScriptTest, HintButtonsFollowTheAttemptsMedal) {
  Play(3, Fan());
  // Per button: E enabled, D drawn but disabled, H hidden; then U unlocked face, L locked face, or
  // nothing for a show button. Walked downwards, as an attempt does, so kept faces carry over.
  struct Row {
    int level;
    const char* looks[kHintButtonCount];
  };
  const Row rows[] = {
      {4, {"EU", "DL", "DL", "H", "H", "H"}},
      {3, {"HU", "EU", "DL", "E", "H", "H"}},
      {2, {"HU", "HU", "EU", "E", "E", "H"}},
      {1, {"HU", "HU", "HU", "E", "E", "E"}},
      {0, {"HL", "HL", "HL", "D", "D", "D"}},
      {7, {"HL", "HL", "HL", "D", "D", "D"}},
  };
  for (const Row& row : rows) {
    Session::LevelAccomplishment = static_cast<AccomplishmentLevel>(row.level);
    script->RefreshHintButtons();
    for (int i = 0; i < kHintButtonCount; ++i) {
      const std::string look = row.looks[i];
      const common::COMP_Button* button = hints[static_cast<std::size_t>(i)];
      const std::string where = "level " + std::to_string(row.level) + ", button " + std::to_string(i);
      EXPECT_EQ(button->enabled(), look[0] == 'E') << where;
      EXPECT_EQ(button->gameObject().layer(), look[0] == 'H' ? kInvisible : kOverlay) << where;
      if (look.size() > 1) {
        EXPECT_EQ(button->FaceSpriteRenderer->sprite(), look[1] == 'L' ? lockedFace : unlockedFace) << where;
      }
    }
  }
}

TEST_F(PlayLevelScriptTest, BuyingAndShowingHintsLowerTheMedalAndToggleTheirPieces) {
  Play(3, Fan());
  ASSERT_TRUE(polygon->IsBuilt());
  ASSERT_EQ(PlaneLayer(), kInvisible);
  struct Step {
    const char* command;
    std::vector<std::string> args;
    int level;
    bool plane, lines, nodes;
  };
  const Step steps[] = {
      {"buyhint", {"plane"}, 4, false, false, false},           // names are exact
      {"BuyHint", {"1"}, 3, true, false, false},                // by number, any letter case of the command
      {"showhint", {"Plane"}, 3, false, false, false},          // a bought hint hides
      {"showhint", {"Plane"}, 3, true, false, false},           // and shows again
      {"buyhint", {"Plane", "Lines"}, 3, true, false, false},   // two arguments
      {"buyhint", {"7"}, 3, true, false, false},                // no such hint
      {"showhint", {}, 3, true, false, false},                  // no argument
      {"buyhint", {"Nodes"}, 1, true, false, true},             // straight to I
      {"showhint", {"Lines"}, 1, true, true, true},
      {"buyhint", {"None"}, 1, true, true, true},
  };
  for (const Step& step : steps) {
    Send(step.command, step.args);
    const std::string where = std::string(step.command) + " " + (step.args.empty() ? "" : step.args.front());
    EXPECT_EQ(static_cast<int>(Session::LevelAccomplishment), step.level) << where;
    EXPECT_EQ(PlaneLayer(), step.plane ? kHintVisible : kInvisible) << where;
    EXPECT_EQ(LinesLayer(), step.lines ? kHintVisible : kInvisible) << where;
    EXPECT_EQ(NodesLayer(), step.nodes ? kHintVisible : kInvisible) << where;
  }
  // After the buy at IV the next hint is for sale and the bought one can be shown.
  SetUp();
  Play(3, Fan());
  Send("buyhint", {"Plane"});
  EXPECT_EQ(hints[kBuyI]->gameObject().layer(), kInvisible);
  EXPECT_TRUE(hints[kBuyII]->enabled());
  EXPECT_EQ(hints[kBuyII]->FaceSpriteRenderer->sprite(), unlockedFace);
  EXPECT_TRUE(hints[kShowI]->enabled());
}

TEST_F(PlayLevelScriptTest, DialogCommandsOpenOneDialogAtATimeAndUnknownWordsChangeNothing) {
  Play(3, Fan());
  struct Case {
    const char* command;
    int dialog;
  };
  for (const Case& c : {Case{"openexitdialog", kExit}, Case{"OpenQuickSaveDialog", kQuickSave},
                        Case{"opentutorialdialog", kTutorial}, Case{"no such command", kTutorial}}) {
    Send(c.command);
    EXPECT_EQ(OpenDialog(), c.dialog) << c.command;
  }
  EXPECT_EQ(engine.activeSceneIndex(), -1);
}

TEST_F(PlayLevelScriptTest, TheControllerOpensADialogByIndexAfterClosingTheOthersAndNoneForAnIndexOutsideTheList) {
  Play(3, Fan());
  struct Case {
    int index;
    bool opened;
    int open;
  };
  for (const Case& c : {Case{kExit, true, kExit}, Case{kQuickSave, true, kQuickSave}, Case{-1, false, -1},
                        Case{kTutorial, true, kTutorial}, Case{kDialogCount, false, -1}, Case{kIncompatible, true, kIncompatible}}) {
    EXPECT_EQ(controller->OpenDialog(c.index), c.opened) << c.index;
    EXPECT_EQ(OpenDialog(), c.open) << c.index;
  }
}

TEST_F(PlayLevelScriptTest, EscClosesTheOpenDialogOrOpensTheExitDialogAndEnterAcceptsTheOpenDialog) {
  Play(3, Fan());
  Frames(2);  // the frame step is off by now; the keys still work
  Press("return");
  ASSERT_EQ(engine.activeSceneIndex(), -1);
  EXPECT_EQ(OpenDialog(), -1) << "Enter without a dialog does nothing";

  // A locked dialog is not accepted before it is unlocked.
  controller->SceneDialogues[kQuickSave]->Locked = true;
  Send("openquicksavedialog");
  Press("Return");
  Frames(1);
  ASSERT_EQ(engine.activeSceneIndex(), -1);
  EXPECT_EQ(OpenDialog(), kQuickSave);

  // Esc closes the open dialog, a locked one too, as its refuse button would; only with none open
  // does it open the exit dialog.
  Press("escape");
  Frames(30);
  ASSERT_EQ(engine.activeSceneIndex(), -1);
  EXPECT_EQ(OpenDialog(), -1) << "Esc closed the quick-save dialog";
  Press("escape");
  EXPECT_EQ(OpenDialog(), kExit);
  Press("return");
  Frames(1);
  EXPECT_EQ(engine.activeSceneIndex(), static_cast<int>(common::GameScenes::SCN_LevelSelection)) << "accepted: the exit";
}

}  // namespace
}  // namespace playtest
