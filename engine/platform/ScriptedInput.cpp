#include "engine/platform/ScriptedInput.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <iterator>

#include <SDL.h>

#include "engine/Files.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Transform.h"
#include "engine/platform/SdlWindow.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderWorld.h"

namespace engine {

namespace {

constexpr int kMaxFinger = 31;
// Pixel coordinates beyond this are typing errors, not screens.
constexpr float kMaxCoordinate = 1.0e6f;
// An hour at 60 frames a second: longer drags are typing errors.
constexpr int kMaxDragFrames = 216000;
// Frames a script may ask for: from a phone held sideways to a large monitor.
constexpr int kMinFrameSide = 64;
constexpr int kMaxFrameSide = 8192;
// Script text an error message quotes: enough for any real token, and a runaway line (a file that
// is no script) does not fill the terminal.
constexpr std::size_t kMaxQuotedBytes = 200;

// `text` in single quotes, cut after kMaxQuotedBytes bytes (never inside a UTF-8 sequence)
// with "..." and the full length.
std::string Quoted(std::string_view text) {
  if (text.size() <= kMaxQuotedBytes) return "'" + std::string(text) + "'";
  std::size_t cut = kMaxQuotedBytes;
  while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0u) == 0x80u) --cut;
  return "'" + std::string(text.substr(0, cut)) + "...' (" + std::to_string(text.size()) + " bytes)";
}

// The words from `first` to `last` of a line as written, blanks inside kept.
std::string_view Span(std::string_view first, std::string_view last) {
  return std::string_view(first.data(), static_cast<std::size_t>(last.data() + last.size() - first.data()));
}

// A window changes its own size (its backend reads the drawable size every frame); an off-screen
// frame is remade at the new size.
void ResizeFrame(RenderBackend& renderer, int width, int height) {
  // Id 0 skips the SDL lookup and an id SDL does not know yields null; both end in renderer.Resize
  // below.
  if (SDL_Window* window = renderer.windowId() != 0 ? SDL_GetWindowFromID(renderer.windowId()) : nullptr) {
    SDL_SetWindowSize(window, width, height);
    return;
  }
  renderer.Resize(width, height);
}

// The tokens are views into the caller's line and live no longer than its text. ParseLine also
// depends on their addresses to rebuild names that hold blanks. A carriage return counts as a
// blank, so CRLF files parse like LF ones.
std::vector<std::string_view> Split(std::string_view line) {
  std::vector<std::string_view> out;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
    const std::size_t start = i;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
    // Blanks at the end of a line leave an empty token here, which is dropped.
    if (i > start) out.push_back(line.substr(start, i - start));
  }
  return out;
}

// The whole token must be a number: "12x" fails, and so does "+5", since from_chars takes no plus
// sign. On failure `out` may already be changed ("12x" leaves 12 in it).
template <class T>
bool ParseNumber(std::string_view s, T& out) {
  const char* end = s.data() + s.size();
  auto [ptr, ec] = std::from_chars(s.data(), end, out);
  return ec == std::errc() && ptr == end;
}

// from_chars accepts "inf" and "nan" for floats, hence the isfinite test. Negative values pass;
// wheel deltas go through here as well.
bool ParseCoordinate(std::string_view s, float& out) {
  return ParseNumber(s, out) && std::isfinite(out) && std::fabs(out) <= kMaxCoordinate;
}

// The digits follow the engine's numbering, where 1 is right and 2 is middle; SDL's own numbers
// differ.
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

// A line split into words: the frame, the verb, then the verb's arguments.
using Words = std::vector<std::string_view>;

struct VerbDef;

// Reads the arguments of a line that has as many as its verb takes into the event, whose kind the
// table has set, and for keys and name verbs into `text`; false with the reason.
using Reader = bool (*)(const VerbDef& verb, const Words& t, ScriptedInput::Event& e, std::string& text, std::string& why);

struct VerbDef {
  std::string_view name;
  // The line as the message for a wrong number of arguments shows it after "<frame> ".
  std::string_view form;
  // What the line makes (mouse: the kind for "down"; its reader turns it into MouseUp for "up").
  ScriptedInput::Kind kind;
  // Arguments the verb takes: from `fewest` to `most` words.
  std::size_t fewest;
  std::size_t most;
  Reader read;
};

