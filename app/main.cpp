// polylink: command line, window, the frame loop and the choice of backends.
#include "engine/Engine.h"

int main() {
  engine::Engine engine;
  engine.Run(1);
  return 0;
}
