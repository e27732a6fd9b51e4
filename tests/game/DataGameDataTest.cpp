// The game data file: its loader, the copies the lookups hand out, and the shipped data files.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "DataFixture.h"
#include "common/shared/Methods.h"
#include "game/shared/Methods.h"
#include "game/shared/PersistentData.h"

namespace {

using game::Methods;
using game::PersistentData;
using game::Session;

// The tests below count on the oddities here: chapter id 3 appears twice, level 7 puts its Nodes
// before its Title and holds an element the loader doesn't know, node 1 has no LockedConnections,
// level 7 has no Author and level 2 has no Nodes. Tidying any of these would take away the case
// that an expectation checks.
constexpr const char* kGame = R"(<?xml version="1.0" encoding="utf-8"?>
<Game>
  <Title>Test game</Title>
  <Chapters>
    <Chapter id="3">
      <Title>Three</Title>
      <Levels>
        <Level id="7">
          <Nodes>
            <Node id="1"><Type>2</Type><PosX>-1.5</PosX><PosY>0.25</PosY>
              <NormalConnections><NodeId>2</NodeId><NodeId>3</NodeId></NormalConnections></Node>
            <Node id="2"><Type>0</Type><NormalConnections><NodeId>1</NodeId></NormalConnections>
              <LockedConnections><NodeId>3</NodeId></LockedConnections></Node>
          </Nodes>
          <Title>Seven</Title>
          <Sparkle>ignored</Sparkle>
          <BaseAngle>60</BaseAngle><BaseSide>2.5</BaseSide><PolygonId>POLY7</PolygonId>
        </Level>
        <Level id="2"><Title>Two</Title></Level>
      </Levels>
    </Chapter>
    <Chapter id="3"><Title>Three again</Title></Chapter>
  </Chapters>
</Game>)";

// The asset root starts empty for each test, so a load from it finds nothing until the test has
// written data/game/gamedata.
class GameData : public datatest::SessionTest {};

TEST_F(GameData, LoadsTheFileIntoTheSessionByTheMappingRules) {
  WriteAsset("data/game/gamedata", kGame);
  ASSERT_TRUE(PersistentData::LoadGameData(assetRoot));
  ASSERT_TRUE(Session::DTO_GameFromXML);
  const game::DTO_Game& g = *Session::DTO_GameFromXML;
  EXPECT_EQ(g.Title, "Test game");
  // ASSERT rather than EXPECT wherever a size guards the indexing that follows: a short list then
  // ends the test instead of reading past its end.
  ASSERT_EQ(g.Chapters.size(), 2u);
  ASSERT_EQ(g.Chapters[0].Levels.size(), 2u);
  const game::DTO_Level& level = g.Chapters[0].Levels[0];
  EXPECT_EQ(level.id, 7);
  EXPECT_EQ(level.Title, "Seven") << "Nodes before Title, an unknown element between: the same record";
  EXPECT_EQ(level.BaseAngle, 60.0f);
  EXPECT_EQ(level.BaseSide, 2.5f);
  EXPECT_EQ(level.PolygonId, "POLY7");
  EXPECT_FALSE(level.Author.has_value());
  ASSERT_EQ(level.Nodes.size(), 2u);
  const game::DTO_Node& n1 = level.Nodes[0];
  EXPECT_EQ(n1.Type, 2);
  // -1.5 and 0.25, like the 2.5 above, are exact in binary, so plain equality holds without a
  // tolerance.
  EXPECT_EQ(n1.PosX, -1.5f);
  EXPECT_EQ(n1.PosY, 0.25f);
  EXPECT_EQ(n1.NormalConnections, (std::vector<int>{2, 3}));
  EXPECT_TRUE(n1.LockedConnections.empty()) << "a node without LockedConnections has an empty list";
  EXPECT_EQ(level.Nodes[1].LockedConnections, (std::vector<int>{3}));
  EXPECT_TRUE(g.Chapters[0].Levels[1].Nodes.empty());
}

