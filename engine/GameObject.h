// A scene object: name, layer, active flag, one Transform and its components. Owned by its Scene.
#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/Component.h"
#include "engine/Transform.h"

namespace engine {

class Scene;

class GameObject final : public Object {
 public:
  GameObject(Scene& scene, std::string name);
  ~GameObject() override;

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  /// Layer 0 to 31: which cameras draw it and which physics layers it is on.
  int layer() const { return layer_; }
  void SetLayer(int layer);

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const;
  /// Activation: components wake (Awake, OnEnable) or sleep (OnDisable) and routines of the
  /// deactivated objects stop.
  void SetActive(bool active);

  Transform& transform() { return *transform_; }
  const Transform& transform() const { return *transform_; }
  Scene& scene() const { return *scene_; }

  /// Attaches a new component. In a live scene on an active object its Awake and OnEnable run
  /// before this returns; while a scene or prefab is being built they run when the build ends.
  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = c.get();
    Attach(std::move(c));
    return raw;
  }

  /// The first component of type T (or implementing T) on this object, or nullptr.
  template <class T>
  T* GetComponent() const {
    for (const auto& c : components_) {
      if (c->destroying_) continue;
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    }
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_) {
      if (c->destroying_) continue;
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
    return out;
  }
  /// Depth-first from this object; inactive objects are skipped unless `includeInactive`.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (Transform* child : transform_->children()) {
      if (T* t = child->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
    }
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren<T>(out, includeInactive);
    return out;
  }
  /// This object or the nearest ancestor with a T, or nullptr.
  template <class T>
  T* GetComponentInParent() const {
    for (const Transform* t = transform_; t != nullptr; t = t->parent()) {
      if (T* c = t->gameObject().GetComponent<T>()) return c;
    }
    return nullptr;
  }

  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  /// True once Destroy was called on this object or an ancestor (it still exists until frame end).
  bool destroying() const { return destroying_; }

 private:
  friend class Scene;
  friend class Transform;

  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return;
    for (const auto& c : components_) {
      if (c->destroying_) continue;
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
    for (Transform* child : transform_->children()) child->gameObject().CollectInChildren<T>(out, includeInactive);
  }

  void Attach(std::unique_ptr<Component> c);
  /// Called after re-parenting: wakes or sleeps the subtree when its activity changed.
  void OnHierarchyChanged(bool wasActive);
  void Activate();    // subtree became active in the hierarchy
  void Deactivate();  // subtree became inactive in the hierarchy

  Scene* scene_;
  std::string name_;
  int layer_ = 0;
  bool activeSelf_ = true;
  bool destroying_ = false;
  Transform* transform_ = nullptr;
  std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace engine
