/*
 * Once per frame, gives the translator the current sizes and touch support, drains the SDL queue
 * through it and carries out what the window asked for. Input events reach Input as they are read,
 * and a resize takes effect between two events. Quit and fullscreen wait until the queue is empty.
 */
#include "engine/platform/SdlEventInput.h"

#include "engine/platform/SdlWindow.h"
#include "engine/render/RenderBackend.h"

namespace engine {

SdlEventInput::SdlEventInput(bool feedInput) : feedInput_(feedInput) { translator_.SetFeedInput(feedInput); }

void SdlEventInput::Pump(Engine& engine, Input& input) {
  RenderBackend& renderer = engine.renderer();
  SDL_Window* window = GameWindow(renderer);
  int windowWidth = renderer.width();
  int windowHeight = renderer.height();
  // Mouse events use window units, which can differ from pixels. Without a window both sizes stay
  // equal and the scale is 1.
  if (window != nullptr) SDL_GetWindowSize(window, &windowWidth, &windowHeight);
  translator_.SetSizes(renderer.width(), renderer.height(), windowWidth, windowHeight);
  if (feedInput_) {
    translator_.SetTouchSupported(SDL_GetNumTouchDevices() > 0);
    input.SetTouchSupported(translator_.touchSupported());
  }

  SdlWindowRequests requests;
  SDL_Event event;
  while (SDL_PollEvent(&event) != 0) {
    translator_.Apply(event, input, requests);
    if (requests.resized) {
      // At once, so the events after it in the queue map to the new size.
      requests.resized = false;
      int w = requests.windowWidth;
      int h = requests.windowHeight;
      DrawableSize(window, w, h);
      if (w > 0 && h > 0) {
        renderer.Resize(w, h);
        translator_.SetSizes(w, h, requests.windowWidth, requests.windowHeight);
      }
    }
  }
  if (requests.quit) engine.Quit();
  if (requests.toggleFullscreen) ToggleFullscreen(renderer);
}

}  // namespace engine
