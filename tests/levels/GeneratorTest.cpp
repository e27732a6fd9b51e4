// The generator: every figure family must come out as a checked solution, the plan must number
// levels and polygon ids as the game expects, and what is written must read back unchanged.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "levels/FigureScript.h"
#include "levels/GameDataReader.h"
#include "levels/GameDataWriter.h"
#include "levels/LevelChecker.h"
#include "levels/LevelPlan.h"

namespace levels {
namespace {

// Runs one-line figure scripts and whole plans through the generator, then hands the results to
// the checker or to the XML writer and reader. A script becomes a Figure, the Figure a
// LevelRecord, and the checker's report gives the node and line counts to compare. The tests share
// no state. Builders and parsers return an optional and fill an error string, so the tests assert
// on the optional before they dereference it.
struct Family {
  const char* script;
  float angle, side;
  // Expected totals: the hub counts as a node, and a line counts once although both its ends list
  // it.
  int nodes, lines;
};

class FigureFamily : public testing::TestWithParam<Family> {};

TEST_P(FigureFamily, IsACheckedSolution) {
  const Family& f = GetParam();
  std::string error;
  const std::optional<Figure> figure = FigureScript::Build(f.script, f.angle, f.side, error);
  ASSERT_TRUE(figure) << error;
  LevelRecord level = LevelPlan::ToLevel(*figure);
  // The checker also refuses a malformed polygon id, so a well-formed one is set here to leave the
  // figure itself as the thing under test.
  level.polygonId = "POLY03142025090000";
  CheckRules rules;
  rules.chapterRules = false;
  CheckReport report;
  LevelChecker(rules).CheckLevel(3, level, report);
  // Reports the faults one by one without stopping, so a broken family shows its whole list and
  // its counts in one run.
  for (const std::string& fault : report.faults) ADD_FAILURE() << fault;
  EXPECT_EQ(report.levels[0].nodes, f.nodes);
  EXPECT_EQ(report.levels[0].lines, f.lines);
}

// The counts can be worked out by hand. The first wheel has 5 rim nodes and a hub, so 6 nodes; 5
// spokes and the 3 rim sides P-P, P-P and N-N give 8 lines. In the last one the mirror shares
// nodes 4 and 5, so 6 + 4 = 10 nodes; the copy's rim turns to N, which leaves its two sides at the
// shared P nodes open, so 10 + 7 = 17 lines.
INSTANTIATE_TEST_SUITE_P(
    Families, FigureFamily,
    testing::Values(Family{"wheel n=5 hub=U rim=PPPNN", 72.0f, 2.0f, 6, 8},  // the P-N rim sides stay open
                    Family{"wheel n=10 hub=U rim=P", 36.0f, 1.5f, 11, 20},
                    Family{"fan k=3 hub=U rim=PPNN", 72.0f, 2.0f, 5, 6},
                    Family{"star n=5 inner=U tips=P", 36.0f, 1.5f, 10, 15},
                    Family{"star n=6 hub=P inner=U tips=N", 60.0f, 2.0f, 13, 24},
                    Family{"ring n=6 outer=P inner=U", 108.0f, 2.8f, 12, 18},
                    Family{"art rows=\"P.P.P/.U.U./N.N.N\"", 90.0f, 2.4f, 8, 13},
                    Family{"art kind=sq rows=\"P.P.P/.U.U./P.P.P\"; skip types=UU", 90.0f, 2.4f, 8, 15},
                    Family{"art kind=ctri rows=\".P.P/..U/.U.U/P.P.P/.U.U/..U/.P.P\"; skip types=UU", 120.0f, 3.0f, 13, 30},
                    Family{"wheel n=5 hub=U rim=P rot=54; mirror a=4 b=5 swap=PN", 72.0f, 2.0f, 10, 17}));

TEST(FigureScript, RefusesWhatItCannotBuild) {
  struct Case {
    const char* script;
    float angle;
    const char* expected;
  };
  // Each script has one fault, matched by a fragment of its message. The first wheel fails because
  // 5 x 60 is 300, not 360; in the drop case 2 and 4 are opposite rim corners, which no line
  // joins.
  for (const Case c : {Case{"wheel n=5", 60.0f, "n x angle = 360"}, Case{"wheel n=5 spokes=3", 72.0f, "does not take spokes="},
                       Case{"circle n=4", 90.0f, "unknown shape"}, Case{"wheel n=4 rim=PXP", 90.0f, "use P, N or U"},
                       Case{"wheel n=4; drop pairs=2-4", 90.0f, "no line between 2 and 4"},
                       Case{"ring n=3 outer=P", 60.0f, "meet in the middle"}}) {
    std::string error;
    EXPECT_FALSE(FigureScript::Build(c.script, c.angle, 2.0f, error)) << c.script;
    EXPECT_NE(error.find(c.expected), std::string::npos) << c.script << ": " << error;
  }
}

TEST(FigureScript, LeavesOutLinesThatWouldCrossOrCoverANode) {
  // At 90 degrees the inward apexes of an octagon lie one base side apart two steps round: those
  // chords would pass over the apex between them.
  std::string error;
  const std::optional<Figure> f = FigureScript::Build("ring n=8 outer=P inner=U", 90.0f, 2.4f, error);
  ASSERT_TRUE(f) << error;
  // 8 outer sides and 2 legs to each of the 8 apexes make 24, so no apex chord got in; the 8 notes
  // match the 8 chords left out.
  EXPECT_EQ(f->Edges().size(), 24u);
  EXPECT_EQ(f->Notes().size(), 8u);
}

TEST(LevelPlan, NumbersLevelsAndStampsPolygonIds) {
  // The lock line carries on the script of the level above it, and the last level has no script at
  // all.
  const char* plan =
      "game title=\"T\"\n"
      "chapter id=3 title=\"C\"   # a comment\n"
      "level angle=72 side=2 title=\"A\" : wheel n=5 hub=U rim=P\n"
      "level angle=90 side=2.4 : fan k=1 hub=U rim=PP\n"
      "  lock pairs=1-2\n"
      "chapter id=1000\n"
      "level angle=60 side=2\n";
  std::string error;
  const std::optional<GameRecord> game = LevelPlan::Generate(plan, error);
  ASSERT_TRUE(game) << error;
  ASSERT_EQ(game->chapters.size(), 2u);
  const ChapterRecord& c = game->chapters[0];
  ASSERT_EQ(c.levels.size(), 2u);
  EXPECT_EQ(c.levels[0].id, 1);
  EXPECT_EQ(c.levels[1].id, 2);
  // The digits after POLY are month, day, year, hour, minute and second. The second level's id is
  // 2 minutes 17 seconds later, so ids within a chapter differ.
  EXPECT_EQ(c.levels[0].polygonId, "POLY03142025090000");
  EXPECT_EQ(c.levels[1].polygonId, "POLY03142025090217");
  // A lock is stored at both ends: nodes[0] is node 1 and lists 2, nodes[1] is node 2 and lists 1.
  EXPECT_EQ(c.levels[1].nodes[0].lockedConnections, std::vector<int>{2});
  EXPECT_EQ(c.levels[1].nodes[1].lockedConnections, std::vector<int>{1});
  // A new chapter starts the next morning; an empty level keeps its geometry and has no nodes.
  EXPECT_EQ(game->chapters[1].levels[0].polygonId, "POLY03152025090000");
  EXPECT_TRUE(game->chapters[1].levels[0].nodes.empty());
  EXPECT_EQ(game->chapters[1].levels[0].baseSide, 2.0f);
}

TEST(LevelPlan, ReportsThePlanLineOfAFault) {
  std::string error;
  EXPECT_FALSE(LevelPlan::Generate("chapter id=3\n\nlevel angle=72 : wheel n=5\n", error));
  EXPECT_EQ(error, "plan line 3: a level needs angle= and side=");
  EXPECT_FALSE(LevelPlan::Generate("level angle=72 side=2 : wheel n=5\n", error));
  EXPECT_EQ(error, "plan line 1: a level before any chapter");
}

TEST(LevelPlan, PolygonIdsFollowTheCalendar) {
  // The argument is in seconds from the start of 2000.
  EXPECT_EQ(LevelPlan::PolygonIdAt(0), "POLY01012000000000");
  EXPECT_EQ(LevelPlan::PolygonIdAt((31 + 28) * 86'400LL), "POLY02292000000000");  // 2000 is a leap year
  // 366 days pass the leap year 2000, 59 more reach 1 March 2001, and 3661 seconds are 01:01:01.
  EXPECT_EQ(LevelPlan::PolygonIdAt(366 * 86'400LL + 59 * 86'400LL + 3'661), "POLY03012001010101");
}

TEST(GameData, WrittenFloatsReadBackToTheSameBits) {
  GameRecord game;
  // The ampersand and angle brackets have to be escaped in XML and restored on reading.
  game.title = "A & B <title>";
  ChapterRecord c;
  c.id = 7;
  LevelRecord l;
  l.id = 2;
  l.baseAngle = 72.0f;
  l.baseSide = 2.4f;
  l.polygonId = "POLY03142025090000";
  // The values cover a fraction with no exact binary form, a whole number, and very small and
  // large sizes; posY takes the opposite sign.
  for (const float x : {0.1f, -1.2345678f, 3.0f, 1e-7f, 123456.79f}) {
    NodeRecord n;
    n.id = static_cast<int>(l.nodes.size()) + 1;
    n.posX = x;
    n.posY = -x;
    l.nodes.push_back(n);
  }
  l.nodes[0].normalConnections = {2};
  l.nodes[1].normalConnections = {1};
  c.levels.push_back(l);
  game.chapters.push_back(c);

  std::string error;
  const std::optional<GameRecord> back = GameDataReader::Parse(GameDataWriter::Write(game), error);
  ASSERT_TRUE(back) << error;
  EXPECT_EQ(back->title, game.title);
  const LevelRecord& r = back->chapters.at(0).levels.at(0);
  EXPECT_EQ(r.baseSide, 2.4f);
  for (size_t i = 0; i < l.nodes.size(); ++i) {
    // Compares exactly, with no tolerance, since a float that lost its last digit in the text must
    // fail here.
    EXPECT_EQ(r.nodes[i].posX, l.nodes[i].posX);
    EXPECT_EQ(r.nodes[i].posY, l.nodes[i].posY);
  }
  EXPECT_EQ(r.nodes[1].normalConnections, std::vector<int>{1});
  EXPECT_EQ(GameDataWriter::FormatFloat(2.0f), "2");
  // Negative zero is written without its sign, so it is the one value here that does not keep its
  // bits.
  EXPECT_EQ(GameDataWriter::FormatFloat(-0.0f), "0");
}

TEST(GameData, ReaderNamesTheBadValue) {
  std::string error;
  EXPECT_FALSE(GameDataReader::Parse("<game/>", error));
  EXPECT_EQ(error, "root element is 'game', not 'Game'");
  EXPECT_FALSE(GameDataReader::Parse(
      "<Game><Chapters><Chapter id=\"1\"><Levels><Level id=\"1\"><BaseSide>2,5</BaseSide></Level></Levels></Chapter></Chapters></Game>",
      error));
  // The message gives the element path down to the bad value and quotes the text as found; a
  // decimal comma is not accepted.
  EXPECT_EQ(error, "/Game/Chapters/Chapter/Levels/Level/BaseSide: not a float: '2,5'");
  EXPECT_FALSE(GameDataReader::Parse("<Game><Chapters><Chapter id=\"x1\"/></Chapters></Game>", error));
  EXPECT_NE(error.find("attribute id is not an int"), std::string::npos) << error;
  // Blanks round an int and an exponent in a float are the game's forms too.
  const std::optional<GameRecord> ok = GameDataReader::Parse(
      "<Game><Chapters><Chapter id=\" 3 \"><Levels><Level id=\"1\"><BaseSide>2.5E0</BaseSide></Level></Levels></Chapter></Chapters></Game>",
      error);
  ASSERT_TRUE(ok) << error;
  EXPECT_EQ(ok->chapters[0].id, 3);
  EXPECT_EQ(ok->chapters[0].levels[0].baseSide, 2.5f);
}

// `levels validate` takes an exported level or a whole game data file from anywhere: an endless
// stream (/dev/zero reports no size) is refused once past the limit instead of read until memory
// runs out.
TEST(GameData, AFileOverTheLimitIsRefusedAsTooLarge) {
  std::string text = "untouched";
  // Cleared first so that an EFBIG left by an earlier call cannot satisfy the check below.
  errno = 0;
  EXPECT_FALSE(ReadTextFile("/dev/zero", text));
  EXPECT_EQ(errno, EFBIG);
  // A refused read must leave the caller's string as it was, with no partial content.
  EXPECT_EQ(text, "untouched");
  std::string error;
  EXPECT_FALSE(GameDataReader::ReadFile("/dev/zero", error));
  // The expected text is built with strerror because the system's wording differs between
  // platforms.
  EXPECT_EQ(error, "cannot read /dev/zero: " + std::string(std::strerror(EFBIG)));
}

}  // namespace
}  // namespace levels
