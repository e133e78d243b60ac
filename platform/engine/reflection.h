#pragma once
// Each component class and each plain record declares its fields and by-name methods once, in a
// static Reflect function. That one table drives reading scene data, copying templates,
// deferred calls by name, button bindings and the data checks.
//
//   void Reflect(Reflector<SpawnLevel>& r) {
//     r.field("dataLevel", &SpawnLevel::dataLevel).field("parent", &SpawnLevel::parent);
//   }
//   MARBLE_COMPONENT(SpawnLevel)   // in the .cpp: makes the type known by name to scene data

#include <concepts>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <variant>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/object.h"

namespace marble::engine {

using Json = nlohmann::json;

class Component;
class GameObject;
class Transform;
class AssetDatabase;

// Refused scene data or template data; the text names the file, the object and the field.
class DataError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Where a value is being read from, for error messages, and how ids and assets are resolved.
class LoadContext {
 public:
  using Resolver = std::function<GameObject*(const std::string& id)>;
  LoadContext(std::string file, AssetDatabase* assets, Resolver resolver)
      : file_(std::move(file)), assets_(assets), resolver_(std::move(resolver)) {}

  [[noreturn]] void Fail(const std::string& what) const;
  GameObject& ResolveObject(const std::string& id) const;
  AssetDatabase& assets() const;
  const std::string& file() const { return file_; }

  void SetObject(std::string path) { object_ = std::move(path); }
  void SetComponent(std::string type) { component_ = std::move(type); }
  std::string Location() const;

  // Appends ".name" or "[i]" to the field path for as long as it lives.
  class FieldScope {
   public:
    FieldScope(LoadContext& ctx, const std::string& part) : ctx_(ctx), size_(ctx.field_.size()) {
      if (!ctx.field_.empty() && part.front() != '[') ctx.field_ += '.';
      ctx.field_ += part;
    }
    ~FieldScope() { ctx_.field_.resize(size_); }
    FieldScope(const FieldScope&) = delete;
    FieldScope& operator=(const FieldScope&) = delete;

   private:
    LoadContext& ctx_;
    std::size_t size_;
  };

 private:
  std::string file_;
  AssetDatabase* assets_;
  Resolver resolver_;
  std::string object_, component_, field_;
};

// Originals mapped to their copies while a template is copied, so that references inside the
// template point to the copy's own objects afterwards.
class CloneMap {
 public:
  void Add(const Object& original, Object& copy) { map_[Key(original.id())] = &copy; }
  Object* Find(ObjectId id) const {
    auto it = map_.find(Key(id));
    return it == map_.end() ? nullptr : it->second;
  }

 private:
  static std::uint64_t Key(ObjectId id) { return (std::uint64_t{id.generation} << 32) | id.index; }
  std::unordered_map<std::uint64_t, Object*> map_;
};

// ---- field codecs: how a field type reads from data and copies with a template -------------------

template <class F, class = void>
struct FieldCodec;  // a field type without a codec does not compile

template <class F>
struct PlainCopy {
  static void Copy(F& to, const F& from, const CloneMap&) { to = from; }
};

template <>
struct FieldCodec<bool> : PlainCopy<bool> {
  static void Read(bool& v, const Json& j, LoadContext& ctx) {
    if (!j.is_boolean()) ctx.Fail("expected true or false, found " + j.dump());
    v = j.get<bool>();
  }
};

// Whether a whole number fits in 32 bits. Numbers past the signed 64-bit range arrive unsigned and
// would wrap round if read signed (18446744073709551615 reads as -1).
inline bool FitsInt32(const Json& j) {
  if (j.is_number_unsigned())
    return j.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max());
  const auto wide = j.get<std::int64_t>();
  return wide >= std::numeric_limits<std::int32_t>::min() && wide <= std::numeric_limits<std::int32_t>::max();
}

