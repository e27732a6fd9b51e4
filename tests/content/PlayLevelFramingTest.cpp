// The board camera of the play scene at every window shape the game ships for, on the smallest and
// the largest shipped level: at the start zoom the whole solution shows inside the window and clear
// of the interface's buttons, and so does every node once the start scatter has come to rest (a
// node under a hint button was out of reach: a tap there reaches the button).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "common/components/COMP_Button.h"
#include "common/components/COMP_View2D.h"
#include "common/components/COMP_View2DOverlay.h"
#include "common/constants/Enums.h"
#include "content/GameSceneFixture.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderBackend.h"
#include "game/components/GCOMP_Node.h"
#include "game/scenes/SCRIPT_PlayLevel.h"
#include "game/shared/Methods.h"
#include "game/shared/Session.h"

namespace {

constexpr int kPlayLevel = static_cast<int>(common::GameScenes::SCN_PlayLevel);
constexpr int kDevelopmentToolsChapter = 1000;
// Frames for the scattered nodes to come to rest, well past the scatter's own time.
constexpr int kScatterFrames = 400;
// Pixels a node keeps from the window's edges.
constexpr float kMarginPixels = 2.0f;

struct Shape {
  int width, height;
};
constexpr Shape kShapes[] = {{480, 1120}, {600, 1400}, {720, 1280},  {768, 1024},  {640, 480},  {800, 600},
                             {1024, 768}, {1280, 720}, {1920, 1080}, {2560, 1080}, {3440, 1440}};

void PrintTo(const Shape& shape, std::ostream* os) { *os << shape.width << "x" << shape.height; }

struct Rect {
  float left, bottom, right, top;
  bool Overlaps(const Rect& o) const { return left < o.right && o.left < right && bottom < o.top && o.bottom < top; }
};

std::ostream& operator<<(std::ostream& os, const Rect& r) {
  return os << "x " << r.left << " to " << r.right << ", y " << r.bottom << " to " << r.top;
}

class PlayLevelFraming : public contenttest::GameSceneTest, public ::testing::WithParamInterface<Shape> {
 protected:
  PlayLevelFraming() : GameSceneTest(DevLog::Off) {}

  // The shipped levels with nodes whose solution reaches least and farthest from the centre.
  static std::vector<std::pair<int, int>> SmallestAndLargest() {
    const std::vector<std::pair<int, int>> levels = contenttest::ShippedLevelsByReach(kDevelopmentToolsChapter);
    return {levels.front(), levels.back()};
  }

  // The screen rectangles (pixels) of the interface's buttons, hidden ones too (they come back where
  // they were); dialog buttons excepted: a dialog sits over the board on purpose, and leaves.
  std::vector<std::pair<std::string, Rect>> Buttons(const engine::Camera& overlay) const {
    std::vector<std::pair<std::string, Rect>> rects;
    for (common::COMP_Button* button : engine.activeScene()->FindObjectsOfType<common::COMP_Button>(true)) {
      if (button->IsDialogButton || button->gameObject().name().find('/') != std::string::npos) continue;
      const engine::Vec3 centre = button->transform().position();
      const engine::Vec3 half = button->transform().lossyScale() * 0.5f;
      const engine::Vec3 a = overlay.WorldToScreenPoint(centre - half);
      const engine::Vec3 b = overlay.WorldToScreenPoint(centre + half);
      rects.push_back({button->gameObject().name(), {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)}});
    }
    return rects;
  }

  // The screen rectangle (pixels) of a node one unit across at world point (x, y).
  static Rect NodeRect(const engine::Camera& board, float x, float y) {
    const engine::Vec3 a = board.WorldToScreenPoint(engine::Vec3(x - 0.5f, y - 0.5f, 0.0f));
    const engine::Vec3 b = board.WorldToScreenPoint(engine::Vec3(x + 0.5f, y + 0.5f, 0.0f));
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
  }

