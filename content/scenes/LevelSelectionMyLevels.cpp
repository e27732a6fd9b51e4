// The level selection's "My levels" section: its title, the reasons of broken cards and the count of
// files left out, as the scene configures them. The script builds the section after the chapters.
#include "content/scenes/LevelSelection.h"

#include "content/Theme.h"
#include "engine/render/Material.h"
#include "game/scenes/SCRIPT_LevelSelection.h"

namespace content {

namespace {
// Game text ids (docs/text-ids.md).
constexpr int kMyLevelsTitle = 20;
constexpr int kMoreLevels = 80;
// One reason for each problem of MyLevels, from "cannot be read" to "has no nodes".
constexpr int kFirstProblem = 81;
constexpr int kProblems = 7;
}  // namespace

void ConfigureMyLevelsSection(game::SCRIPT_LevelSelection& script) {
  script.MyLevelsTitleTextId = kMyLevelsTitle;
  // Lavender: the player's own work reads apart from the game's chapters.
  script.MyLevelsTitleMaterial = engine::Material::Create(theme::kLavender);
  script.MyLevelsMoreTextId = kMoreLevels;
  script.MyLevelsProblemTextIds.clear();
  for (int i = 0; i < kProblems; ++i) script.MyLevelsProblemTextIds.push_back(kFirstProblem + i);
}

}  // namespace content
