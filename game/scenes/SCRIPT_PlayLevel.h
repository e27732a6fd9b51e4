// The script of the play-level scene: prepares the session for a new attempt, starts the board with
// the level in play (or resumes its quick save), runs the scene's commands (the win check, hints,
// the exit and quick-save dialogs), watches the refused-tap counters, and records a win, a quick
// save or the exit before it leaves the scene.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/abstracts/ABS_GameObjectBase.h"
#include "common/constants/Enums.h"
#include "common/interfaces/ISceneScript.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/render/RenderTypes.h"
#include "game/constants/Enums.h"
#include "game/records/DTO_Accomplishment.h"

namespace engine {
class Sprite;
class SpriteRenderer;
}  // namespace engine

namespace common {
class COMP_Button;
class COMP_Label;
class COMP_SceneController;
class COMP_View2D;
}  // namespace common

namespace game {

class DTO_Profile;
class DTO_QuickSave;
class GCOMP_Barrier;
class GCOMP_LevelController;
class GCOMP_Polygon;

class SCRIPT_PlayLevel : public common::ABS_GameObjectBase, public common::ISceneScript {
 public:
  // --- configuration (scene data) -----------------------------------------------------------------
  /// Dialogs, transitions and the switching of overlay buttons.
  engine::Ref<common::COMP_SceneController> SceneController;
  /// The target polygon the hints show; without it buying still lowers the medal.
  engine::Ref<GCOMP_Polygon> HintPolygon;
  /// The board; without it the level never starts.
  engine::Ref<GCOMP_LevelController> LevelController;
  /// Buy buttons send "buyhint" with "Plane", "Lines", "Nodes"; show buttons "showhint" likewise.
  engine::Ref<common::COMP_Button> BTN_BuyHintI;
  engine::Ref<common::COMP_Button> BTN_BuyHintII;
  engine::Ref<common::COMP_Button> BTN_BuyHintIII;
  engine::Ref<common::COMP_Button> BTN_ShowHintI;
  engine::Ref<common::COMP_Button> BTN_ShowHintII;
  engine::Ref<common::COMP_Button> BTN_ShowHintIII;
  /// Send "undo" and "redo"; each is disabled (dimmed) while there is nothing to undo or redo.
  engine::Ref<common::COMP_Button> BTN_Undo;
  engine::Ref<common::COMP_Button> BTN_Redo;
  /// "{chapter} - {level}"; may be absent.
  engine::Ref<common::COMP_Label> LBL_LevelInfo;
  /// The plate behind the level label: never narrower than it was built, and widened to a label
  /// whose widest line needs more (an editor level's own title); may be absent.
  engine::Ref<engine::SpriteRenderer> IMG_LevelInfoPlate;
  /// Room left between the label's widest line and each end of its plate.
  float LevelInfoPlateMargin = 0.3f;
  /// The earlier medal of the level: A for I, A and B for II, and so on up to all four for IV.
  engine::Ref<engine::SpriteRenderer> LevelMedalA;
  engine::Ref<engine::SpriteRenderer> LevelMedalB;
  engine::Ref<engine::SpriteRenderer> LevelMedalC;
  engine::Ref<engine::SpriteRenderer> LevelMedalD;
  /// Its main camera sizes the barrier and its theme colour colours it; without a camera the
  /// scene stays idle.
  engine::Ref<common::COMP_View2D> View2D;
  /// Seconds between two looks at the refused-tap counters.
  float InvalidAttemptsCheckInterval = 0.5f;
  engine::Ref<GCOMP_Barrier> Barrier;
  /// Faces of the buy buttons: locked until the hint before has been bought.
  std::shared_ptr<engine::Sprite> BuyHintLocked;
  std::shared_ptr<engine::Sprite> BuyHintUnlocked;
  /// Refused taps in a row (incompatible types, or a node with no connection left) after which
  /// the matching dialog explains the rule.
  int MaxIncompatibleAttempts = 3;
  int MaxFullConnectionAttempts = 3;
  float BarrierLineWidth = 0.1f;
  common::Layer BarrierVisibleLayer = common::Layer::Default;
  int BarrierOrderInLayer = 0;
  /// Where the scattered nodes stay while they spread out at the start (world units, the nodes'
  /// centres): the middle of the board that the interface leaves free at the start zoom. Empty (no
  /// width) when the interface leaves no room round the middle; then they spread as they will.
  engine::Rect ScatterArea{};
  /// Frames after the start during which the scatter keeps inside ScatterArea.
  int ScatterFrames = 0;
  /// Positions in the scene controller's dialog list; an index outside it opens nothing.
  int ExitDialogIndex = -1;
  int IncompatibleDialogIndex = -1;
  int FullConnectionsDialogIndex = -1;
  int AvailableConnectionsDialogIndex = -1;
  int ConnectionCollisionsDialogIndex = -1;
  int QuickSaveDialogIndex = -1;
  int TutorialDialogIndex = -1;
  /// The question before a fresh start; its accept sends "restart_accept".
  int RestartDialogIndex = -1;
  /// The game text that names the bonus chapter in the level label.
  common::GameTextGroup BonusLevelTextGroup = common::GameTextGroup::Label;
  int BonusLevelTextId = 0;
  /// The game text that names a level of the development tools chapter in the level label: the
  /// editor's template or a level read from an exported file, which has no title and no id yet.
  /// A level with a title of its own is labelled with the title.
  common::GameTextGroup DevelopmentLevelTextGroup = common::GameTextGroup::Title;
  int DevelopmentLevelTextId = 0;
  /// Label texts of a puzzle's level label; "{0}" becomes its share code.
  int PuzzleLevelTextId = 0;
  int DailyPuzzleLevelTextId = 0;
  // --- scene script -------------------------------------------------------------------------------
  /// Clears the attempt's session fields, builds the barrier, opens the tutorial on a first play,
  /// writes the level label and starts the refused-tap watch, the undo keys and the keys (Esc,
  /// Enter). Once only; false (and the scene stays idle) without the view's main camera.
  bool Setup() override;
  /// Esc with no dialog open opens the exit dialog, also once the frame step is off.
  void OnEscape() override;
  /// Case-insensitive: "checkwin", "showhint", "buyhint", "openexitdialog", "exit_accept",
  /// "openquicksavedialog", "quicksave_accept", "opentutorialdialog", "undo", "redo" (both also
  /// Ctrl+Z, Ctrl+Y and Ctrl+Shift+Z; nothing while a dialog is open), "openrestartdialog",
  /// "restart_accept". Dropped during a transition.
  void ReceiveCommand(const std::string& command, const std::vector<std::string>& args) override;
  /// The first frame after set-up starts the level; the next switches this step off.
  void Update() override;

