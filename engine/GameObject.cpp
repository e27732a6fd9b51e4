/*
 * Keeps an object's components in step with whether it and all its ancestors are switched on.
 * SetActive and OnHierarchyChanged compare that state before and after a change, and only a real
 * flip runs Activate or Deactivate, which handle this object's components first and then recurse
 * into the children. While the scene is building, wakes are queued in its pendingWake_ instead of
 * run.
 */
#include "engine/GameObject.h"

#include "engine/Scene.h"

namespace engine {

GameObject::GameObject(Scene& scene, std::string name) : scene_(&scene), name_(std::move(name)) {
  // The Transform is wired by hand rather than through Attach, so it is neither registered nor
  // woken here and counts as awoken from the start.
  auto t = std::make_unique<Transform>();
  transform_ = t.get();
  t->gameObject_ = this;
  t->awoken_ = true;
  components_.push_back(std::move(t));
}

GameObject::~GameObject() = default;

void GameObject::SetLayer(int layer) {
  if (layer < 0 || layer > 31) return;
  if (layer != layer_) ++Transform::poseChanges_;
  layer_ = layer;
}

bool GameObject::activeInHierarchy() const {
  for (const Transform* t = transform_; t != nullptr; t = t->parent()) {
    if (!t->gameObject().activeSelf_) return false;
  }
  return true;
}

void GameObject::SetActive(bool active) {
  if (active == activeSelf_) return;
  const bool was = activeInHierarchy();
  activeSelf_ = active;
  const bool now = activeInHierarchy();
  // Under an inactive parent both readings are false, so only the flag changes and nothing wakes
  // or sleeps.
  if (was == now) return;
  if (now) {
    Activate();
  } else {
    Deactivate();
  }
}

void GameObject::Attach(std::unique_ptr<Component> c) {
  Component* raw = c.get();
  raw->gameObject_ = this;
  components_.push_back(std::move(c));
  scene_->Register(raw);
  raw->OnAttached();
  if (scene_->building()) {
    scene_->pendingWake_.push_back(raw);
  } else if (activeInHierarchy()) {
    scene_->Wake(raw);
  }
}

void GameObject::OnHierarchyChanged(bool wasActive) {
  const bool now = activeInHierarchy();
  if (now == wasActive) return;
  if (now) {
    Activate();
  } else {
    Deactivate();
  }
}

void GameObject::Activate() {
  // Goes by index because a component woken here may add another, and growing components_ would
  // invalidate iterators.
  for (std::size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i].get();
    if (scene_->building()) {
      scene_->pendingWake_.push_back(c);
    } else {
      scene_->Wake(c);
    }
    if (!activeInHierarchy()) return;  // a component's Awake switched the object off again
  }
  // Copy: a waking component may re-parent children.
  const std::vector<Transform*> kids = transform_->children();
  for (Transform* child : kids) {
    if (child->gameObject().activeSelf_) child->gameObject().Activate();
  }
}

void GameObject::Deactivate() {
  scene_->routines().StopOwnedByObject(this);
  for (std::size_t i = 0; i < components_.size(); ++i) {
    scene_->Sleep(components_[i].get());
    if (activeInHierarchy()) return;  // a component's OnDisable switched the object on again
  }
  const std::vector<Transform*> kids = transform_->children();
  for (Transform* child : kids) {
    if (activeInHierarchy()) return;
    if (child->gameObject().activeSelf_) child->gameObject().Deactivate();
  }
}

}  // namespace engine
