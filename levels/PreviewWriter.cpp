/*
 * Draws a level as SVG text. Both drawings first reduce the level to a Shape of points, unique
 * lines and filled triangles, then size a square view around the origin and write the parts from
 * back to front, since SVG paints later elements over earlier ones. Shape keeps board coordinates
 * with y up, so y is negated wherever a point is written.
 */
#include "levels/PreviewWriter.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <map>
#include <set>
#include <vector>

namespace levels {

namespace {

constexpr int kPixels = 256;
// Every preview shows at least this half-extent, so a two-node level does not fill its card.
constexpr double kMinHalfExtent = 3.0;
// Board units added beyond the farthest node centre; it must exceed the dot radius and half the
// line width, or the edge would cut them.
constexpr double kMargin = 0.9;
constexpr double kLineWidth = 0.32;
constexpr double kDotRadius = 0.42;
constexpr double kPlaneOpacity = 0.28;

// Writes three decimals and turns tiny values into plain 0, so that negating a y of 0 never prints
// "-0.000".
std::string Num(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.3f", std::fabs(v) < 5e-4 ? 0.0 : v);
  return buf;
}

// Points are indexed as the level's nodes are, and locked runs parallel to lines.
struct Shape {
  std::vector<double> x, y;            // board coordinates, y up
  std::vector<std::pair<size_t, size_t>> lines;
  std::vector<bool> locked;
  std::vector<std::array<size_t, 3>> triangles;
};

// Reduces connection lists, which name each line on both nodes, to one entry per line. Links to an
// unknown id or to the node itself are dropped. With a repeated id, links resolve to the first
// node that has it.
Shape ShapeOf(const LevelRecord& level) {
  Shape s;
  std::map<int, size_t> index;
  for (size_t i = 0; i < level.nodes.size(); ++i) {
    index.emplace(level.nodes[i].id, i);
    s.x.push_back(level.nodes[i].posX);
    s.y.push_back(level.nodes[i].posY);
  }
  std::set<std::pair<size_t, size_t>> seen;
  for (size_t i = 0; i < level.nodes.size(); ++i) {
    for (int pass = 0; pass < 2; ++pass) {
      const auto& list = pass == 0 ? level.nodes[i].normalConnections : level.nodes[i].lockedConnections;
      for (const int other : list) {
        const auto it = index.find(other);
        if (it == index.end() || it->second == i) continue;
        // The smaller index goes first, so 2 to 5 and 5 to 2 give the same key. The first listing
        // met decides whether the line counts as locked.
        const auto key = std::make_pair(std::min(i, it->second), std::max(i, it->second));
        if (!seen.insert(key).second) continue;
        s.lines.push_back(key);
        s.locked.push_back(pass == 1);
      }
    }
  }
  // The plane: every triangle whose three corners are joined, as the hint polygon fills it.
  for (const auto& [a, b] : seen) {
    // Starting above b finds each triangle once: with nodes 0, 1 and 2 all joined, the pair (0, 1)
    // finds 2, while (0, 2) and (1, 2) start at 3 and find nothing.
    for (size_t c = b + 1; c < level.nodes.size(); ++c) {
      if (seen.count({a, c}) && seen.count({b, c})) s.triangles.push_back({a, b, c});
    }
  }
  return s;
}

// Measured from the origin, not from the figure's middle. A farthest coordinate of 2.5 gives 3.4,
// so the view is 6.8 units wide; anything up to 2.1 keeps the minimum of 3.
double HalfExtent(const Shape& s) {
  double h = kMinHalfExtent;
  for (size_t i = 0; i < s.x.size(); ++i) h = std::max({h, std::fabs(s.x[i]) + kMargin, std::fabs(s.y[i]) + kMargin});
  return h;
}

// Leaves the svg element open for the caller to close. The comment text is inserted as it is, so
// it must not contain "--", which XML forbids there.
std::string Header(double half, int pixels, const std::string& comment) {
  const std::string box = Num(-half) + " " + Num(-half) + " " + Num(2.0 * half) + " " + Num(2.0 * half);
  return "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\"?>\n<!-- " + comment +
         " -->\n<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(pixels) + "\" height=\"" +
         std::to_string(pixels) + "\" viewBox=\"" + box + "\">\n";
}

}  // namespace

std::string PreviewWriter::Preview(const LevelRecord& level) {
  const Shape s = ShapeOf(level);
  // SVG's y runs down; the board's runs up.
  std::string out = Header(HalfExtent(s), kPixels, "Preview of " + level.polygonId + ", drawn from the game data by the level tools");
  if (!s.triangles.empty()) {
    out += "  <g fill=\"#ffffff\" fill-opacity=\"" + Num(kPlaneOpacity) + "\" stroke=\"none\">\n";
    // Opacity applies to each triangle, so overlaps look denser: two layers at 0.28 cover about
    // 0.48.
    for (const auto& t : s.triangles) {
      out += "    <path d=\"M " + Num(s.x[t[0]]) + "," + Num(-s.y[t[0]]) + " L " + Num(s.x[t[1]]) + "," + Num(-s.y[t[1]]) +
             " L " + Num(s.x[t[2]]) + "," + Num(-s.y[t[2]]) + " Z\"/>\n";
    }
    out += "  </g>\n";
  }
  if (!s.lines.empty()) {
    out += "  <g stroke=\"#ffffff\" stroke-width=\"" + Num(kLineWidth) + "\" stroke-linecap=\"round\" fill=\"none\">\n";
    // Locked lines look the same as normal ones here; only Diagram sets them apart.
    for (const auto& [a, b] : s.lines) {
      out += "    <path d=\"M " + Num(s.x[a]) + "," + Num(-s.y[a]) + " L " + Num(s.x[b]) + "," + Num(-s.y[b]) + "\"/>\n";
    }
    out += "  </g>\n";
  }
  if (!s.x.empty()) {
    out += "  <g fill=\"#ffffff\" stroke=\"none\">\n";
    for (size_t i = 0; i < s.x.size(); ++i) {
      out += "    <circle cx=\"" + Num(s.x[i]) + "\" cy=\"" + Num(-s.y[i]) + "\" r=\"" + Num(kDotRadius) + "\"/>\n";
    }
    out += "  </g>\n";
  }
  out += "</svg>\n";
  return out;
}

std::string PreviewWriter::Diagram(const LevelRecord& level, double maxRadius) {
  const Shape s = ShapeOf(level);
  // Keeps the whole play-area circle in view even for a small figure: a maxRadius of 6 gives at
  // least 6.6.
  const double half = std::max(HalfExtent(s), maxRadius + 0.6);
  std::string out = Header(half, 640, "Level " + level.polygonId + " for checking by eye");
  out += "  <rect x=\"" + Num(-half) + "\" y=\"" + Num(-half) + "\" width=\"" + Num(2 * half) + "\" height=\"" + Num(2 * half) +
         "\" fill=\"#20242c\"/>\n";
  out += "  <circle cx=\"0\" cy=\"0\" r=\"" + Num(maxRadius) + "\" fill=\"none\" stroke=\"#445\" stroke-width=\"0.05\"/>\n";
  for (const auto& t : s.triangles) {
    out += "  <path fill=\"#3a4a5a\" d=\"M " + Num(s.x[t[0]]) + "," + Num(-s.y[t[0]]) + " L " + Num(s.x[t[1]]) + "," +
           Num(-s.y[t[1]]) + " L " + Num(s.x[t[2]]) + "," + Num(-s.y[t[2]]) + " Z\"/>\n";
  }
  for (size_t i = 0; i < s.lines.size(); ++i) {
    const auto [a, b] = s.lines[i];
    out += "  <path stroke=\"#7fdc6a\" stroke-width=\"0.6\" stroke-opacity=\"0.8\"" +
           std::string(s.locked[i] ? " stroke-dasharray=\"0.3 0.2\"" : "") + " d=\"M " + Num(s.x[a]) + "," + Num(-s.y[a]) +
           " L " + Num(s.x[b]) + "," + Num(-s.y[b]) + "\"/>\n";
  }
  for (size_t i = 0; i < s.x.size(); ++i) {
    // Index i fits both lists because ShapeOf adds one point per node, in order. Types other than
    // 0 and 1 are drawn grey.
    const int type = level.nodes[i].type;
    const char* fill = type == 0 ? "#f2f2f2" : type == 1 ? "#202020" : "#8a8a8a";
    const char* text = type == 0 ? "#000" : "#fff";
    out += "  <circle cx=\"" + Num(s.x[i]) + "\" cy=\"" + Num(-s.y[i]) + "\" r=\"0.5\" fill=\"" + fill +
           "\" stroke=\"#d040d0\" stroke-width=\"0.06\"/>\n";
    // SVG places text by its baseline, so the shift of 0.16 down brings the digits to the middle
    // of the dot.
    out += "  <text x=\"" + Num(s.x[i]) + "\" y=\"" + Num(-s.y[i] + 0.16) + "\" font-size=\"0.45\" font-family=\"DejaVu Sans\" text-anchor=\"middle\" fill=\"" +
           text + "\">" + std::to_string(level.nodes[i].id) + "</text>\n";
  }
  out += "</svg>\n";
  return out;
}

// Chapter 3 gives "chapter3"; the bonus chapter gives "bonus" whatever its number.
std::string PreviewWriter::FolderOf(int chapterId, int bonusChapterId) {
  return chapterId == bonusChapterId ? std::string("bonus") : "chapter" + std::to_string(chapterId);
}

}  // namespace levels
