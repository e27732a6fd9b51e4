// The play-level scene as the game builds it after a real start-up, with a shipped level in the
// session: the board camera frames the whole solution clear of the interface, at the default and
// at a 4:3 window, for the smallest and the largest level; and it carries the names that replay
// scripts tap.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "common/components/COMP_Button.h"
#include "common/components/COMP_Label.h"
#include "common/components/COMP_Line.h"
#include "common/components/COMP_View2D.h"
#include "common/components/COMP_View2DOverlay.h"
#include "common/constants/Enums.h"
#include "content/GameSceneFixture.h"
#include "content/LayoutFaults.h"
#include "content/OverlayBoxes.h"
#include "content/Scenes.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "game/components/GCOMP_Barrier.h"
#include "game/scenes/SCRIPT_PlayLevel.h"
#include "game/shared/Methods.h"
#include "game/shared/Session.h"

namespace {

constexpr int kPlayLevel = static_cast<int>(common::GameScenes::SCN_PlayLevel);
constexpr int kBonusChapter = 100;
constexpr int kDevelopmentToolsChapter = 1000;
// Pixels a node keeps from the screen edges and from every button.
constexpr float kMarginPixels = 8.0f;

struct Rect {
  float left, bottom, right, top;
};

class PlayLevelScene : public contenttest::GameSceneTest {
 protected:
  PlayLevelScene() : GameSceneTest(DevLog::Off) {}

  // The shipped levels with nodes, by how far their solution reaches from the centre (the board
  // camera is centred on the board's origin, so that is what it must frame).
  static std::vector<std::pair<int, int>> LevelsByReach() {
    std::vector<std::pair<float, std::pair<int, int>>> levels;
    for (const game::DTO_Chapter& chapter : game::Session::dto_Game->Chapters) {
      if (chapter.id == kDevelopmentToolsChapter) continue;
      for (const game::DTO_Level& level : chapter.Levels) {
        float reach = 0.0f;
        for (const game::DTO_Node& n : level.Nodes) reach = std::max({reach, std::abs(n.PosX) * 0.75f, std::abs(n.PosY)});
        if (!level.Nodes.empty()) levels.push_back({reach, {chapter.id, level.id}});
      }
    }
    std::sort(levels.begin(), levels.end());
    std::vector<std::pair<int, int>> ids;
    for (const auto& entry : levels) ids.push_back(entry.second);
    return ids;
  }

  // Plays chapter c's level l as a stage card would, then runs the frame in which the scene sets
  // itself up.
  game::SCRIPT_PlayLevel* Play(int c, int l) {
    game::Session::dto_Chapter = game::Methods::GetChapter(game::Session::dto_Game, c);
    game::Session::dto_Level = game::Methods::GetLevel(game::Session::dto_Chapter, l);
    if (!game::Session::dto_Level || !engine.LoadSceneNow(kPlayLevel)) return nullptr;
    Frames(2);
    return engine.activeScene()->FindObjectOfType<game::SCRIPT_PlayLevel>();
  }

  // The screen rectangles of the interface's buttons, hidden ones too (they come back where they
  // were); dialog buttons excepted: a dialog sits over the board on purpose, and leaves.
  std::vector<Rect> ButtonRects(const engine::Camera& overlay) const {
    std::vector<Rect> rects;
    for (common::COMP_Button* button : engine.activeScene()->FindObjectsOfType<common::COMP_Button>()) {
      if (button->IsDialogButton || button->gameObject().name().find('/') != std::string::npos) continue;
      const engine::Vec3 centre = button->transform().position();
      const engine::Vec3 half = button->transform().lossyScale() * 0.5f;
      const engine::Vec3 a = overlay.WorldToScreenPoint(centre - half);
      const engine::Vec3 b = overlay.WorldToScreenPoint(centre + half);
      rects.push_back({std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)});
    }
    return rects;
  }
};

