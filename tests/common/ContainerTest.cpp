// The container's layout rows and titles, its anchoring on the screen, and scrolling by slider,
// drag and fling (with the slider of the real game).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "SceneUiFixture.h"
#include "common/components/COMP_Container.h"
#include "common/components/COMP_Label.h"
#include "common/components/COMP_View2DOverlay.h"
#include "common/interfaces/IOverlayObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/ClipArea2D.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/SpriteRenderer.h"

namespace {

using common::COMP_Container;
using engine::Vec2;
using engine::Vec3;

// The slider's value runs from 0 to 1 over this length, so a change in value times the length is
// the distance the handle has moved.
constexpr float kSliderLength = 4.0f;

// Fixture for a container seen through one camera. Tests add items, move the slider or send
// touches by hand, run a few frames, and then read the content's height, which follows from the
// slider's value and the scroll height.
class Container : public uitest::UiTest {
 protected:
  // A container with a content object and a scroll slider, seen by a camera of `cameraSize`; the
  // configuration runs before the set-up.
  template <class Configure>
  void Build(float cameraSize, Configure configure) {
    eng.LoadSceneNow("container", [&](engine::Scene& s) {
      camera = s.CreateObject("Overlay Camera")->AddComponent<engine::Camera>();
      camera->SetOrthographicSize(cameraSize);
      engine::GameObject* root = s.CreateObject("Container");
      container = root->AddComponent<COMP_Container>();
      container->Content = &s.CreateObject("Content", &root->transform())->transform();
      slider = uitest::MakeSlider(s, "Scroll", kSliderLength);
      container->ScrollSlider = slider;
      // Setup walks this list in order and sets up the objects in it, so the slider needs no Setup
      // call of its own.
      container->OverlayObjects = {slider};
      // Called last so that a test can replace what is set above, as the one with the failing
      // object does with the overlay list.
      configure(*container);
    });
    // The camera is handed over before Setup because the container's place, and a size given in
    // percent, are measured against what this camera sees.
    container->SetInputCamera(camera);
    container->Setup();
  }

  // The new object starts without a parent or a position; AddItem on the container gives it the
  // next free cell. Its local position is then measured from the content's origin, with y going
  // down as rows are added.
  engine::Transform* AddItem(const char* name) {
    engine::Transform* item = &eng.activeScene()->CreateObject(name)->transform();
    container->AddItem(item);
    return item;
  }
  // The content's height is s x value - s, where s is the scroll height. A slider value of 1
  // therefore gives 0, the top of the content, whatever s is.
  float ContentY() const { return container->Content->localPosition().y; }

  engine::Ref<engine::Camera> camera;
  engine::Ref<COMP_Container> container;
  engine::Ref<common::COMP_Slider> slider;
};

// Six units wide, three items of two units per row.
void GridOfThree(COMP_Container& c) {
  c.SizeUnits = common::UnitType::WorldUnits;
  // Six units over three items make columns of two units, so the items of a row are centred at x =
  // 1, 3 and 5.
  c.Width = 6.0f;
  c.Height = 4.0f;
  c.ItemsPerRow = 3;
  c.ItemRowHeight = 1.0f;
  c.TitleRowHeight = 0.5f;
}

TEST_F(Container, ItemsFillRowsAndATitleStartsANewOne) {
  Build(5.0f, GridOfThree);
  // Three items share the first row at y = -1 and the fourth wraps to the first column at y = -2,
  // one row height lower.
  const Vec2 expected[] = {{1.0f, -1.0f}, {3.0f, -1.0f}, {5.0f, -1.0f}, {1.0f, -2.0f}};
  for (const Vec2& e : expected) EXPECT_EQ(Vec2(AddItem("item")->localPosition()), e);
  EXPECT_EQ(AddItem("fifth")->localPosition(), Vec3(3.0f, -2.0f, 0.0f));
  container->AddSectionTitle("Chapter 2");
  engine::GameObject* title = eng.activeScene()->Find("Title:Chapter 2");
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->transform().parent(), container->Content.get());
  // The row in progress ends at -2 with its third column still free. The title takes 0.5 below it,
  // which gives -2.5.
  EXPECT_FLOAT_EQ(title->transform().localPosition().y, -2.5f);
  EXPECT_EQ(AddItem("after the title")->localPosition(), Vec3(1.0f, -3.5f, 0.0f)) << "a new row below the title";
  // With no scroll offset set, the scroll height equals the bottom of the last row: two item rows,
  // a title row and another item row make 3.5, counted downwards.
  EXPECT_FLOAT_EQ(container->ScrollHeight(), -3.5f);
}

