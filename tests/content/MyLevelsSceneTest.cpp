// The player's own levels through the real scenes, touched by name through the real touch input:
//  - a level built in the editor and exported shows up in the level selection's "My levels" after
//    the chapters, plays, is won, and its card then shows its medal (kept by its polygon id, with
//    no counters for the game);
//  - files that do not read are listed by name with their reason, newest first, and start nothing;
//  - a level opened in the editor exports again to the same nodes, under a new polygon id, and the
//    file it came from stays as it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/components/COMP_AnimatedSprite.h"
#include "common/components/COMP_Dialog.h"
#include "common/components/COMP_Dropdown.h"
#include "common/components/COMP_Label.h"
#include "common/components/COMP_SceneController.h"
#include "common/components/COMP_TextLabel.h"
#include "common/constants/Enums.h"
#include "common/shared/Methods.h"
#include "common/shared/Session.h"
#include "content/Scenes.h"
#include "engine/Engine.h"
#include "engine/Files.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Transform.h"
#include "engine/platform/ScriptedInput.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "game/DataFixture.h"
#include "game/components/GCOMP_LevelController.h"
#include "game/components/GCOMP_LevelEditor.h"
#include "game/components/GCOMP_Node.h"
#include "game/components/GCOMP_StageCard.h"
#include "game/records/DTO_Level.h"
#include "game/scenes/SCRIPT_LevelCompletion.h"
#include "game/scenes/SCRIPT_LevelEditor.h"
#include "game/scenes/SCRIPT_LevelSelection.h"
#include "game/scenes/SCRIPT_PlayLevel.h"
#include "game/shared/LevelFile.h"
#include "game/shared/Session.h"