// A name or key of any length.
constexpr std::size_t kAnyWords = SIZE_MAX;

bool Expected(const VerbDef& verb, std::string& why) {
  why = "expected '<frame> " + std::string(verb.form) + "'";
  return false;
}

bool ReadPosition(const Words& t, std::size_t i, Vec2& out, std::string& why) {
  if (ParseCoordinate(t[i], out.x) && ParseCoordinate(t[i + 1], out.y)) return true;
  why = "bad position " + Quoted(Span(t[i], t[i + 1]));
  return false;
}

bool ReadFinger(const Words& t, std::size_t i, int& out, std::string& why) {
  if (ParseNumber(t[i], out) && out >= 0 && out <= kMaxFinger) return true;
  why = "finger must be 0 to " + std::to_string(kMaxFinger) + ", not " + Quoted(t[i]);
  return false;
}

// A word that is `first` or `second`: true when it is `first`.
bool ReadEither(const Words& t, std::size_t i, std::string_view first, std::string_view second, bool& isFirst,
                std::string& why) {
  if (t[i] != first && t[i] != second) {
    why = std::string(t[1]) + " takes " + std::string(first) + " or " + std::string(second) + ", not " + Quoted(t[i]);
    return false;
  }
  isFirst = t[i] == first;
  return true;
}

// The arguments as written from the first to the one before the last `numbers` words.
std::string Name(const Words& t, std::size_t numbers) {
  return std::string(Span(t[2], t[t.size() - 1 - numbers]));
}

// <finger> <x> <y>
bool ReadTouchPoint(const VerbDef&, const Words& t, ScriptedInput::Event& e, std::string&, std::string& why) {
  return ReadFinger(t, 2, e.id, why) && ReadPosition(t, 3, e.position, why);
}

// <finger> [<x> <y>]: the position is ignored.
bool ReadCancel(const VerbDef& verb, const Words& t, ScriptedInput::Event& e, std::string&, std::string& why) {
  if (t.size() == 4) return Expected(verb, why);
  return ReadFinger(t, 2, e.id, why) && (t.size() == 3 || ReadPosition(t, 3, e.position, why));
}

// down|up <button> <x> <y>
bool ReadMouseButton(const VerbDef&, const Words& t, ScriptedInput::Event& e, std::string&, std::string& why) {
  bool down = false;
  if (!ReadEither(t, 2, "down", "up", down, why)) return false;
  if (!down) e.kind = ScriptedInput::Kind::MouseUp;
  if (!ParseButton(t[3], e.id)) {
    why = "button must be left, right or middle, not " + Quoted(t[3]);
    return false;
  }
  return ReadPosition(t, 4, e.position, why);
}

// <x> <y>
bool ReadPoint(const VerbDef&, const Words& t, ScriptedInput::Event& e, std::string&, std::string& why) {
  return ReadPosition(t, 2, e.position, why);
}

// <dy>
bool ReadWheel(const VerbDef&, const Words& t, ScriptedInput::Event& e, std::string&, std::string& why) {
  if (ParseCoordinate(t[2], e.value)) return true;
  why = "bad wheel delta " + Quoted(t[2]);
  return false;
}

// KEY: SDL's own spelling, lower-cased, is what a window delivers for the same key.
// The modifiers held go first ("shift+tab") and into the event's id.
bool ReadKey(const VerbDef&, const Words& t, ScriptedInput::Event& e, std::string& text, std::string& why) {
  const std::string chord = Name(t, 0);
  std::string_view rest = chord;
  e.id = static_cast<int>(TakeKeyMods(rest));
  const std::string key(rest);
  const SDL_Keycode code = SDL_GetKeyFromName(key.c_str());
  if (code == SDLK_UNKNOWN) {
    why = "unknown key " + Quoted(key) + " (SDL key names: escape, return, f11, r, left shift, ...)";
    return false;
  }
  text = SDL_GetKeyName(code);
  for (char& c : text) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  return true;
}