TEST_F(GameData, FailuresLeaveTheSessionAsTheRulesSay) {
  // No asset at all: false, the parsed data untouched.
  game::DTO_Game marker;
  // The title tells this record from the empty DTO_Game the fixture puts in the session, so an
  // untouched session can be told from a reset one.
  marker.Title = "before";
  Session::DTO_GameFromXML = marker;
  EXPECT_FALSE(PersistentData::LoadGameData(assetRoot));
  EXPECT_EQ(Session::DTO_GameFromXML, marker);

  // A document that does not read: false and no game data.
  for (const char* bad : {"<game><Chapters/></game>", "<Game><Chapters><Chapter id=\"x\"/></Chapters></Game>", "<Game>", ""}) {
    // The marker goes back in each round, because the bad document before it has already emptied
    // the session. Without this, the check for no game data would pass from the second round on
    // even if the load did nothing. The four texts are a root in the wrong case, a chapter id that
    // is no number, an unclosed root and an empty file.
    Session::DTO_GameFromXML = marker;
    WriteAsset("data/game/gamedata", bad);
    EXPECT_FALSE(PersistentData::LoadGameData(assetRoot)) << bad;
    EXPECT_FALSE(Session::DTO_GameFromXML.has_value()) << bad;
  }
}

TEST_F(GameData, LookupsHandOutIndependentCopies) {
  WriteAsset("data/game/gamedata", kGame);
  ASSERT_TRUE(PersistentData::LoadGameData(assetRoot));
  // The load fills only the parsed record as far as this test relies on it, and the lookups are
  // given the working copy, so it is made here by plain assignment. The end of the test checks
  // that the two share nothing.
  Session::dto_Game = Session::DTO_GameFromXML;

  const auto byInt = Methods::GetChapter(Session::dto_Game, 3);
  // An id may also come as text. Spaces around the number are accepted, but \"three\" and, for the
  // level below, \"7.0\" are not whole numbers and find nothing.
  const auto byText = Methods::GetChapter(Session::dto_Game, " 3 ");
  ASSERT_TRUE(byInt);
  EXPECT_EQ(byInt, byText);
  EXPECT_EQ(byInt->Title, "Three") << "a repeated chapter id gives the first in file order";
  EXPECT_FALSE(Methods::GetChapter(Session::dto_Game, "three"));
  EXPECT_FALSE(Methods::GetChapter(Session::dto_Game, 4));
  // An empty optional goes in and an empty one comes out, so lookups can be chained without a
  // check between them.
  EXPECT_FALSE(Methods::GetChapter(std::optional<game::DTO_Game>{}, 3));

  auto level = Methods::GetLevel(byInt, "7");
  ASSERT_TRUE(level);
  // The chapter may be passed as an optional or as the plain record, and both ways must find an
  // equal level.
  EXPECT_EQ(level, Methods::GetLevel(*byInt, 7));
  EXPECT_FALSE(Methods::GetLevel(byInt, "7.0"));
  EXPECT_FALSE(Methods::GetLevel(byInt, 8));
  EXPECT_FALSE(Methods::GetLevel(std::optional<game::DTO_Chapter>{}, 7));

  // Changing what the lookup returned changes neither the working copy nor the parsed data.
  level->Nodes.clear();
  // The copy now holds one node while level 7 was read with two, so a shared list would show up as
  // a size of 1 in the checks below.
  level->Nodes.push_back(game::DTO_Node{});
  EXPECT_EQ(Session::dto_Game->Chapters[0].Levels[0].Nodes.size(), 2u);
  EXPECT_EQ(Session::DTO_GameFromXML->Chapters[0].Levels[0].Nodes.size(), 2u);
  // This goes one level deeper: node 1 was read with connections 2 and 3, so the working copy now
  // has three and the parsed record must still have two.
  Session::dto_Game->Chapters[0].Levels[0].Nodes[0].NormalConnections.push_back(9);
  EXPECT_EQ(Session::DTO_GameFromXML->Chapters[0].Levels[0].Nodes[0].NormalConnections.size(), 2u);
}

// The data files the game ships read with these loaders.
TEST_F(GameData, ShippedFilesLoad) {
  const char* source = std::getenv("POLYLINK_SOURCE");
  // This has to stop the test here, since building a std::string from a null pointer on the next
  // line is undefined.
  ASSERT_NE(source, nullptr) << "the test environment names the source folder";
  const engine::TextAssets shipped(std::string(source) + "/assets");
  ASSERT_TRUE(PersistentData::LoadGameData(shipped));
  EXPECT_FALSE(Session::DTO_GameFromXML->Chapters.empty());
  ASSERT_TRUE(PersistentData::LoadGameText(shipped));
  EXPECT_FALSE(common::Session::dto_GameText->Dialogues.empty());
  EXPECT_NE(common::Methods::GetText(common::GameTextGroup::Button, 1, common::Language::zh).front(), "");
}

}  // namespace
