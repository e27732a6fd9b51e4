// The interaction type that a touchable object makes of its touch events.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/abstracts/ABS_InteractiveGameObject3D.h"
#include "engine/Engine.h"
#include "engine/Scene.h"
#include "tests/support/Headless.h"

namespace {

using common::InteractionType;
using engine::Vec2;

// Adds nothing, so the tests see the base class's own handling of the events.
class Touchable : public common::ABS_InteractiveGameObject3D {};

class TouchInteraction : public support::HeadlessTest {};

// One event: d(own), h(old), u(p), r(eset), x (interactivity off); with the pixel distance the touch
// has moved from its start.
struct Event {
  char kind;
  // Measured from the start of the touch, not from the event before: 12 followed by 12 is a finger
  // at rest.
  float distance;
};

struct Case {
  const char* name;
  std::vector<Event> events;
  // Needs as many entries as there are events, since both are read with the same index.
  std::vector<InteractionType> expected;  // after each event
};

TEST_F(TouchInteraction, EventsMakeTheInteractionType) {
  using enum InteractionType;
  // The first held event gives HOLD at any distance; a later one gives DRAG once the distance is
  // above 0.1 pixel. Switching interactivity off changes nothing by itself: the type turns to
  // DISABLED with the next event and stays so until the reset.
  const std::vector<Case> cases = {
      {"quick tap", {{'d', 0}, {'u', 0}, {'r', 0}}, {SELECT, TAP, NONE}},
      {"hold still", {{'d', 0}, {'h', 0}, {'h', 0}, {'u', 0}}, {SELECT, HOLD, HOLD, SLOWTAP}},
      {"drag", {{'d', 0}, {'h', 12}, {'h', 12}, {'u', 30}}, {SELECT, HOLD, DRAG, DROP}},
      {"0.1 px is not yet a drag", {{'d', 0}, {'h', 0}, {'h', 0.1f}, {'h', 0.2f}}, {SELECT, HOLD, HOLD, DRAG}},
      {"hold without down", {{'h', 50}, {'u', 50}}, {NONE, NONE}},
      {"off during a drag", {{'d', 0}, {'h', 5}, {'x', 0}, {'h', 6}, {'u', 6}, {'r', 0}},
       {SELECT, HOLD, HOLD, DISABLED, DISABLED, NONE}},
      {"off from the start", {{'x', 0}, {'d', 0}, {'h', 0}, {'u', 0}, {'r', 0}}, {NONE, DISABLED, DISABLED, DISABLED, NONE}},
  };
  for (const Case& c : cases) {
    // A new object for each case, so no type or touch is carried over.
    Touchable* t = nullptr;
    engine.LoadSceneNow("touchable", [&](engine::Scene& s) { t = s.CreateObject("t")->AddComponent<Touchable>(); });
    for (std::size_t i = 0; i < c.events.size(); ++i) {
      const Event e = c.events[i];
      // The phase is Moved even for a press or a lift, so the result depends on which method is
      // called and not on the phase.
      engine::TouchState sample{0, Vec2(e.distance, 0.0f), Vec2(0.0f), engine::TouchPhase::Moved};
      const common::Touch touch(sample, 0.0f, Vec2(0.0f), engine.time());
      switch (e.kind) {
        case 'd': t->OnSingleTouchDown(touch); break;
        case 'h': t->OnSingleTouchHold(touch); break;
        case 'u': t->OnSingleTouchUp(touch); break;
        case 'r': t->OnTouchReset(); break;
        case 'x': t->EnableInteractivity = false; break;
      }
      EXPECT_EQ(t->InteractionType(), c.expected[i]) << c.name << ", event " << i;
    }
    if (c.events.front().kind != 'x') {
      ASSERT_TRUE(t->touchA().has_value()) << c.name;
      // A reset brings no touch, so the event before it is the last one stored. The drag that is
      // switched off ends with 6 pixels: even a disabled object goes on recording its touches.
      EXPECT_FLOAT_EQ(t->touchA()->Distance(), c.events.back().kind == 'r' ? c.events[c.events.size() - 2].distance
                                                                     : c.events.back().distance)
          << c.name << ": the last record stays after the reset";
    }
  }
}

}  // namespace
