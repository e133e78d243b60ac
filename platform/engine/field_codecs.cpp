// How the engine's own field types read from scene data: the JSON side of the codecs declared in
// reflection.h.
#include <string>

#include "platform/engine/game_object.h"
#include "platform/engine/json.h"
#include "platform/engine/reflection.h"

namespace marble::engine {

void FieldCodec<bool>::Read(bool& v, const Json& j, LoadContext& ctx) {
  // The checks are strict, so 0, 1 and "true" are refused. The code after each check assumes the
  // right kind of value and so counts on Fail not returning.
  if (!j.is_boolean()) ctx.Fail("expected true or false, found " + j.dump());
  v = j.get<bool>();
}

void FieldCodec<std::int32_t>::Read(std::int32_t& v, const Json& j, LoadContext& ctx) {
  // The test is on how the number is written: 3 passes, while 3.0 is parsed as a floating-point
  // number and refused.
  if (!j.is_number_integer()) ctx.Fail("expected a whole number, found " + j.dump());
  // Has to precede the cast, which would turn 3000000000 into -1294967296.
  if (!FitsInt32(j)) ctx.Fail("the number " + j.dump() + " does not fit in 32 bits");
  v = static_cast<std::int32_t>(j.get<std::int64_t>());
}

void FieldCodec<float>::Read(float& v, const Json& j, LoadContext& ctx) {
  // Whole numbers are accepted too, so 5 reads as 5.0.
  if (!j.is_number()) ctx.Fail("expected a number, found " + j.dump());
  v = j.get<float>();
}

void FieldCodec<std::string>::Read(std::string& v, const Json& j, LoadContext& ctx) {
  if (!j.is_string()) ctx.Fail("expected text, found " + j.dump());
  v = j.get<std::string>();
}

namespace {
// The length must match exactly: [1, 2, 3] is refused for a Vec2. `out` needs room for `count`
// floats, and any count but 2 is described as three numbers in the messages.
void ReadFloats(float* out, std::size_t count, const Json& j, LoadContext& ctx) {
  const std::string shape = count == 2 ? "[x, y]" : "[x, y, z]";
  if (!j.is_array() || j.size() != count) ctx.Fail("expected " + shape + ", found " + j.dump());
  for (std::size_t i = 0; i < count; ++i) {
    if (!j[i].is_number()) ctx.Fail("expected " + shape + " of numbers, found " + j.dump());
    out[i] = j[i].get<float>();
  }
}
}  // namespace

void FieldCodec<Vec2>::Read(Vec2& v, const Json& j, LoadContext& ctx) {
  float f[2];
  ReadFloats(f, 2, j, ctx);
  v = {f[0], f[1]};
}

void FieldCodec<Vec3>::Read(Vec3& v, const Json& j, LoadContext& ctx) {
  float f[3];
  ReadFloats(f, 3, j, ctx);
  v = {f[0], f[1], f[2]};
}

// Knows nothing of the element type: the caller's two functions do the typed work on `list`. The
// resize comes before the loop, so item i has its place when it is read, and an empty list still
// resizes to 0.
void ReadListItems(const Json& j, LoadContext& ctx, void* list, void (*resize)(void* list, std::size_t size),
                   void (*item)(void* list, std::size_t i, const Json& value, LoadContext& ctx)) {
  if (!j.is_array()) ctx.Fail("expected a list, found " + j.dump());
  resize(list, j.size());
  for (std::size_t i = 0; i < j.size(); ++i) {
    // The index is named first: g++ 12 at -O3 takes "[" + std::to_string(i) for a copy between
    // overlapping buffers (a false -Wrestrict).
    const std::string index = std::to_string(i);
    LoadContext::FieldScope scope(ctx, "[" + index + "]");
    item(list, i, j[i], ctx);
  }
}

// The counterpart of ReadListItems for keyed data. There is no resize step, so `entry` has to make
// the place for its key itself.
void ReadObjectEntries(const Json& j, LoadContext& ctx, void* map,
                       void (*entry)(void* map, const std::string& key, const Json& value, LoadContext& ctx)) {
  if (!j.is_object()) ctx.Fail("expected an object, found " + j.dump());
  for (const auto& [key, value] : j.items()) {
    LoadContext::FieldScope scope(ctx, key);
    entry(map, key, value, ctx);
  }
}

// A null result comes only from null in the data. An id whose object lacks the wanted part, where
// `pick` returns nullptr, is an error instead; `target` serves only to name that part in the
// message.
Object* ReadReference(const Json& j, LoadContext& ctx, const std::type_info& target, Object* (*pick)(GameObject&)) {
  if (j.is_null()) return nullptr;
  if (!j.is_string()) ctx.Fail("expected the id of an object in this file, or null; found " + j.dump());
  const std::string id = j.get<std::string>();
  Object* found = pick(ctx.ResolveObject(id));
  if (!found) ctx.Fail("object '" + id + "' has no " + ShortTypeName(target));
  return found;
}

}  // namespace marble::engine
