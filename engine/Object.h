// Base of everything a scene owns (objects and components) and the checked reference to it.
#pragma once

#include <cstddef>
#include <memory>
#include <type_traits>

namespace engine {

/// Shared life flag of one scene object or component; outlives its owner so references can ask.
struct Life {
  bool alive = true;
};

/// Base of GameObject and Component: gives each a life flag that Ref<T> watches.
class Object {
 public:
  Object() : life_(std::make_shared<Life>()) {}
  virtual ~Object() { life_->alive = false; }
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  /// The life flag; false once the object has really been destroyed (end of its frame).
  const std::shared_ptr<Life>& life() const { return life_; }

 private:
  std::shared_ptr<Life> life_;
};

/// A non-owning reference to a scene object, a component, or an interface a component implements.
/// It tests false once the target has been destroyed; it never dangles.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}  // NOLINT(google-explicit-constructor)
  Ref(T* target) { Reset(target); }  // NOLINT(google-explicit-constructor)
  template <class U>
    requires std::is_convertible_v<U*, T*>
  Ref(const Ref<U>& other) : ptr_(other.ptr_), life_(other.life_) {}  // NOLINT

  /// The target, or nullptr once it has been destroyed (or was never set).
  T* get() const { return (life_ && life_->alive) ? ptr_ : nullptr; }
  explicit operator bool() const { return get() != nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }

  bool operator==(const Ref& o) const { return get() == o.get(); }
  bool operator==(const T* p) const { return get() == p; }
  bool operator==(std::nullptr_t) const { return get() == nullptr; }

  /// Forgets the target.
  void reset() {
    ptr_ = nullptr;
    life_.reset();
  }

 private:
  template <class U>
  friend class Ref;

  void Reset(T* target) {
    ptr_ = target;
    if (target == nullptr) return;
    if constexpr (std::is_base_of_v<Object, T>) {
      life_ = static_cast<const Object*>(target)->life();
    } else {
      // An interface pointer: find the object that implements it.
      const auto* obj = dynamic_cast<const Object*>(target);
      if (obj != nullptr) {
        life_ = obj->life();
      } else {
        ptr_ = nullptr;
      }
    }
  }

  T* ptr_ = nullptr;
  std::shared_ptr<Life> life_;
};

}  // namespace engine
