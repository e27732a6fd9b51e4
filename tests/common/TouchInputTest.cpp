// The real COMP_TouchInput2D in a headless scene with an overlay camera and a main camera, fed by
// scripted input: which object a touch reaches, and the events it turns into.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "common/abstracts/ABS_InteractiveGameObject3D.h"
#include "common/components/COMP_TouchInput2D.h"
#include "common/interfaces/ICameraView.h"
#include "common/interfaces/IZoomableView.h"
#include "engine/Engine.h"
#include "engine/Scene.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/platform/ScriptedInput.h"
#include "engine/render/Camera.h"
#include "engine/render/ClipArea2D.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/support/Headless.h"

namespace {

// Inside touchable classes the getter InteractionType() hides the enumeration's name.
using Type = common::InteractionType;
using engine::Vec2;
using engine::Vec3;

// The null backend's screen is 1280 x 720 and both cameras show 10 units of height: 72 px a unit.
constexpr float kPixelsPerUnit = 72.0f;
// Half of 1280 x 720, the pixel under which each camera shows its own x and y.
const Vec2 kCentre(640.0f, 360.0f);
// A screen pixel `units` world units right of the centre.
Vec2 Right(float units) { return kCentre + Vec2(units * kPixelsPerUnit, 0.0f); }

class OverlayView : public engine::Behaviour, public common::ICameraView {
 public:
  // Set by the scene builder once the component exists; the view only hands it on.
  engine::Ref<engine::Camera> camera;
  engine::Camera* ViewCamera() const override { return camera.get(); }
};

// Stands in for the main view: records the pinch zoom it is asked for.
class MainView : public engine::Behaviour, public common::IZoomableView {
 public:
  engine::Ref<engine::Camera> camera;
  // One entry per call, zeros included, so the list also tells in how many frames a pinch was
  // reported.
  std::vector<float> zooms;
  engine::Camera* ViewCamera() const override { return camera.get(); }
  void ZoomByGesture(float distanceChange) override { zooms.push_back(distanceChange); }
};

// A touchable object that records its interaction type and touch phase after every frame's input.
class Recorder : public common::ABS_InteractiveGameObject3D {
 public:
  std::vector<Type> types;  // index = frame number
  std::vector<engine::TouchPhase> phases;
  void LateUpdate() override {
    // Growing to the frame number plus one makes the last entry this frame's. Frames passed
    // without a recording are filled with NONE, so indices stay equal to frame numbers even if the
    // recorder was made late.
    types.resize(static_cast<std::size_t>(time().frameCount) + 1, Type::NONE);
    types.back() = InteractionType();
    // Canceled marks a frame without a touch; it is overwritten below when there is one.
    phases.resize(types.size(), engine::TouchPhase::Canceled);
    if (touchA()) phases.back() = touchA()->Phase();
  }
  // Throws for a frame not recorded yet, so a test must run to that frame before asking for it.
  Type At(int frame) const { return types.at(static_cast<std::size_t>(frame)); }
  bool Ever(Type t) const {
    for (Type x : types)
      if (x == t) return true;
    return false;
  }
  // Gives -1 if the type never came up, which fails the lower bounds the tests set on the result.
  int First(Type t) const {
    for (std::size_t i = 0; i < types.size(); ++i)
      if (types[i] == t) return static_cast<int>(i);
    return -1;
  }
};

class TouchInputTest : public support::HeadlessTest {
 protected:
  // The tests fill the script before they build the scene, as its events are tied to absolute
  // frame numbers.
  void SetUp() override {
    script = &Script();
  }

