// The export of the edited board: the folders it writes to, the level checks, the two files and
// the log lines.
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>
#include <system_error>

#include "common/devtools/DEV_Log.h"
#include "engine/Engine.h"
#include "engine/Files.h"
#include "engine/GameObject.h"
#include "game/components/GCOMP_LevelEditor.h"
#include "game/shared/LevelCheck.h"
#include "game/shared/Session.h"

namespace game {

namespace {

constexpr const char* kDefaultExportFolder = "export";
constexpr const char* kXmlFolder = "xml";
constexpr const char* kSvgFolder = "SVG";

// The path operator puts in a separator only where the folder does not already end with one.
std::string Join(const std::string& folder, const std::string& name) {
  return (std::filesystem::path(folder) / name).string();
}

// localtime_r fills the caller's own struct, where localtime would return a buffer shared by the
// whole process.
std::tm LocalNow() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return local;
}

// Seconds a polygon id may move on to find a free name: a day of exports in one second.
constexpr int kMaxIdSteps = 86400;

// The picture's path scales every exported coordinate by this much (LevelExport's path data).
constexpr float kPathScale = 25.0f;

bool Finite(float x, float y) { return std::isfinite(x) && std::isfinite(y); }

std::string Place(float x, float y) { return "(" + LevelExport::FormatFloat(x) + ", " + LevelExport::FormatFloat(y) + ")"; }

// Why the board cannot be written, or empty: a node thrown off to infinity (or NaN) would be written
// as "Infinity", which no level reader takes, and so would a finite one too far from the rest for
// its exported place or its picture's point to be a number.
std::string UnwritablePlace(const std::vector<LevelExport::Node>& board, const LevelExport::Texts& texts) {
  for (const LevelExport::Node& node : board) {
    if (!Finite(node.x, node.y)) {
      return "node " + std::to_string(node.id) + " is at " + Place(node.x, node.y) +
             ", not a place on the board; move it back or remove it";
    }
  }
  for (const LevelExport::Node& node : texts.written) {
    if (!Finite(node.x * kPathScale, node.y * kPathScale)) return "the nodes lie too far apart to be written; move them closer";
  }
  return {};
}

// The error_code overload does not throw on a file system error, so a missing path, a plain file
// and an unreadable path all give false.
bool IsFolder(const std::string& path) {
  std::error_code ec;
  return std::filesystem::is_directory(path, ec);
}

}  // namespace

std::string GCOMP_LevelEditor::CreatableRoot(bool configured) const {
  if (configured) return {};
  // A folder chosen for the session takes precedence over the one in the data folder.
  if (Session::ExportFolder) return *Session::ExportFolder;
  return Join(engine().dataFolder().path(), kDefaultExportFolder);
}

std::string GCOMP_LevelEditor::XmlFolder() const {
  if (!XMLDestinationPath.empty()) return XMLDestinationPath;
  return Join(CreatableRoot(false), kXmlFolder);
}

std::string GCOMP_LevelEditor::ImageFolder() const {
  if (!ImageDestinationPath.empty()) return ImageDestinationPath;
  // This is the parent only. GenerateCode adds "SVG" to it, so by default the picture folder lies
  // beside "xml".
  return CreatableRoot(false);
}

bool GCOMP_LevelEditor::PrepareFolder(const std::string& folder, bool configured, std::string& error) const {
  if (IsFolder(folder)) return true;
  if (configured) {
    error = "the folder " + folder + " does not exist";
    return false;
  }
  // The chosen export folder must be there; the default one lives in the data folder, which is.
  if (Session::ExportFolder && !IsFolder(*Session::ExportFolder)) {
    error = "the export folder " + *Session::ExportFolder + " does not exist";
    return false;
  }
  std::error_code ec;
  // Missing parents are made too: a first export to the data folder creates both "export" and
  // "export/xml".
  std::filesystem::create_directories(folder, ec);
  // Success is judged by whether the folder is there now, not by the error code, which only adds
  // its reason to the message.
  if (!IsFolder(folder)) {
    error = "the folder " + folder + " cannot be made" + (ec ? ": " + ec.message() : std::string());
    return false;
  }
  return true;
}

GCOMP_LevelEditor::ExportResult GCOMP_LevelEditor::GenerateCode() {
  ExportResult result;
  const std::string sender = gameObject().name();
  const auto fail = [&](std::string why) {
    result.error = std::move(why);
    common::DEV_Log::Log(sender, "Export failed: " + result.error + ".");
    return result;
  };
  if (!_isStarted || !Session::dto_Level) return fail("there is no level yet; reset the editor first");

  const std::vector<LevelExport::Node> board = Snapshot();
  std::tm when = LocalClock ? LocalClock() : LocalNow();
  const std::string xmlFolder = XmlFolder();
  // A level exported in the same second (or opened and exported again at once) keeps its file.
  for (int tries = 0; tries < kMaxIdSteps && engine::FileExists(Join(xmlFolder, LevelExport::PolygonId(when) + ".xml")); ++tries) {
    ++when.tm_sec;
    const std::time_t moved = timegm(&when);
    gmtime_r(&moved, &when);
  }
  const LevelExport::Texts texts = LevelExport::Compose(board, Session::dto_Level->BaseAngle, Session::dto_Level->BaseSide, when, _about);
  result.polygonId = texts.polygonId;
  if (std::string why = UnwritablePlace(board, texts); !why.empty()) return fail(std::move(why));
  // Work in progress is exported all the same; the author sees what is still wrong.
  result.findings = LevelCheck::Findings(texts.written, Session::dto_Level->BaseAngle, Session::dto_Level->BaseSide, board);

  std::string error;
  if (!PrepareFolder(xmlFolder, !XMLDestinationPath.empty(), error)) return fail(error);
  const std::string xmlPath = Join(xmlFolder, texts.polygonId + ".xml");
  if (!engine::WriteTextFile(xmlPath, std::string(LevelExport::kByteOrderMark) + texts.xml)) {
    return fail("cannot write " + xmlPath);
  }
  result.xmlPath = xmlPath;

  const std::string svgFolder = Join(ImageFolder(), kSvgFolder);
  if (!PrepareFolder(svgFolder, !ImageDestinationPath.empty(), error)) return fail(error);
  const std::string svgPath = Join(svgFolder, texts.polygonId + ".svg");
  if (!engine::WriteTextFile(svgPath, std::string(LevelExport::kByteOrderMark) + texts.svg)) {
    return fail("cannot write " + svgPath);
  }
  result.svgPath = svgPath;
  result.written = true;
  common::DEV_Log::Log(sender, "This can only be done on the development PC.");
  return result;
}

}  // namespace game
