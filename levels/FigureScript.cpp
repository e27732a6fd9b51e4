/*
 * Builds a figure from a small text language of steps separated by semicolons, each a name
 * followed by key=value arguments. Build() goes through the steps twice: the first pass places and
 * changes nodes, then Connect() makes the lines, and the second pass drops or locks some of them.
 * Each step reads its arguments through an Args object that writes the first fault into Build's
 * error text. Shapes share the figure's node list, so later steps can name earlier nodes by their
 * number, counted from 1, and nodes that coincide merge.
 */
#include "levels/FigureScript.h"

#include <cmath>
#include <cstdlib>
#include <sstream>

namespace levels {

namespace {

constexpr double kPi = 3.141592653589793;
double Rad(double deg) { return deg * kPi / 180.0; }
Vec2 Polar(double radius, double deg) { return {radius * std::cos(Rad(deg)), radius * std::sin(Rad(deg))}; }

// The arguments of one shape or edit, with typed getters that record the first fault.
class Args {
 public:
  // Keeps a reference to the caller's error text, which must outlive this object; a fault already
  // in it also makes Finish() fail.
  Args(std::string op, std::map<std::string, std::string> values, std::string& error)
      : op_(std::move(op)), values_(std::move(values)), error_(error) {}

  bool Has(const std::string& key) const { return values_.count(key) != 0; }

  // An empty fallback marks the key as required. Asking for a key also records it as known, which
  // Finish() relies on.
  std::string Text(const std::string& key, const std::string& fallback = {}) {
    used_.push_back(key);
    const auto it = values_.find(key);
    if (it != values_.end()) return it->second;
    if (fallback.empty()) Fail("needs " + key + "=");
    return fallback;
  }
  double Number(const std::string& key, std::optional<double> fallback = std::nullopt) {
    used_.push_back(key);
    const auto it = values_.find(key);
    if (it == values_.end()) {
      if (!fallback) Fail("needs " + key + "=");
      return fallback.value_or(0.0);
    }
    char* end = nullptr;
    const double v = std::strtod(it->second.c_str(), &end);
    // The whole text must be a finite number: "12x" is refused at the x. The value is still
    // returned, so the shape runs on and Finish() stops the build.
    if (end == it->second.c_str() || *end != '\0' || !std::isfinite(v)) Fail(key + " is not a number: " + it->second);
    return v;
  }
  int Count(const std::string& key, int lowest, std::optional<int> fallback = std::nullopt) {
    const double v = Number(key, fallback ? std::optional<double>(*fallback) : std::nullopt);
    // A NaN fails the first comparison and an infinity one of the others, so neither reaches the
    // cast. Returning lowest keeps later divisions by the count defined.
    if (v != std::floor(v) || v < lowest || v > 1000) {
      Fail(key + " must be a whole number of at least " + std::to_string(lowest));
      return lowest;
    }
    return static_cast<int>(v);
  }
  // A type pattern such as "PPNN", repeated to the length asked for.
  std::vector<int> Kinds(const std::string& key, size_t count, const std::string& fallback = {}) {
    // The result has count entries even after a fault, so callers may index it up to count - 1.
    // "PPN" with a count of 5 gives 0, 0, 1, 0, 0.
    const std::string pattern = Text(key, fallback);
    std::vector<int> kinds;
    // Without this, the modulo below would divide by zero.
    if (pattern.empty()) return std::vector<int>(count, 0);
    for (size_t i = 0; i < count; ++i) {
      const int k = ParseKind(pattern[i % pattern.size()]);
      if (k < 0) {
        Fail(key + " holds '" + pattern[i % pattern.size()] + "'; use P, N or U");
        return std::vector<int>(count, 0);
      }
      kinds.push_back(k);
    }
    return kinds;
  }
  // Only the first letter of the text counts, since one kind is asked for.
  int Kind(const std::string& key, const std::string& fallback = {}) {
    const std::vector<int> k = Kinds(key, 1, fallback);
    return k.empty() ? 0 : k[0];
  }
  // Unknown keys are typing mistakes; say so rather than ignore them.
  bool Finish() {
    for (const auto& [key, value] : values_) {
      bool known = false;
      for (const std::string& u : used_) known = known || u == key;
      if (!known) Fail("does not take " + key + "=");
    }
    // Call this after the shape has read its arguments: a key that no getter has asked for yet
    // would be reported as unknown.
    return error_.empty();
  }
  // Later faults are often consequences of the first, so only the first is kept.
  void Fail(const std::string& what) {
    if (error_.empty()) error_ = op_ + ": " + what;
  }

