// The menus end to end, as a player walks through them: the real start-up on a fresh data folder,
// every scene entered through its own buttons and cards, touched by name through the real touch
// input (a replay script fed frame by frame), the progress file on disk in between.
//  - Saves that fail (the file layer's test switch stands for a full disk or a folder the game may
//    not write): what they were saving holds in memory, the scene the player lands on tells them
//    why in their language, and the next save that works writes it.
//  - Win: welcome, "play", the first card, its level solved by hand, the completion scene, back to
//    the level selection, where the won card shows its medals and the next card carries the tag.
//  - Quick save: a level half played is saved, the welcome scene offers to continue, and continuing
//    rebuilds the same board, in the same run and after the game was closed and started again.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <map>
#include <optional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "common/components/COMP_AnimatedSprite.h"
#include "common/components/COMP_Container.h"
#include "common/components/COMP_Dialog.h"
#include "common/components/COMP_SceneController.h"
#include "common/constants/Enums.h"
#include "common/helpers/XMLHelper.h"
#include "common/shared/Session.h"
#include "content/Scenes.h"
#include "engine/Engine.h"
#include "engine/Files.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Transform.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/platform/ScriptedInput.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "game/DataFixture.h"
#include "game/components/GCOMP_LevelController.h"
#include "game/components/GCOMP_Node.h"
#include "game/components/GCOMP_StageCard.h"
#include "game/constants/Settings.h"
#include "game/records/DTO_Level.h"
#include "game/scenes/SCRIPT_PlayLevel.h"
#include "game/scenes/SCRIPT_Welcome.h"
#include "game/shared/BoardHistory.h"
#include "game/shared/PersistentData.h"
#include "game/shared/Puzzles.h"
#include "game/shared/Session.h"

namespace {

using Scenes = common::GameScenes;
using engine::Vec2;

// Frames a gesture is given to play out and the board to settle after it.
constexpr int kDragFrames = 20;
constexpr int kSettleFrames = 25;
constexpr int kMaxSettleFrames = 600;
// Long enough for a dialog to glide in or out.
constexpr int kDialogFrames = 30;
// A scene change: the button's click, the curtain closing over the old scene, the load.
constexpr int kMaxTransitionFrames = 300;
// The level selection scrolls its list to the next card to play as it comes up; until then that
// card may stand outside the list's clipped area, where a tap finds nothing.
constexpr int kScrollFrames = 60;
// The medals of a won card pop in one after another once the list has scrolled to it.
constexpr int kMedalFrames = 150;

// The board as a player sees it: where each node stands and which nodes it is joined to.
struct BoardState {
  std::map<int, Vec2> places;
  std::map<int, std::vector<int>> joined;
};

class MenuFlow : public datatest::SessionTest {
 protected:
  void TearDown() override {
    game_ = nullptr;
    SessionTest::TearDown();
  }

  /// Starts the game in `target` (the fixture's engine, or a fresh one on the same data folder, as
  /// when the player starts the game again) with a script for its input, and runs until the welcome
  /// scene stands with its curtain open.
  void StartGame(engine::Engine& target) {
    Reset();  // a new process: nothing carried over in the sessions
    game_ = &target;
    input_ = &Script(*game_);
    content::RegisterScenes(*game_);
    ASSERT_TRUE(game_->LoadSceneNow(static_cast<int>(Scenes::SCN_Game)));
    WaitFor(Scenes::SCN_Welcome);
  }

  void Run(int frames) {
    for (int i = 0; i < frames; ++i) game_->Frame();
  }
  /// Runs until `scene` is the active one and set up; fails the test otherwise.
  void WaitFor(Scenes scene) {
    const int wanted = static_cast<int>(scene);
    int frames = 0;
    for (; frames < kMaxTransitionFrames && game_->activeSceneIndex() != wanted; ++frames) game_->Frame();
    ASSERT_EQ(game_->activeSceneIndex(), wanted) << "still in scene " << game_->activeSceneIndex() << " after " << frames
                                                 << " frames";
    // The scene sets itself up in its first frame (its script's set-up runs from the controller's
    // Start); a new scene comes up uncovered.
    game_->Frame();
    if (scene == Scenes::SCN_LevelSelection) Run(kScrollFrames);
  }
  /// Plays one replay line in the next frame, then runs `frames` frames.
  void Do(const std::string& line, int frames) {
    std::string error;
    ASSERT_TRUE(input_->Parse(std::to_string(game_->time().frameCount + 1) + " " + line + "\n", &error)) << error;
    Run(frames);
    ASSERT_FALSE(input_->failed()) << input_->error();
  }
  /// A tap on a button that leaves the scene for `scene`.
  void TapTo(const std::string& name, Scenes scene) {
    ASSERT_NO_FATAL_FAILURE(Do("tap " + name, 1));
    ASSERT_NO_FATAL_FAILURE(WaitFor(scene));
  }

