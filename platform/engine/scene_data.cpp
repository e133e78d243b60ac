/*
 * Turns JSON text into detached trees of game objects, and reports bad input with the file's shown
 * name and, where it can be found, the line and column. A file's bytes are read and parsed first;
 * the list of objects then goes through a Builder made for that one list. The Builder works in two
 * passes: it creates the objects, components and ids, then reads the component fields, so a field
 * may refer to an object that comes later in the list. Both passes share one load context, which
 * holds the place named in errors. The JSON must stay alive until the build returns, since the
 * second pass reads through pointers into it.
 */
#include "platform/engine/scene_data.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "platform/engine/assets.h"
#include "platform/engine/file_stamp.h"
#include "platform/engine/json.h"

namespace marble::engine {

namespace {

// "file:line:column" of a byte offset, as a person finds it in an editor.
std::string Position(const std::string& shownName, const std::string& content, std::size_t offset) {
  offset = std::min(offset, content.size());
  std::size_t line = 1, column = 1;
  for (std::size_t i = 0; i + 1 < offset; ++i) {
    if (content[i] == '\n') {
      ++line;
      column = 1;
    } else {
      ++column;
    }
  }
  return shownName + ":" + std::to_string(line) + ":" + std::to_string(column);
}

// The key whose value starts before `offset`: the last "name": ahead of it, or "" at the top.
std::string FieldBefore(const std::string& content, std::size_t offset) {
  const std::size_t colon = content.rfind("\":", offset);
  if (colon == std::string::npos) return "";
  // Searches backwards from just ahead of the closing quote, so the text between the two quotes is
  // the key: for "speed": 1e999 it is speed.
  const std::size_t open = content.rfind('"', colon == 0 ? 0 : colon - 1);
  if (open == std::string::npos) return "";
  return content.substr(open + 1, colon - open - 1);
}

// Errors other than syntax (a number too large for a double) carry no byte offset; they quote the
// token, which is found in the text instead.
std::size_t OffsetOfQuotedToken(const std::string& content, const std::string& message) {
  // Takes the text between the last two single quotes of the message. The result is one more than
  // the index found, to match the offsets counted from 1 that Position expects.
  const std::size_t close = message.rfind('\'');
  const std::size_t open = close == std::string::npos || close == 0 ? std::string::npos : message.rfind('\'', close - 1);
  if (open == std::string::npos) return std::string::npos;
  const std::size_t at = content.find(message.substr(open + 1, close - open - 1));
  return at == std::string::npos ? std::string::npos : at + 1;
}

}  // namespace

Json ReadJsonFile(const std::filesystem::path& file, const std::string& shownName) {
  std::string content;
  if (!ReadFileBytes(file, content)) throw DataError(shownName + ": the file cannot be read");
  return ParseJsonText(content, shownName);
}

Json ParseJsonText(const std::string& content, const std::string& shownName) {
  try {
    return Json::parse(content);
  } catch (const Json::parse_error& e) {
    throw DataError(Position(shownName, content, e.byte) + ": syntax error: " + e.what());
  } catch (const Json::exception& e) {
    const std::size_t offset = OffsetOfQuotedToken(content, e.what());
    if (offset == std::string::npos) throw DataError(shownName + ": " + e.what());
    const std::string field = FieldBefore(content, offset);
    throw DataError(Position(shownName, content, offset) + (field.empty() ? "" : ": field '" + field + "'") +
                    ": the number is out of range: " + e.what());
  }
}

namespace {

// Keys outside these lists are refused, so a misspelt "postion" is an error and not a silently
// missing value. A new key needs an entry here as well as the code that reads it.
const std::set<std::string> kObjectKeys = {"name", "id", "tag", "active", "position", "rotation", "scale", "components", "children"};
const std::set<std::string> kComponentKeys = {"type", "enabled", "fields"};
// Far deeper than any scene needs; a deeper tree is a mistake in the data and would run the reader
// (and every walk over the tree) out of stack.
constexpr int kMaxDepth = 256;

// Field values set aside for the second pass. The pointers own nothing: the component belongs to
// the tree being built and `fields` lies in the caller's JSON. The path is kept because the load
// context has moved on to other objects by then.
struct PendingFields {
  Component* component;
  const TypeInfo* type;
  const Json* fields;
  std::string objectPath;
};

class Builder {
 public:
  // The context looks ids up through this Builder, so the Builder must stay where it was made. An
  // unknown id gives null here, and the map is complete only once the first pass is over.
  Builder(const std::string& file, AssetDatabase& assets)
      : ctx_(file, &assets, [this](const std::string& id) -> GameObject* {
          auto it = ids_.find(id);
          return it == ids_.end() ? nullptr : it->second;
        }) {}

