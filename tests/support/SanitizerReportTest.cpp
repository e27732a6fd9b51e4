// Every test program's main: a sanitizer report stays readable while a test captures standard
// error (as the suites do to read the development log). Captured, the report went into gtest's
// temporary file, and the program ended with "Subprocess aborted" and not a word of why.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdlib>
#include <vector>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define POLYLINK_ASAN_TEST 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define POLYLINK_ASAN_TEST 1
#endif

namespace {

#ifdef POLYLINK_ASAN_TEST
// Reads one element past the end of a heap block; the index is volatile so no compiler sees it.
// Only a build with AddressSanitizer has a use for it (and a build without would warn it is unused).
int ReadPastTheEnd() {
  std::vector<int> block(4, 7);
  volatile std::size_t index = block.size();
  return block.data()[index];
}
#endif

TEST(SanitizerReportDeathTest, AReportDuringACapturedStandardErrorStillReachesIt) {
#ifndef POLYLINK_ASAN_TEST
  GTEST_SKIP() << "a build without AddressSanitizer makes no report";
#else
  // The child runs this program's main again, so it reaches the report set-up under test.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(
      {
        ::testing::internal::CaptureStderr();
        const int value = ReadPastTheEnd();
        ::testing::internal::GetCapturedStderr();
        std::exit(value == 7 ? 0 : 1);
      },
      "AddressSanitizer: heap-buffer-overflow");
#endif
}

}  // namespace