  engine::GameObject* Find(const std::string& name) const { return game_->activeScene()->Find(name); }
  /// Whether the object called `name` is there to be seen and touched.
  bool Shown(const std::string& name) const {
    const engine::GameObject* object = Find(name);
    return object != nullptr && object->activeInHierarchy();
  }
  template <class T>
  T* FindOfType() const {
    return game_->activeScene()->FindObjectOfType<T>();
  }

  // --- the play scene ------------------------------------------------------------------------------
  game::SCRIPT_PlayLevel* Play() const { return FindOfType<game::SCRIPT_PlayLevel>(); }
  game::GCOMP_LevelController* Board() const { return Play()->LevelController.get(); }
  game::GCOMP_Node* Node(int id) const { return Board()->FindNode(id); }
  Vec2 Where(int id) const { return Vec2(Node(id)->transform().position()); }
  bool TutorialOpen() const {
    const auto& dialogs = Play()->SceneController->SceneDialogues;
    return dialogs.at(static_cast<std::size_t>(Play()->TutorialDialogIndex))->IsOpen();
  }
  /// Runs until the level's board is up; on a profile's first play the tutorial is then closed.
  void WaitForBoard() {
    ASSERT_NO_FATAL_FAILURE(WaitFor(Scenes::SCN_PlayLevel));
    for (int i = 0; i < 10 && !Play()->IsStarted(); ++i) Run(1);
    ASSERT_TRUE(Play()->IsStarted());
    if (TutorialOpen()) Do("tap TutorialDialog/Close", kDialogFrames);
  }
  void DragTo(int id, Vec2 world) {
    Do("dragto Node " + std::to_string(id) + " " + std::to_string(world.x) + " " + std::to_string(world.y) + " " +
           std::to_string(kDragFrames),
       kDragFrames + kSettleFrames);
  }
  /// Grabs node a (a drag that ends where it began), then taps node b, as a player joins two.
  void Join(int a, int b) {
    DragTo(a, Where(a));
    Do("tap Node " + std::to_string(b), kSettleFrames);
  }
  /// Runs until no node moves any more (a dragged node slides on after the finger lifts).
  void SettleBoard() {
    const auto moving = [this] {
      for (const auto& entry : Board()->Nodes()) {
        if (entry.node && glm::length(entry.node->Body()->velocity()) > 1e-3f) return true;
      }
      return false;
    };
    for (int i = 0; i < kMaxSettleFrames && moving(); ++i) Run(1);
    ASSERT_FALSE(moving()) << "the board never came to rest";
  }
  BoardState Snapshot() const {
    BoardState state;
    for (const auto& entry : Board()->Nodes()) {
      const game::GCOMP_Node* node = entry.node.get();
      if (node == nullptr) continue;
      state.places[node->id()] = Vec2(node->transform().position());
      std::vector<int>& ids = state.joined[node->id()];
      for (const auto& line : node->NormalConnections()) ids.push_back(line.first->id());
      std::sort(ids.begin(), ids.end());
    }
    return state;
  }
  static void ExpectSameBoard(const BoardState& actual, const BoardState& expected) {
    ASSERT_EQ(actual.places.size(), expected.places.size());
    for (const auto& [id, place] : expected.places) {
      SCOPED_TRACE("Node " + std::to_string(id));
      ASSERT_EQ(actual.places.count(id), 1u);
      EXPECT_NEAR(actual.places.at(id).x, place.x, 0.02f);
      EXPECT_NEAR(actual.places.at(id).y, place.y, 0.02f);
      EXPECT_EQ(actual.joined.at(id), expected.joined.at(id));
    }
  }

