// board-preview: renders a shipped level on the real board to a PNG file, and reads pixels back
// from such a file (the check mode its test uses).
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "BoardPreview.h"
#include "PixelProbe.h"

#ifndef POLYLINK_DEFAULT_ASSETS
// Used when the build defines no folder; it is relative to the current directory.
#define POLYLINK_DEFAULT_ASSETS "assets"
#endif

namespace {

// Scripts can tell a failed run (1) from a command line that could not be used (2).
constexpr int kExitOk = 0;
constexpr int kExitFailure = 1;
constexpr int kExitUsage = 2;

constexpr const char* kUsage =
    "Usage: board-preview --level C L [options] OUT.png\n"
    "       board-preview --probe FILE X Y [X Y ...]\n"
    "Renders level L of chapter C on the board with the game's own look and writes OUT.png.\n"
    "  --assets DIR       the game's asset folder (default: the build's)\n"
    "  --size WxH         picture size in pixels (default 1280x720)\n"
    "  --state S          scattered (as the level starts), solved (the stored solution) or\n"
    "                     crossing (two lines laid across each other); default scattered\n"
    "  --frames N         frames run before the picture (default 120)\n"
    "  --seed N           seed of the stack breaking (default 1)\n"
    "  --camera-size S    camera size (half the visible height) instead of fitting the figure\n"
    "  --zoom F           step the camera back F times after the barrier is sized (3.5 shows it)\n"
    "  --background I     the I-th background colour of the game (default 0)\n"
    "  --select ID        select that node, so its marker shows\n"
    "  --fill-materials   what-if: plain materials where start-up set none for nodes, so the\n"
    "                     session's node, marker and rim colours show\n"
    "The report on standard output gives, per node and line, a pixel (from the top-left) that\n"
    "shows it. --probe prints the R G B A of each pixel of FILE, counted from the top-left.\n";

// The whole text must be a number: "12x", "" and "+5" fail, and so does a value too large for T.
// out may already have been written on failure, as "12x" stores 12, so callers must go by the
// result.
template <class T>
bool ParseNumber(std::string_view text, T& out) {
  const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && ptr == text.data() + text.size();
}

// Splits at the first x, so "1280x720" gives 1280 and 720 while "1x2x3" fails on its second part.
// The limits keep both sides from 1 to 8192, which also keeps the aspect division away from zero.
bool ParseSize(std::string_view text, int& w, int& h) {
  const auto x = text.find('x');
  if (x == std::string_view::npos) return false;
  return ParseNumber(text.substr(0, x), w) && ParseNumber(text.substr(x + 1), h) && w > 0 && h > 0 && w <= 8192 &&
         h <= 8192;
}

// Matches exact lower-case words and leaves state unchanged when none fits.
bool ParseState(std::string_view text, preview::BoardState& state) {
  if (text == "scattered") state = preview::BoardState::Scattered;
  else if (text == "solved") state = preview::BoardState::Solved;
  else if (text == "crossing") state = preview::BoardState::Crossing;
  else return false;
  return true;
}

// False with a message on anything it cannot use.
bool ParseRender(int argc, char** argv, preview::PreviewRequest& r, std::string& error) {
  bool haveLevel = false;
  r.assets = POLYLINK_DEFAULT_ASSETS;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    // Advances the loop's own index, so a value is not read again as an option. It takes whatever
    // comes next, even with a leading dash, which lets "--seed -4" work.
    auto next = [&](std::string_view& out) {
      if (i + 1 >= argc) {
        error = std::string(arg) + " needs a value";
        return false;
      }
      out = argv[++i];
      return true;
    };
    std::string_view v;
    bool ok = true;
    if (arg == "--level") {
      std::string_view l;
      // The chain stops at the first failure, so the second value is not consumed when the first
      // is missing.
      ok = next(v) && next(l) && ParseNumber(v, r.chapterId) && ParseNumber(l, r.levelId);
      haveLevel = ok;
      // A message from next is more exact and is kept; this one covers values that are present but
      // not numbers.
      if (!ok && error.empty()) error = "--level needs a chapter id and a level id";
    } else if (arg == "--assets") {
      ok = next(v);
      r.assets = std::string(v);
    } else if (arg == "--size") {
      ok = next(v) && ParseSize(v, r.width, r.height);
      if (!ok && error.empty()) error = "--size needs WxH, for example 1280x720";
    } else if (arg == "--state") {
      ok = next(v) && ParseState(v, r.state);
      if (!ok && error.empty()) error = "--state is scattered, solved or crossing";
    } else if (arg == "--frames") {
      ok = next(v) && ParseNumber(v, r.frames) && r.frames >= 1 && r.frames <= 100000;
      if (!ok && error.empty()) error = "--frames needs a whole number from 1 to 100000";
    } else if (arg == "--seed") {
      ok = next(v) && ParseNumber(v, r.stackSeed);
      if (!ok && error.empty()) error = "--seed needs a whole number";
    } else if (arg == "--camera-size") {
      float s = 0.0f;
      // from_chars also accepts "inf" and "nan"; the two comparisons turn both away.
      ok = next(v) && ParseNumber(v, s) && s > 0.01f && s < 1000.0f;
      // Set on success only, so an omitted option leaves the optional empty and the camera is
      // fitted to the figure.
      if (ok) r.cameraSize = s;
      if (!ok && error.empty()) error = "--camera-size needs a size above 0.01 and below 1000";
    } else if (arg == "--zoom") {
      ok = next(v) && ParseNumber(v, r.zoom) && r.zoom > 0.01f && r.zoom < 1000.0f;
      if (!ok && error.empty()) error = "--zoom needs a factor above 0.01 and below 1000";
    } else if (arg == "--background") {
      // The range is not checked here because the number of colours is known only after start-up;
      // BuildBoardScene then falls back for an index outside the list.
      ok = next(v) && ParseNumber(v, r.backgroundIndex);
      if (!ok && error.empty()) error = "--background needs an index";
    } else if (arg == "--select") {
      int id = 0;
      ok = next(v) && ParseNumber(v, id);
      if (ok) r.selectNode = id;
      if (!ok && error.empty()) error = "--select needs a node id";
    } else if (arg == "--fill-materials") {
      r.fillMissingMaterials = true;
    } else if (arg.size() > 1 && arg[0] == '-') {
      error = "unknown option '" + std::string(arg) + "'";
      // The length test above lets a lone "-" through to the next branch, where it is an ordinary
      // file name.
      ok = false;
    } else if (r.outputPng.empty()) {
      r.outputPng = std::string(arg);
    } else {
      error = "one output file only";
      ok = false;
    }
    // Stops at the first bad argument, so its message is not overwritten by a later one.
    if (!ok) return false;
  }
  // Checked after the loop because options and the output file may come in any order.
  if (!haveLevel) {
    error = "--level C L is needed";
    return false;
  }
  if (r.outputPng.empty()) {
    error = "no output file";
    return false;
  }
  return true;
}

