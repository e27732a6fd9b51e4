// Every visible text of the game in every language, one list per text group.
#pragma once

#include <vector>

#include "common/records/DTO_Language.h"
#include "common/records/DTO_Text.h"

namespace common {

class DTO_GameText {
 public:
  /// Carried; the lookup does not use it.
  std::vector<DTO_Language> Languages;
  std::vector<DTO_Text> Dialogues;
  std::vector<DTO_Text> Buttons;
  std::vector<DTO_Text> Tips;
  std::vector<DTO_Text> Praises;
  std::vector<DTO_Text> Titles;
  std::vector<DTO_Text> CreditTitles;
  std::vector<DTO_Text> Labels;

  bool operator==(const DTO_GameText&) const = default;

  template <class V, class Self>
  static void XmlFields(V& v, Self& r) {
    v.List("Languages", "Language", r.Languages);
    v.List("Dialogues", "Text", r.Dialogues);
    v.List("Buttons", "Text", r.Buttons);
    v.List("Tips", "Text", r.Tips);
    v.List("Praises", "Text", r.Praises);
    v.List("Titles", "Text", r.Titles);
    v.List("CreditTitles", "Text", r.CreditTitles);
    v.List("Labels", "Text", r.Labels);
  }
};

}  // namespace common
