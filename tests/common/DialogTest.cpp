// The dialog as a scene sets it up through its overlay view and scene controller: pages and their
// controls, its command table, the lock, where it hides for each transition and its hiding routine.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "SceneUiFixture.h"
#include "common/abstracts/ABS_GameObjectBase.h"
#include "common/components/COMP_Button.h"
#include "common/components/COMP_Dialog.h"
#include "common/components/COMP_Label.h"
#include "common/components/COMP_SceneController.h"
#include "common/components/COMP_TouchInput2D.h"
#include "common/components/COMP_View2DOverlay.h"
#include "common/interfaces/IZoomableView.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/platform/ScriptedInput.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/TextMesh.h"

namespace {

using common::COMP_Button;
using common::COMP_Dialog;
using common::DialogTransitionType;
using common::Layer;

// Drives a dialog through complete headless scenes and checks what a player or script would
// notice: page text, layers, positions, sizes and delivered commands. SetUp fills the shared
// Session values, then Build loads a scene with camera, overlay, controller, listener and dialog
// and runs one frame, in which the dialog sets itself up. The configure hook runs last in that
// scene builder, so a test must assign it before calling Build. Tests then open, close or command
// the dialog directly, and run frames where a motion needs time. Touch handling is tested with
// scripted taps on top of the same scene.
constexpr int kOnePage = 1;
// This is the id under which the text is stored, not a number of pages: id 1 has one page and id 2
// has three.
constexpr int kThreePages = 2;
constexpr float kWidth = 6.0f;
// The plate is this much larger than the dialog in total, so 0.25 sticks out on either side. That
// is why the expected hidden places add kEdge / 2.
constexpr float kEdge = 0.5f;
// The overlay camera's size 5 on the 1280 x 720 screen of the headless engine.
constexpr float kScreenHeight = 10.0f;
// 10 * 1280 / 720 is about 17.78, so the screen's side edges lie near x = -8.89 and x = 8.89.
constexpr float kScreenWidth = kScreenHeight * 1280.0f / 720.0f;

// Takes the place of the script that a dialog answers, and stores commands instead of acting on
// them. Build creates a new one with the scene, so its list starts empty after each Build.
class Recorder : public common::ABS_GameObjectBase {
 public:
  void ReceiveCommand(const std::string& command, const std::vector<std::string>& args) override {
    received.push_back({command, args});
  }
  struct Received {
    std::string command;
    std::vector<std::string> args;
  };
  std::vector<Received> received;
};

// Makes one version per page, in the order given, all marked "en". The pages arrive by value so
// that their strings can be moved into the result.
common::DTO_Text Text(int id, std::vector<std::string> pages) {
  common::DTO_Text text;
  text.id = id;
  for (std::string& page : pages) text.Versions.push_back(common::DTO_Version{"en", std::move(page)});
  return text;
}

class Dialog : public uitest::UiTest {
 protected:
  // These Session values are static and are read by the dialog from outside the scene, so they
  // have to be in place before Build runs the set-up frame.
  void SetUp() override {
    UiTest::SetUp();
    common::DTO_GameText gameText;
    gameText.Dialogues = {Text(kOnePage, {"Leave the level?"}),
                          Text(kThreePages, {"First page.", "The second page is a little longer.", "Third."})};
    common::Session::dto_GameText = gameText;
    common::Session::DialogFont = uitest::GameFont();
    common::Session::DialogCharacterSize = 0.05f;
    common::Session::DialogLineSpacing = 1.0f;
    common::Session::DialogBackgroundEdge = kEdge;
    common::Session::DialogTransitionSmoothTime = 0.1f;
  }

  // Makes the button a child of the dialog and enters it in OverlayObjects, so `dialog` must
  // already be assigned. The y scale of 0.5 is the button height that the attachment test later
  // counts into the dialog's height.
  COMP_Button* AddButton(engine::Scene& s, const std::string& name, std::string command,
                         std::vector<std::string> arguments = {}) {
    engine::GameObject* go = s.CreateObject(name, &dialog->transform());
    go->transform().SetLocalScale(engine::Vec3(1.0f, 0.5f, 1.0f));
    auto* button = go->AddComponent<COMP_Button>();
    button->Command = std::move(command);
    button->Arguments = std::move(arguments);
    dialog->OverlayObjects.push_back(button);
    return button;
  }

