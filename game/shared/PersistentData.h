// Loading and saving of the three data files: the game data and the game text (text assets) and
// the player's progress (a file in the persistent-data folder). Failures are a false result and a
// development log line; the session keeps its previous record.
#pragma once

#include <cstdint>
#include <ctime>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/constants/Enums.h"

namespace engine {
class Engine;
class TextAssets;
class DataFolder;
}  // namespace engine

namespace game {

class PersistentData {
 public:
  /// Reads the game data asset into Session::DTO_GameFromXML (absent when it does not parse; left
  /// as it was when the asset is missing).
  static bool LoadGameData(const engine::TextAssets& assets);
  /// Reads the game text asset into the common Session::dto_GameText (absent when it does not
  /// parse; left as it was when the asset is missing).
  static bool LoadGameText(const engine::TextAssets& assets);

  /// Writes the template when there is no progress file (profile 1, "Player", the session's
  /// language), then reads the file into Session::dto_Progress, replacing the record. On false
  /// the session keeps its record. A file over kMaxProgressFileBytes is refused unread, and one
  /// without a profile counts as unreadable. A file that loads and lists no level twice (one
  /// start-up accepts) is copied to the backup file. The temporary files a killed save leaves are
  /// cleared first, only when this process holds the folder's lock (DataFolder::locked).
  static bool LoadProgressData(const engine::DataFolder& folder);
  /// Writes Session::dto_Progress to the progress file. The file is replaced atomically: after a
  /// failure or a crash it is the previous file or the new one, whole. A failure is never silent:
  /// one line on standard error, Session::LastSaveFailure for the notice the scenes show and one
  /// more in Session::FailedSaves; a success clears LastSaveFailure. The session's record is never
  /// touched, so a caller that reloads must do so only after a save that succeeded.
  static bool SaveProgressData(const engine::DataFolder& folder);
  /// Deletes the progress file if there is one; the session keeps its record.
  static void DeleteProgressDataFile(const engine::DataFolder& folder);
  /// Empties the profile's medals and current counters (cumulative counters, titles, quick save
  /// and options stay), saves and, when the save succeeded, reloads. True when both succeed.
  static bool StartNewGame(const engine::DataFolder& folder);

  /// The largest progress file that is read (16 MiB, hundreds of times a full profile): a larger
  /// one is refused as unreadable before it is read into memory or parsed.
  static constexpr std::uintmax_t kMaxProgressFileBytes = 16u * 1024u * 1024u;
  /// "progress.bak" beside the progress file: the bytes of the last file that loaded and listed no
  /// level twice, replaced atomically by every such load.
  static std::string ProgressBackupFilePath(const engine::DataFolder& folder);
  /// Whether there is a backup file to restore.
  static bool HasProgressBackup(const engine::DataFolder& folder);
  /// Keeps the progress file aside as "progress.dat.unreadable-YYYY-MM-DD-HHMMSS" (of `localTime`;
  /// "-2", "-3"... when that name is taken; never deleted) and replaces it atomically with the
  /// backup. `keptAside` gets the aside path (empty when there was no progress file). False with a
  /// log line when there is no backup, the backup itself does not load or a file step fails; the
  /// progress file is then as it was. The session is not touched: a game reload reads the file.
  static bool RestoreProgressBackup(const engine::DataFolder& folder, const std::tm& localTime,
                                    std::string* keptAside = nullptr);

  /// The language the progress file names, read without writing anything (no template, no copy,
  /// no clearing of leftovers); nothing when there is no such file or it names none the game speaks.
  static std::optional<common::Language> StoredLanguage(const engine::DataFolder& folder);

  /// The language of a first start: the first of the player's languages (lower-case codes, most
  /// wanted first) that the game speaks, else English.
  static common::Language FirstStartLanguage(const std::vector<std::string>& preferred);

  /// The same on the engine's asset root and data folder. LoadProgressData on an engine that knows
  /// the player's languages (EngineOptions::preferredLanguages) starts a missing progress file, and
  /// the session, in FirstStartLanguage of them.
  static bool LoadGameData(engine::Engine& engine);
  static bool LoadGameText(engine::Engine& engine);
  static bool LoadProgressData(engine::Engine& engine);
  static bool SaveProgressData(engine::Engine& engine);
  static void DeleteProgressDataFile(engine::Engine& engine);
  static bool StartNewGame(engine::Engine& engine);

  /// The text of a new progress file: CR LF lines, no line break after the last one.
  static std::string ProgressTemplate(int id, std::string_view name, std::string_view language);
};

}  // namespace game