TEST_F(Container, APercentContainerIsAFractionOfTheScreen) {
  // A 10 x 6 screen: camera size 3 on a 1000 x 600 window.
  eng.SetRenderBackend(engine::CreateNullRenderBackend(1000, 600));
  Build(3.0f, [](COMP_Container& c) {
    c.SizeUnits = common::UnitType::Percent;
    c.Width = 0.5f;
    c.Height = 0.5f;
    c.Alignment = common::ContainerAlignment::TopRight;
  });
  // Half of the 10-unit width and half of the 6-unit height.
  EXPECT_EQ(container->ContainerSize(), Vec3(5.0f, 3.0f, 0.0f));
  // The position is the container's top-left corner. The screen's right edge is at x = 5 and the
  // container is 5 wide, so the corner is at x = 0; the top edge is at y = 3.
  EXPECT_EQ(Vec2(container->transform().position()), Vec2(0.0f, 3.0f));
  EXPECT_FALSE(container->IsSetup()) << "it cannot scroll, so it has no per-frame step";
  EXPECT_FALSE(container->enabled());
}

TEST_F(Container, ShortContentStillFollowsTheSlider) {
  Build(5.0f, [](COMP_Container& c) {
    GridOfThree(c);
    c.Interactive = true;
    c.ScrollOffset = 0.5f;  // half of the 10-unit screen height may fill before scrolling
  });
  ASSERT_TRUE(container->IsSetup());
  AddItem("only");
  // The allowance is 0.5 x 10 = 5 units and one row uses 1 of them, which leaves +4. A positive
  // scroll height means that the content is shorter than its allowance; longer content makes it
  // negative.
  ASSERT_FLOAT_EQ(container->ScrollHeight(), 4.0f);
  const float values[] = {0.5f, 1.0f, 0.0f};
  for (float v : values) {
    slider->SetValue(v, 0.0f);
    // The content takes up the slider's value in the container's per-frame step, not inside
    // SetValue, so frames have to run before it is read. The three values give -2, 0 and -4.
    RunFrames(3);
    EXPECT_FLOAT_EQ(ContentY(), 4.0f * v - 4.0f) << "slider value " << v;
  }
}

TEST_F(Container, AFlingCarriesTheLastDragOnTenfold) {
  Build(5.0f, [](COMP_Container& c) {
    GridOfThree(c);
    c.Interactive = true;
  });
  for (int i = 0; i < 30; ++i) AddItem("item");
  const float s = container->ScrollHeight();
  // Thirty items in rows of three make ten rows of one unit.
  ASSERT_FLOAT_EQ(s, -10.0f);
  slider->SetValue(1.0f, 0.0f);
  RunFrames(3);
  ASSERT_FLOAT_EQ(ContentY(), 0.0f) << "the top of the content";

  // Upwards, 24 pixels a frame, then held still while the handle settles.
  const Vec2 start(640.0f, 200.0f);
  container->OnSingleTouchDown(TouchAt(start, engine::TouchPhase::Began, start));
  eng.Frame();
  Vec2 p = start;
  for (int i = 0; i < 8; ++i) {
    // One step to a frame, so the last step alone measures 24 pixels. That step decides the length
    // of the fling.
    p.y += 24.0f;
    container->OnSingleTouchHold(TouchAt(p, engine::TouchPhase::Moved, start));
    eng.Frame();
  }
  // These still steps move nothing, and the fling below is nevertheless measured from the last
  // step that moved. They let the handle catch up, so that the value read next is a settled one.
  for (int i = 0; i < 8; ++i) {
    container->OnSingleTouchHold(TouchAt(p, engine::TouchPhase::Stationary, start));
    eng.Frame();
  }
  const float dragged = slider->Value();
  ASSERT_LT(dragged, 1.0f);
  // With s = -10 the content's height is 10 - 10 x value, so a value of 0.8 would put it at 2.
  // Dragging up lowers the value and raises the content.
  EXPECT_NEAR(ContentY(), s * dragged - s, 1e-4f) << "the content follows the finger";
  EXPECT_GT(ContentY(), 0.0f);

  container->OnSingleTouchUp(TouchAt(p, engine::TouchPhase::Ended, start));
  eng.Frame();
  container->OnTouchReset();
  // The slider glides to the end of the fling, so it gets 40 frames to settle before its value is
  // compared.
  RunFrames(40);
  // The last drag frame slid by 24 pixels' worth; the fling adds ten of them.
  const float lastSlide = 24.0f / container->PixelsPerUnit().y / s * kSliderLength;
  EXPECT_NEAR((slider->Value() - dragged) * kSliderLength, 10.0f * lastSlide, 1e-3f);
  RunFrames(3);
  EXPECT_NEAR(ContentY(), s * slider->Value() - s, 1e-4f);
}