namespace {

namespace fs = std::filesystem;
using Scenes = common::GameScenes;
using engine::Vec2;

constexpr int kGestureFrames = 40;
constexpr int kDragFrames = 20;
constexpr int kSettleFrames = 25;
constexpr int kDialogFrames = 30;
constexpr int kMaxTransitionFrames = 300;
constexpr int kScrollFrames = 60;
constexpr int kMedalFrames = 150;

// Three light nodes dragged to the corners of a triangle and joined by the editor's own buttons;
// the lines pull them to the side's length.
const std::vector<std::string> kTriangle{
    "tap BTN_reset",        "tap BTN_addblacknode", "dragto Node 1 -1 0 10", "tap BTN_addblacknode",
    "dragto Node 2 1 0 10", "tap BTN_addblacknode", "dragto Node 3 0 1.7 10", "tap Node 1",
    "tap Node 2",           "dragto Node 1 -1 0 5", "tap Node 2"};

std::string LabelText(int id) {
  return common::Methods::GetText(common::GameTextGroup::Label, id, common::Session::GameLanguage).front();
}

int MedalsShown(const game::GCOMP_StageCard& card) {
  int shown = 0;
  for (const auto& medal : {card.MedalA, card.MedalB, card.MedalC, card.Coin}) {
    shown += medal && medal->gameObject().activeSelf() && medal->Sprite->enabled();
  }
  return shown;
}

// A level's nodes as a comparable record: type, place and both lists, by id.
struct NodeShape {
  int type = 0;
  Vec2 place{0.0f};
  std::vector<int> normal, locked;
};
std::map<int, NodeShape> Shape(const game::DTO_Level& level) {
  std::map<int, NodeShape> shape;
  for (const game::DTO_Node& node : level.Nodes) {
    NodeShape& s = shape[node.id];
    s.type = node.Type;
    s.place = Vec2(node.PosX, node.PosY);
    s.normal = node.NormalConnections;
    s.locked = node.LockedConnections;
    std::sort(s.normal.begin(), s.normal.end());
    std::sort(s.locked.begin(), s.locked.end());
  }
  return shape;
}

class MyLevelsScenes : public datatest::SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    exports = fs::path(data.path()) / "exports";
    fs::create_directories(exports / "xml");
    game::Session::ExportFolder = exports.string();
    input = &Script();
    content::RegisterScenes(engine);
  }
  void TearDown() override {
    // The command line's folder outlives a session's Clear.
    game::Session::ExportFolder.reset();
    SessionTest::TearDown();
  }

  void Run(int frames) { Frames(frames); }
  void WaitFor(Scenes scene) {
    const int wanted = static_cast<int>(scene);
    for (int frames = 0; frames < kMaxTransitionFrames && engine.activeSceneIndex() != wanted; ++frames) engine.Frame();
    ASSERT_EQ(engine.activeSceneIndex(), wanted);
    engine.Frame();
    if (scene == Scenes::SCN_LevelSelection) Run(kScrollFrames);
  }
  void StartGame() {
    ASSERT_TRUE(engine.LoadSceneNow(static_cast<int>(Scenes::SCN_Game)));
    ASSERT_NO_FATAL_FAILURE(WaitFor(Scenes::SCN_Welcome));
  }
  void Do(const std::string& line, int frames) {
    std::string error;
    ASSERT_TRUE(input->Parse(std::to_string(engine.time().frameCount + 1) + " " + line + "\n", &error)) << error;
    Run(frames);
    ASSERT_FALSE(input->failed()) << input->error();
  }
  void DoAll(const std::vector<std::string>& lines) {
    for (const std::string& line : lines) ASSERT_NO_FATAL_FAILURE(Do(line, kGestureFrames));
  }
  void TapTo(const std::string& name, Scenes scene) {
    ASSERT_NO_FATAL_FAILURE(Do("tap " + name, 1));
    ASSERT_NO_FATAL_FAILURE(WaitFor(scene));
  }
  /// The wheel over the list, until its end: "My levels" comes after every chapter.
  void ScrollToTheEnd() {
    ASSERT_NO_FATAL_FAILURE(Do("mousemove 600 300", 1));
    for (int i = 0; i < 12; ++i) ASSERT_NO_FATAL_FAILURE(Do("wheel -50", 5));
    Run(kScrollFrames);
  }
  engine::GameObject* Find(const std::string& name) const { return engine.activeScene()->Find(name); }
  template <class T>
  T* FindOfType() const {
    return engine.activeScene()->FindObjectOfType<T>();
  }
  game::GCOMP_StageCard* Card(const std::string& stem) const {
    engine::GameObject* go = Find("MyLevel " + stem);
    return go != nullptr ? go->GetComponent<game::GCOMP_StageCard>() : nullptr;
  }
  std::vector<fs::path> Exported() const {
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(exports / "xml")) files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
  }
  static game::DTO_Level Read(const fs::path& file) {
    std::string why;
    const std::optional<game::DTO_Level> level = game::LevelFile::ReadLevelFile(file.string(), why);
    EXPECT_TRUE(level.has_value()) << why;
    return level.value_or(game::DTO_Level{});
  }

  // --- the play scene ------------------------------------------------------------------------------
  game::GCOMP_LevelController* Board() const { return FindOfType<game::SCRIPT_PlayLevel>()->LevelController.get(); }
  Vec2 Where(int id) const { return Vec2(Board()->FindNode(id)->transform().position()); }
  void DragTo(int id, Vec2 world) {
    Do("dragto Node " + std::to_string(id) + " " + std::to_string(world.x) + " " + std::to_string(world.y) + " " +
           std::to_string(kDragFrames),
       kDragFrames + kSettleFrames);
  }
  void Join(int a, int b) {
    DragTo(a, Where(a));
    Do("tap Node " + std::to_string(b), kSettleFrames);
  }
  void WaitForBoard() {
    ASSERT_NO_FATAL_FAILURE(WaitFor(Scenes::SCN_PlayLevel));
    const auto* play = FindOfType<game::SCRIPT_PlayLevel>();
    for (int i = 0; i < 10 && !play->IsStarted(); ++i) Run(1);
    ASSERT_TRUE(play->IsStarted());
    const auto& dialogs = play->SceneController->SceneDialogues;
    if (dialogs.at(static_cast<std::size_t>(play->TutorialDialogIndex))->IsOpen()) Do("tap TutorialDialog/Close", kDialogFrames);
  }

  fs::path exports;
  engine::ScriptedInput* input = nullptr;
};

