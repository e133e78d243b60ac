#pragma once
// Each component class and each plain record declares its fields and by-name methods once, in a
// static Reflect function. That one table drives reading scene data, copying templates,
// deferred calls by name, button bindings and the data checks.
//
//   void Reflect(Reflector<SpawnLevel>& r) {
//     r.field("dataLevel", &SpawnLevel::dataLevel).field("parent", &SpawnLevel::parent);
//   }
//   MARBLE_COMPONENT(SpawnLevel)   // in the .cpp: makes the type known by name to scene data

#include <algorithm>
#include <atomic>
#include <concepts>
#include <cstdint>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>
#include <variant>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/json_fwd.h"
#include "platform/engine/math.h"
#include "platform/engine/object.h"

namespace marble::engine {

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
// A codec's Read looks inside the JSON value, so it is declared here and written in a .cpp file
// (field_codecs.cpp for the engine's own types). Codecs of templates hand the JSON walking to the
// helpers below and keep only the typed part here.

template <class F, class = void>
struct FieldCodec;  // a field type without a codec does not compile

template <class F>
struct PlainCopy {
  static void Copy(F& to, const F& from, const CloneMap&) { to = from; }
};

template <>
struct FieldCodec<bool> : PlainCopy<bool> {
  static void Read(bool& v, const Json& j, LoadContext& ctx);
};

template <>
struct FieldCodec<std::int32_t> : PlainCopy<std::int32_t> {
  static void Read(std::int32_t& v, const Json& j, LoadContext& ctx);
};

template <>
struct FieldCodec<float> : PlainCopy<float> {
  static void Read(float& v, const Json& j, LoadContext& ctx);
};

template <>
struct FieldCodec<std::string> : PlainCopy<std::string> {
  static void Read(std::string& v, const Json& j, LoadContext& ctx);
};

template <>
struct FieldCodec<Vec2> : PlainCopy<Vec2> {
  static void Read(Vec2& v, const Json& j, LoadContext& ctx);
};

template <>
struct FieldCodec<Vec3> : PlainCopy<Vec3> {
  static void Read(Vec3& v, const Json& j, LoadContext& ctx);
};

template <class E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> : PlainCopy<E> {
  static void Read(E& v, const Json& j, LoadContext& ctx) {
    std::int32_t raw = 0;
    FieldCodec<std::int32_t>::Read(raw, j, ctx);
    v = static_cast<E>(raw);
  }
};

// Walks a JSON list: `resize` is given its length, then `item` each element, with "[i]" on the
// field path while it reads. Anything but a list is refused.
void ReadListItems(const Json& j, LoadContext& ctx, void* list, void (*resize)(void* list, std::size_t size),
                   void (*item)(void* list, std::size_t i, const Json& value, LoadContext& ctx));

// Walks a JSON object: `entry` is given each key and value, with the key on the field path while
// it reads. Anything but an object is refused.
void ReadObjectEntries(const Json& j, LoadContext& ctx, void* map,
                       void (*entry)(void* map, const std::string& key, const Json& value, LoadContext& ctx));

template <class F>
struct FieldCodec<std::vector<F>> {
  static void Read(std::vector<F>& v, const Json& j, LoadContext& ctx) {
    ReadListItems(
        j, ctx, &v,
        [](void* list, std::size_t size) {
          auto& items = *static_cast<std::vector<F>*>(list);
          items.clear();
          items.resize(size);
        },
        [](void* list, std::size_t i, const Json& value, LoadContext& c) {
          FieldCodec<F>::Read((*static_cast<std::vector<F>*>(list))[i], value, c);
        });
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
    v.clear();
    ReadObjectEntries(j, ctx, &v, [](void* map, const std::string& key, const Json& value, LoadContext& c) {
      FieldCodec<F>::Read((*static_cast<std::map<std::string, F>*>(map))[key], value, c);
    });
  }
  static void Copy(std::map<std::string, F>& to, const std::map<std::string, F>& from, const CloneMap& map) {
    to.clear();
    for (const auto& [key, value] : from) FieldCodec<F>::Copy(to[key], value, map);
  }
};

// References read as the id of an object in the same file ("spawner"), or null (read as nullptr).
// A component reference picks that object's component of the field's type: `pick` chooses the
// part of the named object that the field holds, and an object without it is refused.
Object* ReadReference(const Json& j, LoadContext& ctx, const std::type_info& target, Object* (*pick)(GameObject&));

template <class T>
struct FieldCodec<Ref<T>> {
  static void Read(Ref<T>& v, const Json& j, LoadContext& ctx) {
    v = Ref<T>(static_cast<T*>(ReadReference(j, ctx, typeid(T), [](GameObject& o) { return Pick(o); })));
  }
  static void Copy(Ref<T>& to, const Ref<T>& from, const CloneMap& map) {
    Object* copy = map.Find(from.id());
    to = copy ? Ref<T>(static_cast<T*>(copy)) : from;
  }

