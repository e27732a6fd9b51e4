// The level completion scene's script: what its set-up shows (praise by medal, a tip that differs
// from the last one, the level panel), the reward panels that "exit" steps through before it
// leaves, and the choice of the next tip.
#include <gtest/gtest.h>

#include <memory>

#include "engine/platform/ScriptedInput.h"

#include <set>
#include <string>
#include <vector>

#include "common/behaviours/BEH_SimpleAnimation.h"
#include "common/components/COMP_Container.h"
#include "common/components/COMP_CreditsRoll.h"
#include "common/components/COMP_Label.h"
#include "common/components/COMP_SceneController.h"
#include "common/shared/Session.h"
#include "content/parts/Label.h"
#include "content/parts/Mover.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/RoutineScheduler.h"
#include "engine/Scene.h"
#include "engine/render/TextMesh.h"
#include "game/components/GCOMP_StageCard.h"
#include "game/scenes/SCRIPT_LevelCompletion.h"
#include "game/shared/Session.h"
#include "tests/support/Headless.h"

namespace {

using game::AccomplishmentLevel;
using game::Session;
using Scenes = common::GameScenes;

// A text with an English version only, which is the language ResetSessions selects.
common::DTO_Text Text(int id, const std::string& english) { return common::DTO_Text{id, {common::DTO_Version{"en", english}}}; }

// Ids of the praise texts in medal order: 11 goes to Accomplishment1TextId and 14 to
// Accomplishment4TextId. A level without a medal is praised with the first one, like medal I.
constexpr int kPraiseIds[] = {11, 12, 13, 14};

// The sessions are static and the scene is built by hand. A test therefore sets session values
// first and calls BuildScene afterwards, because the script reads them during set-up.
class LevelCompletionTest : public support::HeadlessTest {
 protected:
  // These values index both panels and the names list in BuildScene, so the order must be the same
  // there.
  enum Panel { kLevel, kCup, kCrown, kAchiever, kTopAchiever, kPanelCount };

  void SetUp() override {
    ResetSessions();
    // Each scene index up to the level editor gets an empty scene, so leaving the completion scene
    // can be checked by engine.activeSceneIndex() alone.
    for (int index = 0; index <= static_cast<int>(Scenes::SCN_LevelEditor); ++index) {
      engine.RegisterScene(index, "scene " + std::to_string(index), [](engine::Scene&) {});
    }
    common::DTO_GameText text;
    text.Praises = {Text(11, "Good"), Text(12, "Fine"), Text(13, "Great"), Text(14, "Perfect")};
    // Three tips, so that two remain to choose from when one of them was shown last.
    text.Tips = {Text(1, "Tip one"), Text(2, "Tip two"), Text(3, "Tip three")};
    common::Session::dto_GameText = text;
    game::DTO_Profile profile;
    profile.id = 1;
    Session::dto_Progress.Profile = profile;
    game::DTO_Chapter chapter;
    // Chapter 3 and level 2 are what the card name "Card C3L2" is made of.
    chapter.id = 3;
    Session::dto_Chapter = chapter;
    game::DTO_Level level;
    level.id = 2;
    Session::dto_Level = level;
  }
  // Static session values outlive the fixture and would otherwise reach the next test.
  void TearDown() override { ResetSessions(); }
  static void ResetSessions() {
    common::Session::Clear();
    common::Session::GameLanguage = common::Language::en;
    game::Session::Clear();
  }

  /// The scene with its five panels, the card, the praise and tip labels and (optionally) a credits
  /// roll; the controller sets the script up in the first frame.
  void BuildScene(bool withCreditsRoll = true) {
    // A test may build several scenes. Without this reset, a build without credits would keep the
    // previous scene's roll and CreditsRolling would look at that.
    roll.reset();
    Build([&](engine::Scene& s) {
      controller = s.CreateObject("Scene Controller")->AddComponent<common::COMP_SceneController>();
      script = s.CreateObject("Level Completion")->AddComponent<game::SCRIPT_LevelCompletion>();
      controller->SceneScript = script;
      script->SceneController = controller;
      const char* names[] = {"LevelCompletion", "ChapterCompletion", "GameCompletion", "BonusCompletionAchiever",
                             "BonusCompletionTopAchiever"};
      // The names follow the order of Panel: panels[kCup] is "ChapterCompletion" and
      // panels[kCrown] is "GameCompletion".
      for (int i = 0; i < kPanelCount; ++i) panels[i] = s.CreateObject(names[i])->AddComponent<common::COMP_Container>();
      script->LevelCompletion = panels[kLevel];
      script->ChapterCompletion = panels[kCup];
      script->GameCompletion = panels[kCrown];
      script->BonusCompletionAchiever = panels[kAchiever];
      script->BonusCompletionTopAchiever = panels[kTopAchiever];
      script->StageCard = s.CreateObject("Card")->AddComponent<game::GCOMP_StageCard>();
      script->LBL_Praise = content::AddLabel(s, {.name = "LBL_Praise", .lineWidth = 100.0f});
      script->LBL_Tip = content::AddLabel(s, {.name = "LBL_Tip", .lineWidth = 100.0f});
      script->Accomplishment1TextId = kPraiseIds[0];
      script->Accomplishment2TextId = kPraiseIds[1];
      script->Accomplishment3TextId = kPraiseIds[2];
      script->Accomplishment4TextId = kPraiseIds[3];
      // Left out, script->CreditsRoll stays unset; the crown panel has to appear all the same.
      if (withCreditsRoll) {
        engine::GameObject* rollObject = s.CreateObject("Credits");
        roll = rollObject->AddComponent<common::COMP_CreditsRoll>();
        // Long against the single frame between a press and the check, so the roll cannot have
        // ended by the time CreditsRolling looks.
        roll->RollDuration = 100.0f;
        roll->SimpleAnimation = content::AddMover(*rollObject);
        script->CreditsRoll = roll;
      }
    });
    Frames(1);
  }