TEST_F(MyLevelsScenes, ALevelBuiltInTheEditorIsListedPlaysWinsAndShowsItsMedal) {
  ASSERT_NO_FATAL_FAILURE(StartGame());
  ASSERT_NO_FATAL_FAILURE(TapTo("BTN_Editor", Scenes::SCN_LevelEditor));
  ASSERT_NO_FATAL_FAILURE(DoAll(kTriangle));
  ASSERT_NO_FATAL_FAILURE(Do("tap BTN_getcode", kGestureFrames));
  const std::vector<fs::path> files = Exported();
  ASSERT_EQ(files.size(), 1u) << FindOfType<game::SCRIPT_LevelEditor>()->LBL_Status->text();
  const std::string id = files.front().stem().string();
  ASSERT_EQ(Read(files.front()).PolygonId.value_or(""), id);

  ASSERT_NO_FATAL_FAILURE(Do("tap BTN_openexitdialog", kDialogFrames));
  ASSERT_NO_FATAL_FAILURE(TapTo("ExitDialog/Accept", Scenes::SCN_Welcome));
  ASSERT_NO_FATAL_FAILURE(TapTo("BTN_Play", Scenes::SCN_LevelSelection));

  // Listed after every chapter, under its own title, with its polygon id and no medal yet.
  ASSERT_NE(Find("Title:My levels"), nullptr);
  game::GCOMP_StageCard* card = Card(id);
  ASSERT_NE(card, nullptr);
  float lowestChapterCard = 1e9f;
  for (const auto& object : engine.activeScene()->objects()) {
    if (object->name().starts_with("Card C") && object->activeInHierarchy()) {
      lowestChapterCard = std::min(lowestChapterCard, object->transform().position().y);
    }
  }
  EXPECT_LT(card->transform().position().y, lowestChapterCard);
  EXPECT_EQ(card->TitleTextMesh->TextMesh->text().find("POLY"), 0u);
  EXPECT_FALSE(card->Broken->activeSelf());
  EXPECT_TRUE(card->PreviewSprite->Sprite->sprite() != nullptr) << "the preview is drawn from the level's nodes";
  EXPECT_EQ(MedalsShown(*card), 0);

  // Played as --level-file plays it: in the development tools chapter, the nodes where the file has them.
  ASSERT_NO_FATAL_FAILURE(ScrollToTheEnd());
  ASSERT_NO_FATAL_FAILURE(TapTo("MyLevel " + id, Scenes::SCN_PlayLevel));
  ASSERT_NO_FATAL_FAILURE(WaitForBoard());
  ASSERT_TRUE(game::Session::dto_Chapter.has_value());
  EXPECT_EQ(game::Session::dto_Chapter->id, game::Session::DevelopmentToolsChapterId);
  // A quick save could not bring a level from a file back, so none is offered.
  EXPECT_FALSE(engine::ScriptedInput::Locate(*engine.activeScene(), "BTN_QuickSave").has_value())
      << "the quick save is offered in a level from a file";
  const game::DTO_Level level = *game::Session::dto_Level;
  ASSERT_EQ(level.Nodes.size(), 3u);
  for (const game::DTO_Node& node : level.Nodes) ASSERT_NO_FATAL_FAILURE(DragTo(node.id, Vec2(node.PosX, node.PosY)));
  for (const game::DTO_Node& node : level.Nodes) {
    for (int other : node.NormalConnections) {
      if (other > node.id) {
        ASSERT_NO_FATAL_FAILURE(Join(node.id, other));
      }
    }
  }
  ASSERT_NO_FATAL_FAILURE(TapTo("BTN_CheckWin", Scenes::SCN_LevelCompletion));
  const auto* completion = FindOfType<game::SCRIPT_LevelCompletion>();
  ASSERT_NE(completion, nullptr);
  EXPECT_NE(completion->StageCard->PreviewSprite->Sprite->sprite(), nullptr) << "the won card's figure, drawn from its nodes";
  Run(kMedalFrames);
  ASSERT_NO_FATAL_FAILURE(TapTo("BTN_Exit", Scenes::SCN_LevelSelection));

  // The win is kept by the polygon id and the card shows it; the game's counters are untouched.
  ASSERT_NO_FATAL_FAILURE(ScrollToTheEnd());
  Run(kMedalFrames);
  card = Card(id);
  ASSERT_NE(card, nullptr);
  EXPECT_EQ(MedalsShown(*card), 4) << "won without hints: medal IV";
  ASSERT_TRUE(game::Session::dto_Progress.Profile.has_value());
  const game::DTO_Profile& profile = *game::Session::dto_Progress.Profile;
  const std::vector<game::DTO_Accomplishment> medals{
      {.ChapterId = game::Session::DevelopmentToolsChapterId, .LevelId = 0, .AccomplishmentLevel = 4, .PolygonId = id}};
  EXPECT_EQ(profile.Accomplishments, medals);
  EXPECT_TRUE(profile.Achievements.empty());
  // And on disk, as the next start-up reads it.
  EXPECT_NE(ReadProgress().value_or("").find("<PolygonId>" + id + "</PolygonId>"), std::string::npos);
}