  std::vector<std::unique_ptr<GameObject>> Build(const Json& objects) {
    if (!objects.is_array()) ctx_.Fail("\"objects\" must be a list of objects");
    std::vector<std::unique_ptr<GameObject>> roots;
    for (const Json& node : objects) roots.push_back(BuildObject(node, 1, ""));
    // Field values come second, once every object of the file exists and can be referred to.
    for (const PendingFields& p : pending_) {
      ctx_.SetObject(p.objectPath);
      ctx_.SetComponent(p.type->name());
      p.type->ReadFields(p.type->Self(*p.component), *p.fields, ctx_);
    }
    return roots;
  }

 private:
  std::unique_ptr<GameObject> BuildObject(const Json& node, int depth, const std::string& parentPath) {
    // Clears the component name left in the context, so an error in this object is not reported
    // against a component.
    ctx_.SetComponent("");
    if (!node.is_object()) {
      ctx_.SetObject(parentPath.empty() ? "(top level)" : parentPath);
      ctx_.Fail("expected an object description, found " + node.dump());
    }
    if (!node.contains("name") || !node["name"].is_string()) {
      ctx_.SetObject(parentPath.empty() ? "(top level)" : parentPath + "/?");
      ctx_.Fail("every object needs a \"name\" as text");
    }
    const std::string name = node["name"].get<std::string>();
    const std::string path = parentPath.empty() ? name : parentPath + "/" + name;
    ctx_.SetObject(path);
    // The roots are at depth 1, so level 256 is accepted and level 257 refused, before any of its
    // children are visited.
    if (depth > kMaxDepth) ctx_.Fail("objects nest more than " + std::to_string(kMaxDepth) + " levels deep");
    for (const auto& [key, value] : node.items())
      if (!kObjectKeys.contains(key)) ctx_.Fail("unknown key \"" + key + "\" in an object description");

    auto object = GameObject::CreateDetached(name);
    GameObject& o = *object;
    if (node.contains("tag")) {
      LoadContext::FieldScope scope(ctx_, "tag");
      std::string tag;
      FieldCodec<std::string>::Read(tag, node["tag"], ctx_);
      o.set_tag(tag);
    }
    if (node.contains("active")) {
      LoadContext::FieldScope scope(ctx_, "active");
      bool active = true;
      FieldCodec<bool>::Read(active, node["active"], ctx_);
      o.SetActive(active);
    }
    ReadTransform(node, o.transform());
    if (node.contains("id")) {
      LoadContext::FieldScope scope(ctx_, "id");
      std::string id;
      FieldCodec<std::string>::Read(id, node["id"], ctx_);
      // The map covers the whole list, so an id must be unique across all its trees, not just
      // among siblings.
      if (!ids_.emplace(id, &o).second) ctx_.Fail("the id '" + id + "' is used twice in this file");
    }
    if (node.contains("components")) {
      const Json& list = node["components"];
      if (!list.is_array()) ctx_.Fail("\"components\" must be a list");
      for (const Json& c : list) AddComponent(o, c, path);
    }
    if (node.contains("children")) {
      const Json& list = node["children"];
      if (!list.is_array()) ctx_.Fail("\"children\" must be a list");
      for (const Json& child : list) {
        o.AttachChild(BuildObject(child, depth + 1, path));
      }
      // Building the children left the context on the last of their paths; this brings it back to
      // the parent.
      ctx_.SetObject(path);
    }
    return object;
  }