  // --- hints and medal ------------------------------------------------------------------------------
  /// Lowers the attempt's medal to `accomplishmentLevel`; a higher or equal one changes nothing.
  static void SetAccomplishmentLevel(AccomplishmentLevel accomplishmentLevel);
  /// Flips one piece of the hint polygon (None does nothing).
  void ToggleHint(HintType hintType);
  /// Sets the six hint buttons from the attempt's medal: what can be bought next, what was bought.
  void RefreshHintButtons();
  /// The medal of the first record for the level that holds one of I to IV; None without one. A
  /// record with any other number is ignored with a log line.
  /// One of the player's own levels is found by its polygon id (`ownLevel`) instead of its id.
  static AccomplishmentLevel GetLevelAccomplishment(int chapterId, int levelId,
                                                    const std::vector<DTO_Accomplishment>& accomplishments,
                                                    const std::optional<std::string>& ownLevel = std::nullopt);
  /// "Ⅰ" to "Ⅻ" (U+2160 to U+216B) for 1 to 12, "-" for anything else.
  static std::string GetRomanNumeral(int i);
  /// The widest the level label's plate may be (world units) on the screen's shape: a label that
  /// needs more is drawn smaller to fit on it, a plate built wider narrows to it (a portrait window,
  /// the label between buttons). 0: no limit, the plate widens to the label. Fits the label now.
  void SetLevelInfoWidthLimit(float width);

