// The window's own keys: F11 and Alt+Enter switch fullscreen; which of them also reach the game as a
// key press.
#include <gtest/gtest.h>

#include <SDL.h>

#include <string>

#include "engine/Input.h"
#include "engine/platform/SdlEventTranslator.h"

namespace {

// Each case is one key event, built by hand and passed through a fresh translator, which writes to
// two places: the window requests and the game's input. The test reads both, because a key may act
// on the window and still be a press for the game, as F11 is.
struct WindowKeyCase {
  std::string name;
  SDL_Keycode sym;
  Uint16 mod;
  Uint8 repeat;
  bool toggles;
  /// The key name the game sees; empty: none.
  std::string fed;
};

class WindowKeys : public ::testing::TestWithParam<WindowKeyCase> {};

TEST_P(WindowKeys, SwitchFullscreenAndFeedTheGame) {
  const WindowKeyCase& c = GetParam();
  engine::SdlEventTranslator translator;
  engine::Input input;
  engine::SdlWindowRequests requests;
  SDL_Event e{};
  // SDL_Event is a union whose members all begin with the type, so this sets e.type too.
  e.key.type = SDL_KEYDOWN;
  e.key.keysym.sym = c.sym;
  e.key.keysym.mod = c.mod;
  e.key.repeat = c.repeat;
  input.BeginFrame();
  translator.Apply(e, input, requests);
  EXPECT_EQ(requests.toggleFullscreen, c.toggles);
  // Where no key is expected there is no name to look up, so the count alone shows that the press
  // was withheld.
  EXPECT_EQ(input.keyCount(), c.fed.empty() ? 0 : 1);
  if (!c.fed.empty()) {
    EXPECT_TRUE(input.KeyPressed(c.fed));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Engine, WindowKeys,
    ::testing::Values(WindowKeyCase{"F11", SDLK_F11, KMOD_NONE, 0, true, "f11"},
                      WindowKeyCase{"AltEnter", SDLK_RETURN, KMOD_LALT, 0, true, ""},
                      WindowKeyCase{"RightAltKeypadEnter", SDLK_KP_ENTER, KMOD_RALT, 0, true, ""},
                      WindowKeyCase{"AltEnterHeldDown", SDLK_RETURN, KMOD_LALT, 1, false, ""},
                      WindowKeyCase{"EnterAlone", SDLK_RETURN, KMOD_NONE, 0, false, "return"},
                      WindowKeyCase{"CtrlEnter", SDLK_RETURN, KMOD_LCTRL, 0, false, "return"},
                      WindowKeyCase{"AltOtherKey", SDLK_r, KMOD_LALT, 0, false, "r"}),
    [](const ::testing::TestParamInfo<WindowKeyCase>& info) { return info.param.name; });

}  // namespace
