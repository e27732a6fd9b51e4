// The hint polygon built from the level in play: vertices, connections stored once, one line per
// connection, one dot per node in its type's colour, the plane's triangles in drawing order, and
// each piece shown and hidden on its own.
#include <string>
#include <utility>
#include <vector>

#include "common/devtools/DEV_Log.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "game/components/GCOMP_Polygon.h"
#include "tests/game/BoardFixture.h"

namespace boardtest {
namespace {

using game::GCOMP_Polygon;

constexpr NodeType P = NodeType::Positive;
constexpr NodeType M = NodeType::Negative;
constexpr NodeType Z = NodeType::Neutral;
// The polygon takes its layers as common::Layer values, but a game object reports an int index, so
// the checks compare against these converted constants.
constexpr int kVisible = common::LayerIndex(common::Layer::Default);
constexpr int kInvisible = common::LayerIndex(common::Layer::Invisible);
// The base of the drawing order: the tests expect the plane at 3, the lines at 4 and the dots at
// 5, so that lines cover the plane and dots cover the line ends.
constexpr int kHintsOrder = 3;
// Must match the logged text letter for letter. The first test counts it in stderr, so a reworded
// message would be counted as 0 and fail the case that expects 1.
const char kNoConnections[] = "GCOMP_Polygon: (BuildPolygon) I have no connections. I should not be here.";

class HintPolygonTest : public BoardFixture {
 protected:
  void BuildExtras(engine::Scene& s) override {
    engine::GameObject* hints = s.CreateObject("Hints");
    // Starts on the visible layer, so the later check that this object lies on kInvisible passes
    // only if the build has moved it.
    hints->SetLayer(kVisible);
    polygon = hints->AddComponent<GCOMP_Polygon>();
    polygon->PolygonPlane = &s.CreateObject("Plane", &hints->transform())->transform();
    polygon->PolygonLines = &s.CreateObject("Lines", &hints->transform())->transform();
    polygon->PolygonNodes = &s.CreateObject("Nodes", &hints->transform())->transform();
    polygon->Line = {"HintLine", [](engine::Scene& sc, engine::Transform* parent) {
                       engine::GameObject* root = sc.CreateObject("HintLine", parent);
                       auto* line = root->AddComponent<common::COMP_Line>();
                       // The sprite sits on a child of the line's root, so AllOn has to reach
                       // below the line object itself to check its layer.
                       line->SpriteRenderer = AddPart(sc, root->transform(), "Sprite");
                       return root;
                     }};
    // Kept inactive, as the scene keeps its template.
    polygon->Node = {"HintDot", [](engine::Scene& sc, engine::Transform* parent) {
                       engine::GameObject* root = sc.CreateObject("HintDot", parent);
                       root->AddComponent<engine::SpriteRenderer>();
                       // The first test expects every dot's activeSelf() to be true, so the
                       // polygon has to switch on each dot it makes from this.
                       root->SetActive(false);
                       return root;
                     }};
    // Two separate materials, so comparing pointers tells a line's material from the plane's.
    polygon->LineMaterial = engine::Material::Create();
    polygon->PlaneMaterial = engine::Material::Create();
    polygon->LineColor = engine::Color(0.1f, 0.2f, 0.3f, 1.0f);
    polygon->PlaneColor = engine::Color(0.4f, 0.5f, 0.6f, 0.5f);
    polygon->VisibleLayer = common::Layer::Default;
    polygon->InvisibleLayer = common::Layer::Invisible;
    polygon->LinesWidth = 0.05f;
    board->HintPolygon = polygon;
    board->HintsOrderInLayer = kHintsOrder;
  }

  /// The level goes into the session, where the polygon reads it, and the board starts it.
  void StartWithHints(const game::DTO_Level& level) {
    // Made anew on each start. TypeLook reads the session when it is called, so it compares dots
    // with the materials of the latest start.
    game::Session::NodePositiveMaterial = engine::Material::Create();
    game::Session::NodeNegativeMaterial = engine::Material::Create();
    game::Session::NodeNeutralMaterial = engine::Material::Create();
    game::Session::PositiveNodeColor = engine::Color(1, 0, 0, 1);
    game::Session::NegativeNodeColor = engine::Color(0, 0, 1, 1);
    game::Session::NeutralNodeColor = engine::Color(0, 1, 0, 1);
    // Has to come before StartStill, because the polygon is built from the session's level during
    // the start.
    game::Session::dto_Level = level;
    StartStill(level);
  }