  // Builds the scene with a dialog of `textId` and runs its first frame (the set-up).
  void Build(int textId, DialogTransitionType transition, bool locked = false, int linesPerPage = 3) {
    // The transition is a Session value and not a field of the dialog, so it is chosen before the
    // scene exists.
    common::Session::DialogTransitionType = transition;
    // A second Build replaces the scene and reassigns dialog, controller and listener. A test that
    // compares two builds must copy the numbers it needs from the first one before it starts the
    // second.
    eng.LoadSceneNow("dialog", [&](engine::Scene& s) {
      auto* camera = s.CreateObject("Overlay Camera")->AddComponent<engine::Camera>();
      auto* overlay = s.CreateObject("Overlay")->AddComponent<common::COMP_View2DOverlay>();
      overlay->OverlayCamera = camera;
      controller = s.CreateObject("Scene Controller")->AddComponent<common::COMP_SceneController>();
      controller->View2DOverlay = overlay;
      listener = s.CreateObject("Script")->AddComponent<Recorder>();

      engine::GameObject* root = s.CreateObject("Dialog");
      root->AddComponent<common::BEH_SmoothProperties>();
      dialog = root->AddComponent<COMP_Dialog>();
      dialog->SizeUnits = common::UnitType::WorldUnits;
      dialog->Width = kWidth;
      dialog->TextId = textId;
      dialog->Locked = locked;
      dialog->LinesPerPage = linesPerPage;
      dialog->VerticalSeparation = 0.25f;
      dialog->SceneController = controller;
      dialog->Listener = listener;
      engine::GameObject* labelObject = s.CreateObject("Label", &root->transform());
      dialog->Label = labelObject->AddComponent<common::COMP_Label>();
      dialog->Label->TextMesh = labelObject->AddComponent<engine::TextMesh>();
      dialog->Background = s.CreateObject("Plate", &root->transform())->AddComponent<engine::SpriteRenderer>();
      // Accept carries an argument, so pressing it sends "exit_accept" to the listener and closes.
      // Refuse and Close use the same command without an argument, which closes and sends nothing.
      dialog->BTN_Accept = AddButton(s, "Accept", "dialogresponse", {"exit_accept"});
      dialog->BTN_Refuse = AddButton(s, "Refuse", "dialogresponse");
      dialog->BTN_Close = AddButton(s, "Close", "dialogresponse");
      dialog->BTN_Unlock = AddButton(s, "Unlock", "togglelock");
      engine::GameObject* controls = s.CreateObject("Page Controls", &root->transform());
      dialog->PageControls = &controls->transform();
      dialog->TXT_PageNumber = s.CreateObject("Page Number", &controls->transform())->AddComponent<engine::TextMesh>();
      // The paging buttons are children of the dialog itself, while the page number hangs under
      // Page Controls.
      dialog->BTN_NextPage = AddButton(s, "Next", "nextpage");
      dialog->BTN_PrevPage = AddButton(s, "Previous", "prevpage");

      // The dialog is listed with both the overlay and the scene controller, as in a game scene.
      // Build makes no direct Setup call; the set-up comes from running the frame below.
      overlay->OverlayObjects = {dialog};
      controller->SceneDialogues = {dialog};
      // At this point the dialog is fully wired but not yet set up, so a test can still change its
      // alignment, position or attachments and have the set-up take them into account.
      if (configure) configure(s, *dialog);
    });
    eng.Frame();
  }

  /// Runs last in the scene builder, for what a test adds to the usual dialog.
  std::function<void(engine::Scene&, COMP_Dialog&)> configure;

  // The tests read visibility from the layer: Overlay means shown and Invisible means hidden,
  // while the object itself stays in the scene.
  static int LayerOf(const engine::Ref<COMP_Button>& button) { return button->gameObject().layer(); }
  std::string PageNumber() const { return dialog->TXT_PageNumber->text(); }
  std::string LabelText() const { return dialog->Label->TextMesh->text(); }

