// Figures of the play scene: one engine.Frame() of SCN_PlayLevel as the game builds it (the real
// start-up on the --level road, then the scene builder with its views, scene controller, touch
// input, script, board, hint polygon, barrier, overlay, dialogs and highlight), drawn by the
// off-screen software renderer at 1280 x 720, for the shipped level with the most nodes laid out
// as its stored solution (every node in place, every line joined, the tutorial closed). Against it,
// one b2World::Step of the same node bodies and rigid distance joints built by hand. Both are timed
// in the same iterations, alternating which goes first.
//  - PlaySceneFrame/0/0: the solved board at rest.
//  - PlaySceneFrame/1/0: one node dragged round a circle as a finger would, so every line moves.
//  - .../1: the same with the null renderer, which draws nothing: the difference is what drawing
//    the frame off-screen costs.
//  - .../0 draws every frame it times, even one that shows what the last one showed (which the game
//    skips); .../2 leaves the skipping on, as the game runs: at rest that is the skipped frame's
//    cost. drawn_share is the part of the timed frames that was drawn.
//  - PlaySceneFirstLevel: level 1-1, the first a player meets, set up the same way (solved, the
//    tutorial closed), every frame drawn off-screen: a small board over the full-screen layers.
//  - PlaySceneGrowth/<nodes>/<drag>/<null>: the same frame and step for a synthetic solved level
//    of 20, 200 and 2000 nodes (a triangular lattice, two lines a node) played in the development
//    tools chapter as --level-file plays one, drawn off-screen (0) or by the null renderer (1);
//    us_per_node and raw_us_per_node show whether a node costs more on a bigger board. The start
//    zoom frames the whole board, so a bigger board draws smaller nodes: what drawing costs follows
//    the pixels covered more than the count of nodes.
// Counters: frame_us and raw_us per frame; ratio = frame / raw step; frame_share = the frame's
// part of a 16.7 ms (60 Hz) frame; poses_per_frame = transform changes a frame (a board at rest
// should make none); allocs_per_frame = C++ heap allocations inside the measured
// frames (operator new is replaced below; Box2D's block allocator and SDL use malloc and are not
// counted).
#include <benchmark/benchmark.h>

#include <box2d/box2d.h>
#include <stdlib.h>  // mkdtemp

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <new>
#include <string>
#include <utility>
#include <vector>

#include "bench/Alternate.h"
#include "bench/BenchFiles.h"
#include "bench/CountAllocations.h"
#include "bench/Lattice.h"
#include "bench/RawBox2D.h"
#include "common/components/COMP_SceneController.h"
#include "common/constants/Enums.h"
#include "common/shared/Session.h"
#include "content/Scenes.h"
#include "engine/Engine.h"
#include "engine/Scene.h"
#include "engine/Transform.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/RenderBackend.h"
#include "game/components/GCOMP_GameController.h"
#include "game/components/GCOMP_LevelController.h"
#include "game/components/GCOMP_Node.h"
#include "game/records/DTO_Level.h"
#include "game/scenes/SCRIPT_PlayLevel.h"
#include "game/shared/Methods.h"
#include "game/shared/Session.h"

namespace {

using bench::AssetRoot;
using bench::ScratchFolder;
using bench::g_allocations;
}  // namespace

