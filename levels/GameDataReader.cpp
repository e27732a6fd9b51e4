/*
 * Turns XML text into game or level records by walking a pugixml tree. Parse and ParseLevel each
 * load the document, check the root's name and hand the tree to one Reader, whose error string is
 * the state its methods share. A bad number does not stop the walk: the rest is still read, and
 * the record is thrown away at the end if error was set. ReadFile adds the file step in front,
 * with a size limit, and puts the path before whatever Parse reports.
 */
#include "levels/GameDataReader.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <fstream>

#include <pugixml.hpp>

namespace levels {

namespace {

// A null pointer counts as empty text, and text of blanks alone gives an empty string, which both
// number parsers reject.
std::string Trim(const char* text) {
  std::string s = text ? text : "";
  const auto first = s.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return {};
  const auto last = s.find_last_not_of(" \t\r\n");
  return s.substr(first, last - first + 1);
}

// from_chars takes a minus but no plus, so a leading plus is cut off first. The whole text must be
// used up: "12x" stops at the x and fails, though out then already holds 12. A number too large
// for an int fails too.
bool ParseInt(const char* text, int& out) {
  std::string s = Trim(text);
  if (!s.empty() && s[0] == '+') s.erase(0, 1);
  if (s.empty()) return false;
  const auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && ptr == s.data() + s.size();
}

// The three special words match only in this spelling, which is also what
// GameDataWriter::FormatFloat writes. Other text goes through from_chars, which ignores the
// locale, so the decimal separator is a point on every machine.
bool ParseFloat(const char* text, float& out) {
  const std::string s = Trim(text);
  if (s == "INF") { out = INFINITY; return true; }
  if (s == "-INF") { out = -INFINITY; return true; }
  if (s == "NaN") { out = NAN; return true; }
  std::string body = s;
  if (!body.empty() && body[0] == '+') body.erase(0, 1);
  if (body.empty()) return false;
  const auto [ptr, ec] = std::from_chars(body.data(), body.data() + body.size(), out);
  return ec == std::errc() && ptr == body.data() + body.size();
}

// Collects the first failure with the element path, so a report points at the bad value.
struct Reader {
  std::string error;