  /// On the level selection: the first card, played to a win the way its solution lies in the game
  /// data, through the completion scene and back.
  void WinFirstLevel() {
    TapTo("Card C1L1", Scenes::SCN_PlayLevel);
    ASSERT_NO_FATAL_FAILURE(WinLevelInPlay());
  }
  /// On the play scene: the level in play won the way its solution lies in its record, through the
  /// completion scene and back to the level selection.
  void WinLevelInPlay() {
    ASSERT_NO_FATAL_FAILURE(WaitForBoard());
    ASSERT_TRUE(game::Session::dto_Level.has_value());
    const game::DTO_Level level = *game::Session::dto_Level;
    // The nodes put at rest in their solution's places, as the board restores a step: dragged there
    // one by one through the scatter, each knocks the others about (off the window too), and
    // whether the lines then pull the board into the solution's shape is luck of the scatter.
    game::BoardState placed = Board()->CaptureState();
    for (game::BoardState::Node& node : placed.nodes) {
      for (const game::DTO_Node& record : level.Nodes) {
        if (record.id == node.id) node.position = Vec2(record.PosX, record.PosY);
      }
    }
    Board()->RestoreState(placed);
    // Every line joined by touch, each on a board at rest.
    for (const game::DTO_Node& record : level.Nodes) {
      for (int other : record.NormalConnections) {
        if (other > record.id) {
          ASSERT_NO_FATAL_FAILURE(SettleBoard());
          Join(record.id, other);
        }
      }
    }
    ASSERT_EQ(Board()->ConnectionsAvailableInLevel(), 0) << "every line of the solution joined";
    TapTo("BTN_CheckWin", Scenes::SCN_LevelCompletion);
    Run(kMedalFrames);
    TapTo("BTN_Exit", Scenes::SCN_LevelSelection);
  }

  // --- the save notice ------------------------------------------------------------------------------
  /// The save notice's message while it shows; empty otherwise.
  std::string Notice() const {
    const engine::GameObject* label = Find("LBL_SaveFailed");
    if (label == nullptr || label->layer() != common::LayerIndex(common::Layer::Overlay)) return {};
    const auto* mesh = label->GetComponent<engine::TextMesh>();
    return mesh != nullptr ? mesh->text() : std::string();
  }
  /// The text that the notice wraps: its lines joined again (wrapping breaks lines at blanks, and
  /// Chinese anywhere).
  static std::string Unwrapped(std::string text) {
    for (std::size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at)) {
      // Chinese breaks between characters, which need no blank: a line ending in a character of
      // three bytes or more (U+0800 on, lead byte 0xE0 on) was broken there.
      std::size_t lead = at;
      while (lead > 0 && (static_cast<unsigned char>(text[lead - 1]) & 0xC0) == 0x80) --lead;
      const bool cjk = lead > 0 && static_cast<unsigned char>(text[lead - 1]) >= 0xE0;
      text.replace(at, 1, cjk ? "" : " ");
    }
    return text;
  }
  /// The progress file as the next start-up would read it, without touching the session.
  game::DTO_Profile OnDisk() const {
    const std::optional<std::string> text = ReadProgress();
    EXPECT_TRUE(text.has_value());
    std::optional<game::DTO_Progress> progress =
        common::XMLHelper::FromXml<game::DTO_Progress>(text.value_or(""), game::Settings::SaveFileRootElement);
    EXPECT_TRUE(progress && progress->Profile);
    return progress && progress->Profile ? *progress->Profile : game::DTO_Profile{};
  }
  /// Plays `line` and runs until the scene it leads to, which may be the same one built again, is up.
  void TapToSceneLoad(const std::string& line, Scenes scene) {
    const int before = loads_;
    ASSERT_NO_FATAL_FAILURE(Do(line, 1));
    for (int frames = 0; frames < kMaxTransitionFrames && loads_ == before; ++frames) game_->Frame();
    ASSERT_GT(loads_, before) << line << " loaded no scene";
    ASSERT_NO_FATAL_FAILURE(WaitFor(scene));
  }
  void CountSceneLoads() {
    game_->SetSceneLoadedCallback([this](const engine::Scene&) { ++loads_; });
  }
  /// The next save of the progress file fails with `error` (0: saves work again); the failure
  /// before it is forgotten, so a notice that shows is this one's.
  static void FailSavesWith(int error) {
    engine::SimulateWriteFailuresForTests(error);
    game::Session::LastSaveFailure.reset();
  }

  engine::Engine* game_ = nullptr;
  engine::ScriptedInput* input_ = nullptr;
  int loads_ = 0;
};

int CountOf(const std::vector<game::DTO_Achievement>& list, game::AchievementType type) {
  for (const game::DTO_Achievement& a : list) {
    if (a.Type == type) return a.Count;
  }
  return 0;
}

int MedalsShown(const game::GCOMP_StageCard& card) {
  int shown = 0;
  for (const auto& medal : {card.MedalA, card.MedalB, card.MedalC, card.Coin}) {
    shown += medal && medal->gameObject().activeSelf() && medal->Sprite->enabled();
  }
  return shown;
}

