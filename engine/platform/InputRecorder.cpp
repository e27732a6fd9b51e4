/*
 * Wraps another input source and turns the Input state it leaves each frame into script lines that
 * start with the frame number. The mouse position, touch support and quit flag kept between frames
 * hold back lines that would repeat them. Text gathers in memory until it is saved, when a closing
 * quit line may be added.
 */
#include "engine/platform/InputRecorder.h"

#include <cstdio>

#include "engine/Files.h"
#include "engine/Log.h"

namespace engine {

namespace {

// Shortest text that reads back as the same float.
std::string Number(float v) {
  // Nine significant digits identify any finite float: 0.5f gives 0.5, 0.1f gives 0.100000001.
  char buffer[32];
  std::snprintf(buffer, sizeof(buffer), "%.9g", static_cast<double>(v));
  return buffer;
}

std::string Pixel(Vec2 p) { return Number(p.x) + " " + Number(p.y); }

const char* const kButtons[3] = {"left", "right", "middle"};

}  // namespace

InputRecorder::InputRecorder(std::unique_ptr<InputSource> inner)
    : inner_(std::move(inner)), text_("# polylink input recording: <frame> <event>, pixels with y up\n") {}

void InputRecorder::Line(std::int64_t frame, const std::string& event) {
  text_ += std::to_string(frame);
  text_ += ' ';
  text_ += event;
  text_ += '\n';
}

// Reads back Input rather than device events, so a recording holds exactly what the game saw.
// A press and release within one frame show as a press and, next frame, the release, which replays
// to the same frames.
void InputRecorder::Pump(Engine& engine, Input& input) {
  if (inner_) inner_->Pump(engine, input);
  const std::int64_t frame = engine.time().frameCount;
  lastFrame_ = frame;
  // The first frame writes a line even when support is off, so a replay need not guess it from
  // finger events.
  if (first_ || input.touchSupported() != touchSupported_) {
    touchSupported_ = input.touchSupported();
    Line(frame, touchSupported_ ? "touch on" : "touch off");
  }
  first_ = false;
  for (const TouchState& t : input.touches()) {
    const std::string finger = std::to_string(t.fingerId) + " " + Pixel(t.position);
    switch (t.phase) {
      case TouchPhase::Began:
        Line(frame, "down " + finger);
        break;
      case TouchPhase::Moved:
        Line(frame, "move " + finger);
        break;
      case TouchPhase::Ended:
        Line(frame, "up " + finger);
        break;
      case TouchPhase::Canceled:
        Line(frame, "cancel " + std::to_string(t.fingerId));
        break;
      // No line is needed: a replayed finger without events stays where it is.
      case TouchPhase::Stationary:
        break;
    }
  }
  const Vec2 mouse = input.mousePosition();
  bool mouseLine = false;
  for (int b = 0; b < 3; ++b) {
    if (input.GetMouseButtonDown(b) || input.GetMouseButtonUp(b)) {
      Line(frame, std::string("mouse ") + (input.GetMouseButtonDown(b) ? "down " : "up ") + kButtons[b] + " " + Pixel(mouse));
      mouseLine = true;
    }
  }
  // A button line already carries the position, and replaying it moves the mouse before the button
  // changes.
  if (!mouseLine && mouse != mouse_) Line(frame, "mousemove " + Pixel(mouse));
  mouse_ = mouse;
  if (input.mouseScrollDelta() != 0.0f) Line(frame, "wheel " + Number(input.mouseScrollDelta()));
  for (int k = 0; k < input.keyCount(); ++k) Line(frame, "key " + KeyChord(input.GetKey(k), input.GetKeyMods(k)));
  if (engine.quitRequested() && !quitWritten_) {
    Line(frame, "quit");
    quitWritten_ = true;
  }
}

bool InputRecorder::Save(const std::string& path) const {
  std::string text = text_;
  // Added to the copy, so text() stays unchanged and saving again adds no second quit. Frame 0
  // means nothing was pumped, and the parser rejects frames below 1.
  if (!quitWritten_ && lastFrame_ > 0) text += std::to_string(lastFrame_) + " quit\n";
  if (WriteTextFile(path, text)) return true;
  DebugLog("Could not write the input recording " + path);
  return false;
}

}  // namespace engine
