// The level editor in a portrait window, played by name through the real scene: the toolbar folds
// behind its group tabs along the bottom edge, a tab opens its group at full size with the others put
// away, every tool of the open group is a touch target inside the window that a tap by its name
// reaches, and the board's centre stands in the middle of the room between the top row and the
// toolbar, where a new node keeps clear of every group. Built tall, and made tall from a landscape
// window while open, through four portrait shapes (9:21 the narrowest) and back, where the column
// stands as built.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "common/abstracts/ABS_GameObjectBase.h"
#include "common/components/COMP_Button.h"
#include "common/components/COMP_Dropdown.h"
#include "common/components/COMP_DropdownOption.h"
#include "common/constants/Enums.h"
#include "common/shared/Session.h"
#include "content/GameSceneFixture.h"
#include "content/LayoutFaults.h"
#include "content/OverlayBoxes.h"
#include "content/Theme.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/platform/ScriptedInput.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderBackend.h"
#include "game/shared/Session.h"

namespace {

using contenttest::Box;

constexpr int kLevelEditor = static_cast<int>(common::GameScenes::SCN_LevelEditor);
// Frames between two gestures: a tap and its command (after the click), or a new window's layout.
constexpr int kStep = 30;
// A box may miss a size or a limit by this much (overlay units, rounding).
constexpr float kSlack = 0.002f;

struct Shape {
  int width, height;
  // The new nodes that the room above the toolbar holds side by side (a grid of 1.5 units): three
  // where it is wider than four units, the centre alone at 9:21.
  int roomNodes = 1;
};
constexpr Shape kPortraits[] = {{720, 1280, 3}, {768, 1024, 3}, {600, 1400, 1}, {480, 1120, 1}};
std::string ShapeName(Shape shape) { return std::to_string(shape.width) + "x" + std::to_string(shape.height); }

// Each group's tab and tools, in the tabs' order.
struct Group {
  const char* tab;
  std::vector<const char*> tools;
};
const std::vector<Group> kGroups = {
    {"BTN_boardtools", {"DDL_Angle", "DDL_Length", "BTN_reset"}},
    {"BTN_addtools", {"BTN_addwhitenode", "BTN_addblacknode", "BTN_addgraynode"}},
    {"BTN_nodetools",
     {"BTN_removenode", "BTN_togglestatic", "BTN_clearconstraints", "BTN_freezeposx", "BTN_copyposx", "BTN_pasteposx",
      "BTN_freezeposy", "BTN_copyposy", "BTN_pasteposy"}},
    {"BTN_exporttools", {"BTN_open", "BTN_getcode"}},
};
// What stands at the top, above the board.
constexpr const char* kTopRow[] = {"BTN_openexitdialog", "BTN_undo", "BTN_redo", "LBL_Title"};

// Hears the commands of a tool while the test holds it.
class Recorder : public common::ABS_GameObjectBase {
 public:
  std::vector<std::string> commands;
  void ReceiveCommand(const std::string& command, const std::vector<std::string>&) override { commands.push_back(command); }
};

class LevelEditorPortrait : public contenttest::GameSceneTest {
 protected:
  LevelEditorPortrait() : GameSceneTest(DevLog::Off) {}

  bool Open(Shape shape) {
    Reset();
    engine.renderer().Resize(shape.width, shape.height);
    if (!StartUp()) return false;
    game::Session::dto_Progress.Profile->Language = "en";
    common::Session::GameLanguage = common::Language::en;
    if (!engine.LoadSceneNow(kLevelEditor)) return false;
    Frames(60);
    return engine.activeSceneIndex() == kLevelEditor;
  }
  void Play(const std::string& line) {
    std::string error;
    engine::ScriptedInput& input = Script();
    ASSERT_TRUE(input.Parse(std::to_string(engine.time().frameCount + 1) + " " + line + "\n", &error)) << error;
    while (input.pending() > 0) engine.Frame();
    Frames(kStep);
    ASSERT_FALSE(input.failed()) << line << ": " << input.error();
  }
  // The active object called `name`, or nullptr.
  engine::GameObject* Shown(const std::string& name) const {
    engine::GameObject* go = engine.activeScene()->Find(name);
    return go != nullptr && go->activeInHierarchy() ? go : nullptr;
  }
  std::optional<Box> TouchBoxOf(const std::string& name) const {
    const engine::GameObject* go = Shown(name);
    return go != nullptr ? contenttest::TouchBox(*go) : std::nullopt;
  }
  // The board's centre and a node of the board on the overlay (overlay units), through the board camera.
  engine::Vec2 OnOverlay(engine::Vec3 world) const {
    const engine::Camera& board = *engine.activeScene()->Find("Main Camera")->GetComponent<engine::Camera>();
    const engine::Vec3 c = board.transform().position();
    const float k = content::theme::kOverlayCameraSize / board.orthographicSize();
    return {(world.x - c.x) * k, (world.y - c.y) * k};
  }
  float BoardCameraSize() const {
    return engine.activeScene()->Find("Main Camera")->GetComponent<engine::Camera>()->orthographicSize();
  }