  // Overlay: a button at the centre and a plate without listener 6 units left. Board, seen through
  // the main camera 20 units to the right: a node right under the button, a node hidden by the
  // plate, and a node over a line handle 6 units right of the centre.
  void Build() {
    engine.LoadSceneNow("touch", [this](engine::Scene& s) {
      auto makeCamera = [&](const char* name, float x) {
        engine::GameObject* go = s.CreateObject(name);
        go->transform().SetPosition(Vec3(x, 0.0f, -10.0f));
        auto* cam = go->AddComponent<engine::Camera>();
        cam->SetOrthographicSize(5.0f);
        return cam;
      };
      engine::Camera* overlayCam = makeCamera("OverlayCamera", 0.0f);
      // The overlay camera shows layer 8 alone, so the board's layers 9 and 10 are left to the
      // main camera.
      overlayCam->SetCullingMask(1u << 8);
      // Standing at x = 20, this camera puts world x = 20 at the screen's centre, where the
      // overlay camera shows x = 0. One finger can thus lie over objects of both.
      engine::Camera* mainCam = makeCamera("MainCamera", 20.0f);
      overlay = overlayCam->gameObject().AddComponent<OverlayView>();
      overlay->camera = overlayCam;
      main = mainCam->gameObject().AddComponent<MainView>();
      main->camera = mainCam;

      // A radius of 1 unit is 72 px on screen, so the moves of up to 60 px in these tests stay on
      // the object they started on. Without a listener there is a collider but no recorder, and
      // the result is null.
      auto touchable = [&](const char* name, int layer, Vec2 at, bool listens) -> Recorder* {
        engine::GameObject* go = s.CreateObject(name);
        go->SetLayer(layer);
        go->transform().SetPosition(Vec3(at, 0.0f));
        go->AddComponent<engine::CircleCollider2D>()->SetRadius(1.0f);
        return listens ? go->AddComponent<Recorder>() : nullptr;
      };
      button = touchable("Button", 8, Vec2(0.0f, 0.0f), true);
      touchable("Plate", 8, Vec2(-6.0f, 0.0f), false);
      underButton = touchable("NodeUnderButton", 9, Vec2(20.0f, 0.0f), true);
      // x = 14 is 6 units left of the main camera, the same pixel as the plate at -6 in the
      // overlay.
      hidden = touchable("NodeUnderPlate", 9, Vec2(14.0f, 0.0f), true);
      // Handle and node share one place and differ in layer, 10 against 9, so the layer can decide
      // between them.
      handle = touchable("LineHandle", 10, Vec2(26.0f, 0.0f), true);
      node = touchable("Node", 9, Vec2(26.0f, 0.0f), true);

      auto* in = s.CreateObject("TouchInput")->AddComponent<common::COMP_TouchInput2D>();
      in->View2D = main;
      in->View2DOverlay = overlay;
      in->OverlayCameraLayerMasks = {1u << 8};
      in->MainCameraLayerMasks = {1u << 9, 1u << 10};
    });
  }
  // Counts to an absolute frame, the same numbering the script and the recorders use; it does
  // nothing if that frame has been reached.
  void RunTo(int frame) {
    while (engine.time().frameCount < frame) engine.Frame();
  }

