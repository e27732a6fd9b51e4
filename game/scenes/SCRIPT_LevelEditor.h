// The script of the level editor scene: checks its links, builds the barrier, fills the angle and
// side dropdowns, paints the node buttons in their nodes' colours, runs the editor's commands (also
// while a transition runs) and reports an export in the status line.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/abstracts/ABS_GameObjectBase.h"
#include "common/constants/Enums.h"
#include "common/interfaces/ISceneScript.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "game/components/GCOMP_LevelEditor.h"
#include "game/constants/Enums.h"

namespace engine {
class Material;
}

namespace common {
class COMP_Button;
class COMP_Dropdown;
class COMP_SceneController;
class COMP_TextLabel;
class COMP_View2D;
}  // namespace common

namespace game {

class GCOMP_Barrier;

class SCRIPT_LevelEditor : public common::ABS_GameObjectBase, public common::ISceneScript {
 public:
  // --- configuration (scene data) -----------------------------------------------------------------
  engine::Ref<common::COMP_SceneController> SceneController;
  /// Its main camera sizes the barrier; without one the set-up fails.
  engine::Ref<common::COMP_View2D> View2D;
  engine::Ref<GCOMP_LevelEditor> LevelEditor;
  engine::Ref<GCOMP_Barrier> Barrier;
  /// Position of the exit dialog in the controller's dialog list.
  int ExitDialogIndex = -1;
  /// Base angle choices, captions "<word>: <number>"; base side choices, captions "<number>".
  engine::Ref<common::COMP_Dropdown> DDL_Angle;
  engine::Ref<common::COMP_Dropdown> DDL_Length;
  /// The angle and side of the board in use (the captions of the last reset).
  engine::Ref<common::COMP_TextLabel> LBL_Angle;
  engine::Ref<common::COMP_TextLabel> LBL_Length;
  float BarrierLineWidth = 0.1f;
  /// The session's barrier material when not given.
  std::shared_ptr<engine::Material> BarrierMaterial;
  common::Layer BarrierVisibleLayer = common::Layer::Default;
  int BarrierOrderInLayer = 0;

  /// Where an export went, or why it failed, and what the level checks found; may be absent.
  engine::Ref<common::COMP_TextLabel> LBL_Status;
  /// The node buttons; their faces take the colours of the node each one adds.
  engine::Ref<common::COMP_Button> BTN_addwhitenode;
  engine::Ref<common::COMP_Button> BTN_addblacknode;
  engine::Ref<common::COMP_Button> BTN_addgraynode;
  /// Send "undo" and "redo"; dimmed and deaf while there is nothing to undo or redo.
  engine::Ref<common::COMP_Button> BTN_undo;
  engine::Ref<common::COMP_Button> BTN_redo;
  /// What the set-up offers in a dropdown that the scene gave no options, and which is chosen.
  std::vector<float> AngleOptions{36.0f, 45.0f, 60.0f, 72.0f, 90.0f, 108.0f, 120.0f};
  int AngleOptionIndex = 2;
  std::vector<float> LengthOptions{1.5f, 2.0f, 2.5f, 3.0f, 3.5f, 4.0f};
  int LengthOptionIndex = 1;
  /// The game text of the word in the angle captions.
  common::GameTextGroup AngleTextGroup = common::GameTextGroup::Label;
  int AngleTextId = 13;
  /// The status line's texts, in the player's language: the first step before any board, a reset
  /// refused for the lines on the board, an export written ("{0}" the polygon id, the files on the
  /// lines below), an export that failed ("{0}" why), the XML kept by a failed export ("{0}" its
  /// file), the heading of the checks' findings (one a line below it) and the count of findings
  /// not shown ("{0}").
  common::GameTextGroup StatusTextGroup = common::GameTextGroup::Label;
  int StartHintTextId = 30;
  int ResetRefusedTextId = 31;
  int ExportedTextId = 32;
  int ExportFailedTextId = 33;
  int XmlKeptTextId = 34;
  int FindingsTextId = 35;
  int MoreFindingsTextId = 36;

