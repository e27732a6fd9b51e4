// The command line of polylink: what a run was asked to do, read from one table of options that
// also prints the usage text.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace app {

constexpr int kDefaultWidth = 1280;
constexpr int kDefaultHeight = 720;
// Sizes --size accepts.
constexpr int kMinSide = 64;
constexpr int kMaxSide = 8192;

struct Options {
  std::string dataDir;
  std::string assets;
  std::string screenshot;
  std::string replay;
  std::string record;
  std::string exportDir;
  /// --level C L: the chapter and level ids.
  std::optional<std::pair<int, int>> level;
  /// --level-file FILE: an exported level to play.
  std::string levelFile;
  /// --puzzle CODE|daily|random:S|M|L: a generated puzzle to play.
  std::string puzzle;
  std::optional<std::uint64_t> seed;
  std::int64_t frames = 0;
  int width = kDefaultWidth;
  int height = kDefaultHeight;
  bool headless = false;
  bool fullscreen = false;
  bool devLog = false;
  bool locate = false;
  bool help = false;
  bool version = false;
};

/// Accepts "--name value" and "--name=value"; false with a message on anything else.
bool ParseOptions(int argc, char** argv, Options& options, std::string& error);

/// "Usage: polylink [options]" and a line (or a few) for every option of the table.
const std::string& UsageText();

/// True when all of `text` is one whole number that fits in `out`.
bool WholeNumber(std::string_view text, int& out);

}  // namespace app