TEST_F(MyLevelsScenes, FilesThatDoNotReadAreListedByNameWithTheirReasonNewestFirst) {
  struct Case {
    const char* file;
    const char* text;
    int reasonId;  // 0: a level that reads
  };
  const std::string nodes =
      "<Nodes><Node id=\"1\"><Type>2</Type><NormalConnections><NodeId>2</NodeId></NormalConnections><PosX>-1</PosX>"
      "<PosY>0</PosY></Node><Node id=\"2\"><Type>2</Type><NormalConnections><NodeId>1</NodeId></NormalConnections>"
      "<PosX>1</PosX><PosY>0</PosY></Node></Nodes>";
  const std::string good = "<Level id=\"\"><Title>Two</Title><BaseAngle>60</BaseAngle><BaseSide>2</BaseSide>" + nodes + "</Level>";
  const std::vector<Case> cases{
      {"half.xml", "<Level><BaseAngle>60</BaseAngle>", 83},
      {"game.xml", "<Game></Game>", 84},
      {"word.xml", "<Level><BaseAngle>sixty</BaseAngle></Level>", 85},
      {"flat.xml", "<Level><BaseAngle>180</BaseAngle><BaseSide>2</BaseSide></Level>", 86},
      {"empty.xml", "<Level><BaseAngle>60</BaseAngle><BaseSide>2</BaseSide><Nodes></Nodes></Level>", 87},
      {"two.xml", good.c_str(), 0},
  };
  // Written a minute apart, the last of the table newest.
  const auto base = fs::file_time_type::clock::now() - std::chrono::hours(1);
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const fs::path file = exports / "xml" / cases[i].file;
    ASSERT_TRUE(engine::WriteTextFile(file.string(), cases[i].text));
    fs::last_write_time(file, base + std::chrono::minutes(static_cast<int>(i)));
  }
  // Not a level file: not listed at all.
  ASSERT_TRUE(engine::WriteTextFile((exports / "xml" / "notes.txt").string(), "ideas"));

  ASSERT_NO_FATAL_FAILURE(StartGame());
  ASSERT_NO_FATAL_FAILURE(TapTo("BTN_Play", Scenes::SCN_LevelSelection));
  const auto* selection = FindOfType<game::SCRIPT_LevelSelection>();
  ASSERT_NE(selection, nullptr);
  const auto& listed = selection->MyLevelsListing().entries;
  ASSERT_EQ(listed.size(), cases.size());
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[cases.size() - 1 - i];
    SCOPED_TRACE(c.file);
    EXPECT_EQ(listed[i].fileName, c.file) << "newest first";
    game::GCOMP_StageCard* card = Card(fs::path(c.file).stem().string());
    ASSERT_NE(card, nullptr);
    if (c.reasonId == 0) {
      EXPECT_FALSE(card->Broken->activeSelf());
      EXPECT_EQ(card->TitleTextMesh->TextMesh->text(), "Two");
      EXPECT_TRUE(card->EnableInteractivity);
      continue;
    }
    EXPECT_TRUE(card->Broken->activeSelf());
    EXPECT_EQ(card->TitleTextMesh->TextMesh->text(), c.file);
    // Wrapped to the card: its lines read as the text.
    std::string reason = card->BrokenTextMesh->TextMesh->text();
    std::replace(reason.begin(), reason.end(), '\n', ' ');
    EXPECT_EQ(reason, LabelText(c.reasonId));
    EXPECT_FALSE(card->EnableInteractivity);
    EXPECT_FALSE(card->PreviewSprite->Sprite->enabled());
  }
  // A tap on a broken card starts nothing.
  ASSERT_NO_FATAL_FAILURE(ScrollToTheEnd());
  ASSERT_NO_FATAL_FAILURE(Do("tap MyLevel half", kMaxTransitionFrames));
  EXPECT_EQ(engine.activeSceneIndex(), static_cast<int>(Scenes::SCN_LevelSelection));
}

