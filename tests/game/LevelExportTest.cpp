// The level export: the float format, the exact bytes of the level XML and the SVG of a triangle
// with a locked line, a node at the centre, an empty board, nodes without lines, and folders that
// are missing; reading an exported level back.
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <optional>
#include <string>

#include "engine/Files.h"
#include "game/shared/LevelExport.h"
#include "game/shared/LevelFile.h"
#include "tests/game/LevelEditorFixture.h"
#include "tests/support/TempFolder.h"

namespace editortest {
namespace {

using game::LevelExport;

// A missing reference file gives a text with its path instead of an empty string. The comparisons
// turn an unreadable export into an empty string, so two missing files could otherwise pass as
// equal.
std::string ExpectedFile(const std::string& name) {
  const char* source = std::getenv("POLYLINK_SOURCE");
  const std::string path = std::string(source != nullptr ? source : ".") + "/tests/game/data/level_export/" + name;
  return engine::ReadTextFile(path).value_or("<missing " + path + ">");
}

TEST(LevelExportFormatTest, FloatsHaveAtMostSevenDigitsAndScientificOutsideTheFixedRange) {
  struct Case {
    float value;
    const char* text;
  };
  // The limits show in pairs: 1234567 fits seven digits while 12345678 is rounded to 1.234568E+07,
  // and 0.0001234567 stays fixed while 0.00005 turns into 5E-05. Negative zero loses its sign.
  for (const Case c : {Case{0.00005f, "5E-05"}, Case{12.5f, "12.5"}, Case{1.0f, "1"}, Case{-0.25f, "-0.25"},
                       Case{1234567.0f, "1234567"}, Case{12345678.0f, "1.234568E+07"},
                       Case{0.0001234567f, "0.0001234567"}, Case{-0.99995f, "-0.99995"}, Case{-0.0f, "0"}}) {
    EXPECT_EQ(LevelExport::FormatFloat(c.value), c.text) << c.text;
  }
  // The id comes from the clock passed in, so a fixed clock lets the tests name the exported files
  // beforehand.
  EXPECT_EQ(LevelExport::PolygonId(FixedClock()), "POLY07152018143005");
}

// Unlike LevelEditorTest, this fixture does not start the editor; tests that need a running board
// call StartEditor with their own angle and side.
class LevelExportTest : public LevelEditorFixture {
 protected:
  std::string XmlFile() const { return data.path() + "/export/xml/POLY07152018143005.xml"; }
  std::string SvgFile() const { return data.path() + "/export/SVG/POLY07152018143005.svg"; }

