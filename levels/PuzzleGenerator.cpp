#include "levels/PuzzleGenerator.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "levels/Geometry.h"
#include "levels/LevelChecker.h"

namespace levels {

namespace {

// The shapes of the shipped levels whose legs have a closed form in square roots: the leg of an
// isosceles triangle with apex angle A and base s is s / (2 sin(A/2)).
struct Shape {
  float angle;
  float side;
  double (*leg)(double side);
};
const Shape kShapes[] = {
    {60.0f, 2.0f, [](double s) { return s; }},
    {90.0f, 2.4f, [](double s) { return s / std::sqrt(2.0); }},
    {72.0f, 2.0f, [](double s) { return 2.0 * s / std::sqrt(10.0 - 2.0 * std::sqrt(5.0)); }},
    {120.0f, 3.0f, [](double s) { return s / std::sqrt(3.0); }},
    {36.0f, 1.5f, [](double s) { return s * (std::sqrt(5.0) + 1.0) / 2.0; }},
    {108.0f, 2.8f, [](double s) { return s * 2.0 / (std::sqrt(5.0) + 1.0); }},
};

// Turns with rational sines and cosines (Pythagorean triples), so a turned figure is still exact
// arithmetic; the quarter turns and a mirror are added on top.
const std::pair<double, double> kTurns[] = {
    {1.0, 0.0}, {0.6, 0.8}, {0.8, 0.6}, {5.0 / 13.0, 12.0 / 13.0}, {12.0 / 13.0, 5.0 / 13.0},
    {8.0 / 17.0, 15.0 / 17.0}, {15.0 / 17.0, 8.0 / 17.0}, {7.0 / 25.0, 24.0 / 25.0},
};

// Margins over the checker's limits, so that its verdict on a candidate is never a matter of the
// last digit (its angle test uses acos, which is not exactly rounded everywhere).
constexpr double kGap = 1.1;          // checker: 1.0
constexpr double kClearance = 0.65;   // checker: 0.55
constexpr double kCosMinAngle = 0.8910065241883679;  // cos 27 degrees; checker: 25 degrees
constexpr double kRadius = 5.6;       // checker: 6
constexpr double kSameLength = 1e-9;  // a node this close to a line's length from another is joined

constexpr int kPositive = static_cast<int>(NodeKind::Positive);
constexpr int kNegative = static_cast<int>(NodeKind::Negative);
constexpr int kNeutral = static_cast<int>(NodeKind::Neutral);

std::uint64_t Mix(std::uint64_t x) {
  x += 0x9E3779B97F4A7C15ull;
  x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
  x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
  return x ^ (x >> 31);
}

class Growth {
 public:
  Growth(double side, double leg) : side_(side), leg_(leg) {}

  double Length(int ta, int tb) const { return ta == tb ? side_ : leg_; }
  size_t Count() const { return pos_.size(); }
  const std::vector<Vec2>& Positions() const { return pos_; }
  const std::vector<int>& Types() const { return type_; }
  const std::vector<std::pair<int, int>>& Edges() const { return edges_; }
  std::vector<Vec2>& MutablePositions() { return pos_; }

  void Start(int ta, int tb) {
    pos_ = {{0.0, 0.0}, {Length(ta, tb), 0.0}};
    type_ = {ta, tb};
    edges_ = {{0, 1}};
  }

  // A node of type t at the apex of a triangle on the line a-b, on the given side; false when it
  // does not fit (no such triangle, too near a node, a line that crosses or passes over a node).
  bool Grow(int a, int b, int t, int side) {
    const Vec2 pa = pos_[static_cast<size_t>(a)], pb = pos_[static_cast<size_t>(b)];
    const double ra = Length(type_[static_cast<size_t>(a)], t), rb = Length(type_[static_cast<size_t>(b)], t);
    const Vec2 ab = pb - pa;
    const double d2 = Dot(ab, ab);
    const double d = std::sqrt(d2);
    const double x = (d2 + ra * ra - rb * rb) / (2.0 * d);
    const double h2 = ra * ra - x * x;
    if (!(h2 > 1e-6)) return false;
    const double h = std::sqrt(h2);
    const Vec2 u = ab * (1.0 / d);
    const Vec2 n = side == 0 ? Vec2{-u.y, u.x} : Vec2{u.y, -u.x};
    const Vec2 c = pa + u * x + n * h;
    for (const Vec2& p : pos_) {
      if (levels::Length(p - c) < kGap) return false;
    }
    // The node must keep clear of every line there is.
    for (const auto& [p, q] : edges_) {
      if (!Clear(pos_[static_cast<size_t>(p)], pos_[static_cast<size_t>(q)], c)) return false;
    }
    const int ci = static_cast<int>(pos_.size());
    pos_.push_back(c);
    type_.push_back(t);
    if (!Fits(a, ci) || !(edges_.push_back({a, ci}), Fits(b, ci))) {
      Undo(ci);
      return false;
    }
    edges_.push_back({b, ci});
    // Whatever other node stands at its line's length is joined too where the line fits: the
    // triangles close into fans and rings.
    for (int k = 0; k < ci; ++k) {
      if (k == a || k == b || !TypesMayJoin(type_[static_cast<size_t>(k)], t)) continue;
      const double want = Length(type_[static_cast<size_t>(k)], t);
      if (std::fabs(levels::Length(pos_[static_cast<size_t>(k)] - c) - want) > kSameLength) continue;
      if (Fits(k, ci)) edges_.push_back({k, ci});
    }
    return true;
  }

