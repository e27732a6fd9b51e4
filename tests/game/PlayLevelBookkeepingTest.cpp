// What the play-level scene writes to the progress file: the win (completion flags, trophies,
// titles, the medal, no quick save of the level left), the quick save and its resume, a failed
// save and what the player and standard error are told, the exit, which stored quick save a
// started level takes up, and stored medals that are none of I to IV.
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>
#include <tuple>
#include <vector>

#include "engine/Files.h"
#include "game/components/GCOMP_ConnectionLine.h"
#include "game/components/GCOMP_Node.h"
#include "tests/game/PlayLevelFixture.h"

namespace playtest {
namespace {

using game::AchievementType;

// Kept as ints because the engine reports the active scene as a plain index. In these tests that
// index reads -1 while the level under test is still in play, so a comparison with one of these
// three also proves that the level was left.
constexpr int kWelcome = static_cast<int>(common::GameScenes::SCN_Welcome);
constexpr int kLevelSelection = static_cast<int>(common::GameScenes::SCN_LevelSelection);
constexpr int kLevelCompletion = static_cast<int>(common::GameScenes::SCN_LevelCompletion);

// Each test goes the way a player's attempt does: progress is put in the profile, the level is
// started, commands are sent by name, and frames are run so that a requested scene change can
// happen. Results are read at three places that can differ: the session for the attempt in play,
// the profile in memory, and the profile read back from disk. A failed save, for one, leaves the
// last two apart.
class PlayLevelBookkeepingTest : public PlayLevelFixture {
 protected:
  // Nodes that need no line: the win check answers Win at once.
  static game::DTO_Level Solved(int id) { return LevelWithId(id, boardtest::Level(60, 2, {N(1, P), N(2, P)})); }
  // A square of side 2, 1-2 locked, 2-3, 3-4 and 4-1 to be joined.
  static game::DTO_Level Square() {
    // The first list of a node holds its normal connections, the second its locked ones. A
    // connection is named at both of its ends: 1-2 stands in node 1's locked list and in node 2's,
    // so eight entries describe four lines.
    return boardtest::Level(60, 2, {N(1, P, {4}, {2}), N(2, P, {3}, {1}), N(3, P, {2, 4}), N(4, P, {3, 1})});
  }
  // Three nodes that each need the other two. With no line joined the win check cannot succeed, so
  // this level stays open while hints, saves and the exit are tried. It plays as level 1, which is
  // why a save for chapter 3, level 1 is taken up by it.
  static game::DTO_Level Triangle() {
    return boardtest::Level(60, 2, {N(1, P, {2, 3}), N(2, P, {1, 3}), N(3, P, {1, 2})});
  }
  // Builds a stored quick save that is waiting to be resumed. LoadQuickSave is the flag that says
  // so, and the tests read the same flag to see whether a save was dropped. Without the last
  // argument the node list is present but empty, which is enough where only the medal or the ids
  // matter.
  static game::DTO_QuickSave Waiting(int chapterId, int levelId, int accomplishment, std::vector<game::DTO_Node> nodes = {}) {
    game::DTO_QuickSave save;
    save.LoadQuickSave = true;
    save.ChapterId = chapterId;
    save.LevelId = levelId;
    save.AccomplishmentLevel = accomplishment;
    save.Nodes = std::move(nodes);
    return save;
  }
};

// Plays each row to a win and compares the session flags, the trophies, the titles, the stored
// medal and the quick save. Medals run from 1 to 4 with IV the best. A trophy depends on whether
// the level was won before, whereas the completion flags are set on a repeated win too.
TEST_F(PlayLevelBookkeepingTest, AWinRecordsTheMedalTrophiesAndTitlesAndLeavesNoQuickSave) {
  struct Case {
    const char* name;
    int chapter;
    int level;
    // Medals already stored when the attempt begins. An entry for the played level itself makes
    // the win a repeated one.
    std::vector<game::DTO_Accomplishment> before;
    int attempt;  // the medal of the attempt, from the quick save it resumes
    bool chapterCompleted, gameCompleted, bonusCompleted;
    // Trophies expected in the profile after the win. As every row starts from a fresh set-up,
    // they are also what this one win added.
    int cups, crowns, cats;
    bool achiever, topAchiever;
  };
  // The pairs of rows differ in one thing. A chapter's end won before at III and now at IV gives
  // no second cup, though its medal rises to IV. At the bonus end, a single III elsewhere, or a
  // III for the bonus level itself, costs the top title but not the other one.
  const Case cases[] = {
      {"an ordinary level", 3, 1, {}, 4, false, false, false, 0, 0, 0, false, false},
      {"an ordinary chapter's end, first time", 3, kLastLevel, {}, 4, true, false, false, 1, 0, 0, false, false},
      {"an ordinary chapter's end, again", 3, kLastLevel, {{3, kLastLevel, 3}}, 4, true, false, false, 0, 0, 0, false, false},
      {"the main game's end", kGameEndChapter, kLastLevel, {}, 2, true, true, false, 1, 1, 0, false, false},
      {"the bonus end at IV, all else at IV", kBonusChapter, kLastLevel, {{3, 1, 4}, {4, 2, 4}}, 4, true, false, true, 1,
       0, 1, true, true},
      // Its own earlier II does not count against the title; won before, it brings no trophy.
      {"the bonus end again at IV, all else at IV", kBonusChapter, kLastLevel, {{3, 1, 4}, {kBonusChapter, kLastLevel, 2}},
       4, true, false, true, 0, 0, 0, true, true},
      {"the bonus end at IV, one level at III", kBonusChapter, kLastLevel, {{3, 1, 4}, {4, 1, 3}}, 4, true, false, true,
       1, 0, 1, true, false},
      {"the bonus end at III", kBonusChapter, kLastLevel, {{3, 1, 4}}, 3, true, false, true, 1, 0, 1, true, false},
  };
  for (const Case& c : cases) {
    // The framework runs the set-up once per test, not once per row, so it is called again here.
    // Without it the cups and medals of one row would be counted in the next.
    SetUp();
    Profile().Accomplishments = c.before;
    // The attempt gets its medal from this save, so it has to be in place before the level starts.
    Profile().QuickSave = Waiting(c.chapter, c.level, c.attempt);
    Play(c.chapter, Solved(c.level));
    // Makes sure the save was really taken up. A level started afresh stands at IV, and the rows
    // that play at II or III would then check the wrong attempt.
    ASSERT_EQ(static_cast<int>(Session::LevelAccomplishment), c.attempt) << c.name;
    Send("checkwin");
    EXPECT_TRUE(Session::LevelCompleted) << c.name;
    EXPECT_EQ(Session::ChapterCompleted, c.chapterCompleted) << c.name;
    EXPECT_EQ(Session::GameCompleted, c.gameCompleted) << c.name;
    EXPECT_EQ(Session::BonusCompleted, c.bonusCompleted) << c.name;

    const game::DTO_Profile& saved = ProfileOnDisk();
    EXPECT_EQ(Count(saved.Achievements, AchievementType::Cup), c.cups) << c.name;
    EXPECT_EQ(Count(saved.Achievements, AchievementType::Crown), c.crowns) << c.name;
    EXPECT_EQ(Count(saved.Achievements, AchievementType::Cat), c.cats) << c.name;
    EXPECT_EQ(Count(saved.CumulativeAchievements, AchievementType::Cup), c.cups) << c.name;
    EXPECT_EQ(saved.GameCompleted, c.gameCompleted) << c.name;
    EXPECT_EQ(saved.Achiever, c.achiever) << c.name;
    EXPECT_EQ(saved.TopAchiever, c.topAchiever) << c.name;
    // The better of this attempt and an earlier win of the same level. Entries of other levels
    // must not count: in the last row the attempt is at 3 and level 1 of chapter 3 holds a 4, yet
    // the expected medal stays 3.
    int best = c.attempt;
    for (const game::DTO_Accomplishment& a : c.before) {
      if (a.ChapterId == c.chapter && a.LevelId == c.level) best = std::max(best, a.AccomplishmentLevel);
    }
    EXPECT_EQ(game::SCRIPT_PlayLevel::GetLevelAccomplishment(c.chapter, c.level, saved.Accomplishments),
              static_cast<AccomplishmentLevel>(best))
        << c.name;
    // The record itself remains in the file after a win. What ends it is the cleared flag, so both
    // are checked.
    ASSERT_TRUE(saved.QuickSave.has_value()) << c.name;
    EXPECT_FALSE(saved.QuickSave->LoadQuickSave) << c.name;

    Frames(2);
    EXPECT_EQ(engine.activeSceneIndex(), kLevelCompletion) << c.name;
  }
}

// The win is already decided while the curtain moves. A hint bought now would lower the medal from
// IV to III, and an exit dialog would open over a level that is being left, so both commands must
// have no effect.
TEST_F(PlayLevelBookkeepingTest, CommandsDuringTheTransitionAfterAWinAreDropped) {
  // Has to be set before the set-up is run again, since the scene is built there.
  withCurtain = true;
  SetUp();
  common::Session::TargetFrameRate = 60;
  // At 60 frames a second 0.1 seconds are 6 frames, so the 10 frames run below outlast the fade.
  common::Session::DefaultSceneFadeInDuration = 0.1f;
  Play(3, Solved(1));
  Send("checkwin");
  ASSERT_TRUE(controller->InTransition());
  Send("buyhint", {"Nodes"});
  Send("openexitdialog");
  EXPECT_EQ(Session::LevelAccomplishment, AccomplishmentLevel::IV);
  EXPECT_EQ(OpenDialog(), -1);
  Frames(10);
  EXPECT_EQ(engine.activeSceneIndex(), kLevelCompletion);
}

// Saves a finished but unchecked board, then builds the scene again from that save. The first half
// checks what the file holds, the second that lines, locks and places come back the same.
TEST_F(PlayLevelBookkeepingTest, QuickSaveKeepsEveryLineOnceAndEveryNodeWhereItStood) {
  Play(3, Square());
  Frames(30);
  // The corners of a square of side 2 around the origin, in the order of the node ids, so node 1
  // stands at (-1, -1). Ids start at 1, hence the id - 1 wherever the list is read.
  const engine::Vec2 spots[] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
  for (int id = 1; id <= 4; ++id) Place(id, spots[id - 1].x, spots[id - 1].y, true);
  // The last argument asks for a line that is not locked. 1-2 is left out because the level brings
  // that locked line itself, which makes four lines in all.
  ASSERT_TRUE(board->ConnectNodes(Node(2), Node(3), false));
  ASSERT_TRUE(board->ConnectNodes(Node(3), Node(4), false));
  ASSERT_TRUE(board->ConnectNodes(Node(4), Node(1), false));
  Frames(2);
  Send("quicksave_accept");
  Frames(2);
  ASSERT_EQ(engine.activeSceneIndex(), kWelcome);

  const game::DTO_Profile& saved = ProfileOnDisk();
  ASSERT_TRUE(saved.QuickSave && saved.QuickSave->LoadQuickSave && saved.QuickSave->Nodes);
  EXPECT_EQ(saved.QuickSave->ChapterId, 3);
  EXPECT_EQ(saved.QuickSave->LevelId, 1);
  EXPECT_EQ(saved.QuickSave->AccomplishmentLevel, 4);
  ASSERT_EQ(saved.QuickSave->Nodes->size(), 4u);
  const game::DTO_Node& first = saved.QuickSave->Nodes->front();
  EXPECT_EQ(first.id, 1);
  // Node 4 was joined to node 1 from its own side, and the level names 4 here as well. It still
  // must appear just once.
  EXPECT_EQ(first.NormalConnections, std::vector<int>{4});
  EXPECT_EQ(first.LockedConnections, std::vector<int>{2});

  // Continue: the welcome scene leaves the chapter and level of the save in the session.
  Rebuild();
  Frames(1);
  ASSERT_TRUE(script->IsStarted());
  // Four lines and not eight, although each one is named by both of its nodes.
  EXPECT_EQ(board->ConnectionLines().size(), 4u);
  // The first entry spells out the tuple type and the bare braces after it are converted to that
  // type.
  for (auto [a, b, locked] : {std::tuple{1, 2, true}, {2, 3, false}, {3, 4, false}, {4, 1, false}}) {
    ASSERT_NE(LineBetween(a, b), nullptr) << a << "-" << b;
    EXPECT_EQ(LineBetween(a, b)->IsLocked(), locked) << a << "-" << b;
  }
  // The places are compared after 30 frames rather than at once, so a node that is restored
  // correctly but then drifts away would be noticed.
  Frames(30);
  for (int id = 1; id <= 4; ++id) {
    EXPECT_NEAR(Pos(id).x, spots[id - 1].x, 1e-3f) << id;
    EXPECT_NEAR(Pos(id).y, spots[id - 1].y, 1e-3f) << id;
  }
}

TEST_F(PlayLevelBookkeepingTest, SavedAtIIResumesAtIIWithOnlyTheLastHintForSaleAndNothingShown) {
  Play(3, Triangle());
  Send("buyhint", {"Plane"});
  Send("buyhint", {"Lines"});
  ASSERT_EQ(Session::LevelAccomplishment, AccomplishmentLevel::II);
  Send("quicksave_accept");
  Frames(2);
  ASSERT_EQ(engine.activeSceneIndex(), kWelcome);

  ProfileOnDisk();
  Rebuild();
  Frames(1);
  EXPECT_EQ(Session::LevelAccomplishment, AccomplishmentLevel::II);
  EXPECT_FALSE(hints[kBuyI]->enabled());
  EXPECT_FALSE(hints[kBuyII]->enabled());
  EXPECT_TRUE(hints[kBuyIII]->enabled());
  // Being enabled is not enough for the player to see the button; it must be on the overlay layer
  // too.
  EXPECT_EQ(hints[kBuyIII]->gameObject().layer(), kOverlay);
  EXPECT_TRUE(hints[kShowI]->enabled());
  EXPECT_TRUE(hints[kShowII]->enabled());
  EXPECT_FALSE(hints[kShowIII]->enabled());
  EXPECT_EQ(PlaneLayer(), kInvisible);
  EXPECT_EQ(LinesLayer(), kInvisible);
  EXPECT_EQ(NodesLayer(), kInvisible);
  // The bought hint shows at the first press of its button.
  Send("showhint", {"Lines"});
  EXPECT_EQ(LinesLayer(), kHintVisible);
}

TEST_F(PlayLevelBookkeepingTest, AFailedQuickSaveKeepsThePlayerInTheLevelWithAMessage) {
  // Shortened so that the 60 frames run further down are enough for the message to disappear.
  notice->Seconds = 1.0f;
  // As the overlay's set-up leaves the message: on the overlay layer, with a plate of its own
  // behind it that would stand there empty from the first frame.
  saveFailed->gameObject().SetLayer(kOverlay);
  engine::GameObject* plate = engine.activeScene()->CreateObject("Message Plate", &saveFailed->transform());
  plate->SetLayer(kOverlay);
  Play(3, Triangle());
  EXPECT_EQ(saveFailed->gameObject().layer(), kInvisible);
  EXPECT_EQ(plate->layer(), kInvisible) << "no empty plate before a quick save fails";
  // A data folder below a plain file cannot be written.
  ASSERT_TRUE(engine::WriteTextFile(data / "plain-file", "x"));
  // Creating a folder below a plain file fails whatever the rights or the free space are, so this
  // gives the third kind of message without simulating an error.
  engine.dataFolder().SetPath(data / "plain-file/inside");
  Send("openquicksavedialog");
  // The answer goes in through the dialog, as the player gives it, while the retry at the end
  // sends the command straight to the scene.
  controller->SceneDialogues[kQuickSave]->ReceiveCommand("dialogresponse", {"quicksave_accept"});
  Frames(3);
  ASSERT_EQ(engine.activeSceneIndex(), -1) << "the player stays in the level";
  EXPECT_FALSE(controller->InTransition());
  EXPECT_EQ(saveFailed->gameObject().layer(), kOverlay);
  EXPECT_EQ(saveFailed->TextMesh->text(), "Not saved: other") << "a folder below a file is neither full nor forbidden";
  EXPECT_EQ(plate->layer(), kOverlay);
  // The quick save is set in the profile even though writing it failed, so a later save can still
  // put it on disk.
  EXPECT_TRUE(Profile().QuickSave->LoadQuickSave) << "held in memory";
  Frames(60);
  EXPECT_EQ(saveFailed->gameObject().layer(), kInvisible) << "the message goes after a while";

  // Once the folder can be written again, the same command saves and leaves.
  engine.dataFolder().SetPath(data.path());
  Send("quicksave_accept");
  Frames(2);
  EXPECT_EQ(engine.activeSceneIndex(), kWelcome);
}

// The medal II shows that the save was taken up, since a fresh start would stand at IV. Accepting
// the exit then has to clear the flag in the file as well, or the abandoned attempt would be
// offered again.
TEST_F(PlayLevelBookkeepingTest, ExitingAResumedLevelRemovesTheQuickSave) {
  Profile().QuickSave = Waiting(3, 1, 2);
  Play(3, Triangle());
  ASSERT_EQ(Session::LevelAccomplishment, AccomplishmentLevel::II);
  Send("openexitdialog");
  controller->SceneDialogues[kExit]->ReceiveCommand("dialogresponse", {"exit_accept"});
  EXPECT_EQ(Session::dto_Level->Nodes.size(), 0u) << "the level in play is cleared";
  Frames(2);
  EXPECT_EQ(engine.activeSceneIndex(), kLevelSelection);
  const game::DTO_Profile& saved = ProfileOnDisk();
  ASSERT_TRUE(saved.QuickSave.has_value());
  EXPECT_FALSE(saved.QuickSave->LoadQuickSave);
}

// A save is matched by chapter and level together. If it names a level the game no longer has, it
// is dropped with one line in the log; if it names another existing level, it is left waiting in
// silence. In neither case may it touch the level being started.
TEST_F(PlayLevelBookkeepingTest, AStoredQuickSaveIsTakenUpOnlyByItsOwnLevelAndDroppedWhenItsLevelIsGone) {
  // The save puts node 1 far from where a fresh start scatters it.
  game::DTO_Node moved = N(1, P, {2, 3});
  moved.PosX = 4.0f;
  moved.PosY = 4.0f;
  struct Case {
    const char* name;
    int chapter, level;
    bool kept;
  };
  for (const Case& c : {Case{"a level that is gone", 3, 99, false}, Case{"a chapter that is gone", 77, 1, false},
                        Case{"another level of the game", 3, 2, true}}) {
    SetUp();
    // Adds level 2 to chapter 3, which makes the third row's save one for an existing level. Level
    // 99 and chapter 77 are never added.
    AddToGame(3, LevelWithId(2, Triangle()));
    // Medal 1 and the distant node are chosen to be seen: if the save were applied by mistake, the
    // attempt would not stand at IV and node 1 would be near (4, 4).
    Profile().QuickSave = Waiting(c.chapter, c.level, 1, {moved});
    ::testing::internal::CaptureStderr();
    Play(3, Triangle());
    const std::string log = ::testing::internal::GetCapturedStderr();
    std::size_t lines = 0;
    // Counts how often the tag occurs, searching on from one past the last match, so a warning
    // given twice fails the test as well.
    for (std::size_t at = log.find("(QuickSaveRules)"); at != std::string::npos; at = log.find("(QuickSaveRules)", at + 1)) ++lines;
    EXPECT_EQ(lines, c.kept ? 0u : 1u) << c.name;
    EXPECT_EQ(Profile().QuickSave->LoadQuickSave, c.kept) << c.name;
    EXPECT_EQ(Session::LevelAccomplishment, AccomplishmentLevel::IV) << c.name << ": not applied";
    Frames(30);
    EXPECT_GT(glm::length(Pos(1) - engine::Vec2(4.0f, 4.0f)), 1.0f) << c.name << ": not applied";
  }
}


// The rows with the same chapter but another level, and the same level but another chapter, show
// that both ids must agree before a save is cleared. The solved level lets the check win at once
// without a line being drawn.
TEST_F(PlayLevelBookkeepingTest, AWinOrTheExitClearsOnlyTheQuickSaveOfTheirOwnLevel) {
  struct Case {
    const char* name;
    const char* command;
    int savedChapter, savedLevel;
    bool kept;
  };
  const Case cases[] = {
      {"a win of the saved level", "checkwin", 3, 1, false},
      {"the exit of the saved level", "exit_accept", 3, 1, false},
      {"a win of another level of the chapter", "checkwin", 3, 2, true},
      {"the exit of another level of the chapter", "exit_accept", 3, 2, true},
      {"a win with the same level id in another chapter", "checkwin", 4, 1, true},
      {"the exit with the same level id in another chapter", "exit_accept", 4, 1, true},
  };
  for (const Case& c : cases) {
    SetUp();
    // The other levels are in the game, so their saves wait for them (as --level and --level-file
    // can open a level past a waiting save).
    AddToGame(3, LevelWithId(2, Triangle()));
    AddToGame(4, LevelWithId(1, Triangle()));
    Profile().QuickSave = Waiting(c.savedChapter, c.savedLevel, 2);
    Play(3, Solved(1));
    Send(c.command);
    // No frame is run in between: the file has to be up to date as soon as the command returns,
    // before the scene changes.
    const game::DTO_Profile& saved = ProfileOnDisk();
    ASSERT_TRUE(saved.QuickSave.has_value()) << c.name;
    EXPECT_EQ(saved.QuickSave->LoadQuickSave, c.kept) << c.name;
    if (c.kept) {
      EXPECT_EQ(saved.QuickSave->ChapterId, c.savedChapter) << c.name;
      EXPECT_EQ(saved.QuickSave->LevelId, c.savedLevel) << c.name;
      // The waiting save must also keep its own medal II and not take over the IV of the level
      // just played.
      EXPECT_EQ(saved.QuickSave->AccomplishmentLevel, 2) << c.name;
    }
  }
}

// A bad medal does not cost the player the board. The number is reported and replaced by IV, while
// the saved node places are still used, so the two parts of a save are judged apart from each
// other.
TEST_F(PlayLevelBookkeepingTest, AQuickSaveMedalOutsideIToIVIsDroppedAndTheBoardResumesAtIV) {
  // No line to pull it back: the node stays where the save put it.
  game::DTO_Node moved = N(1, P);
  moved.PosX = 4.0f;
  moved.PosY = 4.0f;
  // One number just below the range, one just above it and a negative one.
  for (const int medal : {0, 5, -1}) {
    SetUp();
    Profile().QuickSave = Waiting(3, 1, medal, {moved});
    ::testing::internal::CaptureStderr();
    Play(3, Triangle());
    const std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("The quick save holds medal " + std::to_string(medal) + ", which is none of I to IV"), std::string::npos)
        << medal << ": " << log;
    EXPECT_EQ(Session::LevelAccomplishment, AccomplishmentLevel::IV) << medal;
    // As at the start of any attempt: the first hint for sale, nothing bought to show.
    EXPECT_TRUE(hints[kBuyI]->enabled()) << medal;
    EXPECT_EQ(hints[kBuyI]->gameObject().layer(), kOverlay) << medal;
    EXPECT_NE(hints[kShowI]->gameObject().layer(), kOverlay) << medal;
    // The opposite of the check for a save that is not applied: here the node has to be at the
    // saved place, within 0.1.
    EXPECT_LT(glm::length(Pos(1) - engine::Vec2(4.0f, 4.0f)), 0.1f) << medal << ": the board itself is resumed";
  }
}

// If the stored 0 counted as a win, the chapter's end would look like a repeated one and its cup
// would never be given. The number is treated as no win, so the first real win stores IV and gives
// the cup, and the second win finds that IV and gives none.
TEST_F(PlayLevelBookkeepingTest, AStoredNumberThatIsNoMedalCountsAsNoWinSoTheChapterGivesOneCup) {
  // Medal 0 stored for the chapter's last level and in its quick save, as a damaged file may hold.
  Profile().Accomplishments = {{3, kLastLevel, 0}};
  Profile().QuickSave = Waiting(3, kLastLevel, 0);
  Play(3, Solved(kLastLevel));
  EXPECT_FALSE(Session::PreviouslyCompletedLevel);
  Send("checkwin");
  EXPECT_EQ(game::SCRIPT_PlayLevel::GetLevelAccomplishment(3, kLastLevel, Profile().Accomplishments), AccomplishmentLevel::IV);
  EXPECT_EQ(Count(Profile().Achievements, AchievementType::Cup), 1);
  // The same level won again: the first win counts as the earlier one.
  Rebuild();
  Frames(1);
  EXPECT_TRUE(Session::PreviouslyCompletedLevel);
  Send("checkwin");
  EXPECT_EQ(Count(ProfileOnDisk().Achievements, AchievementType::Cup), 1) << "no second cup";
}

// The script must refuse commands until its first frame has set up the board. The session is
// filled by hand here because starting the level through the usual helper would already run that
// frame.
TEST_F(PlayLevelBookkeepingTest, TheCheckAndTheHintsDoNothingBeforeTheLevelHasStarted) {
  // The scene is built; its first frame, which sets it up and starts the level, has not run.
  AddToGame(3, Triangle());
  game::DTO_Chapter chapter;
  chapter.id = 3;
  Session::dto_Chapter = chapter;
  Session::dto_Level = Triangle();
  // Guards the test itself: if the level had started by now, the checks below would say nothing
  // about early commands.
  ASSERT_FALSE(script->IsStarted());
  Send("checkwin");
  Send("buyhint", {"Plane"});
  Send("showhint", {"Lines"});
  EXPECT_FALSE(Session::LevelCompleted) << "an empty board is no win";
  EXPECT_TRUE(Profile().Accomplishments.empty());
  EXPECT_FALSE(script->ShowPolygonPlane());
  EXPECT_FALSE(script->ShowPolygonLines());

  Frames(2);
  ASSERT_TRUE(script->IsStarted());
  EXPECT_EQ(engine.activeSceneIndex(), -1) << "still in the level";
  // Still IV, so the hint asked for too early was not charged later either.
  EXPECT_EQ(Session::LevelAccomplishment, AccomplishmentLevel::IV);
  // Once started, the same commands work.
  Send("buyhint", {"Plane"});
  EXPECT_EQ(Session::LevelAccomplishment, AccomplishmentLevel::III);
  Send("checkwin");
  EXPECT_EQ(OpenDialog(), kAvailable) << "the triangle still needs its lines";
  EXPECT_FALSE(Session::LevelCompleted);
}

// Every row makes the write fail with one error number and checks the short text for the player,
// the full line in the log, and the untouched file. Then writing works again and the same command
// has to save and leave the level.
TEST_F(PlayLevelBookkeepingTest, AFailedSaveTellsThePlayerWhyAndStandardErrorWhereAndTheNextSaveTriesAgain) {
  struct Case {
    int error;
    const char* shown;
    const char* logged;
  };
  // Six error numbers lead to three messages. A used-up quota counts as a full disk, a read-only
  // file system as missing permission, and an I/O error stands for whatever fits neither.
  const Case cases[] = {
      {ENOSPC, "Not saved: disk full", "the disk is full"},
      {EDQUOT, "Not saved: disk full", "the disk is full"},
      {EACCES, "Not saved: no permission", "no permission to write there"},
      {EPERM, "Not saved: no permission", "no permission to write there"},
      {EROFS, "Not saved: no permission", "no permission to write there"},
      {EIO, "Not saved: other", "the file could not be written"},
  };
  const std::string path = (data / "progress.dat");
  for (const Case& c : cases) {
    SetUp();
    Play(3, Triangle());
    // A file that does not exist yet reads as empty text, here and in the comparison after the
    // failure, so the check works with or without an earlier save.
    const std::string before = engine::ReadTextFile(path).value_or("");
    // The failure stays switched on until it is set back to 0 below, so it covers the whole save
    // attempt.
    engine::SimulateWriteFailuresForTests(c.error);
    ::testing::internal::CaptureStderr();
    Send("quicksave_accept");
    Frames(1);
    const std::string log = ::testing::internal::GetCapturedStderr();
    // The system's own text for the error is looked up here too, so the expected line does not
    // depend on how the platform words it.
    EXPECT_NE(log.find("polylink: could not save the progress to " + path + ": " + c.logged + " (" + std::strerror(c.error) + ")"),
              std::string::npos)
        << c.error << ": " << log;
    EXPECT_EQ(saveFailed->gameObject().layer(), kOverlay) << c.error;
    EXPECT_EQ(saveFailed->TextMesh->text(), c.shown) << c.error;
    EXPECT_EQ(Session::FailedSaves, 1) << c.error;
    EXPECT_EQ(engine::ReadTextFile(path).value_or(""), before) << c.error << ": the file is as it was";
    EXPECT_TRUE(Profile().QuickSave->LoadQuickSave) << c.error << ": held in memory";

    // The next save tries again; once it works the message has nothing more to say.
    engine::SimulateWriteFailuresForTests(0);
    Send("quicksave_accept");
    // Success clears the last failure but not the count of failed saves, which is still 1 at the
    // end of the row.
    EXPECT_FALSE(Session::LastSaveFailure.has_value()) << c.error;
    Frames(2);
    EXPECT_EQ(engine.activeSceneIndex(), kWelcome) << c.error;
    EXPECT_TRUE(ProfileOnDisk().QuickSave->LoadQuickSave) << c.error;
    EXPECT_EQ(Session::FailedSaves, 1) << c.error << ": the run still ends with the failure on record";
  }
}

}  // namespace
}  // namespace playtest
