// --locate: an end-to-end test drives the real window with X input and asks the game where to click
// and when to go on, so it waits on the game's frames, never on the clock. One question a line on
// standard input, answered on standard output once it holds, in the order asked:
//   where NAME  "at X Y": the object's pixel in the window, from the top-left as X counts, once the
//               scene is out of its transition and the object has stood still for a few frames (a
//               dialog has glided in, a released node has stopped sliding)
//   scene NAME  "scene NAME": once NAME is the active scene and out of its transition
//   next NAME   "scene NAME": the same for the first load of NAME after the question came, so a
//               test that asks before it releases a button cannot see the scene it is leaving
//   frames N    "frames N": after N more frames (a press and its moves must not share one frame)
//   size W H    "size W H": once the drawn frame is W x H pixels (a switch to or from fullscreen
//               has reached the game)
// Anything else is answered "unknown <line>".
#pragma once

#include <deque>
#include <memory>
#include <string>

#include "engine/Engine.h"

namespace app {

class Locator final : public engine::InputSource {
 public:
  explicit Locator(std::unique_ptr<engine::InputSource> inner);
  /// Called on every scene load, so "next NAME" can tell the loads after its question.
  void SceneLoaded() { ++loads_; }
  void Pump(engine::Engine& engine, engine::Input& input) override;

 private:
  struct Question {
    std::string text;
    // Scene loads before it came.
    int loads = 0;
  };

  void Read();
  bool Holds(engine::Engine& engine, const Question& asked);

  std::unique_ptr<engine::InputSource> inner_;
  std::deque<Question> questions_;
  std::string pending_;
  bool open_ = true;
  int loads_ = 0;
  int still_ = 0;
  int waited_ = 0;
  long lastX_ = -1;
  long lastY_ = -1;
};

}  // namespace app
