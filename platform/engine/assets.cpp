#include "platform/engine/assets.h"

#include <algorithm>

#include "platform/engine/json.h"
#include "platform/engine/scene_data.h"

namespace marble::engine {

std::optional<std::string> ReadAssetName(const Json& j, LoadContext& ctx) {
  if (j.is_null()) return std::nullopt;
  if (!j.is_string()) ctx.Fail("expected the name of an asset, or null; found " + j.dump());
  return j.get<std::string>();
}

std::filesystem::path AssetDatabase::PathOf(const std::string& name) const { return root_ / (name + ".json"); }

AssetDatabase::Guard::Guard(AssetDatabase& db, const std::string& name) : db_(db), name_(name) {
  if (!db_.loading_.insert(name).second)
    throw DataError(db_.PathOf(name).string() + ": the asset refers back to itself");
}

AssetDatabase::Guard::~Guard() { db_.loading_.erase(name_); }

std::shared_ptr<const Prefab> AssetDatabase::LoadPrefab(const std::string& name) {
  const std::filesystem::path file = PathOf(name);
  const std::string shown = file.string();
  if (!std::filesystem::exists(file)) throw DataError(shown + ": there is no template named '" + name + "'");
  const Json data = ReadJsonFile(file, shown);
  if (!data.is_object() || !data.contains("template") || !data["template"].is_object())
    throw DataError(shown + ": a template file is an object with one \"template\" object");
  for (const auto& [key, value] : data.items())
    if (key != "template" && key != "comment") throw DataError(shown + ": unknown key \"" + key + "\" in a template file");
  auto roots = BuildObjects(Json::array({data["template"]}), shown, *this);
  return std::make_shared<Prefab>(std::move(roots.front()));
}

void AssetDatabase::ReadRecord(const std::string& name, const TypeInfo& type, void* record) {
  const std::filesystem::path file = PathOf(name);
  const std::string shown = file.string();
  if (!std::filesystem::exists(file)) throw DataError(shown + ": there is no asset named '" + name + "'");
  const Json data = ReadJsonFile(file, shown);
  if (!data.is_object() || !data.contains("asset") || !data["asset"].is_string())
    throw DataError(shown + ": an asset file names its type in \"asset\"");
  if (data["asset"].get<std::string>() != type.name())
    throw DataError(shown + ": the asset is a " + data["asset"].get<std::string>() + ", but a " + type.name() + " is needed here");
  for (const auto& [key, value] : data.items())
    if (key != "asset" && key != "fields" && key != "comment")
      throw DataError(shown + ": unknown key \"" + key + "\" in an asset file");
  LoadContext ctx(shown, this, nullptr);
  type.ReadFields(record, data.value("fields", Json::object()), ctx);
}

std::vector<std::string> AssetDatabase::List(const std::string& folder) const {
  std::vector<std::string> names;
  const std::filesystem::path dir = root_ / folder;
  if (!std::filesystem::is_directory(dir)) return names;
  for (const auto& entry : std::filesystem::directory_iterator(dir))
    if (entry.is_regular_file() && entry.path().extension() == ".json")
      names.push_back(folder + "/" + entry.path().stem().string());
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace marble::engine