TEST_F(PlayLevelScene, TheStartZoomFramesEveryNodeOfTheSolutionClearOfTheInterface) {
  ASSERT_TRUE(LoadGame());
  const std::vector<std::pair<int, int>> levels = LevelsByReach();
  ASSERT_GE(levels.size(), 2u);
  struct Window {
    int width, height;
  };
  for (const Window window : {Window{1280, 720}, Window{1024, 768}}) {
    for (const std::pair<int, int>& ids : {levels.front(), levels.back()}) {
      SCOPED_TRACE("chapter " + std::to_string(ids.first) + " level " + std::to_string(ids.second) + " at " +
                   std::to_string(window.width) + "x" + std::to_string(window.height));
      engine.renderer().Resize(window.width, window.height);
      game::SCRIPT_PlayLevel* script = Play(ids.first, ids.second);
      ASSERT_NE(script, nullptr);
      ASSERT_TRUE(script->IsSetup());
      auto* view = engine.activeScene()->FindObjectOfType<common::COMP_View2D>();
      auto* overlay = engine.activeScene()->FindObjectOfType<common::COMP_View2DOverlay>();
      ASSERT_NE(view, nullptr);
      ASSERT_NE(overlay, nullptr);
      const engine::Camera& board = *view->MainCamera;
      const std::vector<Rect> buttons = ButtonRects(*overlay->OverlayCamera);
      ASSERT_GE(buttons.size(), 10u) << "exit, quick save, tutorial, six hint buttons and the check button";
      // A node is one unit across.
      const float radius = board.WorldToScreenPoint(engine::Vec3(0.5f, 0.0f, 0.0f)).x -
                           board.WorldToScreenPoint(engine::Vec3(0.0f)).x + kMarginPixels;
      for (const game::DTO_Node& node : game::Session::dto_Level->Nodes) {
        const engine::Vec3 p = board.WorldToScreenPoint(engine::Vec3(node.PosX, node.PosY, 0.0f));
        SCOPED_TRACE("node " + std::to_string(node.id));
        EXPECT_GE(p.x - radius, 0.0f);
        EXPECT_GE(p.y - radius, 0.0f);
        EXPECT_LE(p.x + radius, static_cast<float>(window.width));
        EXPECT_LE(p.y + radius, static_cast<float>(window.height));
        for (const Rect& r : buttons) {
          const bool clear = p.x + radius <= r.left || p.x - radius >= r.right || p.y + radius <= r.bottom ||
                             p.y - radius >= r.top;
          EXPECT_TRUE(clear) << "under the button at x " << r.left << " to " << r.right << ", y " << r.bottom << " to "
                             << r.top;
        }
      }
    }
  }
}

