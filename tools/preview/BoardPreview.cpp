/*
 * Takes a level from start-up to a saved picture and a text report, with Run as the one entry that
 * fixes the order of the steps. Start-up fills the static game Session, the chosen level is put
 * there and copied into _level, and PlanPlacement works out positions and lines from it before a
 * scene exists. BuildBoardScene fits the camera to that plan and keeps the camera and board in
 * members; Stage then applies the plan to the live nodes. The report is read from the same live
 * board after the picture is saved, so the planning, building and staging steps cannot be swapped.
 */
#include "BoardPreview.h"

#include <stdlib.h>  // mkdtemp

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <utility>

#include "common/components/COMP_Line.h"
#include "common/constants/Enums.h"
#include "common/shared/Session.h"
#include "content/Theme.h"
#include "content/parts/Board.h"
#include "content/scenes/Game.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Transform.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "game/components/GCOMP_Barrier.h"
#include "game/components/GCOMP_ConnectionLine.h"
#include "game/components/GCOMP_ConnectionLineHandle.h"
#include "game/components/GCOMP_LevelController.h"
#include "game/components/GCOMP_Node.h"
#include "game/shared/Methods.h"
#include "game/shared/Session.h"

namespace preview {

namespace {

// Handed to the engine as its fixed time step in seconds; 120 such steps make two seconds.
constexpr float kFrameLength = 1.0f / 60.0f;
// Room round the figure: a node's radius plus a unit of board.
constexpr float kNodeRadius = 0.5f;
// Added to both half extents when the camera is fitted: 0.5 + 1.0 = 1.5 units beyond the outermost
// node centres.
constexpr float kFigureMargin = kNodeRadius + 1.0f;
// A two-node level should not fill the screen with two giant dots.
constexpr float kMinCameraSize = 3.0f;
// Free board between the figure and the crossed pair laid beside it.
constexpr float kCrossGap = 1.0f;

// A data folder made for one run (start-up writes a fresh progress file there) and removed after.
class TempFolder {
 public:
  // mkdtemp overwrites the six X characters in place, so it gets the string's own writable buffer.
  // On failure path_ stays empty, which is what Run tests.
  TempFolder() {
    std::error_code ec;
    std::string tmpl = (std::filesystem::temp_directory_path(ec) / "board-preview-XXXXXX").string();
    if (!ec && ::mkdtemp(tmpl.data()) != nullptr) path_ = tmpl;
  }
  // The error_code overload keeps a failed removal from throwing out of a destructor. The empty
  // check matters when no folder was made.
  ~TempFolder() {
    std::error_code ec;
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
  }
  // A copy would remove the folder while the other object still uses it, so copying is ruled out.
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

// Both sessions start empty and are emptied again before the statics outlive the engine's fonts.
class SessionScope {
 public:
  // Run declares this object before the engine, so on every return the second Clear comes after
  // the engine has been destroyed.
  SessionScope() { Clear(); }
  ~SessionScope() { Clear(); }
  SessionScope(const SessionScope&) = delete;
  SessionScope& operator=(const SessionScope&) = delete;

