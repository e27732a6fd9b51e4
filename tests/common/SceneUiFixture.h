// Shared pieces of the interface tests, on the shared headless fixture: the game's real font, a
// real slider (track, handle and smooth mover), touch records as the touch input makes them, and
// clean common sessions around every test.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "common/behaviours/BEH_SmoothProperties.h"
#include "common/classes/Touch.h"
#include "common/components/COMP_Line.h"
#include "common/components/COMP_Slider.h"
#include "common/components/COMP_SliderHandle.h"
#include "common/devtools/DEV_Log.h"
#include "common/shared/Session.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/render/Font.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/support/Headless.h"

namespace uitest {

/// The fonts the game ships (DejaVu Sans with the CJK fallback), loaded once per test program.
inline std::shared_ptr<engine::Font> GameFont() {
  static const std::shared_ptr<engine::Font> font = engine::Font::LoadDefault(support::AssetRoot() + "/fonts");
  return font;
}

/// A slider of `length` with its track and a handle that moves through a smooth mover. Set up by
/// whoever lists it among its overlay objects.
inline common::COMP_Slider* MakeSlider(engine::Scene& scene, const std::string& name, float length,
                                       engine::Transform* parent = nullptr) {
  engine::GameObject* root = scene.CreateObject(name, parent);
  auto* slider = root->AddComponent<common::COMP_Slider>();
  engine::GameObject* track = scene.CreateObject(name + " track", &root->transform());
  auto* line = track->AddComponent<common::COMP_Line>();
  line->SpriteRenderer = scene.CreateObject(name + " track sprite", &track->transform())->AddComponent<engine::SpriteRenderer>();
  engine::GameObject* handleObject = scene.CreateObject(name + " handle", &root->transform());
  handleObject->AddComponent<common::BEH_SmoothProperties>();
  auto* handle = handleObject->AddComponent<common::COMP_SliderHandle>();
  handle->SpriteRenderer = handleObject->AddComponent<engine::SpriteRenderer>();
  slider->Line = line;
  slider->SliderHandle = handle;
  slider->Length = length;
  slider->HandleWidth = 0.3f;
  slider->HandleHeight = 0.3f;
  return slider;
}

/// Resets what the interface reads from the common Session and switches the development log off.
class UiTest : public support::HeadlessTest {
 protected:
  void SetUp() override { ResetSessions(); }
  void TearDown() override { ResetSessions(); }

  static void ResetSessions() {
    common::Session::Clear();
    common::Session::GameLanguage = common::Language::en;
    common::Session::DialogTransitionType = common::DialogTransitionType::None;
    common::Session::DefaultSceneFadeInDuration = 0.0f;
    common::Session::DefaultSceneFadeOutDuration = 0.0f;
    common::DEV_Log::Enabled = false;
  }

  /// A touch record as the touch input hands it to the touched object.
  common::Touch TouchAt(engine::Vec2 position, engine::TouchPhase phase, engine::Vec2 start) {
    engine::TouchState sample{0, position, engine::Vec2(0.0f), phase};
    return common::Touch(sample, 0.0f, start, eng.time());
  }

  void RunFrames(int n) { Frames(n); }

  /// The fixture's engine under the name these suites use.
  engine::Engine& eng = engine;
};

}  // namespace uitest