  /// The one active panel; -1 when none is, -2 when several are.
  int ActivePanel() const {
    int active = -1;
    for (int i = 0; i < kPanelCount; ++i) {
      if (!panels[i]->gameObject().activeSelf()) continue;
      // No Panel value is -2, so a comparison with the expected panel also fails when the right
      // panel is open but an earlier one was not closed.
      if (active != -1) return -2;
      active = i;
    }
    return active;
  }
  // Asks the active scene's scheduler whether the mover's routine is running. Without a roll the
  // answer is false. It makes sense only while the completion scene is active, since another scene
  // has its own scheduler.
  bool CreditsRolling() const {
    return roll && engine.activeScene()->routines().IsRunning(roll->SimpleAnimation->activeRoutine());
  }
  std::string TextOf(const engine::Ref<common::COMP_Label>& label) const { return label->TextMesh->text(); }

  common::COMP_SceneController* controller = nullptr;
  game::SCRIPT_LevelCompletion* script = nullptr;
  common::COMP_Container* panels[kPanelCount]{};
  engine::Ref<common::COMP_CreditsRoll> roll;
};

TEST_F(LevelCompletionTest, SetupPraisesTheMedalShowsANewTipAndOnlyTheLevelPanel) {
  struct Case {
    AccomplishmentLevel medal;
    const char* praise;
  };
  for (const Case& c : {Case{AccomplishmentLevel::None, "Good"}, Case{AccomplishmentLevel::I, "Good"},
                        Case{AccomplishmentLevel::II, "Fine"}, Case{AccomplishmentLevel::III, "Great"},
                        Case{AccomplishmentLevel::IV, "Perfect"}}) {
    SCOPED_TRACE(static_cast<int>(c.medal));
    Session::LevelAccomplishment = c.medal;
    // With tip 2 shown last, the random choice may fall on 1 or 3 and both are right. It is set
    // again for each medal because set-up overwrites it with the id it picked, which then tells
    // which tip text to expect.
    Session::PreviousHintTextId = 2;
    BuildScene();
    ASSERT_TRUE(script->IsSetup());
    EXPECT_EQ(TextOf(script->LBL_Praise), c.praise);
    EXPECT_TRUE(Session::PreviousHintTextId == 1 || Session::PreviousHintTextId == 3) << Session::PreviousHintTextId;
    EXPECT_EQ(TextOf(script->LBL_Tip), Session::PreviousHintTextId == 1 ? "Tip one" : "Tip three");
    EXPECT_EQ(ActivePanel(), kLevel);
    EXPECT_EQ(script->StageCard->gameObject().name(), "Card C3L2") << "the name replays find the won card by";
  }
}

// Tip 4 is the only tip and also the last one shown, so none is left. Set-up then stores 0, and
// with 0 as the previous id no tip of the list is held back at the next visit.
TEST_F(LevelCompletionTest, ATipThatWasShownLastLeavesNoneAndAnEmptyTip) {
  common::Session::dto_GameText->Tips = {Text(4, "Only tip")};
  Session::PreviousHintTextId = 4;
  BuildScene();
  EXPECT_EQ(Session::PreviousHintTextId, 0);
  EXPECT_EQ(TextOf(script->LBL_Tip), "");
}

// Each row sets the session flags, builds a new scene and presses "exit" once per step. At the
// game's first end, press 1 shows the cup, press 2 the crown with the credits rolling, and press 3
// leaves for the level selection.
TEST_F(LevelCompletionTest, ExitStepsThroughTheRewardsOfTheMomentInOrder) {
  // What each press of "exit" shows: a panel, or the scene it leaves for.
  struct Step {
    // -1 marks a step that leaves the scene, and only then does the scene field count; otherwise
    // panel is the one expected to be open.
    int panel = -1;
    Scenes scene = Scenes::SCN_Game;
    bool credits = false;
  };
  const Step cup{.panel = kCup};
  const Step crown{.panel = kCrown, .credits = true};
  const Step selection{.scene = Scenes::SCN_LevelSelection};
  const Step welcome{.scene = Scenes::SCN_Welcome};
  struct Case {
    const char* what;
    bool chapter, previously, game, bonus, topAchiever, creditsRoll;
    std::vector<Step> steps;
  };
  // The cup appears only when the chapter was not completed before, while the crown and the
  // achiever panels come up again each time. The bonus chapter leaves for the welcome scene, the
  // other rows for the level selection.
  const Case cases[] = {
      {"a level inside a chapter", false, false, false, false, false, true, {selection}},
      {"a regular chapter's end, first time", true, false, false, false, false, true, {cup, selection}},
      {"a regular chapter's end, again", true, true, false, false, false, true, {selection}},
      {"the game's end, first time", true, false, true, false, false, true, {cup, crown, selection}},
      {"the game's end, again", true, true, true, false, false, true, {crown, selection}},
      {"the game's end without a credits roll", true, false, true, false, false, false,
       {cup, Step{.panel = kCrown}, selection}},
      {"the bonus chapter, achiever", true, false, false, true, false, true, {cup, Step{.panel = kAchiever}, welcome}},
      {"the bonus chapter, top achiever", true, false, false, true, true, true,
       {cup, Step{.panel = kTopAchiever}, welcome}},
      {"the bonus chapter, again", true, true, false, true, false, true, {Step{.panel = kAchiever}, welcome}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Session::ChapterCompleted = c.chapter;
    Session::PreviouslyCompletedLevel = c.previously;
    Session::GameCompleted = c.game;
    Session::BonusCompleted = c.bonus;
    Session::dto_Progress.Profile->TopAchiever = c.topAchiever;
    // A new scene for every row starts again at the level panel, wherever the previous row ended.
    BuildScene(c.creditsRoll);
    for (std::size_t i = 0; i < c.steps.size(); ++i) {
      SCOPED_TRACE("press " + std::to_string(i + 1));
      const Step& step = c.steps[i];
      script->ReceiveCommand("exit", {});
      Frames(1);
      if (step.panel >= 0) {
        // A scene made by Build has no registered index, hence -1. This has to be an ASSERT: the
        // panels are raw pointers into the completion scene and must not be read once it has been
        // left.
        ASSERT_EQ(engine.activeSceneIndex(), -1) << "still on the completion scene";
        EXPECT_EQ(ActivePanel(), step.panel);
        // Compared in both directions, so a roll that starts early, with the cup panel, fails as
        // well.
        EXPECT_EQ(CreditsRolling(), step.credits);
      } else {
        EXPECT_EQ(engine.activeSceneIndex(), static_cast<int>(step.scene));
      }
    }
  }
}

// Esc is the scene's way on, as its continue button.
TEST_F(LevelCompletionTest, EscMovesOnLikeContinue) {
  Session::ChapterCompleted = true;
  BuildScene();
  // The key is scheduled for the next frame, which is the one that Frames(1) runs.
  Script().Key(engine.time().frameCount + 1, "escape");
  Frames(1);
  EXPECT_EQ(ActivePanel(), kCup);
}

TEST_F(LevelCompletionTest, OnlyTheExactExitWordMovesOn) {
  // A completed chapter makes an accepted word visible, since the cup would replace the level
  // panel.
  Session::ChapterCompleted = true;
  BuildScene();
  for (const char* word : {"", "Exit", "EXIT", "goback"}) script->ReceiveCommand(word, {});
  Frames(1);
  EXPECT_EQ(ActivePanel(), kLevel);
  EXPECT_EQ(engine.activeSceneIndex(), -1);
}

TEST(LevelCompletionTips, TheNextTipIsNeverTheLastOneAndEveryOtherComesUp) {
  const std::vector<common::DTO_Text> tips = {Text(1, "a"), Text(2, "b"), Text(3, "c")};
  // A fixed seed gives the same draws in each run.
  engine::Random random(7);
  struct Case {
    int previous;
    std::set<int> expected;
  };
  // Previous id 2 rules out tip 2. Ids 0 and 9 belong to no tip in the list, so all three remain
  // possible.
  for (const Case& c : {Case{2, {1, 3}}, Case{0, {1, 2, 3}}, Case{9, {1, 2, 3}}}) {
    SCOPED_TRACE(c.previous);
    std::set<int> seen;
    // With three tips equally likely, the chance that 200 draws miss a given one is (2/3)^200,
    // practically nil, so the set seen can be compared exactly.
    for (int i = 0; i < 200; ++i) seen.insert(game::SCRIPT_LevelCompletion::GetNextTipTextId(tips, c.previous, random));
    EXPECT_EQ(seen, c.expected);
  }
}

// 0 is the answer for "no tip". The last row shows why 0 is no use as a tip's own id: it equals
// both that answer and the previous id of a first visit.
TEST(LevelCompletionTips, NoTipToChooseGivesZero) {
  engine::Random random;
  struct Case {
    const char* what;
    std::vector<common::DTO_Text> tips;
    int previous;
  };
  for (const Case& c : {Case{"no tips", {}, 0}, Case{"only the last one", {Text(5, "x")}, 5},
                        Case{"a tip 0 at the first visit", {Text(0, "x")}, 0}}) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(game::SCRIPT_LevelCompletion::GetNextTipTextId(c.tips, c.previous, random), 0);
  }
}

}  // namespace
