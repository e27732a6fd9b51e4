// Writes down the input another source delivers, frame by frame, in the replay format that
// ScriptedInput reads (`--record FILE`), so a played session can be replayed in tests.
#pragma once

#include <memory>
#include <string>

#include "engine/Engine.h"

namespace engine {

class InputRecorder final : public InputSource {
 public:
  explicit InputRecorder(std::unique_ptr<InputSource> inner);

  /// Pumps the inner source, then notes what changed in `input` this frame.
  void Pump(Engine& engine, Input& input) override;

  /// The replay text so far (a header comment and one line per event).
  const std::string& text() const { return text_; }
  /// Writes the text to `path`; false (and a log line) when it cannot. A run that ended without a
  /// quit request of its own (a scene quit after the input was read, or the frame limit) gets a
  /// quit line in its last frame, so the recording replays headless to the same end.
  bool Save(const std::string& path) const;

 private:
  void Line(std::int64_t frame, const std::string& event);

  std::unique_ptr<InputSource> inner_;
  std::string text_;
  Vec2 mouse_{0.0f};
  bool touchSupported_ = false;
  bool first_ = true;
  bool quitWritten_ = false;
  std::int64_t lastFrame_ = 0;
};

}  // namespace engine
