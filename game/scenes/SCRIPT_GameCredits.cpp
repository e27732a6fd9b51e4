/*
 * Setup changes nothing and hands back the stored flag.
 */
#include "game/scenes/SCRIPT_GameCredits.h"

namespace game {

bool SCRIPT_GameCredits::Setup() { return _isSetup; }

}  // namespace game
