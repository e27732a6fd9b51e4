/*
 * Connects the level editor's buttons, dropdowns and status line to the editor component, which
 * does the work on the board. Setup needs the view's camera and prepares barrier, dropdowns and
 * button faces; from then on ReceiveCommand turns command words into calls. A reset reads angle
 * and side back from the dropdown captions as text, so the code that writes captions and the code
 * that parses them must agree on the format. An export goes from the editor's result through
 * StatusText into the status line, with its findings logged as well.
 */
#include "game/scenes/SCRIPT_LevelEditor.h"

#include <charconv>
#include <cmath>
#include <cstddef>
#include <utility>

#include "common/components/COMP_Button.h"
#include "common/components/COMP_Dropdown.h"
#include "common/components/COMP_SceneController.h"
#include "common/components/COMP_TextLabel.h"
#include "common/components/COMP_View2D.h"
#include "common/devtools/DEV_Log.h"
#include "common/helpers/XMLHelper.h"
#include "common/shared/Methods.h"
#include "common/shared/Session.h"
#include "engine/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "game/components/GCOMP_Barrier.h"
#include "game/shared/LevelExport.h"
#include "game/shared/Session.h"

namespace game {

namespace {
// The status line names this many findings and counts the rest.
constexpr std::size_t kFindingsShown = 3;

// Returns a view into the caller's text, so the result must not outlive it. Text made only of
// blanks comes back empty.
std::string_view Trim(std::string_view text) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

// Trimming comes first because the piece cut from "Angle: 60" still starts with a space. Empty or
// unreadable text gives nothing rather than 0, so callers can tell a bad caption from a number.
std::optional<float> ParseNumber(std::string_view text) {
  const std::string_view trimmed = Trim(text);
  if (trimmed.empty()) return std::nullopt;
  const std::optional<float> value = common::XMLHelper::ParseFloat(trimmed);
  // "NaN" and "INF" are numbers to the data files, never a board's angle or side.
  if (!value || !std::isfinite(*value)) return std::nullopt;
  return value;
}

// A list index as the dropdown sends it; -1 for anything else.
int ParseIndex(std::string_view text) {
  int value = -1;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be used up: "12" gives 12, while "12a", " 3", empty text and a number too
  // large for int give -1. "-4" does parse, as -4, so the caller has to test the sign.
  return error == std::errc() && end == text.data() + text.size() ? value : -1;
}

// The look of the node a node button adds: its orb's material and colour.
void PaintFace(common::COMP_Button* button, NodeType type) {
  // A missing button or a button without a face is passed over.
  engine::SpriteRenderer* face = button != nullptr ? button->FaceSpriteRenderer.get() : nullptr;
  if (face == nullptr) return;
  switch (type) {
    case NodeType::Positive:
      // Without a session material the face keeps the one it has, and still takes the colour.
      if (Session::NodePositiveMaterial) face->SetSharedMaterial(Session::NodePositiveMaterial);
      face->SetColor(Session::PositiveNodeColor);
      break;
    case NodeType::Negative:
      if (Session::NodeNegativeMaterial) face->SetSharedMaterial(Session::NodeNegativeMaterial);
      face->SetColor(Session::NegativeNodeColor);
      break;
    case NodeType::Neutral:
      if (Session::NodeNeutralMaterial) face->SetSharedMaterial(Session::NodeNeutralMaterial);
      face->SetColor(Session::NeutralNodeColor);
      break;
  }
}
}  // namespace

void SCRIPT_LevelEditor::Start() {
  const std::string& name = gameObject().name();
  // Only logs; the scene carries on, and code that uses these links later tests them again.
  const auto check = [&name](bool present, std::string_view field) {
    if (!present) {
      common::DEV_Log::Log(name + " : A required object is missing (" + std::string(field) +
                           "). Verify the links in the scene builder.");
    }
  };
  check(static_cast<bool>(LevelEditor), "LevelEditor");
  check(static_cast<bool>(DDL_Angle), "DDL_Angle");
  check(static_cast<bool>(DDL_Length), "DDL_Length");
  check(static_cast<bool>(LBL_Angle), "LBL_Angle");
  check(static_cast<bool>(LBL_Length), "LBL_Length");
}

bool SCRIPT_LevelEditor::Setup() {
  if (_isSetup) return true;
  const common::COMP_View2D* view = View2D.get();
  // Checked before anything is changed, so a failed call leaves no trace and Setup can be called
  // again. SetupBarrier relies on it too: it dereferences View2D and MainCamera without a test.
  if (view == nullptr || !view->MainCamera) return false;
  if (common::COMP_SceneController* controller = SceneController.get()) controller->CloseAllDialogues();
  SetupBarrier();
  FillDropdowns();
  PaintNodeButtons();
  // The board stays empty until the first reset; the author is told where to begin.
  ShowStatus(StatusWords(StartHintTextId));
  // Must be started once only, which the _isSetup test at the top ensures.
  StartRoutine(WatchHistory());
  _isSetup = true;
  return true;
}

// Takes the same path as the exit button's command, but only once the scene is set up.
void SCRIPT_LevelEditor::OnEscape() {
  if (_isSetup) ReceiveCommand("openexitdialog", {});
}

void SCRIPT_LevelEditor::SetupBarrier() {
  GCOMP_Barrier* barrier = Barrier.get();
  if (barrier == nullptr) return;
  const engine::Camera& camera = *View2D->MainCamera;
  // Orthographic size and aspect describe the visible area the barrier goes around. A material
  // from the scene data wins over the session's. A failure is logged and does not stop the set-up.
  if (!barrier->SetupAroundView(camera.orthographicSize(), camera.aspect(), BarrierLineWidth,
                                common::LayerIndex(BarrierVisibleLayer), BarrierOrderInLayer,
                                BarrierMaterial ? BarrierMaterial : Session::BarrierMaterial,
                                View2D->BackgroundThemeColor())) {
    common::DEV_Log::Log(gameObject().name(), "The barrier could not be built.");
  }
}

void SCRIPT_LevelEditor::FillDropdowns() {
  // Captions the scene wrote itself are kept; otherwise the word comes in the player's language.
  if (common::COMP_Dropdown* angles = DDL_Angle.get(); angles != nullptr && angles->Options.empty()) {
    const std::string word =
        common::Methods::GetText(AngleTextGroup, AngleTextId, common::Session::GameLanguage).front();
    std::vector<std::string> captions;
    // The captions carry the values: ResetEditor reads the chosen number back from this text, not
    // from AngleOptions. With the default options, index 2 preselects 60.
    for (const float angle : AngleOptions) captions.push_back(AngleCaption(word, angle));
    angles->SetOptions(std::move(captions), AngleOptionIndex);
  }
  if (common::COMP_Dropdown* lengths = DDL_Length.get(); lengths != nullptr && lengths->Options.empty()) {
    std::vector<std::string> captions;
    // Bare numbers, as ParseLengthCaption expects them. The default index 1 preselects a side of
    // 2.
    for (const float length : LengthOptions) captions.push_back(LevelExport::FormatFloat(length));
    lengths->SetOptions(std::move(captions), LengthOptionIndex);
  }
}

void SCRIPT_LevelEditor::PaintNodeButtons() {
  PaintFace(BTN_addwhitenode.get(), NodeTypeOf("addwhitenode"));
  PaintFace(BTN_addblacknode.get(), NodeTypeOf("addblacknode"));
  PaintFace(BTN_addgraynode.get(), NodeTypeOf("addgraynode"));
}

// Expects lower-case words. White means Negative here, and any word other than the white and gray
// ones gives Positive, so callers must make sure it is a node command first.
NodeType SCRIPT_LevelEditor::NodeTypeOf(std::string_view command) {
  if (command == "addwhitenode") return NodeType::Negative;
  if (command == "addgraynode") return NodeType::Neutral;
  return NodeType::Positive;
}

void SCRIPT_LevelEditor::ReceiveCommand(const std::string& command, const std::vector<std::string>& args) {
  // No transition check: the editor's commands are carried out while the curtains close too.
  const std::string word = ToLowerCommand(command);
  GCOMP_LevelEditor* editor = LevelEditor.get();
  if (word == "getcode") {
    Export();
  } else if (word == "reset") {
    ResetEditor();
  } else if (word == "undo" || word == "redo") {
    DoUndo(word == "redo");
  } else if (word == "openexitdialog") {
    OpenExitDialog();
  } else if (word == "open") {
    OpenLevelList();
  } else if (word == "openlevel") {
    // The list's caption, then its index.
    int index = -1;
    // Any other number of arguments leaves the index at -1, and the command is then ignored, as it
    // is for an index that does not parse.
    if (args.size() == 2) index = ParseIndex(args[1]);
    if (index >= 0) OpenListedLevel(index);
  } else if (word == "exit_accept") {
    if (common::COMP_SceneController* controller = SceneController.get()) {
      controller->TransitionToScene(common::GameScenes::SCN_Welcome);
    }
  } else if (editor == nullptr) {
    // The branches below dereference the editor, so a new command that needs it belongs after this
    // one. "getcode" and "reset" come earlier because their methods test for the editor
    // themselves.
    return;
  } else if (word == "copyposx") {
    editor->CopyPosX();
  } else if (word == "copyposy") {
    editor->CopyPosY();
  } else if (word == "pasteposx") {
    editor->PastePosX();
  } else if (word == "pasteposy") {
    editor->PastePosY();
  } else if (word == "clearconstraints") {
    editor->ClearConstraints();
  } else if (word == "addwhitenode" || word == "addblacknode" || word == "addgraynode") {
    editor->AddNode(NodeTypeOf(word));
  } else if (word == "removenode") {
    editor->RemoveActiveNode();
  } else if (word == "freezeposx") {
    editor->FreezePosX();
  } else if (word == "freezeposy") {
    editor->FreezePosY();
  } else if (word == "togglestatic") {
    editor->ToggleStatic();
  }
}

// The steps run in a fixed order: clear the board, copy the captions to the labels, parse them,
// start the editor. A refused clearing stops before the labels change, so they go on describing
// the board in use. A caption that doesn't parse stops after the nodes are gone, with StartEditor
// not called.
bool SCRIPT_LevelEditor::ResetEditor() {
  GCOMP_LevelEditor* editor = LevelEditor.get();
  if (editor == nullptr) return false;
  if (!editor->RemoveAllNodes()) {
    ShowStatus(StatusWords(ResetRefusedTextId));
    return false;
  }
  // A missing dropdown gives an empty caption, which fails to parse below and ends the reset with
  // a log line.
  const std::string angleCaption = DDL_Angle ? DDL_Angle->CaptionText() : std::string();
  const std::string lengthCaption = DDL_Length ? DDL_Length->CaptionText() : std::string();
  if (common::COMP_TextLabel* label = LBL_Angle.get()) label->SetText(angleCaption);
  if (common::COMP_TextLabel* label = LBL_Length.get()) label->SetText(lengthCaption);
  const std::optional<float> angle = ParseAngleCaption(angleCaption);
  if (!angle) {
    common::DEV_Log::Log(gameObject().name() + " : Failed to parse Angle value.");
    return false;
  }
  const std::optional<float> length = ParseLengthCaption(lengthCaption);
  if (!length) {
    common::DEV_Log::Log(gameObject().name() + " : Failed to parse Length value.");
    return false;
  }
  editor->StartEditor(*angle, *length);
  // Clears the start hint or whatever an earlier command left in the status line.
  ShowStatus({});
  // StartEditor's outcome is read from the editor's own state, so true means that it is really
  // running.
  return editor->IsStarted();
}

// Without an editor the caller gets a default-constructed result and the status line stays as it
// was. Otherwise all findings go to the log, while the status line names only the first few.
GCOMP_LevelEditor::ExportResult SCRIPT_LevelEditor::Export() {
  GCOMP_LevelEditor* editor = LevelEditor.get();
  if (editor == nullptr) return {};
  const GCOMP_LevelEditor::ExportResult result = editor->GenerateCode();
  for (const std::string& finding : result.findings) common::DEV_Log::Log(gameObject().name(), "Check: " + finding + ".");
  ShowStatus(StatusText(result));
  return result;
}

// Text without a colon is refused, so a bare "60" gives nothing. A second colon ends the number:
// "Angle: 60: x" gives 60. Without one, find returns npos and substr keeps the rest.
std::optional<float> SCRIPT_LevelEditor::ParseAngleCaption(std::string_view caption) {
  const std::size_t colon = caption.find(':');
  if (colon == std::string_view::npos) return std::nullopt;
  std::string_view piece = caption.substr(colon + 1);
  piece = piece.substr(0, piece.find(':'));
  return ParseNumber(piece);
}

std::optional<float> SCRIPT_LevelEditor::ParseLengthCaption(std::string_view caption) { return ParseNumber(caption); }

// Writes the colon that ParseAngleCaption looks for. The word itself must not contain one, since
// parsing starts at the first colon.
std::string SCRIPT_LevelEditor::AngleCaption(std::string_view word, float angle) {
  return std::string(word) + ": " + LevelExport::FormatFloat(angle);
}

std::string SCRIPT_LevelEditor::StatusText(const GCOMP_LevelEditor::ExportResult& result) const {
  std::string text;
  if (result.written) {
    text = StatusWords(ExportedTextId, result.polygonId) + "\n" + result.xmlPath + "\n" + result.svgPath;
  } else {
    text = StatusWords(ExportFailedTextId, result.error);
    // A failed export may still have left its XML file; a non-empty path is the sign of that, and
    // the author is told where it is.
    if (!result.xmlPath.empty()) text += "\n" + StatusWords(XmlKeptTextId, result.xmlPath);
  }
  if (!result.findings.empty()) {
    // One finding a line: a finding reads best whole.
    text += "\n" + StatusWords(FindingsTextId);
    for (std::size_t i = 0; i < result.findings.size() && i < kFindingsShown; ++i) text += "\n- " + result.findings[i];
    if (result.findings.size() > kFindingsShown) {
      // With 5 findings, three are listed and this line reports 2 more; with exactly 3 it does not
      // appear. The outer test keeps the subtraction from wrapping below zero.
      text += "\n" + StatusWords(MoreFindingsTextId, std::to_string(result.findings.size() - kFindingsShown));
    }
  }
  return text;
}

// Relies on GetText returning at least one version of the text, as front() of an empty list is
// undefined.
std::string SCRIPT_LevelEditor::StatusWords(int textId, const std::string& value) const {
  return common::Methods::FillPlaceholder(
      common::Methods::GetText(StatusTextGroup, textId, common::Session::GameLanguage).front(), value);
}

// ExitDialogIndex starts at -1, so the scene data has to supply the dialog's real position.
void SCRIPT_LevelEditor::OpenExitDialog() {
  if (common::COMP_SceneController* controller = SceneController.get()) controller->OpenDialog(ExitDialogIndex);
}

// Replaces the whole text, so a message of several lines has to be put together before the call;
// empty text blanks the line.
void SCRIPT_LevelEditor::ShowStatus(const std::string& text) {
  if (common::COMP_TextLabel* status = LBL_Status.get()) status->SetText(text);
}

}  // namespace game