 private:
  static void Clear() {
    common::Session::Clear();
    game::Session::Clear();
  }
};

// Takes the node type as a plain int, the way WriteReport casts it; other values still give a
// printable word.
const char* TypeName(int type) {
  switch (type) {
    case 0: return "Positive";
    case 1: return "Negative";
    case 2: return "Neutral";
    default: return "Unknown";
  }
}

// The switch has no default, so a compiler can warn when a new state lacks a name. The last return
// serves values outside the enum.
const char* StateName(BoardState state) {
  switch (state) {
    case BoardState::Scattered: return "scattered";
    case BoardState::Solved: return "solved";
    case BoardState::Crossing: return "crossing";
  }
  return "?";
}

const char* AnswerName(game::CheckWinResponse answer) {
  switch (answer) {
    case game::CheckWinResponse::Win: return "Win";
    case game::CheckWinResponse::Collision: return "Collision";
    case game::CheckWinResponse::EmptyConnection: return "EmptyConnection";
  }
  return "?";
}

int Byte(float channel) { return static_cast<int>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f)); }

std::string ColourText(const engine::Color& c) {
  return std::to_string(Byte(c.r)) + " " + std::to_string(Byte(c.g)) + " " + std::to_string(Byte(c.b));
}

// Compares at the 8-bit precision the report prints, so 0.500 and 0.501 both count as 128 and
// match. Alpha takes no part.
bool SameColour(const engine::Color& a, const engine::Color& b) {
  return Byte(a.r) == Byte(b.r) && Byte(a.g) == Byte(b.g) && Byte(a.b) == Byte(b.b);
}

// The format must use no more than two floating-point values. snprintf cuts the text at 63
// characters plus the terminator, so a long result is shortened and the buffer is not overrun.
std::string Format(const char* format, double a, double b) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, format, a, b);
  return buffer;
}

// Starts with every layer visible and clears one bit per hidden layer; a layer index of 5, for
// example, would turn 0xFFFFFFFF into 0xFFFFFFDF. The index has to stay below 32 for the shift to
// be defined.
std::uint32_t BoardCullingMask() {
  using common::Layer;
  std::uint32_t mask = 0xFFFFFFFFu;
  for (Layer hidden : {Layer::Overlay, Layer::CameraCurtain, Layer::Invisible}) {
    mask &= ~(1u << common::LayerIndex(hidden));
  }
  return mask;
}

}  // namespace

BoardPreview::BoardPreview(PreviewRequest request) : _request(std::move(request)) {}

// Each step returns early on failure with its own message in *error, so error must point to a
// string. Local objects are destroyed in reverse order: the engine goes first, then the data
// folder it was given, then the session contents.
bool BoardPreview::Run(std::string* error) {
  // Cleared up front so that a failed second run does not leave the report of an earlier one.
  _report.clear();
  SessionScope sessions;
  TempFolder data;
  if (data.path().empty()) {
    *error = "cannot make a temporary data folder";
    return false;
  }
  engine::EngineOptions options;
  options.fixedDeltaTime = kFrameLength;
  options.assetRoot = _request.assets;
  options.dataFolder = data.path();
  engine::Engine engine(options);
  engine.SetRenderBackend(engine::CreateSoftwareRenderBackend(_request.width, _request.height));
  // A backend whose width differs from the request is taken as a failed image.
  if (engine.renderer().width() != _request.width) {
    *error = "cannot make the off-screen image";
    return false;
  }

  if (!RunStartup(engine, error)) return false;
  std::optional<game::DTO_Chapter> chapter = game::Methods::GetChapter(game::Session::dto_Game, _request.chapterId);
  std::optional<game::DTO_Level> level = game::Methods::GetLevel(chapter, _request.levelId);
  if (!level) {
    *error = "the game data has no level " + std::to_string(_request.levelId) + " in chapter " +
             std::to_string(_request.chapterId);
    return false;
  }
  // As a stage card does before the play scene opens.
  game::Session::dto_Chapter = std::move(chapter);
  // Copied here and moved into _level on the next line. The other way round, the Session would
  // receive a moved-from level, and Stage starts the board from the Session's copy.
  game::Session::dto_Level = level;
  _level = std::move(*level);

  // Has to follow start-up, which decides which materials are empty, and comes before the board
  // that shows them is built.
  if (_request.fillMissingMaterials) FillMissingMaterials();
  // Runs before the scene is built because the camera is fitted to the positions planned here.
  if (!PlanPlacement(error)) return false;
  BuildBoardScene(engine);
  if (!Stage(engine, error)) return false;
  // The staged board runs on for the requested frames, so in the picture nodes may have moved from
  // where Stage put them. The report therefore reads live positions and not the plan.
  for (int i = 0; i < _request.frames; ++i) engine.Frame();
  if (!engine.renderer().SaveScreenshot(_request.outputPng)) {
    *error = "cannot write " + _request.outputPng;
    return false;
  }
  WriteReport();
  return true;
}