 private:
  std::string op_;
  std::map<std::string, std::string> values_;
  std::vector<std::string> used_;
  std::string& error_;
};

// Where the lattice kinds put column c of row r (rows run downwards).
bool ArtSteps(const std::string& kind, const Figure& f, double& dx, double& dy) {
  const double s = f.BaseSide();
  dx = s * 0.5;
  if (kind == "tri") {
    // With an angle of 60 and a side of 10, dx is 5 and dy 8.66, so neighbours two columns apart
    // in a row are one side apart.
    dy = s * 0.5 / std::tan(Rad(f.BaseAngle() * 0.5));  // rows of isosceles triangles
  } else if (kind == "sq") {
    dy = s * 0.5;  // squares with their centres
  } else if (kind == "ctri") {
    // With a side of 10, dy is 2.887, a third of the triangle's height of 8.66, so rows of corners
    // lie three text rows apart with the centres in the rows between.
    dy = s * std::sqrt(3.0) / 6.0;  // equilateral triangles with their centres
  } else {
    return false;
  }
  return true;
}

void Art(Figure& f, Args& a) {
  const std::string kind = a.Text("kind", "tri");
  const std::string rows = a.Text("rows");
  double dx = 0.0, dy = 0.0;
  if (!ArtSteps(kind, f, dx, dy)) return a.Fail("kind must be tri, sq or ctri");
  int r = 0, c = 0;
  for (const char ch : rows) {
    // Every character but the slash takes up a column, so dots and blanks are what shift a node to
    // the right.
    if (ch == '/') { ++r; c = 0; continue; }
    if (ch != '.' && ch != ' ') {
      const int k = ParseKind(ch);
      if (k < 0) return a.Fail(std::string("rows holds '") + ch + "'; use P, N, U, '.' and '/'");
      // In rows "P.P/.U." the P nodes land at (0, 0) and (2 dx, 0) and the U at (dx, -dy).
      f.AddNode({c * dx, -r * dy}, k);
    }
    ++c;
  }
}

// A regular polygon of base sides, optionally with a hub; returns the corner positions.
std::vector<Vec2> Polygon(Figure& f, int n, double rot, const std::vector<int>& kinds) {
  // The distance from centre to corner that makes each side one base side: for a side of 10 it is
  // 10 when n is 6 and 7.07 when n is 4. Kinds must hold n entries.
  const double radius = f.BaseSide() / (2.0 * std::sin(kPi / n));
  std::vector<Vec2> corners;
  for (int i = 0; i < n; ++i) {
    corners.push_back(Polar(radius, rot + 360.0 * i / n));
    f.AddNode(corners.back(), kinds[static_cast<size_t>(i)]);
  }
  return corners;
}

// Apexes of isosceles triangles (apex angle = the base angle) over each polygon side, outward or
// inward.
void Apexes(Figure& f, int n, double rot, bool outward, const std::vector<int>& kinds, Args& a) {
  const double s = f.BaseSide();
  const double apothem = s / (2.0 * std::tan(kPi / n));
  const double height = s * 0.5 / std::tan(Rad(f.BaseAngle() * 0.5));
  // The apex lies on the line from the centre through the middle of a side. With 12 sides of 10
  // and an angle of 60, the side's middle is 18.66 out and the triangle 8.66 high, so inward
  // apexes sit at 10.
  const double radius = outward ? apothem + height : apothem - height;
  // With 4 such sides the inward radius would be 5 - 8.66, below zero, and each apex would land on
  // the far side of the centre.
  if (radius < 0.5) return a.Fail("the inward apexes meet in the middle; use more sides or a smaller angle");
  for (int i = 0; i < n; ++i) f.AddNode(Polar(radius, rot + 360.0 * (i + 0.5) / n), kinds[static_cast<size_t>(i)]);
}

void Wheel(Figure& f, Args& a) {
  const int n = a.Count("n", 3);
  // Only then is half a rim step equal to half the base angle, which makes the rim radius the leg
  // of the triangle. The margin admits rounded angles: 7 x 51.4286 passes, while 7 x 51.43 =
  // 360.01 does not.
  if (std::fabs(n * f.BaseAngle() - 360.0) > 1e-3) return a.Fail("a full wheel needs n x angle = 360");
  const double rot = a.Number("rot", 90.0);
  f.AddNode({0.0, 0.0}, a.Kind("hub", "U"));
  Polygon(f, n, rot, a.Kinds("rim", static_cast<size_t>(n), "P"));
}

void Fan(Figure& f, Args& a) {
  const int k = a.Count("k", 1);
  if (k * f.BaseAngle() > 360.0 + 1e-3) return a.Fail("k triangles do not fit round the hub");
  const double dir = a.Number("dir", 90.0);
  // K triangles side by side have k + 1 outer corners. When they close the circle, as 6 x 60 does,
  // the last corner falls on the first and AddNode merges them, keeping the first one's type.
  const std::vector<int> rim = a.Kinds("rim", static_cast<size_t>(k + 1), "P");
  f.AddNode({0.0, 0.0}, a.Kind("hub", "U"));
  // Centres the fan on dir: 3 triangles of 60 degrees about 90 put the rim at 0, 60, 120 and 180.
  const double start = dir - k * f.BaseAngle() * 0.5;
  for (int i = 0; i <= k; ++i) f.AddNode(Polar(f.Leg(), start + i * f.BaseAngle()), rim[static_cast<size_t>(i)]);
}

void PolygonShape(Figure& f, Args& a) {
  const int n = a.Count("n", 3);
  const double rot = a.Number("rot", 90.0);
  // The hub goes in before the corners, so in a figure that was empty it is node 1.
  if (a.Has("hub")) f.AddNode({0.0, 0.0}, a.Kind("hub"));
  Polygon(f, n, rot, a.Kinds("types", static_cast<size_t>(n), "P"));
}

void Star(Figure& f, Args& a) {
  const int n = a.Count("n", 3);
  // Tips lie half a step past the corners: for n = 5 the first corner is at 54 degrees and its tip
  // at 54 + 36 = 90.
  const double rot = a.Number("rot", 90.0 - 180.0 / n);  // a tip at the top
  if (a.Has("hub")) f.AddNode({0.0, 0.0}, a.Kind("hub"));
  Polygon(f, n, rot, a.Kinds("inner", static_cast<size_t>(n), "U"));
  Apexes(f, n, rot, true, a.Kinds("tips", static_cast<size_t>(n), "P"), a);
}

void Ring(Figure& f, Args& a) {
  const int n = a.Count("n", 3);
  const double rot = a.Number("rot", 90.0);
  Polygon(f, n, rot, a.Kinds("outer", static_cast<size_t>(n), "P"));
  Apexes(f, n, rot, false, a.Kinds("inner", static_cast<size_t>(n), "U"), a);
}

// Turns a script's node number into an index, so 1 becomes 0. A key left out means node 1; -1
// tells the caller that the fault is recorded and there is no node to use.
int NodeIndex(Figure& f, Args& a, const std::string& key) {
  const int id = a.Count(key, 1, 1);
  if (id > static_cast<int>(f.Nodes().size())) {
    a.Fail(key + "=" + std::to_string(id) + " names no node yet");
    return -1;
  }
  return id - 1;
}

// The nodes a copy takes: all so far, or the ids given as nodes=FIRST-LAST.
std::vector<FigureNode> Source(Figure& f, Args& a) {
  // The result is a copy because callers add nodes while walking it, which can move the figure's
  // own list and would make them copy their copies.
  const std::vector<FigureNode>& all = f.Nodes();
  if (!a.Has("nodes")) {
    a.Text("nodes", "all");
    return all;
  }
  int first = 0, last = 0;
  char dash = 0;
  std::stringstream is(a.Text("nodes"));
  if (!(is >> first >> dash >> last) || dash != '-' || first < 1 || last < first || last > static_cast<int>(all.size())) {
    a.Fail("nodes takes FIRST-LAST of existing ids");
    return {};
  }
  // The end is exclusive, so 2-4 takes indices 1 to 3.
  return std::vector<FigureNode>(all.begin() + (first - 1), all.begin() + last);
}

// Kinds 0 and 1 trade places; Neutral, 2, stays as it is.
int Swapped(int kind, bool swap) {
  if (!swap || kind == 2) return kind;
  return kind == 0 ? 1 : 0;
}

// A mirror copy of everything so far across the line through two nodes.
void Mirror(Figure& f, Args& a) {
  const int ia = NodeIndex(f, a, "a");
  const int ib = NodeIndex(f, a, "b");
  const bool swap = a.Text("swap", "no") == "PN";
  if (ia < 0 || ib < 0) return;
  const Vec2 p = f.Nodes()[static_cast<size_t>(ia)].pos;
  const Vec2 d = f.Nodes()[static_cast<size_t>(ib)].pos - p;
  const double len = Length(d);
  if (len < 1e-9) return a.Fail("a and b are the same point");
  const Vec2 u = d * (1.0 / len);
  const std::vector<FigureNode> existing = Source(f, a);
  for (const FigureNode& n : existing) {
    const Vec2 rel = n.pos - p;
    const Vec2 along = u * Dot(rel, u);
    // Keeps the part along the axis and reverses the part across it: (3, 2) over the x axis gives
    // (3, -2). A node on the axis lands on itself and merges, so it keeps its type even with swap.
    f.AddNode(p + along * 2.0 - rel, Swapped(n.type, swap));
  }
}

// Copies of everything so far, turned k times by deg about a node or the origin.
void Spin(Figure& f, Args& a) {
  const int k = a.Count("k", 1);
  const double deg = a.Number("deg");
  const bool swap = a.Text("swap", "no") == "PN";
  Vec2 centre{0.0, 0.0};
  if (a.Has("about")) {
    const int i = NodeIndex(f, a, "about");
    if (i < 0) return;
    centre = f.Nodes()[static_cast<size_t>(i)].pos;
  }
  const std::vector<FigureNode> existing = Source(f, a);
  for (int step = 1; step <= k; ++step) {
    // Each copy is turned from the original by the full angle, so rounding does not build up from
    // copy to copy.
    const double r = Rad(deg * step);
    const double c = std::cos(r), s = std::sin(r);
    for (const FigureNode& n : existing) {
      const Vec2 rel = n.pos - centre;
      // Swapping on odd steps makes neighbouring copies alternate: k=5 with deg=60 completes a
      // ring of six, in which copies 1, 3 and 5 are swapped.
      f.AddNode(centre + Vec2{rel.x * c - rel.y * s, rel.x * s + rel.y * c}, Swapped(n.type, swap && step % 2 == 1));
    }
  }
}

void Retype(Figure& f, Args& a) {
  const int i = NodeIndex(f, a, "id");
  const int kind = a.Kind("t");
  // Lines do not exist yet when this runs, so the new type decides what Connect() will join.
  if (i >= 0) f.NodeAt(i).type = kind;
}

// "1-2,3-7" as index pairs.
std::vector<std::pair<int, int>> Pairs(Figure& f, Args& a) {
  std::vector<std::pair<int, int>> pairs;
  std::stringstream ss(a.Text("pairs"));
  std::string item;
  while (std::getline(ss, item, ',')) {
    int x = 0, y = 0;
    char dash = 0;
    std::stringstream is(item);
    // Both ids must name existing nodes. One bad pair gives back an empty list, so no pair of the
    // step is acted on.
    if (!(is >> x >> dash >> y) || dash != '-' || x < 1 || y < 1 ||
        x > static_cast<int>(f.Nodes().size()) || y > static_cast<int>(f.Nodes().size())) {
      a.Fail("bad pair '" + item + "'");
      return {};
    }
    pairs.emplace_back(x - 1, y - 1);
  }
  return pairs;
}

}  // namespace

// Splits at blanks and tabs outside quotes and drops the quotes, so art rows="P. P" gives the name
// art and the value P. P with its blank. Both outputs are cleared only once the quotes are known
// to match.
bool ParseArguments(const std::string& text, std::string& name, std::map<std::string, std::string>& args,
                    std::string& error) {
  std::vector<std::string> tokens;
  std::string current;
  // Records that a token has begun, which tells a quoted empty text from a mere run of blanks.
  bool quoted = false, any = false;
  for (const char ch : text) {
    if (ch == '"') { quoted = !quoted; any = true; continue; }
    if (!quoted && (ch == ' ' || ch == '\t')) {
      if (any) tokens.push_back(current);
      current.clear();
      any = false;
      continue;
    }
    current += ch;
    any = true;
  }
  if (quoted) { error = "unclosed quote in: " + text; return false; }
  if (any) tokens.push_back(current);
  name.clear();
  args.clear();
  for (size_t i = 0; i < tokens.size(); ++i) {
    const auto eq = tokens[i].find('=');
    if (i == 0 && eq == std::string::npos) { name = tokens[i]; continue; }
    if (eq == std::string::npos || eq == 0) { error = "expected key=value, got '" + tokens[i] + "'"; return false; }
    // Only the first equals sign separates, so a value may hold others; when a key is repeated,
    // the last value wins.
    args[tokens[i].substr(0, eq)] = tokens[i].substr(eq + 1);
  }
  return true;
}

std::optional<Figure> FigureScript::Build(const std::string& script, float baseAngle, float baseSide,
                                          std::string& error) {
  error.clear();
  // Written as negated ranges so that a NaN, for which every comparison is false, is refused too.
  if (!(baseAngle > 0.0f && baseAngle < 180.0f) || !(baseSide > 0.0f)) {
    error = "the angle must lie between 0 and 180 and the side must be positive";
    return std::nullopt;
  }
  Figure figure(baseAngle, baseSide);
  std::vector<std::string> steps;
  // Semicolons split the script before quotes are looked at, so a quoted value cannot hold one.
  std::stringstream ss(script);
  std::string step;
  while (std::getline(ss, step, ';')) steps.push_back(step);

  // Shapes first, in order; the edits of lines need the lines, which exist once all shapes do.
  for (int pass = 0; pass < 2 && error.empty(); ++pass) {
    // Edits wait for this call wherever they stand in the script, so their numbers refer to the
    // finished node list.
    if (pass == 1) figure.Connect();
    for (const std::string& text : steps) {
      std::string name;
      std::map<std::string, std::string> values;
      if (!ParseArguments(text, name, values, error)) return std::nullopt;
      // Blank steps, such as the one after a closing semicolon and a space, are passed over.
      if (name.empty()) continue;
      const bool edit = name == "drop" || name == "lock";
      if (edit != (pass == 1)) continue;
      Args a(name, values, error);
      if (name == "art") Art(figure, a);
      else if (name == "wheel") Wheel(figure, a);
      else if (name == "fan") Fan(figure, a);
      else if (name == "polygon") PolygonShape(figure, a);
      else if (name == "star") Star(figure, a);
      else if (name == "ring") Ring(figure, a);
      else if (name == "mirror") Mirror(figure, a);
      else if (name == "spin") Spin(figure, a);
      else if (name == "type") Retype(figure, a);
      else if (name == "turn") figure.Turn(a.Number("deg"));
      else if (name == "skip") {
        // Handled in the first pass because Connect() must know the skipped pairs before it joins
        // anything.
        std::stringstream pairs(a.Text("types"));
        std::string pair;
        while (std::getline(pairs, pair, ',')) {
          if (pair.size() != 2 || ParseKind(pair[0]) < 0 || ParseKind(pair[1]) < 0) a.Fail("types takes pairs such as UU,PN");
          else figure.SkipTypes(ParseKind(pair[0]), ParseKind(pair[1]));
        }
      }
      else if (name == "drop" || name == "lock") {
        for (const auto& [x, y] : Pairs(figure, a)) {
          // Pairs() has already turned the numbers into indices; the message adds 1 to show them
          // as the script wrote them.
          const bool found = name == "drop" ? figure.Drop(x, y) : figure.Lock(x, y);
          if (!found) a.Fail("no line between " + std::to_string(x + 1) + " and " + std::to_string(y + 1));
        }
      } else {
        error = "unknown shape or edit '" + name + "'";
        return std::nullopt;
      }
      if (!a.Finish()) return std::nullopt;
    }
  }
  if (!error.empty()) return std::nullopt;
  // Comes last because hubs, polygons and turns work about the origin, which centring would move
  // away from them.
  figure.Centre();
  return figure;
}

// Returns a string literal, which the caller must not free. Nothing ties the text to the code, so
// a shape or key added above has to be added here by hand.
const char* FigureScript::Help() {
  return "  art kind=tri|sq|ctri rows=\"P.P/.U.\"   lattice drawn as text ('/' starts a row, '.' is empty)\n"
         "  wheel n=N hub=T rim=PAT [rot=deg]      hub and N rim nodes; needs N x angle = 360\n"
         "  fan k=K hub=T rim=PAT [dir=deg]        K triangles round a hub\n"
         "  polygon n=N types=PAT [hub=T] [rot=]   regular N-gon of base sides\n"
         "  star n=N inner=PAT tips=PAT [hub=T]    N-gon with a triangle on every side, pointing out\n"
         "  ring n=N outer=PAT inner=PAT           N-gon with a triangle on every side, pointing in\n"
         "  mirror a=ID b=ID [swap=PN] [nodes=F-L] mirror copy of the figure (or nodes F to L) across a-b\n"
         "  spin k=K deg=D [about=ID] [swap=PN] [nodes=F-L]  K turned copies of the figure\n"
         "  type id=ID t=T | turn deg=D            retype a node | turn the whole figure\n"
         "  drop pairs=1-2,3-4 | lock pairs=1-2    remove or lock lines after joining\n"
         "  skip types=UU,PP                       never join these type pairs\n"
         "  T is P (Positive), N (Negative) or U (Neutral); PAT repeats (\"PPN\").\n";
}

}  // namespace levels
