// Input through the engine's two sources: scripts (tests, --replay) and SDL events, the latter fed
// with made-up SDL_Event structs so no window is needed.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Files.h"
#include "engine/Input.h"
#include "engine/platform/InputRecorder.h"
#include "engine/platform/ScriptedInput.h"
#include "engine/platform/SdlEventTranslator.h"
#include "engine/render/RenderBackend.h"
#include "tests/support/Headless.h"
#include "tests/support/TempFolder.h"

namespace {

using engine::Input;
using engine::ScriptedInput;
using engine::TouchPhase;
using engine::Vec2;

// A headless engine (1280 x 720 null renderer) fed by a script; each Step runs one frame.
class ScriptedInputTest : public support::HeadlessTest {
 protected:
  ScriptedInputTest() {
    // The script is reached through a pointer because each test adds its events after the fixture
    // is built. The events must go in before the Step that runs their frame, otherwise they arrive
    // late.
    script_ = &Script();
    engine.LoadSceneNow("input", nullptr);
  }
  // The result is a reference into the engine, not a copy. A test therefore checks what it holds
  // from one Step before it calls the next, which may change what the reference shows.
  const Input& Step() {
    engine.Frame();
    return engine.input();
  }
  ScriptedInput* script_ = nullptr;
};

// Events sit in frames 2, 4 and 6, so the frames between them show what a finger does when nothing
// is sent. The seven Steps read as nothing, Began, Stationary, Moved, no movement, Ended, nothing.
TEST_F(ScriptedInputTest, FingerPhasesFollowTheFramesOfItsEvents) {
  // Near the top of a 720-pixel screen: y up means a large y.
  script_->Down(2, 0, Vec2(100.0f, 700.0f)).Move(4, 0, Vec2(130.0f, 680.0f)).Up(6, 0, Vec2(140.0f, 670.0f));
  const Input& first = Step();
  EXPECT_EQ(first.touchCount(), 0);
  const Input& began = Step();
  ASSERT_EQ(began.touchCount(), 1);
  EXPECT_EQ(began.GetTouch(0).phase, TouchPhase::Began);
  EXPECT_EQ(began.GetTouch(0).position, Vec2(100.0f, 700.0f));
  EXPECT_TRUE(began.touchSupported()) << "a script with fingers reports touch support";
  EXPECT_EQ(Step().GetTouch(0).phase, TouchPhase::Stationary);
  const Input& moved = Step();
  EXPECT_EQ(moved.GetTouch(0).phase, TouchPhase::Moved);
  // The delta is the new position less the one before: 130 - 100 = 30 and 680 - 700 = -20. It is
  // negative because the finger moved down the screen while y points up.
  EXPECT_EQ(moved.GetTouch(0).deltaPosition, Vec2(30.0f, -20.0f));
  // The delta belongs to one frame. With no event in frame 5 it falls back to zero instead of
  // repeating the last movement.
  EXPECT_EQ(Step().GetTouch(0).deltaPosition, Vec2(0.0f));
  const Input& ended = Step();
  EXPECT_EQ(ended.GetTouch(0).phase, TouchPhase::Ended);
  // The up event carries its own position, and the ended touch shows that one rather than the
  // (130, 680) of the last move.
  EXPECT_EQ(ended.GetTouch(0).position, Vec2(140.0f, 670.0f));
  // An ended touch can be read during the frame in which it ends and is gone from the list in the
  // next.
  EXPECT_EQ(Step().touchCount(), 0);
}

// A finger shows at most one phase per frame, so events that crowd into one frame are spread over
// the following ones. Down and up both in frame 1 read as B in frame 1 and E in frame 2, which
// lets code that polls once per frame see both. A second down with the same id gives a second
// touch, so "EB" is the old touch ending beside the new one beginning.
TEST_F(ScriptedInputTest, QuickTapsShowEveryPhaseInTurn) {
  struct Case {
    const char* name;
    std::vector<ScriptedInput::Event> events;
    const char* phases;  // frames 1 to 5
  };
  using K = ScriptedInput::Kind;
  const Vec2 p(10.0f, 20.0f);
  const std::vector<Case> cases = {
      {"down and up in one frame", {{1, K::FingerDown, 0, p}, {1, K::FingerUp, 0, p}}, "B E - - - "},
      {"down, up, down in one frame", {{1, K::FingerDown, 0, p}, {1, K::FingerUp, 0, p}, {1, K::FingerDown, 0, p}},
       "B EB S S S "},
      {"up, then down again next frame", {{1, K::FingerDown, 0, p}, {3, K::FingerUp, 0, p}, {3, K::FingerDown, 0, p}},
       "B S EB S S "},
      {"cancel in the first frame", {{1, K::FingerDown, 0, p}, {1, K::FingerCancel, 0, p}}, "B C - - - "},
      {"move after up is dropped", {{1, K::FingerDown, 0, p}, {2, K::FingerUp, 0, p}, {2, K::FingerMove, 0, p}},
       "B E - - - "},
  };
  for (const Case& c : cases) {
    // Each case counts its frames from the first.
    const auto fresh = FreshEngine();
    engine::Engine& eng = *fresh;
    ScriptedInput& script = Script(eng);
    for (const auto& e : c.events) script.Add(e);
    std::string phases;
    for (int f = 0; f < 5; ++f) {
      eng.Frame();
      std::string here;
      // The phase's number is the index into the letters, so their order must match the order of
      // the TouchPhase values: Began, Moved, Stationary, Ended, Canceled. Reordering that enum
      // would break this line and the same lookup in Snapshot.
      for (const auto& t : eng.input().touches()) here += "BMSEC"[static_cast<int>(t.phase)];
      // A space follows each frame, the last one included, which is why the expected strings end
      // in a space. Two touches in one frame stand together without a space, as in "EB".
      phases += (here.empty() ? "-" : here) + " ";
    }
    EXPECT_EQ(phases, c.phases) << c.name;
  }
}

// Each frame becomes one letter per button: D for the press, U for the release, h for held and a
// dot for none of these. The left button goes down in frame 2 and up in frame 5, giving D, h, h, U
// in frames 2 to 5.
TEST_F(ScriptedInputTest, MouseFlagsLastExactlyOneFrame) {
  script_->MouseDown(2, 0, Vec2(5.0f, 6.0f)).MouseUp(5, 0, Vec2(7.0f, 8.0f));
  // Press and release share frame 7. The release is held back to frame 8, so the right button
  // reads D and then U, and a click within one frame is not lost.
  script_->MouseDown(7, 1, Vec2(1.0f, 1.0f)).MouseUp(7, 1, Vec2(1.0f, 1.0f));
  std::string left;
  std::string right;
  for (int f = 1; f <= 9; ++f) {
    const Input& in = Step();
    // Down and up are asked before held, so a frame in which a button changes gets D or U even if
    // the button also counts as held in it.
    left += in.GetMouseButtonDown(0) ? 'D' : (in.GetMouseButtonUp(0) ? 'U' : (in.GetMouseButton(0) ? 'h' : '.'));
    right += in.GetMouseButtonDown(1) ? 'D' : (in.GetMouseButtonUp(1) ? 'U' : '.');
    if (f == 2) {
      EXPECT_EQ(in.mousePosition(), Vec2(5.0f, 6.0f));
    }
    if (f == 5) {
      EXPECT_EQ(in.mousePosition(), Vec2(7.0f, 8.0f));
    }
    EXPECT_FALSE(in.touchSupported()) << "mouse-only script";
  }
  EXPECT_EQ(left, ".DhhU....");
  EXPECT_EQ(right, "......DU.");
}

// The text mixes comment lines, a comment after a command, a blank line and a CRLF line ending,
// and the parser has to take them all in one script.
TEST_F(ScriptedInputTest, ReplayTextDrivesTheEngine) {
  std::string error;
  ASSERT_TRUE(script_->Parse("# a short replay\n"
                             "1 mousemove 640 360\r\n"
                             "\n"
                             "2 wheel -1.5   # zoom out\n"
                             "2 wheel 0.5\n"
                             "3 touch off\n"
                             "3 down 0 100 200\n"
                             "4 quit\n",
                             &error))
      << error;
  EXPECT_EQ(Step().mousePosition(), Vec2(640.0f, 360.0f));
  // Wheel events of the same frame add up: -1.5 + 0.5 = -1.0.
  EXPECT_FLOAT_EQ(Step().mouseScrollDelta(), -1.0f);
  const Input& third = Step();
  EXPECT_FALSE(third.touchSupported()) << "the touch line overrides the guess from fingers";
  EXPECT_EQ(third.touchCount(), 1);
  // The quit stands in frame 4, so after three Steps it must not have been asked for yet. The next
  // Step runs frame 4 and raises it.
  EXPECT_FALSE(engine.quitRequested());
  Step();
  EXPECT_TRUE(engine.quitRequested());
  EXPECT_EQ(script_->pending(), 0u);
  // An event for a frame already past still arrives, next frame.
  script_->Down(1, 1, Vec2(1.0f, 1.0f));
  // Five frames have run by now, yet the event marked for frame 1 is delivered. It makes two
  // touches because finger 0 came down in frame 3 and was never lifted.
  EXPECT_EQ(Step().touchCount(), 2);
}

// A key press is an event of one frame, with no held state to ask for. Two presses in a frame are
// the same if their names differ only in case, so frame 2 holds "escape" and "r", in the order
// they came.
TEST_F(ScriptedInputTest, KeysArePressedOnlyInTheirFrameAndOnceEach) {
  std::string error;
  ASSERT_TRUE(script_->Parse("2 key escape\n2 key Escape\n2 key r\n3 key return\n", &error)) << error;
  script_->Key(4, "F11");  // no window: only the press is seen
  EXPECT_EQ(Step().keyCount(), 0);
  const Input& second = Step();
  EXPECT_EQ(second.keyCount(), 2) << "the same key twice in a frame is one press";
  EXPECT_EQ(second.GetKey(0), "escape");
  EXPECT_TRUE(second.KeyPressed("escape"));
  // The lookup ignores case as well, so a caller need not know that names are kept in lower case.
  EXPECT_TRUE(second.KeyPressed("ESCAPE"));
  EXPECT_TRUE(second.KeyPressed("r"));
  EXPECT_FALSE(second.KeyPressed("return"));
  const Input& third = Step();
  EXPECT_TRUE(third.KeyPressed("return"));
  EXPECT_FALSE(third.KeyPressed("escape"));
  EXPECT_TRUE(Step().KeyPressed("f11"));
  EXPECT_EQ(Step().keyCount(), 0);
}

// The list of presses has a fixed size and names have a longest length. Whatever does not fit is
// dropped whole: a name is not shortened and an earlier press is not pushed out.
TEST(InputKeysTest, AFullFrameOrAnOverlongNameDropsThePress) {
  Input input;
  input.BeginFrame();
  // One character more than the longest name allowed, which is the shortest name that must be
  // refused. The empty name after it is refused too, so the count stays at zero.
  const std::string overlong(Input::kMaxKeyName + 1, 'k');
  input.KeyDown(overlong);
  input.KeyDown("");
  EXPECT_EQ(input.keyCount(), 0);
  // This sends three presses too many, f1 to f19 for a limit of 16. The first sixteen stay and the
  // last three are dropped, so f16 is found and f17 is not.
  for (std::size_t i = 0; i < Input::kMaxKeysPerFrame + 3; ++i) input.KeyDown("f" + std::to_string(i + 1));
  EXPECT_EQ(input.keyCount(), static_cast<int>(Input::kMaxKeysPerFrame));
  EXPECT_TRUE(input.KeyPressed("f16"));
  EXPECT_FALSE(input.KeyPressed("f17"));
  // The limit, used as an index, is one past the last press. GetKey answers an index out of range
  // with an empty string.
  EXPECT_EQ(input.GetKey(static_cast<int>(Input::kMaxKeysPerFrame)), "");
  input.BeginFrame();
  EXPECT_EQ(input.keyCount(), 0);
  EXPECT_FALSE(input.KeyPressed("f1"));
}

// A press is identified by its key name together with its modifiers. Asking by name alone accepts
// any modifiers, while asking with modifiers demands exactly that set, and KeyMod::None then means
// that none were held.
TEST(InputKeysTest, APressKeepsItsModifiersAndAskedWithModifiersMatchesThemExactly) {
  using engine::KeyMod;
  Input input;
  input.BeginFrame();
  input.KeyDown("Tab", KeyMod::Shift);
  input.KeyDown("tab", KeyMod::Shift);  // the same chord twice is one press
  input.KeyDown("z", KeyMod::Ctrl | KeyMod::Shift);
  ASSERT_EQ(input.keyCount(), 2);
  EXPECT_EQ(input.GetKeyMods(0), KeyMod::Shift);
  EXPECT_EQ(input.GetKeyMods(2), KeyMod::None) << "past the presses";
  EXPECT_TRUE(input.KeyPressed("tab")) << "without modifiers asked, any will do";
  EXPECT_TRUE(input.KeyPressed("TAB", KeyMod::Shift));
  EXPECT_FALSE(input.KeyPressed("tab", KeyMod::None));
  EXPECT_TRUE(input.KeyPressed("z", KeyMod::Shift | KeyMod::Ctrl));
  EXPECT_FALSE(input.KeyPressed("z", KeyMod::Ctrl)) << "Ctrl+Shift+Z is not Ctrl+Z";
  input.KeyDown("tab");
  EXPECT_EQ(input.keyCount(), 3) << "a plain Tab beside Shift+Tab is a press of its own";
  EXPECT_TRUE(input.KeyPressed("tab", KeyMod::None));

  struct Chord {
    const char* key;
    KeyMod mods;
    const char* written;
  };
  // KeyChord and TakeKeyMods must undo each other. KeyChord writes the modifiers in the fixed
  // order ctrl, alt, shift, whatever order they were combined in, so one chord has one spelling.
  for (const Chord& c : {Chord{"tab", KeyMod::Shift, "shift+tab"}, Chord{"z", KeyMod::Shift | KeyMod::Ctrl, "ctrl+shift+z"},
                         Chord{"return", KeyMod::Alt | KeyMod::Ctrl | KeyMod::Shift, "ctrl+alt+shift+return"},
                         Chord{"+", KeyMod::Ctrl, "ctrl++"}, Chord{"escape", KeyMod::None, "escape"}}) {
    EXPECT_EQ(engine::KeyChord(c.key, c.mods), c.written);
    // TakeKeyMods shortens the view it is given, cutting off the modifiers it recognises and
    // leaving the key behind. From "ctrl++" it takes "ctrl+" and leaves "+", so the plus key
    // itself can still be named.
    std::string_view back = c.written;
    EXPECT_EQ(engine::TakeKeyMods(back), c.mods) << c.written;
    EXPECT_EQ(back, c.key) << c.written;
  }
}

TEST(ReplayParserTest, AcceptsEveryDocumentedForm) {
  ScriptedInput script;
  std::string error;
  ASSERT_TRUE(script.Parse("10 down 0 1.5 2\n10 move 0 3 4\n11 up 0 3 4\n12 cancel 1\n13 cancel 2 5 6\n"
                           "14 mouse down left 1 2\n14 mouse up right 1 2\n15 mouse down 2 0 0\n"
                           "16 mousemove -3 7\n17 wheel 1\n18 key f11\n19 touch on\n20 quit\n",
                           &error))
      << error;
  using K = ScriptedInput::Kind;
  // One kind for each of the thirteen lines, in the order of the text. Cancel appears twice
  // because it may be written with or without a position.
  const std::vector<K> kinds = {K::FingerDown, K::FingerMove, K::FingerUp, K::FingerCancel, K::FingerCancel,
                                K::MouseDown,  K::MouseUp,    K::MouseDown, K::MouseMove,   K::Wheel,
                                K::Key,        K::Touch,      K::Quit};
  ASSERT_EQ(script.events().size(), kinds.size());
  for (std::size_t i = 0; i < kinds.size(); ++i) EXPECT_EQ(script.events()[i].kind, kinds[i]) << "event " << i;
  EXPECT_EQ(script.events()[0].position, Vec2(1.5f, 2.0f));
  // Buttons can be given by name or by number, and both end up as a number in id, the same one
  // that Input takes.
  EXPECT_EQ(script.events()[6].id, 1) << "right button";
  EXPECT_EQ(script.events()[7].id, 2) << "middle button by number";
}

// Names may contain spaces and digits, so a drag line can't be split from the front. Its last
// three words are the position and the frames, and whatever stands before them is the name: "drag
// Node 3 100 200.5 30" gives "Node 3", (100, 200.5) and 30 frames.
TEST(ReplayParserTest, NameVerbsTakeTheWordsBeforeTheirNumbersAndKeysTheirSdlName) {
  using K = ScriptedInput::Kind;
  struct Case {
    const char* line;
    K kind;
    const char* text;
    Vec2 position;
    // How long a drag lasts; zero for the verbs that take no duration.
    int frames;
    // Key: the modifiers held.
    engine::KeyMod mods = engine::KeyMod::None;
  };
  using engine::KeyMod;
  // Spaces inside a name are kept, as the double space in "Node  3" shows, while those before the
  // name and before a trailing comment are cut. A tap reads no numbers, so "Node 3" is a name as a
  // whole. Key names come out in lower case, and their modifiers may be written in any order.
  const std::vector<Case> cases = {
      {"5 tap BTN_CheckWin", K::Tap, "BTN_CheckWin", Vec2(0.0f), 0},
      {"5 tap Node 3", K::Tap, "Node 3", Vec2(0.0f), 0},
      {"5 tap   Card C1L2  # the first card", K::Tap, "Card C1L2", Vec2(0.0f), 0},
      {"5 tap Node  3", K::Tap, "Node  3", Vec2(0.0f), 0},
      {"5 tap ExitDialog/Accept", K::Tap, "ExitDialog/Accept", Vec2(0.0f), 0},
      {"5 tap Background Color:0", K::Tap, "Background Color:0", Vec2(0.0f), 0},
      {"5 drag Node 3 100 200.5 30", K::Drag, "Node 3", Vec2(100.0f, 200.5f), 30},
      {"5 drag Handle 1-2 -4 5 1", K::Drag, "Handle 1-2", Vec2(-4.0f, 5.0f), 1},
      {"5 drag 7 1 2 3", K::Drag, "7", Vec2(1.0f, 2.0f), 3},
      {"5 dragto Node 12 1.5 -2 10", K::DragTo, "Node 12", Vec2(1.5f, -2.0f), 10},
      {"5 key escape", K::Key, "escape", Vec2(0.0f), 0},
      {"5 key Return", K::Key, "return", Vec2(0.0f), 0},
      {"5 key F11", K::Key, "f11", Vec2(0.0f), 0},
      {"5 key r", K::Key, "r", Vec2(0.0f), 0},
      {"5 key LEFT SHIFT", K::Key, "left shift", Vec2(0.0f), 0},
      {"5 key shift+tab", K::Key, "tab", Vec2(0.0f), 0, KeyMod::Shift},
      {"5 key Ctrl+Shift+Z", K::Key, "z", Vec2(0.0f), 0, KeyMod::Ctrl | KeyMod::Shift},
      {"5 key shift+ctrl+z", K::Key, "z", Vec2(0.0f), 0, KeyMod::Ctrl | KeyMod::Shift},
      {"5 key alt+left shift", K::Key, "left shift", Vec2(0.0f), 0, KeyMod::Alt},
      {"5 key ctrl++", K::Key, "+", Vec2(0.0f), 0, KeyMod::Ctrl},
      {"5 key +", K::Key, "+", Vec2(0.0f), 0},
      {"5 resize 1024 768", K::Resize, "", Vec2(1024.0f, 768.0f), 0},
  };
  for (const Case& c : cases) {
    ScriptedInput script;
    std::string error;
    ASSERT_TRUE(script.Parse(c.line, &error)) << c.line << " -> " << error;
    ASSERT_EQ(script.events().size(), 1u) << c.line;
    const ScriptedInput::Event& e = script.events()[0];
    EXPECT_EQ(e.frame, 5) << c.line;
    EXPECT_EQ(e.kind, c.kind) << c.line;
    // The text is asked of the script, not of the event, so the script must still exist when an
    // event's name is read.
    EXPECT_EQ(script.text(e), c.text) << c.line;
    EXPECT_EQ(e.position, c.position) << c.line;
    EXPECT_EQ(e.frames, c.frames) << c.line;
    // For a key event, id holds the set of modifiers. Other kinds use the same field differently,
    // for example for a mouse button's number, so it is compared for keys only.
    if (c.kind == K::Key) {
      EXPECT_EQ(static_cast<KeyMod>(e.id), c.mods) << c.line;
    }
  }
  // A modifier names no key by itself.
  for (const char* line : {"5 key shift+", "5 key ctrl+shift+", "5 key shift+nosuchkey"}) {
    ScriptedInput script;
    std::string error;
    EXPECT_FALSE(script.Parse(line, &error)) << line;
    EXPECT_NE(error.find("unknown key"), std::string::npos) << line << " -> " << error;
  }
}

// A drag may end with the word hold and a number of frames, which goes into the event's hold
// field. Leaving it out means 0, the same as writing "hold 0".
TEST(ReplayParserTest, ADragEndsInAnOptionalHoldAndABadHoldIsRefusedWithItsLine) {
  using K = ScriptedInput::Kind;
  struct Good {
    const char* line;
    K kind;
    const char* text;
    Vec2 position;
    int frames;
    int hold;
  };
  // The ending is recognised from the back of the line. In "drag Node hold 7 1 2 3 hold 4" the
  // last two words give a hold of 4, then 3 is the frames, 1 2 the position, and "Node hold 7"
  // remains as the name.
  const std::vector<Good> good = {
      {"5 drag Node 3 100 200 30", K::Drag, "Node 3", Vec2(100.0f, 200.0f), 30, 0},
      {"5 drag Node 3 100 200 30 hold 12", K::Drag, "Node 3", Vec2(100.0f, 200.0f), 30, 12},
      {"5 dragto Node 3 1.5 -2 10 hold 0", K::DragTo, "Node 3", Vec2(1.5f, -2.0f), 10, 0},
      {"5 dragto Node 3 1.5 -2 10   hold   4  # rests", K::DragTo, "Node 3", Vec2(1.5f, -2.0f), 10, 4},
      // "hold" inside a name is part of the name; only "... <frames> hold <K>" is the ending.
      {"5 drag hold 1 2 3", K::Drag, "hold", Vec2(1.0f, 2.0f), 3, 0},
      {"5 drag hold 1 2 3 hold 4", K::Drag, "hold", Vec2(1.0f, 2.0f), 3, 4},
      {"5 drag Node hold 7 1 2 3 hold 4", K::Drag, "Node hold 7", Vec2(1.0f, 2.0f), 3, 4},
      {"5 drag hold hold 1 2 3", K::Drag, "hold hold", Vec2(1.0f, 2.0f), 3, 0},
  };
  for (const Good& c : good) {
    ScriptedInput script;
    std::string error;
    ASSERT_TRUE(script.Parse(c.line, &error)) << c.line << " -> " << error;
    ASSERT_EQ(script.events().size(), 1u) << c.line;
    const ScriptedInput::Event& e = script.events()[0];
    EXPECT_EQ(e.kind, c.kind) << c.line;
    EXPECT_EQ(script.text(e), c.text) << c.line;
    EXPECT_EQ(e.position, c.position) << c.line;
    EXPECT_EQ(e.frames, c.frames) << c.line;
    EXPECT_EQ(e.hold, c.hold) << c.line;
  }
  struct Bad {
    const char* line;
    const char* says;
  };
  // Each message depends on which words get read as what. With "hold 4 5" at the end there is no
  // hold ending, so 5 is taken as the frames and "hold 4" as the position. With "hold 4 more" the
  // last word is again taken as the frames, and it is no number.
  const std::vector<Bad> bad = {
      {"3 drag Node 3 100 200 30 hold", "hold needs its frames"},
      {"3 drag Node 3 100 200 30 hold -1", "hold must be a whole number of frames from 0"},
      {"3 dragto Node 3 1 2 30 hold 1.5", "hold must be a whole number of frames from 0"},
      {"3 drag Node 3 100 200 30 hold x", "hold must be a whole number of frames from 0"},
      {"3 drag Node 3 100 200 30 hold 999999999", "hold must be a whole number of frames from 0"},
      // Anything after the hold: the numbers before the last one are no position.
      {"3 drag Node 3 100 200 30 hold 4 5", "bad position 'hold 4'"},
      {"3 drag Node 100 200 30 hold 4 more", "frames must be a whole number"},
  };
  for (const Bad& c : bad) {
    ScriptedInput script;
    std::string error;
    const std::string text = std::string("1 mousemove 0 0\n# fine so far\n\n") + c.line + "\n5 quit\n";
    EXPECT_FALSE(script.Parse(text, &error)) << c.line;
    // Searching backwards from position 0 can match only at the very start, so this checks that
    // the message begins with the line number.
    EXPECT_EQ(error.rfind("line 4: ", 0), 0u) << c.line << " -> " << error;
    EXPECT_NE(error.find(c.says), std::string::npos) << c.line << " -> " << error;
    // The valid first line must not survive either. A script that fails to parse adds no events at
    // all, so a caller can't end up playing half of one.
    EXPECT_TRUE(script.events().empty()) << c.line;
  }
}

// The example replay in the README is a script the game accepts.
TEST(ReplayParserTest, TheReadmeExampleParses) {
  const char* source = std::getenv("POLYLINK_SOURCE");
  if (source == nullptr) GTEST_SKIP() << "POLYLINK_SOURCE not set";
  const auto readme = engine::ReadTextFile(std::string(source) + "/README.md");
  ASSERT_TRUE(readme) << "README.md not found";
  const std::size_t at = readme->find("For example:");
  ASSERT_NE(at, std::string::npos);
  // The opening fence must be directly followed by a line break, so a fence that names a language
  // is not found here.
  const std::size_t open = readme->find("```\n", at);
  const std::size_t close = readme->find("```", open + 4);
  ASSERT_NE(close, std::string::npos);
  ScriptedInput script;
  std::string error;
  // The 4 skips the three backticks and the line break. With the opening fence at 100 and the
  // closing one at 150, the script starts at 104 and is 46 characters long.
  EXPECT_TRUE(script.Parse(readme->substr(open + 4, close - open - 4), &error)) << error;
  EXPECT_FALSE(script.events().empty());
}

TEST(ReplayParserTest, RejectsABadLineWithItsNumberAndAddsNothing) {
  // The lines cover frames that are zero, not a number or too large, fingers out of range,
  // positions that are incomplete, not finite or too large, unknown words, extra words, and sizes
  // that are too small, too large or not whole. "drag 1 2 3" fails because its three numbers are
  // used up as position and frames and leave no name.
  const char* bad[] = {"x down 0 1 2",    "0 quit",          "3 down 0 1",         "3 dance",
                       "3 down 40 1 2",   "3 down -1 1 2",   "3 down 0 1 nan",     "3 mouse down thumb 1 2",
                       "3 mouse left 0 1 2", "3 key esc",    "3 wheel",            "3 quit now",
                       "3 touch maybe",   "3 mousemove 1e9 0", "99999999999999999999 quit", "3 cancel 0 1",
                       "3 key",           "3 key f 11",      "3 tap",              "3 drag Node 1 2",
                       "3 drag 1 2 3",    "3 drag Node 1 2 0", "3 drag Node 1 2 1.5", "3 dragto Node x 2 3",
                       "3 drag Node 1 2 999999999", "3 dragto Node 1 2 -4",
                       "3 resize 1024",   "3 resize 10 10",  "3 resize 1.5 700",   "3 resize 100000 720"};
  for (const char* line : bad) {
    ScriptedInput script;
    std::string error;
    const std::string text = std::string("1 mousemove 0 0\n# fine so far\n\n") + line + "\n5 quit\n";
    EXPECT_FALSE(script.Parse(text, &error)) << line;
    EXPECT_EQ(error.rfind("line 4: ", 0), 0u) << line << " -> " << error;
    EXPECT_TRUE(script.events().empty()) << line;
  }
  ScriptedInput script;
  std::string error;
  // A file that can't be opened has no line to report, so the error carries its path instead.
  EXPECT_FALSE(script.LoadFile("/nonexistent/replay.txt", &error));
  EXPECT_NE(error.find("/nonexistent/replay.txt"), std::string::npos);
}

// A line that is no script (a binary file, a stray megabyte of text) is quoted short: the message
// keeps its line number and the start of the bad text, and says how long the text was.
TEST(ReplayParserTest, ABadLineIsQuotedCutToTwoHundredCharacters) {
  const std::string huge(1000000, 'x');
  const std::string cutHuge = "'" + std::string(200, 'x') + "...' (1000000 bytes)";
  // "a" then two-byte letters: the 200th byte falls inside one, so the cut goes back a byte.
  std::string accented = "a";
  // Each letter adds two bytes, so the text is 1 + 2 * 1000 = 2001 bytes long, the length that the
  // message must give.
  for (int i = 0; i < 1000; ++i) accented += "\xC3\xA9";
  std::string cutAccented = "'a";
  // The "a" and 99 letters make 199 bytes. A hundredth letter would take bytes 200 and 201 and so
  // cross the limit, which is why the quote stops here.
  for (int i = 0; i < 99; ++i) cutAccented += "\xC3\xA9";
  cutAccented += "...' (2001 bytes)";
  struct Case {
    std::string line;
    std::string quoted;
  };
  // The huge text is put into each field in turn, since each has an error message of its own. The
  // quote holds the bad field and not the whole line. A position is quoted with both its numbers,
  // so a space and "2" raise its length to 1000002.
  const std::vector<Case> cases = {
      {huge + " quit", cutHuge},                      // the frame number
      {"3 " + huge, cutHuge},                         // the verb
      {"3 key " + huge, cutHuge},                     // a key name
      {"3 key " + accented, cutAccented},             // ... cut between letters, not inside one
      {"3 down " + huge + " 1 2", cutHuge},           // a finger
      {"3 mouse down " + huge + " 1 2", cutHuge},     // a button
      {"3 mousemove " + huge + " 2", "'" + std::string(200, 'x') + "...' (1000002 bytes)"},  // a position
      {"3 drag Node 1 2 " + huge, cutHuge},           // a drag's frames
      {"3 drag Node 1 2 3 hold " + huge, cutHuge},    // ... and its hold
      {"3 touch " + huge, cutHuge},                   // touch support
  };
  for (const Case& c : cases) {
    ScriptedInput script;
    std::string error;
    // The test's own failure output is cut as well, so that a failing case does not print a
    // megabyte.
    EXPECT_FALSE(script.Parse("1 mousemove 0 0\n" + c.line + "\n", &error)) << c.line.substr(0, 40);
    EXPECT_EQ(error.rfind("line 2: ", 0), 0u) << error.substr(0, 300);
    EXPECT_NE(error.find(c.quoted), std::string::npos) << error.substr(0, 300);
    EXPECT_LT(error.size(), 400u) << error.substr(0, 300);
  }
}

// A script file over the limit is refused, whatever size the file system reports for it: /dev/zero
// reports 0 and never ends; before the bounded read the game grew to 2 GB on it and aborted.
TEST(ReplayParserTest, AFileOverTheLimitIsRefusedAndOneAtTheLimitLoads) {
  support::TempFolder folder;
  ASSERT_FALSE(folder.path().empty());
  // Comment padding then a quit line, exactly the limit long.
  const std::string ending = "\n1 quit\n";
  // The sizes add up to the limit exactly: one for the "#", the limit less 1 and less the ending
  // for the spaces, then the ending itself. The padding has to be a comment, so that the parser
  // passes over it to the quit line.
  const std::string atLimit = "#" + std::string(ScriptedInput::kMaxFileBytes - 1 - ending.size(), ' ') + ending;
  ASSERT_EQ(atLimit.size(), ScriptedInput::kMaxFileBytes);
  const std::string atPath = folder.path() + "/at-limit.replay";
  const std::string overPath = folder.path() + "/over-limit.replay";
  ASSERT_TRUE(engine::WriteTextFile(atPath, atLimit));
  // One more space in front puts the file a single byte over the limit.
  ASSERT_TRUE(engine::WriteTextFile(overPath, " " + atLimit));
  {
    ScriptedInput script;
    std::string error;
    EXPECT_TRUE(script.LoadFile(atPath, &error)) << error;
    // The quit is the last line of the file, so finding it shows that the file was read to its
    // end.
    EXPECT_EQ(script.events().size(), 1u);
  }
  for (const std::string& path : {overPath, std::string("/dev/zero")}) {
    ScriptedInput script;
    std::string error;
    EXPECT_FALSE(script.LoadFile(path, &error)) << path;
    // Both paths must give the same message, so the endless device is stopped by the same limit as
    // the ordinary file.
    EXPECT_EQ(error, path + ": larger than 16 MB, more than a replay script may hold; refused");
    EXPECT_TRUE(script.events().empty()) << path;
  }
}

// --- SDL events -------------------------------------------------------------------------------------

SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
  SDL_Event e{};
  // SDL_Event is a union whose members all begin with the type, so setting it through tfinger also
  // sets e.type. The position is in SDL's finger units, from 0 to 1 across the window with y
  // pointing down.
  e.tfinger.type = type;
  e.tfinger.touchId = 7;
  e.tfinger.fingerId = id;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

// The position is in window units with y pointing down. The default for which stands for a real
// mouse; SDL_TOUCH_MOUSEID marks an event that SDL made from a finger.
SDL_Event MouseButton(Uint32 type, Uint8 button, int x, int y, Uint32 which = 0) {
  SDL_Event e{};
  e.button.type = type;
  e.button.button = button;
  e.button.x = x;
  e.button.y = y;
  e.button.which = which;
  return e;
}

SDL_Event MouseMotion(int x, int y, Uint32 which = 0) {
  SDL_Event e{};
  e.motion.type = SDL_MOUSEMOTION;
  e.motion.x = x;
  e.motion.y = y;
  e.motion.which = which;
  return e;
}

class SdlEventTranslatorTest : public ::testing::Test {
 protected:
  // The size in pixels comes first and the window's size second. Being equal here, they give a
  // scale of one, and a test that needs another scale calls SetSizes again.
  SdlEventTranslatorTest() { translator_.SetSizes(1280, 720, 1280, 720); }
  // The input and the requests live as long as the test, so their state builds up over the events.
  // A test calls BeginFrame itself to start a new frame, and that does not clear the requests.
  void Apply(const SDL_Event& e) { translator_.Apply(e, input_, requests_); }