namespace {

using engine::Vec2;

constexpr float kDt = 1.0f / 60.0f;
constexpr double kFrameBudgetUs = 1.0e6 / 60.0;
constexpr int kWidth = 1280;
constexpr int kHeight = 720;
// The board's node bodies (GCOMP_LevelController's defaults).
constexpr float kNodeMass = 0.0001f;
constexpr float kNodeDrag = 1.0f;
constexpr float kNodeRadius = 0.5f;
// A dragged node's finger-follow: velocity = offset x 0.05 / 0.01, at most 30 per axis.
constexpr float kFollowGain = 0.05f / 0.01f;
constexpr float kMaxFollowSpeed = 30.0f;
constexpr int kDevelopmentToolsChapter = 1000;
// The synthetic boards' line length.
constexpr float kLatticeSide = 2.0f;

Vec2 FingerAt(Vec2 start, int step) {
  const float t = static_cast<float>(step) * kDt;
  return start + Vec2(1.5f * std::cos(t * 2.0f) - 1.5f, 1.5f * std::sin(t * 2.0f));
}

Vec2 FollowVelocity(Vec2 from, Vec2 finger) {
  const Vec2 v = (finger - from) * kFollowGain;
  return {std::clamp(v.x, -kMaxFollowSpeed, kMaxFollowSpeed), std::clamp(v.y, -kMaxFollowSpeed, kMaxFollowSpeed)};
}



// The shipped level with the most nodes (the development tools chapter aside).
bool PutLargestLevelInPlay(std::string& reason) {
  int chapterId = 0;
  int levelId = 0;
  std::size_t most = 0;
  for (const game::DTO_Chapter& chapter : game::Session::dto_Game->Chapters) {
    if (chapter.id == kDevelopmentToolsChapter) continue;
    for (const game::DTO_Level& level : chapter.Levels) {
      if (level.Nodes.size() > most) {
        most = level.Nodes.size();
        chapterId = chapter.id;
        levelId = level.id;
      }
    }
  }
  return game::GCOMP_GameController::PutLevelInPlay(chapterId, levelId, reason);
}

struct PlayScene {
  ScratchFolder data;
  engine::Engine engine{engine::EngineOptions{.fixedDeltaTime = kDt, .assetRoot = AssetRoot(), .dataFolder = data.path}};
  game::GCOMP_LevelController* board = nullptr;
  game::DTO_Level level;
  bool ready = false;

  using LevelToPlay = std::function<bool(std::string& reason)>;

  // Every frame drawn, even one the renderer would skip as unchanged.
  bool drawEveryFrame = false;

  explicit PlayScene(bool draw, const LevelToPlay& levelToPlay = &PutLargestLevelInPlay) {
    // Each case starts the game afresh, as a new process would.
    common::Session::Clear();
    game::Session::Clear();
    engine.SetRenderBackend(draw ? engine::CreateSoftwareRenderBackend(kWidth, kHeight)
                                 : engine::CreateNullRenderBackend(kWidth, kHeight));
    content::RegisterScenes(engine, content::StartUpOptions{.levelToPlay = levelToPlay});
    if (!engine.LoadSceneNow(static_cast<int>(common::GameScenes::SCN_Game))) return;
    game::SCRIPT_PlayLevel* script = nullptr;
    for (int i = 0; i < 300 && (script == nullptr || !script->IsStarted()); ++i) {
      engine.Frame();
      script = engine.activeScene()->FindObjectOfType<game::SCRIPT_PlayLevel>();
    }
    if (script == nullptr || !game::Session::dto_Level) return;
    level = *game::Session::dto_Level;
    board = script->LevelController.get();
    // A player who has read the tutorial: the board alone, solved as the game data stores it.
    script->SceneController->CloseAllDialogues();
    engine.Frame();
    // Past the start scatter's hold on the middle of the board: while it lasts it pulls every node
    // outside that middle back in, and a bigger board placed before its end was left stretched and
    // gliding back for seconds after it (every node moving in the frames timed "at rest").
    for (int i = 0; i < script->ScatterFrames; ++i) engine.Frame();
    for (const game::DTO_Node& record : level.Nodes) {
      game::GCOMP_Node* node = board->FindNode(record.id);
      node->PlaceAt(Vec2(record.PosX, record.PosY));
      node->Body()->SetVelocity(Vec2(0.0f));
    }
    for (const game::DTO_Node& record : level.Nodes) {
      for (int other : record.NormalConnections) {
        if (other > record.id) board->ConnectNodes(board->FindNode(record.id), board->FindNode(other), false);
      }
    }
    // Past the dialog's glide, the handles' pop-up and the first passes of the watch.
    for (int i = 0; i < 180; ++i) engine.Frame();
    ready = board->ConnectionsAvailableInLevel() == 0;
  }

