/*
 * Keeps the list of component types and does the untyped work of their tables. A registered type
 * is found by name, can create its component, and then fills the fields from JSON through their
 * codecs or copies them from another instance. A LoadContext goes along with each read, so that a
 * DataError can say where in the data it arose.
 */
#include "platform/engine/reflection.h"

#include <algorithm>

#include "platform/engine/game_object.h"
#include "platform/engine/json.h"

namespace marble::engine {

// Relaxed order is enough, since only uniqueness matters. Keys count up from 0; from kLookupKeys
// on, TypeInfo::Is still answers but repeats the cast each time.
std::uint32_t detail::NewLookupKey() {
  static std::atomic<std::uint32_t> next{0};
  return next.fetch_add(1, std::memory_order_relaxed);
}

std::string LoadContext::Location() const {
  std::string where = file_;
  if (!object_.empty()) where += ": object '" + object_ + "'";
  if (!component_.empty()) where += ", component '" + component_ + "'";
  if (!field_.empty()) where += ", field '" + field_ + "'";
  return where;
}

void LoadContext::Fail(const std::string& what) const { throw DataError(Location() + ": " + what); }

GameObject& LoadContext::ResolveObject(const std::string& id) const {
  GameObject* found = resolver_ ? resolver_(id) : nullptr;
  if (!found) Fail("refers to '" + id + "', but no object in this file has that id");
  return *found;
}

AssetDatabase& LoadContext::assets() const {
  if (!assets_) Fail("refers to an asset, but assets cannot be read here");
  return *assets_;
}

std::string_view ArgKindName(ArgKind kind) {
  switch (kind) {
    case ArgKind::None: return "no argument";
    case ArgKind::Bool: return "a bool";
    case ArgKind::Int: return "a whole number";
    case ArgKind::Float: return "a number";
    case ArgKind::String: return "text";
  }
  return "?";
}

void CheckMethodArg(const std::string& type, const std::string& method, ArgKind takes, const MethodArg& arg) {
  // Nothing is converted: a whole number is refused where a float is taken, because Invoke's
  // std::get needs the exact alternative.
  if (KindOf(arg) == takes) return;
  throw EngineError("WrongArgument: " + type + "." + method + " takes " + std::string(ArgKindName(takes)) +
                    ", but was given " + std::string(ArgKindName(KindOf(arg))));
}

namespace {
std::vector<const TypeInfo*>& ComponentTypes() {
  // Built on first use, because registration runs from static initializers in several .cpp files,
  // whose order is not fixed.
  static std::vector<const TypeInfo*> types;
  return types;
}
}  // namespace

void TypeInfo::RegisterComponent(const TypeInfo& type) {
  auto& types = ComponentTypes();
  if (std::find(types.begin(), types.end(), &type) == types.end()) types.push_back(&type);
}

// Names carry no namespace, so of two types sharing one, the first registered is found.
const TypeInfo* TypeInfo::FindComponent(std::string_view name) {
  for (const TypeInfo* type : ComponentTypes())
    if (type->name() == name) return type;
  return nullptr;
}

std::vector<const TypeInfo*> TypeInfo::AllComponents() { return ComponentTypes(); }

const FieldInfo* TypeInfo::FindField(std::string_view name) const {
  for (const FieldInfo& f : fields_)
    if (f.name == name) return &f;
  return nullptr;
}

const MethodInfo* TypeInfo::FindMethod(std::string_view name) const {
  for (const MethodInfo& m : methods_)
    if (m.name == name) return &m;
  return nullptr;
}

std::unique_ptr<Component> TypeInfo::Create() const {
  // Plain records have no creator, nor do components that are abstract or lack a default
  // constructor.
  if (!create_) throw EngineError("the type " + name_ + " cannot be created from data");
  return create_();
}

// Fields absent from the data keep their values, and those read before a failure stay changed.
void TypeInfo::ReadFields(void* self, const Json& fields, LoadContext& ctx) const {
  if (!fields.is_object()) ctx.Fail("expected an object of fields, found " + fields.dump());
  for (const auto& [key, value] : fields.items()) {
    // Nested records come back through here, so the path grows to "panel.title" and shrinks again
    // after each entry.
    LoadContext::FieldScope scope(ctx, key);
    const FieldInfo* field = FindField(key);
    if (!field) ctx.Fail("unknown field: " + name_ + " has no field '" + key + "'");
    field->read(self, value, ctx);
  }
}

// Copied objects must be in `map` beforehand: a reference whose target is missing there keeps
// pointing at the original.
void TypeInfo::CopyFields(void* self, const void* original, const CloneMap& map) const {
  for (const FieldInfo& f : fields_) f.copy(self, original, map);
}

}  // namespace marble::engine
