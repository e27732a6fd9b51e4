// Builds a figure from a short script of shapes and edits, the form in which the level plan
// describes each level, for example
//   wheel n=5 hub=U rim=PPPNN
//   art kind=tri rows="P.P.P/.U.U./N.N.N"; lock pairs=1-4
// Shapes are placed one after another and merge where nodes coincide; then every compatible pair
// at its required length is joined; then drop and lock edit those lines; last the figure is
// centred on its bounding box. Node ids are 1, 2, 3 ... in the order the shapes create them.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "levels/Figure.h"

namespace levels {

class FigureScript {
 public:
  /// The finished figure, or nothing with the first fault in error.
  static std::optional<Figure> Build(const std::string& script, float baseAngle, float baseSide, std::string& error);
  /// One line per shape and edit the scripts know, for the command's help text.
  static const char* Help();
};

/// Splits "name key=value key="quoted value"" into the name and its arguments.
bool ParseArguments(const std::string& text, std::string& name, std::map<std::string, std::string>& args,
                    std::string& error);

}  // namespace levels