  void Frame(bool drag, Vec2 dragStart, int step) {
    if (drag) {
      game::GCOMP_Node* node = board->FindNode(level.Nodes.front().id);
      node->Move(engine::Vec3(FingerAt(dragStart, step), 0.0f), false, 0.01f, kMaxFollowSpeed);
    }
    if (drawEveryFrame) engine.renderer().DrawNextFrame();
    engine.Frame();
  }
};

struct RawBoard {
  b2World world{b2Vec2(0.0f, 0.0f)};
  std::vector<b2Body*> bodies;

  explicit RawBoard(const game::DTO_Level& level) {
    world.SetAllowSleeping(false);
    for (const game::DTO_Node& n : level.Nodes) {
      bodies.push_back(bench::AddRawCircle(world, n.PosX, n.PosY, kNodeRadius, kNodeMass, kNodeDrag));
    }
    auto index = [&level](int id) {
      for (std::size_t i = 0; i < level.Nodes.size(); ++i) {
        if (level.Nodes[i].id == id) return i;
      }
      return std::size_t{0};
    };
    for (std::size_t a = 0; a < level.Nodes.size(); ++a) {
      const game::DTO_Node& n = level.Nodes[a];
      for (const std::vector<int>* list : {&n.NormalConnections, &n.LockedConnections}) {
        for (int other : *list) {
          if (other <= n.id) continue;
          b2DistanceJointDef jd;
          jd.bodyA = bodies[a];
          jd.bodyB = bodies[index(other)];
          jd.length = jd.minLength = jd.maxLength = (jd.bodyB->GetPosition() - jd.bodyA->GetPosition()).Length();
          world.CreateJoint(&jd);
        }
      }
    }
  }