// Undo, redo and restart keep a touch target's gap (0.25 overlay units) from every other button and
// the safe margin (0.3) from the screen's edges, at 16:9, 4:3 and portrait.
TEST_F(PlayLevelScene, TheUndoRedoAndRestartButtonsKeepClearOfTheRestOfTheInterface) {
  ASSERT_TRUE(LoadGame());
  struct Window {
    int width, height;
  };
  for (const Window window : {Window{1280, 720}, Window{1024, 768}, Window{720, 1280}}) {
    SCOPED_TRACE(std::to_string(window.width) + "x" + std::to_string(window.height));
    engine.renderer().Resize(window.width, window.height);
    ASSERT_NE(Play(1, 3), nullptr);
    const engine::Camera& camera = *engine.activeScene()->FindObjectOfType<common::COMP_View2DOverlay>()->OverlayCamera;
    // Pixels per overlay unit: the overlay is 10 units high.
    const float unit = static_cast<float>(window.height) / 10.0f;
    const auto rectOf = [&camera](const common::COMP_Button& button) {
      const engine::Vec3 centre = button.transform().position();
      const engine::Vec3 half = button.transform().lossyScale() * 0.5f;
      const engine::Vec3 a = camera.WorldToScreenPoint(centre - half);
      const engine::Vec3 b = camera.WorldToScreenPoint(centre + half);
      return Rect{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
    };
    const std::vector<common::COMP_Button*> buttons = engine.activeScene()->FindObjectsOfType<common::COMP_Button>();
    for (const char* name : {"BTN_Undo", "BTN_Redo", "BTN_Restart"}) {
      SCOPED_TRACE(name);
      const engine::GameObject* go = engine.activeScene()->Find(name);
      ASSERT_NE(go, nullptr);
      const Rect mine = rectOf(*go->GetComponent<common::COMP_Button>());
      const float margin = 0.3f * unit - 1.0f;
      EXPECT_GE(mine.left, margin);
      EXPECT_GE(mine.bottom, margin);
      EXPECT_LE(mine.right, static_cast<float>(window.width) - margin);
      EXPECT_LE(mine.top, static_cast<float>(window.height) - margin);
      for (const common::COMP_Button* other : buttons) {
        if (&other->gameObject() == go || other->IsDialogButton ||
            other->gameObject().name().find('/') != std::string::npos) {
          continue;
        }
        const Rect r = rectOf(*other);
        const float gap = 0.25f * unit - 1.0f;
        const bool clear = mine.right + gap <= r.left || r.right + gap <= mine.left || mine.top + gap <= r.bottom ||
                           r.top + gap <= mine.bottom;
        EXPECT_TRUE(clear) << "too close to " << other->gameObject().name();
      }
    }
  }
}

TEST_F(PlayLevelScene, CarriesTheNamesReplaysTap) {
  ASSERT_TRUE(LoadGame());
  ASSERT_NE(Play(kBonusChapter, 1), nullptr);
  for (const char* name :
       {"BTN_CheckWin", "BTN_QuickSave", "BTN_Exit", "BTN_Tutorial", "BTN_BuyHintI", "BTN_BuyHintII", "BTN_BuyHintIII",
        "BTN_ShowHintI", "BTN_ShowHintII", "BTN_ShowHintIII", "ZoomSlider/Handle", "ExitDialog/Accept", "ExitDialog/Refuse",
        "QuickSaveDialog/Accept", "QuickSaveDialog/Refuse", "TutorialDialog/Next", "TutorialDialog/Previous",
        "TutorialDialog/Close", "AvailableConnectionsDialog/Accept", "ConnectionCollisionsDialog/Accept",
        "IncompatibleDialog/Accept", "FullConnectionsDialog/Accept", "Node 1", "BTN_Undo", "BTN_Redo", "BTN_Restart",
        "RestartDialog/Accept", "RestartDialog/Refuse", "RestartDialog/Close"}) {
    EXPECT_NE(engine.activeScene()->Find(name), nullptr) << name;
  }
}

// The level label on one line on its plate, the plate clear of the corner buttons, at 16:9 and at
// 4:3: a regular level, an exported level with no title and id (it read "998 - 0", and "Level
// editor - 1" then wrapped to two lines over a plate half its width) and one with a long title.
TEST_F(PlayLevelScene, TheLevelLabelStaysOnOneLineOnItsPlate) {
  ASSERT_TRUE(LoadGame());
  struct Case {
    int chapter;
    std::optional<std::string> title;
  };
  for (const Case& c : {Case{3, std::nullopt}, Case{kDevelopmentToolsChapter, std::string{}},
                        Case{kDevelopmentToolsChapter, std::string{"Two squares and a kite"}}}) {
    for (const auto& [width, height] : {std::pair{1280, 720}, std::pair{1024, 768}, std::pair{720, 1280}, std::pair{600, 1400},
                                        std::pair{480, 1120}}) {
      SCOPED_TRACE("chapter " + std::to_string(c.chapter) + ", title '" + c.title.value_or("(none)") + "' at " +
                   std::to_string(width) + "x" + std::to_string(height));
      engine.renderer().Resize(width, height);
      game::Session::dto_Chapter = game::Methods::GetChapter(game::Session::dto_Game, c.chapter);
      ASSERT_TRUE(game::Session::dto_Chapter);
      game::DTO_Level level = game::Session::dto_Chapter->Levels.front();
      if (c.chapter == kDevelopmentToolsChapter) {
        // As the export writes it: no id, and a title only when the author gave one.
        level = game::Methods::GetLevel(game::Methods::GetChapter(game::Session::dto_Game, 1), 1).value();
        level.id = 0;
        level.Title = c.title;
      }
      game::Session::dto_Level = level;
      ASSERT_TRUE(engine.LoadSceneNow(kPlayLevel));
      Frames(2);
      auto* script = engine.activeScene()->FindObjectOfType<game::SCRIPT_PlayLevel>();
      auto* overlay = engine.activeScene()->FindObjectOfType<common::COMP_View2DOverlay>();
      ASSERT_TRUE(script != nullptr && overlay != nullptr);
      const engine::TextMesh* text = script->LBL_LevelInfo->TextMesh.get();
      const engine::SpriteRenderer* plate = script->IMG_LevelInfoPlate.get();
      ASSERT_TRUE(text != nullptr && plate != nullptr && plate->size());
      if (c.chapter == kDevelopmentToolsChapter) {
        EXPECT_EQ(text->text(), c.title && !c.title->empty() ? *c.title : std::string("Level editor - 1"));
      }
      EXPECT_EQ(text->lineCount(), 1) << text->text();
      // As drawn: a portrait window draws a long label smaller to fit between its buttons.
      EXPECT_LE(text->MeasureWidth(text->text()) * text->transform().lossyScale().x, plate->size()->x) << text->text();
      const engine::Camera& camera = *overlay->OverlayCamera;
      const engine::Vec3 centre = plate->transform().position();
      const engine::Vec3 half(plate->size()->x * 0.5f, plate->size()->y * 0.5f, 0.0f);
      const engine::Vec3 a = camera.WorldToScreenPoint(centre - half);
      const engine::Vec3 b = camera.WorldToScreenPoint(centre + half);
      for (const Rect& r : ButtonRects(camera)) {
        const bool clear = b.x <= r.left || a.x >= r.right || b.y <= r.bottom || a.y >= r.top;
        EXPECT_TRUE(clear) << "the plate (x " << a.x << " to " << b.x << ") under the button at x " << r.left << " to "
                           << r.right << ", y " << r.bottom << " to " << r.top;
      }
      EXPECT_GE(a.x, 0.0f) << "the plate inside the window";
      EXPECT_LE(b.x, static_cast<float>(width)) << "the plate inside the window";
      if (const engine::GameObject* handle = engine.activeScene()->Find("ZoomSlider/Handle")) {
        const std::optional<contenttest::Box> h = contenttest::DrawnBox(*handle);
        ASSERT_TRUE(h);
        const engine::Vec3 ha = camera.WorldToScreenPoint(engine::Vec3(h->left, h->bottom, 0.0f));
        const engine::Vec3 hb = camera.WorldToScreenPoint(engine::Vec3(h->right, h->top, 0.0f));
        EXPECT_TRUE(b.x <= ha.x || a.x >= hb.x || b.y <= ha.y || a.y >= hb.y) << "the plate over the zoom slider's handle";
      }
    }
  }
}

// The interface on a tall window (portrait) and after resizes while the scene is open: the hints
// lie along the bottom edge left of the check button, every button keeps the safe margin and a
// touch gap from every other, and the level label and the hints caption cover no button (the label
// sat over the quick save button); a scene built tall lays out and frames the board as one resized
// to tall, and a resize back to 16:9 puts every button and the board's zoom back where they were.
TEST_F(PlayLevelScene, TheInterfaceReflowsForATallWindowAndBackWhileTheSceneIsOpen) {
  using contenttest::Box;
  ASSERT_TRUE(LoadGame());
  const auto buttonBoxes = [this] {
    std::vector<std::pair<std::string, Box>> boxes;
    for (common::COMP_Button* button : engine.activeScene()->FindObjectsOfType<common::COMP_Button>()) {
      if (button->IsDialogButton || button->gameObject().name().find('/') != std::string::npos) continue;
      const engine::Vec3 c = button->transform().position();
      const engine::Vec3 half = button->transform().lossyScale() * 0.5f;
      boxes.push_back({button->gameObject().name(), Box{c.x - half.x, c.y - half.y, c.x + half.x, c.y + half.y}});
    }
    std::sort(boxes.begin(), boxes.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    return boxes;
  };
  const auto find = [](const std::vector<std::pair<std::string, Box>>& boxes, const std::string& name) {
    const auto it = std::find_if(boxes.begin(), boxes.end(), [&name](const auto& entry) { return entry.first == name; });
    EXPECT_NE(it, boxes.end()) << name;
    return it != boxes.end() ? it->second : Box{};
  };
  // A 9:21 phone: three buttons a row, each medal's buy and show buttons in one place (it shows one
  // of them at a time), the hints in a row over the check button, the zoom slider by the label.
  const auto isNarrow = [](int width, int height) { return static_cast<float>(width) / static_cast<float>(height) < 0.55f; };
  const auto sharePlace = [](const std::string& a, const std::string& b) {
    for (const char* numeral : {"I", "II", "III"}) {
      const std::string buy = std::string("BTN_BuyHint") + numeral;
      const std::string show = std::string("BTN_ShowHint") + numeral;
      if ((a == buy && b == show) || (a == show && b == buy)) return true;
    }
    return false;
  };
  const auto checkTall = [&](bool narrow) {
    const Box screen = contenttest::OverlayScreen(*engine.activeScene());
    const std::vector<std::pair<std::string, Box>> boxes = buttonBoxes();
    ASSERT_GE(boxes.size(), 13u) << "exit, quick save, undo, redo, restart, tutorial, six hints and check";
    constexpr float kGapUnits = 0.25f - 0.001f;
    for (std::size_t i = 0; i < boxes.size(); ++i) {
      const auto& [name, box] = boxes[i];
      EXPECT_GE(box.left, screen.left + contenttest::kSafeMargin - 0.001f) << name;
      EXPECT_GE(box.bottom, screen.bottom + contenttest::kSafeMargin - 0.001f) << name;
      EXPECT_LE(box.right, screen.right - contenttest::kSafeMargin + 0.001f) << name;
      EXPECT_LE(box.top, screen.top - contenttest::kSafeMargin + 0.001f) << name;
      EXPECT_GE(box.right - box.left, 0.9f - 0.001f) << name << " at touch size";
      for (std::size_t j = i + 1; j < boxes.size(); ++j) {
        const Box& other = boxes[j].second;
        if (narrow && sharePlace(name, boxes[j].first)) {
          EXPECT_NEAR(box.left, other.left, 1e-4f) << name << " and " << boxes[j].first << " in one place";
          EXPECT_NEAR(box.top, other.top, 1e-4f) << name << " and " << boxes[j].first << " in one place";
          continue;
        }
        const bool apart = box.right + kGapUnits <= other.left || other.right + kGapUnits <= box.left ||
                           box.top + kGapUnits <= other.bottom || other.top + kGapUnits <= box.bottom;
        EXPECT_TRUE(apart) << name << " (" << box << ") and " << boxes[j].first << " (" << other << ")";
      }
    }
    const Box check = find(boxes, "BTN_CheckWin");
    EXPECT_GE(check.right - check.left, 1.35f) << "the check button stays the largest";
    for (const char* hint : {"BTN_BuyHintI", "BTN_BuyHintII", "BTN_BuyHintIII", "BTN_ShowHintI", "BTN_ShowHintII", "BTN_ShowHintIII"}) {
      const Box box = find(boxes, hint);
      if (narrow) {
        EXPECT_LT(box.top, screen.bottom + 3.6f) << hint << " along the bottom edge: " << box;
        EXPECT_GE(box.bottom, check.top + kGapUnits) << hint << " over the check button";
      } else {
        EXPECT_LT(box.top, screen.bottom + 3.0f) << hint << " along the bottom edge: " << box;
        EXPECT_LE(box.right, check.left) << hint << " left of the check button";
      }
    }
    std::vector<std::pair<std::string, Box>> touched = boxes;
    if (const engine::GameObject* handle = engine.activeScene()->Find("ZoomSlider/Handle")) {
      const std::optional<Box> drawn = contenttest::DrawnBox(*handle);
      ASSERT_TRUE(drawn);
      EXPECT_GE(drawn->left, screen.left + contenttest::kSafeMargin - 0.001f);
      EXPECT_LE(drawn->right, screen.right - contenttest::kSafeMargin + 0.001f);
      EXPECT_LE(drawn->top, screen.top - contenttest::kSafeMargin + 0.001f);
      touched.push_back({"the zoom slider's handle", *drawn});
    }
    for (const char* name : {"LBL_LevelInfo", "LBL_Hints", "Level Info Plate"}) {
      const engine::GameObject* object = engine.activeScene()->Find(name);
      ASSERT_NE(object, nullptr) << name;
      const std::optional<Box> drawn = contenttest::DrawnBox(*object);
      ASSERT_TRUE(drawn) << name;
      for (const auto& [button, box] : touched) EXPECT_FALSE(drawn->Overlaps(box)) << name << " (" << *drawn << ") over " << button;
    }
  };
  const auto expectSame = [](const std::vector<std::pair<std::string, Box>>& a, const std::vector<std::pair<std::string, Box>>& b) {
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i) {
      EXPECT_EQ(a[i].first, b[i].first);
      EXPECT_NEAR(a[i].second.left, b[i].second.left, 1e-4f) << a[i].first;
      EXPECT_NEAR(a[i].second.top, b[i].second.top, 1e-4f) << a[i].first;
    }
  };
  for (const auto& [width, height] : {std::pair{720, 1280}, std::pair{768, 1024}, std::pair{600, 1400}, std::pair{480, 1120}}) {
    SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
    engine.renderer().Resize(1280, 720);
    ASSERT_NE(Play(1, 3), nullptr);
    const std::vector<std::pair<std::string, Box>> wide = buttonBoxes();
    const auto zoom = [this] { return engine.activeScene()->FindObjectOfType<common::COMP_View2D>()->MainCamera->orthographicSize(); };
    const auto track = [this] {
      const engine::GameObject* handle = engine.activeScene()->Find("ZoomSlider/Handle");
      EXPECT_NE(handle, nullptr);
      const std::optional<Box> drawn = handle != nullptr ? contenttest::DrawnBox(*handle) : std::nullopt;
      EXPECT_TRUE(drawn);
      return drawn.value_or(Box{});
    };
    const Box wideTrack = track();
    const float wideZoom = zoom();
    engine.renderer().Resize(width, height);
    Frames(2);
    {
      SCOPED_TRACE("resized while open");
      checkTall(isNarrow(width, height));
    }
    const std::vector<std::pair<std::string, Box>> resized = buttonBoxes();
    const float resizedZoom = zoom();
    engine.renderer().Resize(1280, 720);
    Frames(2);
    {
      SCOPED_TRACE("back to 1280x720");
      expectSame(buttonBoxes(), wide);
      EXPECT_NEAR(zoom(), wideZoom, 0.005f);
      const Box back = track();
      EXPECT_NEAR(back.bottom, wideTrack.bottom, 1e-3f) << "the zoom slider's handle where it was";
      EXPECT_NEAR(back.top, wideTrack.top, 1e-3f) << "the zoom slider's handle where it was";
    }
    engine.renderer().Resize(width, height);
    ASSERT_NE(Play(1, 3), nullptr);
    SCOPED_TRACE("built tall");
    checkTall(isNarrow(width, height));
    expectSame(buttonBoxes(), resized);
    EXPECT_NEAR(zoom(), resizedZoom, 0.005f) << "the board framed as when the window was made tall while open";
  }
}

// On a 9:21 phone a medal's buy and show buttons share one place: as the hints are bought one after
// another, the interface never shows two buttons over each other, and each medal shows one of its two.
TEST_F(PlayLevelScene, OnANarrowPhoneEachMedalShowsOneHintButtonAsTheHintsAreBought) {
  ASSERT_TRUE(LoadGame());
  engine.renderer().Resize(600, 1400);
  game::Session::dto_Progress.Profile->ShowTutorial = false;
  game::SCRIPT_PlayLevel* script = Play(1, 3);
  ASSERT_NE(script, nullptr);
  Frames(60);
  const auto shown = [this](const std::string& name) {
    const engine::GameObject* go = engine.activeScene()->Find(name);
    EXPECT_NE(go, nullptr) << name;
    return go != nullptr && go->layer() == common::LayerIndex(common::Layer::Overlay);
  };
  const auto check = [&](const std::string& step) {
    SCOPED_TRACE(step);
    std::string faults;
    for (const std::string& f : contenttest::LayoutFaults(*engine.activeScene())) faults += f + "\n";
    EXPECT_TRUE(faults.empty()) << faults;
    for (const char* numeral : {"I", "II", "III"}) {
      EXPECT_NE(shown(std::string("BTN_BuyHint") + numeral), shown(std::string("BTN_ShowHint") + numeral)) << "medal " << numeral;
    }
  };
  check("before a hint is bought");
  for (const char* hint : {"Plane", "Lines", "Nodes"}) {
    script->ReceiveCommand("buyhint", {hint});
    Frames(10);
    check(std::string("the hint ") + hint + " bought");
  }
}

// The largest shipped level, its window made tall while it is open: the board zooms out for the
// narrow width, and its walls (built round the wide view) move out of the new widest view.
TEST_F(PlayLevelScene, AWindowMadeTallWhileOpenKeepsTheBoardsWallsOutOfView) {
  ASSERT_TRUE(LoadGame());
  const std::pair<int, int> largest = contenttest::ShippedLevelsByReach(kDevelopmentToolsChapter).back();
  for (const auto& [width, height] : {std::pair{720, 1280}, std::pair{600, 1400}, std::pair{480, 1120}}) {
    SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
    engine.renderer().Resize(1280, 720);
    ASSERT_NE(Play(largest.first, largest.second), nullptr);
    engine.renderer().Resize(width, height);
    Frames(2);
    const auto* view = engine.activeScene()->FindObjectOfType<common::COMP_View2D>();
    const auto* barrier = engine.activeScene()->FindObjectOfType<game::GCOMP_Barrier>();
    ASSERT_TRUE(view != nullptr && barrier != nullptr && barrier->IsSetup());
    const float widest = view->MaxCameraSize;
    const float aspect = static_cast<float>(width) / static_cast<float>(height);
    EXPECT_GT(barrier->TopLine()->StartPoint().y, widest);
    EXPECT_LT(barrier->BottomLine()->StartPoint().y, -widest);
    EXPECT_GT(barrier->RightLine()->StartPoint().x, widest * aspect);
    EXPECT_LT(barrier->LeftLine()->StartPoint().x, -widest * aspect);
  }
}

// In a portrait window the interface lies along the top and bottom edges and leaves the board's
// middle band the width: the largest shipped level, wider than high, is framed as close as the
// window's width allows on a 9:21 phone, and within a fifth of that on a tall one, where the zoom
// slider over the check button reaches a little into the band (at its full length it stood in the
// middle of it and made the board a third smaller).
TEST_F(PlayLevelScene, OnAPortraitWindowAWideBoardTakesTheWholeWidth) {
  ASSERT_TRUE(LoadGame());
  const std::pair<int, int> largest = contenttest::ShippedLevelsByReach(kDevelopmentToolsChapter).back();
  for (const auto& [width, height] : {std::pair{720, 1280}, std::pair{600, 1400}, std::pair{480, 1120}}) {
    SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
    engine.renderer().Resize(width, height);
    ASSERT_NE(Play(largest.first, largest.second), nullptr);
    // The overlay is 10 units high; a node reaches 0.8 round its place, the safe margin is 0.3.
    const float halfWidth = 5.0f * static_cast<float>(width) / static_cast<float>(height) - contenttest::kSafeMargin;
    float widest = 0.0f;
    for (const game::DTO_Node& node : game::Session::dto_Level->Nodes) widest = std::max(widest, std::abs(node.PosX) + 0.8f);
    const float byWidth = 5.0f * widest / halfWidth;
    const float size = engine.activeScene()->FindObjectOfType<common::COMP_View2D>()->MainCamera->orthographicSize();
    if (width == 720) {
      EXPECT_LT(size, byWidth * 1.2f) << "the board framed by the window's width within a fifth (" << byWidth << ")";
    } else {
      EXPECT_NEAR(size, byWidth, byWidth * 0.01f) << "the board framed by the window's width alone";
    }
  }
}

}  // namespace