// Success is judged by where the engine ends up: start-up must have moved on to the welcome scene
// and left game data in the Session. Run looks up the chapter and level in that data, so this has
// to come first.
bool BoardPreview::RunStartup(engine::Engine& engine, std::string* error) {
  // The game's own start-up scene fills the game Session with the look of nodes and lines; its
  // start scene is only a place to go to.
  engine.RegisterScene(static_cast<int>(common::GameScenes::SCN_Game), "SCN_Game", &content::BuildGameScene);
  // The scene is registered with an empty builder because only its index is looked at, to see that
  // start-up moved on.
  engine.RegisterScene(static_cast<int>(common::GameScenes::SCN_Welcome), "SCN_Welcome", [](engine::Scene&) {});
  if (!engine.LoadSceneNow(static_cast<int>(common::GameScenes::SCN_Game))) {
    *error = "no start-up scene";
    return false;
  }
  // Gives start-up a frame to run and to change scene before the active scene is checked.
  engine.Frame();
  // Start-up moves on to its start scene only when everything loaded; otherwise it stays on its
  // error screen.
  if (engine.activeSceneIndex() != static_cast<int>(common::GameScenes::SCN_Welcome) || !game::Session::dto_Game) {
    *error = "start-up could not load the game data from " + _request.assets + " (see the log above)";
    return false;
  }
  return true;
}

// Touches just the materials that are still empty, so whatever start-up did load keeps its look.
// The names are gathered for the report's what-if line.
void BoardPreview::FillMissingMaterials() {
  using game::Session;
  _filledMaterials.clear();
  // Takes the shared pointer by reference, so the new material lands in the Session itself and not
  // in a local copy.
  const auto fill = [this](std::shared_ptr<engine::Material>& material, const char* name) {
    if (material) return;
    material = engine::Material::Create(engine::Color::White(), nullptr, name);
    // The first name goes in bare and later ones after a comma: "NodeRimMaterial" alone, or
    // "NodeMarkerMaterial, NodeRimMaterial".
    _filledMaterials += _filledMaterials.empty() ? name : std::string(", ") + name;
  };
  fill(Session::NodePositiveMaterial, "NodePositiveMaterial");
  fill(Session::NodeNegativeMaterial, "NodeNegativeMaterial");
  fill(Session::NodeNeutralMaterial, "NodeNeutralMaterial");
  fill(Session::NodeMarkerMaterial, "NodeMarkerMaterial");
  fill(Session::NodeRimMaterial, "NodeRimMaterial");
}

// Two nodes of the same type are BaseSide apart; nodes of different types use the side that
// SolveTriangle derives from the level's base angle and side. The solved angle is not needed here.
float BoardPreview::LineLength(int typeA, int typeB) const {
  float angleB = 0.0f;
  float sideB = 0.0f;
  game::GCOMP_LevelController::SolveTriangle(_level.BaseAngle, _level.BaseSide, angleB, sideB);
  return typeA == typeB ? _level.BaseSide : sideB;
}

// Searches the records in order and returns the first with this id, or null. The pointer goes into
// _level.Nodes, so it holds only while that list is unchanged.
const game::DTO_Node* BoardPreview::Record(int id) const {
  for (const game::DTO_Node& node : _level.Nodes) {
    if (node.id == id) return &node;
  }
  return nullptr;
}