// NAME
bool ReadName(const VerbDef&, const Words& t, ScriptedInput::Event&, std::string& text, std::string&) {
  text = Name(t, 0);
  return true;
}

// NAME <x> <y> <frames> [hold <K>]: the numbers come last and a name is never a number, so a
// next-to-last word "hold" can only start the ending "... <frames> hold <K>".
bool ReadDrag(const VerbDef& verb, const Words& t, ScriptedInput::Event& e, std::string& text, std::string& why) {
  std::size_t numbers = 3;
  if (t.size() >= 7 && t.back() == "hold") {
    why = "hold needs its frames: '<frame> " + std::string(verb.form) + "'";
    return false;
  }
  if (t.size() >= 8 && t[t.size() - 2] == "hold") {
    const std::string_view hold = t.back();
    if (!ParseNumber(hold, e.hold) || e.hold < 0 || e.hold > kMaxDragFrames) {
      why = "hold must be a whole number of frames from 0 to " + std::to_string(kMaxDragFrames) + ", not " + Quoted(hold);
      return false;
    }
    numbers += 2;
  }
  text = Name(t, numbers);
  const std::size_t end = t.size() - (numbers - 3);
  const std::string_view frames = t[end - 1];
  if (!ParseNumber(frames, e.frames) || e.frames < 1 || e.frames > kMaxDragFrames) {
    why = "frames must be a whole number from 1 to " + std::to_string(kMaxDragFrames) + ", not " + Quoted(frames);
    return false;
  }
  return ReadPosition(t, end - 3, e.position, why);
}

// <width> <height>
bool ReadSize(const VerbDef&, const Words& t, ScriptedInput::Event& e, std::string&, std::string& why) {
  int w = 0;
  int h = 0;
  if (ParseNumber(t[2], w) && ParseNumber(t[3], h) && w >= kMinFrameSide && h >= kMinFrameSide && w <= kMaxFrameSide &&
      h <= kMaxFrameSide) {
    e.position = Vec2(static_cast<float>(w), static_cast<float>(h));
    return true;
  }
  why = "resize takes a width and a height from " + std::to_string(kMinFrameSide) + " to " +
        std::to_string(kMaxFrameSide) + " pixels, not " + Quoted(Span(t[2], t[3]));
  return false;
}

// on|off
bool ReadSwitch(const VerbDef&, const Words& t, ScriptedInput::Event& e, std::string&, std::string& why) {
  bool on = false;
  if (!ReadEither(t, 2, "on", "off", on, why)) return false;
  e.value = on ? 1.0f : 0.0f;
  return true;
}

bool ReadNothing(const VerbDef&, const Words&, ScriptedInput::Event&, std::string&, std::string&) { return true; }

using Kind = ScriptedInput::Kind;
// Every verb of a script line; the header's comment shows the format they make.
constexpr VerbDef kVerbs[] = {
    {"down", "down|move|up <finger> <x> <y>", Kind::FingerDown, 3, 3, ReadTouchPoint},
    {"move", "down|move|up <finger> <x> <y>", Kind::FingerMove, 3, 3, ReadTouchPoint},
    {"up", "down|move|up <finger> <x> <y>", Kind::FingerUp, 3, 3, ReadTouchPoint},
    {"cancel", "cancel <finger> [<x> <y>]", Kind::FingerCancel, 1, 3, ReadCancel},
    {"mouse", "mouse down|up <button> <x> <y>", Kind::MouseDown, 4, 4, ReadMouseButton},
    {"mousemove", "mousemove <x> <y>", Kind::MouseMove, 2, 2, ReadPoint},
    {"wheel", "wheel <dy>", Kind::Wheel, 1, 1, ReadWheel},
    {"key", "key KEY", Kind::Key, 1, kAnyWords, ReadKey},
    {"tap", "tap NAME", Kind::Tap, 1, kAnyWords, ReadName},
    {"drag", "drag NAME <x> <y> <frames> [hold <K>]", Kind::Drag, 4, kAnyWords, ReadDrag},
    {"dragto", "dragto NAME <wx> <wy> <frames> [hold <K>]", Kind::DragTo, 4, kAnyWords, ReadDrag},
    {"resize", "resize <width> <height>", Kind::Resize, 2, 2, ReadSize},
    {"touch", "touch on|off", Kind::Touch, 1, 1, ReadSwitch},
    {"quit", "quit", Kind::Quit, 0, 0, ReadNothing},
};