  void Step(bool drag, Vec2 dragStart, int step) {
    if (drag) {
      b2Body* body = bodies.front();
      const b2Vec2 p = body->GetPosition();
      const Vec2 v = FollowVelocity(Vec2(p.x, p.y), FingerAt(dragStart, step));
      body->SetLinearVelocity(b2Vec2(v.x, v.y));
    }
    world.Step(kDt, engine::PhysicsWorld::kVelocityIterations, engine::PhysicsWorld::kPositionIterations);
  }
};

// Times the game's frame and the raw step of the same board in the same iterations and sets the
// counters both figures share.
void MeasureAgainstRaw(benchmark::State& state, PlayScene& game, bool drag) {
  RawBoard raw(game.level);
  const std::uint64_t drawnBefore = game.engine.renderer().drawnFrames();
  const std::uint64_t posesBefore = engine::Transform::poseChanges();
  const Vec2 dragStart(game.level.Nodes.front().PosX, game.level.Nodes.front().PosY);
  const bench::AlternateTimes times = bench::TimeAlternately(
      state, g_allocations, [&](int step) { game.Frame(drag, dragStart, step); },
      [&](int step) { raw.Step(drag, dragStart, step); });
  const double frameSeconds = times.frameSeconds;
  const double rawSeconds = times.rawSeconds;
  const long long frameAllocations = times.frameAllocations;
  const double n = static_cast<double>(state.iterations());
  const double frameUs = 1.0e6 * frameSeconds / n;
  state.counters["frame_us"] = frameUs;
  state.counters["raw_us"] = 1.0e6 * rawSeconds / n;
  state.counters["ratio"] = rawSeconds > 0.0 ? frameSeconds / rawSeconds : 0.0;
  state.counters["frame_share"] = frameUs / kFrameBudgetUs;
  state.counters["allocs_per_frame"] = static_cast<double>(frameAllocations) / n;
  state.counters["poses_per_frame"] = static_cast<double>(engine::Transform::poseChanges() - posesBefore) / n;
  state.counters["drawn_share"] = static_cast<double>(game.engine.renderer().drawnFrames() - drawnBefore) / n;
  state.counters["nodes"] = static_cast<double>(game.board->Nodes().size());
  state.counters["lines"] = static_cast<double>(game.board->ConnectionLines().size());
  benchmark::DoNotOptimize(raw.world.GetBodyCount());
}

void PlaySceneFrame(benchmark::State& state) {
  PlayScene game(state.range(1) != 1);
  game.drawEveryFrame = state.range(1) == 0;
  if (!game.ready) {
    state.SkipWithError("the play scene did not come up with its level solved");
    return;
  }
  MeasureAgainstRaw(state, game, state.range(0) != 0);
}
BENCHMARK(PlaySceneFrame)->ArgsProduct({{0, 1}, {0, 1, 2}})->Unit(benchmark::kMicrosecond)->Iterations(600);

void PlaySceneFirstLevel(benchmark::State& state) {
  PlayScene game(true, [](std::string& reason) { return game::GCOMP_GameController::PutLevelInPlay(1, 1, reason); });
  game.drawEveryFrame = true;
  if (!game.ready) {
    state.SkipWithError("the play scene did not come up with level 1-1 solved");
    return;
  }
  MeasureAgainstRaw(state, game, false);
}
BENCHMARK(PlaySceneFirstLevel)->Unit(benchmark::kMicrosecond)->Iterations(600);

// A solved lattice level of about `nodes` nodes (columns x rows, two lines a node), as the level
// editor would export it: light nodes one base side apart.
game::DTO_Level LatticeLevel(int nodes) {
  const int rows = nodes <= 20 ? 4 : nodes <= 200 ? 10 : 40;
  const bench::Lattice lattice(nodes / rows, rows, 2 * nodes, kLatticeSide);
  game::DTO_Level level;
  level.id = nodes;
  level.BaseAngle = 60.0f;
  level.BaseSide = kLatticeSide;
  for (std::size_t i = 0; i < lattice.nodes.size(); ++i) {
    game::DTO_Node node;
    node.id = static_cast<int>(i) + 1;
    node.PosX = lattice.nodes[i].x;
    node.PosY = lattice.nodes[i].y;
    level.Nodes.push_back(node);
  }
  for (const auto& [a, b] : lattice.lines) {
    level.Nodes[static_cast<std::size_t>(a)].NormalConnections.push_back(b + 1);
    level.Nodes[static_cast<std::size_t>(b)].NormalConnections.push_back(a + 1);
  }
  return level;
}

void PlaySceneGrowth(benchmark::State& state) {
  const int nodes = static_cast<int>(state.range(0));
  game::DTO_Level level = LatticeLevel(nodes);
  PlayScene game(state.range(2) == 0, [level](std::string& reason) {
    game::Session::dto_Chapter = game::Methods::GetChapter(game::Session::dto_Game, kDevelopmentToolsChapter);
    if (!game::Session::dto_Chapter) reason = "the game data has no development tools chapter";
    game::Session::dto_Level = level;
    return game::Session::dto_Chapter.has_value();
  });
  game.drawEveryFrame = state.range(2) == 0;
  if (!game.ready) {
    state.SkipWithError("the play scene did not come up with the lattice solved");
    return;
  }
  MeasureAgainstRaw(state, game, state.range(1) != 0);
  const double count = static_cast<double>(game.board->Nodes().size());
  state.counters["us_per_node"] = state.counters["frame_us"] / count;
  state.counters["raw_us_per_node"] = state.counters["raw_us"] / count;
}
BENCHMARK(PlaySceneGrowth)
    ->ArgsProduct({{20, 200, 2000}, {0, 1}, {0, 1}})
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(200);

}  // namespace

BENCHMARK_MAIN();
