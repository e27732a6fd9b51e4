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
// Leaks fail the run; UBSan findings stop it at the first one.
extern "C" const char* __asan_default_options() { return "detect_leaks=1:abort_on_error=1"; }
extern "C" const char* __ubsan_default_options() { return "print_stacktrace=1:halt_on_error=1"; }
#endif

int main(int argc, char** argv) {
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
