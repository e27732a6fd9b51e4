// Figures of the engine's frame loop and of the physics wrapper.
//  - HeadlessFrame/N: one engine.Frame() (null renderer, fixed 1/60 s) with N behaviours whose Update
//    touches their transform.
//  - PhysicsStepVsRawBox2D: one PhysicsWorld::Step of 200 circles in chains of rigid distance joints
//    inside four edge walls, against b2World::Step of the same bodies and joints built by hand, both
//    timed in the same iterations; the counter `ratio` is wrapper time / raw time.
#include <benchmark/benchmark.h>

#include <box2d/box2d.h>

#include <chrono>
#include <cmath>
#include <vector>

#include "bench/RawBox2D.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/SpringJoint2D.h"

namespace {

using engine::Vec2;
using engine::Vec3;

// The one time step for the headless engine, both physics worlds and the clock inside Stir.
constexpr float kDt = 1.0f / 60.0f;

// --- (a) the frame ----------------------------------------------------------------------------------

class Drifter : public engine::Behaviour {
 public:
  void Update() override {
    const Vec3 p = transform().localPosition();
    // The position changes on every call, so the transform write is never a repeat of the same
    // value.
    transform().SetLocalPosition(Vec3(p.x + 0.001f, p.y, p.z));
  }
};

void HeadlessFrame(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  engine::Engine engine(engine::EngineOptions{.fixedDeltaTime = kDt});
  engine.LoadSceneNow("bench", [count](engine::Scene& s) {
    for (int i = 0; i < count; ++i) s.CreateObject("drifter")->AddComponent<Drifter>();
  });
  engine.Frame();  // starts every behaviour
  for (auto _ : state) engine.Frame();
  // Counts behaviours and not frames, so the items per second of 50, 500 and 5000 can be compared
  // directly.
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(HeadlessFrame)->Arg(50)->Arg(500)->Arg(5000)->Unit(benchmark::kMicrosecond);

// --- (b) the physics wrapper against raw Box2D ------------------------------------------------------

constexpr int kChains = 20;
// 20 chains of 10 links make 200 circles; the first link of a chain has no joint, which leaves 9 x
// 20 = 180 joints.
constexpr int kLinks = 10;
constexpr float kRadius = 0.4f;
constexpr float kLink = 1.0f;
constexpr float kHalfBox = 14.0f;
constexpr float kMass = 1.0f;

Vec2 LinkPosition(int chain, int link) {
  // Centres run from (-11, -12) to (-1.55, 11.75), inside the walls at 14. Neighbours in a chain
  // start 1.05 apart, which leaves 0.25 between circles of radius 0.4, so none overlap at the
  // start.
  return {-11.0f + static_cast<float>(link) * kLink * 1.05f, -12.0f + static_cast<float>(chain) * 1.25f};
}

// Neighbouring chains start in opposite directions along x: chain 0 gets (3, 2), chain 1 (-3, -1),
// chain 2 (3, -1) and chain 3 (-3, 2).
Vec2 StartVelocity(int chain) { return {(chain % 2 == 0) ? 3.0f : -3.0f, (chain % 3 == 0) ? 2.0f : -1.0f}; }

// A stir that keeps the chains tumbling for the whole run (the same in both worlds).
Vec2 Stir(int step) {
  const float t = static_cast<float>(step) * kDt;
  // Depends on the step number alone, so both worlds get the same force whichever runs first. Step
  // 0 gives (20, 0); the different rates of the two axes keep the direction from tracing a plain
  // circle.
  return {20.0f * std::cos(t), 20.0f * std::sin(1.3f * t)};
}

// Corner to corner, counter-clockwise from the bottom wall, so the four edges close the box.
const Vec2 kWallEnds[4][2] = {{{-kHalfBox, -kHalfBox}, {kHalfBox, -kHalfBox}},
                              {{kHalfBox, -kHalfBox}, {kHalfBox, kHalfBox}},
                              {{kHalfBox, kHalfBox}, {-kHalfBox, kHalfBox}},
                              {{-kHalfBox, kHalfBox}, {-kHalfBox, -kHalfBox}}};

struct WrapperBoard {
  engine::Engine engine{engine::EngineOptions{.fixedDeltaTime = kDt}};
  engine::Scene* scene = nullptr;
  std::vector<engine::Rigidbody2D*> heads;

  WrapperBoard() {
    scene = &engine.LoadSceneNow("bench", [this](engine::Scene& s) {
      for (const auto& wall : kWallEnds) {
        auto* edge = s.CreateObject("wall")->AddComponent<engine::EdgeCollider2D>();
        edge->SetPoints({wall[0], wall[1]});
      }
      for (int c = 0; c < kChains; ++c) {
        // Reset for every chain, so the first link becomes a head and is not joined to the chain
        // before it.
        engine::Rigidbody2D* previous = nullptr;
        for (int l = 0; l < kLinks; ++l) {
          engine::GameObject* o = s.CreateObject("link");
          o->transform().SetPosition(Vec3(LinkPosition(c, l), 0.0f));
          auto* rb = o->AddComponent<engine::Rigidbody2D>();
          rb->SetMass(kMass);
          rb->SetVelocity(StartVelocity(c));
          o->AddComponent<engine::CircleCollider2D>()->SetRadius(kRadius);
          if (previous != nullptr) {
            auto* j = o->AddComponent<engine::SpringJoint2D>();
            j->SetConnectedBody(previous);
            // The same spacing LinkPosition uses, so the joints begin at their rest length and the
            // first step has no stretch to correct.
            j->SetDistance(kLink * 1.05f);
          } else {
            heads.push_back(rb);
          }
          previous = rb;
        }
      }
    });
    scene->physics().SyncTransforms();  // builds the pending shapes and joints before timing
  }

  void Step(int step) {
    // Only the heads are pushed; the other links follow through their joints.
    for (engine::Rigidbody2D* h : heads) h->AddForce(Stir(step));
    // Steps the physics directly and not through engine.Frame(), so the rest of the frame loop
    // stays out of the comparison.
    scene->physics().Step(kDt);
  }
};

// The hand-built twin of WrapperBoard. Positions, velocities, masses, joint lengths and creation
// order have to change in both together, or the ratio compares two different simulations.
struct RawBoard {
  b2World world{b2Vec2(0.0f, 0.0f)};
  std::vector<b2Body*> heads;

  RawBoard() {
    world.SetAllowSleeping(false);
    for (const auto& wall : kWallEnds) {
      b2BodyDef def;
      b2Body* body = world.CreateBody(&def);
      b2EdgeShape edge;
      edge.SetTwoSided(b2Vec2(wall[0].x, wall[0].y), b2Vec2(wall[1].x, wall[1].y));
      // Box2D gives an edge a thin skin by default; zero makes the circles meet the line itself.
      edge.m_radius = 0.0f;
      b2FixtureDef fd;
      fd.shape = &edge;
      fd.friction = 0.4f;
      body->CreateFixture(&fd);
    }
    for (int c = 0; c < kChains; ++c) {
      b2Body* previous = nullptr;
      for (int l = 0; l < kLinks; ++l) {
        const Vec2 p = LinkPosition(c, l);
        const Vec2 v = StartVelocity(c);
        b2Body* body = bench::AddRawCircle(world, p.x, p.y, kRadius, kMass, 0.0f, b2Vec2(v.x, v.y));
        if (previous != nullptr) {
          b2DistanceJointDef jd;
          jd.bodyA = body;
          jd.bodyB = previous;
          // Equal minimum and maximum lengths make the joint rigid. With the default limits and no
          // stiffness it would let the distance vary freely.
          jd.length = jd.minLength = jd.maxLength = kLink * 1.05f;
          world.CreateJoint(&jd);
        } else {
          heads.push_back(body);
        }
        previous = body;
      }
    }
  }

  void Step(int step) {
    const Vec2 f = Stir(step);
    for (b2Body* h : heads) h->ApplyForceToCenter(b2Vec2(f.x, f.y), true);
    // Uses the wrapper's own iteration constants, so the solver is asked for the same amount of
    // work.
    world.Step(kDt, engine::PhysicsWorld::kVelocityIterations, engine::PhysicsWorld::kPositionIterations);
  }
};

void PhysicsStepVsRawBox2D(benchmark::State& state) {
  WrapperBoard wrapper;
  RawBoard raw;
  using Clock = std::chrono::steady_clock;
  double wrapperSeconds = 0.0;
  double rawSeconds = 0.0;
  int step = 0;
  for (auto _ : state) {
    // Alternate which goes first so neither always finds the caches warm.
    const bool wrapperFirst = (step % 2) == 0;
    // Both worlds advance by the same step in one iteration: on even steps pass 0 is the wrapper
    // and pass 1 the raw world, on odd steps the reverse.
    for (int k = 0; k < 2; ++k) {
      // Taken afresh for each pass, so a reading covers one world's step. The benchmark's own time
      // covers both, which is why the separate figures are counters.
      const auto t0 = Clock::now();
      if ((k == 0) == wrapperFirst) {
        wrapper.Step(step);
        wrapperSeconds += std::chrono::duration<double>(Clock::now() - t0).count();
      } else {
        raw.Step(step);
        rawSeconds += std::chrono::duration<double>(Clock::now() - t0).count();
      }
    }
    ++step;
  }
  const double n = static_cast<double>(state.iterations());
  // Seconds summed over the run, turned into microseconds per step: 0.3 s over 3000 iterations is
  // 100.
  state.counters["wrapper_us"] = 1.0e6 * wrapperSeconds / n;
  state.counters["raw_us"] = 1.0e6 * rawSeconds / n;
  state.counters["ratio"] = rawSeconds > 0.0 ? wrapperSeconds / rawSeconds : 0.0;
  state.counters["joints"] = wrapper.scene->physics().jointCount();
  benchmark::DoNotOptimize(raw.world.GetBodyCount());
}
// A fixed count makes every run cover the same 3000 steps, 50 simulated seconds, so results come
// from the same stretch of motion.
BENCHMARK(PhysicsStepVsRawBox2D)->Unit(benchmark::kMicrosecond)->Iterations(3000);

}  // namespace

BENCHMARK_MAIN();
