// The welcome scene after the real start-up: the profile's language with its marker (an unknown
// code logged, the default kept), play or continue, the totals over all games shown only above 0,
// the commands and the keys, the language switch that saves and reloads, and the deletion of all
// progress behind its locked dialog, which reloads the game with a fresh progress file.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/components/COMP_Button.h"
#include "common/components/COMP_Container.h"
#include "common/components/COMP_Dialog.h"
#include "common/components/COMP_Label.h"
#include "common/components/COMP_SceneController.h"
#include "common/components/COMP_View2DOverlay.h"
#include "common/devtools/DEV_Log.h"
#include "common/shared/Session.h"
#include "content/parts/Button.h"
#include "content/parts/Dialog.h"
#include "content/parts/Label.h"
#include "content/parts/SceneController.h"
#include "content/parts/Views.h"
#include "content/scenes/Game.h"
#include "engine/Files.h"
#include "engine/platform/ScriptedInput.h"
#include "engine/render/TextMesh.h"
#include "game/scenes/SCRIPT_Welcome.h"
#include "game/shared/PersistentData.h"
#include "game/shared/Session.h"
#include "tests/support/Headless.h"

namespace {

using common::Language;
using game::AchievementType;
using game::Session;

// Serves both as the index the menu is registered under and as the value activeSceneIndex() is
// compared with, so a result equal to it means the menu was not left.
constexpr int kWelcome = static_cast<int>(common::GameScenes::SCN_Welcome);
// Text 9 of the game text's dialogs asks before all progress goes.
constexpr int kDeleteProgressTextId = 9;
// Differs from zero so that a marker that was re-parented but never moved to its offset fails the
// position check.
const engine::Vec3 kMarkerOffset{0.0f, -0.7f, 0.0f};

// Shared fixture: it registers the scenes, builds the menu by hand and drives it through frames
// and scripted input. The sessions it prepares are static, so they outlive a test and have to be
// cleared around each one.
class WelcomeTest : public support::HeadlessTest {
 protected:
  void SetUp() override {
    Reset();
    input = &Script();
    // The real start-up, this menu, and empty scenes where its ways lead; no editor scene yet.
    engine.RegisterScene(0, "SCN_Game", &content::BuildGameScene);
    // The builder runs again on each load of the menu, so script, controller, heading and
    // deleteDialog then refer to the newest scene, and builds tells a reload from a menu that
    // merely stayed.
    engine.RegisterScene(kWelcome, "SCN_Welcome", [this](engine::Scene& s) { BuildWelcome(s); });
    // Index 2 is where dostart leads and 5 where dogameoptions leads. Index 6 stays unregistered,
    // and the doleveleditor case relies on the load error this gives.
    for (int index = 2; index <= 5; ++index) engine.RegisterScene(index, "scene " + std::to_string(index), [](engine::Scene&) {});
  }
  // The forced log is static too, so it is switched off here however the test ended.
  void TearDown() override {
    Reset();
    common::DEV_Log::SetForcedOn(false);
  }
  // Puts the static state back to a known start: sessions emptied, language English, and the game
  // data of an earlier start-up dropped. Without it the language of one case would carry over into
  // the next.
  static void Reset() {
    common::Session::Clear();
    common::Session::GameLanguage = Language::en;
    Session::Clear();
    Session::DTO_GameFromXML.reset();
  }