 private:
  // The ray of the line p-q stays kClearance from node c.
  static bool Clear(Vec2 p, Vec2 q, Vec2 c) {
    Vec2 start, end;
    if (!PaddedSegment(p, q, start, end)) return true;
    return DistanceToSegment(c, start, end) >= kClearance;
  }

  // The line i-j (not yet stored) against every node and every stored line.
  bool Fits(int i, int j) const {
    const Vec2 pi = pos_[static_cast<size_t>(i)], pj = pos_[static_cast<size_t>(j)];
    for (size_t k = 0; k < pos_.size(); ++k) {
      if (static_cast<int>(k) == i || static_cast<int>(k) == j) continue;
      if (!Clear(pi, pj, pos_[k])) return false;
    }
    for (const auto& [p, q] : edges_) {
      int shared = -1, mine = -1, theirs = -1;
      if (p == i || p == j) { shared = p; theirs = q; }
      else if (q == i || q == j) { shared = q; theirs = p; }
      if (shared >= 0) {
        if (theirs == i || theirs == j) return false;  // the same line
        mine = shared == i ? j : i;
        const Vec2 o = pos_[static_cast<size_t>(shared)];
        const Vec2 u = pos_[static_cast<size_t>(mine)] - o, v = pos_[static_cast<size_t>(theirs)] - o;
        if (Dot(u, v) / (levels::Length(u) * levels::Length(v)) > kCosMinAngle) return false;
        continue;
      }
      if (SegmentsIntersect(pi, pj, pos_[static_cast<size_t>(p)], pos_[static_cast<size_t>(q)])) return false;
    }
    return true;
  }

  void Undo(int node) {
    pos_.pop_back();
    type_.pop_back();
    edges_.erase(std::remove_if(edges_.begin(), edges_.end(),
                                [node](const std::pair<int, int>& e) { return e.first == node || e.second == node; }),
                 edges_.end());
  }