  /// The list of exported levels BTN_open opens (a dropdown without a caption of its own): choosing
  /// one sends "openlevel" with its caption and index. Optional.
  engine::Ref<common::COMP_Dropdown> DDL_open;
  /// Status texts of opening: a level opened ("{0}" its title or polygon id; the note below it says
  /// the export makes a new level), no level to open, a
  /// level that no longer reads ("{0}" its file, "{1}" why: one of OpenProblemTextIds, for each
  /// MyLevels::Problem from Unreadable to NoNodes).
  int OpenedTextId = 88;
  int OpenedNoteTextId = 91;
  int NothingToOpenTextId = 89;
  int OpenFailedTextId = 90;
  std::vector<int> OpenProblemTextIds{81, 82, 83, 84, 85, 86, 87};

  // --- scene script -------------------------------------------------------------------------------
  /// The link check: a log line for each required part that is missing.
  void Start() override;
  /// Closes the dialogs, builds the barrier, fills the dropdowns and paints the node buttons. Once
  /// only; false without the view's main camera.
  bool Setup() override;
  /// Case-insensitive: "getcode", "reset", "copyposx", "copyposy", "pasteposx", "pasteposy",
  /// "clearconstraints", "addwhitenode" (a Negative node), "addblacknode" (Positive),
  /// "addgraynode" (Neutral), "removenode", "freezeposx", "freezeposy", "togglestatic",
  /// "openexitdialog", "exit_accept", "open" (BTN_open), "openlevel" (the list's caption
  /// and index). Carried out during a transition too; others are ignored.
  /// "undo" and "redo" (also Ctrl+Z, Ctrl+Y, Ctrl+Shift+Z) take back and do again the editor's
  /// operations and the moves, joins and unjoins on its board; they alone do nothing during a
  /// transition or while a dialog is open.
  void ReceiveCommand(const std::string& command, const std::vector<std::string>& args) override;
  /// Esc with no dialog open opens the exit dialog, as the exit button does.
  void OnEscape() override;

  // --- parts of the commands, for the scene and tests ----------------------------------------------
  /// Clears the board (refused while it has lines), takes the angle and side from the dropdowns and
  /// starts the editor with them. False when nothing was started.
  bool ResetEditor();
  /// Exports the board and shows the outcome in the status line.
  GCOMP_LevelEditor::ExportResult Export();
  /// The number after the first ':' of an angle caption ("Angle: 60" -> 60), or nothing.
  static std::optional<float> ParseAngleCaption(std::string_view caption);
  /// The number of a side caption ("2.5" -> 2.5), or nothing.
  static std::optional<float> ParseLengthCaption(std::string_view caption);
  /// "<word>: <angle>", the colon ASCII in every language.
  static std::string AngleCaption(std::string_view word, float angle);
  /// The status line of an export in the player's language: the files or the failure, then what
  /// the checks found, one finding a line.
  std::string StatusText(const GCOMP_LevelEditor::ExportResult& result) const;
  /// The node type each node command adds; NodeType::Positive for "addblacknode".
  static NodeType NodeTypeOf(std::string_view command);
  bool IsSetup() const { return _isSetup; }
  /// Lists the exported levels that read (newest first) in DDL_open and opens it; the status line
  /// says so when there is none. False without a level to list.
  bool OpenLevelList();
  /// Opens the level listed at `index` in the last list on the board. False when it no longer reads.
  bool OpenListedLevel(int index);
  /// The files of the last list, in its order.
  const std::vector<std::string>& OpenablePaths() const { return _openPaths; }

 private:
  void SetupBarrier();
  void FillDropdowns();
  void PaintNodeButtons();
  void OpenExitDialog();
  void ShowStatus(const std::string& text);
  void DoUndo(bool redo);
  void RefreshHistoryButtons();
  /// Every frame: the undo keys and the undo and redo buttons' state.
  engine::Routine WatchHistory();
  /// The first version of a status text with "{0}" replaced by `value`.
  std::string StatusWords(int textId, const std::string& value = {}) const;

  bool _isSetup = false;
  std::vector<std::string> _openPaths;
  // What the undo and redo buttons show; unknown (-1) until first set.
  int _undoShown = -1;
  int _redoShown = -1;
};

}  // namespace game
