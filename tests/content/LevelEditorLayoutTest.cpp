// The level editor at the window shapes of a desktop and a laptop, played by name: each new node
// takes its own free spot near the board's centre (a drag by its name then grabs that node, not the
// one on top of a pile), and the status line keeps inside the window when an export names its
// files, in the three languages.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "common/components/COMP_TextLabel.h"
#include "common/constants/Enums.h"
#include "common/shared/Session.h"
#include "content/GameSceneFixture.h"
#include "content/LayoutFaults.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/platform/ScriptedInput.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/TextMesh.h"
#include "game/components/GCOMP_LevelController.h"
#include "game/components/GCOMP_LevelEditor.h"
#include "game/components/GCOMP_Node.h"
#include "game/scenes/SCRIPT_LevelEditor.h"
#include "game/shared/Session.h"

namespace {

namespace fs = std::filesystem;

constexpr int kLevelEditor = static_cast<int>(common::GameScenes::SCN_LevelEditor);
// Frames between two gestures: a click and its command, or a drag and its settling.
constexpr int kStep = 30;
// A node is one unit across.
constexpr float kNodeSize = 1.0f;

struct Shape {
  int width, height;
};
constexpr Shape kShapes[] = {{640, 480}, {800, 600}, {1024, 768}, {1280, 720}, {1920, 1080}};

std::string ShapeName(Shape shape) { return std::to_string(shape.width) + "x" + std::to_string(shape.height); }

class LevelEditorLayout : public contenttest::GameSceneTest {
 protected:
  LevelEditorLayout() : GameSceneTest(DevLog::Off) {}

  // The editor at the shape in the language, its first frames run.
  game::SCRIPT_LevelEditor* Open(Shape shape, common::Language language) {
    Reset();
    engine.renderer().Resize(shape.width, shape.height);
    if (!LoadGame()) return nullptr;
    game::Session::dto_Progress.Profile->Language = std::string(common::EnumName(language));
    common::Session::GameLanguage = language;
    if (!engine.LoadSceneNow(kLevelEditor)) return nullptr;
    Frames(2);
    return engine.activeScene()->FindObjectOfType<game::SCRIPT_LevelEditor>();
  }
  // Plays replay lines `kStep` frames apart and lets the last one settle.
  void Play(const std::vector<std::string>& lines) {
    std::string text;
    std::int64_t frame = engine.time().frameCount + 1;
    for (const std::string& line : lines) {
      text += std::to_string(frame) + " " + line + "\n";
      frame += kStep;
    }
    engine::ScriptedInput& input = Script();
    std::string error;
    ASSERT_TRUE(input.Parse(text, &error)) << error;
    while (input.pending() > 0) engine.Frame();
    Frames(kStep);
    ASSERT_FALSE(input.failed()) << input.error();
  }
  game::GCOMP_Node* Node(int id) const {
    engine::GameObject* go = engine.activeScene()->Find("Node " + std::to_string(id));
    return go != nullptr ? go->GetComponent<game::GCOMP_Node>() : nullptr;
  }
};

TEST_F(LevelEditorLayout, EachNewNodeTakesItsOwnSpotNearTheCentreWhereADragByNameGrabsIt) {
  constexpr int kNodes = 7;
  for (const Shape shape : kShapes) {
    SCOPED_TRACE(ShapeName(shape));
    game::SCRIPT_LevelEditor* script = Open(shape, common::Language::en);
    ASSERT_NE(script, nullptr);
    std::vector<std::string> taps{"tap BTN_reset"};
    for (int i = 0; i < kNodes; ++i) taps.push_back(i % 2 == 0 ? "tap BTN_addgraynode" : "tap BTN_addblacknode");
    Play(taps);
    const game::GCOMP_LevelController* board = script->LevelEditor->LevelController.get();
    ASSERT_NE(board, nullptr);
    ASSERT_EQ(board->Nodes().size(), static_cast<std::size_t>(kNodes));
    const engine::Vec3 centre = board->transform().position();
    for (int a = 1; a <= kNodes; ++a) {
      ASSERT_NE(Node(a), nullptr);
      const engine::Vec3 p = Node(a)->transform().position();
      // Seven spots of a grid round the centre: none farther than two steps each way.
      EXPECT_LE(std::max(std::abs(p.x - centre.x), std::abs(p.y - centre.y)), 2.0f * 1.5f + 0.01f) << "Node " << a;
      for (int b = a + 1; b <= kNodes; ++b) {
        const engine::Vec3 q = Node(b)->transform().position();
        EXPECT_GE(std::hypot(p.x - q.x, p.y - q.y), kNodeSize + 0.25f) << "Node " << a << " and Node " << b;
      }
    }
    // A drag that ends where it began grabs the node, which the board then holds as selected.
    for (int id = 1; id <= kNodes; ++id) {
      const engine::Vec3 p = Node(id)->transform().position();
      Play({"dragto Node " + std::to_string(id) + " " + std::to_string(p.x) + " " + std::to_string(p.y) + " 5 hold 10"});
      EXPECT_EQ(board->ActiveNode(), Node(id)) << "a drag of Node " << id;
    }
  }
}

TEST_F(LevelEditorLayout, TheStatusLineOfAnExportWrapsInsideTheWindow) {
  // A folder name longer than a 4:3 window is wide, as a player's home folder may well make it.
  const fs::path exports = fs::path(data.path()) / "exports" / "levels made in the editor for the layout test of the status line";
  fs::create_directories(exports);
  struct Language {
    const char* name;
    common::Language id;
  };
  for (const Language language : {Language{"en", common::Language::en}, Language{"es", common::Language::es},
                                  Language{"zh", common::Language::zh}}) {
    for (const Shape shape : kShapes) {
      SCOPED_TRACE(ShapeName(shape) + " in " + language.name);
      game::SCRIPT_LevelEditor* script = Open(shape, language.id);
      ASSERT_NE(script, nullptr);
      game::Session::ExportFolder = exports.string();
      // Two nodes with one line: an export that writes its files and has findings to tell.
      Play({"tap BTN_reset", "tap BTN_addblacknode", "tap BTN_addwhitenode", "tap Node 1", "tap BTN_getcode"});
      const std::string status = script->LBL_Status->text();
      ASSERT_NE(status.find(exports.string()), std::string::npos) << "the status names the files: " << status;
      // What shows is the status, broken into more lines.
      const auto squeezed = [](std::string text) {
        text.erase(std::remove_if(text.begin(), text.end(), [](char c) { return c == ' ' || c == '\n'; }), text.end());
        return text;
      };
      const engine::TextMesh* mesh = script->LBL_Status->TextMesh.get();
      ASSERT_NE(mesh, nullptr);
      EXPECT_EQ(squeezed(mesh->text()), squeezed(status));
      EXPECT_GT(mesh->lineCount(), static_cast<int>(std::count(status.begin(), status.end(), '\n')) + 1);
      const std::vector<std::string> faults = contenttest::LayoutFaults(*engine.activeScene());
      std::string all;
      for (const std::string& f : faults) all += f + "\n";
      EXPECT_TRUE(faults.empty()) << all;
    }
  }
}

}  // namespace