// One line into an event and, for keys and name verbs, its text; false with the reason.
bool ParseLine(const Words& t, ScriptedInput::Event& e, std::string& text, std::string& why) {
  if (!ParseNumber(t[0], e.frame) || e.frame < 1) {
    why = "frame number must be a whole number from 1, not " + Quoted(t[0]);
    return false;
  }
  if (t.size() < 2) {
    why = "event missing after the frame number";
    return false;
  }
  const auto verb = std::find_if(std::begin(kVerbs), std::end(kVerbs), [&](const VerbDef& v) { return v.name == t[1]; });
  if (verb == std::end(kVerbs)) {
    why = "unknown event " + Quoted(t[1]);
    return false;
  }
  const std::size_t arguments = t.size() - 2;
  if (arguments < verb->fewest || arguments > verb->most) return Expected(*verb, why);
  e.kind = verb->kind;
  return verb->read(*verb, t, e, text, why);
}

// Name verbs count as finger kinds, so a script holding just a tap turns touch support on and the
// tap goes out as a finger.
bool IsFinger(ScriptedInput::Kind k) {
  using Kind = ScriptedInput::Kind;
  return k == Kind::FingerDown || k == Kind::FingerMove || k == Kind::FingerUp || k == Kind::FingerCancel ||
         k == Kind::Tap || k == Kind::Drag || k == Kind::DragTo;
}

// Parse uses this to choose between AddNamed and Add. A new kind that carries text must be listed
// here, or its text is dropped.
bool HasText(ScriptedInput::Kind k) {
  using Kind = ScriptedInput::Kind;
  return k == Kind::Key || k == Kind::Tap || k == Kind::Drag || k == Kind::DragTo;
}

}  // namespace

