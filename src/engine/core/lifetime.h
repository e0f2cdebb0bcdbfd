#pragma once

#include <cstddef>
#include <type_traits>
#include <typeinfo>
#include <utility>

namespace tolv::engine {

// Something that handles can point at and that can own listeners, tweens and replies. Derive from it or hold one as a
// member. Main thread only.
class Lifetime {
 public:
  Lifetime() = default;
  // A copy is a life of its own: handles stay with the original.
  Lifetime(const Lifetime&) {}
  Lifetime& operator=(const Lifetime&) { return *this; }
  virtual ~Lifetime() { Expire(); }

  // Empties every handle made so far, which ends all that this owns.
  void Expire();

 private:
  friend class Owner;
  struct Cell {
    Lifetime* target;
    int users;
  };

  mutable Cell* cell_ = nullptr;
};

// A handle to any Lifetime. Pass `this` wherever one is asked for.
class Owner {
 public:
  Owner() = default;
  Owner(const Lifetime* target);
  Owner(const Owner& other) : cell_(other.cell_) {
    if (cell_) ++cell_->users;
  }
  Owner(Owner&& other) noexcept : cell_(std::exchange(other.cell_, nullptr)) {}
  Owner& operator=(Owner other) noexcept {
    std::swap(cell_, other.cell_);
    return *this;
  }
  ~Owner();

  Lifetime* Target() const { return cell_ ? cell_->target : nullptr; }
  bool IsAlive() const { return Target() != nullptr; }

 protected:
  [[noreturn]] static void ThrowEmpty(const std::type_info& type);

 private:
  Lifetime::Cell* cell_ = nullptr;
};

// A checked handle: it reads as null once its target is destroyed, and following an empty one throws. Keep these
// across frames, never raw pointers. T may be incomplete where the handle is only declared.
template <class T>
class Ref : public Owner {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) : Owner(target) {}
  template <class U>
  requires(!std::is_same_v<U, T> && std::is_convertible_v<U*, T*>) Ref(const Ref<U>& other) : Owner(other) {}

  T* Get() const { return static_cast<T*>(Target()); }
  operator T*() const { return Get(); }
  T& operator*() const { return *operator->(); }
  T* operator->() const {
    if (!IsAlive()) ThrowEmpty(typeid(T));
    return Get();
  }
};

}  // namespace tolv::engine
