// An exclusive lock on a folder for as long as this process holds it: one copy of the game per data
// folder. It is the system's lock on the folder itself, so it needs no file of its own (a folder the
// game may only read can still be locked) and the system drops it when the process ends, however it
// ends: a crash never leaves a stale lock behind.
#pragma once

#include <string>

namespace engine {

class FolderLock {
 public:
  enum class Outcome {
    /// This process holds the folder until the lock is destroyed.
    Held,
    /// Another process holds it.
    InUse,
    /// The folder cannot be opened (missing, not a folder, no permission): nothing can be kept there.
    NoFolder,
    /// The folder opens but its file system keeps no such locks: the folder is usable, unguarded.
    Unsupported,
  };

  /// Tries once, without waiting, to lock `folder`. The lock is not inherited across exec.
  static FolderLock Take(const std::string& folder);

  FolderLock() = default;
  ~FolderLock();
  FolderLock(FolderLock&& other) noexcept;
  FolderLock& operator=(FolderLock&& other) noexcept;
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

  Outcome outcome() const { return outcome_; }
  bool held() const { return fd_ >= 0; }
  /// The folder it was taken on.
  const std::string& folder() const { return folder_; }
  /// Why it is not held, from the system ("Permission denied"); empty when held or in use.
  const std::string& reason() const { return reason_; }

 private:
  void Release();

  int fd_ = -1;
  Outcome outcome_ = Outcome::NoFolder;
  std::string folder_;
  std::string reason_;
};

}  // namespace engine