// Works in two passes, so a bad line late in the script leaves events_ and texts_ untouched. A
// second call merges its events with those already there. `error` is written on failure alone and
// not cleared on success.
bool ScriptedInput::Parse(std::string_view text, std::string* error) {
  std::vector<std::pair<Event, std::string>> parsed;
  std::size_t lineNumber = 0;
  std::size_t pos = 0;
  // The <= lets a last line without a newline end the loop cleanly: for "1 quit" (6 characters)
  // eol is 6, pos becomes 7 and the loop stops. Text that ends in a newline gives one more empty
  // line, which is skipped.
  while (pos <= text.size()) {
    const std::size_t eol = std::min(text.find('\n', pos), text.size());
    std::string_view line = text.substr(pos, eol - pos);
    pos = eol + 1;
    ++lineNumber;
    // The cut comes before splitting, so a name in a script cannot contain '#'.
    if (const std::size_t hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
    const auto tokens = Split(line);
    if (tokens.empty()) continue;
    Event e;
    std::string text;
    std::string why;
    if (!ParseLine(tokens, e, text, why)) {
      if (error != nullptr) *error = "line " + std::to_string(lineNumber) + ": " + why;
      return false;
    }
    parsed.emplace_back(e, std::move(text));
  }
  // Lines for the same frame are added in script order, and Insert keeps that order.
  for (const auto& [e, text] : parsed) {
    if (HasText(e.kind)) {
      AddNamed(e, text);
    } else {
      Add(e);
    }
  }
  return true;
}

bool ScriptedInput::LoadFile(const std::string& path, std::string* error) {
  bool tooLarge = false;
  const auto text = ReadTextFileAtMost(path, kMaxFileBytes, &tooLarge);
  if (!text) {
    if (error != nullptr) {
      *error = path + (tooLarge ? ": larger than 16 MB, more than a replay script may hold; refused" : ": cannot read");
    }
    return false;
  }
  std::string why;
  if (!Parse(*text, &why)) {
    if (error != nullptr) *error = path + ": " + why;
    return false;
  }
  return true;
}

// Unlike Insert, this also updates the touch guess that Pump falls back on when neither code nor a
// `touch` event has settled it.
ScriptedInput& ScriptedInput::Add(const Event& event) {
  Insert(event);
  if (IsFinger(event.kind)) hasFingers_ = true;
  return *this;
}

// The index is read before the text is appended, so it is that of the new entry. texts_ only
// grows, which keeps earlier indices valid.
ScriptedInput& ScriptedInput::AddNamed(Event event, std::string_view text) {
  event.text = static_cast<int>(texts_.size());
  texts_.emplace_back(text);
  return Add(event);
}

ScriptedInput& ScriptedInput::Key(std::int64_t frame, std::string_view key) {
  const KeyMod mods = TakeKeyMods(key);
  AddNamed({frame, Kind::Key, static_cast<int>(mods)}, key);
  for (char& c : texts_.back()) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  return *this;
}

ScriptedInput& ScriptedInput::Tap(std::int64_t frame, std::string_view name) {
  return AddNamed({frame, Kind::Tap}, name);
}

ScriptedInput& ScriptedInput::Drag(std::int64_t frame, std::string_view name, Vec2 pixel, int frames, int hold) {
  Event e{frame, Kind::Drag, 0, pixel};
  e.frames = std::max(frames, 1);
  e.hold = std::max(hold, 0);
  return AddNamed(e, name);
}

ScriptedInput& ScriptedInput::DragTo(std::int64_t frame, std::string_view name, Vec2 world, int frames, int hold) {
  Event e{frame, Kind::DragTo, 0, world};
  e.frames = std::max(frames, 1);
  e.hold = std::max(hold, 0);
  return AddNamed(e, name);
}

// The view points into texts_ and may dangle after the next AddNamed. The default index -1 gives
// an empty view.
std::string_view ScriptedInput::text(const Event& event) const {
  if (event.text < 0 || static_cast<std::size_t>(event.text) >= texts_.size()) return {};
  return texts_[static_cast<std::size_t>(event.text)];
}

// upper_bound puts a new event behind those of the same frame: with pending frames 1, 3, 3, 5,
// another 3 goes to index 3, before the 5. The insertion can move the stored events, so hold no
// reference into events_ across it.
void ScriptedInput::Insert(const Event& event) {
  auto at = std::upper_bound(events_.begin(), events_.end(), event.frame,
                             [](std::int64_t f, const Event& e) { return f < e.frame; });
  // Never before what was delivered: an event added for a past frame comes next.
  const auto first = events_.begin() + static_cast<std::ptrdiff_t>(next_);
  if (at < first) at = first;
  events_.insert(at, event);
}

std::optional<ScriptedInput::OnScreen> ScriptedInput::Locate(Scene& scene, std::string_view name, std::string* why) {
  GameObject* object = nullptr;
  bool inactive = false;
  for (const auto& o : scene.objects()) {
    if (o->destroying() || o->name() != name) continue;
    if (o->activeInHierarchy()) {
      object = o.get();
      break;
    }
    inactive = true;
  }
  const std::string quoted = Quoted(name);
  if (object == nullptr) {
    if (why != nullptr) *why = quoted + (inactive ? " is inactive" : " is no object") + " in scene " + scene.name();
    return std::nullopt;
  }
  // Cameras draw in increasing depth, equal depths in creation order: the last one that draws the
  // layer is the one on top.
  const Camera* camera = nullptr;
  for (const Camera* c : scene.renderWorld().cameras()) {
    if (c == nullptr || !c->isActiveAndEnabled() || c->gameObject().destroying() || !c->DrawsLayer(object->layer())) continue;
    if (camera == nullptr || c->depth() >= camera->depth()) camera = c;
  }
  if (camera == nullptr) {
    if (why != nullptr) *why = quoted + " is drawn by no camera (layer " + std::to_string(object->layer()) + ")";
    return std::nullopt;
  }
  const Vec3 screen = camera->WorldToScreenPoint(object->transform().position());
  return OnScreen{object, camera, Vec2(screen.x, screen.y)};
}

void ScriptedInput::Pump(Engine& engine, Input& input) {
  // Must come before delivery, because StartGesture reads the setting back from `input` to choose
  // between finger and mouse.
  input.SetTouchSupported(touchSupported_.value_or(hasFingers_));
  const std::int64_t frame = engine.time().frameCount;
  // failed_ is tested on each round, so a failed name verb also holds back the remaining events of
  // the same frame.
  while (!failed_ && next_ < events_.size() && events_[next_].frame <= frame) {
    // A copy: a gesture adds its later steps to events_, which may move the stored one.
    const Event e = events_[next_];
    // Advance first: Insert takes next_ as its lower bound when a gesture queues steps during
    // Deliver.
    ++next_;
    Deliver(e, engine, input);
  }
}

// Callers pass the current frame, which for a late event is higher than the number in the script.
void ScriptedInput::Fail(std::int64_t frame, const std::string& why, Engine& engine) {
  failed_ = true;
  error_ = "frame " + std::to_string(frame) + ": " + why;
  engine.Quit();
}

void ScriptedInput::StartGesture(const Event& e, Engine& engine, Input& input) {
  const std::int64_t frame = engine.time().frameCount;
  const std::string_view name = text(e);
  Scene* scene = engine.activeScene();
  if (scene == nullptr) {
    Fail(frame, Quoted(name) + " is no object: no scene is loaded", engine);
    return;
  }
  std::string why;
  const std::optional<OnScreen> found = Locate(*scene, name, &why);
  if (!found) {
    Fail(frame, why, engine);
    return;
  }
  const Vec2 start = found->pixel;
  Vec2 target = start;
  int steps = 0;
  int hold = 0;
  if (e.kind == Kind::Drag) {
    target = e.position;
    steps = e.frames;
    hold = e.hold;
  } else if (e.kind == Kind::DragTo) {
    const Vec3 screen = found->camera->WorldToScreenPoint(Vec3(e.position, found->object->transform().position().z));
    target = Vec2(screen.x, screen.y);
    steps = e.frames;
    hold = e.hold;
  }

  const bool touch = input.touchSupported();
  int finger = 0;
  if (touch) {
    // The lowest id that neither a live touch nor another gesture holds.
    std::uint32_t taken = gestureFingers_;
    for (const TouchState& t : input.touches()) {
      if (t.fingerId >= 0 && t.fingerId <= kMaxFinger) taken |= 1u << t.fingerId;
    }
    while (finger <= kMaxFinger && ((taken >> finger) & 1u) != 0) ++finger;
    if (finger > kMaxFinger) {
      Fail(frame, "no free finger to touch " + Quoted(name), engine);
      return;
    }
    gestureFingers_ |= 1u << finger;
    input.FingerDown(finger, start);
  } else {
    input.MouseMove(start);
    input.MouseButton(0, true);
  }
  // The later steps go in as device events of this source; they change no guess about touch support.
  for (int k = 1; k <= steps; ++k) {
    const Vec2 at = start + (target - start) * (static_cast<float>(k) / static_cast<float>(steps));
    Insert(touch ? Event{frame + k, Kind::FingerMove, finger, at} : Event{frame + k, Kind::MouseMove, 0, at});
  }
  // A held finger gets no events while it rests: the device reports it stationary at the target.
  const std::int64_t lift = frame + (e.kind == Kind::Tap ? kTapFrames : steps + hold + 1);
  Insert(touch ? Event{lift, Kind::FingerUp, finger, target} : Event{lift, Kind::MouseUp, 0, target});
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
      if (e.id >= 0 && e.id <= kMaxFinger) gestureFingers_ &= ~(1u << e.id);
      break;
    case Kind::FingerCancel:
      input.FingerCancel(e.id);
      if (e.id >= 0 && e.id <= kMaxFinger) gestureFingers_ &= ~(1u << e.id);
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
    case Kind::Key: {
      const std::string_view key = text(e);
      input.KeyDown(key, static_cast<KeyMod>(e.id));
      if (key == "f11") ToggleFullscreen(engine.renderer());
      break;
    }
    case Kind::Tap:
    case Kind::Drag:
    case Kind::DragTo:
      StartGesture(e, engine, input);
      break;
    case Kind::Resize:
      ResizeFrame(engine.renderer(), static_cast<int>(e.position.x), static_cast<int>(e.position.y));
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
