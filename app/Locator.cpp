/*
 * Wraps another input source and, on every Pump, takes in what standard input has ready and tests
 * the oldest question against the engine's present state. Holds prints the answer itself and
 * returns true, which lets Pump drop the question and go on to the next. The counters and the last
 * position belong to the question at the front alone, so they are cleared whenever one is
 * answered.
 */
#include "app/Locator.h"

#include <SDL.h>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <utility>

#include "app/CommandLine.h"
#include "common/components/COMP_SceneController.h"
#include "engine/Scene.h"
#include "engine/platform/ScriptedInput.h"
#include "engine/platform/SdlWindow.h"
#include "engine/render/RenderBackend.h"

namespace app {
namespace {

// Frames a position or a scene must stay unchanged before it counts as the one to click.
constexpr int kStillFrames = 6;

// Flushed at once: output to a pipe is buffered, and the test would wait for an answer still held
// here.
void Answer(const std::string& text) {
  std::printf("%s\n", text.c_str());
  std::fflush(stdout);
}

// A scene without the controller counts as settled.
bool InTransition(engine::Scene& scene) {
  const auto* controller = scene.FindObjectOfType<common::COMP_SceneController>();
  return controller != nullptr && controller->InTransition();
}

}  // namespace

// Without O_NONBLOCK, read would halt the frame loop until the test wrote something.
Locator::Locator(std::unique_ptr<engine::InputSource> inner) : inner_(std::move(inner)) {
  const int flags = fcntl(STDIN_FILENO, F_GETFL);
  if (flags >= 0) fcntl(STDIN_FILENO, F_SETFL, flags | O_NONBLOCK);
}

void Locator::Pump(engine::Engine& engine, engine::Input& input) {
  inner_->Pump(engine, input);
  Read();
  while (!questions_.empty() && Holds(engine, questions_.front())) {
    questions_.pop_front();
    still_ = 0;
    waited_ = 0;
    lastX_ = -1;
    lastY_ = -1;
  }
}

// Text after the last '\n' waits in pending_ for a later read. End of input or a real error stops
// the reading, but questions already queued are still answered.
void Locator::Read() {
  char buffer[512];
  while (open_) {
    const ssize_t n = read(STDIN_FILENO, buffer, sizeof buffer);
    if (n <= 0) {
      if (n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)) open_ = false;
      return;
    }
    pending_.append(buffer, static_cast<std::size_t>(n));
    for (std::size_t end; (end = pending_.find('\n')) != std::string::npos; pending_.erase(0, end + 1)) {
      std::string line = pending_.substr(0, end);
      if (!line.empty() && line.back() == '\r') line.pop_back();
      // The load count is stamped on arrival, not when the question reaches the front, so "next"
      // also sees loads that happened while it queued.
      if (!line.empty()) questions_.push_back(Question{std::move(line), loads_});
    }
  }
}

bool Locator::Holds(engine::Engine& engine, const Question& asked) {
  const std::string& question = asked.text;
  const std::size_t space = question.find(' ');
  const std::string verb = question.substr(0, space);
  const std::string rest = space == std::string::npos ? std::string() : question.substr(space + 1);
  engine::Scene* scene = engine.activeScene();
  if (verb == "frames") {
    int frames = 0;
    if (!WholeNumber(rest, frames)) {
      Answer("unknown " + question);
      return true;
    }
    // "frames 3" returns false on two Pumps and answers on the third; 0 or less answers at once.
    if (++waited_ < frames) return false;
    Answer(question);
    return true;
  }
  if (verb == "size") {
    const std::size_t gap = rest.find(' ');
    int width = 0;
    int height = 0;
    if (gap == std::string::npos || !WholeNumber(rest.substr(0, gap), width) || !WholeNumber(rest.substr(gap + 1), height)) {
      Answer("unknown " + question);
      return true;
    }
    if (engine.renderer().width() != width || engine.renderer().height() != height) return false;
    Answer(question);
    return true;
  }
  if (verb == "scene" || verb == "next") {
    if (verb == "next" && loads_ == asked.loads) return false;
    if (scene == nullptr || scene->name() != rest || InTransition(*scene)) return false;
    if (++still_ < kStillFrames) return false;
    Answer("scene " + rest);
    return true;
  }
  if (verb != "where") {
    Answer("unknown " + question);
    return true;
  }
  if (scene == nullptr || InTransition(*scene)) return false;
  const auto found = engine::ScriptedInput::Locate(*scene, rest);
  // An object that disappears must stand still from the start again.
  if (!found) {
    still_ = 0;
    return false;
  }
  // Frame pixels count from the bottom-left; X input counts window pixels from the top-left.
  const engine::RenderBackend& renderer = engine.renderer();
  // With no SDL window the frame's own size is used and the scale is 1.
  int windowWidth = renderer.width();
  int windowHeight = renderer.height();
  if (SDL_Window* window = engine::GameWindow(renderer)) SDL_GetWindowSize(window, &windowWidth, &windowHeight);
  // For a 1280x720 frame in a 640x360 window, pixel (100, 619) becomes x = 100 * 640 / 1280 = 50
  // and y = (719 - 619) * 360 / 720 = 50.
  const long x = std::lround(found->pixel.x * static_cast<float>(windowWidth) / static_cast<float>(renderer.width()));
  const long y = std::lround((static_cast<float>(renderer.height() - 1) - found->pixel.y) * static_cast<float>(windowHeight) /
                             static_cast<float>(renderer.height()));
  // The first sighting counts 0, so the answer takes six unchanged Pumps after it.
  still_ = (x == lastX_ && y == lastY_) ? still_ + 1 : 0;
  lastX_ = x;
  lastY_ = y;
  if (still_ < kStillFrames) return false;
  Answer("at " + std::to_string(x) + " " + std::to_string(y));
  return true;
}

}  // namespace app
