// Lookups of the common layer: the strings of a game text in a language, and the filling of a
// text's "{0}".
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "common/constants/Enums.h"

namespace common {

class Methods {
 public:
  /// The texts of `textId` in `textGroup` for `language`, from the session's game text: every
  /// version in that exact language of every text with that id, in file order. Never empty: one
  /// empty string when nothing matches (there is no fallback to another language). Callers that
  /// show one string take the first; a dialog takes them all as pages.
  static std::vector<std::string> GetText(GameTextGroup textGroup, int textId, Language language);
  /// `text` with every "{0}" in it replaced by `value`, left to right; a "{0}" that `value` itself
  /// holds stays as it is. A text without one comes back unchanged.
  static std::string FillPlaceholder(std::string text, std::string_view value);
};

}  // namespace common
