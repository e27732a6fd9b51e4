// A scene: the objects of one build index, their frame steps, routines, physics world and renderers.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Prefab.h"
#include "engine/RoutineScheduler.h"

namespace engine {

class Engine;
class PhysicsWorld;
class RenderWorld;

class Scene {
 public:
  Scene(Engine& engine, int buildIndex, std::string name);
  /// Destroys every object (OnDisable, OnDestroy) and stops every routine.
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  Engine& engine() const { return *engine_; }
  int buildIndex() const { return buildIndex_; }
  const std::string& name() const { return name_; }

  /// A new active object at the origin, under `parent` when given. Owned by the scene.
  GameObject* CreateObject(std::string name, Transform* parent = nullptr);
  /// Runs the prefab's builder and wakes the new active objects before returning its root, inside a
  /// scene build as well (objects the scene builder makes itself still wake when the build ends).
  GameObject* Instantiate(const Prefab& prefab, Transform* parent = nullptr);
  /// Destroys at the end of the frame: the object, its children and their components. Until then it
  /// still works and Refs to it test true.
  void Destroy(GameObject* object);
  void Destroy(Component* component);

  /// The first live object with this name (active or not), in creation order.
  GameObject* Find(std::string_view name) const;
  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const {
    for (const auto& o : objects_) {
      if (o->destroying_ || (!includeInactive && !o->activeInHierarchy())) continue;
      if (T* t = o->GetComponent<T>()) return t;
    }
    return nullptr;
  }
  template <class T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
    std::vector<T*> out;
    for (const auto& o : objects_) {
      if (o->destroying_ || (!includeInactive && !o->activeInHierarchy())) continue;
      for (T* t : o->GetComponents<T>()) out.push_back(t);
    }
    return out;
  }
  const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }

  /// While building (scene builder, prefab), new components wait to wake until the outermost
  /// EndBuild, which wakes those on active objects in creation order.
  void BeginBuild();
  void EndBuild();
  bool building() const { return buildDepth_ > 0; }
  /// True while the scene is being destroyed (its objects are going).
  bool tearingDown() const { return tearingDown_; }

  /// Grows whenever an object changes parent or a clip area comes or goes: caches of what lies
  /// above an object (the clip area of a renderer) compare it.
  std::uint64_t hierarchyVersion() const { return hierarchyVersion_; }
  void BumpHierarchyVersion() { ++hierarchyVersion_; }

  RoutineScheduler& routines() { return routines_; }
  PhysicsWorld& physics() { return *physics_; }
  RenderWorld& renderWorld() { return *render_; }

  // --- frame steps, called by the engine in order -------------------------------------------------
  void RunStart();
  void RunUpdate();
  void RunLateUpdate();
  /// Destroys what was destroyed this frame.
  void RunDestruction();

  /// Number of behaviours in the update list (for tests and figures).
  std::size_t behaviourCount() const { return behaviours_.size() - holes_; }

 private:
  friend class GameObject;
  friend class Component;
  friend class Transform;

  void Register(Component* c);
  void Wake(Component* c);
  /// Wakes the components queued from index `first` on (those of one Instantiate), in order.
  void WakePendingFrom(std::size_t first);
  void Sleep(Component* c);
  void DestroyNow(Component* c);
  void MarkDestroying(GameObject* o);
  void DetachDoomed(const std::vector<GameObject*>& sortedDoomed);
  /// Called by Transform::SetParent: keeps the dying flags of moved objects right.
  void OnReparented(GameObject* o);
  void CompactBehaviours();

  Engine* engine_;
  int buildIndex_;
  std::string name_;
  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<Behaviour*> behaviours_;  // creation order; nullptr where one was destroyed
  std::size_t holes_ = 0;
  std::vector<Component*> pendingWake_;
  std::vector<GameObject*> pendingObjects_;
  std::vector<Component*> pendingComponents_;
  std::vector<Behaviour*> stepBuffer_;
  int buildDepth_ = 0;
  unsigned long long nextOrder_ = 1;
  std::uint64_t hierarchyVersion_ = 1;
  bool tearingDown_ = false;
  bool destroyingNow_ = false;  // components of the doomed objects are being destroyed
  RoutineScheduler routines_;
  std::unique_ptr<PhysicsWorld> physics_;
  std::unique_ptr<RenderWorld> render_;
};

/// Destroys at the end of the frame (see Scene::Destroy). Null is ignored.
void Destroy(GameObject* object);
void Destroy(Component* component);

}  // namespace engine
