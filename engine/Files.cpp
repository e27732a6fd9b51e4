/*
 * Maps asset keys and data file names to paths, and reads, writes, lists and deletes the files
 * behind them. TextAssets turns a key into a path below its root and reads it through
 * ReadTextFile, while DataFolder joins names to its folder and holds the lock that goes with it.
 * The free functions report failure by their return value, and the atomic write also leaves the
 * cause in errno. That write goes through a temporary file beside the target, whose name pattern
 * AtomicWriteProblem and RemoveAtomicWriteLeftovers share, so the three must change together.
 */
#include "engine/Files.h"

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/platform/FolderLock.h"

namespace engine {

namespace fs = std::filesystem;

// With root "data", the key "a\b" becomes "data/a/b.xml". An empty key, an absolute one or one
// with a ".." part gives an empty path, which Load turns into nullopt. Whole parts are compared,
// so "a..b" is accepted.
std::string TextAssets::PathOf(std::string_view key) const {
  std::string rel;
  rel.reserve(key.size() + 4);
  for (char c : key) rel.push_back(c == '\\' ? '/' : c);
  const fs::path p(rel);
  if (rel.empty() || p.is_absolute()) return {};
  for (const auto& part : p) {
    if (part == "..") return {};
  }
  return (fs::path(root_) / (rel + ".xml")).string();
}

std::optional<std::string> TextAssets::Load(std::string_view key) const {
  const std::string path = PathOf(key);
  if (path.empty()) return std::nullopt;
  return ReadTextFile(path);
}

std::string TextAssets::FilePath(std::string_view relative) const { return (fs::path(root_) / fs::path(relative)).string(); }

void DataFolder::SetPath(std::string folder) {
  // The lock belongs to the old folder, so a new path drops it; setting the same path again keeps
  // it.
  if (folder != folder_) lock_.reset();
  folder_ = std::move(folder);
}

void DataFolder::KeepLock(std::shared_ptr<const FolderLock> lock) { lock_ = std::move(lock); }

bool DataFolder::locked() const { return lock_ != nullptr && lock_->held(); }

std::string DataFolder::Join(std::string_view name) const {
  if (folder_.empty()) return std::string(name);
  if (folder_.back() == '/') return folder_ + std::string(name);
  return folder_ + "/" + std::string(name);
}

// A folder that can't be opened gives an empty list. The order is whatever the file system
// returns.
std::vector<std::string> DataFolder::ListFiles() const {
  std::vector<std::string> out;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(folder_, ec)) {
    if (e.is_regular_file(ec)) out.push_back(Join(e.path().filename().string()));
  }
  return out;
}

std::optional<std::string> ReadTextFile(const std::string& path) {
  // A folder opens for reading on Linux and then reads as nothing: it would pass for an empty file.
  std::error_code ec;
  if (fs::is_directory(path, ec)) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream ss;
  // An empty file sets the fail bit on ss, not on in, so it comes back as an empty string rather
  // than nullopt.
  ss << in.rdbuf();
  if (in.bad()) return std::nullopt;
  return ss.str();
}

