// A headless board as the game builds it (the board part: level controller, the game's node and
// line templates with their art, the six sounds, the barrier and the layer matrix) with a camera,
// and helpers to describe levels, place nodes and tap touchables. Bare templates shaped like the
// game's (no art) remain for suites that build parts of a board by hand.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <map>
#include <string>
#include <vector>

#include "common/behaviours/BEH_SmoothProperties.h"
#include "common/classes/Touch.h"
#include "common/components/COMP_Line.h"
#include "common/components/COMP_Sound.h"
#include "common/constants/Enums.h"
#include "common/shared/Session.h"
#include "content/Assets.h"
#include "content/parts/Board.h"
#include "engine/Engine.h"
#include "engine/Files.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Transform.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/SpringJoint2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/render/Texture.h"
#include "game/components/GCOMP_ConnectionLine.h"
#include "game/components/GCOMP_ConnectionLineHandle.h"
#include "game/components/GCOMP_ConnectionLineLock.h"
#include "game/components/GCOMP_LevelController.h"
#include "game/components/GCOMP_Node.h"
#include "game/records/DTO_Level.h"
#include "game/records/DTO_QuickSave.h"
#include "game/shared/Session.h"
#include "tests/support/Headless.h"

namespace boardtest {

using game::GCOMP_ConnectionLine;
using game::GCOMP_LevelController;
using game::GCOMP_Node;
using game::NodeType;

constexpr int kNodes = common::LayerIndex(common::Layer::Nodes);
constexpr int kLines = common::LayerIndex(common::Layer::Lines);
constexpr int kHandles = common::LayerIndex(common::Layer::LineHandles);
constexpr int kBarrier = common::LayerIndex(common::Layer::CollisionBarrier);

inline engine::SpriteRenderer* AddPart(engine::Scene& s, engine::Transform& parent, const char* name) {
  return s.CreateObject(name, &parent)->AddComponent<engine::SpriteRenderer>();
}

/// The node template: what the node's code expects of GPREF_Node.
inline engine::Prefab TestNodePrefab() {
  return {"TestNode", [](engine::Scene& s, engine::Transform* parent) {
            engine::GameObject* root = s.CreateObject("Node", parent);
            root->SetLayer(kNodes);
            root->AddComponent<common::BEH_SmoothProperties>();
            root->AddComponent<engine::Rigidbody2D>()->SetConstraints(engine::RigidbodyConstraints2D::FreezeRotation);
            root->AddComponent<engine::CircleCollider2D>()->SetRadius(0.5f);
            auto* node = root->AddComponent<GCOMP_Node>();
            node->Orb = AddPart(s, root->transform(), "Orb");
            node->Rim = AddPart(s, root->transform(), "Rim");
            node->Marker = AddPart(s, root->transform(), "Marker");
            node->Marker->gameObject().SetActive(false);
            node->Specular = AddPart(s, root->transform(), "Specular");
            node->TextMesh = s.CreateObject("Count", &root->transform())->AddComponent<engine::TextMesh>();
            node->MarkerRotationSpeed = 90.0f;
            return root;
          }};
}

/// The line template: line root, COMP_Line with its sprite, handle and lock under the line part.
inline engine::Prefab TestLinePrefab(std::shared_ptr<engine::Sprite> normal, std::shared_ptr<engine::Sprite> locked) {
  return {"TestLine", [normal, locked](engine::Scene& s, engine::Transform* parent) {
            engine::GameObject* root = s.CreateObject("ConnectionLine", parent);
            auto* connection = root->AddComponent<GCOMP_ConnectionLine>();
            connection->NormalLineSprite = normal;
            connection->LockedLineSprite = locked;
            engine::GameObject* lineObject = s.CreateObject("Line", &root->transform());
            auto* line = lineObject->AddComponent<common::COMP_Line>();
            line->SpriteRenderer = AddPart(s, lineObject->transform(), "LineSprite");
            connection->Line = line;
            engine::GameObject* handle = s.CreateObject("Handle", &lineObject->transform());
            handle->AddComponent<common::BEH_SmoothProperties>();
            handle->AddComponent<engine::CircleCollider2D>()->SetRadius(0.5f);
            auto* h = handle->AddComponent<game::GCOMP_ConnectionLineHandle>();
            h->SpriteRenderer = handle->AddComponent<engine::SpriteRenderer>();
            connection->ConnectionLineHandle = h;
            engine::GameObject* lock = s.CreateObject("Lock", &lineObject->transform());
            lock->transform().SetLocalPosition(engine::Vec3(0.0f, 0.6f, 0.0f));
            lock->AddComponent<engine::CircleCollider2D>()->SetRadius(0.25f);
            auto* l = lock->AddComponent<game::GCOMP_ConnectionLineLock>();
            l->SpriteRenderer = lock->AddComponent<engine::SpriteRenderer>();
            l->ConnectionLine = connection;
            connection->ConnectionLineLock = l;
            return root;
          }};
}

/// The layer matrix of a board: nodes meet nodes and the barrier, nothing else makes contacts.
inline void SetBoardLayers(engine::PhysicsWorld& physics) { content::SetBoardCollisions(physics); }

/// One node record of a level.
inline game::DTO_Node N(int id, NodeType type, std::vector<int> normal = {}, std::vector<int> locked = {}) {
  game::DTO_Node n;
  n.id = id;
  n.Type = static_cast<int>(type);
  n.NormalConnections = std::move(normal);
  n.LockedConnections = std::move(locked);
  return n;
}

inline game::DTO_Level Level(float angle, float side, std::vector<game::DTO_Node> nodes) {
  game::DTO_Level level;
  level.id = 1;
  level.BaseAngle = angle;
  level.BaseSide = side;
  level.Nodes = std::move(nodes);
  return level;
}

class BoardFixture : public support::HeadlessTest {
 protected:
  enum Sound { LevelStart, Grab, Unselect, Connected, Disconnected, Incompatible, kSoundCount };
  static_assert(kSoundCount == content::kBoardSoundCount, "the fixture's sounds are the board part's");

