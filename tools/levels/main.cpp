// levels: checks, generates and draws the game's levels. Run without arguments for the commands.
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "levels/FigureScript.h"
#include "levels/GameDataReader.h"
#include "levels/GameDataWriter.h"
#include "levels/LevelChecker.h"
#include "levels/LevelPlan.h"
#include "levels/PreviewWriter.h"

namespace fs = std::filesystem;
using namespace levels;

namespace {

// Goes to standard error and returns 2, so a command can end with "return Usage()". Faults and
// failed reads or writes exit with 1 instead, which lets a script tell a mistyped call from a bad
// level. The last %s takes the figure script help, so the step list is kept in FigureScript alone.
int Usage() {
  std::fprintf(stderr,
               "usage:\n"
               "  levels validate FILE [--previews DIR] [--intro N] [--bonus-id N] [--dev-id N] [--quiet]\n"
               "      checks every level of a game data file, or one exported level, and prints a table;\n"
               "      exits 1 on any fault\n"
               "  levels generate PLAN [-o FILE] [--check FILE] [--notes]\n"
               "      writes the game data a level plan describes (or compares it with FILE)\n"
               "  levels generate --angle A --side S SCRIPT\n"
               "      writes one Level element for a figure script\n"
               "  levels previews FILE OUTDIR [--check]\n"
               "      writes (or compares) one preview SVG per level, OUTDIR/chapter<id>/ and OUTDIR/bonus/\n"
               "  levels draw FILE CHAPTER LEVEL OUT.svg\n"
               "      draws one level with node types and ids, for checking by eye\n"
               "figure scripts (steps separated by ';'):\n%s",
               FigureScript::Help());
  return 2;
}

// Binary mode keeps the text byte for byte, which the later comparisons with == rely on. The
// stream does not create folders: a path below a missing one fails to open and returns false.
bool WriteFile(const fs::path& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
  return static_cast<bool>(out);
}

// Options after the positional arguments: "--name value" pairs and bare flags.
struct Options {
  std::vector<std::string> positional;
  // Names keep their dashes, so lookups must spell them out: Get("--intro"), not Get("intro"). The
  // same holds for flags.
  std::vector<std::pair<std::string, std::string>> named;
  std::vector<std::string> flags;