  engine::ScriptedInput* script = nullptr;
  OverlayView* overlay = nullptr;
  MainView* main = nullptr;
  // The recorders belong to the scene. Once an object is removed its plain pointer must not be
  // used again, which is why the removal test keeps a Ref.
  Recorder* button = nullptr;
  Recorder* underButton = nullptr;
  Recorder* hidden = nullptr;
  Recorder* handle = nullptr;
  Recorder* node = nullptr;
};

TEST_F(TouchInputTest, QuickTapGivesSelectThenTapThenNone) {
  // Three frames, 0.05 s, and 3 px are both too little for a hold, so the lift makes it a tap.
  script->Down(2, 0, kCentre).Move(3, 0, kCentre + Vec2(3.0f, 0.0f)).Up(5, 0, kCentre + Vec2(3.0f, 0.0f));
  Build();
  RunTo(8);
  EXPECT_EQ(button->At(1), Type::NONE);
  EXPECT_EQ(button->At(2), Type::SELECT);
  EXPECT_EQ(button->At(4), Type::SELECT);
  EXPECT_EQ(button->At(5), Type::TAP);
  EXPECT_EQ(button->At(6), Type::NONE) << "the reset comes one frame after the lift";
  EXPECT_FALSE(button->Ever(Type::HOLD));
}

TEST_F(TouchInputTest, StillTouchBecomesAHoldAfterTwoTenthsOfASecond) {
  script->Down(2, 0, kCentre).Up(30, 0, kCentre);
  Build();
  RunTo(31);
  EXPECT_EQ(button->At(13), Type::SELECT) << "11 frames = 0.183 s";
  // 0.2 s are 12 frames, so the hold is due in frame 2 + 12 = 14. One more frame is allowed
  // because the summed frame times may fall just short.
  const int hold = button->First(Type::HOLD);
  EXPECT_GE(hold, 14);
  EXPECT_LE(hold, 15);
  EXPECT_EQ(button->At(29), Type::HOLD);
  EXPECT_EQ(button->At(30), Type::SLOWTAP);
  EXPECT_EQ(button->At(31), Type::NONE);
}

TEST_F(TouchInputTest, TwelvePixelMoveHoldsAtOnceThenDrags) {
  // The 12 px move comes one frame after the press, far before 0.2 s, so only the distance can
  // cause the hold. The next move, of 2 px, turns it into a drag.
  script->Down(2, 0, kCentre).Move(3, 0, kCentre + Vec2(12.0f, 0.0f)).Move(4, 0, kCentre + Vec2(14.0f, 0.0f));
  script->Up(6, 0, kCentre + Vec2(14.0f, 0.0f));
  Build();
  RunTo(7);
  EXPECT_EQ(button->At(2), Type::SELECT);
  EXPECT_EQ(button->At(3), Type::HOLD);
  // No event is scripted for this frame: a drag goes on while the finger rests.
  EXPECT_EQ(button->At(4), Type::DRAG);
  EXPECT_EQ(button->At(5), Type::DRAG);
  EXPECT_EQ(button->At(6), Type::DROP);
  EXPECT_EQ(button->At(7), Type::NONE);
}

TEST_F(TouchInputTest, OverlayHitsHideTheBoardAndOneCameraPicksTheLowestLayer) {
  // On the button; on the listener-less plate; on the node over the handle; then on empty space.
  script->Down(2, 0, kCentre).Up(3, 0, kCentre);
  // The plate has no listener, yet its hit in the overlay must keep the touch from the node behind
  // it.
  script->Down(5, 0, Right(-6.0f)).Up(6, 0, Right(-6.0f));
  script->Down(8, 0, Right(6.0f)).Up(9, 0, Right(6.0f));
  // 3 units right is x = 3 in the overlay and x = 23 on the board, between the circles around 20
  // and 26, so nothing is hit.
  script->Down(11, 0, Right(3.0f)).Up(12, 0, Right(3.0f));
  Build();
  RunTo(13);
  EXPECT_EQ(button->At(3), Type::TAP);
  EXPECT_EQ(node->At(9), Type::TAP);
  for (const Recorder* r : {underButton, hidden, handle}) {
    EXPECT_FALSE(r->Ever(Type::SELECT)) << r->gameObject().name();
    // Beyond never being selected, these objects must not have been handed a touch record.
    EXPECT_FALSE(r->touchA().has_value()) << r->gameObject().name();
  }
  EXPECT_EQ(button->First(Type::SELECT), 2) << "touched once";
  EXPECT_EQ(node->First(Type::SELECT), 8);
}

TEST_F(TouchInputTest, PinchZoomsByTheDistanceChangeAndItsLastFingerReachesNothing) {
  script->Down(2, 0, kCentre);                            // a single touch on the button first
  script->Down(4, 1, kCentre + Vec2(200.0f, 0.0f));       // second finger: reset, pinch of 200 px
  script->Move(5, 1, kCentre + Vec2(250.0f, 0.0f));       // +50
  script->Move(6, 0, kCentre + Vec2(-40.0f, 0.0f));       // +40
  script->Up(8, 1, kCentre + Vec2(250.0f, 0.0f));
  // At 60 px from the centre the remaining finger is still within the button's 72 px, so it is not
  // for lack of a hit that the button stays at NONE.
  script->Move(12, 0, kCentre + Vec2(-60.0f, 0.0f));
  script->Up(40, 0, kCentre + Vec2(-60.0f, 0.0f));
  Build();
  RunTo(41);
  EXPECT_EQ(button->At(3), Type::SELECT);
  EXPECT_EQ(button->At(4), Type::NONE);
  // Frames 4 to 8, one entry each: 0 at the start with 200 px, 250 - 200 = 50, then 290 - 250 = 40
  // as the first finger moves away, 0 at rest, and 0 in the frame of the lift, which still counts
  // as part of the pinch.
  EXPECT_EQ(main->zooms, (std::vector<float>{0.0f, 50.0f, 40.0f, 0.0f, 0.0f}));
  for (int f = 4; f <= 41; ++f) ASSERT_EQ(button->At(f), Type::NONE) << "frame " << f;
}

TEST_F(TouchInputTest, ThreeFingersChangeNothing) {
  script->Down(2, 0, kCentre);
  // Both extra fingers come down in one frame and lift in one frame. At no time are there exactly
  // two, which would start a pinch.
  script->Down(3, 1, Right(3.0f)).Down(3, 2, Right(4.0f));
  script->Move(5, 1, Right(4.0f)).Move(6, 2, Right(-4.0f));
  script->Up(21, 1, Right(4.0f)).Up(21, 2, Right(-4.0f));
  script->Up(25, 0, kCentre);
  Build();
  RunTo(25);
  // The hold would be due around frame 14, but with three fingers down the state stays frozen at
  // SELECT, up to and including the frame in which two of them lift.
  for (int f = 2; f <= 21; ++f) ASSERT_EQ(button->At(f), Type::SELECT) << "frame " << f;
  EXPECT_TRUE(main->zooms.empty());
  // Counted from frame 2, 20 frames or 0.33 s have passed, so the hold comes in the first frame
  // with a single finger.
  EXPECT_EQ(button->At(22), Type::HOLD) << "the single touch carries on with its old start time";
  EXPECT_EQ(button->At(25), Type::SLOWTAP);
}

TEST_F(TouchInputTest, DesktopMousePressMakesMovedSamplesSoAStillPressHolds) {
  // Without touch support the input is read from the mouse, and the timing must come out as for a
  // finger.
  script->SetTouchSupported(false);
  script->MouseDown(2, 0, kCentre).MouseUp(30, 0, kCentre);
  Build();
  RunTo(31);
  EXPECT_EQ(button->At(2), Type::SELECT);
  EXPECT_EQ(button->phases.at(2), engine::TouchPhase::Began);
  const int hold = button->First(Type::HOLD);
  EXPECT_GE(hold, 14);
  EXPECT_LE(hold, 15);
  // The mouse never moved, yet every held frame is a Moved sample.
  for (int f = hold; f < 30; ++f) ASSERT_EQ(button->phases.at(static_cast<std::size_t>(f)), engine::TouchPhase::Moved) << f;
  EXPECT_EQ(button->At(30), Type::SLOWTAP);
  EXPECT_EQ(button->phases.at(30), engine::TouchPhase::Ended);
  EXPECT_EQ(button->At(31), Type::NONE);
}

TEST_F(TouchInputTest, ATouchedObjectDestroyedWhileHeldDropsOutAndTheNextTouchReachesWhatLayBelow) {
  // The move and the lift are scripted for after the removal, and 30 px still lies over the node
  // below, so that node could wrongly pick up the rest of the touch.
  script->Down(2, 0, kCentre).Move(20, 0, kCentre + Vec2(30.0f, 0.0f)).Up(24, 0, kCentre + Vec2(30.0f, 0.0f));
  script->Down(27, 0, kCentre).Up(28, 0, kCentre);
  Build();
  RunTo(10);
  ASSERT_EQ(button->At(10), Type::SELECT);
  // The Ref is taken before the removal, since it turns false when the object is destroyed and so
  // can prove that it is gone.
  engine::Ref<Recorder> gone = button;
  button->Remove();
  RunTo(26);
  EXPECT_FALSE(gone);
  EXPECT_FALSE(underButton->Ever(Type::SELECT)) << "the rest of the first touch reaches nobody";
  RunTo(29);
  EXPECT_EQ(underButton->At(28), Type::TAP);
}

// Several touchable objects under one finger on the overlay camera: which one the touch reaches.
class TouchTargetTest : public support::HeadlessTest {
 protected:
  struct Target {
    const char* name;
    float z = 0.0f;
    // None differs from order 0: it leaves the object without a renderer, and so without a place
    // of its own in the drawing order.
    std::optional<int> order;  // sorting order of a renderer on the object; none: no renderer
    engine::Transform* parent = nullptr;
    int layer = 8;
    bool touchable = true;  // a collider and a listener
  };