// The grid sits centred on the 10-unit screen: x from -3 to 3, y from -2 to 2. Row k of the
// content lies at y = 1.5 - k + the content's scroll, which is 10 - 10 x the slider's value.
TEST_F(Container, AScrollingContainerShowsAndTouchesOnlyWhatIsInsideItsArea) {
  Build(5.0f, [](COMP_Container& c) {
    GridOfThree(c);
    c.Interactive = true;
    // Half a unit down puts the rows at heights ending in .5, so no row lies on the area's edges
    // at y = 2 and y = -2, where the outcome would hang on rounding.
    c.ItemOffset = Vec3(0.0f, -0.5f, 0.0f);
  });
  std::vector<engine::Transform*> rows;
  for (int i = 0; i < 30; ++i) {
    engine::Transform* item = AddItem("item");
    // Keeps the first item of each row, which gives ten entries; rows[0] is row 1.
    if (i % 3 == 0) rows.push_back(item);
  }
  // The renderer is added after its item has been placed, so this also covers one that appears
  // later in the item's life.
  auto* drawn = rows[4]->gameObject().AddComponent<engine::SpriteRenderer>();
  const engine::ClipArea2D* clip = container->gameObject().GetComponent<engine::ClipArea2D>();
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(drawn->clipArea(), clip) << "the items' renderers draw inside the area";
  const engine::Rect area = clip->worldRect();
  EXPECT_EQ(area, (engine::Rect{-3.0f, -2.0f, 6.0f, 4.0f}));

  struct Scroll {
    float sliderValue;
    std::vector<int> touchableRows;  // 1-based
  };
  // At 1.0 the scroll is 0 and rows 1 to 3 lie at 0.5, -0.5 and -1.5, with row 4 outside at -2.5.
  // At 0.3 the scroll is 7, so row 7 is at 1.5 and row 10 at -1.5, while row 6 is outside at 2.5.
  const Scroll scrolls[] = {{1.0f, {1, 2, 3}}, {0.3f, {7, 8, 9, 10}}};
  for (const Scroll& scroll : scrolls) {
    slider->SetValue(scroll.sliderValue, 0.0f);
    RunFrames(3);
    for (int row = 1; row <= 10; ++row) {
      const engine::Vec3 at = rows[static_cast<std::size_t>(row - 1)]->position();
      const bool expected =
          std::find(scroll.touchableRows.begin(), scroll.touchableRows.end(), row) != scroll.touchableRows.end();
      EXPECT_EQ(engine::ClipArea2D::Admits(rows[static_cast<std::size_t>(row - 1)]->gameObject(), Vec2(at)), expected)
          << "slider " << scroll.sliderValue << ", row " << row << " at y " << at.y;
    }
  }
}

TEST_F(Container, AContainerThatDoesNotScrollClipsNothing) {
  // GridOfThree leaves Interactive alone, and without it the container gets no clip area.
  Build(5.0f, GridOfThree);
  EXPECT_EQ(container->gameObject().GetComponent<engine::ClipArea2D>(), nullptr);
}

