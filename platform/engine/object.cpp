/*
 * Hands out object ids that can tell when their object is gone, and makes readable type names for
 * errors. An id pairs a slot index with the slot's generation; removal raises the generation and
 * frees the slot for reuse.
 */
#include "platform/engine/object.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace marble::engine {

std::vector<ObjectRegistry::Slot>& ObjectRegistry::Slots() {
  // Slot 0 is set aside at the start and never handed out, so index 0 can mean no object.
  static std::vector<Slot> slots(1);
  return slots;
}

std::vector<std::uint32_t>& ObjectRegistry::FreeList() {
  static std::vector<std::uint32_t> free;
  return free;
}

ObjectId ObjectRegistry::Add(Object* object) {
  auto& slots = Slots();
  auto& free = FreeList();
  std::uint32_t index;
  if (!free.empty()) {
    index = free.back();
    free.pop_back();
  } else {
    index = static_cast<std::uint32_t>(slots.size());
    slots.emplace_back();
  }
  slots[index].object = object;
  return {index, slots[index].generation};
}

void ObjectRegistry::Remove(ObjectId id) {
  auto& slots = Slots();
  // If slot 5 was removed at generation 3 it is now at 4, so a second removal with the old id does
  // nothing and cannot free the slot's next user.
  if (id.index == 0 || id.index >= slots.size() || slots[id.index].generation != id.generation) return;
  slots[id.index].object = nullptr;
  ++slots[id.index].generation;  // every handle to the old object now reads as empty
  FreeList().push_back(id.index);
}

// Leaves out slot 0: ten slots with two free make seven live objects.
std::size_t ObjectRegistry::LiveCount() { return Slots().size() - 1 - FreeList().size(); }

std::string ShortTypeName(const std::type_info& type) {
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                    std::free);
  std::string name = status == 0 && demangled ? demangled.get() : type.name();
  // Template names stay whole, since the last "::" may lie inside the arguments: "Box<a::B>" would
  // be cut to "B>".
  if (name.find('<') != std::string::npos) return name;
  const auto colon = name.rfind("::");
  return colon == std::string::npos ? name : name.substr(colon + 2);
}

void ThrowEmptyReference(const std::type_info& type) {
  throw EngineError("MissingReference: the " + ShortTypeName(type) +
                    " reference is empty (never set, or its object was destroyed)");
}

}  // namespace marble::engine
