// Input from a script instead of devices: tests add events in code, `--replay FILE` reads them from
// text. Each event happens in the frame with its number (Time::frameCount, the first frame is 1).
//
// Text format, one event per line; `#` starts a comment; positions are pixels, origin bottom-left,
// y up:
//   <frame> down|move|up <finger> <x> <y>      a finger (id 0 to 31) touches, moves, lifts
//   <frame> cancel <finger> [<x> <y>]          the system takes a finger away (position ignored)
//   <frame> mouse down|up <button> <x> <y>     button left|right|middle (or 0|1|2)
//   <frame> mousemove <x> <y>
//   <frame> wheel <dy>                         positive away from the player
//   <frame> key KEY                            a key press by SDL key name (escape, return, f11, r,
//                                              left shift); f11 also switches fullscreen in a window;
//                                              held modifiers go before it: shift+tab, ctrl+shift+z
//   <frame> tap NAME                           a finger taps the scene object called NAME
//   <frame> drag NAME <x> <y> <frames> [hold <K>]
//                                              ... drags it to pixel (x, y) over that many frames
//                                              and rests there K frames before it lifts
//   <frame> dragto NAME <wx> <wy> <frames> [hold <K>]
//                                              ... to where world point (wx, wy) is on screen
//   <frame> resize <width> <height>            the window (or the off-screen frame) takes this size
//   <frame> touch on|off                       whether the device reports touch support
//   <frame> quit                               ends the run
// A NAME may hold blanks (`Node 3`): the numbers of a verb come last. Touch support is on from the
// start when the script has finger events or name verbs and no `touch` line says otherwise.
//
// The name verbs act through the same per-frame input as a player. At the event's frame the name is
// looked up among the active objects of the active scene; the finger goes down where the camera that
// draws the object's layer (the one drawn last, if several) shows the object's world position. A tap
// lifts kTapFrames later, quick enough to read as a tap, not a hold; a drag moves in equal steps on
// each of the next <frames> frames, stays down at the target for its K hold frames (none without a
// hold) and lifts the frame after. With touch support on, the gesture uses
// the lowest finger id that is free at its frame; with it off, the left mouse button (the touch input
// then reads the mouse). An unknown or inactive name, or one that no camera draws, stops the run:
// failed() turns true, error() names the object and the frame, and the engine is asked to quit.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Engine.h"

namespace engine {

class Camera;
class GameObject;
class Scene;

class ScriptedInput final : public InputSource {
 public:
  enum class Kind {
    FingerDown,
    FingerMove,
    FingerUp,
    FingerCancel,
    MouseDown,
    MouseUp,
    MouseMove,
    Wheel,
    Key,
    Resize,
    Touch,
    Quit,
    Tap,
    Drag,
    DragTo
  };
  struct Event {
    std::int64_t frame = 1;
    Kind kind = Kind::MouseMove;
    int id = 0;  // finger or mouse button; for Key the held modifiers (KeyMod bits)
    /// Pixel; for Drag the target pixel, for DragTo the target world point, for Resize the new size.
    Vec2 position{0.0f};
    float value = 0.0f;  // wheel delta; touch support 1 or 0
    int frames = 0;      // Drag, DragTo: frames the movement takes
    int hold = 0;        // Drag, DragTo: frames the finger rests at the target before it lifts
    int text = -1;       // Key, Tap, Drag, DragTo: index of the key or object name (see text())
  };

  /// Frames from a tap's touch-down to its lift.
  static constexpr int kTapFrames = 2;

  /// Adds the events of a script; on a bad line adds nothing and returns false with
  /// "line N: reason" in `error` (the script's text it quotes cut to about 200 characters).
  bool Parse(std::string_view text, std::string* error = nullptr);
  /// Parse of a file's text; the message then starts with the path. A file (or stream) of more
  /// than kMaxFileBytes is refused after reading no more than one byte past the limit.
  bool LoadFile(const std::string& path, std::string* error = nullptr);
  /// The longest script file (16 MiB: an hour of a mouse that moves in every frame records 6 to
  /// 9 MB).
  static constexpr std::size_t kMaxFileBytes = 16u * 1024u * 1024u;

