#include "game/shared/LevelExport.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace game {

namespace {

constexpr std::string_view kLineBreak = "\r\n";
// Every exported coordinate moves by this much on both axes, so a node at the centre of the figure
// is written as 5E-05 rather than 0.
constexpr float kPositionShift = 0.00005f;
// The SVG path draws the figure at this scale, mirrored on both axes.
constexpr float kPathScale = -25.0f;

std::string Blanks(std::size_t n) { return std::string(n, ' '); }

// Lines of a table of (leading blanks, text, trailing blanks), joined by CR LF, with no break after
// the last.
struct Line {
  std::size_t lead;
  std::string text;
  std::size_t trail = 0;
};

std::string JoinLines(const std::vector<Line>& lines) {
  std::string out;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) out += kLineBreak;
    out += Blanks(lines[i].lead);
    out += lines[i].text;
    out += Blanks(lines[i].trail);
  }
  return out;
}

std::string IdList(const std::vector<int>& ids) {
  std::string out;
  for (const int id : ids) out += "<NodeId>" + std::to_string(id) + "</NodeId>";
  return out;
}

std::string NodeText(const LevelExport::Node& node, float px, float py) {
  const std::string type = std::to_string(static_cast<int>(node.type));
  return JoinLines({
      {0, "<Node id=\"" + std::to_string(node.id) + "\">"},
      {60, "<Type>" + type + "</Type>"},
      {60, "<NormalConnections>" + IdList(node.normal) + "</NormalConnections>"},
      {60, "<LockedConnections>" + IdList(node.locked) + "</LockedConnections>"},
      {60, "<PosX>" + LevelExport::FormatFloat(px) + "</PosX>"},
      {60, "<PosY>" + LevelExport::FormatFloat(py) + "</PosY>"},
      {58, "</Node>"},
  });
}

bool Connected(const LevelExport::Node& node) { return !node.normal.empty() || !node.locked.empty(); }

}  // namespace

std::string LevelExport::FormatFloat(float value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value < 0.0f ? "-Infinity" : "Infinity";
  // A negative zero reads as plain zero, as the invariant format writes it.
  if (value == 0.0f) return "0";
  // %G is this format exactly: 7 significant digits, trailing zeros dropped, scientific notation
  // below 1E-04 or from 1E+07, with a signed exponent of at least two digits.
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.7G", static_cast<double>(value));
  std::string text(buffer);
  // Whatever the C locale says, the point is a '.'.
  std::replace(text.begin(), text.end(), ',', '.');
  return text;
}

std::string LevelExport::PolygonId(const std::tm& localTime) {
  char buffer[96];
  std::snprintf(buffer, sizeof buffer, "POLY%02d%02d%04d%02d%02d%02d", localTime.tm_mon + 1, localTime.tm_mday,
                localTime.tm_year + 1900, localTime.tm_hour, localTime.tm_min, localTime.tm_sec);
  return buffer;
}

namespace {
// Words as XML text: the three characters that would end or open markup, escaped.
std::string XmlText(std::string_view words) {
  std::string out;
  out.reserve(words.size());
  for (const char c : words) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      default: out += c;
    }
  }
  return out;
}
}  // namespace

