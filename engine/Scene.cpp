#include "engine/Scene.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/RenderWorld.h"

namespace engine {

Scene::Scene(Engine& engine, int buildIndex, std::string name)
    : engine_(&engine),
      buildIndex_(buildIndex),
      name_(std::move(name)),
      physics_(std::make_unique<PhysicsWorld>(*this)),
      render_(std::make_unique<RenderWorld>(*this)) {}

Scene::~Scene() {
  tearingDown_ = true;
  routines_.StopAll();
  // An OnDestroy may make new objects while the scene goes; they go in the next pass. A scene whose
  // objects keep making objects as they die is cut off after a few passes.
  constexpr int kMaxTeardownPasses = 8;
  for (int pass = 0; pass < kMaxTeardownPasses && !objects_.empty(); ++pass) {
    for (const auto& o : objects_) {
      if (o->transform().parent() == nullptr) Destroy(o.get());
    }
    RunDestruction();
  }
  routines_.StopAll();
  objects_.clear();
}

GameObject* Scene::CreateObject(std::string name, Transform* parent) {
  objects_.push_back(std::make_unique<GameObject>(*this, std::move(name)));
  GameObject* o = objects_.back().get();
  o->transform_->order_ = nextOrder_++;
  if (parent != nullptr) {
    o->transform_->parent_ = parent;
    parent->children_.push_back(o->transform_);
    o->transform_->MarkDirty();
    // Made under an object that is on its way out: it goes with it.
    if (parent->gameObject().destroying_) o->destroying_ = true;
  }
  return o;
}

GameObject* Scene::Instantiate(const Prefab& prefab, Transform* parent) {
  if (!prefab.build) return nullptr;
  // Inside a scene build too: the caller configures the copy next, and expects its creation step
  // to have run, as it has outside a build.
  const std::size_t firstNew = pendingWake_.size();
  BeginBuild();
  GameObject* root = prefab.build(*this, parent);
  if (buildDepth_ == 1) {
    EndBuild();
  } else {
    --buildDepth_;
    WakePendingFrom(firstNew);
  }
  return root;
}

void Scene::WakePendingFrom(std::size_t first) {
  // What the waking adds (an Awake that adds components or makes objects) belongs to the copy as
  // well, so it wakes in the same call.
  std::vector<Component*> batch;
  while (pendingWake_.size() > first) {
    batch.assign(pendingWake_.begin() + static_cast<std::ptrdiff_t>(first), pendingWake_.end());
    pendingWake_.resize(first);
    for (Component* c : batch) {
      if (c->gameObject_->activeInHierarchy()) Wake(c);
    }
  }
}

void Scene::BeginBuild() { ++buildDepth_; }

void Scene::EndBuild() {
  if (buildDepth_ == 0 || --buildDepth_ > 0) return;
  // Awake may add components (woken at once, not pending) or instantiate more (nested builds).
  std::vector<Component*> pending;
  pending.swap(pendingWake_);
  for (Component* c : pending) {
    if (c->gameObject_->activeInHierarchy()) Wake(c);
  }
}

void Scene::Register(Component* c) {
  c->order_ = nextOrder_++;
  if (auto* b = dynamic_cast<Behaviour*>(c)) behaviours_.push_back(b);
}

void Scene::Wake(Component* c) {
  if (c->destroying_ || c->gameObject_->destroying_) return;
  if (!c->awoken_) {
    c->awoken_ = true;
    c->Awake();
  }
  if (c->enabled_ && !c->enableCalled_ && !c->destroying_ && c->gameObject_->activeInHierarchy()) {
    c->enableCalled_ = true;
    c->OnEnable();
  }
}

void Scene::Sleep(Component* c) {
  if (c->enableCalled_) {
    c->enableCalled_ = false;
    c->OnDisable();
  }
}

void Scene::Destroy(GameObject* object) {
  if (object == nullptr || object->destroying_ || &object->scene() != this) return;
  MarkDestroying(object);
  pendingObjects_.push_back(object);
}

void Scene::MarkDestroying(GameObject* o) {
  o->destroying_ = true;
  for (Transform* c : o->transform_->children()) MarkDestroying(&c->gameObject());
}

void Scene::Destroy(Component* component) {
  if (component == nullptr || component->destroying_ || dynamic_cast<Transform*>(component) != nullptr) return;
  // A component of a dying object goes with its object; queued on its own it would be looked at
  // again after the object (and so the component) has been deleted.
  if (component->gameObject_->destroying_) return;
  component->destroying_ = true;
  pendingComponents_.push_back(component);
}

GameObject* Scene::Find(std::string_view name) const {
  for (const auto& o : objects_) {
    if (!o->destroying_ && o->name() == name) return o.get();
  }
  return nullptr;
}

void Scene::RunStart() {
  const std::size_t n = behaviours_.size();
  for (std::size_t i = 0; i < n; ++i) {
    Behaviour* b = behaviours_[i];
    if (b == nullptr || b->started_ || !b->awoken_ || !b->enabled_ || b->destroying_) continue;
    if (b->gameObject_->destroying_ || !b->gameObject_->activeInHierarchy()) continue;
    b->started_ = true;
    b->Start();
  }
}

void Scene::RunUpdate() {
  const std::size_t n = behaviours_.size();
  for (std::size_t i = 0; i < n; ++i) {
    Behaviour* b = behaviours_[i];
    if (b == nullptr || !b->started_ || !b->enabled_ || b->destroying_) continue;
    if (b->gameObject_->destroying_ || !b->gameObject_->activeInHierarchy()) continue;
    b->Update();
  }
}

void Scene::RunLateUpdate() {
  const std::size_t n = behaviours_.size();
  for (std::size_t i = 0; i < n; ++i) {
    Behaviour* b = behaviours_[i];
    if (b == nullptr || !b->started_ || !b->enabled_ || b->destroying_) continue;
    if (b->gameObject_->destroying_ || !b->gameObject_->activeInHierarchy()) continue;
    b->LateUpdate();
  }
}

void Scene::DestroyNow(Component* c) {
  c->destroying_ = true;
  Sleep(c);
  auto* b = dynamic_cast<Behaviour*>(c);
  if (b != nullptr) {
    auto it = std::find(behaviours_.begin(), behaviours_.end(), b);
    if (it != behaviours_.end()) {
      *it = nullptr;
      ++holes_;
    }
  }
  if (c->awoken_) c->OnDestroy();
  // After OnDisable and OnDestroy: a routine they started must not outlive its owner.
  if (b != nullptr) routines_.StopOwnedBy(b);
  c->OnDetached();
}

namespace {
void CollectSubtree(GameObject* o, std::vector<GameObject*>& out) {
  out.push_back(o);
  for (Transform* c : o->transform().children()) CollectSubtree(&c->gameObject(), out);
}
}  // namespace

void Scene::RunDestruction() {
  // Destroying may destroy more (OnDestroy calls Destroy): repeat until nothing is pending.
  while (!pendingComponents_.empty() || !pendingObjects_.empty()) {
    std::vector<Component*> comps;
    comps.swap(pendingComponents_);
    for (Component* c : comps) {
      if (c->gameObject_->destroying_) continue;  // goes with its object below
      DestroyNow(c);
      auto& list = c->gameObject_->components_;
      list.erase(std::remove_if(list.begin(), list.end(), [c](const auto& p) { return p.get() == c; }), list.end());
    }

    std::vector<GameObject*> roots;
    roots.swap(pendingObjects_);
    std::vector<GameObject*> doomed;
    for (GameObject* o : roots) {
      Transform* p = o->transform_->parent_;
      if (p != nullptr && p->gameObject().destroying_) continue;  // its ancestor takes it along
      CollectSubtree(o, doomed);
    }
    if (doomed.empty()) continue;
    for (GameObject* o : doomed) routines_.StopOwnedByObject(o);
    // By index: an OnDisable or OnDestroy may add components to its own dying object.
    destroyingNow_ = true;
    for (GameObject* o : doomed) {
      for (std::size_t i = 0; i < o->components_.size(); ++i) {
        Component* c = o->components_[i].get();
        if (dynamic_cast<Transform*>(c) == nullptr) DestroyNow(c);
      }
    }
    destroyingNow_ = false;
    std::sort(doomed.begin(), doomed.end());
    DetachDoomed(doomed);
    objects_.erase(std::remove_if(objects_.begin(), objects_.end(),
                                  [&](const std::unique_ptr<GameObject>& u) {
                                    return std::binary_search(doomed.begin(), doomed.end(), u.get());
                                  }),
                   objects_.end());
  }
  if (holes_ > 0) CompactBehaviours();
}

void Scene::DetachDoomed(const std::vector<GameObject*>& sortedDoomed) {
  const auto doomed = [&](const Transform* t) {
    return std::binary_search(sortedDoomed.begin(), sortedDoomed.end(), &t->gameObject());
  };
  // The OnDisable and OnDestroy steps may have re-parented across the doomed trees: no live
  // transform may keep a pointer into them, and none of them may keep a live child.
  for (GameObject* o : sortedDoomed) {
    Transform* t = o->transform_;
    if (t->parent_ != nullptr && !doomed(t->parent_)) {
      auto& sib = t->parent_->children_;
      sib.erase(std::remove(sib.begin(), sib.end(), t), sib.end());
      t->parent_ = nullptr;
    }
    for (std::size_t i = 0; i < t->children_.size();) {
      Transform* child = t->children_[i];
      if (doomed(child)) {
        ++i;
        continue;
      }
      // Adopted by a dying object while it went: it goes too, in the next round.
      t->children_.erase(t->children_.begin() + static_cast<std::ptrdiff_t>(i));
      child->parent_ = nullptr;
      child->MarkDirty();
      GameObject* adopted = &child->gameObject();
      MarkDestroying(adopted);
      if (std::find(pendingObjects_.begin(), pendingObjects_.end(), adopted) == pendingObjects_.end()) {
        pendingObjects_.push_back(adopted);
      }
    }
  }
}

void Scene::OnReparented(GameObject* o) {
  ++hierarchyVersion_;
  if (destroyingNow_) return;  // RunDestruction sorts the trees out once the components are gone
  const Transform* p = o->transform_->parent_;
  const bool parentDying = p != nullptr && p->gameObject().destroying_;
  if (parentDying && !o->destroying_) {
    MarkDestroying(o);  // moved under a dying object: it goes with it
  } else if (o->destroying_ && !parentDying &&
             std::find(pendingObjects_.begin(), pendingObjects_.end(), o) == pendingObjects_.end()) {
    pendingObjects_.push_back(o);  // left a dying tree after Destroy: it is still destroyed
  }
}

void Scene::CompactBehaviours() {
  behaviours_.erase(std::remove(behaviours_.begin(), behaviours_.end(), nullptr), behaviours_.end());
  holes_ = 0;
}

void Destroy(GameObject* object) {
  if (object != nullptr) object->scene().Destroy(object);
}

void Destroy(Component* component) {
  if (component != nullptr) component->scene().Destroy(component);
}

}  // namespace engine
