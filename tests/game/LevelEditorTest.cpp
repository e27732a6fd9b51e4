// The level editor's commands on its tool and scene script: node types and ids, pins, the static
// switch, copied coordinates, the reset and its captions, the board's visiting order and the
// checks shown before an export.
#include <optional>
#include <string>
#include <vector>

#include "engine/physics/Rigidbody2D.h"
#include "tests/game/LevelEditorFixture.h"

namespace editortest {
namespace {

using engine::RigidbodyConstraints2D;
using game::SCRIPT_LevelEditor;

class LevelEditorTest : public LevelEditorFixture {
 protected:
  // The base set-up runs first, since script comes from the base fixture. A failed ASSERT in SetUp
  // makes GoogleTest skip the test body, so no test runs on an editor that did not start.
  void SetUp() override {
    LevelEditorFixture::SetUp();
    ASSERT_TRUE(script->ResetEditor());
  }
  void Send(const std::string& command) { script->ReceiveCommand(command, {}); }
  // Ids in the order the board visits them, left unsorted, so that a test can read from them which
  // place a new node took.
  std::vector<int> BoardOrder() const {
    std::vector<int> ids;
    for (const auto& entry : board->Nodes()) ids.push_back(entry.id);
    return ids;
  }
};

// The mixed-case AddBlackNode must work like the lower-case names: case is ignored here, unlike in
// the level selection script, which rejects PlayLevel.
TEST_F(LevelEditorTest, NodeCommandsAddTheirTypeSelectedWithTwentyThreeConnections) {
  struct Case {
    const char* command;
    NodeType type;
  };
  int id = 0;
  for (const Case c : {Case{"addwhitenode", NodeType::Negative}, Case{"AddBlackNode", NodeType::Positive},
                       Case{"addgraynode", NodeType::Neutral}}) {
    SCOPED_TRACE(c.command);
    Send(c.command);
    // Ids start at 1 and rise by one with each add, so the three cases expect nodes 1, 2 and 3 on
    // the same board.
    GCOMP_Node* node = Node(++id);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->NodeType(), c.type);
    EXPECT_EQ(node->RequiredConnections(), 23);
    EXPECT_TRUE(node->EditMode());
    EXPECT_EQ(board->ActiveNode(), node);
  }
}

TEST_F(LevelEditorTest, IdsContinueAcrossResets) {
  for (int i = 0; i < 2; ++i) Send("addgraynode");
  ASSERT_TRUE(script->ResetEditor());
  Frames(1);
  EXPECT_TRUE(board->Nodes().empty());
  for (int i = 0; i < 3; ++i) Send("addgraynode");
  ASSERT_TRUE(script->ResetEditor());
  Send("addblacknode");
  // The ids used so far are 1 and 2, then 3 to 5, so the next is 6. No frame ran after the second
  // reset, so the old nodes must have left the list by then without one.
  EXPECT_EQ(BoardOrder(), std::vector<int>{6});
}

TEST_F(LevelEditorTest, PinsReplaceEachOtherAndKeepTheRotationFrozen) {
  Send("addgraynode");
  engine::Rigidbody2D* body = Node(1)->Body();
  struct Step {
    const char* command;
    RigidbodyConstraints2D constraints;
  };
  // One body takes the three steps in turn. If freezeposy added to the old pin instead of
  // replacing it, the second step would read X, Y and rotation together.
  for (const Step s : {Step{"freezeposx", RigidbodyConstraints2D::FreezePositionX | RigidbodyConstraints2D::FreezeRotation},
                       Step{"freezeposy", RigidbodyConstraints2D::FreezePositionY | RigidbodyConstraints2D::FreezeRotation},
                       Step{"clearconstraints", RigidbodyConstraints2D::FreezeRotation}}) {
    Send(s.command);
    EXPECT_EQ(body->constraints(), s.constraints) << s.command;
  }
}

TEST_F(LevelEditorTest, ToggleStaticSwitchesBackAndForth) {
  Send("addgraynode");
  engine::Rigidbody2D* body = Node(1)->Body();
  ASSERT_EQ(body->bodyType(), engine::RigidbodyType2D::Dynamic);
  Send("togglestatic");
  EXPECT_EQ(body->bodyType(), engine::RigidbodyType2D::Static);
  Send("togglestatic");
  EXPECT_EQ(body->bodyType(), engine::RigidbodyType2D::Dynamic);
}

TEST_F(LevelEditorTest, PastedYMovesOnlyY) {
  AddAt(NodeType::Neutral, -3.0f, 2.5f);
  Send("copyposy");
  // AddAt leaves the new node selected, so the paste goes to node 2: it moves from (3, -1) to (3,
  // 2.5), with y taken from node 1.
  GCOMP_Node* other = AddAt(NodeType::Neutral, 3.0f, -1.0f);
  Send("pasteposy");
  Frames(2);
  EXPECT_EQ(board->ActiveNode(), other);
  EXPECT_NEAR(Pos(2).x, 3.0f, 1e-3f);
  EXPECT_NEAR(Pos(2).y, 2.5f, 1e-3f);
  EXPECT_NEAR(Pos(1).x, -3.0f, 1e-3f);
}

TEST_F(LevelEditorTest, CommandsWithoutASelectedNodeDoNothing) {
  Send("addgraynode");
  board->TryConnectNode(Node(1));  // a tap on the selected node lets it go
  ASSERT_EQ(board->ActiveNode(), nullptr);
  // A node is on the board but not selected, so a command that fell back to the only node would
  // show in the checks below, as a removed, pinned or static node.
  for (const char* command : {"removenode", "freezeposx", "togglestatic", "copyposx", "pasteposx"}) Send(command);
  ASSERT_NE(Node(1), nullptr);
  EXPECT_EQ(Node(1)->Body()->bodyType(), engine::RigidbodyType2D::Dynamic);
  EXPECT_EQ(Node(1)->Body()->constraints(), RigidbodyConstraints2D::FreezeRotation);
  EXPECT_EQ(editor->CopyOfPosX(), 0.0f);
}

TEST_F(LevelEditorTest, ResetWithALineOnlyLogs) {
  common::DEV_Log::Enabled = true;
  GCOMP_Node* a = AddAt(NodeType::Positive, -1.0f, 0.0f);
  GCOMP_Node* b = AddAt(NodeType::Positive, 1.0f, 0.0f);
  ASSERT_TRUE(board->ConnectNodes(a, b, false));
  // Differs from the 60 degrees in force, so a reset that went ahead despite the line would show
  // as a BaseAngle of 90.
  angles->Options = {"Angle: 90"};
  ::testing::internal::CaptureStderr();
  Send("reset");
  const std::string log = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(log.find("Remove all connection lines to Reset the Editor."), std::string::npos) << log;
  Frames(1);
  EXPECT_EQ(BoardOrder(), (std::vector<int>{1, 2}));
  EXPECT_FLOAT_EQ(game::Session::dto_Level->BaseAngle, 60.0f);
}

TEST_F(LevelEditorTest, ResetTakesTheCaptionsAndLogsOneThatDoesNotParse) {
  common::DEV_Log::Enabled = true;
  struct Case {
    const char* angle;
    const char* length;
    const char* logged;  // nullptr: the board starts with the angle and side below
    float angleValue, lengthValue;
  };
  // Spaces round the length are accepted, and the angle's word may be non-ASCII. Each failing case
  // spoils one caption and keeps the other valid, so the message must name the right one.
  for (const Case c : {Case{"Angle: 108", " 3.5 ", nullptr, 108.0f, 3.5f},
                       Case{"\xE8\xA7\x92\xE5\xBA\xA6: 45", "1.5", nullptr, 45.0f, 1.5f},
                       Case{"Angle: wide", "2", "Failed to parse Angle value.", 0, 0},
                       Case{"Angle: 60", "long", "Failed to parse Length value.", 0, 0}}) {
    SCOPED_TRACE(c.angle);
    angles->Options = {c.angle};
    lengths->Options = {c.length};
    // Clears the level of the case before, so that a failed reset can be seen to have made none.
    game::Session::dto_Level.reset();
    ::testing::internal::CaptureStderr();
    const bool started = script->ResetEditor();
    const std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(started, c.logged == nullptr);
    if (c.logged != nullptr) {
      EXPECT_NE(log.find(std::string("SCN_LevelEditor : ") + c.logged), std::string::npos) << log;
      EXPECT_FALSE(game::Session::dto_Level);
      continue;
    }
    ASSERT_TRUE(game::Session::dto_Level);
    EXPECT_FLOAT_EQ(game::Session::dto_Level->BaseAngle, c.angleValue);
    EXPECT_FLOAT_EQ(game::Session::dto_Level->BaseSide, c.lengthValue);
    EXPECT_FLOAT_EQ(board->SideA(), c.lengthValue);
  }
}

TEST(LevelEditorCaptionTest, AngleCaptionsCarryTheWordAnAsciiColonAndTheNumber) {
  EXPECT_EQ(SCRIPT_LevelEditor::AngleCaption("Angle", 60.0f), "Angle: 60");
  EXPECT_EQ(SCRIPT_LevelEditor::AngleCaption("\xC3\x81ngulo", 108.0f), "\xC3\x81ngulo: 108");
  struct Case {
    const char* caption;
    std::optional<float> value;
  };
  // The number is what stands between the first colon and the next, with or without a space before
  // it, so the second caption gives 72. It must parse whole: 6O ends in a letter and gives
  // nothing, as do an empty value and NaN.
  for (const Case c : {Case{"Angle: 60", 60.0f}, Case{"Angle:72 : note", 72.0f}, Case{"Angle: 6O", std::nullopt},
                       Case{"Angle:", std::nullopt}, Case{"Angle: NaN", std::nullopt}}) {
    EXPECT_EQ(SCRIPT_LevelEditor::ParseAngleCaption(c.caption), c.value) << c.caption;
  }
}

TEST_F(LevelEditorTest, BoardVisitsANodeAddedAfterRemovalsInThePlaceOfTheLastRemoved) {
  for (int i = 0; i < 3; ++i) Send("addgraynode");
  // removenode acts on the selected node, which is still 3, the last one added, so 2 has to be
  // selected first.
  board->SelectNode(Node(2));
  Send("removenode");
  Send("addgraynode");
  // Node 4 fills the middle place that 2 left, giving 1, 4, 3 rather than 1, 3, 4.
  EXPECT_EQ(BoardOrder(), (std::vector<int>{1, 4, 3}));
  board->SelectNode(Node(1));
  Send("removenode");
  board->SelectNode(Node(3));
  Send("removenode");
  Send("addgraynode");
  Send("addgraynode");
  // 5 takes the place of 3 (removed last), 6 that of 1.
  EXPECT_EQ(BoardOrder(), (std::vector<int>{6, 4, 5}));
}

TEST_F(LevelEditorTest, ExportStatusNamesTheFilesAndWhatTheChecksFound) {
  // A line twice its length and a node without a line.
  GCOMP_Node* a = AddAt(NodeType::Positive, -2.0f, 0.0f);
  // The ends are 2 - (-2) = 4 apart, twice the 2 that their types demand. The finding is reported
  // but does not stop the export: written is still true.
  GCOMP_Node* b = AddAt(NodeType::Positive, 2.0f, 0.0f);
  AddAt(NodeType::Negative, 0.0f, 4.0f);
  ASSERT_TRUE(board->ConnectNodes(a, b, false));
  const game::GCOMP_LevelEditor::ExportResult result = script->Export();
  ASSERT_TRUE(result.written) << result.error;
  const std::string status = script->StatusText(result);
  EXPECT_NE(status.find(result.xmlPath), std::string::npos) << status;
  EXPECT_NE(status.find(result.svgPath), std::string::npos) << status;
  EXPECT_NE(status.find("line 1-2 is 4 long but its nodes' types demand 2"), std::string::npos) << status;
  EXPECT_NE(status.find("node 3 has no line and is left out"), std::string::npos) << status;

  game::GCOMP_LevelEditor::ExportResult failed;
  // The error carries no full stop; StatusText adds that and the prefix.
  failed.error = "the folder /nowhere does not exist";
  EXPECT_EQ(script->StatusText(failed), "Export failed: the folder /nowhere does not exist.");
}

}  // namespace
}  // namespace editortest