TEST_F(MenuFlow, AFirstLevelWonFromTheWelcomeMenuShowsItsMedalsAndTagsTheNextCard) {
  ASSERT_NO_FATAL_FAILURE(StartGame(engine));
  ASSERT_TRUE(Shown("BTN_Play")) << "a fresh profile is offered to play";
  EXPECT_FALSE(Shown("BTN_Continue")) << "with nothing to continue";
  ASSERT_NO_FATAL_FAILURE(TapTo("BTN_Play", Scenes::SCN_LevelSelection));
  ASSERT_NO_FATAL_FAILURE(WinFirstLevel());
  Run(kMedalFrames);

  // The won card: its medals (a first win with no hint is IV, three medals and the coin).
  engine::GameObject* won = Find("Card C1L1");
  ASSERT_NE(won, nullptr);
  EXPECT_EQ(MedalsShown(*won->GetComponent<game::GCOMP_StageCard>()), 4);
  // The tag moved on to the next card, which now opens; the one after it stays locked.
  ASSERT_TRUE(Shown("Next Stage Tag"));
  engine::GameObject* tag = Find("Next Stage Tag");
  engine::GameObject* next = Find("Card C1L2");
  ASSERT_NE(next, nullptr);
  EXPECT_EQ(tag->transform().parent(), &next->transform());
  EXPECT_EQ(MedalsShown(*next->GetComponent<game::GCOMP_StageCard>()), 0);
  const auto* locked = Find("Card C1L3")->GetComponent<game::GCOMP_StageCard>();
  EXPECT_TRUE(locked->Curtain->activeSelf()) << "the third card stays locked";

  // What the list shows is what the file holds.
  game::Session::dto_Progress = {};
  ASSERT_TRUE(game::PersistentData::LoadProgressData(dataFolder));
  ASSERT_TRUE(game::Session::dto_Progress.Profile.has_value());
  const std::vector<game::DTO_Accomplishment> medals{{.ChapterId = 1, .LevelId = 1, .AccomplishmentLevel = 4}};
  EXPECT_EQ(game::Session::dto_Progress.Profile->Accomplishments, medals);

  // And the next card plays.
  ASSERT_NO_FATAL_FAILURE(TapTo("Card C1L2", Scenes::SCN_PlayLevel));
  EXPECT_EQ(game::Session::dto_Level->id, 2);
}

TEST_F(MenuFlow, AQuickSaveIsContinuedFromTheWelcomeMenuOnTheSameBoardAlsoAfterARestart) {
  ASSERT_NO_FATAL_FAILURE(StartGame(engine));
  ASSERT_NO_FATAL_FAILURE(TapTo("BTN_Play", Scenes::SCN_LevelSelection));
  ASSERT_NO_FATAL_FAILURE(WinFirstLevel());

  // Level 2 half played: its nodes moved off their solution, one line of two joined.
  ASSERT_NO_FATAL_FAILURE(TapTo("Card C1L2", Scenes::SCN_PlayLevel));
  ASSERT_NO_FATAL_FAILURE(WaitForBoard());
  const game::DTO_Level level = *game::Session::dto_Level;
  ASSERT_GE(level.Nodes.size(), 3u);
  // The figure lifted off its place and its last node pulled away from it; the line joined is one
  // of the solution's, so it stands at its length and pushes nothing.
  for (const game::DTO_Node& record : level.Nodes) {
    const bool last = record.id == level.Nodes.back().id;
    DragTo(record.id, last ? Vec2(record.PosX, record.PosY - 2.0f) : Vec2(record.PosX + 0.5f, record.PosY + 1.5f));
  }
  const int a = level.Nodes[0].id;
  const int b = level.Nodes[0].NormalConnections.front();
  Join(a, b);
  ASSERT_NO_FATAL_FAILURE(SettleBoard());
  const BoardState saved = Snapshot();
  ASSERT_EQ(saved.joined.at(a), std::vector<int>{b});

  Do("tap BTN_QuickSave", kDialogFrames);
  ASSERT_NO_FATAL_FAILURE(TapTo("QuickSaveDialog/Accept", Scenes::SCN_Welcome));

  struct Case {
    const char* name;
    bool restart;
  };
  for (const Case c : {Case{"in the same run", false}, Case{"after the game was started again", true}}) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<engine::Engine> again;
    if (c.restart) {
      again = FreshEngine();
      ASSERT_NO_FATAL_FAILURE(StartGame(*again));
    }
    EXPECT_FALSE(Shown("BTN_Play")) << "a waiting quick save replaces play";
    ASSERT_TRUE(Shown("BTN_Continue"));
    ASSERT_NO_FATAL_FAILURE(TapTo("BTN_Continue", Scenes::SCN_PlayLevel));
    ASSERT_NO_FATAL_FAILURE(WaitForBoard());
    EXPECT_EQ(game::Session::dto_Chapter->id, 1);
    EXPECT_EQ(game::Session::dto_Level->id, level.id);
    ExpectSameBoard(Snapshot(), saved);
    // The save keeps the board, not its history: the resumed lines are no step to undo.
    const game::GCOMP_LevelController* board = FindOfType<game::GCOMP_LevelController>();
    ASSERT_NE(board, nullptr);
    EXPECT_FALSE(board->CanUndo());
    EXPECT_EQ(board->History().size(), 0u);
    // Leave by the menu (Esc would open the exit dialog, which drops the save): the same save waits
    // again, and the next case continues it once more.
    Do("tap BTN_QuickSave", kDialogFrames);
    ASSERT_NO_FATAL_FAILURE(TapTo("QuickSaveDialog/Accept", Scenes::SCN_Welcome));
  }
}

