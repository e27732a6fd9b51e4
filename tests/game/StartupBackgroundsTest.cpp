// The picture backgrounds that start-up hands to the session are templates: every later scene can
// still make one, although the start-up scene that configured them is gone.
#include <gtest/gtest.h>

#include "DataFixture.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "game/components/GCOMP_GameController.h"

namespace {

class StartupBackgrounds : public datatest::SessionTest {};

TEST_F(StartupBackgrounds, TheTemplatesOutliveTheStartupScene) {
  Build([](engine::Scene& s) {
    auto* controller = s.CreateObject("GameControllerGame")->AddComponent<game::GCOMP_GameController>();
    for (const char* name : {"Aurora", "Lagoon"}) {
      controller->CameraBackgrounds.push_back(
          {name, [name](engine::Scene& scene, engine::Transform* parent) { return scene.CreateObject(name, parent); }});
    }
  }, "SCN_Game");
  Build([](engine::Scene&) {}, "SCN_Welcome");
  Build([](engine::Scene&) {}, "SCN_GameOptions");

  ASSERT_EQ(game::Session::CameraBackgrounds.size(), 2u);
  engine::GameObject* copy = engine.activeScene()->Instantiate(game::Session::CameraBackgrounds[1]);
  ASSERT_NE(copy, nullptr) << "a scene two loads later still makes the background";
  EXPECT_EQ(copy->name(), "Lagoon");
}

}  // namespace