  engine::SdlEventTranslator translator_;
  Input input_;
  engine::SdlWindowRequests requests_;
};

TEST_F(SdlEventTranslatorTest, FingersBecomePixelsWithYUpAndSmallIds) {
  input_.BeginFrame();
  Apply(Finger(SDL_FINGERDOWN, 900001, 0.25f, 0.1f));  // near the top
  Apply(Finger(SDL_FINGERDOWN, 900002, 1.0f, 1.0f));   // bottom-right corner
  ASSERT_EQ(input_.touchCount(), 2);
  EXPECT_EQ(input_.GetTouch(0).fingerId, 0);
  EXPECT_EQ(input_.GetTouch(1).fingerId, 1);
  // Fractions are scaled to the last pixel, 1279 across and 719 up, not to the full size. 0.25
  // gives 319.75, and a y of 0.1 from the top becomes 0.9 * 719 = 647.1 from the bottom. The
  // corner at 1.0 therefore still falls on a pixel.
  EXPECT_NEAR(input_.GetTouch(0).position.x, 0.25f * 1279.0f, 0.01f);
  EXPECT_NEAR(input_.GetTouch(0).position.y, 0.9f * 719.0f, 0.01f);
  EXPECT_EQ(input_.GetTouch(1).position, Vec2(1279.0f, 0.0f));

  input_.BeginFrame();
  Apply(Finger(SDL_FINGERMOTION, 900002, 0.5f, 0.5f));
  Apply(Finger(SDL_FINGERUP, 900001, 0.25f, 0.1f));
  Apply(Finger(SDL_FINGERMOTION, 123, 0.5f, 0.5f));  // never came down: ignored
  EXPECT_EQ(input_.GetTouch(0).phase, TouchPhase::Ended);
  EXPECT_EQ(input_.GetTouch(1).phase, TouchPhase::Moved);
  // The lifted finger has already given its id back, although its ended touch can still be read in
  // this frame.
  EXPECT_EQ(translator_.activeFingers(), 1);

  // The freed id goes to the next finger down.
  input_.BeginFrame();
  Apply(Finger(SDL_FINGERDOWN, 900003, 0.0f, 0.0f));
  ASSERT_EQ(input_.touchCount(), 2);
  // The place in the touch list is not the finger's id. Finger 1 is still down and stands first;
  // the new finger comes after it but gets the freed id 0.
  EXPECT_EQ(input_.GetTouch(1).fingerId, 0);
  EXPECT_EQ(input_.GetTouch(1).position, Vec2(0.0f, 719.0f));
}

// SDL also reports a finger as a mouse. With touch support the finger arrives as a touch already,
// so counting the mouse event too would report it twice. Without touch support that mouse event is
// the only sign of it and must pass.
TEST_F(SdlEventTranslatorTest, MouseMadeFromTouchesIsIgnoredOnlyWithTouchSupport) {
  for (bool touch : {true, false}) {
    Input input;
    engine::SdlEventTranslator translator;
    translator.SetSizes(800, 600, 800, 600);
    translator.SetTouchSupported(touch);
    engine::SdlWindowRequests requests;
    input.BeginFrame();
    translator.Apply(MouseMotion(10, 20, SDL_TOUCH_MOUSEID), input, requests);
    translator.Apply(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 20, SDL_TOUCH_MOUSEID), input, requests);
    EXPECT_EQ(input.GetMouseButtonDown(0), !touch) << "touch supported: " << touch;
    // The comparison inside the check is true if the event moved the mouse, and that must happen
    // exactly when touch is off. A y of 20 from the top of 600 rows becomes 599 - 20 = 579.
    EXPECT_EQ(input.mousePosition() == Vec2(10.0f, 579.0f), !touch) << "touch supported: " << touch;
    // A real mouse always counts.
    translator.Apply(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 30, 40), input, requests);
    EXPECT_TRUE(input.GetMouseButtonDown(1));
    EXPECT_EQ(input.mousePosition(), Vec2(30.0f, 559.0f));
  }
}

