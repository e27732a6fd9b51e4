// The notice of a failed save (GCOMP_SaveNotice): a coral message on a dark plate, pinned to a
// screen edge where the scene has room, above the dialogs, touching nothing. Every scene in which
// a save can fail, or that a failed save leads to, shows one.
#pragma once

#include "common/components/COMP_Container.h"
#include "content/TextIds.h"
#include "content/Theme.h"
#include "content/parts/Button.h"
#include "engine/Math.h"

namespace common {
class COMP_SceneController;
}
namespace engine {
class Camera;
}
namespace game {
class GCOMP_SaveNotice;
}

namespace content {

struct SaveNoticeDef {
  /// The overlay's list, which lays the message out.
  OverlayList* setUpBy = nullptr;
  /// The message waits while this controller runs a transition.
  common::COMP_SceneController* controller = nullptr;
  /// The overlay camera: on a screen narrower than `width` the lines shorten to fit it.
  engine::Camera* camera = nullptr;
  /// Where the message is pinned, as AddAnchor takes them: the plate's bottom edge stays at the
  /// bottom of an anchor two lines high, and a longer message grows it upwards.
  common::ContainerAlignment alignment = common::ContainerAlignment::BottomCenter;
  engine::Vec2 offset{0.0f, theme::kEdge};
  /// Overlay units a line may take; the plate is a little wider. Two lines fit its height.
  float width = 7.0f;
  /// On a screen too narrow for `width` (portrait), how much higher the plate stands: clear of
  /// the bottom edge's controls, which such a screen brings under the message.
  float narrowLift = 1.5f;
  /// The message's game text (Label group), "{0}" for the reason: by default the progress could
  /// not be saved; the play scene names the board instead (text::kQuickSaveFailedLabel).
  int messageTextId = text::kProgressSaveFailedLabel;
};

/// Makes "Save Notice" with the message "LBL_SaveFailed" and its plate.
game::GCOMP_SaveNotice* AddSaveNotice(engine::Scene& scene, const SaveNoticeDef& def);

}  // namespace content
