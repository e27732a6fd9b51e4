// A small level played through scripted touches only: the real touch input finds the nodes through
// the board camera, a drag grabs a node, two taps join it to its neighbours, a second drag pulls
// them along their rigid lines, and the win check answers Win.
#include <memory>

#include "common/components/COMP_TouchInput2D.h"
#include "common/interfaces/IZoomableView.h"
#include "engine/platform/ScriptedInput.h"
#include "tests/game/BoardFixture.h"

namespace boardtest {
namespace {

constexpr NodeType P = NodeType::Positive;

// The main view as the touch input needs it: the board camera, no zoom.
class BoardView : public engine::Behaviour, public common::IZoomableView {
 public:
  engine::Camera* camera = nullptr;
  engine::Camera* ViewCamera() const override { return camera; }
  void ZoomByGesture(float) override {}
};

class PlayLevelTest : public BoardFixture {
 protected:
  void SetUp() override {
    script = &Script();
    BoardFixture::SetUp();
  }
  void BuildExtras(engine::Scene& s) override {
    auto* view = camera->gameObject().AddComponent<BoardView>();
    view->camera = camera;
    auto* input = s.CreateObject("TouchInput")->AddComponent<common::COMP_TouchInput2D>();
    input->View2D = view;
    input->MainCameraLayerMasks = {1u << kNodes, 1u << kHandles};
  }

  engine::Vec2 Screen(engine::Vec2 world) const {
    return engine::Vec2(camera->WorldToScreenPoint(engine::Vec3(world, 0.0f)));
  }
  std::int64_t Now() { return engine.time().frameCount; }

  /// Touches the node, waits for the hold, drags the finger to `to` in `steps` frames, keeps it
  /// there a while and lifts it.
  void Drag(int id, engine::Vec2 to, int steps) {
    const engine::Vec2 from = Screen(Pos(id));
    const engine::Vec2 target = Screen(to);
    std::int64_t f = Now() + 1;
    script->Down(f, 0, from);
    for (int i = 1; i <= steps; ++i) script->Move(f + i, 0, from + (target - from) * (static_cast<float>(i) / steps));
    script->Up(f + steps + 30, 0, target);
    Frames(steps + 32);
  }
  /// Down and up on the node in two frames: a tap.
  void TapNode(int id) {
    const engine::Vec2 at = Screen(Pos(id));
    script->Down(Now() + 1, 0, at).Up(Now() + 2, 0, at);
    Frames(3);
  }
  float LengthError(int a, int b) const {
    return std::fabs(glm::length(Pos(a) - Pos(b)) - LineBetween(a, b)->Joint()->distance());
  }

  engine::ScriptedInput* script = nullptr;
};

TEST_F(PlayLevelTest, DragTapTapThenTheBoardIsWon) {
  // Node 1 must be joined to 2 and 3: a fan of two lines that can never cross.
  Start(Level(60, 2, {N(1, P, {2, 3}), N(2, P, {1}), N(3, P, {1})}));
  Frames(60);  // the stack scatters and settles

  Drag(1, engine::Vec2(-2.0f, 1.0f), 20);
  EXPECT_EQ(board->ActiveNode(), Node(1));
  EXPECT_LT(glm::length(Pos(1) - engine::Vec2(-2.0f, 1.0f)), 0.25f) << "the grabbed node follows the finger";
  EXPECT_TRUE(board->ConnectionLines().empty());

  TapNode(2);
  TapNode(3);
  ASSERT_EQ(board->ConnectionLines().size(), 2u);
  EXPECT_EQ(board->ActiveNode(), Node(1)) << "the first node stays selected";
  EXPECT_EQ(board->ConnectionsAvailableInLevel(), 0);

  // Dragging the hub pulls both neighbours through their rigid lines.
  Frames(60);
  const engine::Vec2 neighboursBefore = (Pos(2) + Pos(3)) * 0.5f;
  Drag(1, engine::Vec2(2.0f, -1.0f), 30);
  EXPECT_LT(glm::length(Pos(1) - engine::Vec2(2.0f, -1.0f)), 0.25f);
  EXPECT_GT(glm::length((Pos(2) + Pos(3)) * 0.5f - neighboursBefore), 1.0f);
  EXPECT_LT(LengthError(1, 2), 0.025f);
  EXPECT_LT(LengthError(1, 3), 0.025f);

  int frames = 0;
  while (board->CheckWin() != game::CheckWinResponse::Win && frames < 120) {
    engine.Frame();
    ++frames;
  }
  EXPECT_EQ(board->CheckWin(), game::CheckWinResponse::Win);
}

}  // namespace
}  // namespace boardtest
