/*
 * Builds a connection line as a small tree: the root carries the connection, its child the
 * stretched line, and the handle and lock hang below that child, so both move with it. The builder
 * wires the parts together through the components' public fields, so code that gets the root can
 * reach the rest from its connection. One set of sprites lives as long as the template's build
 * function and is filled by the first build.
 */
#include "content/prefabs/ConnectionLine.h"

#include <memory>

#include "common/behaviours/BEH_SmoothProperties.h"
#include "common/components/COMP_Line.h"
#include "common/constants/Enums.h"
#include "content/Assets.h"
#include "content/parts/Line.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Transform.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "game/components/GCOMP_ConnectionLine.h"
#include "game/components/GCOMP_ConnectionLineHandle.h"
#include "game/components/GCOMP_ConnectionLineLock.h"

namespace content {

namespace {

// The handle grows to half a unit (its own scale); its sprite and collider are sized for scale 1.
constexpr float kHandleSpriteSize = 1.0f;
constexpr float kHandleRadius = 0.5f;
constexpr float kLockSize = 0.5f;
// In the line object's units, a handle grown to scale 0.5 has a touch radius of 0.5 * 0.5 = 0.25.
// With the lock's 0.25 that makes 0.5, less than the 0.6 between their centres, so a larger radius
// or scale needs a larger offset.
constexpr float kLockRadius = 0.25f;
// The lock sits beside the handle so the two never share a touch.
constexpr engine::Vec3 kLockOffset{0.0f, 0.6f, 0.0f};

struct LineArt {
  std::shared_ptr<engine::Sprite> normal;
  std::shared_ptr<engine::Sprite> locked;
  std::shared_ptr<engine::Sprite> handle;
  std::shared_ptr<engine::Sprite> lock;
  bool loaded = false;

  void Load(const engine::Scene& scene) {
    if (loaded) return;
    // Set before the loads, so a picture that came back null is not asked for again by later
    // lines.
    loaded = true;
    normal = LoadSprite(scene, "line_normal.svg");
    locked = LoadSprite(scene, "line_locked.svg");
    handle = LoadSprite(scene, "line_handle.svg");
    lock = LoadSprite(scene, "line_lock.svg");
  }
};

engine::GameObject* BuildConnectionLine(LineArt& art, engine::Scene& scene, engine::Transform* parent) {
  art.Load(scene);
  engine::GameObject* root = scene.CreateObject("ConnectionLine", parent);
  auto* connection = root->AddComponent<game::GCOMP_ConnectionLine>();
  connection->NormalLineSprite = art.normal;
  connection->LockedLineSprite = art.locked;

  engine::GameObject* lineObject = scene.CreateObject("Line", &root->transform());
  // Starts with the normal picture; the connection holds both pictures, so it can change to the
  // locked one without loading.
  connection->Line = AddLine(scene, *lineObject, art.normal);

  // Children of the line component, which DrawLine keeps at the line's middle.
  engine::GameObject* handleObject = scene.CreateObject("Handle", &lineObject->transform());
  handleObject->AddComponent<common::BEH_SmoothProperties>();
  // Triggers from the start (their own start says so again a frame later), so they never push.
  auto* handleCollider = handleObject->AddComponent<engine::CircleCollider2D>();
  handleCollider->SetRadius(kHandleRadius);
  handleCollider->SetIsTrigger(true);
  auto* handle = handleObject->AddComponent<game::GCOMP_ConnectionLineHandle>();
  auto* handleSprite = handleObject->AddComponent<engine::SpriteRenderer>();
  handleSprite->SetSprite(art.handle);
  handleSprite->SetSize(engine::Vec2(kHandleSpriteSize, kHandleSpriteSize));
  handle->SpriteRenderer = handleSprite;
  // At zero scale the handle shows nothing until it is grown.
  handleObject->transform().SetLocalScale(engine::Vec3(0.0f));
  connection->ConnectionLineHandle = handle;

  engine::GameObject* lockObject = scene.CreateObject("Lock", &lineObject->transform());
  lockObject->transform().SetLocalPosition(kLockOffset);
  auto* lockCollider = lockObject->AddComponent<engine::CircleCollider2D>();
  lockCollider->SetRadius(kLockRadius);
  lockCollider->SetIsTrigger(true);
  auto* lock = lockObject->AddComponent<game::GCOMP_ConnectionLineLock>();
  auto* lockSprite = lockObject->AddComponent<engine::SpriteRenderer>();
  lockSprite->SetSprite(art.lock);
  lockSprite->SetSize(engine::Vec2(kLockSize, kLockSize));
  lock->SpriteRenderer = lockSprite;
  // Linked both ways: the lock knows its connection and the connection its lock.
  lock->ConnectionLine = connection;
  connection->ConnectionLineLock = lock;
  return root;
}

}  // namespace

engine::Prefab ConnectionLinePrefab() {
  auto art = std::make_shared<LineArt>();
  // The lambda holds the art by shared pointer, so copies of the prefab still share one set.
  return engine::Prefab{"GPREF_ConnectionLine", [art](engine::Scene& scene, engine::Transform* parent) {
                          return BuildConnectionLine(*art, scene, parent);
                        }};
}

}  // namespace content