TEST_F(MyLevelsScenes, AnOpenedLevelExportsAgainToTheSameNodesUnderANewPolygonId) {
  ASSERT_NO_FATAL_FAILURE(StartGame());
  ASSERT_NO_FATAL_FAILURE(TapTo("BTN_Editor", Scenes::SCN_LevelEditor));
  auto* script = FindOfType<game::SCRIPT_LevelEditor>();
  // Both exports in the same second: the second must not take the first one's name.
  std::tm fixed{};
  fixed.tm_year = 2027 - 1900;
  fixed.tm_mon = 0;
  fixed.tm_mday = 4;
  fixed.tm_hour = 10;
  fixed.tm_min = 15;
  fixed.tm_sec = 59;
  script->LevelEditor->LocalClock = [fixed] { return fixed; };
  // Nothing exported yet: the status line says so.
  ASSERT_NO_FATAL_FAILURE(Do("tap BTN_open", kGestureFrames));
  EXPECT_EQ(script->LBL_Status->text(), LabelText(script->NothingToOpenTextId));

  ASSERT_NO_FATAL_FAILURE(DoAll(kTriangle));
  ASSERT_NO_FATAL_FAILURE(Do("tap BTN_getcode", kGestureFrames));
  ASSERT_EQ(Exported().size(), 1u);
  const fs::path first = exports / "xml" / "POLY01042027101559.xml";
  ASSERT_TRUE(fs::exists(first)) << Exported().front();
  const std::string firstBytes = engine::ReadTextFile(first.string()).value_or("");

  // The export opened from the list, in place of the board it was made on.
  ASSERT_NO_FATAL_FAILURE(Do("tap BTN_open", kGestureFrames));
  ASSERT_TRUE(script->DDL_open->IsOpen());
  ASSERT_NO_FATAL_FAILURE(Do("tap DDL_open/POLY01042027101559", kGestureFrames));
  EXPECT_EQ(script->LBL_Status->text().find("POLY01042027101559"), LabelText(script->OpenedTextId).find("{0}"));
  const game::GCOMP_LevelController* board = script->LevelEditor->LevelController.get();
  ASSERT_EQ(board->Nodes().size(), 3u);
  EXPECT_EQ(std::count_if(board->ConnectionLines().begin(), board->ConnectionLines().end(), [](const auto& line) { return static_cast<bool>(line); }),
            3);
  // New nodes go on after the opened ones' ids.
  EXPECT_EQ(script->LevelEditor->NodeId(), 3);

  ASSERT_NO_FATAL_FAILURE(Do("tap BTN_getcode", kGestureFrames));
  const std::vector<fs::path> files = Exported();
  ASSERT_EQ(files.size(), 2u);
  const fs::path second = exports / "xml" / "POLY01042027101600.xml";
  ASSERT_TRUE(fs::exists(second)) << "the next second, a minute on";
  EXPECT_EQ(engine::ReadTextFile(first.string()).value_or(""), firstBytes) << "the opened file stays as it was";

  const std::map<int, NodeShape> before = Shape(Read(first));
  const std::map<int, NodeShape> after = Shape(Read(second));
  ASSERT_EQ(after.size(), before.size());
  for (const auto& [id, node] : before) {
    SCOPED_TRACE("Node " + std::to_string(id));
    ASSERT_EQ(after.count(id), 1u);
    const NodeShape& again = after.at(id);
    EXPECT_EQ(again.type, node.type);
    EXPECT_NEAR(again.place.x, node.place.x, 1e-3f);
    EXPECT_NEAR(again.place.y, node.place.y, 1e-3f);
    EXPECT_EQ(again.normal, node.normal);
    EXPECT_EQ(again.locked, node.locked);
  }

  // The author's words of an opened level are written again; a new board's are empty.
  EXPECT_EQ(Read(second).Title.value_or("?"), "");
  std::string titled = firstBytes;
  titled.replace(titled.find("<Title></Title>"), 15, "<Title>Ann &amp; Bo</Title>");
  ASSERT_TRUE(engine::WriteTextFile((exports / "xml" / "titled.xml").string(), titled));
  ASSERT_NO_FATAL_FAILURE(Do("tap BTN_open", kGestureFrames));
  ASSERT_NO_FATAL_FAILURE(Do("tap DDL_open/Ann & Bo", kGestureFrames));
  ASSERT_NO_FATAL_FAILURE(Do("tap BTN_getcode", kGestureFrames));
  const fs::path third = exports / "xml" / "POLY01042027101601.xml";
  ASSERT_TRUE(fs::exists(third));
  EXPECT_EQ(Read(third).Title.value_or(""), "Ann & Bo");

  // A listed file that stops reading before it is chosen: the board stays, the status says why.
  ASSERT_NO_FATAL_FAILURE(Do("tap BTN_open", kGestureFrames));
  ASSERT_TRUE(engine::WriteTextFile(second.string(), "<Level>"));
  ASSERT_NO_FATAL_FAILURE(Do("tap DDL_open/POLY01042027101600", kGestureFrames));
  std::string failed = LabelText(script->OpenFailedTextId);
  failed.replace(failed.find("{0}"), 3, "POLY01042027101600.xml");
  failed.replace(failed.find("{1}"), 3, LabelText(83));
  EXPECT_EQ(script->LBL_Status->text(), failed);
  EXPECT_EQ(board->Nodes().size(), 3u);
}

}  // namespace
