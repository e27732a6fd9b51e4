// The dropdown: a tap opens the list and a choice closes it with the caption shown and the listener
// told; a tap beside the list closes it unchanged; a long list scrolls and hides what is outside its
// window; while open it is the touch target over whatever lies behind it.
#include <string>
#include <vector>

#include "common/components/COMP_Dropdown.h"
#include "common/components/COMP_DropdownOption.h"
#include "common/components/COMP_TextLabel.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/TouchTargets.h"
#include "engine/render/Camera.h"
#include "engine/render/TextMesh.h"
#include "tests/common/SceneUiFixture.h"

namespace uitest {
namespace {

// Builds a small overlay scene with a dropdown of seven options, an object with a collider behind
// it and a listener that writes down commands, then drives it through taps, drags and direct
// calls. Taps are handed straight to the touch handlers of the dropdown, a row or the backdrop,
// while the question of which object a point reaches goes separately through the physics query and
// the touch ordering. The scene is built first and Setup runs after it, so the tests start from a
// closed list with option 2 selected.
constexpr int kOverlay = common::LayerIndex(common::Layer::Overlay);

class Heard : public common::ABS_GameObjectBase {
 public:
  void ReceiveCommand(const std::string& command, const std::vector<std::string>& args) override {
    // Only the first argument is kept, joined by a space: "angle" with {"Angle: 72"} becomes
    // "angle Angle: 72". An empty list is handled apart, as front() on an empty vector is
    // undefined.
    commands.push_back(command + " " + (args.empty() ? std::string() : args.front()));
  }
  std::vector<std::string> commands;
};

class DropdownTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    Build([this](engine::Scene& s) {
      camera = s.CreateObject("Overlay Camera")->AddComponent<engine::Camera>();
      camera->transform().SetPosition(engine::Vec3(0.0f, 0.0f, -10.0f));
      camera->SetOrthographicSize(5.0f);
      // A button-sized target behind the dropdown's list.
      behind = s.CreateObject("Behind");
      behind->SetLayer(kOverlay);
      behind->transform().SetPosition(engine::Vec3(0.0f, 2.0f, 0.0f));
      // The box spans x from -1.5 to 1.5 and y from 0.5 to 3.5, so the point (0, 1) probed later
      // lies inside it.
      behind->AddComponent<engine::BoxCollider2D>()->SetSize(engine::Vec2(3.0f, 3.0f));
      heard = s.CreateObject("Listener")->AddComponent<Heard>();
      engine::GameObject* object = s.CreateObject("DDL_Angle");
      object->SetLayer(kOverlay);
      object->transform().SetPosition(engine::Vec3(0.0f, 3.0f, 0.0f));
      object->AddComponent<engine::BoxCollider2D>();
      dropdown = object->AddComponent<common::COMP_Dropdown>();
      dropdown->TextMesh = object->AddComponent<engine::TextMesh>();
      dropdown->Font = GameFont();
      dropdown->Options = {"Angle: 36", "Angle: 45", "Angle: 60", "Angle: 72", "Angle: 90", "Angle: 108", "Angle: 120"};
      // Zero-based, so the starting caption is "Angle: 60".
      dropdown->SelectedIndex = 2;
      dropdown->MaxVisibleOptions = 3;
      dropdown->Listener = heard;
      dropdown->Command = "angle";
    });
    dropdown->SetInputCamera(camera);
    // A false result here is a fatal failure in SetUp, so the test body does not run on a
    // half-built dropdown.
    ASSERT_TRUE(dropdown->Setup());
  }

  // Plays a whole tap on the handlers without asking which object the point would reach, so one
  // position serves for whatever target is given. A frame runs after the release and another after
  // the reset, before the caller looks at the outcome.
  void Tap(common::ABS_InteractiveGameObject3D* target) {
    target->OnSingleTouchDown(TouchAt(engine::Vec2(0.0f), engine::TouchPhase::Began, engine::Vec2(0.0f)));
    target->OnSingleTouchUp(TouchAt(engine::Vec2(0.0f), engine::TouchPhase::Ended, engine::Vec2(0.0f)));
    RunFrames(1);
    target->OnTouchReset();
    RunFrames(1);
  }
  common::COMP_DropdownOption* Backdrop() const { return dropdown->Backdrop()->GetComponent<common::COMP_DropdownOption>(); }
  /// The object a touch at `point` reaches, as the touch input picks it.
  engine::GameObject* TouchTarget(engine::Vec2 point) {
    std::vector<engine::Collider2D*> hits;
    // Asks for colliders on the overlay layer, at most 16; OrderTouchTargets then sorts them and
    // the first is taken as the target.
    eng.activeScene()->physics().OverlapPoint(point, engine::ContactFilter2D::Layers(1u << kOverlay, true), hits, 16);
    engine::OrderTouchTargets(hits, point);
    return hits.empty() ? nullptr : &hits.front()->gameObject();
  }
  engine::Vec2 Centre(const common::COMP_DropdownOption* row) const { return engine::Vec2(row->transform().position()); }

