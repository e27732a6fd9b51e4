/*
 * Turns a stream of finger, mouse and key events into per-frame state that components poll.
 * BeginFrame must run before a frame's events: it drops finished touches, resets the per-frame
 * values and applies what was held over. A press and release within one frame are split over two,
 * through lateEnds_ for fingers and lateUp_ for buttons, so a reader sees both. Key presses sit in
 * a fixed array of lower-case names that lasts one frame.
 */
#include "engine/Input.h"

#include <algorithm>
#include <utility>

namespace engine {

// The live touch of a finger: one that ended this frame may share its id with a new one.
TouchState* Input::Find(int fingerId) {
  for (auto& t : touches_) {
    if (t.fingerId == fingerId && t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled) return &t;
  }
  return nullptr;
}

void Input::BeginFrame() {
  // Must come before the late ends are applied; the other way round, a touch ended from lateEnds_
  // would be erased before anyone could read it.
  touches_.erase(std::remove_if(touches_.begin(), touches_.end(),
                                [](const TouchState& t) {
                                  return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
                                }),
                 touches_.end());
  for (auto& t : touches_) {
    t.phase = TouchPhase::Stationary;
    t.deltaPosition = Vec2(0.0f);
  }
  for (auto& late : lateEnds_) {
    if (TouchState* t = Find(late.fingerId)) {
      t->phase = late.phase;
      // Covers only the movement not yet reported: down at (10, 10), moved to (12, 10) and up at
      // (15, 10) in one frame gives (3, 0) here.
      t->deltaPosition = late.position - t->position;
      t->position = late.position;
    }
  }
  lateEnds_.clear();
  // Added after the loop that sets Stationary, so these touches still read Began this frame.
  for (const auto& begin : lateBegins_) touches_.push_back(begin);
  lateBegins_.clear();
  down_ = {};
  for (std::size_t i = 0; i < up_.size(); ++i) {
    up_[i] = lateUp_[i];
    if (lateUp_[i]) held_[i] = false;
  }
  lateUp_ = {};
  wheel_ = 0.0f;
  keyCount_ = 0;
}

void Input::FingerDown(int fingerId, Vec2 pixel) {
  // An id waiting in lateEnds_ still has its old touch live, so the new press waits too; asking
  // Find first would turn it into a move of the old touch.
  for (auto& late : lateEnds_) {
    if (late.fingerId == fingerId) {
      lateBegins_.push_back(TouchState{fingerId, pixel, Vec2(0.0f), TouchPhase::Began});
      return;
    }
  }
  if (TouchState* t = Find(fingerId)) {
    // A finger id reused before its end was seen: treat as a move.
    FingerMove(t->fingerId, pixel);
    return;
  }
  touches_.push_back(TouchState{fingerId, pixel, Vec2(0.0f), TouchPhase::Began});
}

void Input::FingerMove(int fingerId, Vec2 pixel) {
  TouchState* t = Find(fingerId);
  if (t == nullptr) return;
  for (auto& late : lateEnds_) {
    if (late.fingerId == fingerId) return;  // already ending
  }
  t->deltaPosition += pixel - t->position;
  t->position = pixel;
  // Began stays for the whole frame, and FingerUp and FingerCancel rely on it to spot a quick tap.
  if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
}

void Input::FingerUp(int fingerId, Vec2 pixel) {
  TouchState* t = Find(fingerId);
  if (t == nullptr) return;
  if (t->phase == TouchPhase::Began) {
    lateEnds_.push_back(TouchState{fingerId, pixel, Vec2(0.0f), TouchPhase::Ended});
    return;
  }
  t->deltaPosition += pixel - t->position;
  t->position = pixel;
  t->phase = TouchPhase::Ended;
}

void Input::FingerCancel(int fingerId) {
  TouchState* t = Find(fingerId);
  if (t == nullptr) return;
  if (t->phase == TouchPhase::Began) {
    lateEnds_.push_back(TouchState{fingerId, t->position, Vec2(0.0f), TouchPhase::Canceled});
    return;
  }
  t->phase = TouchPhase::Canceled;
}

void Input::MouseButton(int button, bool down) {
  if (!Valid(button)) return;
  const std::size_t i = Index(button);
  if (down) {
    if (!held_[i]) down_[i] = true;
    held_[i] = true;
  } else if (held_[i]) {
    held_[i] = false;
    // Down and up in one frame: the up is reported next frame so a reader sees a press first.
    if (down_[i]) {
      lateUp_[i] = true;
      // Back to true so the button reads as held in its press frame; BeginFrame clears it when it
      // moves lateUp_ into up_.
      held_[i] = true;
    } else {
      up_[i] = true;
    }
  }
}

void Input::MouseMove(Vec2 pixel) { mousePosition_ = pixel; }

void Input::MouseWheel(float delta) { wheel_ += delta; }

namespace {
char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Lowers only `asked`, since KeyDown has already lowered the stored names.
bool SameName(std::string_view stored, std::string_view asked) {
  if (stored.size() != asked.size()) return false;
  for (std::size_t i = 0; i < stored.size(); ++i) {
    if (stored[i] != Lower(asked[i])) return false;
  }
  return true;
}
}  // namespace

std::string_view Input::GetKey(int index) const {
  if (index < 0 || static_cast<std::size_t>(index) >= keyCount_) return {};
  const KeyName& k = keys_[static_cast<std::size_t>(index)];
  // The view points into keys_, so copy the name to keep it: a later frame's KeyDown may overwrite
  // the slot.
  return std::string_view(k.text.data(), k.length);
}

std::string KeyChord(std::string_view key, KeyMod mods) {
  std::string chord;
  if (HasMod(mods, KeyMod::Ctrl)) chord += "ctrl+";
  if (HasMod(mods, KeyMod::Alt)) chord += "alt+";
  if (HasMod(mods, KeyMod::Shift)) chord += "shift+";
  chord += key;
  return chord;
}

KeyMod TakeKeyMods(std::string_view& chord) {
  constexpr std::pair<std::string_view, KeyMod> kPrefixes[] = {
      {"shift+", KeyMod::Shift}, {"ctrl+", KeyMod::Ctrl}, {"alt+", KeyMod::Alt}};
  KeyMod mods = KeyMod::None;
  // Repeats until a pass strips nothing, as the prefixes come in any order: "Alt+Shift+z" becomes
  // "Shift+z" in the first pass and "z" in the second.
  for (bool found = true; found;) {
    found = false;
    for (const auto& [prefix, mod] : kPrefixes) {
      // The prefix must leave a key behind: "shift+" alone names no key.
      if (chord.size() <= prefix.size()) continue;
      bool same = true;
      for (std::size_t i = 0; i < prefix.size() && same; ++i) same = Lower(chord[i]) == prefix[i];
      if (!same) continue;
      mods = mods | mod;
      chord.remove_prefix(prefix.size());
      found = true;
    }
  }
  return mods;
}

KeyMod Input::GetKeyMods(int index) const {
  if (index < 0 || static_cast<std::size_t>(index) >= keyCount_) return KeyMod::None;
  return keys_[static_cast<std::size_t>(index)].mods;
}

bool Input::KeyPressed(std::string_view name) const {
  for (std::size_t i = 0; i < keyCount_; ++i) {
    if (SameName(GetKey(static_cast<int>(i)), name)) return true;
  }
  return false;
}

bool Input::KeyPressed(std::string_view name, KeyMod mods) const {
  for (std::size_t i = 0; i < keyCount_; ++i) {
    if (keys_[i].mods == mods && SameName(GetKey(static_cast<int>(i)), name)) return true;
  }
  return false;
}

void Input::KeyDown(std::string_view name, KeyMod mods) {
  // The length check keeps the copy below inside `text`; a name of exactly kMaxKeyName characters
  // fits, as its length is stored and no terminator is needed.
  if (name.empty() || name.size() > kMaxKeyName || KeyPressed(name, mods) || keyCount_ == kMaxKeysPerFrame) return;
  KeyName& k = keys_[keyCount_++];
  for (std::size_t i = 0; i < name.size(); ++i) k.text[i] = Lower(name[i]);
  k.length = name.size();
  k.mods = mods;
}

}  // namespace engine