  engine::Ref<COMP_Dialog> dialog;
  engine::Ref<common::COMP_SceneController> controller;
  engine::Ref<Recorder> listener;
};

// With a single page the paging buttons are removed and their references turn false, and the page
// number is switched off. The answer buttons and the unlock button stay.
TEST_F(Dialog, OnePageHasNoPageControls) {
  Build(kOnePage, DialogTransitionType::None);
  eng.Frame();
  EXPECT_FALSE(dialog->TXT_PageNumber->gameObject().activeSelf());
  EXPECT_FALSE(dialog->BTN_NextPage) << "removed at the end of the set-up frame";
  EXPECT_FALSE(dialog->BTN_PrevPage);
  // Vectors are compared element by element, so the order of the buttons is checked as well as
  // their presence.
  const std::vector<engine::Ref<COMP_Button>> inUse{dialog->BTN_Accept, dialog->BTN_Unlock, dialog->BTN_Refuse,
                                                     dialog->BTN_Close};
  EXPECT_EQ(dialog->Buttons(), inUse);
  // The dialog is the listener of its own buttons. A press therefore goes through its
  // ReceiveCommand first, and only an answer with arguments travels on to the Recorder.
  for (const auto& button : inUse) EXPECT_EQ(button->Listener.get(), dialog.get());
  EXPECT_EQ(LabelText(), "Leave the level?");
}

// Three steps forward from page 1 read 2, 3 and 1 again, and one step back from page 1 reads 3.
// The label has to follow the number in both directions.
TEST_F(Dialog, ThreePagesReadPageOfCountAndWrapBothWays) {
  Build(kThreePages, DialogTransitionType::None);
  eng.Frame();
  EXPECT_FALSE(dialog->BTN_Accept) << "a paged dialog pages instead of accepting";
  EXPECT_FALSE(dialog->BTN_Refuse);
  const std::vector<engine::Ref<COMP_Button>> inUse{dialog->BTN_NextPage, dialog->BTN_PrevPage, dialog->BTN_Close};
  EXPECT_EQ(dialog->Buttons(), inUse);

  dialog->Open();
  EXPECT_EQ(PageNumber(), "1 / 3");
  EXPECT_EQ(LabelText(), "First page.");
  const float height = dialog->Label->Height();
  const char* next[] = {"2 / 3", "3 / 3", "1 / 3"};
  for (const char* expected : next) {
    // The command is written in mixed case here and in lower case below, so both spellings must
    // reach the same handler.
    dialog->ReceiveCommand("NextPage", {});
    EXPECT_EQ(PageNumber(), expected);
    EXPECT_EQ(dialog->Label->Height(), height) << "every page is as high as LinesPerPage lines";
  }
  dialog->ReceiveCommand("prevpage", {});
  EXPECT_EQ(PageNumber(), "3 / 3");
  EXPECT_EQ(LabelText(), "Third.");
  // The dialog is on page 3 here. With no transition, closing and reopening need no frames in
  // between, and the reopened dialog must not remember that page.
  dialog->Close();
  dialog->Open();
  EXPECT_EQ(PageNumber(), "1 / 3") << "reopening starts on the first page";
}

// The number of arguments decides what the listener gets. With one, the argument becomes the
// command and the argument list is empty. With two or more, the first becomes the command and the
// full list, including that first one, is passed along. The dialog closes in each of these cases.
TEST_F(Dialog, DialogResponseAnswersTheListenerAndCloses) {
  struct Case {
    const char* name;
    std::vector<std::string> args;
    // Zero or one delivery is expected. The two fields below are compared only when it is one,
    // because an empty list has no first element to read.
    std::size_t delivered;
    std::string command;
    std::vector<std::string> delivery;
  };
  const Case cases[] = {
      {"no argument only closes", {}, 0, "", {}},
      {"one argument is the bare response", {"exit_accept"}, 1, "exit_accept", {}},
      {"two arguments are all passed on", {"quicksave_accept", "slot"}, 1, "quicksave_accept", {"quicksave_accept", "slot"}},
  };
  for (const Case& c : cases) {
    // A new scene for each case also gives a new Recorder, so the count below belongs to this case
    // alone.
    Build(kOnePage, DialogTransitionType::None);
    dialog->Open();
    // Checks that the dialog was really shown, since otherwise the Invisible layer at the end
    // would prove nothing about closing.
    ASSERT_EQ(dialog->gameObject().layer(), common::LayerIndex(Layer::Overlay)) << c.name;
    dialog->ReceiveCommand("DialogResponse", c.args);
    ASSERT_EQ(listener->received.size(), c.delivered) << c.name;
    if (c.delivered == 1) {
      EXPECT_EQ(listener->received[0].command, c.command) << c.name;
      EXPECT_EQ(listener->received[0].args, c.delivery) << c.name;
    }
    EXPECT_EQ(dialog->gameObject().layer(), common::LayerIndex(Layer::Invisible)) << c.name << ": closed";
  }
}

// Accept and Unlock take turns: while locked only Unlock of the two is shown, and once unlocked
// only Accept is. Two toggles must bring back the state of the opening, in the enabled flags as
// well as in the layers.
TEST_F(Dialog, ToggleLockTwiceReturnsToTheOpeningState) {
  Build(kOnePage, DialogTransitionType::None, /*locked=*/true);
  dialog->Open();
  const int overlay = common::LayerIndex(Layer::Overlay);
  const int invisible = common::LayerIndex(Layer::Invisible);
  // Compares the flag and both layers together, so a toggle that changes the flag but leaves a
  // button on its old layer fails here.
  const auto expectLocked = [&](bool locked, const char* when) {
    EXPECT_EQ(dialog->IsLocked(), locked) << when;
    EXPECT_EQ(LayerOf(dialog->BTN_Unlock), locked ? overlay : invisible) << when;
    EXPECT_EQ(LayerOf(dialog->BTN_Accept), locked ? invisible : overlay) << when;
  };
  expectLocked(true, "opened locked");
  dialog->ReceiveCommand("togglelock", {});
  expectLocked(false, "after one toggle");
  EXPECT_TRUE(dialog->BTN_Accept->enabled());
  EXPECT_FALSE(dialog->BTN_Unlock->enabled());
  dialog->ReceiveCommand("togglelock", {});
  expectLocked(true, "after two toggles");
  EXPECT_FALSE(dialog->BTN_Accept->enabled());
}

// For each transition the hidden place is worked out independently of the dialog, then the dialog
// is followed until it has arrived there and switched itself off.
TEST_F(Dialog, HidesWhereItsTransitionLeadsAndGoesThere) {
  struct Case {
    DialogTransitionType transition;
    // From the visible position, the dialog's size and the screen.
    engine::Vec3 (*hidden)(engine::Vec3 visible, float height);
  };
  // The dialog's position is its top-left corner. With half a screen of 5 by 8.89, GlideUp hides
  // at y = -5.25, with its top below the screen, and GlideLeft at x = 9.14. GlideDown and
  // GlideRight must add the dialog's own size, because it extends down and right from the corner:
  // GlideRight gives -(8.89 + 6 + 0.25) = -15.14. Zoom goes to the origin.
  const Case cases[] = {
      {DialogTransitionType::GlideUp,
       [](engine::Vec3 v, float) { return engine::Vec3(v.x, -(kScreenHeight / 2.0f + kEdge / 2.0f), v.z); }},
      {DialogTransitionType::GlideDown,
       [](engine::Vec3 v, float h) { return engine::Vec3(v.x, kScreenHeight / 2.0f + h + kEdge / 2.0f, v.z); }},
      {DialogTransitionType::GlideLeft,
       [](engine::Vec3 v, float) { return engine::Vec3(kScreenWidth / 2.0f + kEdge / 2.0f, v.y, v.z); }},
      {DialogTransitionType::GlideRight,
       [](engine::Vec3 v, float) { return engine::Vec3(-(kScreenWidth / 2.0f + kWidth + kEdge / 2.0f), v.y, v.z); }},
      {DialogTransitionType::Zoom, [](engine::Vec3, float) { return engine::Vec3(0.0f); }},
  };
  for (const Case& c : cases) {
    const std::string name(common::EnumName(c.transition));
    Build(kOnePage, c.transition);
    const engine::Vec3 visible = dialog->VisiblePosition();
    EXPECT_FLOAT_EQ(visible.x, -kWidth / 2.0f) << name << ": centred by its container set-up";
    const engine::Vec3 expected = c.hidden(visible, dialog->Height);
    EXPECT_NEAR(glm::distance(dialog->HiddenPosition(), expected), 0.0f, 1e-5f) << name;
    // No Close call is needed: after its set-up the dialog travels to its hidden place by itself.
    // Sixty frames let the smoothed motion settle, and the position is compared more loosely than
    // the computed target above because such a motion only approaches its goal.
    RunFrames(60);
    EXPECT_NEAR(glm::distance(dialog->transform().localPosition(), expected), 0.0f, 1e-2f) << name << ": it went there";
    EXPECT_EQ(dialog->gameObject().layer(), common::LayerIndex(Layer::Invisible)) << name;
    EXPECT_FALSE(dialog->enabled()) << name << ": hidden once the motion ended";
  }
  // A taller dialog starts further above the screen.
  Build(kOnePage, DialogTransitionType::GlideDown, false, 6);
  // Both values are copied now because the next Build replaces this dialog with a lower one.
  const float tallHeight = dialog->Height;
  const float tallHidden = dialog->HiddenPosition().y;
  Build(kOnePage, DialogTransitionType::GlideDown, false, 2);
  ASSERT_GT(tallHeight, dialog->Height);
  // Half the screen and half the edge are the same in both builds and cancel out, so the hidden
  // places must differ by exactly the difference in height.
  EXPECT_FLOAT_EQ(tallHidden - dialog->HiddenPosition().y, tallHeight - dialog->Height);
}

// No frame runs between Close and the checks, so the hiding has to be complete when Close returns.
// The label is checked too, because the layer must change on the children and not just on the
// root.
TEST_F(Dialog, ClosingWithoutTransitionHidesWithinTheFrame) {
  Build(kOnePage, DialogTransitionType::None);
  dialog->Open();
  eng.Frame();
  ASSERT_EQ(dialog->gameObject().layer(), common::LayerIndex(Layer::Overlay));
  dialog->Close();
  EXPECT_EQ(dialog->gameObject().layer(), common::LayerIndex(Layer::Invisible));
  EXPECT_FALSE(dialog->enabled());
  EXPECT_EQ(dialog->Label->gameObject().layer(), common::LayerIndex(Layer::Invisible)) << "with its children";
}

// Interrupts a closing glide halfway. The new opening must turn the motion around and also cancel
// the hiding that was due at its end.
TEST_F(Dialog, ReopeningWhileGlidingOutGlidesBack) {
  Build(kOnePage, DialogTransitionType::GlideDown);
  // Lets the first trip to the hidden place finish, so that the opening below starts from rest.
  RunFrames(60);
  dialog->Open();
  RunFrames(60);
  const engine::Vec3 visible = dialog->VisiblePosition();
  ASSERT_NEAR(glm::distance(dialog->transform().localPosition(), visible), 0.0f, 1e-2f);

  dialog->Close();
  // Three frames are enough to leave the visible place by more than 0.1 but not to finish the
  // glide; the checks below depend on catching the dialog in between.
  RunFrames(3);
  const float outward = dialog->transform().localPosition().y;
  ASSERT_GT(outward, visible.y + 0.1f) << "on its way up";
  for (const auto& button : dialog->Buttons()) EXPECT_FALSE(button->enabled()) << "inert while leaving";
  dialog->Open();
  for (int frame = 0; frame < 60; ++frame) {
    eng.Frame();
    // Checked in each frame and not just after the loop, so that even a brief disappearance during
    // the way back is noticed.
    ASSERT_EQ(dialog->gameObject().layer(), common::LayerIndex(Layer::Overlay)) << "never hidden, frame " << frame;
  }
  EXPECT_NEAR(glm::distance(dialog->transform().localPosition(), visible), 0.0f, 1e-2f);
  EXPECT_TRUE(dialog->BTN_Accept->enabled());
}

// The dialog's height changes with the picture on the page, and the plate, page controls and
// centring must follow when the page is turned, not only at set-up.
TEST_F(Dialog, EachPageIsLaidOutForItsOwnAttachment) {
  std::vector<engine::Ref<engine::Transform>> pictures;
  configure = [&](engine::Scene& s, COMP_Dialog& d) {
    for (const float height : {1.0f, 3.0f}) {
      engine::GameObject* picture = s.CreateObject("Picture", &d.transform());
      picture->transform().SetLocalScale(engine::Vec3(2.0f, height, 1.0f));
      pictures.push_back(&picture->transform());
    }
    d.DialogAttachments = {pictures[0], pictures[1]};
    // Pages 1 and 3 share the picture of height 1 and page 2 shows the one of height 3, so turning
    // pages makes the dialog grow and then shrink again.
    d.PageAttachmentIndexes = {0, 1, 0};
  };
  Build(kThreePages, DialogTransitionType::None);
  eng.Frame();
  dialog->Open();
  // Read once for all pages, because the label's height follows LinesPerPage and not the text of
  // the page.
  const float label = dialog->Label->Height();
  const float room = 0.5f + 0.25f;  // the accept button's height (kept after its removal) and a gap
  const float pictureHeights[] = {1.0f, 3.0f, 1.0f};
  for (int page = 0; page < 3; ++page) {
    // The sum is label, button, gap, picture and gap. That gives label + 2 on pages 1 and 3 and
    // label + 4 on page 2.
    const float height = label + room + pictureHeights[page] + 0.25f;
    EXPECT_FLOAT_EQ(dialog->Height, height) << "page " << page + 1;
    EXPECT_FLOAT_EQ(dialog->Background->transform().localScale().y, height + kEdge) << "page " << page + 1;
    // Measured from the top-left corner, the controls lie 0.05 below the dialog's lower side:
    // -height - 0.25 + 0.2.
    EXPECT_FLOAT_EQ(dialog->PageControls->localPosition().y, -height - kEdge / 2.0f + 0.2f) << "page " << page + 1;
    // The position is the top edge, so a centred dialog stands half its height above the middle
    // and has to move whenever its height changes.
    EXPECT_FLOAT_EQ(dialog->transform().localPosition().y, height / 2.0f) << "page " << page + 1 << ": still centred";
    // The comparison gives 1 for the middle page and 0 for the others, which matches the
    // attachment indexes set above.
    EXPECT_EQ(dialog->CurrentAttachment(), pictures[static_cast<std::size_t>(page == 1)].get()) << "page " << page + 1;
    dialog->ReceiveCommand("nextpage", {});
  }
}

// The second set-up runs while the dialog stands at its hidden place. If it took the current
// position for the visible one, the dialog would later open off the screen.
TEST_F(Dialog, SetUpASecondTimeItKeepsWhereItShows) {
  const engine::Vec3 placed(-4.0f, 3.0f, 0.0f);
  configure = [&](engine::Scene&, COMP_Dialog& d) {
    // Custom alignment leaves the dialog where its transform puts it, so the position given here
    // becomes the visible one.
    d.Alignment = common::ContainerAlignment::Custom;
    d.transform().SetPosition(placed);
  };
  Build(kOnePage, DialogTransitionType::GlideDown);
  ASSERT_EQ(dialog->VisiblePosition(), placed);
  RunFrames(60);
  const engine::Vec3 hidden = dialog->HiddenPosition();
  dialog->Setup();
  EXPECT_EQ(dialog->VisiblePosition(), placed);
  EXPECT_EQ(dialog->HiddenPosition(), hidden);
  dialog->Open();
  RunFrames(60);
  EXPECT_NEAR(glm::distance(dialog->transform().position(), placed), 0.0f, 1e-2f);
}

// Resizes the window in both states of the dialog. Both stored places must be worked out again,
// and the dialog must stand at the one that fits its state.
TEST_F(Dialog, ANewWindowShapeMovesItsVisibleAndHiddenPlaces) {
  configure = [](engine::Scene&, COMP_Dialog& d) { d.Alignment = common::ContainerAlignment::TopLeft; };
  Build(kOnePage, DialogTransitionType::GlideLeft);
  RunFrames(60);
  dialog->Open();
  RunFrames(60);
  struct Step {
    int width, height;
    bool open;
  };
  // The steps cover open, hidden, hidden again and open, with a change of shape each time. The
  // third step resizes a dialog that has been hidden since before the previous resize.
  const Step steps[] = {{1024, 768, true}, {1920, 1080, false}, {800, 800, false}, {2400, 1000, true}};
  for (const Step& step : steps) {
    // Opens or closes only on a change of state, and lets the glide finish before the resize. What
    // moves the dialog afterwards is then the new shape alone.
    if (step.open != dialog->IsOpen()) {
      step.open ? dialog->Open() : dialog->Close();
      RunFrames(60);
    }
    eng.renderer().Resize(step.width, step.height);
    // One frame has to be enough. The tight tolerance below means that the dialog is put in its
    // new place at once instead of gliding there.
    eng.Frame();
    const std::string name = std::to_string(step.width) + "x" + std::to_string(step.height);
    // The camera keeps its height of 10 and the width follows the window: 1024 x 768 gives about
    // 13.33, 800 x 800 gives 10 and 2400 x 1000 gives 24.
    const float sw = kScreenHeight * static_cast<float>(step.width) / static_cast<float>(step.height);
    EXPECT_FLOAT_EQ(dialog->VisiblePosition().x, -sw / 2.0f) << name << ": on the new left edge";
    EXPECT_FLOAT_EQ(dialog->VisiblePosition().y, kScreenHeight / 2.0f) << name;
    EXPECT_FLOAT_EQ(dialog->HiddenPosition().x, sw / 2.0f + kEdge / 2.0f) << name << ": right of the new screen";
    const engine::Vec3 expected = step.open ? dialog->VisiblePosition() : dialog->HiddenPosition();
    EXPECT_NEAR(glm::distance(dialog->transform().localPosition(), expected), 0.0f, 1e-4f) << name;
    ASSERT_NE(dialog->Blocker(), nullptr);
    const engine::Vec2 blocked = dialog->Blocker()->GetComponent<engine::BoxCollider2D>()->size();
    EXPECT_GE(blocked.x, sw) << name << ": the blocker covers the new screen";
  }
}

// Stands in for the main view: the touch input needs a board camera.
class BoardView : public engine::Behaviour, public common::IZoomableView {
 public:
  engine::Ref<engine::Camera> camera;
  engine::Camera* ViewCamera() const override { return camera.get(); }
  void ZoomByGesture(float) override {}
};

// Counts the touches that begin on it.
class Touched : public common::ABS_InteractiveGameObject3D {
 public:
  int downs = 0;
  void OnSingleTouchDown(const common::Touch& touch) override {
    ++downs;
    // The base class still handles the touch after it is counted, so the object otherwise behaves
    // like an ordinary interactive one.
    ABS_InteractiveGameObject3D::OnSingleTouchDown(touch);
  }
};

// The same points are tapped with the dialog open and then closed. The second round gives the
// first its meaning: it shows that the node under the text and the corner button can be reached,
// so their earlier zeros came from the open dialog.
TEST_F(Dialog, WhileOpenOnlyItsOwnButtonsAreTouchable) {
  engine::ScriptedInput* script = &Script();
  Build(kOnePage, DialogTransitionType::None);
  eng.Frame();
  engine::Scene& s = *eng.activeScene();
  const engine::Camera* overlayCamera = s.Find("Overlay Camera")->GetComponent<engine::Camera>();
  // A blocker that does not exist counts as lowered, so this can be asked in any state of the
  // dialog.
  const auto blockerUp = [&] { return dialog->Blocker() != nullptr && dialog->Blocker()->activeSelf(); };
  EXPECT_FALSE(blockerUp()) << "no blocker while the dialog is hidden";

  // The accept button takes touches; an interface button at the top-right corner, outside the
  // dialog; the board seen through a camera 20 units to the right, with a node under the dialog's
  // text and one under the interface button.
  dialog->BTN_Accept->gameObject().AddComponent<engine::BoxCollider2D>();
  // Puts a counting object with a collider on the given layer. The layer decides which camera's
  // mask can find it.
  const auto touchable = [&](const char* name, int layer, engine::Vec3 at) {
    engine::GameObject* go = s.CreateObject(name);
    go->SetLayer(layer);
    go->transform().SetPosition(at);
    go->AddComponent<engine::BoxCollider2D>();
    return engine::Ref<Touched>(go->AddComponent<Touched>());
  };
  // About (7.89, 4), one unit in from both screen edges. The dialog spans x from -3 to 3, so this
  // point is well beside it.
  const engine::Vec3 corner(kScreenWidth / 2.0f - 1.0f, kScreenHeight / 2.0f - 1.0f, 0.0f);
  const engine::Vec3 text = dialog->Label->transform().position() + engine::Vec3(1.0f, -0.2f, 0.0f);
  const engine::Vec3 board(20.0f, 0.0f, 0.0f);
  engine::Ref<Touched> cornerButton = touchable("Corner Button", common::LayerIndex(Layer::Overlay), corner);
  // The node has the same offset from the board's centre as the text has from the overlay's, so
  // one tap on the screen aims at both.
  engine::Ref<Touched> underText = touchable("Node Under Text", 9, board + engine::Vec3(text.x, text.y, 0.0f));
  engine::Ref<Touched> underCorner = touchable("Node Under Corner", 9, board + corner);
  engine::GameObject* boardCameraObject = s.CreateObject("Board Camera");
  boardCameraObject->transform().SetPosition(board + engine::Vec3(0.0f, 0.0f, -10.0f));
  auto* boardView = boardCameraObject->AddComponent<BoardView>();
  boardView->camera = boardCameraObject->AddComponent<engine::Camera>();
  auto* touch = s.CreateObject("Touch Input")->AddComponent<common::COMP_TouchInput2D>();
  touch->View2D = boardView;
  touch->View2DOverlay = engine::Ref<common::COMP_View2DOverlay>(
      s.Find("Overlay")->GetComponent<common::COMP_View2DOverlay>());
  // Each mask has one bit per layer, so the overlay camera looks for objects on the Overlay layer
  // and the board camera for those on layer 9, where the two nodes are.
  touch->OverlayCameraLayerMasks = {1u << common::LayerIndex(Layer::Overlay)};
  touch->MainCameraLayerMasks = {1u << 9};
  eng.Frame();

  // Scripted touches are given in screen pixels, so world points are converted through the overlay
  // camera.
  const auto pixel = [&](engine::Vec3 world) { return engine::Vec2(overlayCamera->WorldToScreenPoint(world)); };
  const auto tap = [&](engine::Vec3 world) {
    // The touch is scripted for the coming frame and its release for the one after, since the
    // current frame has already run. Four frames cover both and leave two for the reaction.
    const auto frame = eng.time().frameCount + 1;
    script->Down(frame, 0, pixel(world)).Up(frame + 1, 0, pixel(world));
    RunFrames(4);
  };

  dialog->Open();
  EXPECT_TRUE(blockerUp()) << "raised as the dialog opens";
  tap(text);
  tap(corner);
  EXPECT_EQ(underText->downs, 0) << "the board under the dialog";
  EXPECT_EQ(underCorner->downs, 0) << "the board beside the dialog";
  EXPECT_EQ(cornerButton->downs, 0) << "the interface beside the dialog";
  // The taps so far must not have answered the dialog either; the count of one below then belongs
  // to the accept button alone.
  ASSERT_TRUE(listener->received.empty());

  // The button lies in front of the blocker's effect: its own tap passes, sends its argument as
  // the command and closes the dialog, which also lowers the blocker.
  tap(dialog->BTN_Accept->transform().position());
  ASSERT_EQ(listener->received.size(), 1u) << "the dialog's own button works";
  EXPECT_EQ(listener->received[0].command, "exit_accept");
  EXPECT_FALSE(blockerUp()) << "lowered as the dialog closes";

  tap(text);
  tap(corner);
  EXPECT_EQ(underText->downs, 1) << "closed, the board reacts again";
  EXPECT_EQ(cornerButton->downs, 1) << "closed, the interface reacts again";
}

}  // namespace