  engine::Camera* camera = nullptr;
  engine::GameObject* behind = nullptr;
  Heard* heard = nullptr;
  common::COMP_Dropdown* dropdown = nullptr;
};

TEST_F(DropdownTest, ATapOpensTheListAndAChoiceClosesItWithTheCaptionShown) {
  EXPECT_EQ(dropdown->TextMesh->text(), "Angle: 60");
  Tap(dropdown);
  ASSERT_TRUE(dropdown->IsOpen());
  EXPECT_TRUE(dropdown->Backdrop()->activeInHierarchy());
  // Rows are children of the dropdown's object named after their captions, so a path finds them.
  engine::GameObject* row = eng.activeScene()->Find("DDL_Angle/Angle: 72");
  ASSERT_NE(row, nullptr);
  ASSERT_TRUE(row->activeInHierarchy());
  Tap(row->GetComponent<common::COMP_DropdownOption>());
  EXPECT_FALSE(dropdown->IsOpen());
  EXPECT_FALSE(dropdown->Backdrop()->activeInHierarchy());
  EXPECT_EQ(dropdown->SelectedIndex, 3);
  EXPECT_EQ(dropdown->CaptionText(), "Angle: 72");
  EXPECT_EQ(dropdown->TextMesh->text(), "Angle: 72");
  EXPECT_EQ(heard->commands, std::vector<std::string>{"angle Angle: 72"});
}

TEST_F(DropdownTest, ATapBesideTheListClosesItUnchanged) {
  Tap(dropdown);
  ASSERT_TRUE(dropdown->IsOpen());
  Tap(Backdrop());
  EXPECT_FALSE(dropdown->IsOpen());
  EXPECT_EQ(dropdown->SelectedIndex, 2);
  EXPECT_TRUE(heard->commands.empty());
}

TEST_F(DropdownTest, ALongListScrollsWithinItsWindowAndHidesTheRest) {
  Tap(dropdown);
  const int first = dropdown->FirstVisible();
  EXPECT_LE(first, 2);
  EXPECT_GE(first + 2, 2);  // the selected option is in the window
  // Ten rows is past the end: with three of seven rows visible the window stops at 7 - 3 = 4.
  dropdown->Scroll(10);
  EXPECT_EQ(dropdown->FirstVisible(), 4);
  dropdown->OnRowDragStarted();
  // A negative drag of two row heights moves the window two rows back, from 4 to 2.
  dropdown->OnRowDragged(-2.0f * dropdown->RowHeight);
  EXPECT_EQ(dropdown->FirstVisible(), 2);
  RunFrames(1);
  // Rows 2 to 4 show; the others take no touch where they stand, the backdrop does.
  for (int i = 0; i < 7; ++i) {
    const common::COMP_DropdownOption* row = dropdown->Row(i);
    engine::GameObject* target = TouchTarget(Centre(row));
    EXPECT_EQ(target, i >= 2 && i <= 4 ? &row->gameObject() : dropdown->Backdrop()) << "row " << i;
  }
}

TEST_F(DropdownTest, WhileOpenNothingBehindTakesATouch) {
  const engine::Vec2 onBehind(0.0f, 1.0f);
  EXPECT_EQ(TouchTarget(onBehind), behind);
  Tap(dropdown);
  RunFrames(1);
  // Either a row or the backdrop may lie at this point, so the check only rules out the object
  // behind.
  EXPECT_NE(TouchTarget(onBehind), behind);
  EXPECT_EQ(TouchTarget(engine::Vec2(4.0f, -4.0f)), dropdown->Backdrop());
  dropdown->Close();
  RunFrames(1);
  EXPECT_EQ(TouchTarget(onBehind), behind);
}

TEST_F(DropdownTest, NewOptionsRebuildTheRows) {
  // Index 5 is beyond the two new options and ends up on the last one, hence the caption "2".
  dropdown->SetOptions({"1.5", "2"}, 5);
  RunFrames(1);
  EXPECT_EQ(dropdown->CaptionText(), "2");
  EXPECT_EQ(eng.activeScene()->Find("DDL_Angle/Angle: 60"), nullptr);
  EXPECT_NE(eng.activeScene()->Find("DDL_Angle/1.5"), nullptr);
}

}  // namespace
}  // namespace uitest
