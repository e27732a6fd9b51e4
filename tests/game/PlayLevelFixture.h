// The play-level scene as its script sees it, on the headless board: the scene controller with the
// seven dialogs of the play scene's table, the main view, the six hint buttons, the level label and its
// medals, the hint polygon and the save notice; every other scene registered as an empty
// one so transitions land; the progress file in the fixture's temporary data folder.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "common/components/COMP_Button.h"
#include "common/components/COMP_CameraCurtain.h"
#include "common/components/COMP_Dialog.h"
#include "common/components/COMP_Label.h"
#include "common/components/COMP_SceneController.h"
#include "common/components/COMP_View2D.h"
#include "common/records/DTO_GameText.h"
#include "content/parts/Dialog.h"
#include "content/scenes/PlayLevel.h"
#include "engine/platform/ScriptedInput.h"
#include "engine/render/Material.h"
#include "game/components/GCOMP_Barrier.h"
#include "game/components/GCOMP_Polygon.h"
#include "game/components/GCOMP_SaveNotice.h"
#include "game/scenes/SCRIPT_PlayLevel.h"
#include "game/shared/PersistentData.h"
#include "tests/game/BoardFixture.h"

namespace playtest {

using boardtest::N;
using common::Layer;
using game::AccomplishmentLevel;
using game::NodeType;
using game::Session;

constexpr NodeType P = NodeType::Positive;
constexpr NodeType M = NodeType::Negative;
constexpr int kOverlay = common::LayerIndex(Layer::Overlay);
constexpr int kInvisible = common::LayerIndex(Layer::Invisible);
constexpr int kHintVisible = common::LayerIndex(Layer::Default);

// The chapters of the test game: two introduction chapters, regular chapters 3 to 5 (5 ends the
// main game) and the bonus chapter 9; every chapter ends at level 2.
constexpr int kIntroductionChapters = 2;
constexpr int kGameEndChapter = 5;
constexpr int kBonusChapter = 9;
constexpr int kDevelopmentToolsChapter = 1000;
constexpr int kLastLevel = 2;
constexpr int kBonusLabelId = 7;
constexpr int kSaveFailedTextId = 8;
constexpr int kDiskFullTextId = 11;
constexpr int kNoPermissionTextId = 12;
constexpr int kOtherReasonTextId = 13;
constexpr int kEditorTitleId = 10;

inline int Count(const std::vector<game::DTO_Achievement>& list, game::AchievementType type) {
  for (const game::DTO_Achievement& a : list) {
    if (a.Type == type) return a.Count;
  }
  return 0;
}

class PlayLevelFixture : public boardtest::BoardFixture {
 protected:
  // The dialogs' places in the controller's list, as the play scene's table orders them.
  static constexpr int kExit = content::PlayLevelDialogIndex(&game::SCRIPT_PlayLevel::ExitDialogIndex);
  static constexpr int kIncompatible = content::PlayLevelDialogIndex(&game::SCRIPT_PlayLevel::IncompatibleDialogIndex);
  static constexpr int kFull = content::PlayLevelDialogIndex(&game::SCRIPT_PlayLevel::FullConnectionsDialogIndex);
  static constexpr int kAvailable = content::PlayLevelDialogIndex(&game::SCRIPT_PlayLevel::AvailableConnectionsDialogIndex);
  static constexpr int kCollisions = content::PlayLevelDialogIndex(&game::SCRIPT_PlayLevel::ConnectionCollisionsDialogIndex);
  static constexpr int kQuickSave = content::PlayLevelDialogIndex(&game::SCRIPT_PlayLevel::QuickSaveDialogIndex);
  static constexpr int kTutorial = content::PlayLevelDialogIndex(&game::SCRIPT_PlayLevel::TutorialDialogIndex);
  static constexpr int kDialogCount = static_cast<int>(content::kPlayLevelDialogs.size());
  enum Hint { kBuyI, kBuyII, kBuyIII, kShowI, kShowII, kShowIII, kHintButtonCount };

