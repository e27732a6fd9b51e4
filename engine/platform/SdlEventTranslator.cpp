#include "engine/platform/SdlEventTranslator.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// SDL numbers buttons 1 left, 2 middle, 3 right; the engine 0 left, 1 right, 2 middle.
int EngineButton(Uint8 sdlButton) {
  switch (sdlButton) {
    case SDL_BUTTON_LEFT:
      return 0;
    case SDL_BUTTON_RIGHT:
      return 1;
    case SDL_BUTTON_MIDDLE:
      return 2;
    default:
      return -1;
  }
}

bool IsAltEnter(const SDL_Keysym& key) {
  return (key.sym == SDLK_RETURN || key.sym == SDLK_KP_ENTER) && (key.mod & KMOD_ALT) != 0;
}

// The held modifiers of a key press. A modifier key's own press does not count as held with
// itself (SDL already counts it), so Shift alone is "left shift", not "shift+left shift".
KeyMod Mods(const SDL_Keysym& key) {
  Uint16 held = key.mod;
  switch (key.sym) {
    case SDLK_LSHIFT:
    case SDLK_RSHIFT:
      held &= static_cast<Uint16>(~KMOD_SHIFT);
      break;
    case SDLK_LCTRL:
    case SDLK_RCTRL:
      held &= static_cast<Uint16>(~KMOD_CTRL);
      break;
    case SDLK_LALT:
    case SDLK_RALT:
      held &= static_cast<Uint16>(~KMOD_ALT);
      break;
    default:
      break;
  }
  KeyMod mods = KeyMod::None;
  if ((held & KMOD_SHIFT) != 0) mods = mods | KeyMod::Shift;
  if ((held & KMOD_CTRL) != 0) mods = mods | KeyMod::Ctrl;
  if ((held & KMOD_ALT) != 0) mods = mods | KeyMod::Alt;
  return mods;
}

// Keys that move something for as long as they are held: their auto-repeat counts as presses.
bool Repeats(SDL_Keycode sym) {
  return sym == SDLK_LEFT || sym == SDLK_RIGHT || sym == SDLK_UP || sym == SDLK_DOWN;
}

// std::clamp would let NaN through, so a non-finite value becomes 0 first.
float Finite01(float v) { return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f; }

}  // namespace

// Sizes are raised to at least 1 so that the "size - 1" terms below cannot go negative. A drawable
// 2880 wide in a window 1440 wide gives scaleX_ 2.
void SdlEventTranslator::SetSizes(int drawableWidth, int drawableHeight, int windowWidth, int windowHeight) {
  drawableWidth_ = std::max(drawableWidth, 1);
  drawableHeight_ = std::max(drawableHeight, 1);
  scaleX_ = windowWidth > 0 ? static_cast<float>(drawableWidth_) / static_cast<float>(windowWidth) : 1.0f;
  scaleY_ = windowHeight > 0 ? static_cast<float>(drawableHeight_) / static_cast<float>(windowHeight) : 1.0f;
}

// Pixel rows run 0 (bottom) to height - 1 (top), so the flipped position of a pixel is the same
// pixel a screenshot of the frame shows there.
Vec2 SdlEventTranslator::MousePixel(int x, int y) const {
  // With height 600 and scale 1, y 0 maps to row 599 and y 599 to row 0.
  return Vec2(static_cast<float>(x) * scaleX_, static_cast<float>(drawableHeight_ - 1) - static_cast<float>(y) * scaleY_);
}

Vec2 SdlEventTranslator::FingerPixel(float x, float y) const {
  // Scaling by width - 1 keeps the right edge inside the frame: at width 1000, x 1.0 gives 999.
  return Vec2(Finite01(x) * static_cast<float>(drawableWidth_ - 1),
              (1.0f - Finite01(y)) * static_cast<float>(drawableHeight_ - 1));
}

int SdlEventTranslator::activeFingers() const {
  return static_cast<int>(std::count_if(fingers_.begin(), fingers_.end(), [](const Finger& f) { return f.used; }));
}

// Both parts must match, since two touch devices may use the same finger id.
int SdlEventTranslator::SlotOf(SDL_TouchID device, SDL_FingerID id) const {
  for (std::size_t i = 0; i < fingers_.size(); ++i) {
    if (fingers_[i].used && fingers_[i].device == device && fingers_[i].id == id) return static_cast<int>(i);
  }
  return -1;
}