  // --- events in code (tests) ---------------------------------------------------------------------
  /// A device event (the kinds without a name or key; those have their own calls below).
  ScriptedInput& Add(const Event& event);
  ScriptedInput& Down(std::int64_t frame, int finger, Vec2 pixel) { return Add({frame, Kind::FingerDown, finger, pixel}); }
  ScriptedInput& Move(std::int64_t frame, int finger, Vec2 pixel) { return Add({frame, Kind::FingerMove, finger, pixel}); }
  ScriptedInput& Up(std::int64_t frame, int finger, Vec2 pixel) { return Add({frame, Kind::FingerUp, finger, pixel}); }
  ScriptedInput& Cancel(std::int64_t frame, int finger) { return Add({frame, Kind::FingerCancel, finger}); }
  /// Button 0 left, 1 right, 2 middle.
  ScriptedInput& MouseDown(std::int64_t frame, int button, Vec2 pixel) { return Add({frame, Kind::MouseDown, button, pixel}); }
  ScriptedInput& MouseUp(std::int64_t frame, int button, Vec2 pixel) { return Add({frame, Kind::MouseUp, button, pixel}); }
  ScriptedInput& MouseMove(std::int64_t frame, Vec2 pixel) { return Add({frame, Kind::MouseMove, 0, pixel}); }
  ScriptedInput& Wheel(std::int64_t frame, float dy) { return Add({frame, Kind::Wheel, 0, Vec2(0.0f), dy}); }
  ScriptedInput& Quit(std::int64_t frame) { return Add({frame, Kind::Quit}); }
  /// A key press by SDL key name, any case, modifiers first ("shift+tab"; stored lower case; unlike
  /// a script line, not checked).
  ScriptedInput& Key(std::int64_t frame, std::string_view key);
  /// A tap on the object called `name`.
  ScriptedInput& Tap(std::int64_t frame, std::string_view name);
  /// A drag of the object called `name` to `pixel` over `frames` frames (at least 1), resting
  /// `hold` frames there before the lift.
  ScriptedInput& Drag(std::int64_t frame, std::string_view name, Vec2 pixel, int frames, int hold = 0);
  /// A drag of the object called `name` to the on-screen position of `world` over `frames` frames.
  ScriptedInput& DragTo(std::int64_t frame, std::string_view name, Vec2 world, int frames, int hold = 0);
  /// Touch support from the first frame on (overrides the guess from finger events).
  void SetTouchSupported(bool supported) { touchSupported_ = supported; }

  /// Events not yet delivered (the steps of a name gesture under way included).
  std::size_t pending() const { return events_.size() - next_; }
  const std::vector<Event>& events() const { return events_; }
  /// The key or object name of an event; empty for the other kinds.
  std::string_view text(const Event& event) const;

  /// A name verb could not find its object: the run was stopped. error() says why.
  bool failed() const { return failed_; }
  /// "frame N: reason" naming the object; empty while nothing failed.
  const std::string& error() const { return error_; }

  /// Where a name verb puts its finger: the object, the camera that draws it and the pixel.
  struct OnScreen {
    GameObject* object = nullptr;
    const Camera* camera = nullptr;
    Vec2 pixel{0.0f};
  };
  /// The first active object called `name` in `scene` and its pixel through the enabled camera
  /// drawn last among those whose culling mask holds its layer; nullopt with the reason in `why`.
  static std::optional<OnScreen> Locate(Scene& scene, std::string_view name, std::string* why = nullptr);

  /// Delivers every event whose frame has come (late ones too, in order).
  void Pump(Engine& engine, Input& input) override;

 private:
  ScriptedInput& AddNamed(Event event, std::string_view text);
  void Insert(const Event& event);
  void Deliver(const Event& e, Engine& engine, Input& input);
  void StartGesture(const Event& e, Engine& engine, Input& input);
  void Fail(std::int64_t frame, const std::string& why, Engine& engine);

  std::vector<Event> events_;  // sorted by frame, stable
  std::vector<std::string> texts_;
  std::size_t next_ = 0;
  std::optional<bool> touchSupported_;
  bool hasFingers_ = false;
  std::uint32_t gestureFingers_ = 0;  // finger ids that a name gesture holds down
  bool failed_ = false;
  std::string error_;
};

}  // namespace engine
