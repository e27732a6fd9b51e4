// A dialog of the game text: its plate, its label, its sounds and its buttons, sized in world units
// (a container's default unit is Percent, which would make a 6-unit dialog 6 screens wide). The
// dialog is added to the scene controller's dialogs and to the overlay's set-up list.
#pragma once

#include <optional>
#include <string>

#include "common/components/COMP_Container.h"
#include "common/constants/Enums.h"
#include "content/TextIds.h"
#include "content/parts/Button.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/render/RenderTypes.h"

namespace common {
class COMP_Button;
class COMP_Dialog;
class COMP_SceneController;
}  // namespace common

namespace content {

struct DialogDef {
  /// The scene script's field for it ("DLG_Exit"); its buttons are "<name>/Accept" and so on.
  std::string name;
  /// The controller lists it among SceneDialogues (its index is the list position) and enables its
  /// buttons; the overlay list sets it up.
  common::COMP_SceneController* controller = nullptr;
  OverlayList* setUpBy = nullptr;
  /// Receives the responses (usually the scene script).
  engine::Ref<common::ABS_GameObjectBase> listener;
  /// The text, one page per version in the player's language.
  int textId = 0;
  common::GameTextGroup textGroup = common::GameTextGroup::Dialog;
  /// World units; the height follows the text.
  float width = 6.0f;
  /// A window too narrow for `width` narrows the dialog (its text wraps shorter) to this at the
  /// least, then draws it smaller: 0 takes room for the accept and refuse buttons a gap apart;
  /// a dialog with a wider row of its own answers gives that row's width.
  float narrowestWidth = 0.0f;
  common::ContainerAlignment alignment = common::ContainerAlignment::Center;
  /// Commands the accept, refuse and close buttons hand to the listener (none only closes).
  std::optional<std::string> acceptResponse;
  std::optional<std::string> refuseResponse;
  std::optional<std::string> closeResponse;
  /// Button captions (Button text ids): Yes / No by default; a message takes OK.
  int acceptCaption = text::kYesCaption;
  int refuseCaption = text::kNoCaption;
  bool refuse = true;
  bool close = true;
  /// Page buttons and number, for texts of several pages.
  bool pages = false;
  /// Opens locked, with an unlock button over the accept one.
  bool locked = false;
  int linesPerPage = 0;
  float verticalSeparation = 0.3f;
  engine::TextAlignment buttonsAlignment = engine::TextAlignment::Center;
  int order = theme::kDialogOrder;
};

/// What AddDialog made, for the builder to link.
struct Dialog {
  common::COMP_Dialog* dialog = nullptr;
  /// Its index in the controller's SceneDialogues (-1 without a controller).
  int index = -1;
};

Dialog AddDialog(engine::Scene& scene, const DialogDef& def);

}  // namespace content
