// Entry point of every test program: headless SDL drivers and the build's folders, unless the
// caller chose others.
#include <gtest/gtest.h>

#include <cstdlib>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define POLYLINK_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define POLYLINK_ASAN 1
#endif

#ifdef POLYLINK_ASAN
#include <fcntl.h>
#include <sanitizer/common_interface_defs.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>

// Leaks fail the run; UBSan findings stop it at the first one.
extern "C" const char* __asan_default_options() { return "detect_leaks=1:abort_on_error=1"; }
extern "C" const char* __ubsan_default_options() { return "print_stacktrace=1:halt_on_error=1"; }

namespace {

bool NamesAReportPath(const char* variable) {
  const char* options = std::getenv(variable);
  return options != nullptr && std::strstr(options, "log_path") != nullptr;
}

// Tests capture standard error to read the development log, which points descriptor 2 at a
// temporary file; a report written there is lost with the program it ends. Reports go to a copy of
// the standard error the program started with, unless the caller asked for report files.
void KeepSanitizerReportsOnTheStartingStandardError() {
  if (NamesAReportPath("ASAN_OPTIONS") || NamesAReportPath("UBSAN_OPTIONS")) return;
  // Close-on-exec: programs a test starts keep only their own descriptors.
  const int copy = fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 3);
  if (copy >= 0) __sanitizer_set_report_fd(reinterpret_cast<void*>(static_cast<std::intptr_t>(copy)));
}

}  // namespace
#endif

int main(int argc, char** argv) {
#ifdef POLYLINK_ASAN
  KeepSanitizerReportsOnTheStartingStandardError();
#endif
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
#ifdef POLYLINK_TEST_ASSETS
  setenv("POLYLINK_ASSETS", POLYLINK_TEST_ASSETS, 0);
  setenv("POLYLINK_SOURCE", POLYLINK_TEST_SOURCE, 0);
  setenv("POLYLINK_BINARY", POLYLINK_TEST_BINARY, 0);
#endif
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