  void SetUp() override {
    for (int index = 0; index <= static_cast<int>(common::GameScenes::SCN_LevelEditor); ++index) {
      engine.RegisterScene(index, "scene " + std::to_string(index), [](engine::Scene&) {});
    }
    keys = &Script();
    BoardFixture::SetUp();
    Session::DTO_GameFromXML = game::DTO_Game{};
    // Dialogs hide within the frame they close in, so an open dialog is one on the Overlay layer.
    common::Session::DialogTransitionType = common::DialogTransitionType::None;
    lockedFace = engine::Sprite::Create(engine::Texture::Create(4, 4, "locked face"));
    unlockedFace = engine::Sprite::Create(engine::Texture::Create(4, 4, "unlocked face"));
    script->BuyHintLocked = lockedFace;
    script->BuyHintUnlocked = unlockedFace;

    Session::IntroductionChapters = kIntroductionChapters;
    Session::GameEndChapter = kGameEndChapter;
    Session::BonusChapterId = kBonusChapter;
    Session::DevelopmentToolsChapterId = kDevelopmentToolsChapter;
    for (int chapter : {1, 2, 3, 4, 5, kBonusChapter}) Session::ChapterEndStage[chapter] = kLastLevel;
    common::DTO_GameText text;
    text.Labels.push_back(common::DTO_Text{kBonusLabelId, {common::DTO_Version{"en", "Bonus"}}});
    text.Labels.push_back(common::DTO_Text{kSaveFailedTextId, {common::DTO_Version{"en", "Not saved: {0}"}}});
    text.Labels.push_back(common::DTO_Text{kDiskFullTextId, {common::DTO_Version{"en", "disk full"}}});
    text.Labels.push_back(common::DTO_Text{kNoPermissionTextId, {common::DTO_Version{"en", "no permission"}}});
    text.Labels.push_back(common::DTO_Text{kOtherReasonTextId, {common::DTO_Version{"en", "other"}}});
    text.Titles.push_back(common::DTO_Text{kEditorTitleId, {common::DTO_Version{"en", "Level editor"}}});
    common::Session::dto_GameText = text;
    game::DTO_Profile profile;
    profile.id = 1;
    Session::dto_Progress.Profile = profile;
  }

  void TearDown() override {
    BoardFixture::TearDown();
    Session::DTO_GameFromXML = game::DTO_Game{};
  }

