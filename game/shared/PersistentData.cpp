#include "game/shared/PersistentData.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <optional>
#include <set>
#include <tuple>
#include <string>
#include <system_error>
#include <utility>

#include "common/constants/Settings.h"
#include "common/devtools/DEV_Log.h"
#include "common/helpers/XMLHelper.h"
#include "common/shared/Session.h"
#include "engine/Engine.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "game/constants/Settings.h"
#include "game/shared/Session.h"

namespace game {

namespace {

constexpr std::string_view kSender = "PersistentData";

// The progress file's folder may be new (a --data-dir that does not exist yet).
bool EnsureFolder(const engine::DataFolder& folder) {
  if (folder.path().empty()) return true;
  std::error_code ec;
  std::filesystem::create_directories(folder.path(), ec);
  // As a failed write would leave it, for the caller's report.
  if (ec) errno = ec.value();
  return !ec;
}

void LogFailure(std::string_view what, const std::string& path) {
  if (!common::DEV_Log::active()) return;
  std::string line(what);
  line.append(" \"").append(path).append("\": ").append(std::strerror(errno));
  common::DEV_Log::Log(kSender, line);
}

// Every failed save: one line on standard error whatever the log switch (the player's progress
// is at stake), the session's record for the notice, and the run's count for its exit status.
void RecordSaveFailure(const std::string& path, int error) {
  SaveFailure failure;
  failure.path = path;
  failure.error = error;
  failure.number = ++Session::FailedSaves;
  engine::DebugLog(failure.LogLine());
  Session::LastSaveFailure = std::move(failure);
}

// The whole file, or nothing (with a log line) when it cannot be read or is over the limit: a huge
// file costs many times its size to parse, and no real profile comes near the limit.
std::optional<std::string> ReadProgressText(const std::string& path) {
  const std::string tooLarge = "The file \"" + path + "\" is larger than 16 MB; it is refused unread.";
  std::error_code ec;
  const std::uintmax_t size = std::filesystem::file_size(path, ec);
  if (!ec && size > PersistentData::kMaxProgressFileBytes) {
    common::DEV_Log::Log(kSender, tooLarge);
    return std::nullopt;
  }
  std::optional<std::string> text = engine::ReadTextFile(path);
  if (!text) {
    LogFailure("Could not read", path);
    return std::nullopt;
  }
  // It may have grown between the size check and the read.
  if (text->size() > PersistentData::kMaxProgressFileBytes) {
    common::DEV_Log::Log(kSender, tooLarge);
    return std::nullopt;
  }
  return text;
}

// A file that parses but holds no profile ("<Progress/>", a save cut down to its root) is no
// progress at all: taken as good it would replace the copy a restore goes back to, and every later
// win would have no profile to be recorded in.
std::optional<DTO_Progress> ParseProgress(const std::string& text, const std::string& path) {
  std::optional<DTO_Progress> progress = common::XMLHelper::FromXml<DTO_Progress>(text, Settings::SaveFileRootElement);
  if (progress && !progress->Profile) {
    common::DEV_Log::Log(kSender, "The file \"" + path + "\" holds no profile.");
    return std::nullopt;
  }
  return progress;
}

// Start-up refuses such a profile (EC006), so it must never become the copy a restore goes back to.
bool ListsALevelTwice(const DTO_Progress& progress) {
  if (!progress.Profile) return false;
  std::set<std::tuple<int, int, std::string>> seen;
  for (const DTO_Accomplishment& a : progress.Profile->Accomplishments) {
    // The player's own levels are told apart by their polygon ids.
    if (!seen.emplace(a.ChapterId, a.PolygonId ? 0 : a.LevelId, a.PolygonId.value_or("")).second) return true;
  }
  return false;
}

std::string AsideStem(const std::string& path, const std::tm& localTime) {
  char stamp[32] = {};
  std::strftime(stamp, sizeof stamp, "%Y-%m-%d-%H%M%S", &localTime);
  return path + ".unreadable-" + stamp;
}

// A second name for the file's bytes, under a name no file has yet: a hard link costs nothing and
// cannot be torn; file systems without links get a copy. The original stays until it is replaced.
bool KeepAside(const std::string& path, const std::tm& localTime, std::string& aside) {
  namespace fs = std::filesystem;
  const std::string stem = AsideStem(path, localTime);
  constexpr int kMaxNames = 100;
  for (int n = 1; n <= kMaxNames; ++n) {
    aside = n == 1 ? stem : stem + "-" + std::to_string(n);
    std::error_code ec;
    fs::create_hard_link(path, aside, ec);
    if (!ec) return true;
    if (ec == std::errc::file_exists) continue;
    ec.clear();
    if (fs::copy_file(path, aside, fs::copy_options::none, ec)) return true;
    if (ec == std::errc::file_exists) continue;
    // A copy cut short is no keepsake; the original is still in place.
    std::error_code rm;
    fs::remove(aside, rm);
    return false;
  }
  return false;
}

}  // namespace

std::string PersistentData::ProgressTemplate(int id, std::string_view name, std::string_view language) {
  // Lines as the first release wrote them, blanks included; files read by elements, not layout.
  const std::string lead50(50, ' ');
  const std::string lead52(52, ' ');
  const std::string lead54(54, ' ');
  const std::string lead56(56, ' ');
  constexpr std::string_view eol = "\r\n";
  std::string t;
  t.reserve(1200);
  t.append("<?xml version=\"1.0\" encoding=\"utf-8\" ?>").append(eol);
  t.append(lead50).append("<Progress>").append(eol);
  t.append(lead52).append("<Profile id=\"").append(std::to_string(id)).append("\">   ").append(eol);
  t.append(lead56).append("<Name>").append(name).append("</Name>").append(eol);
  t.append(lead56).append("<Language>").append(language).append("</Language>").append(eol);
  t.append(lead56).append("<ShowTutorial>true</ShowTutorial>").append(eol);
  t.append(lead56).append("<GameCompleted>false</GameCompleted>").append(eol);
  t.append(lead56).append("<Achiever>false</Achiever>").append(eol);
  t.append(lead56).append("<TopAchiever>false</TopAchiever>").append(eol);
  t.append(lead52).append("<Accomplishments></Accomplishments>").append(eol);
  t.append(lead52).append("<Achievements></Achievements>").append(eol);
  t.append(lead52).append("<CumulativeAchievements></CumulativeAchievements>").append(eol);
  t.append(lead52).append("<Options>").append(eol);
  t.append(lead54).append("<BackgroundType>RotationBackground</BackgroundType>").append(eol);
  t.append(lead54).append("<BackgroundIndex>0</BackgroundIndex>").append(eol);
  t.append(lead54).append("<AudioVolume>1</AudioVolume>").append(eol);
  t.append(lead52).append("</Options>").append(eol);
  t.append(lead52).append("</Profile>      ").append(eol);
  t.append(lead50).append("</Progress>");
  return t;
}

bool PersistentData::LoadGameData(const engine::TextAssets& assets) {
  const std::optional<std::string> text = assets.Load(Settings::GameDataTextAssetPath);
  if (!text) return false;
  Session::DTO_GameFromXML = common::XMLHelper::FromXml<DTO_Game>(*text, Settings::GameDataRootElement);
  return Session::DTO_GameFromXML.has_value();
}

bool PersistentData::LoadGameText(const engine::TextAssets& assets) {
  const std::optional<std::string> text = assets.Load(common::Settings::GameTextDataAssetPath);
  if (!text) return false;
  common::Session::dto_GameText =
      common::XMLHelper::FromXml<common::DTO_GameText>(*text, common::Settings::GameTextDataRootElement);
  return common::Session::dto_GameText.has_value();
}

bool PersistentData::LoadProgressData(const engine::DataFolder& folder) {
  const std::string path = Settings::ProgressDataFilePath(folder);
  const std::string backup = ProgressBackupFilePath(folder);
  // A save cut short by a crash leaves its temporary file; the real file is whole either way. Only
  // the copy of the game that holds the folder may clear them: another copy's may be a save under way.
  if (folder.locked()) {
    engine::RemoveAtomicWriteLeftovers(path);
    engine::RemoveAtomicWriteLeftovers(backup);
  }
  if (!engine::FileExists(path)) {
    const std::string text = ProgressTemplate(1, "Player", common::EnumName(common::Session::GameLanguage));
    if (!EnsureFolder(folder) || !engine::WriteTextFileAtomic(path, text)) {
      LogFailure("Could not create the progress file", path);
      return false;
    }
  }
  const std::optional<std::string> text = ReadProgressText(path);
  if (!text) return false;
  std::optional<DTO_Progress> progress = ParseProgress(*text, path);
  if (!progress) return false;
  // The copy is the file's own bytes, so a restore gives back exactly what loaded. Without it the
  // load still stands; only the way back is older.
  if (!ListsALevelTwice(*progress) && !engine::WriteTextFileAtomic(backup, *text)) {
    LogFailure("Could not keep a copy of the progress file", backup);
  }
  Session::dto_Progress = std::move(*progress);
  return true;
}

bool PersistentData::SaveProgressData(const engine::DataFolder& folder) {
  const std::string path = Settings::ProgressDataFilePath(folder);
  const std::optional<std::string> text = common::XMLHelper::ToXml(Session::dto_Progress, Settings::SaveFileRootElement);
  if (!text) {
    common::DEV_Log::Log(kSender, "The progress holds a value that cannot be written; the file was not changed.");
    RecordSaveFailure(path, 0);
    return false;
  }
  if (!EnsureFolder(folder) || !engine::WriteTextFileAtomic(path, *text)) {
    const int error = errno;
    LogFailure("Could not write the progress file", path);
    RecordSaveFailure(path, error);
    return false;
  }
  // What the player was told could not be saved now is.
  Session::LastSaveFailure.reset();
  return true;
}

void PersistentData::DeleteProgressDataFile(const engine::DataFolder& folder) {
  const std::string path = Settings::ProgressDataFilePath(folder);
  if (engine::FileExists(path)) engine::DeleteFile(path);
}

std::string PersistentData::ProgressBackupFilePath(const engine::DataFolder& folder) { return folder.Join("progress.bak"); }

bool PersistentData::HasProgressBackup(const engine::DataFolder& folder) {
  return engine::FileExists(ProgressBackupFilePath(folder));
}

bool PersistentData::RestoreProgressBackup(const engine::DataFolder& folder, const std::tm& localTime,
                                           std::string* keptAside) {
  const std::string path = Settings::ProgressDataFilePath(folder);
  const std::string backup = ProgressBackupFilePath(folder);
  if (keptAside != nullptr) keptAside->clear();
  const std::optional<std::string> copy = ReadProgressText(backup);
  if (!copy) return false;
  // A damaged copy would only bring the player back to the same screen, one more file aside.
  const std::optional<DTO_Progress> parsed = ParseProgress(*copy, backup);
  if (!parsed || ListsALevelTwice(*parsed)) {
    common::DEV_Log::Log(kSender, "The copy \"" + backup + "\" does not load either; nothing was restored.");
    return false;
  }
  // Aside first, then the atomic replace: a crash in between leaves the unreadable file where it
  // was (and the copy), never a missing progress file that start-up would fill with a template.
  std::string aside;
  if (engine::FileExists(path) && !KeepAside(path, localTime, aside)) {
    LogFailure("Could not keep the unreadable progress file aside", aside);
    return false;
  }
  if (!EnsureFolder(folder) || !engine::WriteTextFileAtomic(path, *copy)) {
    LogFailure("Could not restore the progress file", path);
    return false;
  }
  if (keptAside != nullptr) *keptAside = aside;
  return true;
}

bool PersistentData::StartNewGame(const engine::DataFolder& folder) {
  if (Session::dto_Progress.Profile) {
    Session::dto_Progress.Profile->Accomplishments.clear();
    Session::dto_Progress.Profile->Achievements.clear();
  }
  // After a failed save the new game holds in memory (a reload would bring the old medals back)
  // and reaches the file with the next save that works.
  return SaveProgressData(folder) && LoadProgressData(folder);
}

bool PersistentData::LoadGameData(engine::Engine& engine) { return LoadGameData(engine.assets()); }
bool PersistentData::LoadGameText(engine::Engine& engine) { return LoadGameText(engine.assets()); }
std::optional<common::Language> PersistentData::StoredLanguage(const engine::DataFolder& folder) {
  const std::string path = Settings::ProgressDataFilePath(folder);
  if (!engine::FileExists(path)) return std::nullopt;
  const std::optional<std::string> text = ReadProgressText(path);
  if (!text) return std::nullopt;
  const std::optional<DTO_Progress> progress = ParseProgress(*text, path);
  if (!progress || !progress->Profile->Language) return std::nullopt;
  return common::EnumFromName<common::Language>(*progress->Profile->Language);
}

common::Language PersistentData::FirstStartLanguage(const std::vector<std::string>& preferred) {
  for (const std::string& code : preferred) {
    if (auto language = common::EnumFromName<common::Language>(code)) return *language;
  }
  return common::Language::en;
}

bool PersistentData::LoadProgressData(engine::Engine& engine) {
  // The template takes the session's language. Without a known preference (tests, headless runs)
  // the configured start-up language stays, so those runs are the same on every machine.
  const std::vector<std::string>& preferred = engine.preferredLanguages();
  if (!preferred.empty() && !engine::FileExists(Settings::ProgressDataFilePath(engine.dataFolder()))) {
    common::Session::GameLanguage = FirstStartLanguage(preferred);
  }
  return LoadProgressData(engine.dataFolder());
}
bool PersistentData::SaveProgressData(engine::Engine& engine) { return SaveProgressData(engine.dataFolder()); }
void PersistentData::DeleteProgressDataFile(engine::Engine& engine) { DeleteProgressDataFile(engine.dataFolder()); }
bool PersistentData::StartNewGame(engine::Engine& engine) { return StartNewGame(engine.dataFolder()); }

}  // namespace game