  // The checks of a portrait window: each tab opens its group alone, and each tool of it is a touch
  // target inside the safe margin that a tap by its name reaches; the board's centre in the middle
  // of the room the top row and the tallest group leave, and a node there clear of every group.
  void CheckPortrait(int roomNodes) {
    const Box screen = contenttest::OverlayScreen(*engine.activeScene());
    const Box safe{screen.left + contenttest::kSafeMargin, screen.bottom + contenttest::kSafeMargin,
                   screen.right - contenttest::kSafeMargin, screen.top - contenttest::kSafeMargin};
    const auto isTouchTarget = [&](const std::string& name) {
      const std::optional<Box> box = TouchBoxOf(name);
      ASSERT_TRUE(box.has_value()) << name << " does not show";
      EXPECT_GE(box->right - box->left, content::theme::kButtonSize - kSlack) << name << " " << *box;
      EXPECT_GE(box->Height(), content::theme::kButtonSize - kSlack) << name << " " << *box;
      EXPECT_TRUE(contenttest::Inside(*box, safe)) << name << " " << *box << " outside " << safe;
    };
    // The room above the toolbar: its top is the top row's lowest edge, its bottom the tallest group's top.
    float freeTop = screen.top;
    for (const char* name : kTopRow) {
      const engine::GameObject* go = Shown(name);
      ASSERT_NE(go, nullptr) << name;
      const std::optional<Box> box = contenttest::TouchBox(*go) ? contenttest::TouchBox(*go) : contenttest::DrawnBox(*go);
      ASSERT_TRUE(box.has_value()) << name;
      freeTop = std::min(freeTop, box->bottom);
    }
    float freeBottom = screen.bottom;
    auto* recorder = engine.activeScene()->CreateObject("Recorder")->AddComponent<Recorder>();
    for (std::size_t g = 0; g < kGroups.size(); ++g) {
      SCOPED_TRACE(kGroups[g].tab);
      isTouchTarget(kGroups[g].tab);
      Play(std::string("tap ") + kGroups[g].tab);
      for (std::size_t other = 0; other < kGroups.size(); ++other) {
        isTouchTarget(kGroups[other].tab);
        for (const char* tool : kGroups[other].tools) {
          if (other != g) {
            EXPECT_EQ(Shown(tool), nullptr) << tool << " shows with another group open";
          }
        }
      }
      for (const char* tool : kGroups[g].tools) {
        SCOPED_TRACE(tool);
        isTouchTarget(tool);
        if (const std::optional<Box> box = TouchBoxOf(tool)) freeBottom = std::max(freeBottom, box->top);
        engine::GameObject* go = Shown(tool);
        ASSERT_NE(go, nullptr);
        if (auto* dropdown = go->GetComponent<common::COMP_Dropdown>()) {
          Play(std::string("tap ") + tool);
          EXPECT_TRUE(dropdown->IsOpen()) << "a tap on " << tool << " opens it";
          dropdown->Close();
          continue;
        }
        auto* button = go->GetComponent<common::COMP_Button>();
        ASSERT_NE(button, nullptr);
        const engine::Ref<common::ABS_GameObjectBase> listener = button->Listener;
        button->Listener = recorder;
        recorder->commands.clear();
        Play(std::string("tap ") + tool);
        button->Listener = listener;
        EXPECT_EQ(recorder->commands, std::vector<std::string>{button->Command}) << "a tap on " << tool;
      }
      for (const std::string& fault : contenttest::LayoutFaults(*engine.activeScene())) ADD_FAILURE() << fault;
    }
    engine::Destroy(&recorder->gameObject());
    // The board's centre in the middle of the room, which holds a node at the usual size at least.
    const engine::Vec2 centre = OnOverlay(engine::Vec3(0.0f));
    EXPECT_NEAR(centre.x, 0.0f, 0.01f);
    EXPECT_NEAR(centre.y, (freeTop + freeBottom) / 2.0f, 0.1f) << "the room runs from " << freeBottom << " to " << freeTop;
    EXPECT_GE(BoardCameraSize(), content::theme::kBoardCameraSize - kSlack);
    // The first new nodes stand there, as many as it holds, clear of every group whichever is open.
    for (int id = 1; id <= roomNodes; ++id) {
      if (Shown("Node " + std::to_string(id)) != nullptr) continue;
      Play("tap BTN_addtools");
      Play("tap BTN_addgraynode");
    }
    std::vector<std::pair<std::string, Box>> nodes;
    for (int id = 1; id <= roomNodes; ++id) {
      const std::string name = "Node " + std::to_string(id);
      const engine::GameObject* node = Shown(name);
      ASSERT_NE(node, nullptr) << name;
      const engine::Vec2 at = OnOverlay(node->transform().position());
      const float radius = 0.5f * content::theme::kOverlayCameraSize / BoardCameraSize();
      nodes.emplace_back(name, Box{at.x - radius, at.y - radius, at.x + radius, at.y + radius});
      EXPECT_TRUE(contenttest::Inside(nodes.back().second, Box{safe.left, freeBottom, safe.right, freeTop})) << name << " " << nodes.back().second;
    }
    for (const Group& group : kGroups) {
      Play(std::string("tap ") + group.tab);
      for (const Group& any : kGroups) {
        for (const char* tool : any.tools) {
          const std::optional<Box> box = TouchBoxOf(tool);
          for (const auto& [name, nodeBox] : nodes) {
            if (box) {
              EXPECT_FALSE(box->Overlaps(nodeBox)) << tool << " over " << name;
            }
          }
        }
      }
    }
    // More new nodes than the room holds, with the node group open: the board is framed again so
    // that every node still shows whole in the room, none under a tool.
    Play("tap BTN_addtools");
    const int more = roomNodes + 3;
    for (int id = roomNodes + 1; id <= more; ++id) Play("tap BTN_addgraynode");
    for (int id = 1; id <= more; ++id) {
      const std::string name = "Node " + std::to_string(id);
      const engine::GameObject* node = Shown(name);
      ASSERT_NE(node, nullptr) << name;
      const engine::Vec2 at = OnOverlay(node->transform().position());
      const float radius = 0.5f * content::theme::kOverlayCameraSize / BoardCameraSize();
      const Box nodeBox{at.x - radius, at.y - radius, at.x + radius, at.y + radius};
      EXPECT_TRUE(contenttest::Inside(nodeBox, Box{safe.left, freeBottom, safe.right, freeTop})) << name << " " << nodeBox << " of " << more;
      for (const Group& any : kGroups) {
        for (const char* tool : any.tools) {
          if (const std::optional<Box> box = TouchBoxOf(tool)) {
            EXPECT_FALSE(box->Overlaps(nodeBox)) << tool << " over " << name;
          }
        }
      }
    }
  }
};

TEST_F(LevelEditorPortrait, BuiltTallEveryGroupOpensAtTouchSizeAndTheBoardStandsInTheRoomAboveIt) {
  for (const Shape shape : kPortraits) {
    SCOPED_TRACE(ShapeName(shape));
    ASSERT_TRUE(Open(shape));
    Play("tap BTN_reset");
    CheckPortrait(shape.roomNodes);
    // An export's report over the board: on its plate, inside the safe margin, over the open group.
    // A node joined to the first makes a level that the list of exported levels shows.
    Play("tap BTN_addtools");
    Play("tap BTN_addblacknode");
    Play("tap Node 1");
    Play("tap BTN_exporttools");
    Play("tap BTN_getcode");
    const Box screen = contenttest::OverlayScreen(*engine.activeScene());
    const Box safe{screen.left + contenttest::kSafeMargin, screen.bottom + contenttest::kSafeMargin,
                   screen.right - contenttest::kSafeMargin, screen.top - contenttest::kSafeMargin};
    const engine::GameObject* plate = Shown("Status Plate");
    ASSERT_NE(plate, nullptr);
    const std::optional<Box> plateBox = contenttest::DrawnBox(*plate);
    const std::optional<Box> text = contenttest::DrawnBox(*Shown("LBL_Status"));
    ASSERT_TRUE(plateBox && text);
    EXPECT_GT(text->Height(), 1.0f) << "the report runs to several lines";
    EXPECT_TRUE(contenttest::Inside(*text, *plateBox)) << *text << " off " << *plateBox;
    EXPECT_TRUE(contenttest::Inside(*plateBox, safe)) << *plateBox;
    for (const char* tool : {"BTN_open", "BTN_getcode"}) EXPECT_GT(plateBox->bottom, TouchBoxOf(tool)->top) << tool;
    for (const std::string& fault : contenttest::LayoutFaults(*engine.activeScene())) ADD_FAILURE() << fault;
    // The exported levels' list, opened from the top: inside the window too.
    Play("tap BTN_open");
    auto* list = Shown("DDL_open")->GetComponent<common::COMP_Dropdown>();
    ASSERT_TRUE(list->IsOpen());
    ASSERT_NE(list->Row(0), nullptr);
    const std::optional<Box> row = contenttest::TouchBox(list->Row(0)->gameObject());
    ASSERT_TRUE(row.has_value());
    EXPECT_TRUE(contenttest::Inside(*row, safe)) << *row << " outside " << safe;
    list->Close();
  }
}

TEST_F(LevelEditorPortrait, MadeTallWhileOpenTheToolbarFoldsAndBackInTheLandscapeWindowStandsAsBuilt) {
  ASSERT_TRUE(Open({1280, 720}));
  Play("tap BTN_reset");
  // The column as built: every tool shows, no tab does.
  std::map<std::string, Box> built;
  for (const Group& group : kGroups) {
    EXPECT_EQ(Shown(group.tab), nullptr) << group.tab;
    for (const char* tool : group.tools) {
      const std::optional<Box> box = TouchBoxOf(tool);
      ASSERT_TRUE(box.has_value()) << tool;
      built[tool] = *box;
    }
  }
  const float builtSize = BoardCameraSize();
  const engine::Vec2 builtCentre = OnOverlay(engine::Vec3(0.0f));
  for (const Shape shape : kPortraits) {
    SCOPED_TRACE("made " + ShapeName(shape));
    Play("resize " + std::to_string(shape.width) + " " + std::to_string(shape.height));
    CheckPortrait(shape.roomNodes);
  }
  Play("resize 1280 720");
  for (const Group& group : kGroups) {
    EXPECT_EQ(Shown(group.tab), nullptr) << group.tab;
    for (const char* tool : group.tools) {
      const std::optional<Box> box = TouchBoxOf(tool);
      ASSERT_TRUE(box.has_value()) << tool << " is back";
      const Box& was = built[tool];
      EXPECT_NEAR(box->left, was.left, kSlack) << tool;
      EXPECT_NEAR(box->right, was.right, kSlack) << tool;
      EXPECT_NEAR(box->bottom, was.bottom, kSlack) << tool;
      EXPECT_NEAR(box->top, was.top, kSlack) << tool;
    }
  }
  EXPECT_EQ(BoardCameraSize(), builtSize);
  const engine::Vec2 centre = OnOverlay(engine::Vec3(0.0f));
  EXPECT_NEAR(centre.x, builtCentre.x, kSlack);
  EXPECT_NEAR(centre.y, builtCentre.y, kSlack);
  for (const std::string& fault : contenttest::LayoutFaults(*engine.activeScene())) ADD_FAILURE() << fault;
}

}  // namespace
