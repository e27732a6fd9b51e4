// Undo, redo and the fresh start of the play scene: the buttons and keys that reach the board's
// history (GCOMP_LevelController), and the restart behind its question.
#include "common/components/COMP_Button.h"
#include "common/components/COMP_Dialog.h"
#include "common/components/COMP_SceneController.h"
#include "common/devtools/DEV_Log.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/render/SpriteRenderer.h"
#include "game/components/GCOMP_LevelController.h"
#include "game/scenes/SCRIPT_PlayLevel.h"
#include "game/shared/HistoryKeys.h"

namespace game {

namespace {
constexpr const char* kSender = "SCRIPT_PlayLevel";
constexpr float kDimmedAlpha = 0.35f;
}  // namespace

bool SCRIPT_PlayLevel::AnyDialogOpen() const {
  const common::COMP_SceneController* controller = SceneController.get();
  if (controller == nullptr) return false;
  for (const engine::Ref<common::COMP_Dialog>& ref : controller->SceneDialogues) {
    if (const common::COMP_Dialog* dialog = ref.get(); dialog != nullptr && dialog->IsOpen()) return true;
  }
  return false;
}

void SCRIPT_PlayLevel::DoUndo(bool redo) {
  GCOMP_LevelController* board = LevelController.get();
  // A dialog is modal: the board behind it does not change, whatever key reaches the scene.
  if (board == nullptr || AnyDialogOpen()) return;
  const bool done = redo ? board->Redo() : board->Undo();
  if (!done) common::DEV_Log::Log(kSender, std::string("Nothing to ") + (redo ? "redo." : "undo."));
  RefreshHistoryButtons();
}

void SCRIPT_PlayLevel::DoRestart() {
  GCOMP_LevelController* board = LevelController.get();
  if (board == nullptr) return;
  // The attempt goes on: its medal (lowered by the hints bought) and the hints shown stay.
  board->RestartLevel();
  RefreshHistoryButtons();
}

void SCRIPT_PlayLevel::RefreshHistoryButtons() {
  const GCOMP_LevelController* board = LevelController.get();
  const bool canUndo = _isStarted && board != nullptr && board->CanUndo();
  const bool canRedo = _isStarted && board != nullptr && board->CanRedo();
  const auto show = [this](common::COMP_Button* button, bool usable, int& shown) {
    if (button == nullptr || shown == static_cast<int>(usable)) return;
    if (usable) {
      EnableButton(button);
    } else {
      DisableButton(button, true);
    }
    // A button with nothing to do stays in its place, dimmed.
    if (engine::SpriteRenderer* face = button->FaceSpriteRenderer.get()) {
      face->SetColor(engine::Color{1.0f, 1.0f, 1.0f, usable ? 1.0f : kDimmedAlpha});
    }
    shown = static_cast<int>(usable);
  };
  show(BTN_Undo.get(), canUndo, _undoShown);
  show(BTN_Redo.get(), canRedo, _redoShown);
}

engine::Routine SCRIPT_PlayLevel::WatchHistory() {
  for (;;) {
    if (const char* command = HistoryCommandPressed(input())) ReceiveCommand(command, {});
    RefreshHistoryButtons();
    co_await engine::NextFrame{};
  }
}

}  // namespace game
