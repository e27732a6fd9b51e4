/*
 * Finds the level files in a folder, reads the newest of them and draws a level's picture. List
 * scans and sorts by write time first, then hands only the files it will show to Read, so the rest
 * are never parsed. Read gives an entry that holds either a level or a problem, and Caption copes
 * with both. Nothing is kept between calls; Folder alone looks at the session.
 */
#include "game/shared/MyLevels.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <system_error>
#include <utility>

#include "engine/render/Sprite.h"
#include "game/shared/Session.h"
#include "levels/LevelModel.h"
#include "levels/PreviewWriter.h"

namespace game {

namespace {

namespace fs = std::filesystem;

constexpr const char* kDefaultExportFolder = "export";
constexpr const char* kXmlFolder = "xml";

bool IsLevelFileName(const std::string& name) {
  // The size check also keeps size() - 4 below from wrapping round; "a.xml" is about the shortest
  // name that passes.
  if (name.empty() || name.front() == '.' || name.size() <= 4) return false;
  std::string extension = name.substr(name.size() - 4);
  // tolower is undefined for negative values, hence the unsigned char; "A.XML" counts as a level
  // file too.
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return extension == ".xml";
}

MyLevels::Problem ProblemOf(LevelFile::Problem problem) {
  switch (problem) {
    case LevelFile::Problem::None: return MyLevels::Problem::None;
    case LevelFile::Problem::Unreadable: return MyLevels::Problem::Unreadable;
    case LevelFile::Problem::TooLarge: return MyLevels::Problem::TooLarge;
    case LevelFile::Problem::NotXml: return MyLevels::Problem::NotXml;
    case LevelFile::Problem::NotALevel: return MyLevels::Problem::NotALevel;
    case LevelFile::Problem::BadValue: return MyLevels::Problem::BadValue;
    case LevelFile::Problem::BadTriangle: return MyLevels::Problem::BadTriangle;
  }
  return MyLevels::Problem::Unreadable;
}

}  // namespace

std::string MyLevels::Folder(const std::string& dataFolder) {
  if (Session::ExportFolder) return (fs::path(*Session::ExportFolder) / kXmlFolder).string();
  return (fs::path(dataFolder) / kDefaultExportFolder / kXmlFolder).string();
}

MyLevels::Listing MyLevels::List(const std::string& folder, std::size_t maxListed) {
  struct Found {
    fs::path path;
    fs::file_time_type written;
  };
  std::vector<Found> found;
  std::error_code ec;
  // A missing folder sets ec here instead of throwing, so the loop never runs and the listing is
  // empty.
  fs::directory_iterator it(folder, fs::directory_options::skip_permission_denied, ec);
  std::size_t scanned = 0;
  // Skipped entries count towards kMaxScanned too, as continue still runs the increment. An error
  // midway ends the scan and keeps what was found so far.
  for (; !ec && it != fs::directory_iterator() && scanned < kMaxScanned; it.increment(ec), ++scanned) {
    const fs::directory_entry& entry = *it;
    std::error_code fileEc;
    if (!entry.is_regular_file(fileEc) || !IsLevelFileName(entry.path().filename().string())) continue;
    const fs::file_time_type written = entry.last_write_time(fileEc);
    // A file whose time cannot be read stays in the list and sorts as the oldest.
    found.push_back(Found{entry.path(), fileEc ? fs::file_time_type::min() : written});
  }
  const auto newerFirst = [](const Found& a, const Found& b) {
    // Folder order is unspecified, so equal times fall back to the name: "b.xml" comes before
    // "a.xml".
    if (a.written != b.written) return a.written > b.written;
    return a.path.filename() > b.path.filename();
  };
  Listing listing;
  const std::size_t shown = std::min(maxListed, found.size());
  // Only the first shown places need ordering. With 60 files and a cap of 48, 48 are sorted to the
  // front and read, and notShown is 12.
  std::partial_sort(found.begin(), found.begin() + static_cast<std::ptrdiff_t>(shown), found.end(), newerFirst);
  listing.notShown = found.size() - shown;
  for (std::size_t i = 0; i < shown; ++i) listing.entries.push_back(Read(found[i].path.string()));
  return listing;
}

MyLevels::Entry MyLevels::Read(const std::string& path) {
  Entry entry;
  entry.path = path;
  const fs::path p(path);
  entry.fileName = p.filename().string();
  entry.stem = p.stem().string();
  LevelFile::Problem problem = LevelFile::Problem::None;
  std::optional<DTO_Level> level = LevelFile::ReadLevelFile(path, entry.detail, &problem);
  if (!level) {
    entry.problem = ProblemOf(problem);
    return entry;
  }
  // A board with nothing on it cannot be won or lost.
  if (level->Nodes.empty()) {
    entry.problem = Problem::NoNodes;
    entry.detail = path + ": the level has no nodes";
    return entry;
  }
  // Set only on this path, so an entry that holds a level always has Problem::None.
  entry.level = std::move(level);
  return entry;
}

std::string MyLevels::Caption(const Entry& entry) {
  if (entry.level) {
    // An empty title counts as none, so the caption falls through to the polygon id and then to
    // the stem.
    if (entry.level->Title && !entry.level->Title->empty()) return *entry.level->Title;
    if (entry.level->PolygonId && !entry.level->PolygonId->empty()) return *entry.level->PolygonId;
  }
  return entry.stem;
}

std::shared_ptr<engine::Sprite> MyLevels::Preview(const DTO_Level& level, const std::string& name) {
  // Only the figure: the texts of a file anyone may have written never reach the picture.
  levels::LevelRecord record;
  record.baseAngle = level.BaseAngle;
  record.baseSide = level.BaseSide;
  for (const DTO_Node& node : level.Nodes) {
    // A place that is no number would make a picture of nothing, or none at all.
    if (!std::isfinite(node.PosX) || !std::isfinite(node.PosY)) return nullptr;
    levels::NodeRecord n;
    n.id = node.id;
    n.type = node.Type;
    n.posX = node.PosX;
    n.posY = node.PosY;
    n.normalConnections = node.NormalConnections;
    n.lockedConnections = node.LockedConnections;
    record.nodes.push_back(std::move(n));
  }
  return engine::Sprite::FromSVGText(levels::PreviewWriter::Preview(record), name);
}

}  // namespace game
