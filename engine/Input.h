// This frame's touches, mouse buttons, mouse position, wheel and key presses; positions in pixels
// with the origin at the bottom-left and y up. The engine feeds it from SDL events or from a script,
// then components read it.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

/// The modifier keys held with a key press, as bits: `KeyMod::Ctrl | KeyMod::Shift`.
enum class KeyMod : unsigned { None = 0, Shift = 1, Ctrl = 2, Alt = 4 };
constexpr KeyMod operator|(KeyMod a, KeyMod b) {
  return static_cast<KeyMod>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}
constexpr bool HasMod(KeyMod mods, KeyMod one) { return (static_cast<unsigned>(mods) & static_cast<unsigned>(one)) != 0; }

/// A key press as replay scripts and recordings write it: "ctrl+", "alt+", "shift+" (in this order)
/// before the key's name, "ctrl+shift+z".
std::string KeyChord(std::string_view key, KeyMod mods);
/// Takes the modifier prefixes ("shift+", "ctrl+", "alt+", any order and case) off the front of
/// `chord` and returns them; what is left is the key's name. A lone "+" is the plus key's name.
KeyMod TakeKeyMods(std::string_view& chord);

/// One finger in this frame.
struct TouchState {
  int fingerId = 0;
  Vec2 position{0.0f};
  Vec2 deltaPosition{0.0f};
  TouchPhase phase = TouchPhase::Began;
};

class Input {
 public:
  // --- read by components -------------------------------------------------------------------
  int touchCount() const { return static_cast<int>(touches_.size()); }
  const TouchState& GetTouch(int index) const { return touches_[static_cast<std::size_t>(index)]; }
  const std::vector<TouchState>& touches() const { return touches_; }
  /// Whether the device has a touch screen (then mouse events made from touches are ignored).
  bool touchSupported() const { return touchSupported_; }
  bool mousePresent() const { return mousePresent_; }
  /// Button 0 is the left button, 1 the right, 2 the middle.
  bool GetMouseButtonDown(int button) const { return Valid(button) && down_[Index(button)]; }
  bool GetMouseButtonUp(int button) const { return Valid(button) && up_[Index(button)]; }
  bool GetMouseButton(int button) const { return Valid(button) && held_[Index(button)]; }
  Vec2 mousePosition() const { return mousePosition_; }
  /// Vertical wheel movement this frame (positive away from the player).
  float mouseScrollDelta() const { return wheel_; }
  /// Whether the key with this SDL key name ("escape", "return", "f11", "r", "left shift"; any case)
  /// went down this frame, whatever modifiers were held. Held keys report only the frame they went
  /// down in (a window repeats only the arrow keys, see SdlEventTranslator).
  bool KeyPressed(std::string_view name) const;
  /// The same, with exactly these of Shift, Ctrl and Alt held: KeyPressed("tab", KeyMod::Shift) is
  /// Shift+Tab, and KeyPressed("tab", KeyMod::None) a Tab with none of them.
  bool KeyPressed(std::string_view name, KeyMod mods) const;
  /// The keys that went down this frame, in order, by lower-case SDL key name, with the modifiers
  /// held at the time.
  int keyCount() const { return static_cast<int>(keyCount_); }
  std::string_view GetKey(int index) const;
  KeyMod GetKeyMods(int index) const;

  // --- fed by the engine (events of the frame, in order) ---------------------------------------
  /// Starts a frame: ended touches leave, the others become Stationary until they move, and the
  /// per-frame mouse flags clear.
  void BeginFrame();
  void FingerDown(int fingerId, Vec2 pixel);
  void FingerMove(int fingerId, Vec2 pixel);
  void FingerUp(int fingerId, Vec2 pixel);
  void FingerCancel(int fingerId);
  void MouseButton(int button, bool down);
  void MouseMove(Vec2 pixel);
  void MouseWheel(float delta);
  /// A key went down (SDL key name, stored lower case) with `mods` held. The same key with the same
  /// modifiers twice in a frame counts once; past kMaxKeysPerFrame keys, or a name longer than
  /// kMaxKeyName, the press is dropped.
  void KeyDown(std::string_view name, KeyMod mods = KeyMod::None);
  void SetTouchSupported(bool supported) { touchSupported_ = supported; }
  void SetMousePresent(bool present) { mousePresent_ = present; }

  static constexpr std::size_t kMaxKeysPerFrame = 16;
  static constexpr std::size_t kMaxKeyName = 31;

 private:
  // Fixed storage, so a frame with key presses allocates nothing.
  struct KeyName {
    std::array<char, kMaxKeyName> text{};
    std::size_t length = 0;
    KeyMod mods = KeyMod::None;
  };

  static bool Valid(int b) { return b >= 0 && b < 3; }
  static std::size_t Index(int b) { return static_cast<std::size_t>(b); }
  TouchState* Find(int fingerId);

  std::vector<TouchState> touches_;
  // A finger that went up in the frame it came down ends one frame later, so both phases are seen.
  std::vector<TouchState> lateEnds_;
  // A finger that comes down again in the frame its quick tap ended begins one frame later, beside
  // the ended touch.
  std::vector<TouchState> lateBegins_;
  bool touchSupported_ = false;
  bool mousePresent_ = true;
  std::array<bool, 3> down_{};
  std::array<bool, 3> up_{};
  std::array<bool, 3> held_{};
  std::array<bool, 3> lateUp_{};
  Vec2 mousePosition_{0.0f};
  float wheel_ = 0.0f;
  std::array<KeyName, kMaxKeysPerFrame> keys_{};
  std::size_t keyCount_ = 0;
};

}  // namespace engine