std::optional<std::string> ReadTextFileAtMost(const std::string& path, std::size_t maxBytes, bool* tooLarge) {
  if (tooLarge != nullptr) *tooLarge = false;
  std::error_code ec;
  const fs::file_status status = fs::status(path, ec);
  if (ec || fs::is_directory(status)) return std::nullopt;
  // Only a regular file has a size worth checking before it is opened.
  if (fs::is_regular_file(status)) {
    const std::uintmax_t size = fs::file_size(path, ec);
    if (!ec && size > maxBytes) {
      if (tooLarge != nullptr) *tooLarge = true;
      return std::nullopt;
    }
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::string text;
  char chunk[64 * 1024];
  // The file may be longer than it said (it grew, or it is a device or a pipe): the limit holds on
  // what is read, one byte past it is enough to know.
  while (text.size() <= maxBytes) {
    // With maxBytes 100000, the reads ask for 65536 and then 34465 bytes; reaching 100001 proves
    // the file too large.
    const std::size_t want = std::min(sizeof chunk, maxBytes + 1 - text.size());
    in.read(chunk, static_cast<std::streamsize>(want));
    const std::streamsize got = in.gcount();
    text.append(chunk, static_cast<std::size_t>(got));
    if (in.bad()) return std::nullopt;
    if (!in) break;  // end of file
  }
  if (text.size() > maxBytes) {
    if (tooLarge != nullptr) *tooLarge = true;
    return std::nullopt;
  }
  return text;
}

namespace {
bool WriteAll(int fd, std::string_view text) {
  const char* p = text.data();
  std::size_t left = text.size();
  while (left > 0) {
    // write may take only part of the data, so the loop goes on from where it stopped.
    const ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    p += n;
    left -= static_cast<std::size_t>(n);
  }
  return true;
}

// Set by SimulateWriteFailuresForTests; 0 when writes go to the disk.
int g_simulatedWriteError = 0;

// Syncing the folder makes the rename itself last through a crash. It is best effort: the file is
// already in place.
void SyncFolder(const fs::path& folder) {
  const int dfd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
  if (dfd >= 0) {
    ::fsync(dfd);
    ::close(dfd);
  }
}
}  // namespace

bool WriteTextFileAtomic(const std::string& path, std::string_view text) {
  if (g_simulatedWriteError != 0) {
    errno = g_simulatedWriteError;
    return false;
  }
  const fs::path target(path);
  const fs::path folder = target.parent_path();
  // The temporary file sits in the target's folder because rename can't cross file systems.
  std::string tmpl = (folder / (target.filename().string() + ".tmp.XXXXXX")).string();
  const int fd = ::mkstemp(tmpl.data());
  if (fd < 0) return false;
  // The data must reach the disk before the rename, or a crash could leave the target's name on
  // incomplete contents.
  bool ok = WriteAll(fd, text) && ::fsync(fd) == 0;
  int error = ok ? 0 : errno;
  // close can report a late write error, but an earlier error is kept.
  if (::close(fd) != 0 && ok) {
    ok = false;
    error = errno;
  }
  if (ok && ::rename(tmpl.c_str(), path.c_str()) != 0) {
    ok = false;
    error = errno;
  }
  if (!ok) {
    ::unlink(tmpl.c_str());
    // The caller reports why the write failed, not how the clean-up went.
    errno = error;
    return false;
  }
  SyncFolder(folder);
  return true;
}

// Tries out the first step of the atomic write without touching the target; an empty result means
// it worked.
std::string AtomicWriteProblem(const std::string& path) {
  std::string tmpl = path + ".tmp.XXXXXX";
  const int fd = ::mkstemp(tmpl.data());
  if (fd < 0) return std::strerror(errno);
  ::close(fd);
  ::unlink(tmpl.c_str());
  return {};
}

void SimulateWriteFailuresForTests(int error) { g_simulatedWriteError = error; }

// For "save.xml", "save.xml.tmp.a1B2c3" goes and "save.xml.tmp.old" stays. Call it only while no
// atomic write to this path is running, since that write's temporary file matches too.
int RemoveAtomicWriteLeftovers(const std::string& path) {
  const fs::path target(path);
  const std::string prefix = target.filename().string() + ".tmp.";
  const fs::path folder = target.parent_path().empty() ? fs::path(".") : target.parent_path();
  int removed = 0;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(folder, ec)) {
    const std::string name = e.path().filename().string();
    // mkstemp's pattern: the prefix and exactly six more characters.
    if (name.size() != prefix.size() + 6 || name.compare(0, prefix.size(), prefix) != 0) continue;
    std::error_code rm;
    if (e.is_regular_file(rm) && fs::remove(e.path(), rm)) ++removed;
  }
  return removed;
}

// Writes in place after emptying the file, so a failure can leave it cut short. A parent folder
// that couldn't be created shows up as a failed open.
bool WriteTextFile(const std::string& path, std::string_view text) {
  std::error_code ec;
  const fs::path parent = fs::path(path).parent_path();
  if (!parent.empty()) fs::create_directories(parent, ec);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) return false;
  out.write(text.data(), static_cast<std::streamsize>(text.size()));
  // Flushing first lets a delayed write error reach the returned state.
  out.flush();
  return static_cast<bool>(out);
}

// False also when there was nothing to delete.
bool DeleteFile(const std::string& path) {
  std::error_code ec;
  return fs::remove(path, ec) && !ec;
}

bool FileExists(const std::string& path) {
  std::error_code ec;
  return fs::is_regular_file(path, ec);
}

std::string DefaultDataFolder() {
  char* p = SDL_GetPrefPath("", "polylink");
  if (p == nullptr) return {};
  // Copied because SDL's string must be freed with SDL_free.
  std::string s(p);
  SDL_free(p);
  while (!s.empty() && s.back() == '/') s.pop_back();
  return s;
}

}  // namespace engine