  void SetUp() override {
    script = &Script();
  }

  engine::GameObject* Add(engine::Scene& s, const Target& t) {
    engine::GameObject* go = s.CreateObject(t.name, t.parent);
    go->SetLayer(t.layer);
    // Set in world space after parenting, so every target lies under the same pixel whatever its
    // parent.
    go->transform().SetPosition(Vec3(0.0f, 0.0f, t.z));
    // Independent of `touchable`, so titles and labels are drawn without being able to take the
    // touch.
    if (t.order) go->AddComponent<engine::SpriteRenderer>()->SetSortingOrder(*t.order);
    if (t.touchable) {
      go->AddComponent<engine::CircleCollider2D>()->SetRadius(1.0f);
      recorders.push_back(go->AddComponent<Recorder>());
    }
    return go;
  }

  // Builds the scene with `arrange`, taps the centre of the screen and names who got the tap.
  std::string Tapped(const std::function<void(engine::Scene&)>& arrange, int maxHits = 3) {
    // Drops the recorders of the previous case, since one test taps many scenes in a row.
    recorders.clear();
    engine.LoadSceneNow("targets", [&](engine::Scene& s) {
      engine::GameObject* cameraObject = s.CreateObject("OverlayCamera");
      cameraObject->transform().SetPosition(Vec3(0.0f, 0.0f, -10.0f));
      auto* camera = cameraObject->AddComponent<engine::Camera>();
      camera->SetOrthographicSize(5.0f);
      auto* view = cameraObject->AddComponent<OverlayView>();
      view->camera = camera;
      arrange(s);
      auto* in = s.CreateObject("TouchInput")->AddComponent<common::COMP_TouchInput2D>();
      in->View2DOverlay = view;
      // Both layers belong to the overlay camera, so the choice by layer happens within one
      // camera; no main view is set.
      in->OverlayCameraLayerMasks = {1u << 8, 1u << 9};
      in->MaxRaycastHits = maxHits;
    });
    // The frame count runs on from case to case, so the script is set relative to it. Of the three
    // frames run, the first is idle, the second presses and the third lifts, which is when TAP is
    // recorded.
    const int start = engine.time().frameCount + 2;
    script->Down(start, 0, kCentre).Up(start + 1, 0, kCentre);
    for (int i = 0; i < 3; ++i) engine.Frame();
    std::string who;
    for (const engine::Ref<Recorder>& r : recorders) {
      // Names are joined with a plus sign, so a tap that reached two objects gives \"a+b\" and
      // fails the comparison instead of passing by the first match.
      if (r && r->Ever(Type::TAP)) who += (who.empty() ? "" : "+") + r->gameObject().name();
    }
    return who.empty() ? "nobody" : who;
  }