 private:
  // Generic so that GameObject is complete by the time it is called.
  static Object* Pick(auto& o) {
    if constexpr (std::is_same_v<T, GameObject>)
      return &o;
    else if constexpr (std::is_same_v<T, Transform>)
      return &o.transform();
    else if constexpr (std::is_base_of_v<Component, T>)
      return o.template GetComponent<T>();
    else
      return nullptr;
  }
};

// ---- type information ------------------------------------------------------------------------------

enum class ArgKind { None, Bool, Int, Float, String };
using MethodArg = std::variant<std::monostate, bool, std::int32_t, float, std::string>;  // in ArgKind's order
std::string_view ArgKindName(ArgKind kind);
inline ArgKind KindOf(const MethodArg& arg) { return static_cast<ArgKind>(arg.index()); }
// Raises the engine error when `arg` is not the kind `Type.method` takes.
void CheckMethodArg(const std::string& type, const std::string& method, ArgKind takes, const MethodArg& arg);

template <class T>
class Reflector;

namespace detail {
// A member pointer kept as bytes, so that one table type holds members of any class. Only the
// instantiation that stored it reads it back, with the same type.
class MemberBytes {
 public:
  template <class M>
  explicit MemberBytes(M member) {
    static_assert(sizeof(M) <= sizeof(bytes_) && std::is_trivially_copyable_v<M>);
    std::memcpy(bytes_, &member, sizeof(M));
  }
  template <class M>
  M As() const {
    M member;
    std::memcpy(&member, bytes_, sizeof(M));
    return member;
  }

 private:
  alignas(void*) unsigned char bytes_[2 * sizeof(void*)];
};
}  // namespace detail

// How values of one field type read and copy, over the field's address.
struct FieldOps {
  void (*read)(void* field, const Json& j, LoadContext& ctx);
  void (*copy)(void* to, const void* from, const CloneMap& map);
};

template <class F>
struct FieldOpsOf {
  static void Read(void* field, const Json& j, LoadContext& ctx) { FieldCodec<F>::Read(*static_cast<F*>(field), j, ctx); }
  static void Copy(void* to, const void* from, const CloneMap& map) {
    FieldCodec<F>::Copy(*static_cast<F*>(to), *static_cast<const F*>(from), map);
  }
  static constexpr FieldOps ops{&Read, &Copy};
};

// A field by name: its member pointer, and the operations of its type.
class FieldInfo {
 public:
  template <class T, class C, class F>
  static FieldInfo Bind(const char* name, F C::*member) {
    return FieldInfo(name, detail::MemberBytes(member), &Locate<T, C, F>, &FieldOpsOf<F>::ops);
  }

  std::string name;

  void read(void* self, const Json& j, LoadContext& ctx) const { ops_->read(locate_(self, member_), j, ctx); }
  void copy(void* self, const void* original, const CloneMap& map) const {
    ops_->copy(locate_(self, member_), locate_(const_cast<void*>(original), member_), map);
  }

 private:
  using Locator = void* (*)(void* self, const detail::MemberBytes& member);
  FieldInfo(const char* n, detail::MemberBytes member, Locator locate, const FieldOps* ops)
      : name(n), member_(member), locate_(locate), ops_(ops) {}

  template <class T, class C, class F>
  static void* Locate(void* self, const detail::MemberBytes& member) {
    return &(static_cast<T*>(self)->*member.As<F C::*>());
  }

  detail::MemberBytes member_;
  Locator locate_;
  const FieldOps* ops_;
};

// A method callable by name: its member function pointer and how it takes a MethodArg.
class MethodInfo {
 public:
  template <class T, class C, class... A>
  static MethodInfo Bind(std::string type, const char* name, ArgKind arg, void (C::*fn)(A...)) {
    return MethodInfo(std::move(type), name, arg, detail::MemberBytes(fn), &Invoke<T, C, A...>);
  }

  std::string name;
  ArgKind arg = ArgKind::None;

  // A call with the wrong kind of argument is the caller's mistake, reported as such.
  void call(void* self, const MethodArg& a) const {
    CheckMethodArg(type_, name, arg, a);
    invoke_(self, fn_, a);
  }

 private:
  using Invoker = void (*)(void* self, const detail::MemberBytes& fn, const MethodArg& a);
  MethodInfo(std::string type, const char* n, ArgKind kind, detail::MemberBytes fn, Invoker invoke)
      : name(n), arg(kind), type_(std::move(type)), fn_(fn), invoke_(invoke) {}

  template <class T, class C, class... A>
  static void Invoke(void* self, const detail::MemberBytes& fn, [[maybe_unused]] const MethodArg& a) {
    (static_cast<T*>(self)->*fn.As<void (C::*)(A...)>())(std::get<std::remove_cvref_t<A>>(a)...);
  }

  std::string type_;
  detail::MemberBytes fn_;
  Invoker invoke_;
};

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

  bool IsComponent() const { return create_ != nullptr; }
  std::unique_ptr<Component> Create() const;
  // The address the field and method tables expect for a component of this type.
  void* Self(Component& c) const { return toSelf_(&c); }
  const void* Self(const Component& c) const { return toSelf_(const_cast<Component*>(&c)); }

