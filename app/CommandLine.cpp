/*
 * Fills an Options from argv by looking each argument up in one table, kOptions, whose rows join a
 * name and its value words to a help text and a setter. ParseOptions collects as many values as
 * the row's value words call for and hands them to the setter, which checks and stores them.
 * BuildUsage prints the same rows, so a new row is both parsed and listed. Options are stored as
 * they are met: a repeated one overwrites the earlier, and after a failure the fields already set
 * stay set.
 */
#include "app/CommandLine.h"

#include <algorithm>
#include <charconv>
#include <cstddef>
#include <system_error>
#include <vector>

namespace app {
namespace {

using Values = std::vector<std::string>;
// Stores what the option was given; false with the message when a value is not one it takes.
using Setter = bool (*)(Options& options, const Values& values, std::string& error);

// The value words do two jobs: the usage prints them, and ValueCount takes from them how many
// arguments the option consumes. Changing them therefore changes the parsing too.
struct OptionDef {
  std::string_view name;
  // The values as the usage names them, one word each: "" for a switch, "DIR", "C L".
  std::string_view value;
  // Each '\n' starts a line of its own under the first.
  std::string_view help;
  // Called with exactly ValueCount(value) values, none of them empty, so a setter may index them
  // without checking the size.
  Setter set;
  // What an option of several values needs, for the message when they are not given one by one.
  std::string_view needs = {};
  // A second name the usage does not show.
  std::string_view alias = {};
};

// The field is a template argument because a Setter is a plain function pointer and can carry no
// state; each field gets a function of its own.
template <std::string Options::*field>
bool Text(Options& options, const Values& values, std::string&) {
  options.*field = values[0];
  return true;
}

template <bool Options::*field>
bool Switch(Options& options, const Values&, std::string&) {
  options.*field = true;
  return true;
}

// from_chars stops at the first character that is no digit, so "12x" leaves ptr short of the end
// and is refused, as is a number too large for 64 bits. 0 is refused because the field uses it for
// a run without a limit.
bool Frames(Options& options, const Values& values, std::string& error) {
  const std::string& n = values[0];
  std::int64_t frames = 0;
  const auto [ptr, ec] = std::from_chars(n.data(), n.data() + n.size(), frames);
  if (ec != std::errc() || ptr != n.data() + n.size() || frames < 1) {
    error = "--frames needs a whole number from 1, not '" + n + "'";
    return false;
  }
  options.frames = frames;
  return true;
}

// Parsed as unsigned, so "-1" fails instead of wrapping round to a huge seed. The field is
// optional, which keeps a given 0 apart from no seed at all.
bool Seed(Options& options, const Values& values, std::string& error) {
  const std::string& n = values[0];
  std::uint64_t seed = 0;
  const auto [ptr, ec] = std::from_chars(n.data(), n.data() + n.size(), seed);
  if (ec != std::errc() || ptr != n.data() + n.size()) {
    error = "--seed needs a whole number from 0, not '" + n + "'";
    return false;
  }
  options.seed = seed;
  return true;
}

// "800x600" splits at index 3 into 800 and 600. A second 'x' stays in the height's text and fails
// there. The test for npos must come first, since npos + 1 wraps to 0 and would read the whole
// text as the height. Both limits are inclusive, and the options change only once both sides have
// passed.
bool Size(Options& options, const Values& values, std::string& error) {
  const std::string& size = values[0];
  const std::size_t x = size.find('x');
  int width = 0;
  int height = 0;
  if (!(x != std::string::npos && WholeNumber(std::string_view(size).substr(0, x), width) &&
        WholeNumber(std::string_view(size).substr(x + 1), height) && width >= kMinSide && height >= kMinSide &&
        width <= kMaxSide && height <= kMaxSide)) {
    error = "--size needs WIDTHxHEIGHT in pixels from " + std::to_string(kMinSide) + " to " + std::to_string(kMaxSide) +
            ", not '" + size + "'";
    return false;
  }
  options.width = width;
  options.height = height;
  return true;
}

// Checks only that both ids are numbers; whether the game has such a level comes out at start-up.
bool Level(Options& options, const Values& values, std::string& error) {
  int chapter = 0;
  int level = 0;
  if (!(WholeNumber(values[0], chapter) && WholeNumber(values[1], level))) {
    error = "--level needs a chapter and a level id, whole numbers, not '" + values[0] + " " + values[1] + "'";
    return false;
  }
  options.level = std::make_pair(chapter, level);
  return true;
}

// Undoes an earlier --fullscreen, so whichever of the two comes last on the command line wins.
bool Windowed(Options& options, const Values&, std::string&) {
  options.fullscreen = false;
  return true;
}

// In the order the usage lists them.
const OptionDef kOptions[] = {
    {.name = "--data-dir",
     .value = "DIR",
     .help = "keep the progress file in DIR (default: the per-user data folder)",
     .set = Text<&Options::dataDir>},
    {.name = "--assets", .value = "DIR", .help = "read the game's files from DIR", .set = Text<&Options::assets>},
    {.name = "--headless",
     .value = "",
     .help = "no window and no sound; fixed 1/60 s frames",
     .set = Switch<&Options::headless>},
    {.name = "--frames", .value = "N", .help = "stop after N frames", .set = Frames},
    {.name = "--screenshot",
     .value = "FILE",
     .help = "after the last frame, write it as a PNG file",
     .set = Text<&Options::screenshot>},
    {.name = "--replay",
     .value = "FILE",
     .help = "take the input from a replay script instead of the mouse and touch screen",
     .set = Text<&Options::replay>},
    {.name = "--record",
     .value = "FILE",
     .help = "write the input of the run to FILE as a replay script",
     .set = Text<&Options::record>},
    {.name = "--windowed", .value = "", .help = "start in a window (the default)", .set = Windowed},
    {.name = "--fullscreen",
     .value = "",
     .help = "start fullscreen (F11 switches)",
     .set = Switch<&Options::fullscreen>},
    {.name = "--size",
     .value = "WxH",
     .help = "the window's size, or the frame's in a headless run (default 1280x720)",
     .set = Size},
    {.name = "--dev-log",
     .value = "",
     .help = "write the development log to standard error",
     .set = Switch<&Options::devLog>},
    {.name = "--export-dir",
     .value = "DIR",
     .help = "write level exports to DIR/xml and DIR/SVG (DIR must exist)",
     .set = Text<&Options::exportDir>},
    {.name = "--level",
     .value = "C L",
     .help = "after start-up, play level L of chapter C directly",
     .set = Level,
     .needs = "a chapter and a level id"},
    {.name = "--level-file",
     .value = "FILE",
     .help = "after start-up, play the exported level XML in FILE (as chapter 1000)",
     .set = Text<&Options::levelFile>},
    {.name = "--puzzle",
     .value = "CODE",
     .help = "after start-up, play the generated puzzle of a share code (M1-4F2K9), daily\n"
             "(today's; POLYLINK_TODAY=YYYY-MM-DD fixes the day) or random:S, random:M,\n"
             "random:L (a fresh one of that size, from the run's seed)",
     .set = Text<&Options::puzzle>},
    {.name = "--locate",
     .value = "",
     .help = "answer questions read from standard input on standard output: where NAME\n"
             "(an object's window pixel), scene NAME, next NAME, frames N, size W H\n"
             "(for end-to-end tests)",
     .set = Switch<&Options::locate>},
    {.name = "--seed",
     .value = "N",
     .help = "seed the random generator with N (default: the clock in a window, fixed\n"
             "when headless)",
     .set = Seed},
    {.name = "--help", .value = "", .help = "show this text", .set = Switch<&Options::help>, .alias = "-h"},
    {.name = "--version", .value = "", .help = "show the version", .set = Switch<&Options::version>},
};

// Names must match in full; no abbreviations. Without the test for an empty alias, an empty
// argument would match the first row that has none.
const OptionDef* FindOption(std::string_view name) {
  for (const OptionDef& option : kOptions) {
    if (option.name == name || (!option.alias.empty() && option.alias == name)) return &option;
  }
  return nullptr;
}

// Words are counted by the single spaces between them: "" gives 0, "DIR" gives 1, "C L" gives 2.
std::size_t ValueCount(std::string_view value) {
  return value.empty() ? 0 : 1 + static_cast<std::size_t>(std::count(value.begin(), value.end(), ' '));
}

std::string OptionAndValue(const OptionDef& option) {
  std::string text(option.name);
  if (!option.value.empty()) text.append(" ").append(option.value);
  return text;
}

// The widest left-hand text sets the column. "--screenshot FILE" has 17 characters, so with two
// spaces of gap the column is 19, and continued help lines are indented by 21 to allow for the two
// leading spaces.
std::string BuildUsage() {
  std::size_t column = 0;
  for (const OptionDef& option : kOptions) column = std::max(column, OptionAndValue(option).size() + 2);
  const std::string indent(2 + column, ' ');
  std::string usage = "Usage: polylink [options]\n";
  for (const OptionDef& option : kOptions) {
    std::string first = OptionAndValue(option);
    first.resize(column, ' ');
    usage.append("  ").append(first);
    std::string_view help = option.help;
    // Shortens a local view, not the table's text. Each piece before a '\n' is written with the
    // indent for the next; the last piece is left for after the loop.
    for (std::size_t end; (end = help.find('\n')) != std::string_view::npos; help.remove_prefix(end + 1)) {
      usage.append(help.substr(0, end)).append("\n").append(indent);
    }
    usage.append(help).append("\n");
  }
  return usage;
}

}  // namespace

// Takes a leading minus but no plus sign or spaces, and fails on empty text. `out` may be written
// even on false: "12x" leaves 12 in it, so use it only on true.
bool WholeNumber(std::string_view text, int& out) {
  const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && ptr == text.data() + text.size();
}

// Built on the first call and kept for the rest of the program, so the reference stays valid.
const std::string& UsageText() {
  static const std::string usage = BuildUsage();
  return usage;
}

bool ParseOptions(int argc, char** argv, Options& options, std::string& error) {
  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i];
    std::optional<std::string_view> inlineValue;
    // Only the first '=' splits, so "--assets=a=b" gives the value "a=b". An argument without the
    // two dashes is looked up whole, which makes "-h=1" unknown.
    if (const auto eq = arg.find('='); arg.rfind("--", 0) == 0 && eq != std::string_view::npos) {
      inlineValue = arg.substr(eq + 1);
      arg = arg.substr(0, eq);
    }
    const OptionDef* option = FindOption(arg);
    if (option == nullptr) {
      error = "unknown option '" + std::string(argv[i]) + "'";
      return false;
    }
    const std::size_t count = ValueCount(option->value);
    Values values;
    if (inlineValue) {
      if (count == 0) {
        error = std::string(arg) + " takes no value";
        return false;
      }
      // "--name=value" gives one value; the others would have to follow it as arguments of their own.
      if (count > 1) {
        error = std::string(arg) + " needs " + std::string(option->needs) + ": " + OptionAndValue(*option);
        return false;
      }
      values.emplace_back(*inlineValue);
    }
    while (values.size() < count && i + 1 < argc) values.emplace_back(argv[++i]);
    // An empty value counts as missing: the text fields use the empty string for "not given", so
    // "--assets=" would otherwise be ignored without a word.
    if (values.size() < count || std::any_of(values.begin(), values.end(), [](const std::string& v) { return v.empty(); })) {
      error = std::string(arg) + " needs a value";
      return false;
    }
    if (!option->set(options, values, error)) return false;
  }
  // Tested after the loop because the options may come in either order.
  if (options.level && !options.levelFile.empty()) {
    error = "--level and --level-file cannot be used together";
    return false;
  }
  // Each of the three sets the same start-up hooks in Run, where a later one would silently
  // replace an earlier one.
  if (!options.puzzle.empty() && (options.level || !options.levelFile.empty())) {
    error = "--puzzle cannot be used with --level or --level-file";
    return false;
  }
  return true;
}

}  // namespace app
