// Renders one shipped level on the real board, with the look start-up puts in the game Session, to a
// PNG file: the nodes as the level starts (scattered), at their stored solution (solved), or with two
// lines laid across each other (crossing). It also reports where each node and line landed in the
// picture and which colours they should show there, so a pixel probe can check the file.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/render/RenderTypes.h"
#include "game/records/DTO_Level.h"

namespace engine {
class Camera;
class Engine;
}  // namespace engine

namespace game {
class GCOMP_LevelController;
class GCOMP_Node;
}  // namespace game

namespace preview {

enum class BoardState { Scattered, Solved, Crossing };

struct PreviewRequest {
  int chapterId = 0;
  int levelId = 0;
  /// The game's asset folder (data, art, fonts).
  std::string assets;
  int width = 1280;
  int height = 720;
  BoardState state = BoardState::Scattered;
  /// Frames run after the board is staged, before the picture is taken.
  int frames = 120;
  std::string outputPng;
  /// Seed of the stack breaking, so a scattered picture can be made again.
  std::int32_t stackSeed = 1;
  /// Multiplies the fitted camera size once the barrier is sized (above 3.25 the walls come into view).
  float zoom = 1.0f;
  /// A fixed camera size instead of the fitted one.
  std::optional<float> cameraSize;
  /// Entry of the session's background colours behind the board.
  int backgroundIndex = 0;
  /// A node id to select, so its marker shows.
  std::optional<int> selectNode;
  /// A what-if: plain white materials where start-up left the node, marker and rim materials
  /// empty, so the session's colours reach the sprites.
  bool fillMissingMaterials = false;
};

class BoardPreview {
 public:
  explicit BoardPreview(PreviewRequest request);

  /// Runs start-up in a fresh data folder, builds and stages the board, runs the frames and writes
  /// the PNG. False with a message on the first failure.
  bool Run(std::string* error);
  /// What Run saw: the staging, the answer of the win check, the colours and, per node and line,
  /// a pixel (from the top-left) that must show it. Empty before a successful Run.
  const std::string& report() const { return _report; }

 private:
  struct Edge {
    int a = 0;
    int b = 0;
    float length = 0.0f;
  };

  bool RunStartup(engine::Engine& engine, std::string* error);
  void FillMissingMaterials();
  /// Where the solved and crossing states put each node, and which lines they make.
  bool PlanPlacement(std::string* error);
  void BuildBoardScene(engine::Engine& engine);
  bool Stage(engine::Engine& engine, std::string* error);
  /// Each stored connection once, with the length the board gives it.
  std::vector<Edge> StoredEdges() const;
  float LineLength(int typeA, int typeB) const;
  const game::DTO_Node* Record(int id) const;
  /// Centre and half extents of the planned node centres.
  void FigureBounds(engine::Vec2& centre, engine::Vec2& halfExtent) const;
  void WriteReport();
  /// The picture's pixel (from the top-left) that shows a world point.
  engine::Vec2 PixelOf(engine::Vec3 world) const;

  PreviewRequest _request;
  game::DTO_Level _level;
  /// Where the staging puts each node; when scattered, the stored positions, which only size the camera.
  std::vector<std::pair<int, engine::Vec2>> _placement;
  /// Lines the staging makes, in order.
  std::vector<Edge> _edges;
  engine::Color _background;
  engine::Ref<engine::Camera> _camera;
  engine::Ref<game::GCOMP_LevelController> _board;
  std::string _staging;
  /// Names of the materials the what-if filled in.
  std::string _filledMaterials;
  std::string _report;
};

}  // namespace preview