  // The first test walks this list in step with the stored connections, so it relies on the lines
  // coming back in the order they were built.
  std::vector<common::COMP_Line*> Lines() const {
    return polygon->PolygonLines->gameObject().GetComponentsInChildren<common::COMP_Line>(true);
  }
  std::vector<engine::SpriteRenderer*> Dots() const {
    return polygon->PolygonNodes->gameObject().GetComponentsInChildren<engine::SpriteRenderer>(true);
  }
  // Only valid after StartWithHints: BuildExtras gives the plane object no MeshRenderer, and both
  // the renderer and its mesh are dereferenced here.
  const engine::Mesh& PlaneMesh() const {
    return *polygon->PolygonPlane->gameObject().GetComponent<engine::MeshRenderer>()->mesh();
  }
  engine::Vec3 VertexOf(int id) const {
    for (const auto& [vertexId, point] : polygon->Vertices()) {
      if (vertexId == id) return point;
    }
    // ADD_FAILURE records the failure without leaving the test, so a value must still be returned.
    // The zero vector could equal a node placed at the origin, which is why the failure is
    // recorded and not left to the caller's comparison.
    ADD_FAILURE() << "no vertex " << id;
    return engine::Vec3(0.0f);
  }
  static std::pair<std::shared_ptr<engine::Material>, engine::Color> TypeLook(NodeType type) {
    switch (type) {
      case P:
        return {game::Session::NodePositiveMaterial, game::Session::PositiveNodeColor};
      case M:
        return {game::Session::NodeNegativeMaterial, game::Session::NegativeNodeColor};
      // Neutral is handled here, together with any value that is neither P nor M.
      default:
        return {game::Session::NodeNeutralMaterial, game::Session::NeutralNodeColor};
    }
  }
  /// Whether every object of a piece lies on `layer`.
  static bool AllOn(engine::Transform* piece, int layer) {
    // Checks the object itself, then goes down through its children depth first and stops at the
    // first one on another layer.
    if (piece->gameObject().layer() != layer) return false;
    for (engine::Transform* child : piece->children()) {
      if (!AllOn(child, layer)) return false;
    }
    return true;
  }