TEST_F(SdlEventTranslatorTest, MouseButtonsWheelAndHighDpiScale) {
  translator_.SetSizes(1280, 720, 640, 360);  // two pixels per window unit
  input_.BeginFrame();
  Apply(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_MIDDLE, 320, 0));
  EXPECT_TRUE(input_.GetMouseButtonDown(2));
  // Window units are doubled first and y is turned over afterwards: 320 becomes 640, and the top
  // row 0 becomes 719. Below, row 359 becomes 718 and then 1, so the last window row does not
  // reach 0.
  EXPECT_EQ(input_.mousePosition(), Vec2(640.0f, 719.0f));
  Apply(MouseMotion(0, 359));
  EXPECT_EQ(input_.mousePosition(), Vec2(0.0f, 1.0f));
  SDL_Event wheel{};
  wheel.wheel.type = SDL_MOUSEWHEEL;
  wheel.wheel.y = 2;
  wheel.wheel.preciseY = 2.0f;
  Apply(wheel);
  // The whole-number y stays at 2 while preciseY changes to 0.5, so the total of 1.5 can come only
  // from the precise value. The flipped direction turns its sign: 2.0 - 0.5.
  wheel.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
  wheel.wheel.preciseY = 0.5f;
  Apply(wheel);
  EXPECT_FLOAT_EQ(input_.mouseScrollDelta(), 1.5f);
  input_.BeginFrame();
  Apply(MouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_MIDDLE, 1, 1));
  EXPECT_TRUE(input_.GetMouseButtonUp(2));
  // BeginFrame clears the scroll, so the wheel's movement belongs to the frame it came in.
  EXPECT_FLOAT_EQ(input_.mouseScrollDelta(), 0.0f);
}