  void SetUp() override {
    ResetSessions();
    engine.LoadSceneNow("board", [this](engine::Scene& s) { BuildBoard(s); });
  }
  void TearDown() override { ResetSessions(); }

  static void ResetSessions() {
    common::Session::Clear();
    game::Session::Clear();
    // What Clear keeps for the run's end, and the test switch of the file layer.
    game::Session::FailedSaves = 0;
    engine::SimulateWriteFailuresForTests(0);
  }

  void BuildBoard(engine::Scene& s) {
    // The same objects as the line template's, from the one asset cache.
    normalSprite = content::LoadSprite(s, "line_normal.svg");
    lockedSprite = content::LoadSprite(s, "line_locked.svg");
    camera = s.CreateObject("Main Camera")->AddComponent<engine::Camera>();
    camera->transform().SetPosition(engine::Vec3(0.0f, 0.0f, -10.0f));
    const content::Board made = content::AddBoard(s, {.camera = camera, .stackSeed = 12345});
    board = made.controller;
    // Half-second clips, so a test can tell a sound that plays from one that has finished.
    for (int i = 0; i < kSoundCount; ++i) {
      sounds[i] = made.sounds[static_cast<std::size_t>(i)];
      sounds[i]->SetClip(engine::AudioClip::Silent(0.5f, sounds[i]->gameObject().name()));
    }
    BuildExtras(s);
  }
  /// More objects for the board scene, made after the board's own.
  virtual void BuildExtras(engine::Scene&) {}

  void Start(const game::DTO_Level& level, const game::DTO_QuickSave* quickSave = nullptr, bool editMode = false) {
    board->StartLevel(&level, quickSave, editMode);
  }
  /// Starts `level` as an empty resumed quick save: the nodes wait at the origin unscattered, for
  /// the test to place them.
  void StartStill(const game::DTO_Level& level, bool editMode = false) {
    game::DTO_QuickSave save;
    save.LoadQuickSave = true;
    Start(level, &save, editMode);
  }
  GCOMP_Node* Node(int id) const { return board->FindNode(id); }
  engine::Vec2 Pos(int id) const { return engine::Vec2(Node(id)->transform().position()); }

  /// Puts a node at (x, y) and, when `pinned`, holds it there (a static body) whatever its lines do.
  void Place(int id, float x, float y, bool pinned = false) {
    GCOMP_Node* node = Node(id);
    if (pinned) node->Body()->SetBodyType(engine::RigidbodyType2D::Static);
    node->PlaceAt(engine::Vec2(x, y));
  }

  /// Which sounds play now, as a bit set over Sound.
  unsigned Playing() const {
    unsigned bits = 0;
    for (int i = 0; i < kSoundCount; ++i) {
      if (sounds[i]->IsPlaying()) bits |= 1u << i;
    }
    return bits;
  }
  void Silence() {
    for (auto* sound : sounds) sound->AudioSource()->Stop();
  }

  /// A touch record at the origin of the screen, as the touch input makes them.
  common::Touch TouchAt(engine::TouchPhase phase, engine::Vec2 pixel = engine::Vec2(0.0f)) {
    engine::TouchState sample;
    sample.position = pixel;
    sample.phase = phase;
    return common::Touch(sample, 0.0f, pixel, engine.time());
  }
  /// A quick tap as the touch input delivers it: down and up, one frame that sees the tap, then the
  /// reset (unless the frame destroyed the target).
  void Tap(common::ABS_InteractiveGameObject3D* target) {
    engine::Ref<common::ABS_InteractiveGameObject3D> ref(target);
    target->OnSingleTouchDown(TouchAt(engine::TouchPhase::Began));
    target->OnSingleTouchUp(TouchAt(engine::TouchPhase::Ended));
    engine.Frame();
    if (ref) ref->OnTouchReset();
  }

  GCOMP_ConnectionLine* LineBetween(int a, int b) const {
    for (const auto& ref : board->ConnectionLines()) {
      GCOMP_ConnectionLine* line = ref.get();
      if (line == nullptr) continue;
      const int pa = line->PointA()->id();
      const int pb = line->PointB()->id();
      if ((pa == a && pb == b) || (pa == b && pb == a)) return line;
    }
    return nullptr;
  }
  engine::Color LineColor(const GCOMP_ConnectionLine* line) const { return line->Line->SpriteRenderer->color(); }

  GCOMP_LevelController* board = nullptr;
  engine::Camera* camera = nullptr;
  common::COMP_Sound* sounds[kSoundCount] = {};
  std::shared_ptr<engine::Sprite> normalSprite;
  std::shared_ptr<engine::Sprite> lockedSprite;
};

}  // namespace boardtest