TEST_F(Container, ContentThatExactlyFillsItsAllowanceDoesNotScroll) {
  Build(5.0f, [](COMP_Container& c) {
    GridOfThree(c);
    c.Interactive = true;
    c.ScrollOffset = 0.1f;  // one unit of the 10-unit screen: one row fills it
  });
  AddItem("only");
  // Allowance and content are both one unit, so the height is exactly zero. A drag is turned into
  // slider travel by dividing by this height, which makes zero the special case between content
  // that is too short and content that is too long.
  ASSERT_EQ(container->ScrollHeight(), 0.0f);
  slider->SetValue(0.5f, 0.0f);
  RunFrames(2);
  // The wheel is turned for two frames and then reported at rest, before the drag begins, so each
  // kind of input gets its own chance to move the slider.
  container->OnMouseWheelScroll(1.0f);
  RunFrames(2);
  container->OnMouseWheelScroll(0.0f);
  const Vec2 start(640.0f, 200.0f);
  container->OnSingleTouchDown(TouchAt(start, engine::TouchPhase::Began, start));
  eng.Frame();
  container->OnSingleTouchHold(TouchAt(start + Vec2(0.0f, 40.0f), engine::TouchPhase::Moved, start));
  eng.Frame();
  container->OnSingleTouchUp(TouchAt(start + Vec2(0.0f, 40.0f), engine::TouchPhase::Ended, start));
  eng.Frame();
  container->OnTouchReset();
  RunFrames(20);
  // Neither the wheel nor the drag has moved the slider. A division by the zero height would have
  // shown up here as a value that is not finite.
  EXPECT_FLOAT_EQ(slider->Value(), 0.5f);
  EXPECT_EQ(ContentY(), 0.0f);
}

// An interface object whose set-up fails by throwing.
class FailingOverlayObject : public common::ABS_BasicGameObject3D, public common::IOverlayObject {
 public:
  bool IsSetup() const override { return false; }
  // The text of the exception is looked for in the log below, so the two must be changed together.
  bool Setup() override { throw std::runtime_error("no sprite for the face"); }
};

TEST_F(Container, AnObjectThatThrowsInItsSetUpStopsTheWalkAndIsLogged) {
  // Switched on before the capture starts, as the failure is logged during Build.
  common::DEV_Log::Enabled = true;
  engine::Ref<common::COMP_Label> before;
  engine::Ref<common::COMP_Label> after;
  ::testing::internal::CaptureStderr();
  Build(5.0f, [&](COMP_Container& c) {
    GridOfThree(c);
    engine::Scene& s = *eng.activeScene();
    before = s.CreateObject("Before")->AddComponent<common::COMP_Label>();
    auto* failing = s.CreateObject("Failing")->AddComponent<FailingOverlayObject>();
    after = s.CreateObject("After")->AddComponent<common::COMP_Label>();
    // Replaces the list that holds the slider. The order matters: one label stands before the
    // failing object and one after it, which shows where the walk stops.
    c.OverlayObjects = {before, failing, after};
  });
  const std::string log = ::testing::internal::GetCapturedStderr();
  EXPECT_TRUE(before->IsSetup());
  EXPECT_FALSE(after->IsSetup()) << "the objects after the failure are left";
  EXPECT_NE(log.find("(Failing) failed in its set-up: no sprite for the face"), std::string::npos) << log;
  // Build returned normally, so the exception did not leave Setup. The centred 6 x 4 container has
  // its top-left corner at (-3, 2).
  EXPECT_EQ(Vec2(container->transform().position()), Vec2(-3.0f, 2.0f)) << "the container itself is placed";
}

