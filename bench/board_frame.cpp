// Figures of the puzzle board: one headless engine.Frame() of a board built by the board part (the
// real level controller with the game's node and line templates and sounds), against one b2World::Step of the same bodies
// (circles of radius 0.5, mass 0.0001, drag 1) and the same rigid distance joints built by hand.
// Both are timed in the same iterations, alternating which goes first; `ratio` is frame / raw step.
//  - BoardFrameVsRawBox2D/12/0: a 12-node level at rest (4 x 3 triangular lattice, every edge).
//  - BoardFrameVsRawBox2D/200/0: a synthetic 200-node, 400-line board at rest (20 x 10 lattice).
//  - .../1: the same while one node is dragged round a circle as a finger would, so every line
//    moves (both worlds steer that body with the same velocity each step).
// The frame also carries what a board has beyond its bodies: the line and handle triggers, the
// per-frame steps of nodes, lines and handles, the smooth movers and the collision watch.
// `allocs_per_frame` counts the C++ heap allocations made inside the measured frames (operator new
// is replaced below); Box2D's own block allocator uses malloc and is not counted.
#include <benchmark/benchmark.h>

#include <box2d/box2d.h>

#include <algorithm>
#include <atomic>
#include <new>
#include <cmath>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "bench/Alternate.h"
#include "bench/BenchFiles.h"
#include "bench/CountAllocations.h"
#include "bench/Lattice.h"
#include "bench/RawBox2D.h"
#include "common/constants/Enums.h"
#include "content/parts/Board.h"
#include "engine/Engine.h"
#include "engine/Files.h"
#include "engine/Scene.h"
#include "engine/Transform.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "game/components/GCOMP_LevelController.h"
#include "game/components/GCOMP_Node.h"
#include "game/records/DTO_Level.h"
#include "game/records/DTO_QuickSave.h"

namespace {

using bench::AssetRoot;
using bench::g_allocations;
}  // namespace

namespace {

using engine::Vec2;

constexpr float kDt = 1.0f / 60.0f;
constexpr float kSide = 2.0f;
constexpr float kNodeMass = 0.0001f;
constexpr float kNodeDrag = 1.0f;
constexpr float kNodeRadius = 0.5f;
// A dragged node's finger-follow: velocity = offset x 0.05 / 0.01, at most 30 per axis.
constexpr float kFollowGain = 0.05f / 0.01f;
constexpr float kMaxFollowSpeed = 30.0f;

using bench::Lattice;

// Where the dragged node's finger is at step `step`: a slow circle round its start.
Vec2 FingerAt(Vec2 start, int step) {
  const float t = static_cast<float>(step) * kDt;
  return start + Vec2(1.5f * std::cos(t * 2.0f) - 1.5f, 1.5f * std::sin(t * 2.0f));
}

Vec2 FollowVelocity(Vec2 from, Vec2 finger) {
  const Vec2 v = (finger - from) * kFollowGain;
  return {std::clamp(v.x, -kMaxFollowSpeed, kMaxFollowSpeed), std::clamp(v.y, -kMaxFollowSpeed, kMaxFollowSpeed)};
}


struct GameBoard {
  engine::Engine engine{engine::EngineOptions{.fixedDeltaTime = kDt, .assetRoot = AssetRoot()}};
  game::GCOMP_LevelController* board = nullptr;

  explicit GameBoard(const Lattice& lattice) {
    engine.LoadSceneNow("bench", [this](engine::Scene& s) {
      auto* camera = s.CreateObject("Main Camera")->AddComponent<engine::Camera>();
      camera->transform().SetPosition(engine::Vec3(0.0f, 0.0f, -10.0f));
      board = content::AddBoard(s, {.camera = camera}).controller;
    });
    // The board is built the way a resumed quick save builds it: nodes placed, lines joined.
    game::DTO_Level level;
    level.BaseAngle = 60.0f;
    level.BaseSide = kSide;
    for (std::size_t i = 0; i < lattice.nodes.size(); ++i) {
      game::DTO_Node node;
      node.id = static_cast<int>(i);
      node.PosX = lattice.nodes[i].x;
      node.PosY = lattice.nodes[i].y;
      level.Nodes.push_back(node);
    }
    for (const auto& [a, b] : lattice.lines) {
      level.Nodes[static_cast<std::size_t>(a)].NormalConnections.push_back(b);
      level.Nodes[static_cast<std::size_t>(b)].NormalConnections.push_back(a);
    }
    game::DTO_QuickSave save;
    save.LoadQuickSave = true;
    save.Nodes = level.Nodes;
    board->StartLevel(&level, &save, false);
    // Past the handles' pop-up and the first passes of the watch, into the steady state.
    for (int i = 0; i < 120; ++i) engine.Frame();
  }

