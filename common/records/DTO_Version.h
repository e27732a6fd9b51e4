// One text in one language.
#pragma once

#include <optional>
#include <string>

namespace common {

class DTO_Version {
 public:
  /// Name of a Language value (XML attribute); compared exactly, case included.
  std::optional<std::string> language;
  /// May hold line breaks.
  std::optional<std::string> Text;

  bool operator==(const DTO_Version&) const = default;

  template <class V, class Self>
  static void XmlFields(V& v, Self& r) {
    v.Attribute("language", r.language);
    v.Element("Text", r.Text);
  }
};

}  // namespace common
