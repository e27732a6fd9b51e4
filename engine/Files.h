// Files: the text assets shipped with the game and the player's persistent-data folder.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class FolderLock;

/// Text assets under the asset root, looked up by backslash keys ("data\game\gamedata") with
/// ".xml" appended.
class TextAssets {
 public:
  explicit TextAssets(std::string root = {}) : root_(std::move(root)) {}
  const std::string& root() const { return root_; }
  void SetRoot(std::string root) { root_ = std::move(root); }
  /// The path of a key ("data\game\gamedata" -> ROOT/data/game/gamedata.xml). Keys holding ".."
  /// or an absolute part are refused (empty result).
  std::string PathOf(std::string_view key) const;
  /// The whole text of the asset, or nothing when it is missing or unreadable.
  std::optional<std::string> Load(std::string_view key) const;
  /// Any file below the asset root by relative path with forward slashes ("fonts/DejaVuSans.ttf").
  std::string FilePath(std::string_view relative) const;

 private:
  std::string root_;
};

/// The persistent-data folder and whole-file text operations on it.
class DataFolder {
 public:
  explicit DataFolder(std::string folder = {}) : folder_(std::move(folder)) {}
  /// The folder path, ending without a separator.
  const std::string& path() const { return folder_; }
  /// Another folder; a lock kept for the old one is let go of.
  void SetPath(std::string folder);
  /// Keeps `lock`, taken on this folder, for as long as this record or a copy of it lives. Only
  /// the copy of the game that holds the folder may clear away what another copy may be writing.
  void KeepLock(std::shared_ptr<const FolderLock> lock);
  /// Whether this process holds the folder's lock (FolderLock::Held kept with KeepLock).
  bool locked() const;
  /// The folder joined with a file name (one separator).
  std::string Join(std::string_view name) const;
  /// Full paths of the files in the folder, as Join gives them.
  std::vector<std::string> ListFiles() const;

 private:
  std::string folder_;
  std::shared_ptr<const FolderLock> lock_;
};

/// Whole-file helpers for any path.
std::optional<std::string> ReadTextFile(const std::string& path);
/// The whole text of the file at `path` when it holds at most `maxBytes` bytes; nothing when it
/// cannot be read or holds more, and then `tooLarge` (when given) says which. A regular file whose
/// size is over the limit is not read at all; anything else is read up to maxBytes + 1 bytes and no
/// further, so an endless stream (/dev/zero, a pipe), whose reported size is 0, is refused too.
std::optional<std::string> ReadTextFileAtMost(const std::string& path, std::size_t maxBytes, bool* tooLarge = nullptr);
/// Writes through a temporary file in the same folder, syncs it, renames it over `path` and syncs
/// the folder: after a crash at any moment the file is the old one or the new one, whole.
/// On false, errno says why (the step that failed, not the clean-up after it).
bool WriteTextFileAtomic(const std::string& path, std::string_view text);
/// Why WriteTextFileAtomic could not write `path` for want of room for its temporary file (the
/// system's words, "Permission denied"), or empty when it can make one there. The trial file goes
/// at once; should the process die first, it is one of the leftovers below.
std::string AtomicWriteProblem(const std::string& path);
/// Tests only: while `error` is not 0, every WriteTextFileAtomic fails at once with errno = `error`
/// and touches nothing, so a test meets a full disk or a read-only folder as any user (root
/// included). 0 ends it.
void SimulateWriteFailuresForTests(int error);
/// Deletes what WriteTextFileAtomic may leave next to `path` when the process dies mid-write (its
/// temporary files). Call it only while no write of that file is under way. Returns how many went.
int RemoveAtomicWriteLeftovers(const std::string& path);
/// Plain write (level export and the like); creates missing parent folders.
bool WriteTextFile(const std::string& path, std::string_view text);
bool DeleteFile(const std::string& path);
bool FileExists(const std::string& path);

/// The platform's persistent-data folder for this game ($XDG_DATA_HOME/polylink on Linux), created
/// when missing; empty when the platform has none.
std::string DefaultDataFolder();

}  // namespace engine
