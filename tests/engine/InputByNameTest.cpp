// Scripted play by object name: which object and camera a name reaches, the finger or mouse gesture
// it becomes, and the stop with a message when the name is unknown, inactive or drawn by no camera.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Scene.h"
#include "engine/Transform.h"
#include "engine/platform/ScriptedInput.h"
#include "engine/render/Camera.h"
#include "tests/support/Headless.h"

namespace {

using engine::ScriptedInput;
using engine::TouchPhase;
using engine::Vec2;
using engine::Vec3;

// The null backend's screen is 1280 x 720 and every camera shows 10 units of height: 72 px a unit.
constexpr float kPx = 72.0f;
constexpr int kOverlayLayer = 8;
constexpr int kNodeLayer = 9;
constexpr int kInvisibleLayer = 31;

// Pixels through a camera's float maths: equal within a thousandth.
::testing::AssertionResult Near(Vec2 actual, Vec2 expected) {
  // Both axes must be within the tolerance. A NaN from the camera maths fails too, as comparisons
  // with NaN are false.
  if (std::fabs(actual.x - expected.x) <= 1e-3f && std::fabs(actual.y - expected.y) <= 1e-3f) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ") is not (" << expected.x << ", "
                                       << expected.y << ")";
}

// A main camera at the origin drawing every layer but the overlay's and the invisible one, an
// overlay camera 100 units to the right drawing only the overlay (and on top), and a third camera
// one unit to the right that draws the nodes on top of both when switched on.
class InputByNameTest : public support::HeadlessTest {
 protected:
  InputByNameTest() {
    script = &Script();
    engine.LoadSceneNow("byname", [this](engine::Scene& s) {
      auto camera = [&](const char* name, float x, std::uint32_t mask, float depth) {
        engine::GameObject* go = s.CreateObject(name);
        go->transform().SetPosition(Vec3(x, 0.0f, -10.0f));
        auto* cam = go->AddComponent<engine::Camera>();
        cam->SetCullingMask(mask);
        cam->SetDepth(depth);
        return cam;
      };
      camera("MainCamera", 0.0f, ~((1u << kOverlayLayer) | (1u << kInvisibleLayer)), 0.0f);
      camera("OverlayCamera", 100.0f, 1u << kOverlayLayer, 1.0f);
      top = camera("TopCamera", 1.0f, 1u << kNodeLayer, 2.0f);
      top->gameObject().SetActive(false);
      auto object = [&](const char* name, int layer, Vec2 at, engine::Transform* parent = nullptr) {
        engine::GameObject* go = s.CreateObject(name, parent);
        go->SetLayer(layer);
        go->transform().SetPosition(Vec3(at, 0.0f));
        return go;
      };
      node = object("Node 3", kNodeLayer, Vec2(2.0f, 1.0f));
      object("BTN_Play", kOverlayLayer, Vec2(101.0f, -1.0f));
      folder = s.CreateObject("Folder");
      object("Hidden", kNodeLayer, Vec2(0.0f, 0.0f), &folder->transform());
      folder->SetActive(false);
      object("Ghost", kInvisibleLayer, Vec2(0.0f, 0.0f));
      object("Twin", kNodeLayer, Vec2(-1.0f, 0.0f))->SetActive(false);
      object("Twin", kNodeLayer, Vec2(1.0f, 0.0f));
    });
  }

  const engine::Input& Step() {
    engine.Frame();
    return engine.input();
  }
  // The phases of finger `id` in the next `frames` frames: B, M, S, E, C or - when absent.
  std::string Phases(int frames, int id = 0) {
    std::string out;
    for (int f = 0; f < frames; ++f) {
      char c = '-';
      for (const auto& t : Step().touches()) {
        // The phase serves as an index, so TouchPhase must keep the values 0 to 4 in the order of
        // these letters. Reordering it would give wrong letters, and a value beyond 5 would read
        // past the string.
        if (t.fingerId == id) c = "BMSEC"[static_cast<int>(t.phase)];
      }
      out += c;
    }
    return out;
  }