  // The faults of the node rectangles: out of the window, or under a button.
  static std::vector<std::string> Faults(const std::vector<std::pair<std::string, Rect>>& nodes,
                                         const std::vector<std::pair<std::string, Rect>>& buttons, Shape shape) {
    std::vector<std::string> faults;
    for (const auto& [node, r] : nodes) {
      std::ostringstream line;
      if (!(r.left >= kMarginPixels && r.bottom >= kMarginPixels && r.right <= shape.width - kMarginPixels &&
            r.top <= shape.height - kMarginPixels)) {
        line << node << " (" << r << ") out of the window\n";
      }
      for (const auto& [button, b] : buttons) {
        if (r.Overlaps(b)) line << node << " (" << r << ") under " << button << " (" << b << ")\n";
      }
      if (!line.str().empty()) faults.push_back(line.str());
    }
    return faults;
  }
  // Each node rectangle inside the window and clear of every button.
  static void ExpectClear(const std::vector<std::pair<std::string, Rect>>& nodes,
                          const std::vector<std::pair<std::string, Rect>>& buttons, Shape shape) {
    for (const std::string& fault : Faults(nodes, buttons, shape)) ADD_FAILURE() << fault;
  }
};

TEST_P(PlayLevelFraming, TheSolutionAndTheScatteredNodesShowInsideTheWindowClearOfEveryButton) {
  const Shape shape = GetParam();
  ASSERT_TRUE(LoadGame());
  // The scatter draws from the run's generator: a few of its seeds.
  for (const std::uint64_t seed : {1u, 2u, 7u, 9u}) {
    for (const auto& [c, l] : SmallestAndLargest()) {
      SCOPED_TRACE("chapter " + std::to_string(c) + " level " + std::to_string(l) + " at " + std::to_string(shape.width) + "x" +
                   std::to_string(shape.height) + ", seed " + std::to_string(seed));
      engine.renderer().Resize(shape.width, shape.height);
      game::Session::dto_Progress.Profile->ShowTutorial = false;
      game::Session::dto_Chapter = game::Methods::GetChapter(game::Session::dto_Game, c);
      game::Session::dto_Level = game::Methods::GetLevel(game::Session::dto_Chapter, l);
      engine.random().Seed(seed);
      ASSERT_TRUE(game::Session::dto_Level && engine.LoadSceneNow(kPlayLevel));
      Frames(3);
      auto* view = engine.activeScene()->FindObjectOfType<common::COMP_View2D>();
      auto* overlay = engine.activeScene()->FindObjectOfType<common::COMP_View2DOverlay>();
      ASSERT_TRUE(view != nullptr && overlay != nullptr);
      const engine::Camera& board = *view->MainCamera;
      const std::vector<std::pair<std::string, Rect>> buttons = Buttons(*overlay->OverlayCamera);
      ASSERT_GE(buttons.size(), 10u) << "exit, quick save, tutorial, six hint buttons and the check button";

      std::vector<std::pair<std::string, Rect>> solution;
      for (const game::DTO_Node& node : game::Session::dto_Level->Nodes) {
        solution.emplace_back("the solution's node " + std::to_string(node.id), NodeRect(board, node.PosX, node.PosY));
      }
      ExpectClear(solution, buttons, shape);

      Frames(kScatterFrames);
      std::vector<std::pair<std::string, Rect>> scattered;
      for (const game::GCOMP_Node* node : engine.activeScene()->FindObjectsOfType<game::GCOMP_Node>()) {
        if (node->gameObject().name().rfind("Node ", 0) != 0) continue;
        const engine::Vec3 p = node->transform().position();
        scattered.emplace_back(node->gameObject().name() + " after the scatter", NodeRect(board, p.x, p.y));
      }
      EXPECT_EQ(scattered.size(), game::Session::dto_Level->Nodes.size());
      ExpectClear(scattered, buttons, shape);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(EveryShape, PlayLevelFraming, ::testing::ValuesIn(kShapes), [](const ::testing::TestParamInfo<Shape>& info) {
  return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
});

}  // namespace
