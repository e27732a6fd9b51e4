// Undo and redo in the level editor: its buttons and keys, which reach the board's history
// (GCOMP_LevelController; the editor's own operations are steps of it, GCOMP_LevelEditor).
#include "common/components/COMP_Button.h"
#include "common/components/COMP_Dialog.h"
#include "common/components/COMP_SceneController.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/render/SpriteRenderer.h"
#include "game/components/GCOMP_LevelController.h"
#include "game/scenes/SCRIPT_LevelEditor.h"
#include "game/shared/HistoryKeys.h"

namespace game {

namespace {
// Opacity of a button's face while it has nothing to undo or redo. The other three colour channels
// stay at 1 in both states.
constexpr float kDimmedAlpha = 0.35f;
}  // namespace

// Does nothing during a transition, while one of the scene's dialogs is open, or before the editor
// has started, so the board cannot change behind a question the player is answering. Without a
// scene controller the first two checks are skipped.
void SCRIPT_LevelEditor::DoUndo(bool redo) {
  common::COMP_SceneController* controller = SceneController.get();
  if (controller != nullptr) {
    if (controller->InTransition()) return;
    for (const engine::Ref<common::COMP_Dialog>& ref : controller->SceneDialogues) {
      if (const common::COMP_Dialog* dialog = ref.get(); dialog != nullptr && dialog->IsOpen()) return;
    }
  }
  GCOMP_LevelEditor* editor = LevelEditor.get();
  GCOMP_LevelController* board = editor != nullptr ? editor->LevelController.get() : nullptr;
  if (board == nullptr || !editor->IsStarted()) return;
  if (redo) {
    board->Redo();
  } else {
    board->Undo();
  }
  RefreshHistoryButtons();
}

// An editor that is missing or not yet started counts as having no history, so both buttons are
// then dimmed.
void SCRIPT_LevelEditor::RefreshHistoryButtons() {
  const GCOMP_LevelEditor* editor = LevelEditor.get();
  const GCOMP_LevelController* board = editor != nullptr && editor->IsStarted() ? editor->LevelController.get() : nullptr;
  common::COMP_SceneController* controller = SceneController.get();
  const auto show = [controller](common::COMP_Button* button, bool usable, int& shown) {
    // `shown` remembers the state last applied, 0 or 1, so the call made each frame touches a
    // button only when its state changes. A value other than these two makes the next call apply
    // the state.
    if (button == nullptr || shown == static_cast<int>(usable)) return;
    if (controller != nullptr) {
      if (usable) {
        controller->EnableOverlayObject(button);
      } else {
        controller->DisableOverlayObject(button, true);
      }
    }
    if (engine::SpriteRenderer* face = button->FaceSpriteRenderer.get()) {
      face->SetColor(engine::Color{1.0f, 1.0f, 1.0f, usable ? 1.0f : kDimmedAlpha});
    }
    shown = static_cast<int>(usable);
  };
  show(BTN_undo.get(), board != nullptr && board->CanUndo(), _undoShown);
  show(BTN_redo.get(), board != nullptr && board->CanRedo(), _redoShown);
}

engine::Routine SCRIPT_LevelEditor::WatchHistory() {
  for (;;) {
    // The key is handled before the refresh, so the buttons are checked again in the same frame.
    if (const char* command = HistoryCommandPressed(input())) ReceiveCommand(command, {});
    RefreshHistoryButtons();
    co_await engine::NextFrame{};
  }
}

}  // namespace game
