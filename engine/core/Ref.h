#pragma once

#include <memory>
#include <stdexcept>
#include <type_traits>

#include "engine/core/Lifetime.h"

namespace engine {

// A checked, non-owning reference to an object or component of the world. It reads as empty
// once its target is destroyed (after the end of the frame of the destroy call), never dangles.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}           // NOLINT: empty reference by design
  Ref(T* target) : ptr_(target) {  // NOLINT: implicit from a live pointer is the common use
    if (target) token_ = static_cast<const Lifetime*>(target)->token();
  }
  Ref(T& target) : Ref(&target) {}  // NOLINT
  template <class U>
  requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : Ref(other.get()) {}  // NOLINT

  // The target, or nullptr once it has been destroyed.
  T* get() const { return token_.expired() ? nullptr : ptr_; }
  explicit operator bool() const { return get() != nullptr; }

  T* operator->() const { return &**this; }
  T& operator*() const {
    T* p = get();
    if (!p) throw std::logic_error("use of a reference to a destroyed or missing object; check it first");
    return *p;
  }

  // Casts to a derived or other component type; empty when the target is not a U.
  template <class U>
  Ref<U> As() const {
    return Ref<U>(dynamic_cast<U*>(get()));
  }

  void Reset() { *this = Ref(); }

  friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
  friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }
  friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

 private:
  T* ptr_ = nullptr;
  std::weak_ptr<const void> token_;
};

}  // namespace engine