  GCOMP_Polygon* polygon = nullptr;
};

// Takes the node by value and returns the changed copy, so a call can be wrapped around N(...)
// inside the case tables.
game::DTO_Node At(game::DTO_Node node, float x, float y) {
  node.PosX = x;
  node.PosY = y;
  return node;
}

TEST_F(HintPolygonTest, BuildsVerticesLinesDotsAndTrianglesFromTheLevel) {
  using Connections = std::vector<std::pair<int, std::vector<int>>>;
  struct Case {
    const char* name;
    std::vector<game::DTO_Node> nodes;
    std::vector<int> vertexIds;
    // Each connection is kept under the node that comes first in the level. In the triangle, node
    // 1 stores 3 and its locked 2. Node 2 lists 3 and 1, but 1-2 is already stored, so only 3
    // remains. Node 3 has nothing new and gets no entry. These are vectors, so the comparison also
    // fixes the order of nodes and neighbours.
    Connections connections;
    // Indices into the vertex list, not node ids, three to a triangle. In the square with a
    // diagonal, 3, 2, 0 means nodes 4, 3, 1: 4 leads as the upper of the two left-most, then 3 at
    // y 2 comes before 1 at y 0.
    std::vector<int> triangles;
    int logLines;
  };
  const Case cases[] = {
      // 1-2 locked: drawn like the others. Left-most 1, then the top-most of 2 and 3, then 2.
      {"triangle",
       {At(N(1, P, {3}, {2}), 0, 0), At(N(2, P, {3}, {1}), 2, 0), At(N(3, Z, {1, 2}), 1, 1.7320508f)},
       {1, 2, 3},
       {{1, {3, 2}}, {2, {3}}},
       {0, 2, 1},
       0},
      // Diagonal 1-3: triangles 1-2-3 and 1-3-4; in the second, 1 and 4 share x and 4 is higher.
      {"square with a diagonal",
       {At(N(1, P, {2, 4, 3}), 0, 0), At(N(2, P, {1, 3}), 2, 0), At(N(3, P, {2, 4, 1}), 2, 2),
        At(N(4, P, {3, 1}), 0, 2)},
       {1, 2, 3, 4},
       {{1, {2, 4, 3}}, {2, {3}}, {3, {4}}},
       {0, 2, 1, 3, 2, 0},
       0},
      {"square without a diagonal",
       {At(N(1, P, {2, 4}), 0, 0), At(N(2, P, {1, 3}), 2, 0), At(N(3, P, {2, 4}), 2, 2), At(N(4, P, {3, 1}), 0, 2)},
       {1, 2, 3, 4},
       {{1, {2, 4}}, {2, {3}}, {3, {4}}},
       {},
       0},
      // Node 2 has no connection: logged, and no vertex, dot or line of its own.
      {"a node without connections",
       {At(N(1, M, {3}), 0, 0), At(N(2, M), 5, 5), At(N(3, M, {1}), 2, 0)},
       {1, 3},
       {{1, {3}}},
       {},
       1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // GoogleTest has already run SetUp once before the body. Running it again for each case starts
    // that case from the fixture's own set-up and not from the previous case's board.
    SetUp();
    common::DEV_Log::Enabled = true;
    ::testing::internal::CaptureStderr();
    StartWithHints(Level(60, 2, c.nodes));
    const std::string log = ::testing::internal::GetCapturedStderr();
    // Switched off before the first ASSERT, which leaves the body when it fails and would
    // otherwise leave logging on for later tests.
    common::DEV_Log::Enabled = false;
    int logged = 0;
    // Each search resumes one character past the last match, so the loop moves forward and ends
    // when find returns npos.
    for (std::size_t at = log.find(kNoConnections); at != std::string::npos; at = log.find(kNoConnections, at + 1)) {
      ++logged;
    }
    EXPECT_EQ(logged, c.logLines);

    std::vector<int> vertexIds;
    for (const auto& [id, point] : polygon->Vertices()) vertexIds.push_back(id);
    EXPECT_EQ(vertexIds, c.vertexIds);
    EXPECT_EQ(polygon->Connections(), c.connections);

    // One dot per vertex, at the node's solution position and in its type's material and colour.
    const std::vector<engine::SpriteRenderer*> dots = Dots();
    // ASSERT, because the loop below uses one index for both the dots and the vertices.
    ASSERT_EQ(dots.size(), c.vertexIds.size());
    for (std::size_t i = 0; i < dots.size(); ++i) {
      const auto& [id, point] = polygon->Vertices()[i];
      const game::DTO_Node* record = nullptr;
      for (const auto& n : c.nodes) {
        if (n.id == id) record = &n;
      }
      EXPECT_TRUE(dots[i]->gameObject().activeSelf());
      EXPECT_EQ(dots[i]->transform().localPosition(), engine::Vec3(record->PosX, record->PosY, 0.02f));
      EXPECT_EQ(dots[i]->sortingOrder(), kHintsOrder + 2);
      const auto [material, colour] = TypeLook(static_cast<NodeType>(record->Type));
      EXPECT_EQ(dots[i]->sharedMaterial(), material) << id;
      EXPECT_EQ(dots[i]->color(), colour) << id;
    }

    // One line per stored connection, from the first node to the second, in the line colours.
    const std::vector<common::COMP_Line*> lines = Lines();
    // The sum of all stored lists: the square with a diagonal has 3 + 1 + 1 = 5 lines.
    std::size_t expectedLines = 0;
    for (const auto& [k, list] : c.connections) expectedLines += list.size();
    ASSERT_EQ(lines.size(), expectedLines);
    std::size_t n = 0;
    for (const auto& [k, list] : c.connections) {
      for (int other : list) {
        const common::COMP_Line* line = lines[n++];
        EXPECT_EQ(line->StartPoint(), VertexOf(k)) << k << "-" << other;
        EXPECT_EQ(line->EndPoint(), VertexOf(other)) << k << "-" << other;
        EXPECT_FLOAT_EQ(line->LineWidth(), 0.05f);
        EXPECT_EQ(line->SpriteRenderer->sharedMaterial(), polygon->LineMaterial);
        EXPECT_EQ(line->SpriteRenderer->color(), polygon->LineColor);
        EXPECT_EQ(line->SpriteRenderer->sortingOrder(), kHintsOrder + 1);
      }
    }

    const engine::Mesh& mesh = PlaneMesh();
    EXPECT_EQ(mesh.name(), "PolygonMesh");
    EXPECT_EQ(mesh.vertices().size(), c.vertexIds.size());
    EXPECT_EQ(mesh.normals().size(), c.vertexIds.size());
    EXPECT_EQ(mesh.triangles(), c.triangles);
    const auto* plane = polygon->PolygonPlane->gameObject().GetComponent<engine::MeshRenderer>();
    EXPECT_EQ(plane->sharedMaterial(), polygon->PlaneMaterial);
    EXPECT_EQ(plane->sortingOrder(), kHintsOrder);
    // The plane's colour is checked on its material, while lines and dots carry theirs on the
    // sprite renderer.
    EXPECT_EQ(polygon->PlaneMaterial->color(), polygon->PlaneColor);
  }
}

TEST_F(HintPolygonTest, TrianglesOrderTiesToTheUpperThenTheRightPoint) {
  struct Case {
    std::vector<engine::Vec3> points;
    std::vector<engine::Vec3> ordered;
  };
  // Each triangle starts with the left-most point, followed by the higher of the remaining two. In
  // the first case (0,2) leads, then (3,1) goes before (0,0) because 1 is above 0.
  const Case cases[] = {
      // Two share the smallest x: the upper one leads.
      {{{0, 0, 0}, {0, 2, 0}, {3, 1, 0}}, {{0, 2, 0}, {3, 1, 0}, {0, 0, 0}}},
      // The other two share the greatest y: the right one follows.
      {{{1, 3, 0}, {-1, 0, 0}, {4, 3, 0}}, {{-1, 0, 0}, {4, 3, 0}, {1, 3, 0}}},
      // The same spot twice: one copy taken per pass.
      {{{1, 1, 0}, {1, 1, 0}, {0, 0, 0}}, {{0, 0, 0}, {1, 1, 0}, {1, 1, 0}}},
  };
  for (const Case& c : cases) {
    // A working copy: GetTriangle removes the points it picks from the vector it is given, and the
    // case must stay intact for the comparison. The vector being empty afterwards shows that all
    // three were used.
    std::vector<engine::Vec3> points = c.points;
    EXPECT_EQ(GCOMP_Polygon::GetTriangle(points), c.ordered);
    EXPECT_TRUE(points.empty());
  }
}

TEST_F(HintPolygonTest, NothingShowsAfterTheBuildAndEachPieceTogglesAlone) {
  StartWithHints(Level(60, 2, {At(N(1, P, {2, 3}), 0, 0), At(N(2, P, {1, 3}), 2, 0), At(N(3, P, {1, 2}), 1, 1.7f)}));
  engine::Transform* pieces[] = {polygon->PolygonPlane.get(), polygon->PolygonLines.get(),
                                 polygon->PolygonNodes.get()};
  // The numbers follow the order of pieces above, so show(i, ...) must always act on pieces[i].
  const auto show = [this](int piece, bool val) {
    if (piece == 0) polygon->ShowPlane(val);
    if (piece == 1) polygon->ShowLines(val);
    if (piece == 2) polygon->ShowNodes(val);
  };
  EXPECT_EQ(polygon->gameObject().layer(), kInvisible);
  for (engine::Transform* piece : pieces) EXPECT_TRUE(AllOn(piece, kInvisible));
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(pieces[i]->gameObject().name());
    show(i, true);
    // Looks at all three pieces after each switch, so a call that also moved a neighbour would
    // fail here.
    for (int j = 0; j < 3; ++j) EXPECT_TRUE(AllOn(pieces[j], i == j ? kVisible : kInvisible)) << j;
    show(i, false);
    for (engine::Transform* piece : pieces) EXPECT_TRUE(AllOn(piece, kInvisible));
  }
  // Shown together, each still goes back alone.
  for (int i = 0; i < 3; ++i) show(i, true);
  polygon->ShowLines(false);
  EXPECT_TRUE(AllOn(pieces[0], kVisible));
  EXPECT_TRUE(AllOn(pieces[1], kInvisible));
  EXPECT_TRUE(AllOn(pieces[2], kVisible));
}

}  // namespace
}  // namespace boardtest