// With the feed off, fingers and mouse buttons no longer reach Input. Closing, resizing and F11 go
// to the requests instead and must still work, as they steer the window and not the game.
TEST_F(SdlEventTranslatorTest, WindowRequestsComeThroughEvenWithoutInput) {
  translator_.SetFeedInput(false);
  input_.BeginFrame();
  Apply(Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f));
  Apply(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 1, 1));
  EXPECT_EQ(input_.touchCount(), 0);
  EXPECT_FALSE(input_.GetMouseButtonDown(0));

  SDL_Event key{};
  key.key.type = SDL_KEYDOWN;
  key.key.keysym.sym = SDLK_F11;
  // SDL sets repeat for the key events it sends while a key stays down. Acting on them would flip
  // fullscreen back and forth for as long as F11 is held.
  key.key.repeat = 1;
  Apply(key);
  EXPECT_FALSE(requests_.toggleFullscreen) << "a held key does not toggle again";
  key.key.repeat = 0;
  Apply(key);
  EXPECT_TRUE(requests_.toggleFullscreen);

  SDL_Event resize{};
  resize.window.type = SDL_WINDOWEVENT;
  resize.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
  resize.window.data1 = 1024;
  resize.window.data2 = 600;
  Apply(resize);
  EXPECT_TRUE(requests_.resized);
  EXPECT_EQ(requests_.windowWidth, 1024);
  EXPECT_EQ(requests_.windowHeight, 600);

  SDL_Event quit{};
  quit.type = SDL_QUIT;
  EXPECT_FALSE(requests_.quit);
  Apply(quit);
  EXPECT_TRUE(requests_.quit);
}

