// The level selection as the window changes shape while it is open, from a wide screen to portrait
// phones and back, in the three languages, with a section of the player's own levels after the
// chapters: at each shape nothing touchable leaves the window or lies over another and every text
// stays on its plate (LayoutFaults.h); each section takes as many cards a row as the width holds,
// two to seven; on a narrow window the header stands in two rows, the counters under back and the
// buttons, and the list begins below it; back on the first shape everything stands where it stood.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "common/components/COMP_Container.h"
#include "common/components/COMP_Slider.h"
#include "common/constants/Enums.h"
#include "common/shared/Session.h"
#include "content/GameSceneFixture.h"
#include "content/LayoutFaults.h"
#include "engine/Engine.h"
#include "engine/Files.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Transform.h"
#include "engine/render/RenderBackend.h"
#include "game/shared/Session.h"

namespace {

namespace fs = std::filesystem;
using contenttest::Box;

constexpr int kSettleFrames = 60;
constexpr int kResizeFrames = 10;
constexpr float kSame = 1e-4f;

struct Shape {
  int width, height;
  // Cards a row, and whether the header stands in two rows.
  int cards;
  bool stacked;
};
// From the widest to a 9:21 phone and the smallest portrait window (480x640, as 768x1024 in shape).
constexpr Shape kShapes[] = {{2560, 1080, 7, false}, {1920, 1080, 7, false}, {640, 480, 5, false},
                             {768, 1024, 2, true},   {720, 1280, 2, true},   {600, 1400, 2, true},
                             {480, 640, 2, true}};
constexpr common::Language kLanguages[] = {common::Language::en, common::Language::es, common::Language::zh};

const char* const kWatched[] = {"BTN_Back",    "BTN_Editor",     "BTN_NewGame",     "LBL_MedalCount", "LBL_CrownCount",
                                "Card Daily",  "Card C1L1",      "Card C1L7",       "MyLevel three",  "ScrollSlider"};

class LevelSelectionLayout : public contenttest::GameSceneTest {
 protected:
  LevelSelectionLayout() : GameSceneTest(DevLog::Off) {}

  void SetUp() override {
    GameSceneTest::SetUp();
    exports = fs::path(data.path()) / "exports";
    fs::create_directories(exports / "xml");
    game::Session::ExportFolder = exports.string();
    // Three of the player's own levels: a section of its own after the chapters.
    const std::string nodes =
        "<Nodes><Node id=\"1\"><Type>2</Type><NormalConnections><NodeId>2</NodeId></NormalConnections><PosX>-1</PosX>"
        "<PosY>0</PosY></Node><Node id=\"2\"><Type>2</Type><NormalConnections><NodeId>1</NodeId></NormalConnections>"
        "<PosX>1</PosX><PosY>0</PosY></Node></Nodes>";
    for (const char* name : {"one", "two", "three"}) {
      const std::string level = std::string("<Level id=\"\"><Title>") + name +
                                "</Title><BaseAngle>60</BaseAngle><BaseSide>2</BaseSide>" + nodes + "</Level>";
      ASSERT_TRUE(engine::WriteTextFile((exports / "xml" / (std::string(name) + ".xml")).string(), level));
    }
  }
  void TearDown() override {
    game::Session::ExportFolder.reset();
    GameSceneTest::TearDown();
  }

  bool Open(Shape shape, common::Language language) {
    Reset();
    game::Session::ExportFolder = exports.string();
    engine.renderer().Resize(shape.width, shape.height);
    if (!StartUp()) return false;
    game::Session::dto_Progress.Profile->Language = std::string(common::EnumName(language));
    game::Session::dto_Progress.Profile->ShowTutorial = false;
    common::Session::GameLanguage = language;
    const int selection = static_cast<int>(common::GameScenes::SCN_LevelSelection);
    if (!engine.LoadSceneNow(selection)) return false;
    Frames(kSettleFrames);
    return engine.activeSceneIndex() == selection;
  }

  engine::GameObject& Object(const std::string& name) {
    engine::GameObject* object = engine.activeScene()->Find(name);
    EXPECT_NE(object, nullptr) << name;
    return *object;
  }
  Box Drawn(const std::string& name) {
    const auto box = contenttest::DrawnBox(Object(name));
    EXPECT_TRUE(box.has_value()) << name;
    return box.value_or(Box{});
  }
  Box Touch(const std::string& name) {
    const auto box = contenttest::TouchBox(Object(name));
    EXPECT_TRUE(box.has_value()) << name;
    return box.value_or(Box{});
  }

