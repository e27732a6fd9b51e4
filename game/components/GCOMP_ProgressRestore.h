// The error screen's way back when start-up stopped on the progress file: it names the file under
// the screen's text and, when a last good copy exists, puts it back on one key and runs start-up
// again. The unreadable file is kept aside, never deleted.
#pragma once

#include <string>
#include <string_view>

#include "engine/Component.h"
#include "engine/Object.h"

namespace engine {
class TextMesh;
}
namespace common {
class COMP_SceneController;
}

namespace game {

class GCOMP_ProgressRestore : public engine::Behaviour {
 public:
  /// Runs start-up again (a game reload) once the copy is back; without one the player is asked
  /// to restart.
  engine::Ref<common::COMP_SceneController> SceneController;
  /// The error screen's text; Setup appends the file's lines below it.
  engine::Ref<engine::TextMesh> ScreenText;

  /// The SDL key name that restores the copy.
  static constexpr std::string_view RestoreKey = "r";
  static constexpr std::string_view OfferLine = "Press R to restore the last good copy.";
  static constexpr std::string_view FailedLine = "The last good copy could not be restored.";
  static constexpr std::string_view RestartLine = "The last good copy is back. Please restart the application.";

  /// Names the progress file on the screen and, when there is a copy, offers it. True once set up;
  /// does nothing the second time.
  bool Setup();
  /// On the restore key, while offered: keeps the file aside, restores the copy and reloads the
  /// game, or says on the screen that it could not.
  void Update() override;

  /// Whether the key restores now (a copy exists and no restore has been tried).
  bool offersRestore() const { return _offersRestore; }
  /// The lines below the error screen's text: a blank line, the file, and the offer when there is
  /// a copy.
  static std::string Lines(const std::string& progressPath, bool offerRestore);

 private:
  void ReplaceOffer(std::string_view line);

  bool _isSetup = false;
  bool _offersRestore = false;
  // The screen's text before the offer line, so the outcome can take its place.
  std::string _textBeforeOffer;
};

}  // namespace game