  // Wires the scene in order of dependency: the views give the overlay list the buttons join, and
  // the script must exist before the buttons and the dialog, which name it as their listener.
  void BuildWelcome(engine::Scene& s) {
    ++builds;
    const content::Views views = content::AddViews(s, {.main = false});
    controller = content::AddSceneController(s, {.views = &views}).controller;
    script = s.CreateObject("Welcome")->AddComponent<game::SCRIPT_Welcome>();
    content::OverlayList& overlay = views.overlay->OverlayObjects;
    // Makes a button that sends its command and arguments to the script. A button given a parent
    // is hidden and shown together with that container, which is how play and continue take turns.
    const auto button = [&](const char* name, float x, float y, const char* command, std::vector<std::string> args = {},
                            engine::Transform* parent = nullptr) {
      return content::AddButton(s, {.name = name, .setUpBy = &overlay, .parent = parent, .position = {x, y, 0.0f},
                                    .listener = script, .command = command, .arguments = std::move(args)});
    };
    script->BTN_En = button("BTN_En", -2.0f, 4.0f, "setlanguage", {"en"});
    script->BTN_Es = button("BTN_Es", 0.0f, 4.0f, "setlanguage", {"es"});
    script->BTN_Zh = button("BTN_Zh", 2.0f, 4.0f, "setlanguage", {"zh"});
    // Created at the root of the scene; the language test expects set-up to hang it under the
    // button of the language in use.
    script->LanguageMarker = &s.CreateObject("Language Marker")->transform();
    script->LanguageMarkerOffset = kMarkerOffset;
    // The play and continue buttons share one position, so exactly one of the two containers may
    // be active at a time.
    engine::GameObject* play = s.CreateObject("DIV_Play");
    script->DIV_Play = play->AddComponent<common::COMP_Container>();
    button("BTN_Play", 0.0f, 1.0f, "dostart", {}, &play->transform());
    engine::GameObject* resume = s.CreateObject("DIV_Continue");
    script->DIV_Continue = resume->AddComponent<common::COMP_Container>();
    button("BTN_Continue", 0.0f, 1.0f, "docontinue", {}, &resume->transform());
    button("BTN_DeleteProgress", 0.0f, -3.0f, "opendeleteprogressdialog");
    button("BTN_Quit", 3.0f, -3.0f, "quit");

    // The totals: the displays start hidden and their labels are set up when shown.
    script->AchievementsBG = s.CreateObject("AchievementsBG");
    // Builds one hidden display with its counter label and hands both to the script through the
    // reference parameters. The object is deactivated only after the label is added, and the
    // totals test expects it to stay so unless its total is above 0.
    const auto display = [&](const char* name, engine::Ref<engine::GameObject>& field, engine::Ref<common::COMP_Label>& counter) {
      engine::GameObject* go = s.CreateObject(name);
      // The text "x" is a sentinel: a counter that still reads "x" was never written by the
      // script, which differs from one that was written as 0.
      counter = content::AddLabel(s, {.name = std::string(name) + "/Counter", .parent = &go->transform(), .text = "x"});
      go->SetActive(false);
      field = go;
    };
    display("MedalsCount", script->MedalsCount, script->MedalCounter);
    display("CoinsCount", script->CoinsCount, script->CoinCounter);
    display("CupsCount", script->CupsCount, script->CupCounter);
    display("CrownsCount", script->CrownsCount, script->CrownCounter);

    // Accepting sends deleteprogressdatafile to the script like a button's command. Being locked,
    // the dialog needs its Unlock button tapped before Accept.
    deleteDialog = content::AddDialog(s, {.name = "DeleteProgressDialog", .controller = controller, .setUpBy = &overlay,
                                          .listener = script, .textId = kDeleteProgressTextId,
                                          .acceptResponse = "deleteprogressdatafile", .locked = true});
    script->DeleteProgressDialogIndex = deleteDialog.index;
    // Looked up while the scene is built, like every caption and label text.
    heading = content::AddLabel(s, {.name = "LBL_Heading", .setUpBy = &overlay, .position = {0.0f, 3.0f, 0.0f},
                                    .textId = kDeleteProgressTextId, .textGroup = common::GameTextGroup::Dialog});
    // Script and controller refer to each other, so the link is made once both exist.
    script->SceneController = controller;
    controller->SceneScript = script;
  }