  // The cards of the first row of the section whose cards are named `prefix`...
  int CardsInFirstRow(const std::string& prefix) {
    float top = -1e9f;
    std::vector<float> ys;
    for (const auto& object : engine.activeScene()->objects()) {
      if (object->name().rfind(prefix, 0) != 0 || !object->activeInHierarchy()) continue;
      ys.push_back(object->transform().localPosition().y);
      top = std::max(top, ys.back());
    }
    int row = 0;
    for (float y : ys) row += std::abs(y - top) < kSame;
    return row;
  }

  struct Place {
    engine::Vec3 position, scale;
  };
  std::map<std::string, Place> Places() {
    std::map<std::string, Place> places;
    for (const char* name : kWatched) {
      const engine::Transform& t = Object(name).transform();
      places[name] = {t.position(), t.lossyScale()};
    }
    return places;
  }

  fs::path exports;
};

TEST_F(LevelSelectionLayout, TheHeaderAndTheCardsFollowTheWindowWhileTheSceneIsOpen) {
  for (const common::Language language : kLanguages) {
    const std::string lang(common::EnumName(language));
    SCOPED_TRACE(lang);
    ASSERT_TRUE(Open({1280, 720}, language));
    engine::Scene& scene = *engine.activeScene();
    const auto before = Places();
    for (const Shape& shape : kShapes) {
      const std::string at = std::to_string(shape.width) + "x" + std::to_string(shape.height) + " in " + lang;
      SCOPED_TRACE(at);
      engine.renderer().Resize(shape.width, shape.height);
      Frames(kResizeFrames);
      for (const std::string& fault : contenttest::LayoutFaults(scene)) ADD_FAILURE() << fault;

      // Every section as many cards a row as the width holds: a chapter of seven, the player's three.
      EXPECT_EQ(CardsInFirstRow("Card C1L"), shape.cards);
      EXPECT_EQ(CardsInFirstRow("MyLevel "), std::min(3, shape.cards));
      EXPECT_EQ(CardsInFirstRow("Card Daily"), 1);

      // The header: the counters beside back, or under back and the buttons.
      const Box back = Touch("BTN_Back");
      const Box editor = Touch("BTN_Editor");
      const Box newGame = Touch("BTN_NewGame");
      const Box counters = Drawn("Counters");
      if (shape.stacked) {
        EXPECT_LE(counters.top, std::min({back.bottom, editor.bottom, newGame.bottom}) + contenttest::kLayoutSlack);
      } else {
        EXPECT_NEAR(counters.top, back.top, kSame);
        EXPECT_LE(back.right, counters.left);
        EXPECT_LE(counters.right, editor.left);
      }
      EXPECT_NEAR(editor.top, back.top, kSame);
      EXPECT_NEAR(newGame.top, back.top, kSame);
      EXPECT_LE(editor.right, newGame.left);
      // The list, and its slider, begin below all of it.
      const auto* list = Object("Stages").GetComponent<common::COMP_Container>();
      ASSERT_NE(list, nullptr);
      const float listTop = list->transform().position().y;
      const float headerBottom = std::min({back.bottom, editor.bottom, counters.bottom});
      EXPECT_LE(listTop, headerBottom + contenttest::kLayoutSlack);
      const auto* slider = Object("ScrollSlider").GetComponent<common::COMP_Slider>();
      ASSERT_NE(slider, nullptr);
      const float trackBottom = slider->transform().position().y;
      EXPECT_LE(trackBottom + slider->Length, listTop - contenttest::kSafeMargin + kSame);
      EXPECT_NEAR(trackBottom, contenttest::OverlayScreen(scene).bottom + contenttest::kSafeMargin, kSame);
    }
    // Back on the first shape, all stands where it stood.
    engine.renderer().Resize(1280, 720);
    Frames(kResizeFrames);
    for (const auto& [name, place] : Places()) {
      const Place& was = before.at(name);
      for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(place.position[i], was.position[i], kSame) << name;
        EXPECT_NEAR(place.scale[i], was.scale[i], kSame) << name;
      }
    }
  }
}

}  // namespace
