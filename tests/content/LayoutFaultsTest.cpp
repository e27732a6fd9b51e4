// The layout checker of the layout test on the welcome scene, which lays out right at 1280x720, with
// one fault made at a time: each is found and names its objects, and what the checker lets pass
// (a button's own caption over it, buttons behind an open dialog) stays unreported.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "common/components/COMP_Button.h"
#include "common/components/COMP_SceneController.h"
#include "common/constants/Enums.h"
#include "content/GameSceneFixture.h"
#include "content/LayoutFaults.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/TextMesh.h"

namespace {

constexpr int kWelcome = static_cast<int>(common::GameScenes::SCN_Welcome);
constexpr int kSettleFrames = 60;

// Every check starts from Welcome(), which builds the scene afresh; a test then spoils it through
// Object() and reads the checker's lines through Joined().
class LayoutFaultsCheck : public contenttest::GameSceneTest {
 protected:
  LayoutFaultsCheck() : GameSceneTest(DevLog::Off) {}

  // The window is sized before the scene loads, so the layout is built for 1280x720. EXPECT_
  // stands here because gtest's ASSERT_ macros need a function returning void.
  engine::Scene& Welcome() {
    Reset();
    engine.renderer().Resize(1280, 720);
    EXPECT_TRUE(StartUp());
    EXPECT_TRUE(engine.LoadSceneNow(kWelcome));
    Frames(kSettleFrames);
    return *engine.activeScene();
  }
  static engine::GameObject& Object(engine::Scene& scene, const std::string& name) {
    engine::GameObject* object = scene.Find(name);
    EXPECT_NE(object, nullptr) << name;
    return *object;
  }
  static std::string Joined(const std::vector<std::string>& faults) {
    std::string all;
    for (const std::string& f : faults) all += f + "\n";
    return all;
  }
};

TEST_F(LayoutFaultsCheck, FindsEachMadeFaultAndNamesItsObjects) {
  // The untouched scene must report nothing, or a fault found below might not be the one made.
  ASSERT_TRUE(contenttest::LayoutFaults(Welcome()).empty()) << Joined(contenttest::LayoutFaults(*engine.activeScene()));

  struct Case {
    const char* fault;
    std::function<void(engine::Scene&)> make;
    // Each fragment is searched for on its own in the joined report, so it does not matter which
    // of two overlapping buttons the checker names first.
    std::vector<std::string> named;
  };
  const std::vector<Case> cases{
      {"a button on another",
       [](engine::Scene& s) { Object(s, "BTN_Es").transform().SetPosition(Object(s, "BTN_En").transform().position()); },
       {"'BTN_En'", "overlaps", "'BTN_Es'"}},
      {"a dimmed button under another",
       [](engine::Scene& s) {
         // IsTouchable asks for a listener and a touch box, not whether the button is enabled, so
         // a dimmed one still counts.
         Object(s, "BTN_Es").GetComponent<common::COMP_Button>()->SetEnabled(false);
         Object(s, "BTN_Es").transform().SetPosition(Object(s, "BTN_En").transform().position());
       },
       {"'BTN_En'", "overlaps", "'BTN_Es'"}},
      {"a button off the screen",
       [](engine::Scene& s) {
         engine::Transform& t = Object(s, "BTN_Quit").transform();
         // One overlay unit is 500 times the slack of 0.002; the button must stand less than that
         // from the right edge for its box to cross it.
         t.SetPosition(t.position() + engine::Vec3(1.0f, 0.0f, 0.0f));
       },
       {"'BTN_Quit'", "reaches out of the window"}},
      {"a caption wider than its button",
       [](engine::Scene& s) {
         // The caption's origin stays on the button, so PlateOf still picks the "Face" beside it,
         // and the longer text reaches past that box.
         Object(s, "BTN_Editor").GetComponent<common::COMP_Button>()->TextMesh->SetText("A caption far wider than any button of the menu");
       },
       {"the text of 'BTN_Editor/Caption'", "reaches out of 'BTN_Editor/Face'"}},
      {"a text over a button not its own",
       [](engine::Scene& s) {
         engine::Transform& caption = Object(s, "BTN_Editor").GetComponent<common::COMP_Button>()->TextMesh->transform();
         // Only the caption moves. BTN_Options is neither its ancestor nor its plate's owner, so
         // the text counts as foreign there.
         caption.SetPosition(Object(s, "BTN_Options").transform().position());
       },
       {"the text of 'BTN_Editor/Caption'", "lies over 'BTN_Options'"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fault);
    engine::Scene& scene = Welcome();
    c.make(scene);
    Frames(1);
    const std::string found = Joined(contenttest::LayoutFaults(scene));
    EXPECT_FALSE(found.empty());
    for (const std::string& word : c.named) EXPECT_NE(found.find(word), std::string::npos) << found;
  }
}

TEST_F(LayoutFaultsCheck, BehindAnOpenDialogOnlyTheDialogCounts) {
  engine::Scene& scene = Welcome();
  Object(scene, "BTN_Es").transform().SetPosition(Object(scene, "BTN_En").transform().position());
  // Shows that the overlap is reported while no dialog is open; without this the empty result at
  // the end would prove nothing.
  ASSERT_FALSE(contenttest::LayoutFaults(scene).empty());
  auto* controller = scene.FindObjectOfType<common::COMP_SceneController>();
  ASSERT_NE(controller, nullptr);
  ASSERT_FALSE(controller->SceneDialogues.empty());
  ASSERT_TRUE(controller->OpenDialog(0));
  Frames(kSettleFrames);
  // Both buttons lie outside the open dialog, so their overlap drops out. The dialog's own layout
  // is still checked and must fit too.
  EXPECT_TRUE(contenttest::LayoutFaults(scene).empty()) << Joined(contenttest::LayoutFaults(scene));
}

}  // namespace
