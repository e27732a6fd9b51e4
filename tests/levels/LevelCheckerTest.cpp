// The checker against hand-made faults: a valid level, broken in one way per case, must be refused
// with a message that names the fault, and the valid level itself must pass.
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <functional>
#include <string>

#include "levels/FigureScript.h"
#include "levels/LevelChecker.h"
#include "levels/LevelPlan.h"

namespace levels {
namespace {

// A square of four Positive corners round a Neutral hub at 90 degrees, with one locked spoke:
// same-type lines are 2.4 long, mixed lines 1.6970563.
LevelRecord Square() {
  std::string error;
  const std::optional<Figure> f = FigureScript::Build("wheel n=4 hub=U rim=PPPP rot=45; lock pairs=1-2", 90.0f, 2.4f, error);
  EXPECT_TRUE(f) << error;
  LevelRecord level = LevelPlan::ToLevel(*f);
  level.id = 1;
  level.polygonId = "POLY03142025090000";
  return level;
}

NodeRecord& Node(LevelRecord& l, int id) { return l.nodes[static_cast<size_t>(id - 1)]; }

std::vector<std::string> Faults(const LevelRecord& level) {
  CheckRules rules;
  rules.chapterRules = false;
  GameRecord game;
  game.chapters.push_back({});
  game.chapters[0].id = 3;
  game.chapters[0].levels.push_back(level);
  return LevelChecker(rules).Check(game).faults;
}

std::string Join(const std::vector<std::string>& v) {
  std::string s;
  for (const auto& x : v) s += x + "\n";
  return s;
}

TEST(LevelChecker, AcceptsAValidLevelAndSummarisesIt) {
  const LevelRecord level = Square();
  CheckRules rules;
  rules.chapterRules = false;
  GameRecord game;
  game.chapters.push_back({});
  game.chapters[0].levels.push_back(level);
  const CheckReport report = LevelChecker(rules).Check(game);
  EXPECT_TRUE(report.ok()) << Join(report.faults);
  ASSERT_EQ(report.levels.size(), 1u);
  EXPECT_EQ(report.levels[0].nodes, 5);
  EXPECT_EQ(report.levels[0].lines, 8);
  EXPECT_EQ(report.levels[0].lockedLines, 1);
  EXPECT_NEAR(report.levels[0].minClearance, 1.2, 1e-4);  // a rim line passes the hub at half a side
}

struct Breakage {
  const char* name;
  std::function<void(LevelRecord&)> breakIt;
  const char* expected;
};

class LevelCheckerFault : public testing::TestWithParam<Breakage> {};

TEST_P(LevelCheckerFault, IsReported) {
  LevelRecord level = Square();
  GetParam().breakIt(level);
  const std::vector<std::string> faults = Faults(level);
  ASSERT_FALSE(faults.empty()) << GetParam().name;
  EXPECT_NE(Join(faults).find(GetParam().expected), std::string::npos) << Join(faults);
}

// Node 1 is the hub; 2 to 5 go round the rim; 1-2 is the locked spoke.
INSTANTIATE_TEST_SUITE_P(
    Cases, LevelCheckerFault,
    testing::Values(
        Breakage{"stretched", [](LevelRecord& l) { Node(l, 3).posX += 0.01f; }, "long but its nodes' types demand"},
        Breakage{"positive-negative", [](LevelRecord& l) { Node(l, 3).type = 1; }, "joins a Positive and a Negative node"},
        Breakage{"one-sided", [](LevelRecord& l) { Node(l, 3).normalConnections.pop_back(); }, "does not list it back"},
        Breakage{"locked on one side only",
                 [](LevelRecord& l) {
                   Node(l, 2).lockedConnections.clear();
                   Node(l, 2).normalConnections.push_back(1);
                 },
                 "does not list it back as locked"},
        Breakage{"unknown node", [](LevelRecord& l) { Node(l, 2).normalConnections.push_back(9); }, "which is not in the level"},
        Breakage{"listed twice", [](LevelRecord& l) { Node(l, 2).normalConnections.push_back(1); }, "more than once"},
        Breakage{"self", [](LevelRecord& l) { Node(l, 2).normalConnections.push_back(2); }, "joined to itself"},
        Breakage{"duplicate id", [](LevelRecord& l) { Node(l, 5).id = 4; }, "is used twice"},
        Breakage{"bad type", [](LevelRecord& l) { Node(l, 1).type = 3; }, "has type 3"},
        Breakage{"isolated node",
                 [](LevelRecord& l) {
                   NodeRecord n;
                   n.id = 6;
                   n.posX = 4.0f;
                   l.nodes.push_back(n);
                 },
                 "has no connection"},
        Breakage{"nodes overlap",
                 [](LevelRecord& l) {
                   // A sixth node beside the hub, joined to nothing but a far corner's twin.
                   NodeRecord n;
                   n.id = 6;
                   n.type = 2;
                   n.posX = 0.9f;
                   n.normalConnections = {7};
                   NodeRecord m = n;
                   m.id = 7;
                   m.posX = 0.9f + 2.4f;
                   m.normalConnections = {6};
                   l.nodes.push_back(n);
                   l.nodes.push_back(m);
                 },
                 "less than one node width"},
        Breakage{"line over a node",
                 [](LevelRecord& l) {
                   // Two lines of one base side in a T: the stem's end sits 0.3 beside the bar.
                   l.nodes.clear();
                   const float s = 2.4f;
                   NodeRecord a, b, c;
                   a.id = 1; a.posX = -s * 0.5f; a.normalConnections = {2};
                   b.id = 2; b.posX = s * 0.5f; b.normalConnections = {1};
                   c.id = 3; c.posY = 0.3f; c.posX = 0.0f; c.normalConnections = {4};
                   NodeRecord d = c;
                   d.id = 4; d.posY = 0.3f + s; d.normalConnections = {3};
                   l.nodes = {a, b, c, d};
                   // Centre the bounding box again so only the clearance fault remains.
                   for (NodeRecord& n : l.nodes) n.posY -= (0.3f + s) * 0.5f;
                 },
                 "from the centre of node 3"},
        Breakage{"crossing",
                 [](LevelRecord& l) {
                   // Two same-type lines of 2.4 crossing at their middles, far from each other's nodes.
                   const float h = 1.2f;
                   NodeRecord a, b, c, d;
                   a.id = 1; a.posX = -h; a.normalConnections = {2};
                   b.id = 2; b.posX = h; b.normalConnections = {1};
                   c.id = 3; c.posY = -h; c.normalConnections = {4};
                   d.id = 4; d.posY = h; d.normalConnections = {3};
                   l.nodes = {a, b, c, d};
                 },
                 "lines 1-2 and 3-4 cross"},
        Breakage{"off-centre", [](LevelRecord& l) { for (NodeRecord& n : l.nodes) n.posX += 0.5f; }, "not on the origin"},
        Breakage{"too far out", [](LevelRecord& l) { for (NodeRecord& n : l.nodes) { n.posX *= 4.0f; n.posY *= 4.0f; } },
                 "from the origin (the figure must fit"},
        Breakage{"bad angle", [](LevelRecord& l) { l.baseAngle = 180.0f; }, "BaseAngle must lie between"},
        Breakage{"bad polygon id", [](LevelRecord& l) { l.polygonId = "POLY13142025090000"; }, "is not of the form"}),
    [](const testing::TestParamInfo<Breakage>& info) {
      std::string n = info.param.name;
      for (char& c : n) if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
      return n;
    });

TEST(LevelChecker, LinesThatMeetAtASharpAngleAreReported) {
  // Two lines from node 1 at 20 degrees: their ends are far apart, yet the lines overlap on screen.
  LevelRecord l;
  l.id = 1;
  l.baseAngle = 60.0f;
  l.baseSide = 2.0f;
  l.polygonId = "POLY03142025090000";
  NodeRecord a, b, c;
  const double r = 20.0 * 3.141592653589793 / 180.0;
  a.id = 1; a.normalConnections = {2, 3};
  b.id = 2; b.posX = 2.0f; b.normalConnections = {1};
  c.id = 3; c.posX = static_cast<float>(2.0 * std::cos(r)); c.posY = static_cast<float>(2.0 * std::sin(r)); c.normalConnections = {1};
  l.nodes = {a, b, c};
  for (NodeRecord& n : l.nodes) { n.posX -= 1.0f; n.posY -= c.posY * 0.5f; }
  const std::string faults = Join(Faults(l));
  EXPECT_NE(faults.find("meet at 20 degrees"), std::string::npos) << faults;
}

TEST(LevelChecker, ChapterRulesNameWhatIsMissing) {
  GameRecord game;
  const auto chapter = [&](int id, int levels) {
    ChapterRecord c;
    c.id = id;
    for (int i = 1; i <= levels; ++i) {
      LevelRecord l = Square();
      l.id = i;
      l.polygonId = LevelPlan::PolygonIdAt(id * 1000 + i);
      c.levels.push_back(l);
    }
    game.chapters.push_back(c);
  };
  chapter(1, 6);
  chapter(2, 5);   // too few for an introduction
  chapter(3, 12);
  chapter(5, 12);  // leaves out 4: the atlas list is indexed by chapter id
  chapter(100, 8);
  chapter(1000, 1);  // the editor's template must be empty
  const std::string faults = Join(LevelChecker().Check(game).faults);
  EXPECT_NE(faults.find("introduction chapter 2 has 5 levels"), std::string::npos) << faults;
  EXPECT_NE(faults.find("chapter 5 leaves a gap"), std::string::npos) << faults;
  EXPECT_NE(faults.find("there are 2 regular chapters (at least 4)"), std::string::npos) << faults;
  EXPECT_NE(faults.find("template level must have no nodes"), std::string::npos) << faults;
  EXPECT_EQ(faults.find("bonus"), std::string::npos) << faults;
}

TEST(LevelChecker, PolygonIdsMustBeUniqueAcrossChapters) {
  GameRecord game;
  for (int id : {3, 4}) {
    ChapterRecord c;
    c.id = id;
    c.levels.push_back(Square());
    game.chapters.push_back(c);
  }
  CheckRules rules;
  rules.chapterRules = false;
  const std::string faults = Join(LevelChecker(rules).Check(game).faults);
  EXPECT_NE(faults.find("chapter 4 level 1: PolygonId POLY03142025090000 is used by another level"), std::string::npos) << faults;
}

}  // namespace
}  // namespace levels