TEST_F(MenuFlow, AWinWhoseSaveFailsKeepsItsMedalCountersAndClearedQuickSaveUntilTheNextSaveWritesThem) {
  ASSERT_NO_FATAL_FAILURE(StartGame(engine));
  ASSERT_NO_FATAL_FAILURE(TapTo("BTN_Play", Scenes::SCN_LevelSelection));
  // The first level saved half way and continued, so the win has a quick save to clear.
  ASSERT_NO_FATAL_FAILURE(TapTo("Card C1L1", Scenes::SCN_PlayLevel));
  ASSERT_NO_FATAL_FAILURE(WaitForBoard());
  Do("tap BTN_QuickSave", kDialogFrames);
  ASSERT_NO_FATAL_FAILURE(TapTo("QuickSaveDialog/Accept", Scenes::SCN_Welcome));
  ASSERT_NO_FATAL_FAILURE(TapTo("BTN_Continue", Scenes::SCN_PlayLevel));
  ASSERT_NO_FATAL_FAILURE(WaitForBoard());
  const game::DTO_Level level = *game::Session::dto_Level;
  for (const game::DTO_Node& record : level.Nodes) DragTo(record.id, Vec2(record.PosX, record.PosY));
  for (const game::DTO_Node& record : level.Nodes) {
    for (int other : record.NormalConnections) {
      if (other > record.id) Join(record.id, other);
    }
  }

  // The disk is full as the player wins.
  FailSavesWith(ENOSPC);
  ::testing::internal::CaptureStderr();
  ASSERT_NO_FATAL_FAILURE(TapTo("BTN_CheckWin", Scenes::SCN_LevelCompletion));
  const std::string log = ::testing::internal::GetCapturedStderr();
  const std::string path = data / "progress.dat";
  EXPECT_NE(log.find("polylink: could not save the progress to " + path + ": the disk is full"), std::string::npos) << log;
  EXPECT_EQ(Unwrapped(Notice()), "Your progress could not be saved. The disk is full. The game tries again at the next save.");
  // In memory the win stands; the file is the one before it.
  const game::DTO_Profile& profile = *game::Session::dto_Progress.Profile;
  const std::vector<game::DTO_Accomplishment> won{{.ChapterId = 1, .LevelId = 1, .AccomplishmentLevel = 4}};
  EXPECT_EQ(profile.Accomplishments, won);
  EXPECT_EQ(CountOf(profile.Achievements, game::AchievementType::Medal), 3);
  EXPECT_EQ(CountOf(profile.Achievements, game::AchievementType::Coin), 1);
  ASSERT_TRUE(profile.QuickSave.has_value());
  EXPECT_FALSE(profile.QuickSave->LoadQuickSave);
  const game::DTO_Profile before = OnDisk();
  EXPECT_TRUE(before.Accomplishments.empty());
  ASSERT_TRUE(before.QuickSave.has_value());
  EXPECT_TRUE(before.QuickSave->LoadQuickSave);

  // The level selection after it shows the medal and the next level open.
  Run(kMedalFrames);
  ASSERT_NO_FATAL_FAILURE(TapTo("BTN_Exit", Scenes::SCN_LevelSelection));
  Run(kMedalFrames);
  EXPECT_EQ(MedalsShown(*Find("Card C1L1")->GetComponent<game::GCOMP_StageCard>()), 4);
  ASSERT_TRUE(Shown("Next Stage Tag"));
  EXPECT_EQ(Find("Next Stage Tag")->transform().parent(), &Find("Card C1L2")->transform());
  EXPECT_FALSE(Find("Card C1L2")->GetComponent<game::GCOMP_StageCard>()->Curtain->activeSelf());
  ASSERT_NO_FATAL_FAILURE(TapTo("BTN_Back", Scenes::SCN_Welcome));
  EXPECT_TRUE(Shown("BTN_Play")) << "nothing to continue any more";

  // The next save that works writes it all: here the options' on the way back.
  FailSavesWith(0);
  ASSERT_NO_FATAL_FAILURE(TapTo("BTN_Options", Scenes::SCN_GameOptions));
  ASSERT_NO_FATAL_FAILURE(TapTo("BTN_Back", Scenes::SCN_Welcome));
  EXPECT_EQ(Notice(), "");
  const game::DTO_Profile after = OnDisk();
  EXPECT_EQ(after.Accomplishments, won);
  EXPECT_EQ(CountOf(after.Achievements, game::AchievementType::Medal), 3);
  EXPECT_EQ(CountOf(after.CumulativeAchievements, game::AchievementType::Coin), 1);
  ASSERT_TRUE(after.QuickSave.has_value());
  EXPECT_FALSE(after.QuickSave->LoadQuickSave);
  EXPECT_EQ(game::Session::FailedSaves, 1) << "the run ends with status 1";
}

