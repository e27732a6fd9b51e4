/*
 * Adds the progress file's path to the error screen and lets one key press bring back a saved
 * copy. Setup decides whether the offer stands and keeps the text without it; Update waits for the
 * key, makes the single attempt and either reloads the game or swaps the offer for the outcome.
 * Until Setup has run, the key does nothing.
 */
#include "game/components/GCOMP_ProgressRestore.h"

#include <ctime>

#include "common/components/COMP_SceneController.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/render/TextMesh.h"
#include "game/constants/Settings.h"
#include "game/shared/PersistentData.h"

namespace game {

namespace {

std::tm LocalNow() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return local;
}

}  // namespace

std::string GCOMP_ProgressRestore::Lines(const std::string& progressPath, bool offerRestore) {
  // Plain ASCII in English: the game text may be what failed, and the screen's font is the default one.
  std::string lines = "\n\nProgress file: " + progressPath;
  if (offerRestore) lines.append("\n").append(OfferLine);
  return lines;
}

bool GCOMP_ProgressRestore::Setup() {
  if (_isSetup) return true;
  _isSetup = true;
  const engine::DataFolder& folder = engine().dataFolder();
  _offersRestore = PersistentData::HasProgressBackup(folder);
  if (engine::TextMesh* text = ScreenText.get()) {
    // Both texts start from the screen's original text, so this one has to be taken before
    // SetText; afterwards the path would appear in it twice.
    _textBeforeOffer = text->text() + Lines(Settings::ProgressDataFilePath(folder), false);
    text->SetText(text->text() + Lines(Settings::ProgressDataFilePath(folder), _offersRestore));
  }
  return true;
}

void GCOMP_ProgressRestore::Update() {
  if (!_offersRestore || !engine().input().KeyPressed(RestoreKey)) return;
  // One try: a second press while the reload runs, or after a failure, must not move more files.
  _offersRestore = false;
  std::string aside;
  // The local time is handed over with the request, and aside stays empty when no file was put
  // aside, which the log message below allows for.
  if (!PersistentData::RestoreProgressBackup(engine().dataFolder(), LocalNow(), &aside)) {
    engine::DebugLog("The last good copy of the progress file could not be restored.");
    ReplaceOffer(FailedLine);
    return;
  }
  engine::DebugLog("Restored the last good copy of the progress file" +
                   (aside.empty() ? std::string(".") : "; the unreadable file is kept as " + aside));
  // Without a controller nothing can reload the game from here, so the player is asked to restart.
  if (common::COMP_SceneController* controller = SceneController.get()) {
    controller->ReloadGame();
    return;
  }
  ReplaceOffer(RestartLine);
}

// Rebuilds the text from the stored version instead of appending, so the outcome stands exactly
// where the offer line was.
void GCOMP_ProgressRestore::ReplaceOffer(std::string_view line) {
  if (engine::TextMesh* text = ScreenText.get()) text->SetText(_textBeforeOffer + "\n" + std::string(line));
}

}  // namespace game