  // Keeps only the first failure. It returns false so that a caller can report and leave in one
  // statement.
  bool Fail(const pugi::xml_node& at, const std::string& what) {
    if (error.empty()) error = std::string(at.path().c_str()) + ": " + what;
    return false;
  }
  // An absent child is no error and leaves out at the record's default, but a child that is
  // present and empty fails, since ParseInt refuses empty text.
  bool Int(const pugi::xml_node& owner, const char* name, int& out) {
    const pugi::xml_node n = owner.child(name);
    if (!n) return true;
    if (!ParseInt(n.child_value(), out)) return Fail(n, std::string("not an int: '") + n.child_value() + "'");
    return true;
  }
  bool IntAttr(const pugi::xml_node& owner, const char* name, int& out) {
    const pugi::xml_attribute a = owner.attribute(name);
    if (!a) return true;
    if (!ParseInt(a.value(), out)) return Fail(owner, std::string("attribute ") + name + " is not an int: '" + a.value() + "'");
    return true;
  }
  bool Float(const pugi::xml_node& owner, const char* name, float& out) {
    const pugi::xml_node n = owner.child(name);
    if (!n) return true;
    if (!ParseFloat(n.child_value(), out)) return Fail(n, std::string("not a float: '") + n.child_value() + "'");
    return true;
  }
  // Takes the text untrimmed, unlike the numbers, and cannot fail.
  static void Text(const pugi::xml_node& owner, const char* name, std::string& out) {
    const pugi::xml_node n = owner.child(name);
    if (n) out = n.child_value();
  }
  // Ignores the results of the readers it calls, so a level with a bad value still comes back. The
  // caller must look at error before using it.
  LevelRecord Level(const pugi::xml_node& lv) {
    LevelRecord level;
    IntAttr(lv, "id", level.id);
    Text(lv, "Author", level.author);
    Text(lv, "Title", level.title);
    Text(lv, "Description", level.description);
    Float(lv, "BaseAngle", level.baseAngle);
    Float(lv, "BaseSide", level.baseSide);
    Text(lv, "PolygonId", level.polygonId);
    for (const pugi::xml_node nd : lv.child("Nodes").children("Node")) {
      NodeRecord node;
      IntAttr(nd, "id", node.id);
      Int(nd, "Type", node.type);
      Float(nd, "PosX", node.posX);
      Float(nd, "PosY", node.posY);
      Ids(nd, "NormalConnections", node.normalConnections);
      Ids(nd, "LockedConnections", node.lockedConnections);
      level.nodes.push_back(std::move(node));
    }
    return level;
  }
  // Stops at the first bad id, leaving the earlier ones in out. A missing list yields an empty
  // loop, because pugixml lets a null node be asked for children.
  bool Ids(const pugi::xml_node& owner, const char* name, std::vector<int>& out) {
    for (const pugi::xml_node item : owner.child(name).children("NodeId")) {
      int v = 0;
      if (!ParseInt(item.child_value(), v)) return Fail(item, std::string("not an int: '") + item.child_value() + "'");
      out.push_back(v);
    }
    return true;
  }
};

}  // namespace

std::optional<GameRecord> GameDataReader::Parse(const std::string& xml, std::string& error) {
  pugi::xml_document doc;
  const pugi::xml_parse_result parsed = doc.load_buffer(xml.data(), xml.size(), pugi::parse_default, pugi::encoding_utf8);
  if (!parsed) {
    error = std::string("malformed XML at offset ") + std::to_string(parsed.offset) + ": " + parsed.description();
    return std::nullopt;
  }
  const pugi::xml_node root = doc.document_element();
  if (std::strcmp(root.name(), "Game") != 0) {
    error = std::string("root element is '") + root.name() + "', not 'Game'";
    return std::nullopt;
  }
  Reader r;
  GameRecord game;
  Reader::Text(root, "Title", game.title);
  for (const pugi::xml_node ch : root.child("Chapters").children("Chapter")) {
    ChapterRecord chapter;
    r.IntAttr(ch, "id", chapter.id);
    Reader::Text(ch, "Author", chapter.author);
    Reader::Text(ch, "Title", chapter.title);
    Reader::Text(ch, "Description", chapter.description);
    for (const pugi::xml_node lv : ch.child("Levels").children("Level")) chapter.levels.push_back(r.Level(lv));
    game.chapters.push_back(std::move(chapter));
  }
  // The first moment at which a bad value anywhere in the tree turns into a refusal.
  if (!r.error.empty()) {
    error = r.error;
    return std::nullopt;
  }
  return game;
}

std::optional<LevelRecord> GameDataReader::ParseLevel(const std::string& xml, std::string& error) {
  pugi::xml_document doc;
  const pugi::xml_parse_result parsed = doc.load_buffer(xml.data(), xml.size(), pugi::parse_default, pugi::encoding_utf8);
  if (!parsed) {
    error = std::string("malformed XML at offset ") + std::to_string(parsed.offset) + ": " + parsed.description();
    return std::nullopt;
  }
  // Not const, because a blank id attribute is removed from it before reading. IntAttr would
  // otherwise fail on the empty text instead of keeping the default.
  pugi::xml_node root = doc.document_element();
  if (std::strcmp(root.name(), "Level") != 0) {
    error = std::string("root element is '") + root.name() + "', not 'Level'";
    return std::nullopt;
  }
  // The editor leaves the id empty for the author to fill in.
  if (const pugi::xml_attribute id = root.attribute("id"); id && Trim(id.value()).empty()) root.remove_attribute(id);
  Reader r;
  LevelRecord level = r.Level(root);
  if (!r.error.empty()) {
    error = r.error;
    return std::nullopt;
  }
  return level;
}

// Parses the whole document, so malformed XML gives false just as another root does.
bool GameDataReader::IsLevel(const std::string& xml) {
  pugi::xml_document doc;
  return doc.load_buffer(xml.data(), xml.size(), pugi::parse_default, pugi::encoding_utf8) &&
         std::strcmp(doc.document_element().name(), "Level") == 0;
}

bool ReadTextFile(const std::string& path, std::string& text) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  // Read no more than one byte past the limit: a device or a pipe (/dev/zero) reports no size and
  // may never end.
  std::string read;
  char chunk[64 * 1024];
  while (read.size() <= kMaxInputFileBytes) {
    // The request shrinks near the limit: with exactly 16 MiB already read it asks for 1 byte, and
    // getting that byte is what proves the file too large.
    in.read(chunk, static_cast<std::streamsize>(std::min(sizeof chunk, kMaxInputFileBytes + 1 - read.size())));
    // Must come before the stream is tested, since the last short read sets the end and fail flags
    // yet still delivers bytes.
    read.append(chunk, static_cast<std::size_t>(in.gcount()));
    if (in.bad()) return false;
    if (!in) break;  // end of file
  }
  if (read.size() > kMaxInputFileBytes) {
    // ReadFile builds its message from errno, so this case has to set it as a failed system call
    // would.
    errno = EFBIG;
    return false;
  }
  // The caller's string changes only on success.
  text = std::move(read);
  return true;
}

std::optional<GameRecord> GameDataReader::ReadFile(const std::string& path, std::string& error) {
  std::string text;
  if (!ReadTextFile(path, text)) {
    error = "cannot read " + path + ": " + std::strerror(errno);
    return std::nullopt;
  }
  std::optional<GameRecord> game = Parse(text, error);
  if (!game) error = path + ": " + error;
  return game;
}

}  // namespace levels