  // Reads every field present in `fields` (an object of name → value); an unknown name fails.
  void ReadFields(void* self, const Json& fields, LoadContext& ctx) const;
  void CopyFields(void* self, const void* original, const CloneMap& map) const;

  static void RegisterComponent(const TypeInfo& type);

  // The C++ type this describes.
  const std::type_info& cppType() const { return *cppType_; }

  // Whether a component of this type is also of the class a lookup asks for (itself or a base),
  // the lookup's class named by `key` (detail::LookupKey). Every component of one type gives the
  // same answer, so `check` (the cast) runs once per type and class, and its answer is kept.
  static constexpr std::uint32_t kLookupKeys = 256;
  bool Is(std::uint32_t key, bool (*check)(const Component&), const Component& c) const {
    if (key >= kLookupKeys || !answers_) return check(c);
    std::uint8_t known = answers_[key].load(std::memory_order_relaxed);
    if (known == kUnknown) {
      known = check(c) ? kYes : kNo;
      answers_[key].store(known, std::memory_order_relaxed);
    }
    return known == kYes;
  }

 private:
  template <class T>
  friend class Reflector;
  enum : std::uint8_t { kUnknown, kYes, kNo };
  const std::type_info* cppType_ = nullptr;
  std::unique_ptr<std::atomic<std::uint8_t>[]> answers_;  // by lookup key; components only
  std::string name_;
  std::vector<FieldInfo> fields_;
  std::vector<MethodInfo> methods_;
  std::unique_ptr<Component> (*create_)() = nullptr;
  void* (*toSelf_)(Component*) = nullptr;
};

template <class T>
class Reflector {
 public:
  explicit Reflector(TypeInfo& info) : info_(info) {}

  template <class C, class F>
    requires std::is_base_of_v<C, T>
  Reflector& field(const char* name, F C::*member) {
    info_.fields_.push_back(FieldInfo::Bind<T>(name, member));
    return *this;
  }

  template <class C>
    requires std::is_base_of_v<C, T>
  Reflector& method(const char* name, void (C::*fn)()) {
    return add(name, ArgKind::None, fn);
  }
  template <class C>
    requires std::is_base_of_v<C, T>
  Reflector& method(const char* name, void (C::*fn)(bool)) {
    return add(name, ArgKind::Bool, fn);
  }
  template <class C>
    requires std::is_base_of_v<C, T>
  Reflector& method(const char* name, void (C::*fn)(std::int32_t)) {
    return add(name, ArgKind::Int, fn);
  }
  template <class C>
    requires std::is_base_of_v<C, T>
  Reflector& method(const char* name, void (C::*fn)(float)) {
    return add(name, ArgKind::Float, fn);
  }
  template <class C>
    requires std::is_base_of_v<C, T>
  Reflector& method(const char* name, void (C::*fn)(const std::string&)) {
    return add(name, ArgKind::String, fn);
  }

 private:
  template <class Fn>
  Reflector& add(const char* name, ArgKind arg, Fn fn) {
    // A class that declares a method its base already declared puts its own in the base's place,
    // so the most derived one is what a call by name reaches.
    auto method = MethodInfo::Bind<T>(info_.name_, name, arg, fn);
    auto& methods = info_.methods_;
    auto same = std::find_if(methods.begin(), methods.end(), [&](const MethodInfo& m) { return m.name == name; });
    if (same != methods.end())
      *same = std::move(method);
    else
      methods.push_back(std::move(method));
    return *this;
  }
  TypeInfo& info_;
};

template <class T>
const TypeInfo& TypeInfo::Of() {
  static const TypeInfo info = [] {
    TypeInfo built;
    built.cppType_ = &typeid(T);
    built.name_ = ShortTypeName(typeid(T));
    if constexpr (std::is_base_of_v<Component, T>) {
      built.answers_ = std::make_unique<std::atomic<std::uint8_t>[]>(kLookupKeys);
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
  // ReadFields refuses anything but an object of fields.
  static void Read(R& v, const Json& j, LoadContext& ctx) { TypeInfo::Of<R>().ReadFields(&v, j, ctx); }
  static void Copy(R& to, const R& from, const CloneMap& map) { TypeInfo::Of<R>().CopyFields(&to, &from, map); }
};

namespace detail {

// A small number for each class a component lookup asks for, given out on first use.
std::uint32_t NewLookupKey();
template <class T>
std::uint32_t LookupKey() {
  static const std::uint32_t key = NewLookupKey();
  return key;
}

template <class T>
T* ComponentAs(Component& c) {
  if constexpr (std::is_same_v<T, Component>) {
    return &c;
  } else if constexpr (std::is_base_of_v<Component, T> && requires(Component* p) { static_cast<T*>(p); }) {
    constexpr auto check = [](const Component& x) { return dynamic_cast<const T*>(&x) != nullptr; };
    return c.type().Is(LookupKey<T>(), check, c) ? static_cast<T*>(&c) : nullptr;
  } else {
    return dynamic_cast<T*>(&c);  // an interface beside Component, or a virtual base
  }
}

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
