// An X server of a benchmark's own, for the figures that need a real window when the machine has
// no display: Xvfb writes its display number to a pipe once it takes clients, and goes with the
// object.
#pragma once

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

extern char** environ;

namespace bench {

class OwnXServer {
 public:
  OwnXServer() = default;
  OwnXServer(const OwnXServer&) = delete;
  OwnXServer& operator=(const OwnXServer&) = delete;
  ~OwnXServer() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
  }

  /// Starts Xvfb and waits until it takes clients; false when it cannot be started.
  bool Start() {
    int fds[2];
    if (pipe(fds) != 0) return false;
    const std::string fd = std::to_string(fds[1]);
    const char* argv[] = {"Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1600x900x24", "-nolisten", "tcp", nullptr};
    const int rc = posix_spawnp(&pid_, "Xvfb", nullptr, nullptr, const_cast<char* const*>(argv), environ);
    close(fds[1]);
    if (rc != 0) {
      close(fds[0]);
      pid_ = 0;
      return false;
    }
    char buffer[16] = {};
    const ssize_t n = read(fds[0], buffer, sizeof buffer - 1);
    close(fds[0]);
    if (n <= 0) return false;
    display_ = ":" + std::string(buffer, static_cast<std::size_t>(n));
    while (!display_.empty() && (display_.back() == '\n' || display_.back() == '\r')) display_.pop_back();
    return true;
  }
  /// ":N" once started.
  const std::string& display() const { return display_; }

 private:
  pid_t pid_ = 0;
  std::string display_;
};

/// The display to open windows on: the one given, else an Xvfb of `server`'s started for the run
/// (DISPLAY is then set to it). Empty when there is neither.
inline std::string EnsureDisplay(OwnXServer& server) {
  const char* display = std::getenv("DISPLAY");
  if (display != nullptr && *display != '\0') return display;
  if (!server.Start()) return {};
  setenv("DISPLAY", server.display().c_str(), 1);
  return server.display();
}

}  // namespace bench