std::vector<BoardPreview::Edge> BoardPreview::StoredEdges() const {
  std::vector<Edge> edges;
  for (const game::DTO_Node& node : _level.Nodes) {
    for (int other : node.NormalConnections) {
      // Each pair once: the other record lists it too.
      const game::DTO_Node* otherNode = Record(other);
      // With nodes 3 and 7 joined, record 3 listing 7 yields the edge and record 7 listing 3 is
      // skipped, so a is always the smaller id. A node listed as its own neighbour and an id
      // without a record are dropped too.
      if (other <= node.id || otherNode == nullptr) continue;
      edges.push_back(Edge{node.id, other, LineLength(node.Type, otherNode->Type)});
    }
  }
  return edges;
}

// Fills _placement and _edges afresh from the stored level without touching the board. Only the
// crossing state can fail, when the search below does not find its two pairs.
bool BoardPreview::PlanPlacement(std::string* error) {
  _placement.clear();
  _edges.clear();
  if (_request.state != BoardState::Crossing) {
    // Scattered levels get positions as well, because FigureBounds needs them to fit the camera;
    // Stage does not move the nodes in that state.
    for (const game::DTO_Node& node : _level.Nodes) _placement.emplace_back(node.id, engine::Vec2(node.PosX, node.PosY));
    if (_request.state == BoardState::Solved) _edges = StoredEdges();
    return true;
  }

  // Two separate pairs of the solution, the longest first so the cross is wide. A node held by a
  // locked line stays out of it: moving it would stretch that line.
  std::vector<Edge> candidates;
  for (const Edge& e : StoredEdges()) {
    // Record cannot return null here: StoredEdges yields only edges whose two ends have records.
    if (Record(e.a)->LockedConnections.empty() && Record(e.b)->LockedConnections.empty()) candidates.push_back(e);
  }
  // A stable sort keeps edges of equal length in stored order, so the same level gives the same
  // cross on each run.
  std::stable_sort(candidates.begin(), candidates.end(), [](const Edge& x, const Edge& y) { return x.length > y.length; });
  std::optional<Edge> across;
  std::optional<Edge> down;
  // The longest candidate becomes the horizontal line, and the next longest that shares no node
  // with it the vertical one. From 1-2, 2-3 and 4-5 in that order, 2-3 is passed over for sharing
  // node 2 and 4-5 is taken.
  for (const Edge& e : candidates) {
    if (!across) {
      across = e;
    } else if (e.a != across->a && e.a != across->b && e.b != across->a && e.b != across->b) {
      down = e;
      break;
    }
  }
  if (!across || !down) {
    *error = "this level has no two separate connections to lay across each other";
    return false;
  }

  // The rest of the figure stays where the solution has it, joined where both ends stay.
  const std::set<int> crossed{across->a, across->b, down->a, down->b};
  // These limits cover the nodes that stay in place. The zeros are placeholders until the flag
  // below is set: a figure lying wholly at x = -5 to -2 must give maxX = -2, not 0.
  float maxX = 0.0f;
  float minY = 0.0f;
  float maxY = 0.0f;
  bool any = false;
  for (const game::DTO_Node& node : _level.Nodes) {
    if (crossed.count(node.id) != 0) continue;
    _placement.emplace_back(node.id, engine::Vec2(node.PosX, node.PosY));
    maxX = any ? std::max(maxX, node.PosX) : node.PosX;
    minY = any ? std::min(minY, node.PosY) : node.PosY;
    maxY = any ? std::max(maxY, node.PosY) : node.PosY;
    any = true;
  }
  // The crossed pairs are joined first, so the watch tests them first; both lines cross at P.
  _edges.push_back(*across);
  // The two crossed lines hold indexes 0 and 1, which Stage relies on when it words the staging
  // text.
  _edges.push_back(*down);
  // An edge with even one end in the cross is left out, since that end moves away from its stored
  // place.
  for (const Edge& e : StoredEdges()) {
    if (crossed.count(e.a) == 0 && crossed.count(e.b) == 0) _edges.push_back(e);
  }
  const float halfAcross = across->length * 0.5f;
  const float halfDown = down->length * 0.5f;
  const engine::Vec2 p = any ? engine::Vec2(maxX + 2.0f * kNodeRadius + kCrossGap + halfAcross, (minY + maxY) * 0.5f)
                             : engine::Vec2(0.0f);
  // Each pair is centred on P at its full stored length, so moving the nodes does not stretch
  // their line.
  _placement.emplace_back(across->a, p + engine::Vec2(-halfAcross, 0.0f));
  _placement.emplace_back(across->b, p + engine::Vec2(halfAcross, 0.0f));
  _placement.emplace_back(down->a, p + engine::Vec2(0.0f, -halfDown));
  _placement.emplace_back(down->b, p + engine::Vec2(0.0f, halfDown));
  return true;
}