  double side_;
  double leg_;
  std::vector<Vec2> pos_;
  std::vector<int> type_;
  std::vector<std::pair<int, int>> edges_;
};

// Positive and Negative come more often than Neutral, which joins anything and so makes it easy.
int RandomType(PuzzleRandom& random) {
  static const int kTypes[] = {kPositive, kPositive, kPositive, kNegative, kNegative, kNegative, kNeutral, kNeutral};
  return kTypes[random.Below(8)];
}

float ToStored(double v) {
  if (std::fabs(v) < 5e-7) return 0.0f;
  return static_cast<float>(v);
}

}  // namespace

char PuzzleSizeLetter(PuzzleSize size) {
  switch (size) {
    case PuzzleSize::Small: return 'S';
    case PuzzleSize::Medium: return 'M';
    case PuzzleSize::Large: return 'L';
  }
  return '?';
}

std::optional<PuzzleSize> PuzzleSizeOfLetter(char letter) {
  switch (letter) {
    case 'S': case 's': return PuzzleSize::Small;
    case 'M': case 'm': return PuzzleSize::Medium;
    case 'L': case 'l': return PuzzleSize::Large;
    default: return std::nullopt;
  }
}

std::uint64_t PuzzleRandom::Next() {
  state_ += 0x9E3779B97F4A7C15ull;
  std::uint64_t z = state_;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

int PuzzleRandom::Below(int n) { return static_cast<int>(Next() % static_cast<std::uint64_t>(n)); }

int PuzzleGenerator::NodeCount(PuzzleSize size) {
  switch (size) {
    case PuzzleSize::Small: return 5;
    case PuzzleSize::Medium: return 8;
    case PuzzleSize::Large: return 12;
  }
  return 0;
}

std::optional<LevelRecord> PuzzleGenerator::Candidate(PuzzleSize size, std::uint32_t seed, int index) {
  PuzzleRandom random(Mix(Mix(Mix(static_cast<std::uint64_t>(kPuzzleGeneratorVersion)) ^ static_cast<std::uint64_t>(size)) ^
                          (static_cast<std::uint64_t>(seed) << 16 | static_cast<std::uint64_t>(index))));
  const Shape& shape = kShapes[random.Below(static_cast<int>(std::size(kShapes)))];
  const double side = static_cast<double>(shape.side);
  Growth growth(side, shape.leg(side));

  const int a = RandomType(random);
  int b = RandomType(random);
  while (!TypesMayJoin(a, b)) b = RandomType(random);
  growth.Start(a, b);
  const int nodes = NodeCount(size);
  for (int tries = 0; static_cast<int>(growth.Count()) < nodes; ++tries) {
    if (tries == 40 * nodes) return std::nullopt;
    const auto& edges = growth.Edges();
    const auto [p, q] = edges[static_cast<size_t>(random.Below(static_cast<int>(edges.size())))];
    const int tp = growth.Types()[static_cast<size_t>(p)], tq = growth.Types()[static_cast<size_t>(q)];
    int t = RandomType(random);
    if (!TypesMayJoin(t, tp) || !TypesMayJoin(t, tq)) t = kNeutral;
    growth.Grow(p, q, t, random.Below(2));
  }

  // Turned and perhaps mirrored, then centred on its bounding box as the editor centres a level.
  const auto [cosine, sine] = kTurns[random.Below(static_cast<int>(std::size(kTurns)))];
  const int quarter = random.Below(4);
  const bool mirror = random.Below(2) == 1;
  std::vector<Vec2>& pos = growth.MutablePositions();
  for (Vec2& p : pos) {
    Vec2 r{p.x * cosine - p.y * sine, p.x * sine + p.y * cosine};
    for (int i = 0; i < quarter; ++i) r = {-r.y, r.x};
    if (mirror) r.x = -r.x;
    p = r;
  }
  double minX = pos[0].x, maxX = minX, minY = pos[0].y, maxY = minY;
  for (const Vec2& p : pos) {
    minX = std::min(minX, p.x); maxX = std::max(maxX, p.x);
    minY = std::min(minY, p.y); maxY = std::max(maxY, p.y);
  }
  const Vec2 mid{(minX + maxX) * 0.5, (minY + maxY) * 0.5};
  for (Vec2& p : pos) {
    p = p - mid;
    if (levels::Length(p) > kRadius) return std::nullopt;
  }

  // Ids in a shuffled order, so that id order does not tell the order the figure grew in.
  std::vector<int> ids(pos.size());
  for (size_t i = 0; i < ids.size(); ++i) ids[i] = static_cast<int>(i) + 1;
  for (size_t i = ids.size() - 1; i > 0; --i) std::swap(ids[i], ids[static_cast<size_t>(random.Below(static_cast<int>(i) + 1))]);

  LevelRecord level;
  level.baseAngle = shape.angle;
  level.baseSide = shape.side;
  level.nodes.resize(pos.size());
  for (size_t i = 0; i < pos.size(); ++i) {
    NodeRecord& n = level.nodes[static_cast<size_t>(ids[i] - 1)];
    n.id = ids[i];
    n.type = growth.Types()[i];
    n.posX = ToStored(pos[i].x);
    n.posY = ToStored(pos[i].y);
  }
  for (const auto& [p, q] : growth.Edges()) {
    level.nodes[static_cast<size_t>(ids[static_cast<size_t>(p)] - 1)].normalConnections.push_back(ids[static_cast<size_t>(q)]);
    level.nodes[static_cast<size_t>(ids[static_cast<size_t>(q)] - 1)].normalConnections.push_back(ids[static_cast<size_t>(p)]);
  }
  for (NodeRecord& n : level.nodes) std::sort(n.normalConnections.begin(), n.normalConnections.end());
  return level;
}

std::string PuzzleGenerator::Prove(const LevelRecord& level, CheckRules rules) {
  rules.chapterRules = false;
  CheckReport report;
  LevelChecker(rules).CheckLevel(0, level, report);
  std::string faults;
  for (const std::string& fault : report.faults) faults += (faults.empty() ? "" : "; ") + fault;
  return faults;
}

std::optional<Puzzle> PuzzleGenerator::Generate(PuzzleSize size, std::uint32_t seed, std::string* why,
                                                const CheckRules& rules) {
  Puzzle puzzle;
  puzzle.size = size;
  puzzle.seed = seed;
  std::string last = "no candidate grew to its size";
  for (int index = 0; index < kMaxCandidates; ++index) {
    std::optional<LevelRecord> candidate = Candidate(size, seed, index);
    if (candidate) {
      std::string faults = Prove(*candidate, rules);
      if (faults.empty()) {
        puzzle.level = std::move(*candidate);
        return puzzle;
      }
      last = std::move(faults);
    }
    ++puzzle.rejected;
  }
  if (why) *why = "none of " + std::to_string(kMaxCandidates) + " candidates passed the checker (last: " + last + ")";
  return std::nullopt;
}

}  // namespace levels
