// Set-up, the first frame, the command table, the dialogs, the refused-tap watch, the win check,
// the exit and the level label. Hints are in SCRIPT_PlayLevelHints.cpp, what a win or a quick save
// writes in SCRIPT_PlayLevelProgress.cpp.
#include "game/scenes/SCRIPT_PlayLevel.h"

#include <algorithm>
#include <optional>
#include <string>

#include "common/components/COMP_Button.h"
#include "common/components/COMP_Label.h"
#include "common/components/COMP_SceneController.h"
#include "common/components/COMP_View2D.h"
#include "common/devtools/DEV_Log.h"
#include "common/shared/Methods.h"
#include "common/shared/Session.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "game/components/GCOMP_Barrier.h"
#include "game/components/GCOMP_LevelController.h"
#include "game/shared/PersistentData.h"
#include "game/shared/Puzzles.h"
#include "game/shared/Session.h"

namespace game {

namespace {
constexpr const char* kSender = "SCRIPT_PlayLevel";
}  // namespace

int SCRIPT_PlayLevel::ChapterInPlay() { return Session::dto_Chapter ? Session::dto_Chapter->id : 0; }
int SCRIPT_PlayLevel::LevelInPlay() { return Session::dto_Level ? Session::dto_Level->id : 0; }
bool SCRIPT_PlayLevel::QuickSaveOffered() {
  return Session::DevelopmentToolsChapterId == 0 || ChapterInPlay() != Session::DevelopmentToolsChapterId;
}

std::optional<std::string> SCRIPT_PlayLevel::OwnLevelInPlay() {
  if (ChapterInPlay() != Session::DevelopmentToolsChapterId || !Session::dto_Level) return std::nullopt;
  const std::optional<std::string>& id = Session::dto_Level->PolygonId;
  if (!id || id->empty()) return std::nullopt;
  return id;
}

bool SCRIPT_PlayLevel::Setup() {
  if (_isSetup) return true;
  common::COMP_View2D* view = View2D.get();
  if (view == nullptr || !view->MainCamera) {
    common::DEV_Log::Log(kSender, "The view has no main camera; the level is not started.");
    return false;
  }

  Session::IncompatibleAttempts = 0;
  Session::FullConnectionAttempts = 0;
  Session::LevelAccomplishment = AccomplishmentLevel::IV;
  Session::LevelCompleted = false;
  Session::ChapterCompleted = false;
  Session::GameCompleted = false;
  Session::BonusCompleted = false;
  Session::PreviouslyCompletedLevel = false;

  SetupBarrier();
  if (common::COMP_SceneController* controller = SceneController.get()) controller->CloseAllDialogues();

  AccomplishmentLevel earlier = AccomplishmentLevel::None;
  if (DTO_Profile* profile = Session::dto_Progress.Profile ? &*Session::dto_Progress.Profile : nullptr) {
    if (profile->ShowTutorial) {
      DoOpenTutorialDialog();
      // Reaches the file with the next save.
      profile->ShowTutorial = false;
    }
    earlier = GetLevelAccomplishment(ChapterInPlay(), LevelInPlay(), profile->Accomplishments, OwnLevelInPlay());
  }
  if (earlier != AccomplishmentLevel::None) Session::PreviouslyCompletedLevel = true;
  SetLevelInfo(ChapterInPlay(), LevelInPlay(), earlier);
  // A level from a file (--level-file, My levels) is not in the game data, so a quick save of it
  // could not be brought back: it is not offered rather than dropped at the next continue.
  if (!QuickSaveOffered()) {
    if (engine::GameObject* button = scene().Find("BTN_QuickSave")) button->SetActive(false);
  }

  _invalidAttemptsRoutine = StartRoutine(CheckInvalidAttempts());
  _historyRoutine = StartRoutine(WatchHistory());
  _isSetup = true;
  return true;
}

void SCRIPT_PlayLevel::SetupBarrier() {
  GCOMP_Barrier* barrier = Barrier.get();
  if (barrier == nullptr) return;
  const engine::Camera& camera = *View2D->MainCamera;
  if (!barrier->SetupAroundView(camera.orthographicSize(), camera.aspect(), BarrierLineWidth,
                                common::LayerIndex(BarrierVisibleLayer), BarrierOrderInLayer, Session::BarrierMaterial,
                                View2D->BackgroundThemeColor())) {
    common::DEV_Log::Log(kSender, "The barrier could not be built.");
  }
}

void SCRIPT_PlayLevel::Update() {
  if (!_isSetup) return;
  if (!_isStarted) {
    StartPlaying();
    return;
  }
  if (_confineFrames > 0) {
    ConfineScatter();
    return;
  }
  // Nothing more to do each frame; the routines go on.
  SetEnabled(false);
}

void SCRIPT_PlayLevel::StartPlaying() {
  _isStarted = true;
  GCOMP_LevelController* board = LevelController.get();
  if (board == nullptr) {
    common::DEV_Log::Log(kSender, "There is no level controller; the level is not started.");
    return;
  }
  board->gameObject().SetActive(true);
  // Scripts and bug reports read which puzzle a run played.
  if (Puzzles::InPlay()) common::DEV_Log::Log("Puzzle " + Puzzles::CodeInPlay());
  const DTO_QuickSave* quickSave = QuickSaveToResume();
  board->StartLevel(Session::dto_Level ? &*Session::dto_Level : nullptr, quickSave, false);
  // A fresh board scatters from its middle; a resumed one stands where it was saved.
  if (quickSave == nullptr && ScatterArea.width > 0.0f && ScatterArea.height > 0.0f) _confineFrames = ScatterFrames;
  if (quickSave != nullptr) {
    if (IsMedal(quickSave->AccomplishmentLevel)) {
      SetAccomplishmentLevel(static_cast<AccomplishmentLevel>(quickSave->AccomplishmentLevel));
    } else {
      // No medal to cap the attempt with: the board resumes, the attempt starts at IV as any does.
      engine::DebugLog(std::string("(") + kSender + ") The quick save holds medal " +
                       std::to_string(quickSave->AccomplishmentLevel) + ", which is none of I to IV; it was dropped.");
    }
  }
  RefreshHintButtons();
}

void SCRIPT_PlayLevel::ReceiveCommand(const std::string& command, const std::vector<std::string>& args) {
  if (const common::COMP_SceneController* controller = SceneController.get(); controller && controller->InTransition()) {
    return;
  }
  const std::string word = ToLowerCommand(command);
  const bool aboutTheBoard = word == "checkwin" || word == "showhint" || word == "buyhint";
  if (aboutTheBoard && !_isStarted) {
    // Until the level starts there is no board to check and no medal to pay a hint with: an empty
    // board would answer Win.
    common::DEV_Log::Log(kSender, "\"" + word + "\" before the level has started; ignored.");
  } else if (word == "checkwin") {
    DoCheckWin();
  } else if (word == "showhint") {
    DoToggleHint(args);
  } else if (word == "buyhint") {
    DoBuyHint(args);
    RefreshHintButtons();
  } else if (word == "openexitdialog") {
    DoOpenExitDialog();
  } else if (word == "exit_accept") {
    DoExit();
  } else if (word == "openquicksavedialog") {
    if (QuickSaveOffered()) DoOpenQuickSaveDialog();
  } else if (word == "quicksave_accept") {
    if (QuickSaveOffered()) DoQuickSave();
  } else if (word == "opentutorialdialog") {
    DoOpenTutorialDialog();
  } else if (word == "undo" || word == "redo") {
    if (_isStarted) DoUndo(word == "redo");
  } else if (word == "openrestartdialog") {
    if (_isStarted) DoOpenRestartDialog();
  } else if (word == "restart_accept") {
    if (_isStarted) DoRestart();
  } else {
    LogNotExpectedCommand(command);
  }
}

void SCRIPT_PlayLevel::OpenDialog(int index) {
  if (common::COMP_SceneController* controller = SceneController.get()) controller->OpenDialog(index);
}

void SCRIPT_PlayLevel::DoCheckWin() {
  GCOMP_LevelController* board = LevelController.get();
  if (board == nullptr) return;
  // The board takes no input while the answer is worked out and acted on; it is switched on again
  // after the switch.
  board->SetInteractivity(false);
  switch (board->CheckWin()) {
    case CheckWinResponse::EmptyConnection:
      DoOpenAvailableConnectionsDialog();
      break;
    case CheckWinResponse::Collision:
      DoOpenConnectionCollisionsDialog();
      break;
    case CheckWinResponse::Win:
      // The order matters: this sets the session's completion flags, the next two calls turn them
      // into profile flags, and SaveProgress writes the profile. The transition is asked for last,
      // once the result is recorded.
      DoCompleteLevel();
      UpdateGameCompletion();
      UpdateAchieverTitles();
      SaveProgress();
      if (common::COMP_SceneController* controller = SceneController.get()) {
        controller->TransitionToScene(common::GameScenes::SCN_LevelCompletion);
      }
      break;
  }
  board->SetInteractivity(true);
}

engine::Routine SCRIPT_PlayLevel::CheckInvalidAttempts() {
  while (true) {
    if (Session::IncompatibleAttempts >= MaxIncompatibleAttempts) {
      // Reset before the dialog opens, so the next one needs a full new count. With the defaults
      // it appears at most about half a second after the third refused tap.
      Session::IncompatibleAttempts = 0;
      DoOpenIncompatibleDialog();
    }
    // Checked second, so when both are due this dialog replaces the other.
    if (Session::FullConnectionAttempts >= MaxFullConnectionAttempts) {
      Session::FullConnectionAttempts = 0;
      DoOpenFullConnectionsDialog();
    }
    co_await engine::WaitSeconds{InvalidAttemptsCheckInterval};
  }
}

void SCRIPT_PlayLevel::OnEscape() {
  // Through the command table, so the key is dropped during a transition like a tap is; also once
  // this script's frame step is off.
  if (_isSetup) ReceiveCommand("openexitdialog", {});
}

void SCRIPT_PlayLevel::DoExit() {
  if (Session::dto_Progress.Profile) DropQuickSaveOfLevelInPlay(*Session::dto_Progress.Profile);
  Session::dto_Game = DTO_Game{};
  Session::dto_Chapter = DTO_Chapter{};
  Session::dto_Level = DTO_Level{};
  if (PersistentData::SaveProgressData(engine())) PersistentData::LoadProgressData(engine());
  if (common::COMP_SceneController* controller = SceneController.get()) {
    controller->TransitionToScene(common::GameScenes::SCN_LevelSelection);
  }
}

void SCRIPT_PlayLevel::SetLevelInfo(int chapterId, int levelId, AccomplishmentLevel accomplishmentLevel) {
  if (common::COMP_Label* label = LBL_LevelInfo.get()) {
    const common::Language language = common::Session::GameLanguage;
    std::string text;
    if (chapterId == Puzzles::ChapterId) {
      // The share code, so a friend can be handed the same puzzle.
      text = common::Methods::GetText(common::GameTextGroup::Label, Puzzles::DailyInPlay() ? DailyPuzzleLevelTextId : PuzzleLevelTextId,
                                      language).front();
      const std::string code = Puzzles::CodeInPlay();
      if (const std::size_t at = text.find("{0}"); at != std::string::npos) {
        text.replace(at, 3, code);
      } else {
        text += " " + code;
      }
    } else if (chapterId == Session::DevelopmentToolsChapterId && Session::DevelopmentToolsChapterId != 0) {
      // Not a chapter the player can choose: its number would read as a regular chapter far beyond
      // the last one, and an exported level carries id 0 until its author numbers it.
      const std::optional<std::string>& title = Session::dto_Level ? Session::dto_Level->Title : std::nullopt;
      if (title && !title->empty()) {
        text = *title;
      } else {
        text = common::Methods::GetText(DevelopmentLevelTextGroup, DevelopmentLevelTextId, language).front() + " - " +
               std::to_string(levelId > 0 ? levelId : 1);
      }
    } else if (chapterId <= Session::IntroductionChapters) {
      text = GetRomanNumeral(chapterId) + " - " + std::to_string(levelId);
    } else if (chapterId == Session::BonusChapterId) {
      text = common::Methods::GetText(BonusLevelTextGroup, BonusLevelTextId, language).front() + " - " + std::to_string(levelId);
    } else {
      text = std::to_string(chapterId - Session::IntroductionChapters) + " - " + std::to_string(levelId);
    }
    label->SetText(text);
    FitLevelInfoPlate(*label);
  }
  SetMedalDisplay(accomplishmentLevel);
}

void SCRIPT_PlayLevel::FitLevelInfoPlate(common::COMP_Label& label) {
  engine::SpriteRenderer* plate = IMG_LevelInfoPlate.get();
  const engine::TextMesh* mesh = label.TextMesh.get();
  if (plate == nullptr || mesh == nullptr || !plate->size()) return;
  if (_levelInfoPlateWidth < 0.0f) _levelInfoPlateWidth = plate->size()->x;
  const float textWidth = mesh->MeasureWidth(mesh->text());
  float width = std::max(_levelInfoPlateWidth, textWidth + 2.0f * LevelInfoPlateMargin);
  float scale = 1.0f;
  if (_levelInfoWidthLimit > 0.0f && width > _levelInfoWidthLimit) {
    width = _levelInfoWidthLimit;
    const float room = width - 2.0f * LevelInfoPlateMargin;
    if (textWidth > room && textWidth > 0.0f) scale = std::max(room, 0.0f) / textWidth;
  }
  // Drawn smaller about the middle of its line, so it stays in the middle of the plate.
  engine::Transform& t = label.transform();
  if (_levelInfoLabelY == std::nullopt) _levelInfoLabelY = t.localPosition().y;
  const engine::Rect bounds = mesh->localBounds();
  const float middle = bounds.y + bounds.height / 2.0f;
  const engine::Vec3 at = t.localPosition();
  t.SetLocalPosition(engine::Vec3(at.x, *_levelInfoLabelY + middle * (1.0f - scale), at.z));
  t.SetLocalScale(engine::Vec3(scale, scale, 1.0f));
  plate->SetSize(engine::Vec2(width, plate->size()->y));
}

void SCRIPT_PlayLevel::SetLevelInfoWidthLimit(float width) {
  _levelInfoWidthLimit = std::max(width, 0.0f);
  if (common::COMP_Label* label = LBL_LevelInfo.get(); label != nullptr && _levelInfoPlateWidth >= 0.0f) FitLevelInfoPlate(*label);
}

std::string SCRIPT_PlayLevel::GetRomanNumeral(int i) {
  // The block's run of consecutive numerals ends at twelve; the next character, U+216C, is the
  // sign for fifty.
  if (i < 1 || i > 12) return "-";
  // U+2160 + (i - 1) in UTF-8: E2 85 A0 to E2 85 AB.
  std::string numeral = "\xE2\x85";
  // For 4 the last byte is A0 + 3 = A3, which is U+2163, the sign for four.
  numeral.push_back(static_cast<char>(0xA0 + (i - 1)));
  return numeral;
}

// RefreshHintButtons passes true for a hint that is not for sale yet and false for a button that
// should vanish. Without a scene controller the button stays as it is.
void SCRIPT_PlayLevel::DisableButton(common::COMP_Button* button, bool stayVisible) {
  if (common::COMP_SceneController* controller = SceneController.get()) controller->DisableOverlayObject(button, stayVisible);
}

void SCRIPT_PlayLevel::EnableButton(common::COMP_Button* button) {
  if (common::COMP_SceneController* controller = SceneController.get()) controller->EnableOverlayObject(button);
}

}  // namespace game