  void BuildExtras(engine::Scene& s) override {
    view = s.CreateObject("View")->AddComponent<common::COMP_View2D>();
    view->MainCamera = camera;
    if (withCurtain) {
      engine::GameObject* curtainObject = s.CreateObject("Curtain", &view->transform());
      auto* curtain = curtainObject->AddComponent<common::COMP_CameraCurtain>();
      curtain->SpriteRenderer = curtainObject->AddComponent<engine::SpriteRenderer>();
      curtain->CurtainMaterial = engine::Material::Create();
      view->CameraCurtain = curtain;
    }
    controller = s.CreateObject("Scene Controller")->AddComponent<common::COMP_SceneController>();
    controller->View2D = view;
    script = s.CreateObject("Play Level")->AddComponent<game::SCRIPT_PlayLevel>();
    controller->SceneScript = script;
    script->SceneController = controller;
    script->LevelController = board;
    script->View2D = view;
    script->Barrier = s.FindObjectOfType<game::GCOMP_Barrier>();
    script->BarrierLineWidth = 0.2f;
    script->BarrierVisibleLayer = Layer::CollisionBarrier;

    // The play scene's dialogs, each made by the dialog part from the scene's own table: the two
    // questions answer with their response, the messages have only their OK button, the tutorial
    // has pages.
    for (const content::PlayLevelDialog& d : content::kPlayLevelDialogs) {
      const int index = content::AddDialog(s, content::PlayLevelDialogDef(d, {.controller = controller, .listener = script})).index;
      EXPECT_EQ(index, content::PlayLevelDialogIndex(d.index)) << d.name;
      script->*d.index = index;
    }

    const char* hintNames[] = {"Plane", "Lines", "Nodes"};
    for (int i = 0; i < kHintButtonCount; ++i) {
      engine::GameObject* go = s.CreateObject((i < 3 ? "Buy " : "Show ") + std::string(hintNames[i % 3]));
      go->SetLayer(kOverlay);
      auto* button = go->AddComponent<common::COMP_Button>();
      button->FaceSpriteRenderer = go->AddComponent<engine::SpriteRenderer>();
      button->Listener = script;
      button->Command = i < 3 ? "buyhint" : "showhint";
      button->Arguments = {hintNames[i % 3]};
      hints[static_cast<std::size_t>(i)] = button;
    }
    script->BTN_BuyHintI = hints[kBuyI];
    script->BTN_BuyHintII = hints[kBuyII];
    script->BTN_BuyHintIII = hints[kBuyIII];
    script->BTN_ShowHintI = hints[kShowI];
    script->BTN_ShowHintII = hints[kShowII];
    script->BTN_ShowHintIII = hints[kShowIII];

    levelInfo = MakeLabel(s, "Level Info", kOverlay);
    script->LBL_LevelInfo = levelInfo;
    script->BonusLevelTextGroup = common::GameTextGroup::Label;
    script->BonusLevelTextId = kBonusLabelId;
    script->DevelopmentLevelTextGroup = common::GameTextGroup::Title;
    script->DevelopmentLevelTextId = kEditorTitleId;
    for (std::size_t i = 0; i < medals.size(); ++i) {
      medals[i] = s.CreateObject("Medal " + std::to_string(i))->AddComponent<engine::SpriteRenderer>();
    }
    script->LevelMedalA = medals[0];
    script->LevelMedalB = medals[1];
    script->LevelMedalC = medals[2];
    script->LevelMedalD = medals[3];

    saveFailed = MakeLabel(s, "Save Failed", kInvisible);
    notice = s.CreateObject("Save Notice")->AddComponent<game::GCOMP_SaveNotice>();
    notice->Label = saveFailed;
    notice->SceneController = controller;
    notice->TextGroup = common::GameTextGroup::Label;
    notice->MessageTextId = kSaveFailedTextId;
    notice->DiskFullTextId = kDiskFullTextId;
    notice->NoPermissionTextId = kNoPermissionTextId;
    notice->OtherReasonTextId = kOtherReasonTextId;

    engine::GameObject* hintObject = s.CreateObject("Hint Polygon");
    polygon = hintObject->AddComponent<game::GCOMP_Polygon>();
    polygon->VisibleLayer = Layer::Default;
    polygon->InvisibleLayer = Layer::Invisible;
    polygon->PolygonPlane = &s.CreateObject("Plane", &hintObject->transform())->transform();
    polygon->PolygonLines = &s.CreateObject("Lines", &hintObject->transform())->transform();
    polygon->PolygonNodes = &s.CreateObject("Nodes", &hintObject->transform())->transform();
    polygon->Line = {"HintLine", [](engine::Scene& scene, engine::Transform* parent) {
                       engine::GameObject* root = scene.CreateObject("HintLine", parent);
                       auto* line = root->AddComponent<common::COMP_Line>();
                       line->SpriteRenderer = root->AddComponent<engine::SpriteRenderer>();
                       return root;
                     }};
    polygon->Node = {"HintNode", [](engine::Scene& scene, engine::Transform* parent) {
                       engine::GameObject* root = scene.CreateObject("HintNode", parent);
                       root->AddComponent<engine::SpriteRenderer>();
                       return root;
                     }};
    board->HintPolygon = polygon;
    script->HintPolygon = polygon;
  }

