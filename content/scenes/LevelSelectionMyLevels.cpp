// The level selection's "My levels" section: its title, the reasons of broken cards and the count of
// files left out, as the scene configures them. The script builds the section after the chapters.
#include "content/scenes/LevelSelection.h"

#include <array>

#include "content/TextIds.h"
#include "content/Theme.h"
#include "engine/render/Material.h"
#include "game/scenes/SCRIPT_LevelSelection.h"

namespace content {

namespace {
// One reason for each problem of MyLevels, from "cannot be read" to "has no nodes".
constexpr std::array kProblems{text::kUnreadableFileLabel, text::kTooLargeFileLabel, text::kNotXmlFileLabel,
                               text::kNoLevelFileLabel,    text::kBadValueFileLabel, text::kBadBoardFileLabel,
                               text::kNoNodesFileLabel};
}  // namespace

void ConfigureMyLevelsSection(game::SCRIPT_LevelSelection& script) {
  script.MyLevelsTitleTextId = text::kMyLevelsTitle;
  // Lavender: the player's own work reads apart from the game's chapters.
  script.MyLevelsTitleMaterial = engine::Material::Create(theme::kLavender);
  script.MyLevelsMoreTextId = text::kMoreLevelsLabel;
  script.MyLevelsProblemTextIds.clear();
  for (const text::TextId& problem : kProblems) script.MyLevelsProblemTextIds.push_back(problem);
}

}  // namespace content