  void ReadTransform(const Json& node, Transform& t) {
    if (node.contains("position")) {
      LoadContext::FieldScope scope(ctx_, "position");
      Vec3 p;
      ReadVector(node["position"], p);
      t.SetLocalPosition(p);
    }
    if (node.contains("rotation")) {
      LoadContext::FieldScope scope(ctx_, "rotation");
      const Json& r = node["rotation"];
      if (r.is_number()) {
        // A single number is a turn about z, the usual case in 2D: 90 becomes the angles (0, 0,
        // 90).
        t.SetLocalEulerAngles({0, 0, r.get<float>()});
      } else {
        Vec3 e;
        FieldCodec<Vec3>::Read(e, r, ctx_);
        t.SetLocalEulerAngles(e);
      }
    }
    if (node.contains("scale")) {
      LoadContext::FieldScope scope(ctx_, "scale");
      const Json& s = node["scale"];
      if (s.is_number()) {
        const float k = s.get<float>();
        // A single number scales x and y and leaves z at 1: 2 becomes (2, 2, 1). A pair such as
        // [2, 3] becomes (2, 3, 1), while a position given as a pair gets z 0.
        t.SetLocalScale({k, k, 1});
      } else {
        Vec3 v;
        ReadVector(s, v, 1);
        t.SetLocalScale(v);
      }
    }
  }

  // [x, y] or [x, y, z]; a missing z takes `z`.
  void ReadVector(const Json& j, Vec3& out, float z = 0) {
    if (j.is_array() && j.size() == 2) {
      Vec2 v;
      FieldCodec<Vec2>::Read(v, j, ctx_);
      out = {v.x, v.y, z};
    } else {
      FieldCodec<Vec3>::Read(out, j, ctx_);
    }
  }

  void AddComponent(GameObject& o, const Json& node, const std::string& path) {
    if (!node.is_object() || !node.contains("type") || !node["type"].is_string())
      ctx_.Fail("every component needs a \"type\" as text, found " + node.dump());
    const std::string typeName = node["type"].get<std::string>();
    ctx_.SetComponent(typeName);
    for (const auto& [key, value] : node.items())
      if (!kComponentKeys.contains(key)) ctx_.Fail("unknown key \"" + key + "\" in a component description");
    const TypeInfo* type = TypeInfo::FindComponent(typeName);
    // The type is used without a further test below, so an unknown name has to end the build here.
    if (!type) ctx_.Fail("unknown component type '" + typeName + "'");
    Component& c = o.AddComponent(type->Create(), *type);
    if (node.contains("enabled")) {
      LoadContext::FieldScope scope(ctx_, "enabled");
      bool enabled = true;
      FieldCodec<bool>::Read(enabled, node["enabled"], ctx_);
      c.set_enabled(enabled);
    }
    if (node.contains("fields")) {
      if (!node["fields"].is_object()) ctx_.Fail("\"fields\" must be an object of name → value");
      // Only queued, since the fields may name objects that have not been built yet. A component
      // without "fields" keeps what its creation gave it.
      pending_.push_back({&c, type, &node["fields"], path});
    }
    ctx_.SetComponent("");
  }

  LoadContext ctx_;
  std::map<std::string, GameObject*> ids_;
  std::vector<PendingFields> pending_;
};

}  // namespace

std::vector<std::unique_ptr<GameObject>> BuildObjects(const Json& objects, const std::string& shownName,
                                                      AssetDatabase& assets) {
  // A fresh Builder for each call keeps ids and pending fields from carrying over between files.
  return Builder(shownName, assets).Build(objects);
}

}  // namespace marble::engine