// Builds a press as SDL reports it: repeat is nonzero for the automatic repeats of a held key, and
// mod is the keyboard's modifier state, lock keys included.
SDL_Event KeyDown(SDL_Keycode sym, Uint8 repeat = 0, Uint16 mod = KMOD_NONE) {
  SDL_Event e{};
  e.key.type = SDL_KEYDOWN;
  e.key.keysym.sym = sym;
  e.key.keysym.mod = mod;
  e.key.repeat = repeat;
  return e;
}

TEST_F(SdlEventTranslatorTest, KeyPressesArriveByLowerCaseSdlName) {
  input_.BeginFrame();
  Apply(KeyDown(SDLK_ESCAPE));
  Apply(KeyDown(SDLK_r));
  Apply(KeyDown(SDLK_LSHIFT));
  Apply(KeyDown(SDLK_RETURN, 1));  // auto-repeat of a held key
  EXPECT_TRUE(input_.KeyPressed("escape"));
  EXPECT_TRUE(input_.KeyPressed("r"));
  EXPECT_TRUE(input_.KeyPressed("left shift"));
  EXPECT_FALSE(input_.KeyPressed("return"));
  EXPECT_FALSE(requests_.toggleFullscreen);
  // F11 does two things at once here: it is a key press for the game and a request to the window.
  Apply(KeyDown(SDLK_F11));
  EXPECT_TRUE(input_.KeyPressed("f11"));
  EXPECT_TRUE(requests_.toggleFullscreen) << "F11 still switches fullscreen";

  // A replay in a window: the window's keys go nowhere, F11 still switches.
  translator_.SetFeedInput(false);
  // The earlier F11 left its request set. Without this reset the last check would pass even if the
  // second F11 did nothing.
  requests_ = {};
  input_.BeginFrame();
  Apply(KeyDown(SDLK_ESCAPE));
  Apply(KeyDown(SDLK_F11));
  EXPECT_EQ(input_.keyCount(), 0);
  EXPECT_TRUE(requests_.toggleFullscreen);
}