LevelExport::Texts LevelExport::Compose(const std::vector<Node>& nodes, float baseAngle, float baseSide,
                                        const std::tm& localTime, const About& about) {
  Texts texts;
  texts.polygonId = PolygonId(localTime);

  float minX = 0.0f, maxX = 0.0f, minY = 0.0f, maxY = 0.0f;
  bool first = true;
  for (const Node& node : nodes) {
    if (!Connected(node)) continue;
    if (first) {
      minX = maxX = node.x;
      minY = maxY = node.y;
      first = false;
      continue;
    }
    minX = std::min(minX, node.x);
    maxX = std::max(maxX, node.x);
    minY = std::min(minY, node.y);
    maxY = std::max(maxY, node.y);
  }
  const float halfWidth = (maxX - minX) * 0.5f;
  const float halfHeight = (maxY - minY) * 0.5f;

  std::string nodesText;
  std::string pathData = "M";
  for (const Node& node : nodes) {
    if (!Connected(node)) continue;
    // In single precision and in this order, so the digits are those the game data has always had.
    const float px = ((node.x - minX) - halfWidth) + kPositionShift;
    const float py = ((node.y - minY) - halfHeight) + kPositionShift;
    nodesText += NodeText(node, px, py);
    pathData += " " + FormatFloat(px * kPathScale) + "," + FormatFloat(py * kPathScale);
    Node written = node;
    written.x = px;
    written.y = py;
    texts.written.push_back(std::move(written));
  }

  texts.xml = LevelText(FormatFloat(baseAngle), FormatFloat(baseSide), texts.polygonId, nodesText, about);
  texts.svg = SvgText(pathData, texts.polygonId);
  return texts;
}

std::string LevelExport::LevelText(std::string_view baseAngle, std::string_view baseSide, std::string_view polygonId,
                                   std::string_view nodesText, const About& about) {
  const std::string angle(baseAngle), side(baseSide), id(polygonId), nodes(nodesText);
  return JoinLines({
      {0, "<Level id=\"\">"},
      {48, "<Author>" + XmlText(about.author) + "</Author>", 2},
      {48, "<Title>" + XmlText(about.title) + "</Title>", 5},
      {48, "<Description>" + XmlText(about.description) + "</Description>", 7},
      {48, "<BaseAngle>" + angle + "</BaseAngle>", 7},
      {48, "<BaseSide>" + side + "</BaseSide>"},
      {48, "<PolygonId>" + id + "</PolygonId>"},
      {48, "<Nodes>" + nodes + "</Nodes>", 52},
      {48, "</Level>"},
  });
}

std::string LevelExport::SvgText(std::string_view pathData, std::string_view polygonId) {
  const std::string path(pathData), id(polygonId);
  return JoinLines({
      {0, "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\"?>"},
      {32, "<!-- Created with the Polylink level editor -->"},
      {32, "<svg xmlns:osb=\"http://www.openswatchbook.org/uri/2009/osb\""},
      {37, "xmlns:dc=\"http://purl.org/dc/elements/1.1/\""},
      {37, "xmlns:cc=\"http://creativecommons.org/ns#\""},
      {37, "xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\""},
      {37, "xmlns:svg=\"http://www.w3.org/2000/svg\""},
      {37, "xmlns=\"http://www.w3.org/2000/svg\""},
      {37, "xmlns:sodipodi=\"http://sodipodi.sourceforge.net/DTD/sodipodi-0.dtd\""},
      {37, "xmlns:inkscape=\"http://www.inkscape.org/namespaces/inkscape\">"},
      {36, "<sodipodi:namedview id=\"base\""},
      {56, "pagecolor=\"#000000\""},
      {56, "inkscape:current-layer=\"svg8\">"},
      {36, "</sodipodi:namedview>"},
      {36, "<metadata id=\"metadata5\">"},
      {40, "<rdf:RDF>"},
      {44, "<cc:Work rdf:about=\"\">"},
      {48, "<dc:format>image/svg+xml</dc:format>"},
      {48, "<dc:type rdf:resource=\"http://purl.org/dc/dcmitype/StillImage\" />"},
      {48, "<dc:title></dc:title>"},
      {44, "</cc:Work>"},
      {40, "</rdf:RDF>"},
      {36, "</metadata>"},
      {36, "<path style=\"fill:#ffffff;"},
      {56, "fill-opacity:1;"},
      {56, "stroke:none;"},
      {56, "stroke-width:2.64583325px;"},
      {56, "stroke-linecap:butt;"},
      {56, "stroke-linejoin:miter;"},
      {56, "stroke-opacity:1\""},
      {56, "d=\"" + path + "\""},
      {56, "id=\"" + id + "\" />"},
      {32, "</svg>", 1},
  });
}

}  // namespace game