  common::COMP_Label* MakeLabel(engine::Scene& s, const char* name, int layer) {
    engine::GameObject* go = s.CreateObject(name);
    go->SetLayer(layer);
    auto* label = go->AddComponent<common::COMP_Label>();
    label->TextMesh = go->AddComponent<engine::TextMesh>();
    label->LineWidth = 100.0f;
    return label;
  }

  /// Puts the chapter and level in play (and into the game data, as the level selection found
  /// them) and runs the scene's first frame: set-up and start.
  void Play(int chapterId, game::DTO_Level level) {
    AddToGame(chapterId, level);
    game::DTO_Chapter chapter;
    chapter.id = chapterId;
    Session::dto_Chapter = chapter;
    Session::dto_Level = std::move(level);
    Frames(1);
  }
  static void AddToGame(int chapterId, const game::DTO_Level& level) {
    if (!Session::DTO_GameFromXML) Session::DTO_GameFromXML = game::DTO_Game{};
    for (game::DTO_Chapter& chapter : Session::DTO_GameFromXML->Chapters) {
      if (chapter.id == chapterId) {
        chapter.Levels.push_back(level);
        return;
      }
    }
    game::DTO_Chapter chapter;
    chapter.id = chapterId;
    chapter.Levels.push_back(level);
    Session::DTO_GameFromXML->Chapters.push_back(std::move(chapter));
  }
  static game::DTO_Level LevelWithId(int id, game::DTO_Level level) {
    level.id = id;
    return level;
  }

  /// Builds the scene again with the sessions as they are, as the welcome scene's "continue" does.
  void Rebuild() {
    engine.LoadSceneNow("board", [this](engine::Scene& s) { BuildBoard(s); });
    script->BuyHintLocked = lockedFace;
    script->BuyHintUnlocked = unlockedFace;
  }

  game::DTO_Profile& Profile() { return *Session::dto_Progress.Profile; }
  /// Reads the progress file back into the session, as the next start-up would.
  game::DTO_Profile& ProfileOnDisk() {
    EXPECT_TRUE(game::PersistentData::LoadProgressData(engine));
    return Profile();
  }

  /// The index of the one open dialog; -1 when none is, -2 when several are.
  int OpenDialog() const {
    int open = -1;
    for (int i = 0; i < kDialogCount; ++i) {
      if (controller->SceneDialogues[static_cast<std::size_t>(i)]->gameObject().layer() != kOverlay) continue;
      if (open != -1) return -2;
      open = i;
    }
    return open;
  }
  int PlaneLayer() const { return polygon->PolygonPlane->gameObject().layer(); }
  int LinesLayer() const { return polygon->PolygonLines->gameObject().layer(); }
  int NodesLayer() const { return polygon->PolygonNodes->gameObject().layer(); }
  void Send(const std::string& command, std::vector<std::string> args = {}) { script->ReceiveCommand(command, args); }
  /// Presses a key (SDL key name) in the next frame and runs that frame.
  void Press(const char* key) {
    keys->Key(engine.time().frameCount + 1, key);
    Frames(1);
  }

  /// Gives the main view a curtain, so a transition lasts until it has closed (set before SetUp).
  bool withCurtain = false;
  engine::ScriptedInput* keys = nullptr;
  common::COMP_View2D* view = nullptr;
  common::COMP_SceneController* controller = nullptr;
  game::SCRIPT_PlayLevel* script = nullptr;
  std::array<common::COMP_Button*, kHintButtonCount> hints{};
  common::COMP_Label* levelInfo = nullptr;
  std::array<engine::SpriteRenderer*, 4> medals{};
  common::COMP_Label* saveFailed = nullptr;
  game::GCOMP_SaveNotice* notice = nullptr;
  game::GCOMP_Polygon* polygon = nullptr;
  std::shared_ptr<engine::Sprite> lockedFace;
  std::shared_ptr<engine::Sprite> unlockedFace;
};

}  // namespace playtest