// Left and right modifier keys become the same Ctrl, Shift or Alt, so a chord does not depend on
// the side used.
TEST_F(SdlEventTranslatorTest, APressCarriesTheModifiersHeldAndOnlyTheArrowsRepeat) {
  using engine::KeyMod;
  input_.BeginFrame();
  Apply(KeyDown(SDLK_TAB, 0, KMOD_LSHIFT));
  Apply(KeyDown(SDLK_z, 0, KMOD_RCTRL | KMOD_LSHIFT));
  Apply(KeyDown(SDLK_c, 0, KMOD_NUM | KMOD_CAPS));  // lock states are no modifiers
  // SDL counts a modifier key as held in its own press; the game does not.
  Apply(KeyDown(SDLK_LSHIFT, 0, KMOD_LSHIFT));
  // The key's own modifier is taken out and the others stay, so right ctrl pressed with Alt held
  // arrives with Alt alone.
  Apply(KeyDown(SDLK_RCTRL, 0, KMOD_RCTRL | KMOD_LALT));
  EXPECT_TRUE(input_.KeyPressed("tab", KeyMod::Shift));
  EXPECT_TRUE(input_.KeyPressed("z", KeyMod::Ctrl | KeyMod::Shift));
  EXPECT_TRUE(input_.KeyPressed("c", KeyMod::None));
  EXPECT_TRUE(input_.KeyPressed("left shift", KeyMod::None));
  EXPECT_TRUE(input_.KeyPressed("right ctrl", KeyMod::Alt));

  // A held arrow keeps moving what it moves; any other held key pressed once.
  input_.BeginFrame();
  Apply(KeyDown(SDLK_RIGHT, 1));
  Apply(KeyDown(SDLK_UP, 1, KMOD_LSHIFT));
  Apply(KeyDown(SDLK_TAB, 1));
  Apply(KeyDown(SDLK_SPACE, 1));
  EXPECT_TRUE(input_.KeyPressed("right", KeyMod::None));
  EXPECT_TRUE(input_.KeyPressed("up", KeyMod::Shift));
  EXPECT_FALSE(input_.KeyPressed("tab"));
  EXPECT_FALSE(input_.KeyPressed("space"));
}