  engine::ScriptedInput* script = nullptr;
  std::vector<engine::Ref<Recorder>> recorders;
};

struct TargetCase {
  const char* name;
  std::function<void(engine::Scene&)> arrange;
  const char* expected;
  int maxHits = 3;
};

TEST_F(TouchTargetTest, TheTargetIsNearestThenDrawnOnTopThenLaterMadeWhateverTheTreeOrder) {
  const TargetCase cases[] = {
      {"nearer wins though drawn below and made first",
       [&](engine::Scene& s) {
         // The camera stands at z = -10, so z = -1 is 9 units away and z = 0 is 10.
         Add(s, {.name = "near", .z = -1.0f, .order = 0});
         Add(s, {.name = "far", .z = 0.0f, .order = 5});
       },
       "near"},
      {"at equal z the higher order wins though made first",
       [&](engine::Scene& s) {
         Add(s, {.name = "top", .order = 3});
         Add(s, {.name = "below", .order = 1});
       },
       "top"},
      {"at equal z and order the later made wins",
       [&](engine::Scene& s) {
         Add(s, {.name = "first", .order = 0});
         Add(s, {.name = "second", .order = 0});
       },
       "second"},
      {"a list without a renderer lies under its card, even with titles drawn above the cards",
       [&](engine::Scene& s) {
         // The list has no order of its own. Were it ranked by the highest renderer below it, the
         // title's 5 would put it above the card's 2 and the list would take the tap.
         engine::GameObject* list = Add(s, {.name = "list"});
         Add(s, {.name = "title", .order = 5, .parent = &list->transform(), .touchable = false});
         Add(s, {.name = "card", .order = 2, .parent = &list->transform()});
       },
       "card"},
      {"a dialog button over its plate, its label drawn above both",
       [&](engine::Scene& s) {
         // The label has the highest order but no collider, so the button with order 2 wins over
         // the plate with order 1.
         engine::GameObject* plate = Add(s, {.name = "plate", .order = 1});
         engine::GameObject* button = Add(s, {.name = "button", .order = 2, .parent = &plate->transform()});
         Add(s, {.name = "label", .order = 3, .parent = &button->transform(), .touchable = false});
       },
       "button"},
      {"more hits than the limit: the nearest, made last, is not cut off",
       [&](engine::Scene& s) {
         // Five hits against a limit of 3. Cutting the list before sorting by distance could lose
         // the last one made.
         for (const char* name : {"a", "b", "c", "d"}) Add(s, {.name = name, .order = 0});
         Add(s, {.name = "nearest", .z = -1.0f, .order = 0});
       },
       "nearest"},
      {"the lowest layer still wins over a nearer target",
       [&](engine::Scene& s) {
         // The board is nearer by one unit, but layer 8 comes before layer 9, so distance decides
         // only within a layer.
         Add(s, {.name = "board", .z = -1.0f, .order = 0, .layer = 9});
         Add(s, {.name = "overlay", .order = 0, .layer = 8});
       },
       "overlay"},
      {"a card scrolled out of its list's clip area is not touched: the list is",
       [&](engine::Scene& s) {
         engine::GameObject* list = Add(s, {.name = "list"});
         // The area starts at y = 0.5 and the tap lands at y = 0. The clip takes away the card's
         // hit there but not that of the list which carries the area.
         list->AddComponent<engine::ClipArea2D>()->SetRect({-3.0f, 0.5f, 6.0f, 2.0f});
         Add(s, {.name = "card", .order = 2, .parent = &list->transform()});
       },
       "list"},
      {"inside the clip area the card is touched",
       [&](engine::Scene& s) {
         engine::GameObject* list = Add(s, {.name = "list"});
         // Starting at y = -0.5 the same area now takes in the tap at y = 0.
         list->AddComponent<engine::ClipArea2D>()->SetRect({-3.0f, -0.5f, 6.0f, 2.0f});
         Add(s, {.name = "card", .order = 2, .parent = &list->transform()});
       },
       "card"},
      {"a hidden card under a window that cannot be touched leaves nothing to touch",
       [&](engine::Scene& s) {
         // The area starts at (1, 1), away from the tap, and the window has no collider to catch
         // it instead.
         engine::GameObject* window = Add(s, {.name = "window", .touchable = false});
         window->AddComponent<engine::ClipArea2D>()->SetRect({1.0f, 1.0f, 2.0f, 2.0f});
         Add(s, {.name = "card", .order = 2, .parent = &window->transform()});
       },
       "nobody"},
  };
  // Each case loads a scene of its own, and its name goes into the failure message.
  for (const TargetCase& c : cases) EXPECT_EQ(Tapped(c.arrange, c.maxHits), c.expected) << c.name;
}

}  // namespace