template <>
struct FieldCodec<std::int32_t> : PlainCopy<std::int32_t> {
  static void Read(std::int32_t& v, const Json& j, LoadContext& ctx) {
    if (!j.is_number_integer()) ctx.Fail("expected a whole number, found " + j.dump());
    if (!FitsInt32(j)) ctx.Fail("the number " + j.dump() + " does not fit in 32 bits");
    v = static_cast<std::int32_t>(j.get<std::int64_t>());
  }
};

template <>
struct FieldCodec<float> : PlainCopy<float> {
  static void Read(float& v, const Json& j, LoadContext& ctx) {
    if (!j.is_number()) ctx.Fail("expected a number, found " + j.dump());
    v = j.get<float>();
  }
};

template <>
struct FieldCodec<std::string> : PlainCopy<std::string> {
  static void Read(std::string& v, const Json& j, LoadContext& ctx) {
    if (!j.is_string()) ctx.Fail("expected text, found " + j.dump());
    v = j.get<std::string>();
  }
};

void ReadFloats(float* out, std::size_t count, const Json& j, LoadContext& ctx);

template <>
struct FieldCodec<Vec2> : PlainCopy<Vec2> {
  static void Read(Vec2& v, const Json& j, LoadContext& ctx) {
    float f[2];
    ReadFloats(f, 2, j, ctx);
    v = {f[0], f[1]};
  }
};

template <>
struct FieldCodec<Vec3> : PlainCopy<Vec3> {
  static void Read(Vec3& v, const Json& j, LoadContext& ctx) {
    float f[3];
    ReadFloats(f, 3, j, ctx);
    v = {f[0], f[1], f[2]};
  }
};

template <class E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> : PlainCopy<E> {
  static void Read(E& v, const Json& j, LoadContext& ctx) {
    std::int32_t raw = 0;
    FieldCodec<std::int32_t>::Read(raw, j, ctx);
    v = static_cast<E>(raw);
  }
};

template <class F>
struct FieldCodec<std::vector<F>> {
  static void Read(std::vector<F>& v, const Json& j, LoadContext& ctx) {
    if (!j.is_array()) ctx.Fail("expected a list, found " + j.dump());
    v.clear();
    v.resize(j.size());
    for (std::size_t i = 0; i < j.size(); ++i) {
      // The index is named first: g++ 12 at -O3 takes "[" + std::to_string(i) for a copy between
      // overlapping buffers (a false -Wrestrict).
      const std::string index = std::to_string(i);
      LoadContext::FieldScope scope(ctx, "[" + index + "]");
      FieldCodec<F>::Read(v[i], j[i], ctx);
    }
  }
  static void Copy(std::vector<F>& to, const std::vector<F>& from, const CloneMap& map) {
    to.clear();
    to.resize(from.size());
    for (std::size_t i = 0; i < from.size(); ++i) FieldCodec<F>::Copy(to[i], from[i], map);
  }
};

// A map from text to values reads from a JSON object.
template <class F>
struct FieldCodec<std::map<std::string, F>> {
  static void Read(std::map<std::string, F>& v, const Json& j, LoadContext& ctx) {
    if (!j.is_object()) ctx.Fail("expected an object, found " + j.dump());
    v.clear();
    for (const auto& [key, value] : j.items()) {
      LoadContext::FieldScope scope(ctx, key);
      FieldCodec<F>::Read(v[key], value, ctx);
    }
  }
  static void Copy(std::map<std::string, F>& to, const std::map<std::string, F>& from, const CloneMap& map) {
    to.clear();
    for (const auto& [key, value] : from) FieldCodec<F>::Copy(to[key], value, map);
  }
};

// References read as the id of an object in the same file ("spawner"), or null. A component
// reference picks that object's component of the field's type.
Object* ResolveReference(const std::type_info& target, GameObject& object, bool wantsTransform,
                         bool wantsObject, const std::function<Object*(GameObject&)>& pickComponent);

template <class T>
struct FieldCodec<Ref<T>> {
  static void Read(Ref<T>& v, const Json& j, LoadContext& ctx);
  static void Copy(Ref<T>& to, const Ref<T>& from, const CloneMap& map) {
    Object* copy = map.Find(from.id());
    to = copy ? Ref<T>(static_cast<T*>(copy)) : from;
  }
};

