// Every scene of the game at every window shape it ships for, from a portrait phone to an ultrawide
// monitor, in the three languages: each scene as it opens, then with each of its dialogs open in
// turn (the play scene on the smallest and on the largest shipped level) and, where a toolbar is
// folded to one group (the editor in a portrait window), with each group open in turn, checked on
// the geometry it has drawn (LayoutFaults.h): every touchable object inside the window, no two
// touchable objects over each other, every text on its plate and clear of every touchable object
// not its own.
//
// The layout faults known today are listed below, each (view, shape) where at least one language
// shows one. The test expects exactly those to fail: a new fault fails it, and so does a listed one
// that has gone, so that whoever fixes it takes it off the list.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "common/components/COMP_Button.h"
#include "common/components/COMP_SceneController.h"
#include "common/components/COMP_ToolGroups.h"
#include "common/constants/Enums.h"
#include "common/shared/Session.h"
#include "content/GameSceneFixture.h"
#include "content/LayoutFaults.h"
#include "engine/Engine.h"
#include "engine/render/RenderBackend.h"
#include "game/shared/Methods.h"
#include "game/shared/Session.h"

namespace {

using Scenes = common::GameScenes;

// Long enough for the curtain to open and a dialog to glide in.
constexpr int kSettleFrames = 60;
constexpr int kDevelopmentToolsChapter = 1000;

struct Shape {
  int width, height;
};
// From a 9:21 phone (at its smallest window, 480 wide, too) to a 21:9 monitor.
constexpr Shape kShapes[] = {{480, 1120}, {600, 1400}, {720, 1280},  {768, 1024},  {640, 480},  {800, 600},
                             {1024, 768}, {1280, 720}, {1920, 1080}, {2560, 1080}, {3440, 1440}};

struct Language {
  const char* name;
  common::Language id;
};
constexpr Language kLanguages[] = {{"en", common::Language::en}, {"es", common::Language::es}, {"zh", common::Language::zh}};

enum class Level { First, Smallest, Largest };
struct SceneCase {
  const char* name;
  Scenes scene;
  Level level = Level::First;
};
const SceneCase kScenes[] = {{"Welcome", Scenes::SCN_Welcome},
                             {"LevelSelection", Scenes::SCN_LevelSelection},
                             {"PlayLevel smallest", Scenes::SCN_PlayLevel, Level::Smallest},
                             {"PlayLevel largest", Scenes::SCN_PlayLevel, Level::Largest},
                             {"LevelCompletion", Scenes::SCN_LevelCompletion},
                             {"GameOptions", Scenes::SCN_GameOptions},
                             {"LevelEditor", Scenes::SCN_LevelEditor}};

// The layout faults of today, for the helpers who lay the scenes out for every shape: a view (the
// scene's name, or the scene's name and the open dialog's) at a shape where, in at least one
// language, the check finds a fault. Take an entry off once its view passes at that shape.
struct KnownFault {
  const char* view;
  int width, height;
};
const std::vector<KnownFault> kKnownFaults = {
};

bool Known(const std::string& view, Shape shape) {
  return std::any_of(kKnownFaults.begin(), kKnownFaults.end(), [&](const KnownFault& k) {
    return k.view == view && k.width == shape.width && k.height == shape.height;
  });
}

std::string ShapeName(Shape shape) { return std::to_string(shape.width) + "x" + std::to_string(shape.height); }
void PrintTo(const SceneCase& s, std::ostream* os) { *os << s.name; }
void PrintTo(const Shape& shape, std::ostream* os) { *os << ShapeName(shape); }

class Layout : public contenttest::GameSceneTest, public ::testing::WithParamInterface<std::tuple<SceneCase, Shape>> {
 protected:
  Layout() : GameSceneTest(DevLog::Off) {}

  // The shipped level with nodes whose solution reaches least or farthest from the centre.
  static std::pair<int, int> LevelBy(Level which) {
    const std::vector<std::pair<int, int>> levels = contenttest::ShippedLevelsByReach(kDevelopmentToolsChapter);
    return which == Level::Smallest ? levels.front() : levels.back();
  }