// Measures node centres only; the caller adds the margin for their radius. Corners (-1, 0) and (3,
// 2) give centre (1, 1) and half extent (2, 1). An empty plan gives zeros, as front() on an empty
// vector would be undefined.
void BoardPreview::FigureBounds(engine::Vec2& centre, engine::Vec2& halfExtent) const {
  if (_placement.empty()) {
    centre = engine::Vec2(0.0f);
    halfExtent = engine::Vec2(0.0f);
    return;
  }
  engine::Vec2 lo = _placement.front().second;
  engine::Vec2 hi = lo;
  for (const auto& [id, position] : _placement) {
    lo = glm::min(lo, position);
    hi = glm::max(hi, position);
  }
  centre = (lo + hi) * 0.5f;
  halfExtent = (hi - lo) * 0.5f;
}

void BoardPreview::BuildBoardScene(engine::Engine& engine) {
  const std::vector<engine::Color>& colours = game::Session::BackgroundColors;
  const int index = _request.backgroundIndex;
  // An index outside the list, negative ones included, falls back to the Session's fallback colour
  // instead of failing.
  _background = index >= 0 && index < static_cast<int>(colours.size()) ? colours[static_cast<std::size_t>(index)]
                                                                        : game::Session::FallbackCameraBGColor;

  engine::Vec2 centre;
  engine::Vec2 half;
  FigureBounds(centre, half);
  const float aspect = static_cast<float>(_request.width) / static_cast<float>(_request.height);
  half += engine::Vec2(kFigureMargin);
  // The camera size is half the visible height, so the half width is divided by the aspect before
  // the two compete. At 1280x720, half extents of 5.5 by 2.5 with the margin need max(2.5, 5.5 /
  // 1.778, 3) = 3.09.
  float size = std::max({half.y, half.x / aspect, kMinCameraSize});
  // A requested size replaces the fit entirely, the minimum included.
  if (_request.cameraSize) size = *_request.cameraSize;

  // Set inside the scene builder and used after it, so the load has to run the builder before it
  // returns.
  game::GCOMP_Barrier* barrier = nullptr;
  engine.LoadSceneNow("board-preview", [&](engine::Scene& s) {
    engine::GameObject* cameraObject = s.CreateObject("Main Camera");
    cameraObject->transform().SetPosition(engine::Vec3(centre, content::theme::kCameraZ));
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->SetOrthographicSize(size);
    camera->SetBackgroundColor(_background);
    camera->SetCullingMask(BoardCullingMask());
    _camera = camera;

    const content::Board made = content::AddBoard(s, {.camera = camera, .stackSeed = _request.stackSeed});
    barrier = made.barrier;
    _board = made.controller;
  });

  // As the play scene's set-up does: the barrier round its views, coloured like lines drawn over
  // the background; then the camera may step back to show it.
  content::SetupBarrier(*barrier, size, aspect, content::theme::kThemeColorOnPlainBackground);
  // Zoom comes after the barrier was sized from the unzoomed view. At size 3 and zoom 3.5 the
  // walls still fit size 3 while the camera shows 10.5.
  _camera->SetOrthographicSize(size * _request.zoom);
}