  /// Starts from clean sessions and writes `profile` as the progress file (none: no file), then runs the real start-up until this
  /// menu is set up.
  void StartGame(std::optional<game::DTO_Profile> profile) {
    // Clears what an earlier case left in memory and, on the next line, on disk, since several
    // tests call this in a loop.
    Reset();
    game::PersistentData::DeleteProgressDataFile(engine);
    if (profile) {
      // Saving works from the session, so the profile is placed there, written out and then
      // cleared by the second Reset. Whatever the menu shows afterwards has to come from the file.
      Session::dto_Progress.Profile = profile;
      ASSERT_TRUE(game::PersistentData::SaveProgressData(engine));
      Reset();
    }
    ASSERT_TRUE(engine.LoadSceneNow(0));
    ASSERT_TRUE(RunUntilWelcome());
  }
  /// Runs frames until the menu is set up and stays, with no transition under way, for two frames
  /// in a row: a transition's last frame, before its load, already reads as none.
  bool RunUntilWelcome(int maxFrames = 300) {
    // Holds the script seen ready in the previous frame. Ready in frame 10 and again in frame 11
    // returns true in frame 11; if frame 11 is not ready, this falls back to null and the count
    // starts over.
    const game::SCRIPT_Welcome* settled = nullptr;
    for (int i = 0; i < maxFrames; ++i) {
      engine.Frame();
      // The order of the checks matters. script and controller keep pointing at the last built
      // menu after another scene loads, so the scene index is compared before either is
      // dereferenced.
      const bool ready =
          engine.activeSceneIndex() == kWelcome && script != nullptr && script->IsSetup() && !controller->InTransition();
      // Comparing pointers rather than a flag also starts the count over when the menu was rebuilt
      // between the two frames.
      if (ready && settled == script) return true;
      settled = ready ? script : nullptr;
    }
    return false;
  }
  // Runs no frame if the menu has already been left, and returns kWelcome when maxFrames pass
  // without a change, so callers can expect staying as well as going.
  int RunUntilSceneChanges(int maxFrames = 120) {
    for (int i = 0; i < maxFrames && engine.activeSceneIndex() == kWelcome; ++i) engine.Frame();
    return engine.activeSceneIndex();
  }
  void Play(const std::string& line) {
    std::string error;
    // Stamps the line with the coming frame's number: at frameCount 120, "tap BTN_Quit" becomes
    // "121 tap BTN_Quit". Parsing only proves the line well formed, so callers run frames and then
    // check input->failed() for taps that went wrong.
    ASSERT_TRUE(input->Parse(std::to_string(engine.time().frameCount + 1) + " " + line + "\n", &error)) << error;
  }
  // Starts from a valid id and a known language, so a case changes only what it is about and the
  // unknown language error does not appear by accident.
  static game::DTO_Profile ProfileWith(std::function<void(game::DTO_Profile&)> change) {
    game::DTO_Profile profile;
    profile.id = 1;
    profile.Language = "en";
    change(profile);
    return profile;
  }
  engine::ScriptedInput* input = nullptr;
  common::COMP_SceneController* controller = nullptr;
  // Belongs to the scene built last; read it again after each reload instead of keeping a copy.
  game::SCRIPT_Welcome* script = nullptr;
  content::Dialog deleteDialog;
  common::COMP_Label* heading = nullptr;
  /// Times this menu was built.
  int builds = 0;
};

// Covers the accepted forms of a stored language: a name in lower case or a number, "1" giving
// Spanish. "ES" is refused, so the match is case-sensitive, and a missing value counts as unknown.
TEST_F(WelcomeTest, TheProfilesLanguageIsAppliedAndMarkedAndAnUnknownOneIsLoggedAndLeftAlone) {
  struct Case {
    std::optional<std::string> stored;
    Language expected;
    bool logged;
  };
  const Case cases[] = {
      {"es", Language::es, false}, {"zh", Language::zh, false}, {"1", Language::es, false}, {"en", Language::en, false},
      {"fr", Language::en, true},  {"ES", Language::en, true},  {std::nullopt, Language::en, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("stored " + c.stored.value_or("(none)"));
    // Forced on and captured before the start, because the error is logged while the menu sets
    // itself up.
    common::DEV_Log::SetForcedOn(true);
    ::testing::internal::CaptureStderr();
    StartGame(ProfileWith([&](game::DTO_Profile& p) { p.Language = c.stored; }));
    const std::string log = ::testing::internal::GetCapturedStderr();
    common::DEV_Log::SetForcedOn(false);
    EXPECT_EQ(common::Session::GameLanguage, c.expected);
    // The fallback is English, so the cases with an unknown code expect the marker under BTN_En as
    // well.
    const common::COMP_Button* marked = c.expected == Language::es   ? script->BTN_Es.get()
                                        : c.expected == Language::zh ? script->BTN_Zh.get()
                                                                     : script->BTN_En.get();
    EXPECT_EQ(script->LanguageMarker->parent(), &marked->transform());
    EXPECT_EQ(script->LanguageMarker->localPosition(), kMarkerOffset);
    // A missing language is logged with empty brackets, "Unknown language id []". The line is
    // searched for in every case, so valid codes also prove that it is absent.
    const std::string line = "Welcome SETUP - Error: Unknown language id [" + c.stored.value_or("") +
                             "]. Using default language instead.";
    EXPECT_EQ(log.find(line) != std::string::npos, c.logged) << log;
  }
}

TEST_F(WelcomeTest, TextsShowInTheProfilesLanguageFromTheFirstEntry) {
  StartGame(ProfileWith([](game::DTO_Profile& p) { p.Language = "es"; }));
  // The heading's text was fixed when the scene was built, so Spanish here shows that the language
  // was in place before that.
  const std::string text = heading->LabelText;
  EXPECT_NE(text.find("Borrar"), std::string::npos) << text;
  EXPECT_EQ(builds, 1) << "start-up speaks the profile's language before the menu is built, so it is built once";
}

TEST_F(WelcomeTest, PlayOrContinueFollowsTheQuickSaveAndContinueOpensTheSavedLevel) {
  struct Case {
    const char* name;
    std::optional<game::DTO_QuickSave> quickSave;
    bool continueShown;
  };
  // Continue needs all of it: a record, its LoadQuickSave flag, and a chapter and level that the
  // game still has. Chapter 77 fails the last condition, and play is offered instead.
  const Case cases[] = {
      {"no quick save", std::nullopt, false},
      {"a quick save not waiting", game::DTO_QuickSave{.LoadQuickSave = false, .ChapterId = 1, .LevelId = 2}, false},
      {"a waiting quick save", game::DTO_QuickSave{.LoadQuickSave = true, .ChapterId = 1, .LevelId = 2}, true},
      {"a waiting save of a vanished level", game::DTO_QuickSave{.LoadQuickSave = true, .ChapterId = 77, .LevelId = 1}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The first case stores no quick save at all, yet a record is expected after set-up, so the
    // start has to add one.
    StartGame(ProfileWith([&](game::DTO_Profile& p) { p.QuickSave = c.quickSave; }));
    EXPECT_EQ(script->DIV_Continue->gameObject().activeSelf(), c.continueShown);
    EXPECT_EQ(script->DIV_Play->gameObject().activeSelf(), !c.continueShown);
    ASSERT_TRUE(Session::dto_Progress.Profile->QuickSave.has_value()) << "every profile leaves with a quick save record";
    if (!c.continueShown) continue;
    Play("tap BTN_Continue");
    EXPECT_EQ(RunUntilSceneChanges(), static_cast<int>(common::GameScenes::SCN_PlayLevel));
    ASSERT_FALSE(input->failed()) << input->error();
    // The target scene is empty here, so the session is where the choice shows: it must hold
    // chapter 1 and level 2 from the quick save before the scene changes.
    ASSERT_TRUE(Session::dto_Chapter && Session::dto_Level);
    EXPECT_EQ(Session::dto_Chapter->id, 1);
    EXPECT_EQ(Session::dto_Level->id, 2);
  }
}

TEST_F(WelcomeTest, TotalsOverAllGamesShowOnlyAboveZero) {
  using List = std::vector<game::DTO_Achievement>;
  struct Case {
    const char* name;
    List cumulative;
    List current;
    bool background;
    const char* shown;  // medals, coins, cups, crowns: 1 active
    const char* medals;
    const char* coins;
  };
  // In the second case the coin entry precedes the medal, yet 7 lands on the medals and 2 on the
  // coins: entries are found by type, not by position. Cats turn the background on without a
  // display, so the background does not depend on the four displays. With medals 0 and then 4, the
  // first entry decides and nothing is added up.
  const Case cases[] = {
      {"a fresh profile", {}, {}, false, "0000", "x", "x"},
      {"coin 2, medal 7", {{AchievementType::Coin, 2}, {AchievementType::Medal, 7}}, {}, true, "1100", "7", "2"},
      {"only the current game's counters", {}, {{AchievementType::Coin, 5}}, false, "0000", "x", "x"},
      {"a total of 0", {{AchievementType::Coin, 0}}, {}, false, "0000", "x", "x"},
      {"cats have no display", {{AchievementType::Cat, 3}}, {}, true, "0000", "x", "x"},
      {"the first entry of a type counts", {{AchievementType::Medal, 0}, {AchievementType::Medal, 4}}, {}, false, "0000", "x", "x"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StartGame(ProfileWith([&](game::DTO_Profile& p) {
      p.CumulativeAchievements = c.cumulative;
      p.Achievements = c.current;
    }));
    EXPECT_EQ(script->AchievementsBG->activeSelf(), c.background);
    // Spells the four active flags in the order medals, coins, cups, crowns, so "1100" means that
    // only medals and coins show and a failure prints the whole pattern.
    std::string shown;
    for (const engine::GameObject* d : {script->MedalsCount.get(), script->CoinsCount.get(), script->CupsCount.get(),
                                        script->CrownsCount.get()}) {
      shown += d->activeSelf() ? '1' : '0';
    }
    EXPECT_EQ(shown, c.shown);
    EXPECT_EQ(script->MedalCounter->LabelText, c.medals);
    EXPECT_EQ(script->CoinCounter->LabelText, c.coins);
    // A label has its mesh text only once it has been shown, so the drawn text is compared only
    // where a display is active; the one such case includes the medals.
    if (std::string(c.shown) != "0000") {
      EXPECT_EQ(script->MedalCounter->TextMesh->text(), c.medals) << "set up once shown";
    }
  }
}

TEST_F(WelcomeTest, TheMenusWaysGoWhereTheySayInAnyLetterCase) {
  struct Case {
    const char* command;
    int scene;
  };
  // Pairs a command with the scene it ends in. "DoStart" must reach 2 just as "dostart" does,
  // while an unknown command and the editor's unregistered index leave the menu active.
  const Case cases[] = {
      {"dostart", 2}, {"DoStart", 2}, {"dogameoptions", 5}, {"doleveleditor", kWelcome}, {"nosuchcommand", kWelcome},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    StartGame(std::nullopt);
    // Switched on only after the start, so the captured log holds what the command caused and
    // nothing from start-up.
    common::DEV_Log::SetForcedOn(true);
    ::testing::internal::CaptureStderr();
    script->ReceiveCommand(c.command, {});
    // The cases that stay use up all 60 frames, which gives a wrong scene change time to show.
    const int reached = RunUntilSceneChanges(60);
    const std::string log = ::testing::internal::GetCapturedStderr();
    common::DEV_Log::SetForcedOn(false);
    EXPECT_EQ(reached, c.scene);
    if (std::string(c.command) == "nosuchcommand") {
      EXPECT_NE(log.find("Welcome - [nosuchcommand] Is not an expected command."), std::string::npos) << log;
    }
    if (std::string(c.command) == "doleveleditor") {
      EXPECT_NE(log.find("No scene with build index 6"), std::string::npos) << "until the editor is built";
    }
  }
}

// One engine per gesture: a quit request cannot be taken back.
class WelcomeQuit : public WelcomeTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(WelcomeQuit, EndsTheGame) {
  StartGame(std::nullopt);
  // Checked first, so that a request already present after start-up cannot pass for the effect of
  // the gesture.
  EXPECT_FALSE(engine.quitRequested());
  Play(GetParam());
  Frames(40);
  ASSERT_FALSE(input->failed()) << input->error();
  EXPECT_TRUE(engine.quitRequested());
}

// Each value runs as its own test with its own fixture, once through the button and once through
// the Esc key.
INSTANTIATE_TEST_SUITE_P(QuitButtonAndEsc, WelcomeQuit, ::testing::Values("tap BTN_Quit", "key escape"));

TEST_F(WelcomeTest, SetLanguageSavesTheLanguageByNameAndReloadsTheScene) {
  struct Case {
    std::vector<std::string> args;
    std::string stored;
    Language language;
  };
  // The number "1" is stored as the name "es". An unknown code and a list of two arguments both
  // end in "en", though the latter names two valid languages.
  const Case cases[] = {
      {{"zh"}, "zh", Language::zh}, {{"1"}, "es", Language::es}, {{"fr"}, "en", Language::en}, {{"es", "zh"}, "en", Language::en},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args.front());
    StartGame(ProfileWith([](game::DTO_Profile&) {}));
    // Taken after StartGame, which builds the menu itself. The reload is expected even when the
    // language stays English, as with "fr".
    const int before = builds;
    script->ReceiveCommand("setlanguage", c.args);
    ASSERT_TRUE(RunUntilWelcome());
    EXPECT_EQ(builds, before + 1) << "the scene was built again";
    EXPECT_EQ(common::Session::GameLanguage, c.language);
    EXPECT_EQ(Session::dto_Progress.Profile->Language, c.stored);
    // Reads the file back over the session's copy, so the value in memory has to be checked before
    // this call and the one on disk after it.
    ASSERT_TRUE(game::PersistentData::LoadProgressData(engine));
    EXPECT_EQ(Session::dto_Progress.Profile->Language, c.stored) << "in the progress file";
  }
}

TEST_F(WelcomeTest, DeletingTheProgressAfterTheLockedQuestionReloadsTheGameWithAFreshProgressFile) {
  // Fills the profile with a language other than the default, an accomplishment and a total, so
  // each check at the end could fail if something survived.
  StartGame(ProfileWith([](game::DTO_Profile& p) {
    p.Language = "es";
    p.Accomplishments = {{1, 1, 4}};
    p.CumulativeAchievements = {{AchievementType::Medal, 3}};
  }));
  const int before = builds;
  Play("tap BTN_DeleteProgress");
  Frames(60);
  EXPECT_TRUE(deleteDialog.dialog->IsOpen());
  // The dialog is locked, so Accept comes only after this tap and some frames for it to take
  // effect.
  Play("tap DeleteProgressDialog/Unlock");
  Frames(30);
  Play("tap DeleteProgressDialog/Accept");
  // The click sounds, then the dialog answers and the curtains close.
  Frames(60);
  ASSERT_FALSE(input->failed()) << input->error();
  // The game reloads through the start-up scene, which writes a new progress file, back to here.
  ASSERT_TRUE(RunUntilWelcome());
  // The way back leads through scene 0, but the menu itself is built just once more.
  EXPECT_EQ(builds, before + 1);
  ASSERT_TRUE(engine::ReadTextFile(data / "progress.dat").has_value());
  // Loads from disk so that the checks below judge the new file and not what the session still
  // held.
  ASSERT_TRUE(game::PersistentData::LoadProgressData(engine));
  // Refers into the session's profile, so it is valid only until the next Reset or load replaces
  // that profile.
  const game::DTO_Profile& fresh = *Session::dto_Progress.Profile;
  EXPECT_TRUE(fresh.Accomplishments.empty());
  EXPECT_TRUE(fresh.CumulativeAchievements.empty());
  EXPECT_EQ(fresh.Language, "en") << "the default language";
  EXPECT_EQ(common::Session::GameLanguage, Language::en);
  // With no totals left, the rebuilt menu must hide the background that the 3 medals had called
  // for.
  EXPECT_FALSE(script->AchievementsBG->activeSelf());
}

}  // namespace
