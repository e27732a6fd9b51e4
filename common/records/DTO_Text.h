// One text of the game text: an id within its group and its versions per language.
#pragma once

#include <vector>

#include "common/records/DTO_Version.h"

namespace common {

class DTO_Text {
 public:
  /// Meant to be unique within its group (XML attribute).
  int id = 0;
  std::vector<DTO_Version> Versions;

  bool operator==(const DTO_Text&) const = default;

  template <class V, class Self>
  static void XmlFields(V& v, Self& r) {
    v.Attribute("id", r.id);
    v.List("Versions", "Version", r.Versions);
  }
};

}  // namespace common
