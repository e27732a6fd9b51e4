// Ray and point queries: filters on triggers and layers, order and limits, rays that start inside a
// shape, two-sided edges whose skin rays ignore, and inputs that make no ray.
#include <algorithm>
#include <cmath>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include "PhysicsTestKit.h"

namespace {

using engine::BoxCollider2D;
using engine::Collider2D;
using engine::ContactFilter2D;
using engine::EdgeCollider2D;
using engine::GameObject;
using engine::RaycastHit2D;
using engine::Scene;
using physics_test::MakeStaticCircle;
using physics_test::PhysicsTest;
using physics_test::Vec2;
using physics_test::Vec3;

// Turns hits into object names in the order they were returned, so one comparison checks the order
// as well as the content, and a failure prints readable names.
std::vector<std::string> Names(const std::vector<RaycastHit2D>& hits) {
  std::vector<std::string> out;
  for (const RaycastHit2D& h : hits) out.push_back(h.collider->gameObject().name());
  return out;
}

std::vector<std::string> Names(const std::vector<Collider2D*>& hits) {
  std::vector<std::string> out;
  for (const Collider2D* c : hits) out.push_back(c->gameObject().name());
  return out;
}

// Circles of radius 0.5 on the x axis, made out of order so the world's own order is not sorted:
// c2 at x 2, t4 a trigger at 4, c6 at 6 on layer 3, c8 at 8.
class RowTest : public PhysicsTest {
 protected:
  void SetUp() override {
    Build([](Scene& s) {
      MakeStaticCircle(s, "c8", {8.0f, 0.0f}, 0.5f);
      MakeStaticCircle(s, "t4", {4.0f, 0.0f}, 0.5f, 0, true);
      MakeStaticCircle(s, "c2", {2.0f, 0.0f}, 0.5f);
      MakeStaticCircle(s, "c6", {6.0f, 0.0f}, 0.5f, 3);
    });
  }
};

// One ray along the row. The expected names are listed nearest first, and the order is part of the
// check.
struct RayCase {
  const char* name;
  ContactFilter2D filter;
  float distance;
  int maxHits;
  std::vector<std::string> expected;
};

void PrintTo(const RayCase& c, std::ostream* os) { *os << c.name; }

class RayFilterTest : public RowTest, public ::testing::WithParamInterface<RayCase> {};

TEST_P(RayFilterTest, FindsWhatTheFilterAllowsNearestFirstAtMostMaxHits) {
  const RayCase& c = GetParam();
  // The direction has length 3 on purpose: distances must come out in world units and not in
  // multiples of the direction given.
  const std::vector<RaycastHit2D> hits = physics().Raycast({0.0f, 0.0f}, {3.0f, 0.0f}, c.distance, c.filter, c.maxHits);
  // Stops the test on a mismatch, since the checks below only mean something for the right hits.
  ASSERT_EQ(Names(hits), c.expected);
  for (const RaycastHit2D& h : hits) {
    const float x = h.collider->transform().position().x;
    EXPECT_NEAR(h.point.x, x - 0.5f, 1e-4f);
    EXPECT_NEAR(h.distance, x - 0.5f, 1e-4f);
    // The fraction is the share of the ray travelled: c2 is hit at 1.5, which is 0.075 of a ray of
    // 20. An infinite ray is cut to kMaxRayDistance, so that length is the divisor there.
    EXPECT_NEAR(h.fraction, h.distance / std::min(c.distance, engine::PhysicsWorld::kMaxRayDistance), 1e-4f);
    EXPECT_NEAR(h.normal.x, -1.0f, 1e-5f);
  }
}

// The default filter lets in all the layers used here but leaves out triggers, which is why t4 is
// missing from the cases that use it.
const ContactFilter2D kAll{};
const ContactFilter2D kWithTriggers{false, 0xFFFFFFFFu, true};
// Clears bit 3 of the mask, which drops c6. The second argument lets triggers in, so t4 stays.
const ContactFilter2D kNotLayer3 = ContactFilter2D::Layers(~(1u << 3), true);

// The short ray of 3.6 still finds t4, whose near side is at 3.5 although its centre is at 4. The
// maxHits case must keep the two nearest circles, not the first two the world happens to visit,
// and a limit of 0 gives an empty result.
INSTANTIATE_TEST_SUITE_P(
    Filters, RayFilterTest,
    ::testing::Values(RayCase{"solid", kAll, 20.0f, 10, {"c2", "c6", "c8"}},
                      RayCase{"triggers", kWithTriggers, 20.0f, 10, {"c2", "t4", "c6", "c8"}},
                      RayCase{"maxHits", kWithTriggers, 20.0f, 2, {"c2", "t4"}},
                      RayCase{"layerMask", kNotLayer3, 20.0f, 10, {"c2", "t4", "c8"}},
                      RayCase{"short", kWithTriggers, 3.6f, 10, {"c2", "t4"}},
                      RayCase{"infinite", kAll, std::numeric_limits<float>::infinity(), 10, {"c2", "c6", "c8"}},
                      RayCase{"noHits", kAll, 20.0f, 0, {}}),
    [](const ::testing::TestParamInfo<RayCase>& info) { return std::string(info.param.name); });

TEST_F(RowTest, RayStartingInsideAShapeReportsItFirstAtDistanceZero) {
  // The origin at 2.2 lies within c2, which spans 1.5 to 2.5. With no surface crossed on the way
  // in, the hit reports the origin itself as its point and the reversed direction as its normal.
  const auto hits = physics().Raycast({2.2f, 0.0f}, {1.0f, 0.0f}, 20.0f, kAll, 10);
  ASSERT_EQ(Names(hits), (std::vector<std::string>{"c2", "c6", "c8"}));
  EXPECT_EQ(hits[0].distance, 0.0f);
  EXPECT_EQ(hits[0].point, Vec2(2.2f, 0.0f));
  EXPECT_EQ(hits[0].normal, Vec2(-1.0f, 0.0f));
}

TEST_F(RowTest, DirectionLengthDoesNotMatter) {
  // Squared in float, 1e-30 underflows to zero and 1e30 overflows to infinity. Scaling by a
  // plainly computed length would lose the direction in both cases.
  for (const Vec2 direction : {Vec2(1.0e-30f, 0.0f), Vec2(1.0e30f, 0.0f), Vec2(7.0f, 0.0f)}) {
    EXPECT_EQ(Names(physics().Raycast({0.0f, 0.0f}, direction, 20.0f, kAll, 10)),
              (std::vector<std::string>{"c2", "c6", "c8"}));
  }
}

TEST_F(RowTest, RayOfNoLengthFindsOnlyWhatContainsItsOrigin) {
  // A zero direction and, below, a zero distance both shrink the ray to its origin. The point 4.1
  // is inside t4, and nothing further along may be reported even though a distance of 5 was asked
  // for.
  EXPECT_EQ(Names(physics().Raycast({4.1f, 0.0f}, {0.0f, 0.0f}, 5.0f, kWithTriggers, 10)),
            (std::vector<std::string>{"t4"}));
  EXPECT_EQ(Names(physics().Raycast({2.0f, 0.0f}, {1.0f, 0.0f}, 0.0f, kAll, 10)), (std::vector<std::string>{"c2"}));
}

TEST_F(RowTest, InputsThatMakeNoRayFindNothing) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // Each call spoils one input and leaves the others usable. With valid values the ray would reach
  // c2 at 1.5, so an empty result can only come from the bad input.
  EXPECT_TRUE(physics().Raycast({nan, 0.0f}, {1.0f, 0.0f}, 5.0f, kAll, 10).empty());
  EXPECT_TRUE(physics().Raycast({0.0f, 0.0f}, {1.0f, nan}, 5.0f, kAll, 10).empty());
  EXPECT_TRUE(physics().Raycast({0.0f, 0.0f}, {1.0f, 0.0f}, nan, kAll, 10).empty());
  EXPECT_TRUE(physics().OverlapPoint({nan, 0.0f}, kAll, 10).empty());
  // A negative distance is neither turned positive, which would find c2, nor refused with an
  // error.
  EXPECT_TRUE(physics().Raycast({0.0f, 0.0f}, {1.0f, 0.0f}, -5.0f, kAll, 10).empty());
}

