// The content kit's parts after a real start-up, driven through the real touch input by name as a
// replay drives them: a dialog in world units answers through its own button, the board gets the
// touches on its nodes and the view the rest, a label shows its text, and the asset loaders share
// what they load and name what is missing.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/abstracts/ABS_GameObjectBase.h"
#include "common/behaviours/BEH_SimpleAnimation.h"
#include "common/components/COMP_Button.h"
#include "common/components/COMP_CameraCurtain.h"
#include "common/components/COMP_Dialog.h"
#include "common/components/COMP_Label.h"
#include "common/components/COMP_SceneController.h"
#include "common/components/COMP_Slider.h"
#include "common/components/COMP_View2D.h"
#include "common/components/COMP_View2DOverlay.h"
#include "common/shared/Session.h"
#include "content/Assets.h"
#include "content/parts/Board.h"
#include "content/parts/Button.h"
#include "content/parts/CornerRow.h"
#include "content/parts/Dialog.h"
#include "content/parts/Label.h"
#include "content/parts/Mover.h"
#include "content/parts/SceneController.h"
#include "content/parts/Slider.h"
#include "content/parts/Views.h"
#include "content/scenes/Game.h"
#include "content/OverlayBoxes.h"
#include "engine/GameObject.h"
#include "engine/audio/AudioClip.h"
#include "engine/platform/ScriptedInput.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "game/BoardFixture.h"
#include "game/DataFixture.h"
#include "game/components/GCOMP_ConnectionLine.h"
#include "game/components/GCOMP_ConnectionLineHandle.h"
#include "game/components/GCOMP_LevelController.h"
#include "game/components/GCOMP_Node.h"

namespace {

using common::InteractionType;

// Listener for the dialogs and buttons under test. It keeps the command names in order of arrival
// and drops their arguments, so comparing the whole list also catches a command sent twice or by
// the wrong button.
class Recorder : public common::ABS_GameObjectBase {
 public:
  void ReceiveCommand(const std::string& command, const std::vector<std::string>&) override {
    received.push_back(command);
  }
  std::vector<std::string> received;
};

// Each test starts from a session that has been through the real start-up scene, then replaces
// that scene with a small one of its own. Pointers into a scene hold only until the next one is
// loaded, which is why the tests fetch their parts again on each build.
class ContentParts : public datatest::SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    input = &Script();
    // The real start-up: the dialogs' look, the game text and the default sounds.
    engine.RegisterScene(0, "SCN_Game", &content::BuildGameScene);
    // A fatal failure here stops the test body from running, so the tests can rely on the start-up
    // having finished. The frame after the load belongs to it: the game text is checked only once
    // that frame has run.
    ASSERT_TRUE(engine.LoadSceneNow(0));
    engine.Frame();
    ASSERT_TRUE(common::Session::dto_GameText.has_value());
  }

  /// Plays `line` (without its frame) from the next frame on.
  void Play(const std::string& line) {
    // The script wants a frame number in front of each line, and the next frame is the current
    // count plus one: at count 31, "key return" becomes "32 key return". Nothing happens until the
    // caller runs frames. Parsing catches only a malformed line; one that goes wrong while it
    // plays shows in input->failed(), so tests that tap or drag by name check that afterwards.
    std::string error;
    ASSERT_TRUE(input->Parse(std::to_string(engine.time().frameCount + 1) + " " + line + "\n", &error)) << error;
  }

  engine::ScriptedInput* input = nullptr;
};

