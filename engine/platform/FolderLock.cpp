/*
 * Takes an exclusive flock on a descriptor of the folder and reports how that went. The descriptor
 * is the lock: it is stored only on success, so a non-negative one means held. Moves hand it over
 * and leave -1 behind, so only one object closes it.
 */
#include "engine/platform/FolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace engine {

FolderLock FolderLock::Take(const std::string& folder) {
  FolderLock lock;
  lock.folder_ = folder;
  // Read-only: the lock must work on a folder the game may not write to.
  const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) {
    lock.outcome_ = Outcome::NoFolder;
    lock.reason_ = std::strerror(errno);
    return lock;
  }
  int result = 0;
  // A signal can interrupt the call; without the retry that would end as Unsupported.
  do {
    result = ::flock(fd, LOCK_EX | LOCK_NB);
  } while (result != 0 && errno == EINTR);
  if (result == 0) {
    lock.fd_ = fd;
    lock.outcome_ = Outcome::Held;
    return lock;
  }
  // Saved first because close may overwrite errno, which picks the outcome below.
  const int error = errno;
  ::close(fd);
  if (error == EWOULDBLOCK) {
    lock.outcome_ = Outcome::InUse;
  } else {
    lock.outcome_ = Outcome::Unsupported;
    lock.reason_ = std::strerror(error);
  }
  return lock;
}

FolderLock::~FolderLock() { Release(); }

FolderLock::FolderLock(FolderLock&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)),
      outcome_(other.outcome_),
      folder_(std::move(other.folder_)),
      reason_(std::move(other.reason_)) {}

FolderLock& FolderLock::operator=(FolderLock&& other) noexcept {
  if (this != &other) {
    // Without this, overwriting fd_ would leak the old descriptor and keep its folder locked.
    Release();
    fd_ = std::exchange(other.fd_, -1);
    outcome_ = other.outcome_;
    folder_ = std::move(other.folder_);
    reason_ = std::move(other.reason_);
  }
  return *this;
}

void FolderLock::Release() {
  // Closing the last descriptor of the open folder drops the lock.
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

}  // namespace engine