TEST_F(SdlEventTranslatorTest, LosingFocusCancelsFingersDown) {
  input_.BeginFrame();
  Apply(Finger(SDL_FINGERDOWN, 5, 0.5f, 0.5f));
  // The cancel comes in a later frame than the down. In the same frame the touch would still show
  // Began, and Canceled would appear only in the next.
  input_.BeginFrame();
  SDL_Event focus{};
  focus.window.type = SDL_WINDOWEVENT;
  focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  Apply(focus);
  ASSERT_EQ(input_.touchCount(), 1);
  EXPECT_EQ(input_.GetTouch(0).phase, TouchPhase::Canceled);
  // The finger is forgotten at once, since its up may never reach a window that has lost focus.
  // Its id would otherwise stay taken.
  EXPECT_EQ(translator_.activeFingers(), 0);
  Apply(Finger(SDL_FINGERUP, 5, 0.5f, 0.5f));  // its late up finds nothing
  EXPECT_EQ(input_.GetTouch(0).phase, TouchPhase::Canceled);
}

}  // namespace

// --- recording --------------------------------------------------------------------------------------

// What a component could read from Input in one frame.
std::string Snapshot(const Input& in) {
  std::string s = in.touchSupported() ? "T" : "t";
  for (const auto& t : in.touches()) {
    s += " f" + std::to_string(t.fingerId) + "BMSEC"[static_cast<int>(t.phase)] + "(" +
         std::to_string(t.position.x) + "," + std::to_string(t.position.y) + ")";
  }
  for (int b = 0; b < 3; ++b) {
    s += in.GetMouseButtonDown(b) ? 'D' : (in.GetMouseButtonUp(b) ? 'U' : (in.GetMouseButton(b) ? 'h' : '.'));
  }
  s += " m(" + std::to_string(in.mousePosition().x) + "," + std::to_string(in.mousePosition().y) + ")";
  s += " w" + std::to_string(in.mouseScrollDelta());
  for (int k = 0; k < in.keyCount(); ++k) s += " k:" + engine::KeyChord(in.GetKey(k), in.GetKeyMods(k));
  return s;
}