// Needs the board built and the Session's level set. Scattered leaves the nodes as StartLevel made
// them; the other states place the nodes first and join them afterwards, so lines are made between
// ends that already stand at their planned distance.
bool BoardPreview::Stage(engine::Engine& engine, std::string* error) {
  game::GCOMP_LevelController* board = _board.get();
  board->StartLevel(&*game::Session::dto_Level, nullptr, false);
  if (_request.state == BoardState::Scattered) {
    _staging = "nodes scattered from the board's origin (stack seed " + std::to_string(_request.stackSeed) + ")";
  } else {
    engine.Frame();  // the stack breaks apart first, as in play
    for (const auto& [id, position] : _placement) {
      game::GCOMP_Node* node = board->FindNode(id);
      if (node == nullptr) {
        *error = "node " + std::to_string(id) + " was not built";
        return false;
      }
      node->PlaceAt(position);
      // Stops the motion left from the stack breaking apart; otherwise the node would drift off
      // the position just given.
      node->Body()->SetVelocity(engine::Vec2(0.0f));
    }
    for (const Edge& e : _edges) {
      // Both lookups succeed here, because the ends of planned edges are among the nodes placed
      // above. A refusal ends the run, so the picture cannot show a partly joined figure.
      if (!board->ConnectNodes(board->FindNode(e.a), board->FindNode(e.b), false)) {
        *error = "the board refused the line " + std::to_string(e.a) + "-" + std::to_string(e.b);
        return false;
      }
    }
    _staging = _request.state == BoardState::Solved
                   ? "nodes at their stored positions, every stored connection made"
                   : "lines " + std::to_string(_edges[0].a) + "-" + std::to_string(_edges[0].b) + " and " +
                         std::to_string(_edges[1].a) + "-" + std::to_string(_edges[1].b) +
                         " laid across each other beside the rest of the figure";
  }
  // Done after the nodes are placed and joined, and in the scattered state too, so one path serves
  // all three.
  if (_request.selectNode) {
    game::GCOMP_Node* node = board->FindNode(*_request.selectNode);
    if (node == nullptr) {
      *error = "no node " + std::to_string(*_request.selectNode) + " to select";
      return false;
    }
    board->SelectNode(node);
  }
  return true;
}

engine::Vec2 BoardPreview::PixelOf(engine::Vec3 world) const {
  const engine::Vec3 screen = _camera->WorldToScreenPoint(world);
  // Screen pixels count from the bottom row; pictures from the top one.
  return engine::Vec2(std::floor(screen.x), static_cast<float>(_request.height - 1) - std::floor(screen.y));
}