// Takes the lowest free slot. If fingers hold 0 and 1 and the first lifts, the next touch gets 0
// while the other keeps 1. Slots are marked unused and not erased, because erasing would renumber
// fingers still down.
int SdlEventTranslator::TakeSlot(SDL_TouchID device, SDL_FingerID id) {
  for (std::size_t i = 0; i < fingers_.size(); ++i) {
    if (!fingers_[i].used) {
      fingers_[i] = Finger{device, id, true};
      return static_cast<int>(i);
    }
  }
  fingers_.push_back(Finger{device, id, true});
  return static_cast<int>(fingers_.size() - 1);
}

void SdlEventTranslator::ApplyFinger(const SDL_TouchFingerEvent& e, Input& input) {
  const Vec2 pixel = FingerPixel(e.x, e.y);
  int slot = SlotOf(e.touchId, e.fingerId);
  switch (e.type) {
    case SDL_FINGERDOWN:
      if (slot < 0) slot = TakeSlot(e.touchId, e.fingerId);
      input.FingerDown(slot, pixel);
      break;
    case SDL_FINGERMOTION:
      // Moves and lifts of an unknown finger are dropped, such as those that arrive after
      // CancelFingers has released it.
      if (slot >= 0) input.FingerMove(slot, pixel);
      break;
    case SDL_FINGERUP:
      if (slot >= 0) {
        input.FingerUp(slot, pixel);
        fingers_[static_cast<std::size_t>(slot)].used = false;
      }
      break;
    default:
      break;
  }
}

void SdlEventTranslator::CancelFingers(Input& input) {
  for (std::size_t i = 0; i < fingers_.size(); ++i) {
    if (!fingers_[i].used) continue;
    input.FingerCancel(static_cast<int>(i));
    fingers_[i].used = false;
  }
}

void SdlEventTranslator::Apply(const SDL_Event& event, Input& input, SdlWindowRequests& requests) {
  switch (event.type) {
    case SDL_QUIT:
      requests.quit = true;
      return;
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
        requests.resized = true;
        requests.windowWidth = event.window.data1;
        requests.windowHeight = event.window.data2;
      } else if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST && feedInput_) {
        // Fingers whose up will go to another window would otherwise stay down for ever.
        CancelFingers(input);
      }
      return;
    case SDL_KEYDOWN:
      // Auto-repeat of a held key is no new press, except for the arrows, which keep moving what
      // they move (a node on the board).
      if (event.key.repeat != 0 && !Repeats(event.key.keysym.sym)) return;
      if (IsAltEnter(event.key.keysym)) {
        // The desktop's own fullscreen chord: it must not also accept a dialog as Enter would.
        requests.toggleFullscreen = true;
        return;
      }
      if (event.key.keysym.sym == SDLK_F11) requests.toggleFullscreen = true;
      if (feedInput_ && event.key.keysym.sym != SDLK_UNKNOWN) input.KeyDown(SDL_GetKeyName(event.key.keysym.sym), Mods(event.key.keysym));
      return;
    default:
      break;
  }
  if (!feedInput_) return;
  switch (event.type) {
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
      ApplyFinger(event.tfinger, input);
      break;
    case SDL_MOUSEMOTION:
      if (touchSupported_ && event.motion.which == SDL_TOUCH_MOUSEID) break;
      input.MouseMove(MousePixel(event.motion.x, event.motion.y));
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (touchSupported_ && event.button.which == SDL_TOUCH_MOUSEID) break;
      input.MouseMove(MousePixel(event.button.x, event.button.y));
      input.MouseButton(EngineButton(event.button.button), event.type == SDL_MOUSEBUTTONDOWN);
      break;
    case SDL_MOUSEWHEEL: {
      if (touchSupported_ && event.wheel.which == SDL_TOUCH_MOUSEID) break;
      float dy = std::isfinite(event.wheel.preciseY) ? event.wheel.preciseY : static_cast<float>(event.wheel.y);
      if (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) dy = -dy;
      input.MouseWheel(dy);
      break;
    }
    default:
      break;
  }
}

}  // namespace engine
