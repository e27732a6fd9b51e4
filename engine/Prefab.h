// Templates: a builder that makes a fresh object tree with its configured values.
#pragma once

#include <functional>
#include <string>

namespace engine {

class GameObject;
class Scene;
class Transform;

/// A template object. `build` creates the tree under `parent` (may be nullptr) and returns its root.
/// Scene::Instantiate runs it and then wakes the new active objects before returning.
struct Prefab {
  std::string name;
  std::function<GameObject*(Scene& scene, Transform* parent)> build;

  explicit operator bool() const { return static_cast<bool>(build); }
};

}  // namespace engine
