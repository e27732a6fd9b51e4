/*
 * Finds the strings of a text id in the session's game text by group, then id, then exact language
 * name, and fills their placeholders.
 */
#include "common/shared/Methods.h"

#include <cstddef>

#include "common/shared/Session.h"

namespace common {

namespace {
// Points into the given text without copying, so the result is valid only while that text stays
// unchanged.
const std::vector<DTO_Text>* GroupList(const DTO_GameText& text, GameTextGroup group) {
  switch (group) {
    case GameTextGroup::Dialog: return &text.Dialogues;
    case GameTextGroup::Button: return &text.Buttons;
    case GameTextGroup::Tip: return &text.Tips;
    case GameTextGroup::Praise: return &text.Praises;
    case GameTextGroup::Title: return &text.Titles;
    case GameTextGroup::Label: return &text.Labels;
    case GameTextGroup::CreditTitle: return &text.CreditTitles;
  }
  return nullptr;
}
}  // namespace

std::vector<std::string> Methods::GetText(GameTextGroup textGroup, int textId, Language language) {
  std::vector<std::string> result;
  const std::vector<DTO_Text>* list = Session::dto_GameText ? GroupList(*Session::dto_GameText, textGroup) : nullptr;
  // An empty name skips the search; otherwise it would match versions whose language attribute is
  // present but empty.
  const std::string_view name = EnumName(language);
  if (list != nullptr && !name.empty()) {
    // Repeated ids all contribute, in file order.
    for (const DTO_Text& text : *list) {
      if (text.id != textId) continue;
      for (const DTO_Version& version : text.Versions) {
        // A matching version without Text still adds an empty string, so it keeps its place among
        // the pages.
        if (version.language && *version.language == name) result.push_back(version.Text.value_or(std::string()));
      }
    }
  }
  if (result.empty()) result.emplace_back();
  return result;
}

std::string Methods::FillPlaceholder(std::string text, std::string_view value) {
  constexpr std::string_view kPlaceholder = "{0}";
  // Resuming behind the inserted value keeps a value holding "{0}" from looping forever: "Chapter
  // {0}" with "12" matches at 8 and searches on from 10.
  for (std::size_t at = text.find(kPlaceholder); at != std::string::npos;
       at = text.find(kPlaceholder, at + value.size())) {
    text.replace(at, kPlaceholder.size(), value);
  }
  return text;
}

}  // namespace common
