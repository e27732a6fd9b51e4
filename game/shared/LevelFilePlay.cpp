// Playing an exported level: kept apart from the reader, which the fuzz targets build on its own.
#include <optional>
#include <string>
#include <utility>

#include "game/shared/LevelFile.h"
#include "game/shared/Methods.h"
#include "game/shared/Session.h"

namespace game {

bool LevelFile::PutInPlay(const DTO_Level& level, std::string& reason) {
  Session::dto_Game = Session::DTO_GameFromXML;
  std::optional<DTO_Chapter> chapter = Methods::GetChapter(Session::dto_Game, Session::DevelopmentToolsChapterId);
  if (!chapter) {
    reason = "the game has no chapter " + std::to_string(Session::DevelopmentToolsChapterId) + " to play it in";
    return false;
  }
  Session::dto_Chapter = std::move(chapter);
  Session::dto_Level = level;
  return true;
}

}  // namespace game
