/*
 * Turns the bytes of an exported level into a DTO_Level through checks that stop at the first
 * failure. ReadLevelFile loads the file within the size limit and passes its text to
 * ReadLevelFragment, which parses the XML, checks the root, has the record reader convert the
 * values and then tests the triangle. A failure returns nothing and fills `error` and, if given,
 * `problem`.
 */
#include "game/shared/LevelFile.h"

#include <pugixml.hpp>

#include <cmath>
#include <sstream>

#include "common/helpers/XMLHelper.h"
#include "engine/Files.h"

namespace game {

namespace {
constexpr std::string_view kRoot = "Level";
constexpr std::string_view kBom = "\xEF\xBB\xBF";
}  // namespace

std::optional<DTO_Level> LevelFile::ReadLevelFragment(std::string_view text, std::string& error, Problem* problem) {
  const auto fail = [&](Problem kind, std::string why) -> std::optional<DTO_Level> {
    if (problem != nullptr) *problem = kind;
    error = std::move(why);
    return std::nullopt;
  };
  // Clears what an earlier call left in a reused variable; `error` is not cleared, so it means
  // something only when nothing is returned.
  if (problem != nullptr) *problem = Problem::None;
  std::string_view bytes = text;
  if (bytes.substr(0, kBom.size()) == kBom) bytes.remove_prefix(kBom.size());
  pugi::xml_document doc;
  const pugi::xml_parse_result parsed = doc.load_buffer(bytes.data(), bytes.size(), pugi::parse_default, pugi::encoding_utf8);
  if (!parsed) {
    // The offset counts from after the byte-order mark: with one, byte 13 of the file is reported
    // as 10.
    return fail(Problem::NotXml, std::string("not a level: ") + parsed.description() + " at offset " + std::to_string(parsed.offset));
  }
  pugi::xml_node root = doc.document_element();
  if (std::string_view(root.name()) != kRoot) {
    return fail(Problem::NotALevel, "the root element is <" + std::string(root.name()) + ">, not <Level>");
  }
  // The export leaves the id empty for the author; an empty number would fail the whole record.
  if (pugi::xml_attribute id = root.attribute("id"); id && std::string_view(id.value()).empty()) root.remove_attribute(id);

  std::ostringstream cleaned;
  // The record reader takes text, so the document is written out again with the empty id removed.
  doc.save(cleaned, "", pugi::format_raw | pugi::format_no_declaration, pugi::encoding_utf8);
  std::optional<DTO_Level> level = common::XMLHelper::FromXml<DTO_Level>(cleaned.str(), kRoot);
  if (!level) {
    return fail(Problem::BadValue, "a value of the level does not parse (the development log names it)");
  }
  // NaN would pass both comparisons, hence the isfinite test; 0 and 180 themselves are refused.
  if (!std::isfinite(level->BaseAngle) || level->BaseAngle <= 0.0f || level->BaseAngle >= 180.0f) {
    return fail(Problem::BadTriangle, "BaseAngle must lie between 0 and 180 degrees");
  }
  if (!std::isfinite(level->BaseSide) || level->BaseSide <= 0.0f) {
    return fail(Problem::BadTriangle, "BaseSide must be more than 0");
  }
  return level;
}

std::optional<DTO_Level> LevelFile::ReadLevelFile(const std::string& path, std::string& error, Problem* problem) {
  bool tooLarge = false;
  const std::optional<std::string> text = engine::ReadTextFileAtMost(path, kMaxFileBytes, &tooLarge);
  if (!text) {
    if (problem != nullptr) *problem = tooLarge ? Problem::TooLarge : Problem::Unreadable;
    error = tooLarge ? path + " is larger than 4 MB, more than a level file may hold; refused" : "cannot read " + path;
    return std::nullopt;
  }
  std::optional<DTO_Level> level = ReadLevelFragment(*text, error, problem);
  // `problem` keeps the kind the fragment reader set; only the message gains the path.
  if (!level) error = path + ": " + error;
  return level;
}

}  // namespace game