  // Builds the scene at the shape in the language; false when it did not get there.
  bool Open(const SceneCase& s, Shape shape, const Language& language) {
    Reset();
    engine.renderer().Resize(shape.width, shape.height);
    if (!StartUp()) return false;
    game::Session::dto_Progress.Profile->Language = std::string(common::EnumName(language.id));
    game::Session::dto_Progress.Profile->ShowTutorial = false;
    common::Session::GameLanguage = language.id;
    if (s.level != Level::First) {
      const auto [c, l] = LevelBy(s.level);
      game::Session::dto_Chapter = game::Methods::GetChapter(game::Session::dto_Game, c);
      game::Session::dto_Level = game::Methods::GetLevel(game::Session::dto_Chapter, l);
    }
    if (!engine.LoadSceneNow(static_cast<int>(s.scene))) return false;
    Frames(kSettleFrames);
    return engine.activeSceneIndex() == static_cast<int>(s.scene);
  }
};

TEST_P(Layout, EveryTouchableInsideTheWindowNoneOverAnotherEveryTextOnItsPlate) {
  const auto& [s, shape] = GetParam();
  // Per view: the faults found, in every language.
  std::vector<std::pair<std::string, std::vector<std::string>>> views;
  const auto record = [&](const std::string& view, const Language& language, const std::vector<std::string>& faults) {
    auto at = std::find_if(views.begin(), views.end(), [&](const auto& v) { return v.first == view; });
    if (at == views.end()) at = views.insert(views.end(), {view, {}});
    for (const std::string& f : faults) at->second.push_back(view + " at " + ShapeName(shape) + " in " + language.name + ": " + f);
  };
  for (const Language& language : kLanguages) {
    SCOPED_TRACE(std::string(s.name) + " at " + ShapeName(shape) + " in " + language.name);
    ASSERT_TRUE(Open(s, shape, language));
    engine::Scene& scene = *engine.activeScene();
    record(s.name, language, contenttest::LayoutFaults(scene));
    auto* controller = scene.FindObjectOfType<common::COMP_SceneController>();
    ASSERT_NE(controller, nullptr);
    for (std::size_t i = 0; i < controller->SceneDialogues.size(); ++i) {
      const common::COMP_Dialog* dialog = controller->SceneDialogues[i].get();
      if (dialog == nullptr) continue;
      const std::string view = std::string(s.name) + " + " + dialog->gameObject().name();
      ASSERT_TRUE(controller->OpenDialog(static_cast<int>(i))) << view;
      Frames(kSettleFrames);
      ASSERT_TRUE(dialog->IsOpen()) << view;
      record(view, language, contenttest::LayoutFaults(scene));
    }
    controller->CloseAllDialogues();
    // A folded toolbar shows one group at a time: each in turn, with its tab's name.
    if (auto* groups = scene.FindObjectOfType<common::COMP_ToolGroups>(); groups != nullptr && groups->Folded()) {
      for (std::size_t g = 0; g < groups->Groups.size(); ++g) {
        const common::COMP_Button* tab = groups->Groups[g].Tab.get();
        ASSERT_NE(tab, nullptr);
        groups->Open(static_cast<int>(g));
        Frames(kSettleFrames);
        record(std::string(s.name) + " + " + tab->gameObject().name(), language, contenttest::LayoutFaults(scene));
      }
      groups->Open(0);
    }
  }
  for (const auto& [view, faults] : views) {
    if (Known(view, shape)) {
      EXPECT_FALSE(faults.empty()) << view << " at " << ShapeName(shape)
                                   << " now lays out right in every language: take it off kKnownFaults in LayoutTest.cpp";
    } else {
      std::string all;
      for (const std::string& f : faults) all += f + "\n";
      EXPECT_TRUE(faults.empty()) << all;
    }
  }
}

std::vector<std::tuple<SceneCase, Shape>> Cases() {
  std::vector<std::tuple<SceneCase, Shape>> cases;
  for (const SceneCase& s : kScenes) {
    for (const Shape& shape : kShapes) cases.emplace_back(s, shape);
  }
  return cases;
}

INSTANTIATE_TEST_SUITE_P(EveryShape, Layout, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<std::tuple<SceneCase, Shape>>& info) {
                           std::string name = std::string(std::get<0>(info.param).name) + "_" + ShapeName(std::get<1>(info.param));
                           std::replace(name.begin(), name.end(), ' ', '_');
                           return name;
                         });

}  // namespace
