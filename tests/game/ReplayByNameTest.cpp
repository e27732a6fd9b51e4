// Replays that address objects by name, through the real touch input: a tap on a COMP_Button sends
// its command, and a drag of a board node carries the node along the finger's path.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "BoardFixture.h"
#include "common/abstracts/ABS_GameObjectBase.h"
#include "common/behaviours/BEH_SmoothProperties.h"
#include "common/components/COMP_Button.h"
#include "common/components/COMP_TouchInput2D.h"
#include "common/interfaces/ICameraView.h"
#include "common/interfaces/IZoomableView.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/platform/ScriptedInput.h"

namespace {

using boardtest::BoardFixture;
using boardtest::N;
using engine::Vec2;
using engine::Vec3;
using Type = common::InteractionType;

constexpr int kOverlay = common::LayerIndex(common::Layer::Overlay);

class OverlayView : public engine::Behaviour, public common::ICameraView {
 public:
  engine::Ref<engine::Camera> camera;
  engine::Camera* ViewCamera() const override { return camera.get(); }
};

class MainView : public engine::Behaviour, public common::IZoomableView {
 public:
  engine::Ref<engine::Camera> camera;
  engine::Camera* ViewCamera() const override { return camera.get(); }
  void ZoomByGesture(float) override {}
};

class Listener : public common::ABS_GameObjectBase {
 public:
  std::vector<std::string> received;
  void ReceiveCommand(const std::string& command, const std::vector<std::string>&) override { received.push_back(command); }
};

// The board with the play scene's input around it: an overlay camera far to the right of the board,
// drawn on top, with a check button, and the touch input that asks the overlay first.
class ReplayByNameTest : public BoardFixture {
 protected:
  void SetUp() override {
    script = &Script();
    BoardFixture::SetUp();
  }

  void BuildExtras(engine::Scene& s) override {
    engine::GameObject* overlayObject = s.CreateObject("Overlay Camera");
    overlayObject->transform().SetPosition(Vec3(100.0f, 0.0f, -10.0f));
    auto* overlayCamera = overlayObject->AddComponent<engine::Camera>();
    overlayCamera->SetCullingMask(1u << kOverlay);
    overlayCamera->SetDepth(1.0f);
    auto* overlay = overlayObject->AddComponent<OverlayView>();
    overlay->camera = overlayCamera;
    auto* main = camera->gameObject().AddComponent<MainView>();
    main->camera = camera;

    listener = s.CreateObject("Listener")->AddComponent<Listener>();
    engine::GameObject* go = s.CreateObject("BTN_CheckWin");
    go->SetLayer(kOverlay);
    go->transform().SetPosition(Vec3(103.0f, -2.0f, 0.0f));
    go->AddComponent<engine::BoxCollider2D>()->SetSize(Vec2(2.0f, 1.0f));
    go->AddComponent<common::BEH_SmoothProperties>();
    button = go->AddComponent<common::COMP_Button>();
    button->FaceSpriteRenderer = s.CreateObject("Face", &go->transform())->AddComponent<engine::SpriteRenderer>();
    button->Listener = listener;
    button->Command = "CheckWin";

    auto* touch = s.CreateObject("TouchInput")->AddComponent<common::COMP_TouchInput2D>();
    touch->View2D = main;
    touch->View2DOverlay = overlay;
    touch->OverlayCameraLayerMasks = {1u << kOverlay};
    touch->MainCameraLayerMasks = {1u << boardtest::kNodes, 1u << boardtest::kHandles};
  }

  engine::ScriptedInput* script = nullptr;
  Listener* listener = nullptr;
  common::COMP_Button* button = nullptr;
};

TEST_F(ReplayByNameTest, ATapByNameFiresTheButtonAsATapWithFingerOrMouse) {
  for (const char* touch : {"on", "off"}) {
    SCOPED_TRACE(std::string("touch ") + touch);
    listener->received.clear();
    button->Setup();
    const std::int64_t at = engine.time().frameCount + 2;
    std::string error;
    ASSERT_TRUE(script->Parse(std::to_string(at) + " touch " + touch + "\n" + std::to_string(at) + " tap BTN_CheckWin\n",
                              &error))
        << error;
    std::vector<Type> seen;
    for (int f = 0; f < 10; ++f) {
      engine.Frame();
      seen.push_back(button->InteractionType());
    }
    ASSERT_FALSE(script->failed()) << script->error();
    EXPECT_EQ(listener->received, std::vector<std::string>{"CheckWin"});
    EXPECT_NE(std::find(seen.begin(), seen.end(), Type::TAP), seen.end());
    EXPECT_EQ(std::find(seen.begin(), seen.end(), Type::HOLD), seen.end()) << "a quick tap, not a hold";
    EXPECT_EQ(std::find(seen.begin(), seen.end(), Type::SLOWTAP), seen.end());
  }
}

// A dragged node trails the finger a little and glides on after the lift (its body is steered, not
// placed), so it is checked at the lift: grabbed, carried along the straight path nearly to the end.
TEST_F(ReplayByNameTest, ADragByNameCarriesABoardNodeAlongTheFingersPath) {
  StartStill(boardtest::Level(60.0f, 2.0f, {N(1, game::NodeType::Positive), N(2, game::NodeType::Negative)}));
  Frames(2);
  const Vec2 from(-2.0f, 0.0f);
  const Vec2 to(1.5f, -2.0f);
  Place(1, from.x, from.y);
  Place(2, 3.0f, 3.0f);
  // The names the play scene gives its nodes.
  Node(1)->gameObject().SetName("Node 1");
  Node(2)->gameObject().SetName("Node 2");
  Frames(2);
  constexpr int kSteps = 120;
  const std::int64_t at = engine.time().frameCount + 1;
  std::string error;
  ASSERT_TRUE(script->Parse(std::to_string(at) + " dragto Node 1 1.5 -2 " + std::to_string(kSteps) + "\n", &error)) << error;
  Frames(kSteps + 1);  // up to the frame of the lift
  ASSERT_FALSE(script->failed()) << script->error();
  EXPECT_EQ(board->ActiveNode(), Node(1)) << "the drag grabbed the node";
  const Vec2 path = to - from;
  const Vec2 moved = Pos(1) - from;
  const float along = glm::dot(moved, path) / glm::dot(path, path);
  const float aside = std::fabs(moved.x * path.y - moved.y * path.x) / glm::length(path);
  EXPECT_GT(along, 0.85f) << "carried nearly to the end";
  EXPECT_LT(along, 1.0f);
  EXPECT_LT(aside, 0.05f) << "along the straight path";
  EXPECT_NEAR(Pos(2).x, 3.0f, 1e-3f) << "the other node stays";
  EXPECT_NEAR(Pos(2).y, 3.0f, 1e-3f);
}

}  // namespace
