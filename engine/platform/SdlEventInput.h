// The input source of a windowed run: drains SDL's event queue every frame into Input and carries
// out the window requests (quit, resize, F11 fullscreen).
#pragma once

#include "engine/Engine.h"
#include "engine/platform/SdlEventTranslator.h"

namespace engine {

class SdlEventInput final : public InputSource {
 public:
  /// `feedInput` false keeps only the window requests (input then comes from a replay).
  explicit SdlEventInput(bool feedInput = true);
  void Pump(Engine& engine, Input& input) override;

 private:
  SdlEventTranslator translator_;
  bool feedInput_;
};

}  // namespace engine