TEST_F(PhysicsTest, NoAllocationFormsReuseTheCallersVector) {
  Build([](Scene& s) { MakeStaticCircle(s, "c", {2.0f, 0.0f}, 0.5f); });
  std::vector<RaycastHit2D> hits(5);  // stale content is cleared
  // The return value is the number of hits, and the vector must have that same size: the five
  // stale entries are replaced, not added to.
  EXPECT_EQ(physics().Raycast({0.0f, 0.0f}, {1.0f, 0.0f}, 5.0f, ContactFilter2D{}, hits, 3), 1);
  ASSERT_EQ(hits.size(), 1u);
  const RaycastHit2D* storage = hits.data();
  EXPECT_EQ(physics().Raycast({0.0f, 0.0f}, {1.0f, 0.0f}, 5.0f, ContactFilter2D{}, hits, 3), 1);
  // The same address after a second query shows that the vector's memory was used again instead of
  // being allocated anew.
  EXPECT_EQ(hits.data(), storage);
  std::vector<Collider2D*> found;
  EXPECT_EQ(physics().OverlapPoint({2.0f, 0.0f}, ContactFilter2D{}, found, 3), 1);
  EXPECT_EQ(physics().OverlapPoint({0.0f, 0.0f}, ContactFilter2D{}, found, 3), 0);
  // A query without hits must also clear the vector, or the collider found by the call before
  // would still be in it.
  EXPECT_TRUE(found.empty());
}