int Probe(int argc, char** argv) {
  // Program name, --probe, file and one pair make 5 arguments. After the first three the rest must
  // be even in number: 7 is two pairs, 6 is refused.
  if (argc < 5 || (argc - 3) % 2 != 0) {
    std::fprintf(stderr, "board-preview: --probe needs a file and pairs of X Y\n%s", kUsage);
    return kExitUsage;
  }
  preview::PixelProbe probe;
  std::string error;
  if (!probe.Open(argv[2], &error)) {
    std::fprintf(stderr, "board-preview: %s\n", error.c_str());
    return kExitFailure;
  }
  // Pixels are printed as they are read, so a bad later pair ends the run after earlier results
  // have gone out.
  for (int i = 3; i + 1 < argc; i += 2) {
    int x = 0;
    int y = 0;
    if (!ParseNumber(std::string_view(argv[i]), x) || !ParseNumber(std::string_view(argv[i + 1]), y)) {
      std::fprintf(stderr, "board-preview: '%s %s' is no pixel\n", argv[i], argv[i + 1]);
      return kExitUsage;
    }
    const std::optional<preview::Rgba> p = probe.At(x, y);
    if (!p) {
      std::fprintf(stderr, "board-preview: %d %d lies outside the %dx%d picture\n", x, y, probe.width(), probe.height());
      return kExitFailure;
    }
    std::printf("%d %d %d %d\n", p->r, p->g, p->b, p->a);
  }
  return kExitOk;
}

}  // namespace

int main(int argc, char** argv) {
  // Off-screen only: never a window or a sound device, whatever the environment says.
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  // The final 1 replaces a value already in the environment. Both variables are set before SDL is
  // used, as it reads them when its subsystems start.
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  if (argc >= 2 && (std::string_view(argv[1]) == "--help" || std::string_view(argv[1]) == "-h")) {
    std::fputs(kUsage, stdout);
    return kExitOk;
  }
  // Handled before the render options, so probing needs no level and starts no engine.
  if (argc >= 2 && std::string_view(argv[1]) == "--probe") return Probe(argc, argv);

  preview::PreviewRequest request;
  std::string error;
  if (!ParseRender(argc, argv, request, error)) {
    std::fprintf(stderr, "board-preview: %s\n%s", error.c_str(), kUsage);
    return kExitUsage;
  }
  preview::BoardPreview preview(request);
  if (!preview.Run(&error)) {
    std::fprintf(stderr, "board-preview: %s\n", error.c_str());
    return kExitFailure;
  }
  // The report goes to standard output only after success, while messages go to standard error, so
  // piped output holds nothing but the report.
  std::fputs(preview.report().c_str(), stdout);
  return kExitOk;
}