// What one run leaves behind: a Snapshot for each frame, with frame 1 at index 0, and the script
// text that the recorder wrote.
struct RecordedRun {
  std::vector<std::string> frames;
  std::string recording;
};

class InputRecorderTest : public support::HeadlessTest {
 protected:
  // Runs `source` for `frames` frames under a recorder, on an engine of its own from frame 0.
  RecordedRun RunFrames(std::unique_ptr<engine::InputSource> source, int frames) {
    const auto fresh = FreshEngine();
    engine::Engine& eng = *fresh;
    auto recorder = std::make_unique<engine::InputRecorder>(std::move(source));
    // This reference is taken before the recorder is handed over. Moving the unique_ptr does not
    // move the object, so it stays valid while the engine holds the recorder. The text is copied
    // into the result before the engine goes at the end of this function.
    const engine::InputRecorder& rec = *recorder;
    eng.SetInputSource(std::move(recorder));
    RecordedRun run;
    for (int f = 0; f < frames; ++f) {
      eng.Frame();
      run.frames.push_back(Snapshot(eng.input()));
    }
    run.recording = rec.text();
    return run;
  }
};

// The script runs once under a recorder, and the recording then runs as a script under a second
// one. Both the frames and the two recordings must agree, so recording a replay changes nothing
// further.
TEST_F(InputRecorderTest, ARecordingReplaysToTheSameFrames) {
  auto script = std::make_unique<ScriptedInput>();
  std::string error;
  // The script includes the cases that are easy to lose in a recording: two fingers at once, a tap
  // and a click that each begin and end in one frame, a cancel, touch support switched off, and
  // one key pressed both with and without Shift.
  ASSERT_TRUE(script->Parse("2 down 0 100.25 700\n2 down 1 5 5\n3 move 0 120 690\n4 up 1 6 6\n"
                            "5 down 2 9 9\n5 up 2 9 9\n6 cancel 0\n"
                            "7 mouse down left 640 359\n8 mousemove 650 350\n9 mouse up left 650 350\n"
                            "10 mouse down right 1 2\n10 mouse up right 1 2\n11 wheel -0.5\n12 touch off\n"
                            "13 key escape\n13 key left shift\n14 key shift+tab\n14 key tab\n15 key ctrl+shift+z\n",
                            &error))
      << error;
  // The last event is in frame 15, so the sixteenth frame shows that its key press has gone again.
  const RecordedRun first = RunFrames(std::move(script), 16);
  EXPECT_NE(first.recording.find("14 key shift+tab\n14 key tab\n15 key ctrl+shift+z\n"), std::string::npos)
      << first.recording;
  auto replay = std::make_unique<ScriptedInput>();
  ASSERT_TRUE(replay->Parse(first.recording, &error)) << error << "\n" << first.recording;
  const RecordedRun second = RunFrames(std::move(replay), 16);
  ASSERT_EQ(second.frames.size(), first.frames.size());
  for (std::size_t f = 0; f < first.frames.size(); ++f) {
    EXPECT_EQ(second.frames[f], first.frames[f]) << "frame " << f + 1 << "\n" << first.recording;
  }
  EXPECT_EQ(second.recording, first.recording);
}

// A run that the game ended after the input was read (Esc on the welcome menu) or that ran out of
// frames asked for no quit while the recorder watched; the saved recording still ends there.
TEST_F(InputRecorderTest, ASavedRecordingEndsWithAQuitInTheLastFrame) {
  auto script = std::make_unique<ScriptedInput>();
  std::string error;
  ASSERT_TRUE(script->Parse("2 key escape\n", &error)) << error;
  const auto fresh = FreshEngine();
  auto recorder = std::make_unique<engine::InputRecorder>(std::move(script));
  const engine::InputRecorder& rec = *recorder;
  fresh->SetInputSource(std::move(recorder));
  for (int f = 0; f < 5; ++f) fresh->Frame();
  // The recorder's own text stays without a quit. Save adds that line to the file alone, as the
  // comparison below shows.
  EXPECT_EQ(rec.text().find("quit"), std::string::npos) << "nothing asked to quit";
  const std::string path = (std::filesystem::path(data.path()) / "run.replay").string();
  ASSERT_TRUE(rec.Save(path));
  const auto saved = engine::ReadTextFile(path);
  ASSERT_TRUE(saved);
  // The quit carries the number of the last frame run, 5, and not that of the last input, 2. A
  // replay thus runs as long as the recorded game did.
  EXPECT_EQ(*saved, rec.text() + "5 quit\n");
  ScriptedInput replay;
  ASSERT_TRUE(replay.Parse(*saved, &error)) << error;
  EXPECT_EQ(replay.events().back().kind, ScriptedInput::Kind::Quit);
  EXPECT_EQ(replay.events().back().frame, 5);
}

// A script's resize changes the drawn frame, as a player's window resize does.
TEST(ReplayParserTest, AResizeGivesTheFrameItsNewSize) {
  // This test uses no fixture, so it sets up the engine, the null backend and the script itself.
  // The fixed time step keeps the frames independent of the clock.
  engine::Engine eng(engine::EngineOptions{.fixedDeltaTime = 1.0f / 60.0f});
  eng.SetRenderBackend(engine::CreateNullRenderBackend(1280, 720));
  auto script = std::make_unique<ScriptedInput>();
  std::string error;
  ASSERT_TRUE(script->Parse("2 resize 1024 768\n", &error)) << error;
  eng.SetInputSource(std::move(script));
  eng.LoadSceneNow("empty", [](engine::Scene&) {});
  eng.Frame();
  // The first frame still has the backend's size. The resize is due in frame 2 and takes effect
  // within that same frame.
  EXPECT_EQ(eng.renderer().width(), 1280);
  eng.Frame();
  EXPECT_EQ(eng.renderer().width(), 1024);
  EXPECT_EQ(eng.renderer().height(), 768);
}