  // The first of repeated options wins. The pointer leads into this object and is null when the
  // option was not given with a value.
  const std::string* Get(const std::string& name) const {
    for (const auto& [k, v] : named) if (k == name) return &v;
    return nullptr;
  }
  bool Flag(const std::string& name) const {
    for (const auto& f : flags) if (f == name) return true;
    return false;
  }
};

// Sorts the arguments from index `from` on into the three lists. `valued` decides which names
// swallow the next argument, so the same command line can parse differently for two commands.
Options ParseOptions(int argc, char** argv, int from, const std::vector<std::string>& valued) {
  Options o;
  for (int i = from; i < argc; ++i) {
    const std::string a = argv[i];
    bool takesValue = false;
    for (const auto& v : valued) takesValue = takesValue || v == a;
    // The next argument is taken whatever it looks like, even with a leading dash. A valued name
    // that comes last has nothing to take and falls through to the flags, where Get does not find
    // it. Below, a dash followed by a digit or a point counts as a number: "-5" and "-.5" are
    // positional, as is a lone "-", while "-x" is a flag.
    if (takesValue && i + 1 < argc) o.named.emplace_back(a, argv[++i]);
    else if (a.size() > 1 && a[0] == '-' && !(a.size() > 1 && (std::isdigit(static_cast<unsigned char>(a[1])) || a[1] == '.'))) o.flags.push_back(a);
    else o.positional.push_back(a);
  }
  return o;
}

// An absent option succeeds and leaves `out` as it was, so the defaults of CheckRules stand. False
// means only that a value was given and is not a number.
bool IntOption(const Options& o, const char* name, int& out) {
  const std::string* v = o.Get(name);
  if (!v) return true;
  char* end = nullptr;
  const long n = std::strtol(v->c_str(), &end, 10);
  // The first test catches text with no digits at all, the second catches leftovers: "12x" stops
  // at the x and is refused.
  if (end == v->c_str() || *end != '\0') {
    std::fprintf(stderr, "levels: %s needs a number\n", name);
    return false;
  }
  out = static_cast<int>(n);
  return true;
}

// The preview folders: every chapter but the development tools one.
int Previews(const GameRecord& game, const fs::path& root, const CheckRules& rules, bool check) {
  // When comparing, the result is the number of missing or differing previews; when writing, it is
  // 0, or 1 at the first file that fails.
  int faults = 0, written = 0;
  for (const ChapterRecord& chapter : game.chapters) {
    if (chapter.id == rules.developmentToolsChapterId) continue;
    const fs::path dir = root / PreviewWriter::FolderOf(chapter.id, rules.bonusChapterId);
    if (!check) {
      // With an error code these calls report failure without throwing. If the folder cannot be
      // made, the iterator below starts at its end, and the first WriteFile into the folder
      // reports the trouble.
      std::error_code ec;
      fs::create_directories(dir, ec);
      // Pictures of levels that no longer exist would linger in the atlas.
      for (const auto& entry : fs::directory_iterator(dir, ec)) {
        // Only .svg files go; anything else kept in the folder stays.
        if (entry.path().extension() == ".svg") fs::remove(entry.path(), ec);
      }
    }
    for (const LevelRecord& level : chapter.levels) {
      const fs::path file = dir / (level.polygonId + ".svg");
      const std::string svg = PreviewWriter::Preview(level);
      if (check) {
        std::string have;
        if (!ReadTextFile(file.string(), have)) {
          std::fprintf(stderr, "chapter %d level %d: preview %s is missing\n", chapter.id, level.id, file.c_str());
          // Counted rather than returned, so one run lists every preview that needs writing again.
          ++faults;
        } else if (have != svg) {
          std::fprintf(stderr, "chapter %d level %d: preview %s is out of date (run levels previews)\n", chapter.id, level.id, file.c_str());
          ++faults;
        }
      } else if (!WriteFile(file, svg)) {
        std::fprintf(stderr, "levels: cannot write %s\n", file.c_str());
        return 1;
      } else {
        ++written;
      }
    }
  }
  if (!check) std::printf("levels: wrote %d previews below %s\n", written, root.c_str());
  return faults;
}

// A level the editor exported, before it is pasted into a chapter: the checks of one level, none
// of the chapters'.
int ValidateLevel(const Options& o, const std::string& text) {
  std::string error;
  const std::optional<LevelRecord> level = GameDataReader::ParseLevel(text, error);
  if (!level) {
    std::fprintf(stderr, "levels: %s: %s\n", o.positional[0].c_str(), error.c_str());
    return 1;
  }
  CheckRules rules;
  // A lone level has no chapter around it to be measured against.
  rules.chapterRules = false;
  CheckReport report;
  LevelChecker(rules).CheckLevel(0, *level, report);
  // The table goes to standard output and the faults to standard error, so either can be
  // redirected alone. --quiet drops the table, never the faults.
  if (!o.Flag("--quiet")) std::fputs(LevelChecker::FormatTable(report).c_str(), stdout);
  for (const std::string& f : report.faults) std::fprintf(stderr, "%s\n", f.c_str());
  if (!report.ok()) {
    std::fprintf(stderr, "levels: %zu fault(s) in %s\n", report.faults.size(), o.positional[0].c_str());
    return 1;
  }
  std::printf("levels: %s is valid: one level of %zu nodes\n", o.positional[0].c_str(), level->nodes.size());
  return 0;
}

int Validate(const Options& o) {
  if (o.positional.size() != 1) return Usage();
  CheckRules rules;
  // Stops at the first bad number, which IntOption has already reported; 2 is the exit code of a
  // wrong call.
  if (!IntOption(o, "--intro", rules.introductionChapters) || !IntOption(o, "--bonus-id", rules.bonusChapterId) ||
      !IntOption(o, "--dev-id", rules.developmentToolsChapterId)) {
    return 2;
  }
  std::string error;
  std::string text;
  // An unreadable file is not reported here: it falls through to ReadFile, whose error message is
  // printed.
  if (ReadTextFile(o.positional[0], text) && GameDataReader::IsLevel(text)) return ValidateLevel(o, text);
  const std::optional<GameRecord> game = GameDataReader::ReadFile(o.positional[0], error);
  if (!game) {
    std::fprintf(stderr, "levels: %s\n", error.c_str());
    return 1;
  }
  const CheckReport report = LevelChecker(rules).Check(*game);
  if (!o.Flag("--quiet")) std::fputs(LevelChecker::FormatTable(report).c_str(), stdout);
  int faults = static_cast<int>(report.faults.size());
  for (const std::string& f : report.faults) std::fprintf(stderr, "%s\n", f.c_str());
  // Passing true compares without writing, and the mismatches add to the level faults: 2 faults
  // and 3 stale previews end as 5.
  if (const std::string* dir = o.Get("--previews")) faults += Previews(*game, *dir, rules, true);
  int chapters = 0;
  // The comparison adds 1 or 0, so a game of five chapters, one of them the development tools, is
  // reported as four.
  for (const ChapterRecord& c : game->chapters) chapters += c.id != rules.developmentToolsChapterId;
  if (faults > 0) {
    std::fprintf(stderr, "levels: %d fault(s) in %s\n", faults, o.positional[0].c_str());
    return 1;
  }
  std::printf("levels: %s is valid: %d chapters and %zu levels\n", o.positional[0].c_str(), chapters, report.levels.size());
  return 0;
}

int Generate(const Options& o) {
  std::string error;
  // --angle selects the single-figure form, where the positional argument is the script itself;
  // without it, that argument is the path of a plan.
  if (const std::string* angle = o.Get("--angle")) {
    const std::string* side = o.Get("--side");
    if (!side || o.positional.size() != 1) return Usage();
    const std::optional<Figure> figure = FigureScript::Build(o.positional[0], std::strtof(angle->c_str(), nullptr),
                                                             std::strtof(side->c_str(), nullptr), error);
    if (!figure) {
      std::fprintf(stderr, "levels: %s\n", error.c_str());
      return 1;
    }
    // Notes go to standard error, because standard output carries the XML and may be redirected
    // into a file.
    for (const std::string& n : figure->Notes()) std::fprintf(stderr, "note: %s\n", n.c_str());
    LevelRecord level = LevelPlan::ToLevel(*figure);
    // The id and polygon id are set before writing and checking, so both see the same finished
    // level.
    level.id = 1;
    level.polygonId = LevelPlan::PolygonIdAt(0);
    // Written before the check, so a faulty level can still be looked at; the exit code tells
    // whether it passed.
    std::fputs(GameDataWriter::WriteLevel(level).c_str(), stdout);
    CheckRules rules;
    rules.chapterRules = false;
    CheckReport report;
    LevelChecker(rules).CheckLevel(0, level, report);
    for (const std::string& f : report.faults) std::fprintf(stderr, "%s\n", f.c_str());
    return report.ok() ? 0 : 1;
  }
  if (o.positional.size() != 1) return Usage();
  std::string plan;
  if (!ReadTextFile(o.positional[0], plan)) {
    std::fprintf(stderr, "levels: cannot read %s\n", o.positional[0].c_str());
    return 1;
  }
  std::vector<std::string> notes;
  const std::optional<GameRecord> game = LevelPlan::Generate(plan, error, &notes);
  // Printed before the result is tested, so notes collected up to a failure are shown too.
  if (o.Flag("--notes")) {
    for (const std::string& n : notes) std::fprintf(stderr, "note: %s\n", n.c_str());
  }
  if (!game) {
    std::fprintf(stderr, "levels: %s: %s\n", o.positional[0].c_str(), error.c_str());
    return 1;
  }
  const std::string xml = GameDataWriter::Write(*game);
  // Comes before -o: with both given, the file is compared and nothing is written.
  if (const std::string* against = o.Get("--check")) {
    std::string have;
    // A file that cannot be read counts as a mismatch and gets the same message.
    if (!ReadTextFile(*against, have) || have != xml) {
      std::fprintf(stderr, "levels: %s is not what %s generates (run levels generate)\n", against->c_str(), o.positional[0].c_str());
      return 1;
    }
    std::printf("levels: %s matches %s\n", against->c_str(), o.positional[0].c_str());
    return 0;
  }
  if (const std::string* out = o.Get("-o")) {
    if (!WriteFile(*out, xml)) {
      std::fprintf(stderr, "levels: cannot write %s\n", out->c_str());
      return 1;
    }
    return 0;
  }
  std::fputs(xml.c_str(), stdout);
  return 0;
}

int PreviewsCommand(const Options& o) {
  if (o.positional.size() != 2) return Usage();
  std::string error;
  std::string text;
  if (ReadTextFile(o.positional[0], text) && GameDataReader::IsLevel(text)) return ValidateLevel(o, text);
  const std::optional<GameRecord> game = GameDataReader::ReadFile(o.positional[0], error);
  if (!game) {
    std::fprintf(stderr, "levels: %s\n", error.c_str());
    return 1;
  }
  CheckRules rules;
  // These two ids matter even without a check: one picks the bonus folder, the other the chapter
  // left out.
  if (!IntOption(o, "--bonus-id", rules.bonusChapterId) || !IntOption(o, "--dev-id", rules.developmentToolsChapterId)) return 2;
  // The count is folded to 0 or 1, since an exit status keeps only its low eight bits on POSIX
  // systems: 256 stale previews would otherwise pass as success.
  return Previews(*game, o.positional[1], rules, o.Flag("--check")) == 0 ? 0 : 1;
}

int Draw(const Options& o) {
  if (o.positional.size() != 4) return Usage();
  std::string error;
  std::string text;
  if (ReadTextFile(o.positional[0], text) && GameDataReader::IsLevel(text)) return ValidateLevel(o, text);
  const std::optional<GameRecord> game = GameDataReader::ReadFile(o.positional[0], error);
  if (!game) {
    std::fprintf(stderr, "levels: %s\n", error.c_str());
    return 1;
  }
  const int chapterId = std::atoi(o.positional[1].c_str());
  const int levelId = std::atoi(o.positional[2].c_str());
  for (const ChapterRecord& c : game->chapters) {
    // The search goes on past a chapter without the level, so the message below covers an unknown
    // chapter as well as an unknown level.
    if (c.id != chapterId) continue;
    for (const LevelRecord& l : c.levels) {
      if (l.id == levelId) return WriteFile(o.positional[3], PreviewWriter::Diagram(l, CheckRules{}.maxRadius)) ? 0 : 1;
    }
  }
  std::fprintf(stderr, "levels: no level %d in chapter %d\n", levelId, chapterId);
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return Usage();
  const std::string command = argv[1];
  // One list serves validate, generate and draw.
  const Options o = ParseOptions(argc, argv, 2, {"--previews", "--intro", "--bonus-id", "--dev-id", "-o", "--check", "--angle", "--side"});
  if (command == "validate") return Validate(o);
  if (command == "generate") return Generate(o);
  // Parsed again with a shorter list: in "previews --check FILE OUTDIR" the list above would take
  // FILE as the value of --check and leave one positional argument where two are needed.
  if (command == "previews") {
    // --check is a flag here, not a file.
    Options p = ParseOptions(argc, argv, 2, {"--bonus-id", "--dev-id"});
    return PreviewsCommand(p);
  }
  if (command == "draw") return Draw(o);
  return Usage();
}
