// The interface's arrangements by screen shape: which one holds for an aspect, and that a new
// screen while the scene is open pins the anchors and moves the objects of the one that holds.
#include <gtest/gtest.h>

#include "SceneUiFixture.h"
#include "common/components/COMP_Container.h"
#include "common/components/COMP_ShapeLayout.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderBackend.h"

namespace {

using common::COMP_ShapeLayout;
using common::ContainerAlignment;
using engine::Vec2;
using engine::Vec3;

class ShapeLayout : public uitest::UiTest {};

// Each case builds the layout directly, without a scene, because choosing an arrangement needs
// only the start values and the aspect.
TEST_F(ShapeLayout, TheArrangementWithTheLargestStartUpToTheAspectHolds) {
  struct Case {
    std::vector<float> starts;
    float aspect;
    int expected;
  };
  // A start equal to the aspect already counts, so 1.0 picks index 1 while 0.999 stays at 0. The
  // starts need no sorting: for {1.0, 0.0, 0.6} an aspect of 0.7 reaches 0.0 and 0.6, and the
  // larger gives index 2. With {1.0, 2.0} nothing reaches down to 0.5 and index 0 holds; an empty
  // list gives -1.
  for (const Case& c : {Case{{0.0f, 1.0f}, 0.5f, 0}, Case{{0.0f, 1.0f}, 0.999f, 0}, Case{{0.0f, 1.0f}, 1.0f, 1},
                        Case{{0.0f, 1.0f}, 3.0f, 1}, Case{{1.0f, 0.0f, 0.6f}, 0.7f, 2}, Case{{1.0f, 0.0f, 0.6f}, 0.5f, 1},
                        Case{{1.0f, 2.0f}, 0.5f, 0}, Case{{}, 1.0f, -1}}) {
    COMP_ShapeLayout layout;
    for (float from : c.starts) layout.Arrangements.push_back({.fromAspect = from});
    EXPECT_EQ(layout.ArrangementFor(c.aspect), c.expected) << "aspect " << c.aspect;
  }
}

TEST_F(ShapeLayout, ANewScreenPinsTheAnchorsAndMovesTheObjectsOfItsShape) {
  engine::Ref<engine::Camera> camera;
  engine::Ref<common::COMP_Container> anchor;
  engine::Ref<common::COMP_Container> other;
  engine::Ref<COMP_ShapeLayout> layout;
  engine::Ref<engine::Transform> item;
  eng.renderer().Resize(1280, 720);
  eng.LoadSceneNow("shapes", [&](engine::Scene& s) {
    camera = s.CreateObject("Overlay Camera")->AddComponent<engine::Camera>();
    camera->SetOrthographicSize(5.0f);
    layout = s.CreateObject("Shapes")->AddComponent<COMP_ShapeLayout>();
    for (auto* a : {&anchor, &other}) {
      *a = s.CreateObject(a == &anchor ? "Anchor" : "Other")->AddComponent<common::COMP_Container>();
      (*a)->SizeUnits = common::UnitType::WorldUnits;
    }
    item = &s.CreateObject("Item", &anchor->transform())->transform();
    // The arrangements point at the anchors and the item, so these must exist first. The two
    // differ in alignment, size, offset, item position and parent, so a value left over from the
    // other shape shows up.
    layout->Arrangements = {
        {.fromAspect = 0.0f,
         .anchors = {{.anchor = anchor.get(), .alignment = ContainerAlignment::BottomLeft, .size = {3.0f, 2.0f}, .offset = {0.3f, 0.3f}}},
         .items = {{.item = item.get(), .position = {1.0f, -1.5f, 0.0f}, .parent = &other->transform()}}},
        {.fromAspect = 1.0f,
         .anchors = {{.anchor = anchor.get(), .alignment = ContainerAlignment::TopRight, .size = {2.0f, 3.0f}, .offset = {-0.3f, -0.3f}}},
         .items = {{.item = item.get(), .position = {0.5f, -0.5f, 0.0f}, .parent = &anchor->transform()}}}};
  });
  // All three get the camera before any Setup runs, since their placing depends on the view it
  // shows.
  for (auto* o : std::initializer_list<common::ABS_BasicGameObject3D*>{layout.get(), anchor.get(), other.get()}) o->SetInputCamera(camera);
  layout->Setup();
  anchor->Setup();
  other->Setup();
  // The layout goes before the anchor, so that the anchor is placed from the alignment, size and
  // offset of the new shape.
  const auto relayout = [&](int width, int height) {
    eng.renderer().Resize(width, height);
    layout->Relayout();
    anchor->Relayout();
  };
  struct Case {
    int width, height;
    // World position of the container's top left corner, which is where its transform sits. Wide:
    // the right edge at 8.889 less 0.3 and the width 2 gives x = 6.589, and 5 - 0.3 gives y = 4.7.
    // Tall: x = -2.5125, and the bottom edge at -4.7 plus the height 2 gives y = -2.7.
    Vec2 anchorTopLeft;
    Vec2 itemLocal;
  };
  // 16:9 is 17.78 units wide, 9:16 5.625 units.
  for (const Case& c : {Case{1280, 720, {8.889f - 0.3f - 2.0f, 4.7f}, {0.5f, -0.5f}},
                        Case{720, 1280, {-2.8125f + 0.3f, -4.7f + 2.0f}, {1.0f, -1.5f}},
                        Case{1280, 720, {8.889f - 0.3f - 2.0f, 4.7f}, {0.5f, -0.5f}}}) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    // The last case repeats the first, so the way back from tall to wide is checked too.
    relayout(c.width, c.height);
    const Vec3 p = anchor->transform().position();
    EXPECT_NEAR(p.x, c.anchorTopLeft.x, 1e-3f);
    EXPECT_NEAR(p.y, c.anchorTopLeft.y, 1e-3f);
    const bool tall = c.width < c.height;
    EXPECT_EQ(item->parent(), tall ? &other->transform() : &anchor->transform());
    // The position is local to the parent that now holds, so the move must not keep the item's old
    // world position.
    EXPECT_EQ(Vec2(item->localPosition()), c.itemLocal);
  }
}

}  // namespace
