#pragma once
// Every scene object, component and transform is an Object with a generation-checked id.
// References between them (Ref<T>) hold only the id, so a destroyed target reads as empty.

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace marble::engine {

// Raised for a mistake inside a game callback (an empty reference, an index outside a list);
// the engine ends that callback, logs the error with the object and component, and goes on.
class EngineError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct ObjectId {
  std::uint32_t index = 0;
  std::uint32_t generation = 0;
  friend bool operator==(ObjectId, ObjectId) = default;
  bool empty() const { return index == 0; }
};

class Object;

// Maps ids to live objects. Slot 0 is never used, so a default id is always empty.
class ObjectRegistry {
 public:
  static ObjectId Add(Object* object);
  static void Remove(ObjectId id);
  static Object* Resolve(ObjectId id) {
    auto& slots = Slots();
    if (id.index == 0 || id.index >= slots.size()) return nullptr;
    const Slot& slot = slots[id.index];
    return slot.generation == id.generation ? slot.object : nullptr;
  }
  static std::size_t LiveCount();

 private:
  struct Slot {
    Object* object = nullptr;
    std::uint32_t generation = 1;
  };
  static std::vector<Slot>& Slots();
  static std::vector<std::uint32_t>& FreeList();
};

class Object {
 public:
  Object() : id_(ObjectRegistry::Add(this)) {}
  virtual ~Object() { ObjectRegistry::Remove(id_); }
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  ObjectId id() const { return id_; }

 private:
  ObjectId id_;
};

// The readable name of a C++ type without its namespaces ("SpawnLevel", not "marble::SpawnLevel").
std::string ShortTypeName(const std::type_info& type);

[[noreturn]] void ThrowEmptyReference(const std::type_info& type);

// A safe handle to an Object. Reading through an empty handle raises the engine error.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) : id_(target ? static_cast<const Object*>(target)->id() : ObjectId{}) {}
  template <class U>
    requires std::is_convertible_v<U*, T*>
  Ref(const Ref<U>& other) : Ref(other.get()) {}

  T* get() const { return static_cast<T*>(ObjectRegistry::Resolve(id_)); }
  explicit operator bool() const { return get() != nullptr; }
  T* operator->() const { return &**this; }
  T& operator*() const {
    T* target = get();
    if (!target) ThrowEmptyReference(typeid(T));
    return *target;
  }
  ObjectId id() const { return id_; }

  // Two handles are equal when they reach the same live object; all empty handles are equal.
  friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
  friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }

 private:
  ObjectId id_;
};

// Bounds-checked list access that raises the engine error instead of reading past the end.
template <class List>
auto& At(List& list, long long index) {
  if (index < 0 || static_cast<unsigned long long>(index) >= list.size())
    throw EngineError("IndexOutOfRange: index " + std::to_string(index) + " is outside a list of " +
                      std::to_string(list.size()));
  return list[static_cast<std::size_t>(index)];
}

}  // namespace marble::engine
