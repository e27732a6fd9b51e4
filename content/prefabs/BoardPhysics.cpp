#include "content/prefabs/BoardPhysics.h"

#include "common/constants/Enums.h"
#include "engine/physics/PhysicsWorld.h"

namespace content {

void ConfigureBoardPhysics(engine::PhysicsWorld& physics, int barrierLayer) {
  using common::Layer;
  using common::LayerIndex;
  const int nodes = LayerIndex(Layer::Nodes);
  // Sensors still cost a contact pair per overlap; lines and handles need none.
  for (int layer = 0; layer < 32; ++layer) {
    physics.SetLayerCollision(LayerIndex(Layer::Lines), layer, false);
    physics.SetLayerCollision(LayerIndex(Layer::LineHandles), layer, false);
    physics.SetLayerCollision(nodes, layer, false);
  }
  physics.SetLayerCollision(nodes, nodes, true);
  physics.SetLayerCollision(nodes, barrierLayer, true);
}

}  // namespace content
