// A language the game text offers: its name ("en") and display name.
#pragma once

#include <optional>
#include <string>

namespace common {

class DTO_Language {
 public:
  /// The language's name (XML attribute).
  std::optional<std::string> id;
  std::optional<std::string> Name;

  bool operator==(const DTO_Language&) const = default;

  template <class V, class Self>
  static void XmlFields(V& v, Self& r) {
    v.Attribute("id", r.id);
    v.Element("Name", r.Name);
  }
};

}  // namespace common