// Builds the text in a local string and hands it over at the end. Node and line pixels come from
// current transforms, so no frame may run between the screenshot and this call.
void BoardPreview::WriteReport() {
  game::GCOMP_LevelController* board = _board.get();
  std::string r;
  // The orthographic size is half the visible height: 720 pixels at size 3 give 720 / 6 = 120
  // pixels a unit.
  const float pixelsPerUnit = static_cast<float>(_request.height) / (2.0f * _camera->orthographicSize());
  int locked = 0;
  // The condition covers both tests before the 1 or 0 is added, so an empty reference counts as
  // not locked.
  for (const auto& line : board->ConnectionLines()) locked += line && line->IsLocked() ? 1 : 0;
  r += "level " + std::to_string(_request.chapterId) + " " + std::to_string(_request.levelId) + " \"" +
       _level.Title.value_or("") + "\": " + std::to_string(board->Nodes().size()) + " nodes, " +
       std::to_string(board->ConnectionLines().size()) + " lines (" + std::to_string(locked) + " locked), state " +
       StateName(_request.state) + ", " + std::to_string(_request.frames) + " frames\n";
  r += "staging: " + _staging + "\n";
  if (!_filledMaterials.empty()) r += "what-if: plain materials filled in for " + _filledMaterials + "\n";
  const engine::Vec3 c = _camera->transform().position();
  r += "camera: centre" + Format(" %.2f %.2f", c.x, c.y) + Format(", size %.2f, %.1f pixels a unit\n",
                                                                 _camera->orthographicSize(), pixelsPerUnit);
  // Five lines ask for at least 7 frames; the default 120 is enough for up to 118 lines.
  if (_request.frames < static_cast<int>(board->ConnectionLines().size()) + 2) {
    r += "note: too few frames for the collision watch to test every line\n";
  }
  r += "colour background " + ColourText(_background) + "\n";
  r += "colour line " + ColourText(game::Session::ConnectionLineNormalColor) + "\n";
  r += "colour problem " + ColourText(game::Session::ConnectionLineProblemColor) + "\n";
  r += "colour handle " + ColourText(game::Session::ConnectionLineHandleColor) + "\n";

  for (const auto& entry : board->Nodes()) {
    game::GCOMP_Node* node = entry.node.get();
    if (node == nullptr) continue;
    const engine::Vec2 px = PixelOf(node->transform().position());
    // A dash stands for a node whose count text is missing or hidden, so the column is filled
    // either way.
    std::string count = "-";
    if (engine::TextMesh* text = node->TextMesh.get(); text != nullptr && text->gameObject().activeInHierarchy()) {
      count = text->text();
    }
    r += "node " + std::to_string(entry.id) + " " + TypeName(static_cast<int>(node->NodeType())) + " at" +
         Format(" %.0f %.0f", px.x, px.y) + " count " + count + "\n";
  }

  // A point on a line's axis between its start and its handle, where only the line is drawn.
  for (const auto& ref : board->ConnectionLines()) {
    game::GCOMP_ConnectionLine* line = ref.get();
    common::COMP_Line* drawn = line != nullptr ? line->Line.get() : nullptr;
    // Without a drawing or one of its ends a line has no pixel to report, though it still counts
    // in the total above.
    if (drawn == nullptr || line->PointA() == nullptr || line->PointB() == nullptr) continue;
    const engine::Vec3 start = drawn->PaddedStartPoint();
    const engine::Vec3 end = drawn->PaddedEndPoint();
    const float length = glm::length(end - start);
    float handleRadius = 0.0f;
    if (game::GCOMP_ConnectionLineHandle* handle = line->ConnectionLineHandle.get();
        handle != nullptr && handle->gameObject().activeInHierarchy() && handle->SpriteRenderer) {
      // Half the handle's width in world units: drawn size times scale, halved.
      handleRadius = 0.5f * handle->transform().lossyScale().x * handle->SpriteRenderer->drawnSize().x;
    }
    float along = (length * 0.5f - handleRadius) * 0.5f;
    // A handle that reaches the start leaves no free stretch, so the point falls back to a quarter
    // of the length.
    if (along <= 0.0f) along = length * 0.25f;
    // A line of zero length would divide by zero, so its start point is used.
    const engine::Vec3 body = length > 0.0f ? start + (end - start) * (along / length) : start;
    const engine::Vec2 px = PixelOf(body);
    engine::Color shown = engine::Color::Clear();
    if (drawn->SpriteRenderer) shown = drawn->SpriteRenderer->color();
    // The problem colour is tested first and so wins if both Session colours come out as the same
    // bytes.
    const char* look = SameColour(shown, game::Session::ConnectionLineProblemColor) ? "problem"
                       : SameColour(shown, game::Session::ConnectionLineNormalColor) ? "line"
                                                                                     : "other";
    r += "line " + std::to_string(line->PointA()->id()) + "-" + std::to_string(line->PointB()->id()) + " at" +
         Format(" %.0f %.0f", px.x, px.y) + " shows " + look + (line->IsLocked() ? " locked" : "") + "\n";
  }
  // Asked last: the check tests every line again, which the picture must not see.
  r += "check-win " + std::string(AnswerName(board->CheckWin())) + "\n";
  _report = std::move(r);
}

}  // namespace preview
