// Where the game's own files are: beside the program in a build tree or a portable copy
// (PROGRAM_DIR/assets), or in the installed share folder (PROGRAM_DIR/../share/polylink, which
// `cmake --install` lays out), so an installed game works from any prefix.
#pragma once

#include <string>
#include <vector>

namespace engine {

/// The file whose presence marks a folder as the game's assets.
inline constexpr const char* kAssetMarker = "data/game/gamedata.xml";

/// The folders looked at for a program in `programFolder`, in order: its "assets", its
/// "../share/polylink", then `extra` (a compiled-in folder, for example).
std::vector<std::string> AssetFolderCandidates(const std::string& programFolder, const std::vector<std::string>& extra);

/// The first candidate that holds kAssetMarker; empty when none does.
std::string FindAssetFolder(const std::string& programFolder, const std::vector<std::string>& extra = {});

/// The folder of the running program (SDL_GetBasePath), with no trailing separator; empty when the
/// platform cannot tell.
std::string ProgramFolder();

}  // namespace engine