TEST_F(MenuFlow, EverySaveThatFailsKeepsItsChangeAndTellsThePlayerWhyInTheSceneTheyLandOn) {
  ASSERT_NO_FATAL_FAILURE(StartGame(engine));
  CountSceneLoads();
  // The language: the welcome scene comes back in Chinese, and says so in Chinese.
  FailSavesWith(EROFS);
  ASSERT_NO_FATAL_FAILURE(TapToSceneLoad("tap BTN_Zh", Scenes::SCN_Welcome));
  EXPECT_EQ(common::Session::GameLanguage, common::Language::zh);
  EXPECT_EQ(game::Session::dto_Progress.Profile->Language, "zh");
  EXPECT_EQ(OnDisk().Language, "en");
  EXPECT_EQ(Unwrapped(Notice()), "无法保存你的进度。游戏没有写入数据文件夹的权限。游戏会在下次保存时再试。");

  // The options, on the way back: told by the welcome scene.
  FailSavesWith(ENOSPC);
  ASSERT_NO_FATAL_FAILURE(TapTo("BTN_Options", Scenes::SCN_GameOptions));
  EXPECT_EQ(Notice(), "");
  ASSERT_NO_FATAL_FAILURE(TapTo("BTN_Back", Scenes::SCN_Welcome));
  EXPECT_EQ(Unwrapped(Notice()), "无法保存你的进度。磁盘已满。游戏会在下次保存时再试。");

  // A win that saves: the language held in memory reaches the file with it.
  FailSavesWith(0);
  ASSERT_NO_FATAL_FAILURE(TapTo("BTN_Play", Scenes::SCN_LevelSelection));
  ASSERT_NO_FATAL_FAILURE(WinFirstLevel());
  EXPECT_EQ(OnDisk().Language, "zh");
  ASSERT_EQ(OnDisk().Accomplishments.size(), 1u);

  // A new game: the list is built again from the emptied profile, though the file keeps the medal.
  FailSavesWith(EACCES);
  Do("tap BTN_NewGame", kDialogFrames);
  ASSERT_NO_FATAL_FAILURE(TapToSceneLoad("tap StartNewGameDialog/Accept", Scenes::SCN_LevelSelection));
  EXPECT_EQ(Unwrapped(Notice()), "无法保存你的进度。游戏没有写入数据文件夹的权限。游戏会在下次保存时再试。");
  EXPECT_TRUE(game::Session::dto_Progress.Profile->Accomplishments.empty());
  EXPECT_EQ(Find("Next Stage Tag")->transform().parent(), &Find("Card C1L1")->transform());
  EXPECT_EQ(OnDisk().Accomplishments.size(), 1u);

  // Leaving a level: told by the level selection.
  FailSavesWith(EIO);
  ASSERT_NO_FATAL_FAILURE(TapTo("Card C1L1", Scenes::SCN_PlayLevel));
  ASSERT_NO_FATAL_FAILURE(WaitForBoard());
  Do("tap BTN_Exit", kDialogFrames);
  ASSERT_NO_FATAL_FAILURE(TapTo("ExitDialog/Accept", Scenes::SCN_LevelSelection));
  EXPECT_EQ(Unwrapped(Notice()), "无法保存你的进度。无法写入进度文件。游戏会在下次保存时再试。");

  // A quick save: the player stays in the level, and the message speaks of the board.
  FailSavesWith(ENOSPC);
  ASSERT_NO_FATAL_FAILURE(TapTo("Card C1L1", Scenes::SCN_PlayLevel));
  ASSERT_NO_FATAL_FAILURE(WaitForBoard());
  Do("tap BTN_QuickSave", kDialogFrames);
  Do("tap QuickSaveDialog/Accept", kDialogFrames);
  EXPECT_EQ(game_->activeSceneIndex(), static_cast<int>(Scenes::SCN_PlayLevel));
  EXPECT_EQ(Unwrapped(Notice()), "无法保存局面。磁盘已满。你可以继续游戏。");

  EXPECT_EQ(game::Session::FailedSaves, 5);
}