TEST_F(PhysicsTest, EdgesAreHitFromBothSidesAtTheLineNotTheSkin) {
  Build([](Scene& s) {
    GameObject* wall = s.CreateObject("wall");
    wall->transform().SetPosition(Vec3(5.0f, 0.0f, 0.0f));
    auto* edge = wall->AddComponent<EdgeCollider2D>();
    edge->SetPoints({{0.0f, -2.0f}, {0.0f, 2.0f}});
    // If rays met the skin, the hits would be at 4.7 from the left and 5.3 from the right; both
    // are expected at 5. The wall ends at y 2 and the zigzag starts at y 4, so each ray can meet
    // only one of them.
    edge->SetEdgeRadius(0.3f);
    // A zigzag that a ray along y = 5 crosses twice: one hit, the nearer.
    GameObject* zig = s.CreateObject("zig");
    zig->AddComponent<EdgeCollider2D>()->SetPoints({{1.0f, 4.0f}, {2.0f, 6.0f}, {3.0f, 4.0f}});
  });
  const auto fromLeft = physics().Raycast({0.0f, 0.0f}, {1.0f, 0.0f}, 10.0f, ContactFilter2D{}, 5);
  ASSERT_EQ(fromLeft.size(), 1u);
  EXPECT_NEAR(fromLeft[0].point.x, 5.0f, 1e-5f);
  EXPECT_NEAR(fromLeft[0].normal.x, -1.0f, 1e-5f);
  const auto fromRight = physics().Raycast({10.0f, 0.0f}, {-1.0f, 0.0f}, 10.0f, ContactFilter2D{}, 5);
  ASSERT_EQ(fromRight.size(), 1u);
  EXPECT_NEAR(fromRight[0].point.x, 5.0f, 1e-5f);
  EXPECT_NEAR(fromRight[0].normal.x, 1.0f, 1e-5f);
  EXPECT_TRUE(physics().OverlapPoint({5.0f, 0.0f}, ContactFilter2D{}, 5).empty()) << "edges contain no point";

  const auto zig = physics().Raycast({0.0f, 5.0f}, {1.0f, 0.0f}, 10.0f, ContactFilter2D{}, 5);
  ASSERT_EQ(zig.size(), 1u);
  // The rising segment from (1, 4) to (2, 6) crosses y 5 at x 1.5 and the falling one at 2.5. One
  // collider gives one hit, at the nearer crossing.
  EXPECT_NEAR(zig[0].point.x, 1.5f, 1e-5f);
}