  void Frame(bool drag, Vec2 dragStart, int step) {
    if (drag) {
      game::GCOMP_Node* node = board->FindNode(0);
      node->Move(engine::Vec3(FingerAt(dragStart, step), 0.0f), false, 0.01f, kMaxFollowSpeed);
    }
    engine.Frame();
  }
};

struct RawBoard {
  b2World world{b2Vec2(0.0f, 0.0f)};
  std::vector<b2Body*> bodies;

  explicit RawBoard(const Lattice& lattice) {
    world.SetAllowSleeping(false);
    for (const Vec2& p : lattice.nodes) {
      bodies.push_back(bench::AddRawCircle(world, p.x, p.y, kNodeRadius, kNodeMass, kNodeDrag));
    }
    for (const auto& [a, b] : lattice.lines) {
      b2DistanceJointDef jd;
      jd.bodyA = bodies[static_cast<std::size_t>(a)];
      jd.bodyB = bodies[static_cast<std::size_t>(b)];
      jd.length = jd.minLength = jd.maxLength = kSide;
      world.CreateJoint(&jd);
    }
  }

  void Step(bool drag, Vec2 dragStart, int step) {
    if (drag) {
      b2Body* body = bodies[0];
      const b2Vec2 p = body->GetPosition();
      const Vec2 v = FollowVelocity(Vec2(p.x, p.y), FingerAt(dragStart, step));
      body->SetLinearVelocity(b2Vec2(v.x, v.y));
    }
    world.Step(kDt, engine::PhysicsWorld::kVelocityIterations, engine::PhysicsWorld::kPositionIterations);
  }
};

void BoardFrameVsRawBox2D(benchmark::State& state) {
  const int nodes = static_cast<int>(state.range(0));
  const bool drag = state.range(1) != 0;
  const Lattice lattice = nodes == 12 ? Lattice(4, 3, 1000, kSide) : Lattice(20, 10, 400, kSide);
  GameBoard game(lattice);
  RawBoard raw(lattice);
  const Vec2 dragStart = lattice.nodes[0];
  const bench::AlternateTimes times = bench::TimeAlternately(
      state, g_allocations, [&](int step) { game.Frame(drag, dragStart, step); },
      [&](int step) { raw.Step(drag, dragStart, step); });
  const double frameSeconds = times.frameSeconds;
  const double rawSeconds = times.rawSeconds;
  const long long frameAllocations = times.frameAllocations;
  const double n = static_cast<double>(state.iterations());
  state.counters["frame_us"] = 1.0e6 * frameSeconds / n;
  state.counters["raw_us"] = 1.0e6 * rawSeconds / n;
  state.counters["allocs_per_frame"] = static_cast<double>(frameAllocations) / n;
  state.counters["ratio"] = rawSeconds > 0.0 ? frameSeconds / rawSeconds : 0.0;
  state.counters["nodes"] = static_cast<double>(game.board->Nodes().size());
  state.counters["lines"] = static_cast<double>(game.board->ConnectionLines().size());
  benchmark::DoNotOptimize(raw.world.GetBodyCount());
}
BENCHMARK(BoardFrameVsRawBox2D)
    ->Args({12, 0})
    ->Args({12, 1})
    ->Args({200, 0})
    ->Args({200, 1})
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(2000);

}  // namespace

BENCHMARK_MAIN();
