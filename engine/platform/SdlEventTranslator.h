// Turns SDL events into engine Input: finger and mouse positions in drawable pixels with the origin
// at the bottom-left and y up, small finger ids, key presses by SDL key name, and the window requests
// (quit, resize, fullscreen on F11 or Alt+Enter) for the caller to carry out. Needs no window, so it is tested with
// made-up events.
#pragma once

#include <SDL.h>

#include <vector>

#include "engine/Input.h"

namespace engine {

/// What the events asked of the window; the caller acts on it.
struct SdlWindowRequests {
  bool quit = false;
  bool toggleFullscreen = false;
  /// The window's size changed (new size in screen coordinates; the drawable may be larger).
  bool resized = false;
  int windowWidth = 0;
  int windowHeight = 0;
};

class SdlEventTranslator {
 public:
  /// Drawable size in pixels and window size in screen coordinates; they differ on high-DPI screens,
  /// where mouse coordinates are scaled up to pixels.
  void SetSizes(int drawableWidth, int drawableHeight, int windowWidth, int windowHeight);
  /// With touch support, mouse events that SDL makes from touches are dropped (the touches come too).
  void SetTouchSupported(bool supported) { touchSupported_ = supported; }
  bool touchSupported() const { return touchSupported_; }
  /// False: only window requests are taken, touches, mouse and keys go nowhere (replays in a window).
  void SetFeedInput(bool feed) { feedInput_ = feed; }

  /// Applies one event.
  void Apply(const SDL_Event& event, Input& input, SdlWindowRequests& requests);

  /// A mouse position in window coordinates (origin top-left) as a pixel with y up.
  Vec2 MousePixel(int x, int y) const;
  /// A finger position normalised to 0..1 (origin top-left) as a pixel with y up.
  Vec2 FingerPixel(float x, float y) const;
  /// Fingers down now.
  int activeFingers() const;

 private:
  struct Finger {
    SDL_TouchID device = 0;
    SDL_FingerID id = 0;
    bool used = false;
  };
  // The engine id of an SDL finger: its slot, the lowest free one at touch-down; -1 when unknown.
  int SlotOf(SDL_TouchID device, SDL_FingerID id) const;
  int TakeSlot(SDL_TouchID device, SDL_FingerID id);
  void ApplyFinger(const SDL_TouchFingerEvent& e, Input& input);
  void CancelFingers(Input& input);

  std::vector<Finger> fingers_;
  int drawableWidth_ = 1;
  int drawableHeight_ = 1;
  float scaleX_ = 1.0f;
  float scaleY_ = 1.0f;
  bool touchSupported_ = false;
  bool feedInput_ = true;
};

}  // namespace engine