// The puzzles section: today's card (the day fixed as a player's clock would give it) plays the
// day's code, shows it on the label, and keeps its medal for that date only; a random card plays a
// fresh code of its size and keeps none.
class PuzzleMenuFlow : public MenuFlow {
 protected:
  void SetUp() override {
    MenuFlow::SetUp();
    setenv(game::Puzzles::TodayVariable, "2027-01-04", 1);
  }
  void TearDown() override {
    unsetenv(game::Puzzles::TodayVariable);
    MenuFlow::TearDown();
  }
  std::string Text(const std::string& name) const {
    const engine::GameObject* object = Find(name);
    const auto* mesh = object != nullptr ? object->GetComponent<engine::TextMesh>() : nullptr;
    return mesh != nullptr ? mesh->text() : std::string();
  }
};

TEST_F(PuzzleMenuFlow, TheDailyCardPlaysTheDaysCodeAndKeepsItsMedalForThatDateOnly) {
  ASSERT_NO_FATAL_FAILURE(StartGame(engine));
  ASSERT_NO_FATAL_FAILURE(TapTo("BTN_Play", Scenes::SCN_LevelSelection));
  EXPECT_EQ(Text("Caption Daily"), "Today\n2027-01-04");
  EXPECT_TRUE(Shown("Card Random"));

  ASSERT_NO_FATAL_FAILURE(TapTo("Card Daily", Scenes::SCN_PlayLevel));
  const levels::PuzzleCode code = levels::PuzzleCode::Daily({2027, 1, 4});
  std::string why;
  const std::optional<game::DTO_Level> expected = game::Puzzles::LevelOf(code, 20270104, why);
  ASSERT_TRUE(expected) << why;
  ASSERT_TRUE(game::Session::dto_Level.has_value());
  EXPECT_EQ(game::Session::dto_Level->Nodes, expected->Nodes) << "the card plays the nodes of the day's code";
  EXPECT_EQ(Text("LBL_LevelInfo"), "Daily puzzle " + code.ToString());
  ASSERT_NO_FATAL_FAILURE(WinLevelInPlay());
  Run(kMedalFrames);

  // The medal is the day's: on its card and in the file, under the puzzle chapter and the date.
  EXPECT_EQ(MedalsShown(*Find("Card Daily")->GetComponent<game::GCOMP_StageCard>()), 4);
  const std::vector<game::DTO_Accomplishment> medals{
      {.ChapterId = game::Puzzles::ChapterId, .LevelId = 20270104, .AccomplishmentLevel = 4}};
  EXPECT_EQ(OnDisk().Accomplishments, medals);

  // The next day brings a new puzzle with no medal yet; the old medal stays in the file.
  setenv(game::Puzzles::TodayVariable, "2027-01-05", 1);
  ASSERT_NO_FATAL_FAILURE(TapTo("BTN_Back", Scenes::SCN_Welcome));
  ASSERT_NO_FATAL_FAILURE(TapTo("BTN_Play", Scenes::SCN_LevelSelection));
  EXPECT_EQ(Text("Caption Daily"), "Today\n2027-01-05");
  EXPECT_EQ(MedalsShown(*Find("Card Daily")->GetComponent<game::GCOMP_StageCard>()), 0);
  EXPECT_EQ(OnDisk().Accomplishments, medals);

  // A random puzzle: the card asks for the size, then plays a fresh code of it; won, it keeps no medal.
  ASSERT_NO_FATAL_FAILURE(Do("tap Card Random", kDialogFrames));
  ASSERT_TRUE(Shown("PuzzleSizeDialog/Small"));
  ASSERT_NO_FATAL_FAILURE(TapTo("PuzzleSizeDialog/Small", Scenes::SCN_PlayLevel));
  const std::string label = Text("LBL_LevelInfo");
  ASSERT_EQ(label.rfind("Puzzle S1-", 0), 0u) << label;
  EXPECT_EQ(game::Session::dto_Level->Nodes.size(), 5u);
  std::string readWhy;
  const std::optional<levels::PuzzleCode> random = levels::PuzzleCode::Parse(label.substr(7), readWhy);
  ASSERT_TRUE(random) << readWhy;
  const std::optional<game::DTO_Level> again = game::Puzzles::LevelOf(*random, 0, why);
  ASSERT_TRUE(again) << why;
  EXPECT_EQ(game::Session::dto_Level->Nodes, again->Nodes) << "the code on the label plays the same nodes";
  // Its solution laid on the board as the win test lays it, then checked by the button.
  ASSERT_NO_FATAL_FAILURE(WaitForBoard());
  for (const game::DTO_Node& record : again->Nodes) {
    Node(record.id)->PlaceAt(Vec2(record.PosX, record.PosY));
    Node(record.id)->Body()->SetVelocity(Vec2(0.0f));
  }
  for (const game::DTO_Node& record : again->Nodes) {
    for (int other : record.NormalConnections) {
      if (other > record.id) {
        ASSERT_TRUE(Board()->ConnectNodes(Node(record.id), Node(other), false));
      }
    }
  }
  Run(kSettleFrames * 4);
  ASSERT_NO_FATAL_FAILURE(TapTo("BTN_CheckWin", Scenes::SCN_LevelCompletion));
  Run(kMedalFrames);
  ASSERT_NO_FATAL_FAILURE(TapTo("BTN_Exit", Scenes::SCN_LevelSelection));
  EXPECT_EQ(OnDisk().Accomplishments, medals) << "a random puzzle keeps no medal";
}

