/*
 * Builds a pugixml tree from the records and saves it as indented UTF-8 text. Write and WriteLevel
 * share AppendLevel, so a level has the same elements in a full document and on its own. Elements
 * appear in the order they are appended, and floats pass through FormatFloat, whose special words
 * match those GameDataReader accepts.
 */
#include "levels/GameDataWriter.h"

#include <charconv>
#include <cmath>
#include <sstream>

#include <pugixml.hpp>

namespace levels {

// Zero is caught early because -0.0f equals 0.0f and to_chars would keep its sign. Without a
// precision, to_chars gives the shortest text that restores the float, so 0.1f becomes "0.1" and
// not a longer expansion.
std::string GameDataWriter::FormatFloat(float value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0.0f ? "INF" : "-INF";
  if (value == 0.0f) return "0";  // never "-0"
  char buffer[32];
  const auto [ptr, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  if (ec != std::errc()) return "0";
  // to_chars writes no terminating null, so the end pointer sets the length.
  return std::string(buffer, ptr);
}

namespace {

// The element is written even when the value is empty.
void Text(pugi::xml_node parent, const char* name, const std::string& value) {
  parent.append_child(name).text().set(value.c_str());
}

// A node without such connections still gets the empty list element.
void Ids(pugi::xml_node parent, const char* name, const std::vector<int>& ids) {
  pugi::xml_node list = parent.append_child(name);
  for (const int id : ids) list.append_child("NodeId").text().set(std::to_string(id).c_str());
}

// The parent may be a Levels element or the document itself, as in WriteLevel.
void AppendLevel(pugi::xml_node parent, const LevelRecord& level) {
  pugi::xml_node lv = parent.append_child("Level");
  lv.append_attribute("id") = level.id;
  Text(lv, "Author", level.author);
  Text(lv, "Title", level.title);
  Text(lv, "Description", level.description);
  Text(lv, "BaseAngle", GameDataWriter::FormatFloat(level.baseAngle));
  Text(lv, "BaseSide", GameDataWriter::FormatFloat(level.baseSide));
  Text(lv, "PolygonId", level.polygonId);
  pugi::xml_node nodes = lv.append_child("Nodes");
  for (const NodeRecord& node : level.nodes) {
    pugi::xml_node nd = nodes.append_child("Node");
    nd.append_attribute("id") = node.id;
    Text(nd, "Type", std::to_string(node.type));
    Text(nd, "PosX", GameDataWriter::FormatFloat(node.posX));
    Text(nd, "PosY", GameDataWriter::FormatFloat(node.posY));
    Ids(nd, "NormalConnections", node.normalConnections);
    Ids(nd, "LockedConnections", node.lockedConnections);
  }
}

}  // namespace

std::string GameDataWriter::WriteLevel(const LevelRecord& level) {
  pugi::xml_document doc;
  AppendLevel(doc, level);
  std::ostringstream out;
  // Without format_no_declaration pugixml would put an XML declaration in front, which does not
  // belong in a fragment for pasting.
  doc.save(out, "  ", pugi::format_indent | pugi::format_no_declaration, pugi::encoding_utf8);
  return out.str();
}

std::string GameDataWriter::Write(const GameRecord& game) {
  pugi::xml_document doc;
  // Appended before the root, because a declaration has to open the document.
  pugi::xml_node decl = doc.append_child(pugi::node_declaration);
  decl.append_attribute("version") = "1.0";
  decl.append_attribute("encoding") = "utf-8";
  pugi::xml_node root = doc.append_child("Game");
  Text(root, "Title", game.title);
  pugi::xml_node chapters = root.append_child("Chapters");
  for (const ChapterRecord& chapter : game.chapters) {
    pugi::xml_node ch = chapters.append_child("Chapter");
    ch.append_attribute("id") = chapter.id;
    Text(ch, "Author", chapter.author);
    Text(ch, "Title", chapter.title);
    Text(ch, "Description", chapter.description);
    pugi::xml_node levelList = ch.append_child("Levels");
    for (const LevelRecord& level : chapter.levels) AppendLevel(levelList, level);
  }
  std::ostringstream out;
  doc.save(out, "  ", pugi::format_indent, pugi::encoding_utf8);
  return out.str();
}

}  // namespace levels
