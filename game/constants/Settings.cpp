/*
 * Builds the progress file's path from the given data folder.
 */
#include "game/constants/Settings.h"

#include "engine/Files.h"

namespace game {

std::string Settings::ProgressDataFilePath(const engine::DataFolder& folder) { return folder.Join(SaveFileName); }

}  // namespace game
