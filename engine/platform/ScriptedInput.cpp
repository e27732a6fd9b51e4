#include "engine/platform/ScriptedInput.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/Files.h"
#include "engine/platform/SdlWindow.h"
#include "engine/render/RenderBackend.h"

namespace engine {

namespace {

constexpr int kMaxFinger = 31;
// Pixel coordinates beyond this are typing errors, not screens.
constexpr float kMaxCoordinate = 1.0e6f;

std::vector<std::string_view> Split(std::string_view line) {
  std::vector<std::string_view> out;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
    const std::size_t start = i;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
    if (i > start) out.push_back(line.substr(start, i - start));
  }
  return out;
}

template <class T>
bool ParseNumber(std::string_view s, T& out) {
  const char* end = s.data() + s.size();
  auto [ptr, ec] = std::from_chars(s.data(), end, out);
  return ec == std::errc() && ptr == end;
}

bool ParseCoordinate(std::string_view s, float& out) {
  return ParseNumber(s, out) && std::isfinite(out) && std::fabs(out) <= kMaxCoordinate;
}

bool ParseButton(std::string_view s, int& out) {
  if (s == "left" || s == "0") {
    out = 0;
  } else if (s == "right" || s == "1") {
    out = 1;
  } else if (s == "middle" || s == "2") {
    out = 2;
  } else {
    return false;
  }
  return true;
}

// One line into an event; false with the reason.
bool ParseLine(const std::vector<std::string_view>& t, ScriptedInput::Event& e, std::string& why) {
  using Kind = ScriptedInput::Kind;
  if (!ParseNumber(t[0], e.frame) || e.frame < 1) {
    why = "frame number must be a whole number from 1, not '" + std::string(t[0]) + "'";
    return false;
  }
  if (t.size() < 2) {
    why = "event missing after the frame number";
    return false;
  }
  const std::string_view verb = t[1];
  auto needs = [&](std::size_t n, const char* form) {
    if (t.size() == n) return true;
    why = std::string("expected '<frame> ") + form + "'";
    return false;
  };
  auto position = [&](std::size_t i) {
    if (ParseCoordinate(t[i], e.position.x) && ParseCoordinate(t[i + 1], e.position.y)) return true;
    why = "bad position '" + std::string(t[i]) + " " + std::string(t[i + 1]) + "'";
    return false;
  };
  auto finger = [&](std::size_t i) {
    if (ParseNumber(t[i], e.id) && e.id >= 0 && e.id <= kMaxFinger) return true;
    why = "finger must be 0 to " + std::to_string(kMaxFinger) + ", not '" + std::string(t[i]) + "'";
    return false;
  };
  if (verb == "down" || verb == "move" || verb == "up") {
    e.kind = verb == "down" ? Kind::FingerDown : (verb == "move" ? Kind::FingerMove : Kind::FingerUp);
    return needs(5, "down|move|up <finger> <x> <y>") && finger(2) && position(3);
  }
  if (verb == "cancel") {
    e.kind = Kind::FingerCancel;
    if (t.size() != 3 && t.size() != 5) return needs(3, "cancel <finger> [<x> <y>]");
    return finger(2) && (t.size() == 3 || position(3));
  }
  if (verb == "mouse") {
    if (!needs(6, "mouse down|up <button> <x> <y>")) return false;
    if (t[2] != "down" && t[2] != "up") {
      why = "mouse takes down or up, not '" + std::string(t[2]) + "'";
      return false;
    }
    e.kind = t[2] == "down" ? Kind::MouseDown : Kind::MouseUp;
    if (!ParseButton(t[3], e.id)) {
      why = "button must be left, right or middle, not '" + std::string(t[3]) + "'";
      return false;
    }
    return position(4);
  }
  if (verb == "mousemove") {
    e.kind = Kind::MouseMove;
    return needs(4, "mousemove <x> <y>") && position(2);
  }
  if (verb == "wheel") {
    e.kind = Kind::Wheel;
    if (!needs(3, "wheel <dy>")) return false;
    if (ParseCoordinate(t[2], e.value)) return true;
    why = "bad wheel delta '" + std::string(t[2]) + "'";
    return false;
  }
  if (verb == "key") {
    if (!needs(3, "key f11")) return false;
    if (t[2] != "f11") {
      why = "unknown key '" + std::string(t[2]) + "' (only f11)";
      return false;
    }
    e.kind = Kind::KeyF11;
    return true;
  }
  if (verb == "touch") {
    if (!needs(3, "touch on|off")) return false;
    if (t[2] != "on" && t[2] != "off") {
      why = "touch takes on or off, not '" + std::string(t[2]) + "'";
      return false;
    }
    e.kind = Kind::Touch;
    e.value = t[2] == "on" ? 1.0f : 0.0f;
    return true;
  }
  if (verb == "quit") {
    e.kind = Kind::Quit;
    return needs(2, "quit");
  }
  why = "unknown event '" + std::string(verb) + "'";
  return false;
}

bool IsFinger(ScriptedInput::Kind k) {
  using Kind = ScriptedInput::Kind;
  return k == Kind::FingerDown || k == Kind::FingerMove || k == Kind::FingerUp || k == Kind::FingerCancel;
}

}  // namespace