TEST_F(ContentParts, ADialogIsSizedInWorldUnitsAndAnswersThroughItsOwnButton) {
  Recorder* listener = nullptr;
  content::Dialog exitDialog;
  content::Dialog message;
  Build([&](engine::Scene& s) {
    const content::Views views = content::AddViews(s, {.main = false});
    common::COMP_SceneController* controller = content::AddSceneController(s, {.views = &views}).controller;
    listener = s.CreateObject("Script")->AddComponent<Recorder>();
    // The list lives in the overlay component, not in the local views, so its address stays good
    // after this lambda returns.
    content::OverlayList& overlay = views.overlay->OverlayObjects;
    exitDialog = content::AddDialog(s, {.name = "DLG_Exit", .controller = controller, .setUpBy = &overlay,
                                        .listener = listener, .textId = 2, .acceptResponse = "exit_accept"});
    // A second dialog with an accept button only. It shares controller and listener with the
    // first, so it shows both that indices count up in the order of adding and that a tap on one
    // dialog brings no command from the other.
    message = content::AddDialog(s, {.name = "DLG_Message", .controller = controller, .setUpBy = &overlay,
                                     .listener = listener, .textId = 4, .acceptCaption = 10, .refuse = false,
                                     .close = false});
  });
  Frames(1);
  EXPECT_EQ(exitDialog.index, 0);
  EXPECT_EQ(message.index, 1);
  EXPECT_NEAR(exitDialog.dialog->ContainerSize().x, 6.0f, 1e-4f) << "world units, not a fraction of the screen";
  engine::SpriteRenderer* plate = exitDialog.dialog->Background.get();
  ASSERT_NE(plate, nullptr);
  EXPECT_NE(plate->sprite(), nullptr) << "the plate picture";
  EXPECT_NE(plate->sharedMaterial(), nullptr) << "start-up gives the plate its material";
  EXPECT_NE(exitDialog.dialog->Label->TextMesh->text(), "") << "the text of the game text";
  EXPECT_NE(exitDialog.dialog->Label->TextMesh->sharedMaterial(), nullptr) << "start-up gives the text its material";

  // The dialog gets 30 frames to open before the tap, since the tap has to find its button on
  // screen. The longer run after it covers both the answer and the closing, which the last check
  // needs.
  exitDialog.dialog->Open();
  Frames(30);
  // The path names the button under its own dialog; both dialogs have an accept button, so the
  // bare name would not tell them apart.
  Play("tap DLG_Exit/Accept");
  Frames(120);
  ASSERT_FALSE(input->failed()) << input->error();
  EXPECT_EQ(listener->received, std::vector<std::string>{"exit_accept"});
  // A closed dialog is still there and is recognised by its layer, so the pointer may be read
  // after closing.
  EXPECT_EQ(exitDialog.dialog->gameObject().layer(), common::LayerIndex(common::Layer::Invisible)) << "closed";
}

TEST_F(ContentParts, TheBoardGetsTheTouchesOnItsNodesAndTheViewTheRest) {
  content::Views views;
  content::Board board;
  Build([&](engine::Scene& s) {
    views = content::AddViews(s);
    content::AddSceneController(s, {.views = &views});
    board = content::AddBoard(s, {.camera = views.mainCamera});
  });
  const game::DTO_Level level = boardtest::Level(60.0f, 2.0f, {boardtest::N(1, game::NodeType::Positive)});
  game::DTO_QuickSave still;
  still.LoadQuickSave = true;
  board.controller->StartLevel(&level, &still, false);
  Frames(2);
  game::GCOMP_Node* node = board.controller->FindNode(1);
  ASSERT_NE(node, nullptr);
  // Puts the node at a known spot, so the two touches below can be aimed in world units. (2, 1)
  // and (-3, -2) are about 5.8 units apart, which leaves the second one well clear of the node.
  node->PlaceAt(engine::Vec2(2.0f, 1.0f));
  Frames(2);

  // A finger held on the node grabs it; one held on empty board drags the view.
  struct Case {
    const char* where;
    engine::Vec3 world;
    bool onNode;
  };
  for (const Case& c : {Case{"on the node", engine::Vec3(2.0f, 1.0f, 0.0f), true},
                        Case{"on empty board", engine::Vec3(-3.0f, -2.0f, 0.0f), false}}) {
    SCOPED_TRACE(c.where);
    // The script takes pixels, so the world point goes through the main camera, the one the board
    // was given. It is worked out anew for each touch and so follows whatever the camera shows at
    // that moment.
    const engine::Vec3 pixel = views.mainCamera->WorldToScreenPoint(c.world);
    const std::string at = std::to_string(pixel.x) + " " + std::to_string(pixel.y);
    Play("down 0 " + at);
    // The finger stays down while the checks run, as they ask who is holding the touch now. It is
    // lifted only afterwards, which also frees finger 0 for the next case.
    Frames(20);
    // The two checks are opposites: for each touch exactly one of node and view must be
    // interacting. A touch that reached both, or neither, fails one of them.
    EXPECT_EQ(node->InteractionType() != InteractionType::NONE, c.onNode);
    EXPECT_EQ(views.view->InteractionType() != InteractionType::NONE, !c.onNode);
    if (c.onNode) {
      EXPECT_EQ(board.controller->ActiveNode(), node) << "the held node is grabbed";
    }
    Play("up 0 " + at);
    Frames(10);
  }
}