// The expected names are written in alphabetical order, because the results are sorted before they
// are compared.
struct PointCase {
  const char* name;
  ContactFilter2D filter;
  Vec2 point;
  int maxHits;
  std::vector<std::string> expected;
};

void PrintTo(const PointCase& c, std::ostream* os) { *os << c.name; }

class PointQueryTest : public PhysicsTest, public ::testing::WithParamInterface<PointCase> {};

TEST_P(PointQueryTest, FindsTheCollidersUnderThePointThatTheFilterAllows) {
  // A node (layer 9) under a line handle (a trigger on layer 10), and an overlay box on layer 8.
  Build([](Scene& s) {
    MakeStaticCircle(s, "node", {0.0f, 0.0f}, 0.5f, 9);
    // Its centre lies inside the node's circle, so the point (0.2, 0) is covered by both and only
    // the filter decides which are found.
    MakeStaticCircle(s, "handle", {0.2f, 0.0f}, 0.25f, 10, true);
    GameObject* button = s.CreateObject("button");
    button->SetLayer(8);
    button->transform().SetPosition(Vec3(3.0f, 0.0f, 0.0f));
    button->AddComponent<BoxCollider2D>()->SetIsTrigger(true);
  });
  const PointCase& c = GetParam();
  std::vector<std::string> names = Names(physics().OverlapPoint(c.point, c.filter, c.maxHits));
  if (c.maxHits >= static_cast<int>(c.expected.size())) std::sort(names.begin(), names.end());
  // With a limit below the number of matches only the count is checked here; which of them are
  // kept is the subject of the creation order test.
  if (c.maxHits < static_cast<int>(c.expected.size())) {
    ASSERT_EQ(static_cast<int>(names.size()), c.maxHits);
  } else {
    EXPECT_EQ(names, c.expected);
  }
}

// The overlay case probes (3.4, 0.4), near a corner of the button's default unit box. The bounded
// case names two matches but allows one.
INSTANTIATE_TEST_SUITE_P(
    Masks, PointQueryTest,
    ::testing::Values(PointCase{"nodesAndHandles", ContactFilter2D::Layers((1u << 9) | (1u << 10), true),
                                {0.2f, 0.0f}, 5, {"handle", "node"}},
                      PointCase{"nodesOnly", ContactFilter2D::Layers(1u << 9, true), {0.2f, 0.0f}, 5, {"node"}},
                      PointCase{"noTriggers", ContactFilter2D{}, {0.2f, 0.0f}, 5, {"node"}},
                      PointCase{"overlay", ContactFilter2D::Layers(1u << 8, true), {3.4f, 0.4f}, 5, {"button"}},
                      PointCase{"overlayMissesBoard", ContactFilter2D::Layers(1u << 8, true), {0.2f, 0.0f}, 5, {}},
                      PointCase{"outside", ContactFilter2D::Layers(~0u, true), {1.0f, 1.0f}, 5, {}},
                      PointCase{"bounded", ContactFilter2D::Layers(~0u, true), {0.2f, 0.0f}, 1, {"handle", "node"}}),
    [](const ::testing::TestParamInfo<PointCase>& info) { return std::string(info.param.name); });

