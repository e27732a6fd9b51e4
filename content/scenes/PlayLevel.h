// The builder of the play-level scene and its dialogs (the board camera's framing of a level is
// content/parts/BoardFraming.h, which this brings).
#pragma once

#include <array>
#include <cstddef>
#include <vector>

#include "content/TextIds.h"
#include "content/parts/BoardFraming.h"
#include "content/parts/Dialog.h"
#include "game/scenes/SCRIPT_PlayLevel.h"

namespace engine {
class Scene;
}
namespace game {
class DTO_Level;
}

namespace content {

/// One of the play scene's dialogs: what the dialog part makes it from and the field of the play
/// script that keeps its index. The play tests make their dialogs from the same table.
struct PlayLevelDialog {
  /// Also the name replays reach its buttons by ("ExitDialog/Accept").
  const char* name;
  int game::SCRIPT_PlayLevel::*index;
  int textId;
  /// What the accept button sends (nullptr: it only closes), and its caption.
  const char* acceptResponse = nullptr;
  int acceptCaption = text::kYesCaption;
  /// A message after a check or refused taps: its OK button alone.
  bool message = false;
  /// The tutorial: pages of a few lines on a wider plate.
  bool pages = false;
};

/// In the order the scene controller holds them.
inline constexpr std::array kPlayLevelDialogs{
    PlayLevelDialog{"ExitDialog", &game::SCRIPT_PlayLevel::ExitDialogIndex, text::kExitLevelDialog, "exit_accept", text::kLeaveCaption},
    PlayLevelDialog{"QuickSaveDialog", &game::SCRIPT_PlayLevel::QuickSaveDialogIndex, text::kQuickSaveDialog, "quicksave_accept",
                    text::kSaveCaption},
    PlayLevelDialog{"IncompatibleDialog", &game::SCRIPT_PlayLevel::IncompatibleDialogIndex, text::kIncompatibleDialog, nullptr,
                    text::kOkCaption, true},
    PlayLevelDialog{"FullConnectionsDialog", &game::SCRIPT_PlayLevel::FullConnectionsDialogIndex, text::kFullConnectionsDialog,
                    nullptr, text::kOkCaption, true},
    PlayLevelDialog{"AvailableConnectionsDialog", &game::SCRIPT_PlayLevel::AvailableConnectionsDialogIndex,
                    text::kAvailableConnectionsDialog, nullptr, text::kOkCaption, true},
    PlayLevelDialog{"ConnectionCollisionsDialog", &game::SCRIPT_PlayLevel::ConnectionCollisionsDialogIndex,
                    text::kConnectionCollisionsDialog, nullptr, text::kOkCaption, true},
    PlayLevelDialog{"TutorialDialog", &game::SCRIPT_PlayLevel::TutorialDialogIndex, text::kTutorialDialog, nullptr,
                    text::kYesCaption, false, true},
    PlayLevelDialog{"RestartDialog", &game::SCRIPT_PlayLevel::RestartDialogIndex, text::kRestartDialog, "restart_accept",
                    text::kRestartCaption},
};

/// The place in kPlayLevelDialogs (and so the controller's index) of the dialog whose index the
/// script keeps in `field`; -1 for a field of no dialog.
constexpr int PlayLevelDialogIndex(int game::SCRIPT_PlayLevel::*field) {
  for (std::size_t i = 0; i < kPlayLevelDialogs.size(); ++i) {
    if (kPlayLevelDialogs[i].index == field) return static_cast<int>(i);
  }
  return -1;
}

/// The dialog part's definition of `dialog` on `base`, which brings the controller, the set-up
/// list and the listener.
DialogDef PlayLevelDialogDef(const PlayLevelDialog& dialog, DialogDef base);

/// Builds SCN_PlayLevel (build index 3) for the level in the session: the board under the main
/// view with its zoom slider, the barrier, the hint polygon, the check button and its highlight,
/// the six hint buttons, quick save and exit, undo, redo and restart, the level label with its
/// medals, and the eight dialogs of kPlayLevelDialogs.
void BuildPlayLevelScene(engine::Scene& scene);

}  // namespace content