  ScriptedInput* script = nullptr;
  engine::Camera* top = nullptr;
  engine::GameObject* node = nullptr;
  engine::GameObject* folder = nullptr;
};

TEST_F(InputByNameTest, ANameIsFoundOnTheScreenOfTheCameraDrawnLastThatDrawsIt) {
  struct Case {
    const char* name;
    bool found;
    Vec2 pixel;
    // For a name that is found this is a note for the failure output; for the others it is the
    // exact message that Locate must write.
    const char* why;
  };
  const Vec2 centre(640.0f, 360.0f);
  const std::vector<Case> cases = {
      {"Node 3", true, centre + Vec2(2.0f * kPx, 1.0f * kPx), ""},
      {"BTN_Play", true, centre + Vec2(1.0f * kPx, -1.0f * kPx), "overlay camera, not the main one"},
      {"Twin", true, centre + Vec2(1.0f * kPx, 0.0f), "the active one of two"},
      {"Nope", false, Vec2(0.0f), "'Nope' is no object in scene byname"},
      {"Node", false, Vec2(0.0f), "'Node' is no object in scene byname"},
      {"Hidden", false, Vec2(0.0f), "'Hidden' is inactive in scene byname"},
      {"Ghost", false, Vec2(0.0f), "'Ghost' is drawn by no camera (layer 31)"},
  };
  for (const Case& c : cases) {
    std::string why;
    const auto at = ScriptedInput::Locate(*engine.activeScene(), c.name, &why);
    // Fatal, because the lines below dereference the optional. "Node" is among the misses although
    // "Node 3" exists: a name has to match whole, not as a prefix.
    ASSERT_EQ(at.has_value(), c.found) << c.name << ": " << why;
    if (c.found) {
      EXPECT_EQ(at->object->name(), c.name);
      EXPECT_TRUE(Near(at->pixel, c.pixel)) << c.name << ": " << c.why;
    } else {
      EXPECT_EQ(why, c.why) << c.name;
    }
  }
  // A camera on top of the others that draws the nodes takes them over; the overlay keeps its own.
  top->gameObject().SetActive(true);
  // No frame runs in between: Locate reads the scene as it stands. Node 3 at x = 2 is one unit
  // right of the top camera at x = 1, so it is at pixel x 712 instead of the 784 seen from the
  // main camera.
  EXPECT_TRUE(Near(ScriptedInput::Locate(*engine.activeScene(), "Node 3")->pixel, centre + Vec2(1.0f * kPx, 1.0f * kPx)));
  EXPECT_EQ(ScriptedInput::Locate(*engine.activeScene(), "BTN_Play")->camera->gameObject().name(), "OverlayCamera");
  top->SetEnabled(false);
  EXPECT_EQ(ScriptedInput::Locate(*engine.activeScene(), "Node 3")->camera->gameObject().name(), "MainCamera");
}

TEST_F(InputByNameTest, ATapIsAQuickFingerDownAndUpOnTheObject) {
  script->Tap(2, "Node 3");
  EXPECT_EQ(Phases(1), "-");
  const engine::Input& down = Step();
  EXPECT_TRUE(down.touchSupported()) << "a script with name verbs reports a touch screen";
  ASSERT_EQ(down.touchCount(), 1);
  EXPECT_TRUE(Near(down.GetTouch(0).position, Vec2(640.0f + 2.0f * kPx, 360.0f + kPx)));
  // The tap spans three frames: down in frame 2, still held in 3, lifted in 4, and no touch in 5.
  EXPECT_EQ(Phases(3), "SE-");
  EXPECT_EQ(script->pending(), 0u);
  EXPECT_FALSE(script->failed());
}

class InputByNameDragTest : public support::HeadlessTest {};

TEST_F(InputByNameDragTest, ADragMovesInEqualStepsRestsForItsHoldThenLiftsAtItsTarget) {
  const Vec2 start(640.0f + 2.0f * kPx, 360.0f + kPx);
  struct Case {
    const char* line;
    Vec2 target;
    int hold;
  };
  const std::vector<Case> cases = {
      {"2 drag Node 3 884 432 4", Vec2(884.0f, 432.0f), 0},
      // World (6, -1) through the main camera that draws the node.
      {"2 dragto Node 3 6 -1 4", Vec2(640.0f + 6.0f * kPx, 360.0f - kPx), 0},
      {"2 drag Node 3 884 432 4 hold 3", Vec2(884.0f, 432.0f), 3},
      {"2 dragto Node 3 6 -1 4 hold 1", Vec2(640.0f + 6.0f * kPx, 360.0f - kPx), 1},
      {"2 drag Node 3 884 432 4 hold 0", Vec2(884.0f, 432.0f), 0},
      // A name may hold the word: only a next-to-last "hold" starts the ending.
      {"2 drag Node hold 884 432 4 hold 2", Vec2(884.0f, 432.0f), 2},
  };
  constexpr int kFrames = 12;
  for (const Case& c : cases) {
    // Each case counts its frames from the first.
    const auto fresh = FreshEngine();
    engine::Engine& eng = *fresh;
    ScriptedInput& s = Script(eng);
    std::string error;
    ASSERT_TRUE(s.Parse(c.line, &error)) << error;
    eng.LoadSceneNow("drag", [](engine::Scene& scene) {
      scene.CreateObject("Camera")->AddComponent<engine::Camera>()->transform().SetPosition(Vec3(0.0f, 0.0f, -10.0f));
      for (const char* name : {"Node 3", "Node hold"}) {
        engine::GameObject* go = scene.CreateObject(name);
        go->SetLayer(kNodeLayer);
        go->transform().SetPosition(Vec3(2.0f, 1.0f, 0.0f));
      }
    });
    std::string phases;
    std::vector<Vec2> positions;
    for (int f = 1; f <= kFrames; ++f) {
      eng.Frame();
      const auto& touches = eng.input().touches();
      phases += touches.empty() ? '-' : "BMSEC"[static_cast<int>(touches[0].phase)];
      if (!touches.empty()) positions.push_back(touches[0].position);
    }
    // Down in frame 2, four moves, the finger resting (stationary) through its hold, then the lift.
    std::string expected = "-BMMMM" + std::string(static_cast<std::size_t>(c.hold), 'S') + "E";
    expected.resize(kFrames, '-');
    EXPECT_EQ(phases, expected) << c.line;
    ASSERT_EQ(positions.size(), static_cast<std::size_t>(6 + c.hold)) << c.line;
    for (int k = 0; k <= 4; ++k) {
      const Vec2 step = start + (c.target - start) * (static_cast<float>(k) / 4.0f);
      EXPECT_TRUE(Near(positions[static_cast<std::size_t>(k)], step)) << c.line << " step " << k;
    }
    for (std::size_t k = 5; k < positions.size(); ++k) {
      EXPECT_TRUE(Near(positions[k], c.target)) << c.line << ": rests and lifts where it ended, frame " << k + 2;
    }
    EXPECT_EQ(s.pending(), 0u) << c.line;
  }
}

TEST_F(InputByNameTest, WithoutTouchSupportTheGestureIsTheLeftMouseButton) {
  std::string error;
  ASSERT_TRUE(script->Parse("1 touch off\n2 tap BTN_Play\n6 drag Node 3 800 400 2\n", &error)) << error;
  std::string buttons;
  std::vector<Vec2> mouse;
  for (int f = 1; f <= 10; ++f) {
    const engine::Input& in = Step();
    EXPECT_EQ(in.touchCount(), 0) << "frame " << f;
    // The press and release checks come before the held one, since a button may also read as held
    // in the frame it goes down.
    buttons += in.GetMouseButtonDown(0) ? 'D' : (in.GetMouseButtonUp(0) ? 'U' : (in.GetMouseButton(0) ? 'h' : '.'));
    mouse.push_back(in.mousePosition());
  }
  // Touch is switched off in frame 1. The tap covers frames 2 to 4; the drag is pressed in 6,
  // takes its two steps in 7 and 8 and is released in 9. mouse[k] belongs to frame k + 1.
  EXPECT_EQ(buttons, ".DhU.DhhU.");
  EXPECT_TRUE(Near(mouse[1], Vec2(640.0f + kPx, 360.0f - kPx))) << "the button through the overlay camera";
  EXPECT_TRUE(Near(mouse[5], Vec2(640.0f + 2.0f * kPx, 360.0f + kPx)));
  EXPECT_EQ(mouse[8], Vec2(800.0f, 400.0f));
}

TEST_F(InputByNameTest, ANameGestureTakesTheLowestFreeFinger) {
  // Finger 0 goes down in frame 1 and is never lifted, so the two taps of frame 2 get fingers 1
  // and 2, in the order they were written.
  script->Down(1, 0, Vec2(10.0f, 10.0f)).Tap(2, "Node 3").Tap(2, "BTN_Play");
  Step();
  const engine::Input& in = Step();
  ASSERT_EQ(in.touchCount(), 3);
  EXPECT_EQ(in.GetTouch(1).fingerId, 1);
  EXPECT_EQ(in.GetTouch(2).fingerId, 2);
  EXPECT_TRUE(Near(in.GetTouch(2).position, Vec2(640.0f + kPx, 360.0f - kPx)));
  // Once its tap has lifted, the id is free again.
  script->Tap(5, "Node 3");
  Step();
  Step();
  // The taps of frame 2 lift in frame 4, so finger 1 is free by frame 5 while finger 0 is still
  // held.
  EXPECT_EQ(Phases(1, 1), "B");
}

TEST_F(InputByNameTest, TheNameIsLookedUpAtItsOwnFrame) {
  script->Tap(3, "Hidden").Tap(3, "Node 3");
  Step();
  folder->SetActive(true);                              // active by the tap's frame
  // A lookup at the time of writing would have failed on Hidden and put Node 3 at (784, 432).
  // Looked up in frame 3, they are at (640, 360) and (568, 216).
  node->transform().SetPosition(Vec3(-1.0f, -2.0f, 0.0f));  // moved after the tap was written
  Step();
  const engine::Input& in = Step();
  ASSERT_FALSE(script->failed()) << script->error();
  ASSERT_EQ(in.touchCount(), 2);
  EXPECT_TRUE(Near(in.GetTouch(0).position, Vec2(640.0f, 360.0f)));
  EXPECT_TRUE(Near(in.GetTouch(1).position, Vec2(640.0f - kPx, 360.0f - 2.0f * kPx)));
}

class InputByNameStopTest : public support::HeadlessTest {};

TEST_F(InputByNameStopTest, AMissingNameStopsTheRunWithTheObjectAndTheFrame) {
  struct Case {
    std::string name;
    std::string error;
  };
  const std::vector<Case> cases = {
      {"Nope", "frame 3: 'Nope' is no object in scene byname"},
      {"Hidden", "frame 3: 'Hidden' is inactive in scene byname"},
      {"Ghost", "frame 3: 'Ghost' is drawn by no camera (layer 31)"},
      // A runaway name is quoted short.
      {std::string(5000, 'N'), "frame 3: '" + std::string(200, 'N') + "...' (5000 bytes) is no object in scene byname"},
  };
  for (const Case& c : cases) {
    // Each case counts its frames from the first.
    const auto fresh = FreshEngine();
    engine::Engine& eng = *fresh;
    ScriptedInput& s = Script(eng);
    s.Tap(3, c.name).Down(3, 5, Vec2(1.0f, 1.0f)).Down(4, 6, Vec2(1.0f, 1.0f));
    eng.LoadSceneNow("byname", [](engine::Scene& scene) {
      scene.CreateObject("Camera")->AddComponent<engine::Camera>()->SetCullingMask(~(1u << kInvisibleLayer));
      engine::GameObject* folderObject = scene.CreateObject("Folder");
      scene.CreateObject("Hidden", &folderObject->transform());
      folderObject->SetActive(false);
      scene.CreateObject("Ghost")->SetLayer(kInvisibleLayer);
    });
    eng.Run(10);
    EXPECT_TRUE(s.failed()) << c.name;
    EXPECT_EQ(s.error(), c.error);
    EXPECT_TRUE(eng.quitRequested()) << c.name;
    EXPECT_EQ(eng.time().frameCount, 3) << c.name << ": the run ends in the failing frame";
    EXPECT_EQ(eng.input().touchCount(), 0) << c.name << ": nothing after the failure is delivered";
  }
}

}  // namespace