TEST_F(Container, ANewWindowShapeLaysItOutAgainAndAnUnchangedOneLeavesItAlone) {
  // A scrolling list anchored top-right, half the screen wide, set up by the overlay view.
  engine::Ref<common::COMP_View2DOverlay> overlay;
  eng.LoadSceneNow("container", [&](engine::Scene& s) {
    camera = s.CreateObject("Overlay Camera")->AddComponent<engine::Camera>();
    overlay = s.CreateObject("Overlay")->AddComponent<common::COMP_View2DOverlay>();
    overlay->OverlayCamera = camera;
    engine::GameObject* root = s.CreateObject("Container");
    container = root->AddComponent<COMP_Container>();
    container->Content = &s.CreateObject("Content", &root->transform())->transform();
    slider = uitest::MakeSlider(s, "Scroll", kSliderLength);
    container->ScrollSlider = slider;
    container->OverlayObjects = {slider};
    container->Interactive = true;
    container->SizeUnits = common::UnitType::Percent;
    container->Width = 0.5f;
    container->Height = 0.5f;
    container->Alignment = common::ContainerAlignment::TopRight;
    container->ItemsPerRow = 2;
    container->TitleRowHeight = 0.5f;
    // The container is reached through the overlay's own list, so the overlay's Setup call sets it
    // up and no input camera is given to it by hand.
    overlay->OverlayObjects = {container};
  });
  overlay->Setup();
  ASSERT_TRUE(container->IsSetup());
  std::vector<engine::Transform*> items;
  items.push_back(AddItem("first"));
  container->AddSectionTitle("Chapter 2");
  engine::Transform* title = &eng.activeScene()->Find("Title:Chapter 2")->transform();
  items.push_back(AddItem("second"));
  items.push_back(AddItem("third"));
  eng.Frame();

  struct Window {
    int width, height;
  };
  const Window windows[] = {{1024, 768}, {1920, 1080}, {2400, 1000}};
  for (const Window& w : windows) {
    eng.renderer().Resize(w.width, w.height);
    // A single frame has to be enough for the container to notice the new size and lay itself out.
    eng.Frame();
    const std::string name = std::to_string(w.width) + "x" + std::to_string(w.height);
    const float sh = 10.0f;
    // The height stays at 10 units and the width follows the window's shape: 2400 x 1000 gives 24
    // units, so the container is 12 wide.
    const float sw = sh * static_cast<float>(w.width) / static_cast<float>(w.height);
    const float cw = sw / 2.0f;
    EXPECT_NEAR(container->ContainerSize().x, cw, 1e-4f) << name;
    EXPECT_NEAR(container->ContainerSize().y, 5.0f, 1e-4f) << name;
    EXPECT_NEAR(glm::distance(container->transform().position(), Vec3(sw / 2.0f - cw, sh / 2.0f, 0.0f)), 0.0f, 1e-4f)
        << name << ": anchored to the top-right corner of the new screen";
    // Two columns of the new width: a row, the title row, then a full row.
    const Vec2 cells[] = {{cw / 4.0f, -1.0f}, {cw / 4.0f, -2.5f}, {3.0f * cw / 4.0f, -2.5f}};
    // The columns are centred at a quarter and three quarters of the width, 3 and 9 for a width of
    // 12. Downwards, the first row ends at -1, the title at -1.5 and the second row at -2.5.
    for (std::size_t i = 0; i < items.size(); ++i) {
      EXPECT_NEAR(glm::distance(Vec2(items[i]->localPosition()), cells[i]), 0.0f, 1e-4f) << name << ", item " << i;
    }
    EXPECT_FLOAT_EQ(title->localPosition().y, -1.5f) << name;
    const engine::BoxCollider2D* area = container->gameObject().GetComponent<engine::BoxCollider2D>();
    ASSERT_NE(area, nullptr);
    EXPECT_NEAR(area->size().x, cw, 1e-4f) << name << ": the touch area";
    const engine::Rect clip = container->gameObject().GetComponent<engine::ClipArea2D>()->worldRect();
    EXPECT_NEAR(clip.width, cw, 1e-4f) << name << ": the clip";
    // The clip starts at the container's left edge. At half the screen's width and anchored right,
    // that edge is the middle of the screen, x = 0, for each of these windows.
    EXPECT_NEAR(clip.x, sw / 2.0f - cw, 1e-4f) << name << ": the clip";
  }

  // Without a change nothing is laid out again: a container moved by hand stays where it was put.
  container->transform().SetPosition(Vec3(1.0f, 1.0f, 0.0f));
  // A layout run in any of these frames would put the container back in its corner.
  RunFrames(3);
  EXPECT_EQ(container->transform().position(), Vec3(1.0f, 1.0f, 0.0f));
}

}  // namespace
