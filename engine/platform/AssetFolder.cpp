/*
 * Finds the asset folder by testing candidates in order, those derived from the program's folder
 * before the extra ones, and taking the first that holds the marker file.
 */
#include "engine/platform/AssetFolder.h"

#include <SDL.h>

#include <filesystem>
#include <system_error>

namespace engine {

std::vector<std::string> AssetFolderCandidates(const std::string& programFolder, const std::vector<std::string>& extra) {
  std::vector<std::string> candidates;
  if (!programFolder.empty()) {
    const std::filesystem::path program(programFolder);
    candidates.push_back((program / "assets").string());
    // For /opt/game/bin this gives /opt/game/share/polylink. With a trailing separator parent_path
    // would only drop the separator, so ProgramFolder strips it.
    candidates.push_back((program.parent_path() / "share" / "polylink").lexically_normal().string());
  }
  for (const std::string& folder : extra) {
    if (!folder.empty()) candidates.push_back(folder);
  }
  return candidates;
}

std::string FindAssetFolder(const std::string& programFolder, const std::vector<std::string>& extra) {
  for (const std::string& folder : AssetFolderCandidates(programFolder, extra)) {
    // With an error code, a folder that can't be read counts as a miss instead of throwing.
    std::error_code ec;
    if (std::filesystem::is_regular_file(std::filesystem::path(folder) / kAssetMarker, ec)) return folder;
  }
  return {};
}

std::string ProgramFolder() {
  char* base = SDL_GetBasePath();
  if (base == nullptr) return {};
  std::string folder(base);
  SDL_free(base);
  while (folder.size() > 1 && (folder.back() == '/' || folder.back() == '\\')) folder.pop_back();
  return folder;
}

}  // namespace engine
