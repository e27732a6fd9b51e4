// Synthetic boards for the figures that grow with the number of nodes: a triangular lattice of
// nodes one base side apart, and as many of its edges as asked for (rows first, then the two
// diagonals), none crossing another, so a board built from it is a solved one.
#pragma once

#include <cmath>
#include <utility>
#include <vector>

#include "engine/Math.h"

namespace bench {

struct Lattice {
  std::vector<engine::Vec2> nodes;
  /// Indices into `nodes`, the smaller one first.
  std::vector<std::pair<int, int>> lines;

  Lattice(int columns, int rows, int maxLines, float side) {
    const float rowHeight = side * std::sqrt(3.0f) * 0.5f;
    for (int r = 0; r < rows; ++r) {
      for (int c = 0; c < columns; ++c) {
        const float x = side * (static_cast<float>(c) + ((r % 2) != 0 ? 0.5f : 0.0f)) - side * static_cast<float>(columns) * 0.5f;
        nodes.emplace_back(x, rowHeight * static_cast<float>(r) - rowHeight * static_cast<float>(rows) * 0.5f);
      }
    }
    const auto id = [columns](int r, int c) { return r * columns + c; };
    const auto add = [&](int a, int b) {
      if (static_cast<int>(lines.size()) < maxLines) lines.emplace_back(a, b);
    };
    for (int r = 0; r < rows; ++r) {
      for (int c = 0; c + 1 < columns; ++c) add(id(r, c), id(r, c + 1));
    }
    for (int r = 0; r + 1 < rows; ++r) {
      for (int c = 0; c < columns; ++c) add(id(r, c), id(r + 1, c));
    }
    for (int r = 0; r + 1 < rows; ++r) {
      for (int c = 0; c < columns; ++c) {
        const int other = (r % 2) == 0 ? c - 1 : c + 1;
        if (other >= 0 && other < columns) add(id(r, c), id(r + 1, other));
      }
    }
  }
};

}  // namespace bench
