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
//   <frame> key f11                            fullscreen on or off (in a window)
//   <frame> touch on|off                       whether the device reports touch support
//   <frame> quit                               ends the run
// Touch support is on from the start when the script has finger events and no `touch` line says
// otherwise.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Engine.h"

namespace engine {

class ScriptedInput final : public InputSource {
 public:
  enum class Kind { FingerDown, FingerMove, FingerUp, FingerCancel, MouseDown, MouseUp, MouseMove, Wheel, KeyF11, Touch, Quit };
  struct Event {
    std::int64_t frame = 1;
    Kind kind = Kind::MouseMove;
    int id = 0;  // finger or mouse button
    Vec2 position{0.0f};
    float value = 0.0f;  // wheel delta; touch support 1 or 0
  };

  /// Adds the events of a script; on a bad line adds nothing and returns false with
  /// "line N: reason" in `error`.
  bool Parse(std::string_view text, std::string* error = nullptr);
  /// Parse of a file's text; the message then starts with the path.
  bool LoadFile(const std::string& path, std::string* error = nullptr);

  // --- events in code (tests) ---------------------------------------------------------------------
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
  /// Touch support from the first frame on (overrides the guess from finger events).
  void SetTouchSupported(bool supported) { touchSupported_ = supported; }

  /// Events not yet delivered.
  std::size_t pending() const { return events_.size() - next_; }
  const std::vector<Event>& events() const { return events_; }

  /// Delivers every event whose frame has come (late ones too, in order).
  void Pump(Engine& engine, Input& input) override;

 private:
  void Deliver(const Event& e, Engine& engine, Input& input);

  std::vector<Event> events_;  // sorted by frame, stable
  std::size_t next_ = 0;
  std::optional<bool> touchSupported_;
  bool hasFingers_ = false;
};

}  // namespace engine
