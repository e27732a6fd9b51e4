// The player's profile: medals per level, achievement counters, titles, quick save and options.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "game/records/DTO_Accomplishment.h"
#include "game/records/DTO_Achievement.h"
#include "game/records/DTO_Options.h"
#include "game/records/DTO_QuickSave.h"

namespace game {

class DTO_Profile {
 public:
  /// The template sets "Player"; nothing else reads it.
  std::optional<std::string> Name;
  /// Name of a Language value ("en", "es", "zh").
  std::optional<std::string> Language;
  /// The tutorial is still to be shown.
  bool ShowTutorial = false;
  /// Titles earned on the bonus chapter.
  bool Achiever = false;
  bool TopAchiever = false;
  /// The game end chapter has been completed once.
  bool GameCompleted = false;
  /// Profile id (XML attribute).
  int id = 0;
  /// Best medal per level, at most one entry per (chapter, level).
  std::vector<DTO_Accomplishment> Accomplishments;
  /// Counters of the current game; a new game empties them.
  std::vector<DTO_Achievement> Achievements;
  /// Counters over all games; never emptied.
  std::vector<DTO_Achievement> CumulativeAchievements;
  std::optional<DTO_QuickSave> QuickSave;
  std::optional<DTO_Options> Options;

  bool operator==(const DTO_Profile&) const = default;

  template <class V, class Self>
  static void XmlFields(V& v, Self& r) {
    v.Attribute("id", r.id);
    v.Element("Name", r.Name);
    v.Element("Language", r.Language);
    v.Element("ShowTutorial", r.ShowTutorial);
    v.Element("Achiever", r.Achiever);
    v.Element("TopAchiever", r.TopAchiever);
    v.Element("GameCompleted", r.GameCompleted);
    v.List("Accomplishments", "Accomplishment", r.Accomplishments);
    v.List("Achievements", "Achievement", r.Achievements);
    v.List("CumulativeAchievements", "Achievement", r.CumulativeAchievements);
    v.Element("QuickSave", r.QuickSave);
    v.Element("Options", r.Options);
  }
};

}  // namespace game