// ---- type information ------------------------------------------------------------------------------

enum class ArgKind { None, Bool, Int, Float, String };
using MethodArg = std::variant<std::monostate, bool, std::int32_t, float, std::string>;  // in ArgKind's order
std::string_view ArgKindName(ArgKind kind);
inline ArgKind KindOf(const MethodArg& arg) { return static_cast<ArgKind>(arg.index()); }
// Raises the engine error when `arg` is not the kind `Type.method` takes.
void CheckMethodArg(const std::string& type, const std::string& method, ArgKind takes, const MethodArg& arg);

struct FieldInfo {
  std::string name;
  std::function<void(void* self, const Json&, LoadContext&)> read;
  std::function<void(void* self, const void* original, const CloneMap&)> copy;
};

struct MethodInfo {
  std::string name;
  ArgKind arg = ArgKind::None;
  std::function<void(void* self, const MethodArg&)> call;
};

template <class T>
class Reflector;

class TypeInfo {
 public:
  template <class T>
  static const TypeInfo& Of();
  // A registered component type by its name; nullptr when unknown.
  static const TypeInfo* FindComponent(std::string_view name);
  static std::vector<const TypeInfo*> AllComponents();

  const std::string& name() const { return name_; }
  const std::vector<FieldInfo>& fields() const { return fields_; }
  const std::vector<MethodInfo>& methods() const { return methods_; }
  const FieldInfo* FindField(std::string_view name) const;
  const MethodInfo* FindMethod(std::string_view name) const;

  bool IsComponent() const { return static_cast<bool>(create_); }
  std::unique_ptr<Component> Create() const;
  // The address the field and method tables expect for a component of this type.
  void* Self(Component& c) const { return toSelf_(&c); }
  const void* Self(const Component& c) const { return toSelf_(const_cast<Component*>(&c)); }

  // Reads every field present in `fields` (an object of name → value); an unknown name fails.
  void ReadFields(void* self, const Json& fields, LoadContext& ctx) const;
  void CopyFields(void* self, const void* original, const CloneMap& map) const;

  static void RegisterComponent(const TypeInfo& type);

 private:
  template <class T>
  friend class Reflector;
  std::string name_;
  std::vector<FieldInfo> fields_;
  std::vector<MethodInfo> methods_;
  std::function<std::unique_ptr<Component>()> create_;
  std::function<void*(Component*)> toSelf_;
};

template <class T>
class Reflector {
 public:
  explicit Reflector(TypeInfo& info) : info_(info) {}

  template <class C, class F>
    requires std::is_base_of_v<C, T>
  Reflector& field(const char* name, F C::*member) {
    info_.fields_.push_back(FieldInfo{
        name,
        [member](void* self, const Json& j, LoadContext& ctx) {
          FieldCodec<F>::Read(static_cast<T*>(self)->*member, j, ctx);
        },
        [member](void* self, const void* original, const CloneMap& map) {
          FieldCodec<F>::Copy(static_cast<T*>(self)->*member, static_cast<const T*>(original)->*member, map);
        }});
    return *this;
  }