TEST_F(PuzzleMenuFlow, AQuickSavedPuzzleIsContinuedAsTheSamePuzzleAlsoAfterARestart) {
  ASSERT_NO_FATAL_FAILURE(StartGame(engine));
  ASSERT_NO_FATAL_FAILURE(TapTo("BTN_Play", Scenes::SCN_LevelSelection));
  struct Case {
    const char* card;
    const char* size;
  };
  for (const Case c : {Case{"Card Daily", nullptr}, Case{"Card Random", "PuzzleSizeDialog/Large"}}) {
    SCOPED_TRACE(c.card);
    if (c.size == nullptr) {
      ASSERT_NO_FATAL_FAILURE(TapTo(c.card, Scenes::SCN_PlayLevel));
    } else {
      ASSERT_NO_FATAL_FAILURE(Do(std::string("tap ") + c.card, kDialogFrames));
      ASSERT_NO_FATAL_FAILURE(TapTo(c.size, Scenes::SCN_PlayLevel));
    }
    ASSERT_NO_FATAL_FAILURE(WaitForBoard());
    const std::string label = Text("LBL_LevelInfo");
    const game::DTO_Level level = *game::Session::dto_Level;
    DragTo(level.Nodes[0].id, Vec2(level.Nodes[0].PosX + 1.0f, level.Nodes[0].PosY + 1.0f));
    ASSERT_NO_FATAL_FAILURE(SettleBoard());
    const BoardState saved = Snapshot();
    Do("tap BTN_QuickSave", kDialogFrames);
    ASSERT_NO_FATAL_FAILURE(TapTo("QuickSaveDialog/Accept", Scenes::SCN_Welcome));

    // The game started again: the saved puzzle is made again from its level id.
    std::unique_ptr<engine::Engine> again = FreshEngine();
    ASSERT_NO_FATAL_FAILURE(StartGame(*again));
    ASSERT_TRUE(Shown("BTN_Continue"));
    ASSERT_NO_FATAL_FAILURE(TapTo("BTN_Continue", Scenes::SCN_PlayLevel));
    ASSERT_NO_FATAL_FAILURE(WaitForBoard());
    EXPECT_EQ(game::Session::dto_Chapter->id, game::Puzzles::ChapterId);
    EXPECT_EQ(game::Session::dto_Level->Nodes, level.Nodes);
    EXPECT_EQ(Text("LBL_LevelInfo"), label);
    ExpectSameBoard(Snapshot(), saved);
    // Left by the exit dialog, which drops the save; back to the level selection for the next case.
    Do("tap BTN_Exit", kDialogFrames);
    ASSERT_NO_FATAL_FAILURE(TapTo("ExitDialog/Accept", Scenes::SCN_LevelSelection));
    ASSERT_NO_FATAL_FAILURE(StartGame(engine));
    ASSERT_NO_FATAL_FAILURE(TapTo("BTN_Play", Scenes::SCN_LevelSelection));
  }
}

}  // namespace
