/*
 * Turns touch input into actions on a puzzle node and keeps its connection records and its look up
 * to date. Update passes the touch state to DoPlayerInteraction, which grabs, follows, releases or
 * taps; a drag runs from FollowFinger through DragTo to the inherited Move, which steers the body.
 * Selection and joining are decided by the level controller, so grabbing and tapping do nothing
 * until SetLevel has supplied one. Neighbours sit in two lists, normal and locked; a change to
 * either is followed by Recount and then UpdateConnectionsCount, because the text shows the
 * counters Recount writes.
 */
#include "game/components/GCOMP_Node.h"

#include <cmath>

#include "common/constants/Enums.h"
#include "common/helpers/RecursiveHelper.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "game/components/GCOMP_ConnectionLine.h"
#include "game/components/GCOMP_LevelController.h"
#include "game/shared/Session.h"

namespace game {

namespace {
// CancelMove jumps: no smoothing and no useful speed limit.
constexpr float kInstantSpeed = 1000000.0f;
// SetType picks between these two by the brightness of the orb behind the digits.
constexpr engine::Color kLightCountColor{0.97f, 0.95f, 0.92f, 1.0f};
constexpr engine::Color kDarkCountColor{0.12f, 0.16f, 0.27f, 1.0f};
}  // namespace

// Keeps the marker's transform so that Update can turn it directly. Without a marker the reference
// stays empty and Update skips the turning.
void GCOMP_Node::Awake() {
  ABS_InteractiveGameObject3D::Awake();
  if (engine::SpriteRenderer* marker = Marker.get()) _markerTransform = &marker->transform();
}

void GCOMP_Node::Start() {
  common::RecursiveHelper::SetLayerRecursively(&gameObject(), common::LayerIndex(common::Layer::Nodes));
  UpdateConnectionsCount();
}

void GCOMP_Node::Update() {
  // The switch stops touch handling only; the marker below keeps turning on a node that can't be
  // touched.
  if (EnableInteractivity) DoPlayerInteraction();
  engine::Transform* marker = _markerTransform.get();
  // The marker only shows while selected; turning it while hidden would be wasted work.
  if (marker != nullptr && marker->gameObject().activeInHierarchy()) {
    _markerTurn += MarkerRotationSpeed * time().deltaTime;
    // A hair over: four frames of 1.5 degrees make one step, whatever the rounding of each.
    const float steps = std::trunc(_markerTurn / kMarkerStepDegrees + 1e-4f);
    if (steps != 0.0f) {
      marker->Rotate(engine::Vec3(0.0f, 0.0f, steps * kMarkerStepDegrees));
      // Only the steps shown are taken off, so the rest carries over. At 90 degrees a second a
      // frame of 0.1 s adds 9 degrees: the marker turns 6 and 3 wait for the next frame.
      _markerTurn -= steps * kMarkerStepDegrees;
    }
  }
}

void GCOMP_Node::DoPlayerInteraction() {
  using Type = common::InteractionType;
  switch (this->InteractionType()) {
    case Type::NONE:
    case Type::DROP:
      // Only a finger's lift: a node the keys hold is let go by them.
      if (_isGrabbed && _grabbedByTouch) Release();
      break;
    case Type::HOLD:
    case Type::DRAG:
      // While the hold lasts, a refused Grab is tried again on the next frame. A node already held
      // by the keys follows the finger too, but _grabbedByTouch stays false, so lifting the finger
      // does not release it.
      if (_isGrabbed) {
        FollowFinger();
      } else if (Grab()) {
        // It starts following on the next frame.
        _grabbedByTouch = true;
      }
      break;
    case Type::TAP:
      Tap();
      break;
    default:
      break;
  }
}

bool GCOMP_Node::Grab() {
  GCOMP_LevelController* level = _level.get();
  if (level == nullptr) return false;
  level->SelectNode(this);
  // The board may refuse the selection, so success is read back from the level rather than
  // assumed.
  _isGrabbed = level->ActiveNode() == this;
  // A grab counts as the keys' until DoPlayerInteraction marks it as a touch straight after this
  // returns.
  _grabbedByTouch = false;
  return _isGrabbed;
}

void GCOMP_Node::DragTo(engine::Vec2 world) {
  if (!_isGrabbed) return;
  // Keeps the node's own z, so a drag never changes its depth.
  _targetPosition = engine::Vec3(world, transform().position().z);
  // The node has a body, so this steers its velocity: it still collides and pulls its lines.
  Move(_targetPosition, false, _smoothTime, _maxSpeed);
}

// Clears the hold flags only. The selection stays with the level, and the body is not stopped
// here; CancelMove does that.
void GCOMP_Node::Release() {
  _isGrabbed = false;
  _grabbedByTouch = false;
}

void GCOMP_Node::Tap() {
  if (GCOMP_LevelController* level = _level.get()) level->TryConnectNode(this);
}

void GCOMP_Node::FollowFinger() {
  GCOMP_LevelController* level = _level.get();
  const auto& touch = touchA();
  // Leaving early keeps the node grabbed, so following resumes on a later frame once the touch and
  // the camera are there.
  if (level == nullptr || !touch) return;
  const engine::Camera* camera = level->MainCamera.get();
  if (camera == nullptr) return;
  DragTo(engine::Vec2(camera->ScreenToWorldPoint(engine::Vec3(touch->Position(), 0.0f))));
}

void GCOMP_Node::CancelMove() {
  // The transform, not the body: a node placed since the last physics step (a restored quick save)
  // is already where its transform says, while the body still reports where it was.
  const engine::Vec3 here = transform().position();
  Move(engine::Vec3(here.x, here.y, 0.0f), false, 0.0f, kInstantSpeed);
}

void GCOMP_Node::SetupBody(float linearDrag, float mass) {
  engine::Rigidbody2D* body = Body();
  if (body == nullptr) return;
  body->SetLinearDrag(linearDrag);
  body->SetBodyType(engine::RigidbodyType2D::Dynamic);
  body->SetMass(mass);
}

void GCOMP_Node::SetBodyMass(float mass) {
  if (engine::Rigidbody2D* body = Body()) body->SetMass(mass);
}

void GCOMP_Node::AddForce(engine::Vec2 force) {
  if (engine::Rigidbody2D* body = Body()) body->AddForce(force);
}

void GCOMP_Node::PlaceAt(engine::Vec2 position) {
  engine::Transform& t = transform();
  t.SetPosition(engine::Vec3(position, t.position().z));
}

void GCOMP_Node::SetLevel(GCOMP_LevelController* level) { _level = level; }

// With 3 required and 1 joined, 2 stay available. A value below the total makes the available
// count negative, which AddConnection treats as none left. The text is not redrawn here; it
// changes at the next UpdateConnectionsCount.
void GCOMP_Node::SetRequiredConnections(int value) {
  _requiredConnections = value;
  _availableConnections = value - _totalConnections;
}

void GCOMP_Node::SetEditMode(bool value) {
  _editMode = value;
  UpdateConnectionsCount();
}

bool GCOMP_Node::Contains(const ConnectionMap& map, const GCOMP_Node* node) {
  for (const auto& entry : map) {
    if (entry.first.get() == node) return true;
  }
  return false;
}

// Records this node's side only; the neighbour's lists are not touched here. The checks come
// before any change, so a refusal leaves lists, counters and text as they were.
bool GCOMP_Node::AddConnection(GCOMP_Node* node, GCOMP_ConnectionLine* connectionLine, bool isLocked) {
  if (_availableConnections <= 0 || connectionLine == nullptr) return false;
  if (Contains(_normalConnections, node) || Contains(_lockedConnections, node)) return false;
  (isLocked ? _lockedConnections : _normalConnections).emplace_back(node, connectionLine);
  Recount();
  UpdateConnectionsCount();
  return true;
}

void GCOMP_Node::RemoveConnection(GCOMP_Node* node) {
  auto dropFrom = [node](ConnectionMap& map) {
    for (auto it = map.begin(); it != map.end(); ++it) {
      if (it->first.get() != node) continue;
      if (GCOMP_ConnectionLine* line = it->second.get()) line->Remove();
      // Erasing invalidates the iterator, so the search must end here. One match is enough, since
      // AddConnection keeps a neighbour from being listed twice.
      map.erase(it);
      return true;
    }
    return false;
  };
  if (!dropFrom(_normalConnections)) dropFrom(_lockedConnections);
  Recount();
  UpdateConnectionsCount();
}

// `locked` names the list the entry moves to. It lands at the end of that list, and the total
// stays the same.
void GCOMP_Node::ChangeConnectionType(GCOMP_Node* node, bool locked) {
  if (!_editMode) return;
  ConnectionMap& from = locked ? _normalConnections : _lockedConnections;
  ConnectionMap& to = locked ? _lockedConnections : _normalConnections;
  for (auto it = from.begin(); it != from.end(); ++it) {
    if (it->first.get() != node) continue;
    // Copied before the erase, which would destroy the entry `it` points to.
    to.push_back(*it);
    from.erase(it);
    break;
  }
  Recount();
  UpdateConnectionsCount();
}

// Counts from the lists themselves instead of adding and subtracting, so the counters can't drift
// from what is stored.
void GCOMP_Node::Recount() {
  _totalConnections = static_cast<int>(_normalConnections.size() + _lockedConnections.size());
  _availableConnections = _requiredConnections - _totalConnections;
}

// With 3 required and 1 joined, play shows the 2 still to make and edit mode shows the 1 made.
// Play hides the text at zero or below, while edit mode shows even a 0.
void GCOMP_Node::UpdateConnectionsCount() {
  engine::TextMesh* text = TextMesh.get();
  if (text == nullptr) return;
  if (_editMode) {
    SetText(std::to_string(_totalConnections));
    text->gameObject().SetActive(true);
    return;
  }
  SetText(std::to_string(_availableConnections));
  text->gameObject().SetActive(_availableConnections > 0);
}

void GCOMP_Node::SetText(const std::string& text) {
  if (engine::TextMesh* mesh = TextMesh.get()) mesh->SetText(text);
}

void GCOMP_Node::SetType(game::NodeType type) {
  _nodeType = type;
  const std::shared_ptr<engine::Material>* orbMaterial = nullptr;
  const engine::Color* orbColor = nullptr;
  switch (type) {
    case game::NodeType::Positive:
      orbMaterial = &Session::NodePositiveMaterial;
      orbColor = &Session::PositiveNodeColor;
      break;
    case game::NodeType::Negative:
      orbMaterial = &Session::NodeNegativeMaterial;
      orbColor = &Session::NegativeNodeColor;
      break;
    case game::NodeType::Neutral:
      orbMaterial = &Session::NodeNeutralMaterial;
      orbColor = &Session::NeutralNodeColor;
      break;
  }
  // A value outside the three cases is still stored as the type, but the look stays as it was.
  if (orbMaterial == nullptr) return;
  SetMaterials(*orbMaterial, Session::NodeMarkerMaterial, Session::NodeRimMaterial, *orbColor, Session::NodeMarkerColor,
               Session::NodeRimColor);
  // The count is read on the orb: light digits on a dark orb, dark ones on a light orb.
  if (engine::TextMesh* text = TextMesh.get()) {
    // The weights add up to 1, with green counting most. An orb of (0.2, 0.3, 0.8) gives about
    // 0.06 + 0.18 + 0.09 = 0.33, below 0.5, so its digits are light.
    const float luma = 0.299f * orbColor->r + 0.587f * orbColor->g + 0.114f * orbColor->b;
    text->SetColor(luma < 0.5f ? kLightCountColor : kDarkCountColor);
  }
}

void GCOMP_Node::SetMaterials(const std::shared_ptr<engine::Material>& orbMaterial,
                              const std::shared_ptr<engine::Material>& markerMaterial,
                              const std::shared_ptr<engine::Material>& rimMaterial, const engine::Color& nodeColor,
                              const engine::Color& markerColor, const engine::Color& rimColor) {
  auto apply = [](engine::SpriteRenderer* renderer, const std::shared_ptr<engine::Material>& material,
                  const engine::Color& color) {
    // Without a material the colour is left alone too, so a part never gets a new tint on its old
    // material.
    if (renderer == nullptr || !material) return;
    renderer->SetSharedMaterial(material);
    renderer->SetColor(color);
  };
  apply(Orb.get(), orbMaterial, nodeColor);
  apply(Marker.get(), markerMaterial, markerColor);
  apply(Rim.get(), rimMaterial, rimColor);
}

// An absent sprite leaves the template's picture: a session without node sprites still shows nodes.
void GCOMP_Node::SetOrb(const std::shared_ptr<engine::Sprite>& sprite) {
  if (engine::SpriteRenderer* r = Orb.get(); r != nullptr && sprite) r->SetSprite(sprite);
}

void GCOMP_Node::SetRim(const std::shared_ptr<engine::Sprite>& sprite) {
  if (engine::SpriteRenderer* r = Rim.get(); r != nullptr && sprite) r->SetSprite(sprite);
}

void GCOMP_Node::SetMarker(const std::shared_ptr<engine::Sprite>& sprite) {
  if (engine::SpriteRenderer* r = Marker.get(); r != nullptr && sprite) r->SetSprite(sprite);
}

// Switches the whole object, which is what Update tests before turning it. The angle not yet shown
// is kept while hidden.
void GCOMP_Node::ShowSelectedDeco(bool value) {
  if (engine::SpriteRenderer* marker = Marker.get()) marker->gameObject().SetActive(value);
}

// A node takes five orders in a row: a base of 10 uses 10 to 14. Bases less than 5 apart would let
// the parts of overlapping nodes interleave.
void GCOMP_Node::SetOrderInLayer(int sortingOrder) {
  if (engine::SpriteRenderer* r = Orb.get()) r->SetSortingOrder(sortingOrder);
  if (engine::SpriteRenderer* r = Rim.get()) r->SetSortingOrder(sortingOrder + 1);
  if (engine::SpriteRenderer* r = Marker.get()) r->SetSortingOrder(sortingOrder + 2);
  if (engine::SpriteRenderer* r = Specular.get()) r->SetSortingOrder(sortingOrder + 3);
  if (engine::TextMesh* t = TextMesh.get()) t->SetSortingOrder(sortingOrder + 4);
}

}  // namespace game