// Which hits a bounded query keeps must not depend on Box2D's tree: they come in the order the
// colliders were made, and the limit keeps the earliest made.
TEST_F(PhysicsTest, PointHitsComeInCreationOrderAndTheLimitKeepsTheEarliestMade) {
  std::vector<std::string> made;
  std::vector<engine::CircleCollider2D*> circles;
  Build([&](Scene& s) {
    // Made far apart, the last made leftmost, then stacked on one spot (as cards that a list
    // scrolls over its touch area).
    for (int i = 0; i < 6; ++i) {
      // c0 is made at x 50 and c5 at x 0, so the order along the axis is the reverse of the order
      // of creation.
      made.push_back("c" + std::to_string(i));
      circles.push_back(MakeStaticCircle(s, made.back().c_str(), {static_cast<float>(10 * (5 - i)), 0.0f}, 1.0f));
    }
  });
  // Puts the circles into the world at their separate places before they are stacked, so the order
  // of hits is tested on colliders that have moved.
  engine.Frame();
  for (engine::CircleCollider2D* c : circles) c->transform().SetPosition(Vec3(0.0f));
  const ContactFilter2D all = ContactFilter2D::Layers(~0u, true);
  EXPECT_EQ(Names(physics().OverlapPoint({0.0f, 0.0f}, all, 100)), made);
  // Each limit must give the first names of the full list. Cutting off the search early and
  // sorting afterwards could keep the wrong ones.
  for (int limit : {1, 3, 5}) {
    EXPECT_EQ(Names(physics().OverlapPoint({0.0f, 0.0f}, all, limit)),
              std::vector<std::string>(made.begin(), made.begin() + limit))
        << "limit " << limit;
  }
}

TEST_F(PhysicsTest, QueriesSeeTransformsAndLayersChangedThisFrame) {
  engine::CircleCollider2D* c = nullptr;
  Build([&](Scene& s) { c = MakeStaticCircle(s, "moving", {0.0f, 0.0f}, 0.5f, 11); });
  engine.Frame();
  // The circle changes place and layer after the last frame, and both queries below must already
  // see the two changes.
  c->transform().SetPosition(Vec3(4.0f, 0.0f, 0.0f));
  c->gameObject().SetLayer(9);
  const auto mask = ContactFilter2D::Layers(1u << 9, true);
  EXPECT_EQ(physics().OverlapPoint({4.0f, 0.0f}, mask, 3).size(), 1u);
  // Searched on all layers, so an empty result means that the shape has left its old place and is
  // not merely filtered out.
  EXPECT_TRUE(physics().OverlapPoint({0.0f, 0.0f}, ContactFilter2D::Layers(~0u, true), 3).empty());
  const auto hits = physics().Raycast({0.0f, 0.0f}, {1.0f, 0.0f}, 10.0f, mask, 3);
  ASSERT_EQ(hits.size(), 1u);
  // A collider without a body is still reported, with a null rigidbody that callers have to
  // expect.
  EXPECT_EQ(hits[0].rigidbody, nullptr);
}

}  // namespace

