// The board's layer collision matrix: nodes collide with nodes and with the barrier; lines, handles
// and lock markers are triggers that only queries see, so they take part in no contacts at all.
#pragma once

namespace engine {
class PhysicsWorld;
}

namespace content {

/// Sets the matrix for a board whose walls are on `barrierLayer`. Scene builders of boards call it.
void ConfigureBoardPhysics(engine::PhysicsWorld& physics, int barrierLayer);

}  // namespace content