bool ScriptedInput::Parse(std::string_view text, std::string* error) {
  std::vector<Event> parsed;
  std::size_t lineNumber = 0;
  std::size_t pos = 0;
  while (pos <= text.size()) {
    const std::size_t eol = std::min(text.find('\n', pos), text.size());
    std::string_view line = text.substr(pos, eol - pos);
    pos = eol + 1;
    ++lineNumber;
    if (const std::size_t hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
    const auto tokens = Split(line);
    if (tokens.empty()) continue;
    Event e;
    std::string why;
    if (!ParseLine(tokens, e, why)) {
      if (error != nullptr) *error = "line " + std::to_string(lineNumber) + ": " + why;
      return false;
    }
    parsed.push_back(e);
  }
  for (const Event& e : parsed) Add(e);
  return true;
}

bool ScriptedInput::LoadFile(const std::string& path, std::string* error) {
  const auto text = ReadTextFile(path);
  if (!text) {
    if (error != nullptr) *error = path + ": cannot read";
    return false;
  }
  std::string why;
  if (!Parse(*text, &why)) {
    if (error != nullptr) *error = path + ": " + why;
    return false;
  }
  return true;
}

ScriptedInput& ScriptedInput::Add(const Event& event) {
  auto at = std::upper_bound(events_.begin(), events_.end(), event.frame,
                             [](std::int64_t f, const Event& e) { return f < e.frame; });
  // Never before what was delivered: an event added for a past frame comes next.
  const auto first = events_.begin() + static_cast<std::ptrdiff_t>(next_);
  if (at < first) at = first;
  events_.insert(at, event);
  if (IsFinger(event.kind)) hasFingers_ = true;
  return *this;
}

void ScriptedInput::Pump(Engine& engine, Input& input) {
  input.SetTouchSupported(touchSupported_.value_or(hasFingers_));
  const std::int64_t frame = engine.time().frameCount;
  while (next_ < events_.size() && events_[next_].frame <= frame) {
    Deliver(events_[next_], engine, input);
    ++next_;
  }
}

void ScriptedInput::Deliver(const Event& e, Engine& engine, Input& input) {
  switch (e.kind) {
    case Kind::FingerDown:
      input.FingerDown(e.id, e.position);
      break;
    case Kind::FingerMove:
      input.FingerMove(e.id, e.position);
      break;
    case Kind::FingerUp:
      input.FingerUp(e.id, e.position);
      break;
    case Kind::FingerCancel:
      input.FingerCancel(e.id);
      break;
    case Kind::MouseDown:
    case Kind::MouseUp:
      input.MouseMove(e.position);
      input.MouseButton(e.id, e.kind == Kind::MouseDown);
      break;
    case Kind::MouseMove:
      input.MouseMove(e.position);
      break;
    case Kind::Wheel:
      input.MouseWheel(e.value);
      break;
    case Kind::KeyF11:
      ToggleFullscreen(engine.renderer());
      break;
    case Kind::Touch:
      touchSupported_ = e.value != 0.0f;
      input.SetTouchSupported(*touchSupported_);
      break;
    case Kind::Quit:
      engine.Quit();
      break;
  }
}

}  // namespace engine