namespace {

// A burst of queries syncs once; what changes between two queries of the same frame (a move, a new
// layer, a collider made, a collider switched off, a parent moved) is seen by the next one.
TEST_F(PhysicsTest, EachQueryOfABurstSeesWhatChangedSinceTheLastOne) {
  engine::CircleCollider2D* c = nullptr;
  engine::Rigidbody2D* ball = nullptr;
  engine::GameObject* holder = nullptr;
  Build([&](Scene& s) {
    c = MakeStaticCircle(s, "still", {0.0f, 0.0f}, 0.5f, 11);
    ball = physics_test::MakeBall(s, "ball", {0.0f, 5.0f}, 0.5f, 11);
    holder = s.CreateObject("holder");
  });
  engine.Frame();
  const auto all = ContactFilter2D::Layers(~0u, true);
  const auto at = [&](Vec2 p) { return physics().OverlapPoint(p, all, 4).size(); };
  ASSERT_EQ(at({0.0f, 0.0f}), 1u);
  ASSERT_EQ(at({0.0f, 5.0f}), 1u);

  c->transform().SetPosition(Vec3(3.0f, 0.0f, 0.0f));
  EXPECT_EQ(at({0.0f, 0.0f}), 0u) << "moved away";
  EXPECT_EQ(at({3.0f, 0.0f}), 1u) << "moved here";

  ball->transform().SetPosition(Vec3(-3.0f, 5.0f, 0.0f));
  EXPECT_EQ(physics().Raycast({-6.0f, 5.0f}, {1.0f, 0.0f}, 10.0f, all, 4).size(), 1u) << "a body moved";
  EXPECT_EQ(at({0.0f, 5.0f}), 0u);

  c->gameObject().SetLayer(9);
  EXPECT_EQ(physics().OverlapPoint({3.0f, 0.0f}, ContactFilter2D::Layers(1u << 11, true), 4).size(), 0u) << "re-layered";
  EXPECT_EQ(physics().OverlapPoint({3.0f, 0.0f}, ContactFilter2D::Layers(1u << 9, true), 4).size(), 1u);

  auto* made = holder->AddComponent<engine::CircleCollider2D>();
  made->SetRadius(0.5f);
  EXPECT_EQ(at({0.0f, 0.0f}), 1u) << "a collider made between two queries";

  made->SetEnabled(false);
  EXPECT_EQ(at({0.0f, 0.0f}), 0u) << "a collider switched off";

  made->SetEnabled(true);
  holder->transform().SetPosition(Vec3(0.0f, -3.0f, 0.0f));
  EXPECT_EQ(at({0.0f, 0.0f}), 0u) << "its object moved";
  EXPECT_EQ(at({0.0f, -3.0f}), 1u);
}

// A query-only collider is moved only for the queries that may find it (a board's line handles
// for a touch, not for the collision watch's rays on lines and nodes): steps and queries on other
// layers leave it behind, the next query on its layer finds it where its object is, and one that
// changed layer while left behind joins the stepped world at the next step.
TEST_F(RowTest, AQueryOnlyColliderLeftBehindIsWhereItsObjectIsForTheNextQueryThatMayFindIt) {
  for (int layer = 0; layer < 32; ++layer) physics().SetLayerCollision(3, layer, false);
  ASSERT_TRUE(physics().QueryOnlyLayer(3));
  GameObject* c6 = scene->Find("c6");
  const auto ray = [&](const ContactFilter2D& filter) {
    return Names(physics().Raycast({0.0f, 0.0f}, {1.0f, 0.0f}, 20.0f, filter, 10));
  };
  ASSERT_EQ(ray(kAll), (std::vector<std::string>{"c2", "c6", "c8"}));

  c6->transform().SetPosition(Vec3(10.0f, 0.0f, 0.0f));
  Run(1);
  EXPECT_EQ(ray(kNotLayer3), (std::vector<std::string>{"c2", "t4", "c8"}));
  EXPECT_EQ(ray(kAll), (std::vector<std::string>{"c2", "c8", "c6"}));
  EXPECT_TRUE(physics().OverlapPoint({6.0f, 0.0f}, ContactFilter2D{}, 5).empty());
  EXPECT_EQ(Names(physics().OverlapPoint({10.3f, 0.0f}, ContactFilter2D{}, 5)), (std::vector<std::string>{"c6"}));

  // Moved back and put on a layer that touches bodies, with no query since: a ball stops on it.
  c6->transform().SetPosition(Vec3(6.0f, 0.0f, 0.0f));
  c6->SetLayer(5);
  GameObject* ball = scene->CreateObject("ball");
  ball->SetLayer(1);
  ball->transform().SetPosition(Vec3(6.0f, 3.0f, 0.0f));
  auto* rb = ball->AddComponent<engine::Rigidbody2D>();
  ball->AddComponent<engine::CircleCollider2D>()->SetRadius(0.5f);
  rb->SetVelocity({0.0f, -6.0f});
  Run(60);
  EXPECT_GT(rb->position().y, 0.9f) << "stopped on top of c6";
}

// A collider whose layer touches no layer at all is kept out of the stepped world (its shapes sit
// in a tree of their own) and still answers every query: the same rays and points find the same
// colliders, where its object moves to. Once its layer may touch another again it blocks bodies.
TEST_F(RowTest, ACollidersLayerThatTouchesNothingIsQueriedAsAnyOtherAndBackInTheWorldWhenItMay) {
  const auto ray = [&](const ContactFilter2D& filter) {
    return Names(physics().Raycast({0.0f, 0.0f}, {1.0f, 0.0f}, 20.0f, filter, 10));
  };
  const std::vector<std::string> all = ray(kAll);
  const std::vector<std::string> withTriggers = ray(kWithTriggers);
  ASSERT_EQ(withTriggers, (std::vector<std::string>{"c2", "t4", "c6", "c8"}));
  for (int layer = 0; layer < 32; ++layer) {
    physics().SetLayerCollision(3, layer, false);
    physics().SetLayerCollision(0, layer, false);
  }
  ASSERT_TRUE(physics().QueryOnlyLayer(3));
  ASSERT_TRUE(physics().QueryOnlyLayer(0));
  EXPECT_EQ(ray(kAll), all);
  EXPECT_EQ(ray(kWithTriggers), withTriggers);
  EXPECT_EQ(ray(kNotLayer3), (std::vector<std::string>{"c2", "t4", "c8"}));
  EXPECT_EQ(Names(physics().OverlapPoint({6.2f, 0.0f}, ContactFilter2D{}, 5)), (std::vector<std::string>{"c6"}));
  EXPECT_EQ(Names(physics().OverlapPoint({4.0f, 0.0f}, kWithTriggers, 5)), (std::vector<std::string>{"t4"}));

  // c6 moves past c8 and turns; the rays and points follow it.
  GameObject* c6 = scene->Find("c6");
  c6->transform().SetPosition(Vec3(10.0f, 0.0f, 0.0f));
  c6->transform().SetRotation(glm::angleAxis(0.5f, Vec3(0.0f, 0.0f, 1.0f)));
  const std::vector<RaycastHit2D> hits = physics().Raycast({0.0f, 0.0f}, {1.0f, 0.0f}, 20.0f, kAll, 10);
  ASSERT_EQ(Names(hits), (std::vector<std::string>{"c2", "c8", "c6"}));
  EXPECT_NEAR(hits[2].point.x, 9.5f, 1e-4f);
  EXPECT_TRUE(physics().OverlapPoint({6.0f, 0.0f}, ContactFilter2D{}, 5).empty());
  EXPECT_EQ(Names(physics().OverlapPoint({10.3f, 0.0f}, ContactFilter2D{}, 5)), (std::vector<std::string>{"c6"}));

  // A ball on layer 1 rolled at c6: through it while layer 3 touches nothing, stopped once it may.
  const auto rollAtC6 = [&] {
    GameObject* ball = scene->CreateObject("ball");
    ball->SetLayer(1);
    ball->transform().SetPosition(Vec3(10.0f, 3.0f, 0.0f));
    auto* rb = ball->AddComponent<engine::Rigidbody2D>();
    ball->AddComponent<engine::CircleCollider2D>()->SetRadius(0.5f);
    rb->SetVelocity({0.0f, -6.0f});
    Run(60);
    const float y = rb->position().y;
    engine::Destroy(ball);
    Run(1);
    return y;
  };
  EXPECT_LT(rollAtC6(), -1.0f) << "through";
  physics().SetLayerCollision(3, 1, true);
  EXPECT_FALSE(physics().QueryOnlyLayer(3));
  EXPECT_GT(rollAtC6(), 0.9f) << "stopped on top of c6";
  EXPECT_EQ(ray(kAll), (std::vector<std::string>{"c2", "c8", "c6"}));
  // And out again when its object goes to a layer that touches nothing.
  c6->SetLayer(0);
  EXPECT_LT(rollAtC6(), -1.0f) << "through again";
  EXPECT_EQ(ray(kAll), (std::vector<std::string>{"c2", "c8", "c6"}));
}

}  // namespace