  /// Nodes 1 and 2 (Positive) joined by a locked line, node 3 (Neutral) above them joined to both.
  void BuildTriangle() {
    editor->StartEditor(60.0f, 2.0f);
    GCOMP_Node* a = AddAt(NodeType::Positive, -1.0f, 0.0f);
    GCOMP_Node* b = AddAt(NodeType::Positive, 1.0f, 0.0f);
    GCOMP_Node* c = AddAt(NodeType::Neutral, 0.0f, 1.5f);
    ASSERT_TRUE(board->ConnectNodes(a, b, true));
    ASSERT_TRUE(board->ConnectNodes(b, c, false));
    ASSERT_TRUE(board->ConnectNodes(c, a, false));
  }
};

// The parameter says whether unconnected nodes are added; both runs are held to the same reference
// files.
class LevelExportTriangleTest : public LevelExportTest, public ::testing::WithParamInterface<bool> {};

TEST_P(LevelExportTriangleTest, IsWrittenByteForByteWhateverUnconnectedNodesLieAbout) {
  BuildTriangle();
  // Far outside the figure: in the bounds they would move every coordinate.
  if (GetParam()) {
    // Added after the triangle, so its nodes keep the ids 1 to 3 in both runs.
    AddAt(NodeType::Negative, 9.0f, -7.0f);
    AddAt(NodeType::Neutral, -8.0f, 6.0f);
  }
  const game::GCOMP_LevelEditor::ExportResult result = editor->GenerateCode();
  ASSERT_TRUE(result.written) << result.error;
  EXPECT_EQ(result.xmlPath, XmlFile());
  EXPECT_EQ(result.svgPath, SvgFile());
  EXPECT_EQ(engine::ReadTextFile(XmlFile()).value_or(""), ExpectedFile("triangle.xml"));
  EXPECT_EQ(engine::ReadTextFile(SvgFile()).value_or(""), ExpectedFile("triangle.svg"));
}

INSTANTIATE_TEST_SUITE_P(LoneNodes, LevelExportTriangleTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "With" : "Without"; });

TEST_F(LevelExportTest, ExportedLevelReadsBackWithANodeAtTheCentreAsFiveE05) {
  editor->StartEditor(72.0f, 2.5f);
  // The nodes span x from 1 to 6 at y 3, so the centre (3.5, 3) is exactly where the middle node
  // stands. Measured from there its position is (0, 0), and each zero is expected in the file as
  // 0.00005.
  GCOMP_Node* left = AddAt(NodeType::Positive, 1.0f, 3.0f);
  GCOMP_Node* middle = AddAt(NodeType::Positive, 3.5f, 3.0f);
  GCOMP_Node* right = AddAt(NodeType::Positive, 6.0f, 3.0f);
  ASSERT_TRUE(board->ConnectNodes(left, middle, false));
  ASSERT_TRUE(board->ConnectNodes(middle, right, false));
  ASSERT_TRUE(editor->GenerateCode().written);

  const std::string xml = engine::ReadTextFile(XmlFile()).value_or("");
  EXPECT_NE(xml.find("<PosX>5E-05</PosX>\r\n" + std::string(60, ' ') + "<PosY>5E-05</PosY>"), std::string::npos) << xml;
  std::string error;
  const std::optional<game::DTO_Level> level = game::LevelFile::ReadLevelFile(XmlFile(), error);
  ASSERT_TRUE(level) << error;
  EXPECT_EQ(level->id, 0);
  EXPECT_FLOAT_EQ(level->BaseAngle, 72.0f);
  EXPECT_FLOAT_EQ(level->BaseSide, 2.5f);
  EXPECT_EQ(level->PolygonId, "POLY07152018143005");
  ASSERT_EQ(level->Nodes.size(), 3u);
  EXPECT_FLOAT_EQ(level->Nodes[1].PosX, 0.00005f);
  EXPECT_FLOAT_EQ(level->Nodes[1].PosY, 0.00005f);
  // Connections hold node ids, which count from 1, while Nodes is indexed from 0: Nodes[1] is node
  // 2, joined to 1 and 3.
  EXPECT_EQ(level->Nodes[1].NormalConnections, (std::vector<int>{1, 3}));
}

TEST_F(LevelExportTest, EmptyBoardGivesEmptyNodesAndPathDataM) {
  editor->StartEditor(60.0f, 2.0f);
  // The board holds one node, but without a line it is left out, so the figure is empty and the
  // export still succeeds.
  AddAt(NodeType::Neutral, 2.0f, 2.0f);
  ASSERT_TRUE(editor->GenerateCode().written);
  const std::string xml = engine::ReadTextFile(XmlFile()).value_or("");
  const std::string svg = engine::ReadTextFile(SvgFile()).value_or("");
  EXPECT_NE(xml.find("<Nodes></Nodes>"), std::string::npos) << xml;
  // The space after Node keeps the search from matching the Nodes element.
  EXPECT_EQ(xml.find("<Node "), std::string::npos) << xml;
  EXPECT_NE(svg.find("d=\"M\""), std::string::npos) << svg;
}

TEST_F(LevelExportTest, MissingFolderWritesNothingAndLogs) {
  common::DEV_Log::Enabled = true;
  struct Case {
    const char* name;
    bool xmlConfigured;
    bool xmlWritten;
  };
  // A named XML folder that is missing stops the export before anything is written; a named picture
  // folder without its SVG folder stops it after the XML.
  for (const Case c : {Case{"missing XML folder", true, false}, Case{"missing SVG folder", false, true}}) {
    SCOPED_TRACE(c.name);
    support::TempFolder out;
    // The first case points the XML at a folder that is missing; the second at the temporary
    // folder itself, which exists, so that export gets as far as the picture folder.
    editor->XMLDestinationPath = c.xmlConfigured ? out / "nowhere" : out.path();
    editor->ImageDestinationPath = out / "pictures";
    editor->StartEditor(60.0f, 2.0f);
    ::testing::internal::CaptureStderr();
    const game::GCOMP_LevelEditor::ExportResult result = editor->GenerateCode();
    const std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_FALSE(result.written);
    EXPECT_NE(log.find("Export failed"), std::string::npos) << log;
    EXPECT_EQ(log.find("This can only be done on the development PC."), std::string::npos) << log;
    // With the XML folder set on the editor, the file lands directly in it, without the xml
    // subfolder of the default place.
    EXPECT_EQ(engine::FileExists(out / "POLY07152018143005.xml"), c.xmlWritten);
    // A failed export creates none of the missing folders, and it does not fall back to the
    // default export folder.
    EXPECT_FALSE(std::filesystem::exists(out / "nowhere"));
    EXPECT_FALSE(std::filesystem::exists(out / "pictures"));
    EXPECT_FALSE(std::filesystem::exists(data.path() + "/export"));
  }
}

TEST_F(LevelExportTest, ChosenExportFolderTakesBothFilesAndMustExist) {
  support::TempFolder chosen;
  // The test creates only the chosen folder: the export has to make xml and SVG inside it, yet it
  // must not make the chosen folder itself when that is missing, as the second half shows.
  game::Session::ExportFolder = chosen.path();
  editor->StartEditor(60.0f, 2.0f);
  const game::GCOMP_LevelEditor::ExportResult made = editor->GenerateCode();
  EXPECT_TRUE(made.written) << made.error;
  EXPECT_TRUE(engine::FileExists(chosen / "xml/POLY07152018143005.xml"));
  EXPECT_TRUE(engine::FileExists(chosen / "SVG/POLY07152018143005.svg"));

  game::Session::ExportFolder = chosen / "gone";
  const game::GCOMP_LevelEditor::ExportResult refused = editor->GenerateCode();
  // The session is static and outlives this test, so the folder is cleared before the checks.
  game::Session::ExportFolder.reset();
  EXPECT_FALSE(refused.written);
  EXPECT_FALSE(std::filesystem::exists(chosen / "gone"));
}

// A node thrown off the board to infinity (or NaN) would be written as "Infinity", which the game's
// own level reader refuses: the export refuses the board instead, names the node on the status line
// and writes nothing. A finite node so far out that its place cannot be written is refused alike.
TEST_F(LevelExportTest, ANodeAtAPlaceThatIsNoNumberIsRefusedOnTheStatusLine) {
  constexpr float kInf = std::numeric_limits<float>::infinity();
  struct Case {
    const char* what;
    int node;  // 1 to 3 the triangle's, 4 a node without a line
    engine::Vec3 place;
    const char* status;  // how the status line starts
    bool offBoard = true;  // the line ends by saying the place is none
  };
  // A place read through the node's world matrix: an infinite coordinate comes back as NaN.
  const std::string off = "), not a place on the board; move it back or remove it.";
  const Case cases[] = {
      {"x infinite", 2, {kInf, 0.0f, 0.0f}, "Export failed: node 2 is at ("},
      {"y minus infinite", 1, {0.0f, -kInf, 0.0f}, "Export failed: node 1 is at ("},
      {"NaN", 3, {std::nanf(""), 1.0f, 0.0f}, "Export failed: node 3 is at ("},
      {"a lone node at infinity", 4, {kInf, kInf, 0.0f}, "Export failed: node 4 is at ("},
      {"finite but too far", 2, {3.0e38f, 0.0f, 0.0f}, "Export failed: the nodes lie too far apart to be written", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine.LoadSceneNow("board", [this](engine::Scene& s) { BuildBoard(s); });  // ids from 1 again
    BuildTriangle();
    AddAt(NodeType::Negative, 3.0f, 3.0f);
    for (const auto& entry : board->Nodes()) {
      if (entry.id == c.node) entry.node->transform().SetPosition(c.place);
    }
    const game::GCOMP_LevelEditor::ExportResult result = script->Export();
    EXPECT_FALSE(result.written);
    EXPECT_TRUE(result.xmlPath.empty());
    const std::string status = script->StatusText(result);
    EXPECT_EQ(status.rfind(c.status, 0), 0u) << status;
    EXPECT_EQ(status.find(off) != std::string::npos, c.offBoard) << status;
    EXPECT_FALSE(std::filesystem::exists(XmlFile()));
    EXPECT_FALSE(std::filesystem::exists(SvgFile()));
  }
}

// Nothing has called StartEditor, so the export is refused and the caller learns this from a
// non-empty error.
TEST_F(LevelExportTest, ExportBeforeAnyResetWritesNothing) {
  const game::GCOMP_LevelEditor::ExportResult result = editor->GenerateCode();
  EXPECT_FALSE(result.written);
  EXPECT_FALSE(result.error.empty());
  EXPECT_FALSE(std::filesystem::exists(data.path() + "/export"));
}

TEST(LevelFileTest, RefusesWhatIsNoLevel) {
  struct Case {
    const char* text;
    const char* reason;
  };
  // Broken XML is reported with an offset, a wrong root element by its name, and text where a
  // number belongs as not parsing. An angle of 180 and a side of 0 are numbers, but their values
  // are refused.
  for (const Case c : {Case{"<Level", "offset"}, Case{"<Chapter id=\"1\"></Chapter>", "<Chapter>"},
                       Case{"<Level id=\"\"><BaseAngle>wide</BaseAngle></Level>", "does not parse"},
                       Case{"<Level><BaseAngle>180</BaseAngle><BaseSide>2</BaseSide></Level>", "BaseAngle"},
                       Case{"<Level><BaseAngle>60</BaseAngle><BaseSide>0</BaseSide></Level>", "BaseSide"}}) {
    std::string error;
    EXPECT_FALSE(game::LevelFile::ReadLevelFragment(c.text, error)) << c.text;
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.text << " -> " << error;
  }
}

// A level file over the limit is refused, whatever size the file system reports for it: /dev/zero
// reports 0 and never ends; before the bounded read --level-file grew to 2 GB on it and aborted.
TEST(LevelFileTest, AFileOverTheLimitIsRefusedAndOneAtTheLimitReads) {
  support::TempFolder folder;
  ASSERT_FALSE(folder.path().empty());
  // The exported triangle padded with blanks after its root to exactly the limit.
  std::string atLimit = ExpectedFile("triangle.xml");
  ASSERT_LT(atLimit.size(), game::LevelFile::kMaxFileBytes);
  atLimit.append(game::LevelFile::kMaxFileBytes - atLimit.size(), ' ');
  const std::string atPath = folder / "at-limit.xml";
  const std::string overPath = folder / "over-limit.xml";
  ASSERT_TRUE(engine::WriteTextFile(atPath, atLimit));
  ASSERT_TRUE(engine::WriteTextFile(overPath, atLimit + " "));
  std::string error;
  const std::optional<game::DTO_Level> level = game::LevelFile::ReadLevelFile(atPath, error);
  ASSERT_TRUE(level) << error;
  EXPECT_EQ(level->PolygonId, "POLY07152018143005");
  for (const std::string& path : {overPath, std::string("/dev/zero")}) {
    error.clear();
    EXPECT_FALSE(game::LevelFile::ReadLevelFile(path, error)) << path;
    EXPECT_EQ(error, path + " is larger than 4 MB, more than a level file may hold; refused");
  }
}

}  // namespace
}  // namespace editortest