  template <class C>
    requires std::is_base_of_v<C, T>
  Reflector& method(const char* name, void (C::*fn)()) {
    return add(name, ArgKind::None, [fn](void* self, const MethodArg&) { (static_cast<T*>(self)->*fn)(); });
  }
  template <class C>
    requires std::is_base_of_v<C, T>
  Reflector& method(const char* name, void (C::*fn)(bool)) {
    return add(name, ArgKind::Bool,
               [fn](void* self, const MethodArg& a) { (static_cast<T*>(self)->*fn)(std::get<bool>(a)); });
  }
  template <class C>
    requires std::is_base_of_v<C, T>
  Reflector& method(const char* name, void (C::*fn)(std::int32_t)) {
    return add(name, ArgKind::Int,
               [fn](void* self, const MethodArg& a) { (static_cast<T*>(self)->*fn)(std::get<std::int32_t>(a)); });
  }
  template <class C>
    requires std::is_base_of_v<C, T>
  Reflector& method(const char* name, void (C::*fn)(float)) {
    return add(name, ArgKind::Float,
               [fn](void* self, const MethodArg& a) { (static_cast<T*>(self)->*fn)(std::get<float>(a)); });
  }
  template <class C>
    requires std::is_base_of_v<C, T>
  Reflector& method(const char* name, void (C::*fn)(const std::string&)) {
    return add(name, ArgKind::String, [fn](void* self, const MethodArg& a) {
      (static_cast<T*>(self)->*fn)(std::get<std::string>(a));
    });
  }

 private:
  Reflector& add(const char* name, ArgKind arg, std::function<void(void*, const MethodArg&)> call) {
    // A call with the wrong kind of argument is the caller's mistake, reported as such.
    auto checked = [type = info_.name_, method = std::string(name), arg, call = std::move(call)](void* self,
                                                                                             const MethodArg& a) {
      CheckMethodArg(type, method, arg, a);
      call(self, a);
    };
    info_.methods_.push_back(MethodInfo{name, arg, std::move(checked)});
    return *this;
  }
  TypeInfo& info_;
};

template <class T>
const TypeInfo& TypeInfo::Of() {
  static const TypeInfo info = [] {
    TypeInfo built;
    built.name_ = ShortTypeName(typeid(T));
    if constexpr (std::is_base_of_v<Component, T>) {
      if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>)
        built.create_ = [] { return std::unique_ptr<Component>(new T()); };
      built.toSelf_ = [](Component* c) -> void* { return static_cast<T*>(c); };
    }
    Reflector<T> reflector(built);
    if constexpr (requires { T::Reflect(reflector); }) T::Reflect(reflector);
    return built;
  }();
  return info;
}

// Plain records (a question row, a panel entry) read from a JSON object of their fields.
template <class R>
concept Record = !std::is_base_of_v<Object, R> && requires(Reflector<R>& r) { R::Reflect(r); };

template <Record R>
struct FieldCodec<R> {
  static void Read(R& v, const Json& j, LoadContext& ctx) {
    if (!j.is_object()) ctx.Fail("expected an object of fields, found " + j.dump());
    TypeInfo::Of<R>().ReadFields(&v, j, ctx);
  }
  static void Copy(R& to, const R& from, const CloneMap& map) { TypeInfo::Of<R>().CopyFields(&to, &from, map); }
};

template <class T>
void FieldCodec<Ref<T>>::Read(Ref<T>& v, const Json& j, LoadContext& ctx) {
  if (j.is_null()) {
    v = nullptr;
    return;
  }
  if (!j.is_string()) ctx.Fail("expected the id of an object in this file, or null; found " + j.dump());
  GameObject& object = ctx.ResolveObject(j.get<std::string>());
  Object* target = ResolveReference(typeid(T), object, std::is_same_v<T, Transform>, std::is_same_v<T, GameObject>,
                                    [](auto& o) -> Object* {
                                      if constexpr (std::is_base_of_v<Component, T>)
                                        return o.template GetComponent<T>();
                                      else
                                        return nullptr;
                                    });
  if (!target) ctx.Fail("object '" + j.get<std::string>() + "' has no " + ShortTypeName(typeid(T)));
  v = Ref<T>(static_cast<T*>(target));
}

namespace detail {
template <class T>
bool RegisterComponentType() {
  TypeInfo::RegisterComponent(TypeInfo::Of<T>());
  return true;
}
}  // namespace detail

}  // namespace marble::engine

// Makes a component class known to scene data by its name. Use once, in the class's .cpp file.
#define MARBLE_COMPONENT(Type) \
  [[maybe_unused]] static const bool marble_component_registered_##Type = \
      ::marble::engine::detail::RegisterComponentType<Type>();