TEST_F(ContentParts, ALabelShowsItsTextInTheGamesFont) {
  common::COMP_Label* label = nullptr;
  Build([&](engine::Scene& s) {
    const content::Views views = content::AddViews(s, {.main = false});
    content::AddSceneController(s, {.views = &views});
    label = content::AddLabel(s, {.name = "LBL_Title", .setUpBy = &views.overlay->OverlayObjects,
                                  .text = "Two words"});
  });
  // The label is set up through the overlay's list, not by the call that adds it, so a frame has
  // to run before its text and height are read.
  Frames(1);
  ASSERT_TRUE(label->IsSetup());
  EXPECT_EQ(label->TextMesh->text(), "Two words");
  EXPECT_GT(label->Height(), 0.0f);
}

TEST_F(ContentParts, LoadersShareWhatTheyLoadAndNameWhatIsMissing) {
  engine::Scene& scene = *engine.activeScene();
  const auto sprite = content::LoadSprite(scene, "dialog_plate.svg");
  ASSERT_NE(sprite, nullptr);
  // These compare pointers, not pictures: the second load must hand back the very same sprite. The
  // scale is part of what identifies a sprite, so asking for 256 must not return the one made at
  // the default scale.
  EXPECT_EQ(content::LoadSprite(scene, "dialog_plate.svg"), sprite);
  EXPECT_NE(content::LoadSprite(scene, "dialog_plate.svg", 256.0f), sprite) << "another scale is another sprite";
  EXPECT_EQ(content::LoadNodeArt(scene).orb, content::LoadNodeArt(scene).orb);

  struct Case {
    const char* file;
    // A plain function pointer is enough because the lambdas below capture nothing. Each turns its
    // loader's result into a bool, so loaders with different return types fit in one table.
    bool (*load)(const engine::Scene&, const char*);
  };
  const Case cases[] = {
      {"no_such_sound.wav", [](const engine::Scene& s, const char* f) { return content::LoadSound(s, f) != nullptr; }},
      {"no_such_picture.svg", [](const engine::Scene& s, const char* f) { return content::LoadSprite(s, f) != nullptr; }},
      {"no_such_folder", [](const engine::Scene& s, const char* f) { return content::LoadAtlas(s, f) != nullptr; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    ::testing::internal::CaptureStderr();
    // Only the load runs while stderr is captured, so the log holds nothing but its message. The
    // checks wait until the capture has ended.
    const bool loaded = c.load(scene, c.file);
    const std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_FALSE(loaded);
    EXPECT_NE(log.find(c.file), std::string::npos) << log;
    // Counts line ends: a loader that says nothing gives 0 and one that reports twice gives 2, and
    // both fail.
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << "one line:\n" << log;
  }
}

}  // namespace

namespace {

TEST_F(ContentParts, AMoverWaitsForCodeAndThenMovesAtTheSpeedItIsGiven) {
  common::BEH_SimpleAnimation* mover = nullptr;
  engine::GameObject* credits = nullptr;
  Build([&](engine::Scene& s) {
    credits = s.CreateObject("Credits");
    mover = content::AddMover(*credits);
  });
  // Half of the test is that nothing happens: a mover that started by itself would have left the
  // origin within these 30 frames.
  Frames(30);
  EXPECT_EQ(credits->transform().localPosition(), engine::Vec3(0.0f)) << "nothing moves before code asks";
  mover->PlayAnimation(engine::Vec3(0.0f, 1.0f, 0.0f), 10.0f);
  Frames(60);
  // Only a loose lower bound: 0.5 units in 60 frames is passed by an average of more than 1/120 of
  // a unit a frame. It proves movement along the given direction, not the exact speed.
  EXPECT_GT(credits->transform().localPosition().y, 0.5f);
}

}  // namespace

namespace {

// Replays and docs/scene-objects.md reach the board's pieces by these names.
TEST_F(ContentParts, BoardPiecesCarryTheNamesReplaysUse) {
  game::GCOMP_LevelController* board = nullptr;
  // No camera is given, as this test plays no touches and only reads names.
  Build([&](engine::Scene& s) { board = content::AddBoard(s, {}).controller; });
  using boardtest::N;
  // The nodes name each other, 7 lists 3 and 3 lists 7, yet that is one connection and must give
  // one line. Node 7 comes first on purpose: a handle named in listing order would be "Handle 7-3"
  // and fail the last check.
  const game::DTO_Level level = boardtest::Level(60.0f, 2.0f,
                                                 {N(7, game::NodeType::Positive, {3}), N(3, game::NodeType::Positive, {7})});
  game::DTO_QuickSave save;
  save.LoadQuickSave = true;
  save.Nodes = level.Nodes;
  board->StartLevel(&level, &save, false);
  Frames(1);
  EXPECT_EQ(board->FindNode(7)->gameObject().name(), "Node 7");
  EXPECT_EQ(board->FindNode(3)->gameObject().name(), "Node 3");
  ASSERT_EQ(board->ConnectionLines().size(), 1u);
  EXPECT_EQ(board->ConnectionLines().front()->ConnectionLineHandle->gameObject().name(), "Handle 3-7")
      << "the smaller id first";
}

}  // namespace

namespace {

// The zoom slider as a play scene links it: dragging its handle down zooms the board in.
TEST_F(ContentParts, ASliderDraggedDownZoomsTheViewIn) {
  content::Views views;
  common::COMP_Slider* zoom = nullptr;
  Build([&](engine::Scene& s) {
    views = content::AddViews(s);
    content::AddSceneController(s, {.views = &views});
    zoom = content::AddSlider(s, {.name = "ZoomSlider", .setUpBy = &views.overlay->OverlayObjects,
                                  .position = engine::Vec3(-7.0f, -1.0f, 0.0f)});
    // Linked while the scene is being built, before the first frame, so the view has its slider
    // from the start.
    views.view->ZoomSlider = zoom;
  });
  Frames(5);
  ASSERT_TRUE(zoom->IsSetup());
  EXPECT_NEAR(zoom->Value(), 1.0f, 1e-3f) << "it starts at its initial value";
  // The slider's top value of 1 goes with the full board camera size. An orthographic camera shows
  // less of the world as its size shrinks, so a falling value means zooming in.
  EXPECT_NEAR(views.mainCamera->orthographicSize(), content::theme::kBoardCameraSize, 1e-3f);

  // The slider belongs to the overlay, so the target goes through the overlay camera; the main
  // camera changes size during the drag and would give a moving answer. The point is 2 units
  // straight below the slider's own position.
  const engine::Vec3 bottom = views.overlayCamera->WorldToScreenPoint(engine::Vec3(-7.0f, -3.0f, 0.0f));
  Play("drag ZoomSlider/Handle " + std::to_string(bottom.x) + " " + std::to_string(bottom.y) + " 20");
  Frames(60);
  ASSERT_FALSE(input->failed()) << input->error();
  EXPECT_LT(zoom->Value(), 0.1f);
  EXPECT_LT(views.mainCamera->orthographicSize(), 2.5f) << "the board camera came closer";
}

}  // namespace

namespace {

// Leaving a scene closes both curtains over what the cameras show before the next scene loads.
TEST_F(ContentParts, LeavingASceneClosesBothCurtainsFirst) {
  // An empty scene is enough as the destination, since only the way out of the first one is
  // tested.
  engine.RegisterScene(1, "next", [](engine::Scene&) {});
  content::Views views;
  common::COMP_SceneController* controller = nullptr;
  Build([&](engine::Scene& s) {
    views = content::AddViews(s);
    controller = content::AddSceneController(s, {.views = &views}).controller;
  }, "first");
  Frames(1);
  controller->TransitionToScene(1);
  // Nine frames land in the middle of the fade: late enough for both curtains to be more than 0.2
  // opaque, early enough for the old scene to stand. A change to the fade's length has to be
  // matched here.
  Frames(9);
  // Fatal because the curtains read next belong to the scene being left. Once scene 1 is active
  // those pointers must not be used, so the final check asks the engine only.
  ASSERT_NE(engine.activeSceneIndex(), 1) << "still fading";
  EXPECT_GT(views.mainCurtain->SpriteRenderer->color().a, 0.2f);
  EXPECT_TRUE(views.overlayCurtain->gameObject().activeSelf());
  EXPECT_GT(views.overlayCurtain->SpriteRenderer->color().a, 0.2f);
  Frames(60);
  EXPECT_EQ(engine.activeSceneIndex(), 1);
}

}  // namespace

// Captions are written for the English word; a longer translation is set smaller to stay on its
// face, and a short one keeps the size asked for.
TEST_F(ContentParts, AButtonCaptionStaysOnItsFace) {
  struct Case {
    const char* caption;
    bool shrinks;
  };
  // "OK" fits a face 1.8 units wide at the normal size; the other two are too long for it and must
  // be set smaller. Without the short one, a button that shrank every caption would pass.
  const Case cases[] = {{"OK", false}, {"Desbloquear", true}, {"Empezar de nuevo desde el principio", true}};
  for (const Case& c : cases) {
    common::COMP_Button* button = nullptr;
    engine.LoadSceneNow("caption", [&](engine::Scene& s) {
      button = content::AddButton(s, {.name = "BTN_Test", .size = engine::Vec2(1.8f, 0.6f), .captionText = c.caption});
    });
    ASSERT_NE(button, nullptr);
    // No frame has run since the load, so the caption must already be fitted by the time the scene
    // is built.
    engine::TextMesh* text = button->TextMesh.get();
    ASSERT_NE(text, nullptr) << c.caption;
    EXPECT_LE(text->worldSize().x, 1.8f) << c.caption;
    // The comparison is strict: a caption left at exactly the body size counts as not shrunk.
    EXPECT_EQ(text->characterSize() < content::theme::kBodyCharacterSize, c.shrinks) << c.caption;
  }
}

namespace {

// Enter accepts the open dialog in any scene, as a tap on its accept button would; with no dialog
// open, or a locked one, it does nothing.
TEST_F(ContentParts, EnterAcceptsTheOpenUnlockedDialog) {
  struct Case {
    bool open;
    bool locked;
    std::vector<std::string> expected;
  };
  // An accepted dialog sends the same command as a tap on its button. The other two cases expect
  // an empty list: one dialog is never opened, the other is open but locked.
  const Case cases[] = {{true, false, {"exit_accept"}}, {false, false, {}}, {true, true, {}}};
  for (const Case& c : cases) {
    Recorder* listener = nullptr;
    content::Dialog dialog;
    // The scene is built afresh for each case, so every listener starts with an empty list and no
    // dialog stays open from the case before.
    Build([&](engine::Scene& s) {
      const content::Views views = content::AddViews(s, {.main = false});
      common::COMP_SceneController* controller = content::AddSceneController(s, {.views = &views}).controller;
      listener = s.CreateObject("Script")->AddComponent<Recorder>();
      dialog = content::AddDialog(s, {.name = "DLG_Exit", .controller = controller,
                                      .setUpBy = &views.overlay->OverlayObjects, .listener = listener, .textId = 2,
                                      .acceptResponse = "exit_accept", .locked = c.locked});
    });
    Frames(1);
    if (c.open) dialog.dialog->Open();
    Frames(30);
    Play("key return");
    Frames(30);
    EXPECT_EQ(listener->received, c.expected) << "open " << c.open << ", locked " << c.locked;
  }
}

// A corner row keeps its buttons inside the safe margin against its own corner, left to right a touch
// gap apart on one middle line, at any shape of window; each still answers a tap by name.
TEST_F(ContentParts, ACornerRowKeepsItsButtonsInTheSafeMarginOfItsCorner) {
  using common::ContainerAlignment;
  // One row to build and where it must end up. A row with neither left nor right is expected
  // centred across, and one with neither top nor bottom centred up the screen.
  struct Row {
    ContainerAlignment corner;
    std::vector<engine::Vec2> sizes;
    bool left, right, top, bottom;  // the screen edges the row stands against
  };
  const std::vector<Row> rows{
      {ContainerAlignment::TopLeft, {{0.9f, 0.9f}, {0.9f, 0.9f}}, true, false, true, false},
      {ContainerAlignment::TopRight, {{1.8f, 0.9f}, {0.9f, 0.9f}}, false, true, true, false},
      {ContainerAlignment::BottomLeft, {{1.1f, 1.1f}, {1.1f, 1.1f}, {1.1f, 1.1f}}, true, false, false, true},
      {ContainerAlignment::BottomRight, {{2.9f, 0.9f}, {0.9f, 0.9f}}, false, true, false, true},
      {ContainerAlignment::LeftCenter, {{1.2f, 0.6f}, {0.9f, 0.9f}}, true, false, false, false},
      {ContainerAlignment::BottomCenter, {{0.9f, 0.9f}}, false, false, false, true},
  };
  for (const auto& [width, height] : {std::pair{1280, 720}, std::pair{1024, 768}, std::pair{720, 1280}}) {
    SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
    // The window takes its shape before the scene is built, so the rows are laid out for that
    // shape from their first frame.
    engine.renderer().Resize(width, height);
    Recorder* listener = nullptr;
    std::vector<content::CornerRow> made;
    engine::Scene& scene = Build([&](engine::Scene& s) {
      const content::Views views = content::AddViews(s, {.main = false});
      content::AddSceneController(s, {.views = &views});
      listener = s.CreateObject("Script")->AddComponent<Recorder>();
      for (std::size_t r = 0; r < rows.size(); ++r) {
        content::CornerRowDef def{.name = "Row " + std::to_string(r), .setUpBy = &views.overlay->OverlayObjects,
                                  .corner = rows[r].corner};
        for (std::size_t b = 0; b < rows[r].sizes.size(); ++b) {
          // The name doubles as the command, so what the listener receives tells which button was
          // pressed: BTN_2_1 is the second button of the third row.
          const std::string name = "BTN_" + std::to_string(r) + "_" + std::to_string(b);
          def.buttons.push_back({.name = name, .size = rows[r].sizes[b], .listener = listener, .command = name});
        }
        // Added in the order of the table, so made[r] is the result for rows[r] in the checks
        // below.
        made.push_back(content::AddCornerRow(s, def));
      }
    });
    Frames(2);
    const contenttest::Box screen = contenttest::OverlayScreen(scene);
    constexpr float kTolerance = 1e-3f;
    for (std::size_t r = 0; r < rows.size(); ++r) {
      SCOPED_TRACE("row " + std::to_string(r));
      const Row& row = rows[r];
      ASSERT_EQ(made[r].buttons.size(), row.sizes.size());
      std::vector<contenttest::Box> boxes;
      for (std::size_t b = 0; b < row.sizes.size(); ++b) {
        // Each button's position is taken as its centre, and the box is built from the size asked
        // for. A 1.8 by 0.9 button at the origin gives left -0.9, bottom -0.45, right 0.9 and top
        // 0.45.
        const engine::Vec3 c = made[r].buttons[b]->transform().position();
        const engine::Vec2 half = row.sizes[b] / 2.0f;
        boxes.push_back({c.x - half.x, c.y - half.y, c.x + half.x, c.y + half.y});
      }
      // The height of the whole row, not of each button, sets the middle line, so buttons of
      // different heights in one row still share it.
      const float rowHeight = made[r].size.y;
      for (std::size_t b = 0; b < boxes.size(); ++b) {
        const contenttest::Box& box = boxes[b];
        SCOPED_TRACE("button " + std::to_string(b) + ": " + ::testing::PrintToString(box));
        EXPECT_GE(box.left, screen.left + contenttest::kSafeMargin - kTolerance);
        EXPECT_LE(box.right, screen.right - contenttest::kSafeMargin + kTolerance);
        EXPECT_GE(box.bottom, screen.bottom + contenttest::kSafeMargin - kTolerance);
        EXPECT_LE(box.top, screen.top - contenttest::kSafeMargin + kTolerance);
        // One middle line, half the row's height from the edge the row stands against.
        const float middle = (box.top + box.bottom) / 2.0f;
        if (row.top) {
          EXPECT_NEAR(middle, screen.top - contenttest::kSafeMargin - rowHeight / 2.0f, kTolerance);
        }
        if (row.bottom) {
          EXPECT_NEAR(middle, screen.bottom + contenttest::kSafeMargin + rowHeight / 2.0f, kTolerance);
        }
        // Only the left-centre row comes here. Its buttons are 0.6 and 0.9 high, so they reach 0.3
        // and 0.45 either side of the screen's middle: aligned by their centres, not by their tops
        // or bottoms.
        if (!row.top && !row.bottom) {
          EXPECT_NEAR(middle, (screen.top + screen.bottom) / 2.0f, kTolerance);
        }
        if (b > 0) {
          // Measured from edge to edge, not between centres, so the gap stays the same whatever
          // the widths. It also proves the order: a button placed left of the one before it would
          // give a negative distance.
          EXPECT_NEAR(box.left - boxes[b - 1].right, content::theme::kGap, kTolerance) << "a touch gap after the last";
        }
      }
      if (row.left) {
        EXPECT_NEAR(boxes.front().left, screen.left + contenttest::kSafeMargin, kTolerance);
      }
      if (row.right) {
        EXPECT_NEAR(boxes.back().right, screen.right - contenttest::kSafeMargin, kTolerance);
      }
      // Takes the outer edges of the whole row, so the check would hold for several buttons as
      // well as for the single one used here.
      if (!row.left && !row.right) {
        EXPECT_NEAR((boxes.front().left + boxes.back().right) / 2.0f, (screen.left + screen.right) / 2.0f, kTolerance);
      }
    }
    // A button beside another, as a player reaches it.
    const std::string last = "BTN_0_1";
    // The second button of the top-left row, which has a neighbour one gap away. The listener
    // serves all the buttons, so a list holding just this name shows that no other button answered
    // the tap.
    Play("tap " + last);
    Frames(30);
    ASSERT_FALSE(input->failed()) << input->error();
    EXPECT_EQ(listener->received, std::vector<std::string>{last});
  }
}

}  // namespace