  // --- read by tests and the scene ------------------------------------------------------------------
  bool IsSetup() const { return _isSetup; }
  bool IsStarted() const { return _isStarted; }
  bool ShowPolygonPlane() const { return _showPolygonPlane; }
  bool ShowPolygonLines() const { return _showPolygonLines; }
  bool ShowPolygonNodes() const { return _showPolygonNodes; }

 private:
  /// Ids of the session's chapter and level in play (0 when absent).
  static int ChapterInPlay();
  static int LevelInPlay();
  /// The polygon id of the level in play when it is one of the player's own (an exported level in
  /// the development tools chapter), by which its medal is kept; nothing otherwise.
  static std::optional<std::string> OwnLevelInPlay();
  /// False for a level of the development tools chapter (a level file's): a quick save names its
  /// level by chapter and id, which the game data does not hold for those.
  static bool QuickSaveOffered();

  // Commands and dialogs.
  void StartPlaying();
  /// Puts every node but the one the player holds back inside ScatterArea, stopping it there.
  void ConfineScatter();
  void DoCheckWin();
  void DoExit();
  void OpenDialog(int index);
  void DoOpenExitDialog() { OpenDialog(ExitDialogIndex); }
  void DoOpenIncompatibleDialog() { OpenDialog(IncompatibleDialogIndex); }
  void DoOpenFullConnectionsDialog() { OpenDialog(FullConnectionsDialogIndex); }
  void DoOpenAvailableConnectionsDialog() { OpenDialog(AvailableConnectionsDialogIndex); }
  void DoOpenConnectionCollisionsDialog() { OpenDialog(ConnectionCollisionsDialogIndex); }
  void DoOpenQuickSaveDialog() { OpenDialog(QuickSaveDialogIndex); }
  void DoOpenTutorialDialog() { OpenDialog(TutorialDialogIndex); }
  void DoOpenRestartDialog() { OpenDialog(RestartDialogIndex); }
  /// Undo or redo on the board; nothing while a dialog is open.
  void DoUndo(bool redo);
  /// The level's fresh start: a new scatter, the attempt's medal and bought hints kept.
  void DoRestart();
  bool AnyDialogOpen() const;
  /// Every frame: the undo keys and the undo and redo buttons' state.
  engine::Routine WatchHistory();
  void RefreshHistoryButtons();
  void SetLevelInfo(int chapterId, int levelId, AccomplishmentLevel accomplishmentLevel);
  void SetupBarrier();
  engine::Routine CheckInvalidAttempts();
  void DisableButton(common::COMP_Button* button, bool stayVisible);
  void EnableButton(common::COMP_Button* button);

  // Hints and medal.
  void DoBuyHint(const std::vector<std::string>& args);
  void DoToggleHint(const std::vector<std::string>& args);
  void SetMedalDisplay(AccomplishmentLevel accomplishmentLevel);
  void FitLevelInfoPlate(common::COMP_Label& label);

  // What a win writes.
  void DoCompleteLevel();
  void UpdateGameCompletion();
  void UpdateAchieverTitles();
  void SaveProgress();

  // The quick save.
  void DoQuickSave();
  /// Empties the profile's quick save when it is the level in play's (a waiting save of another
  /// level, which --level or --level-file can open past, stays for that level).
  static void DropQuickSaveOfLevelInPlay(DTO_Profile& profile);
  /// The profile's quick save when it is waiting and belongs to the level in play; a waiting one
  /// whose level has left the game data is dropped.
  const DTO_QuickSave* QuickSaveToResume();

  /// The level label plate's width as built; below 0 until the label is first written.
  float _levelInfoPlateWidth = -1.0f;
  float _levelInfoWidthLimit = 0.0f;
  /// The level label's height in its anchor as built (it is moved to keep its middle when drawn
  /// smaller); nothing until the label is first written.
  std::optional<float> _levelInfoLabelY;
  bool _showPolygonPlane = false;
  bool _showPolygonLines = false;
  bool _showPolygonNodes = false;
  bool _isSetup = false;
  bool _isStarted = false;
  int _confineFrames = 0;
  engine::RoutineHandle _invalidAttemptsRoutine;
  engine::RoutineHandle _historyRoutine;
  // What the undo and redo buttons show; unknown (-1) until first set.
  int _undoShown = -1;
  int _redoShown = -1;
};

}  // namespace game
