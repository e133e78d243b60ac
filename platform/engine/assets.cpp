/*
 * Turns asset names into shared objects, reading a file when no usable copy exists. Load looks in
 * this database's cache, then in the store shared by the process, and otherwise reads the asset
 * and keeps the result. Loading nests, since an asset's fields can load further assets; reading_
 * is the stack of assets in progress, and files and dependencies are recorded on its top entry.
 * Those records let another database on the same folder decide later whether a stored copy still
 * matches the disk.
 */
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

namespace {

// One folder named any way ("data", "/game/data/", "/game/levels/../data") is one key.
std::string FolderKey(const std::filesystem::path& root) {
  std::error_code error;
  const std::filesystem::path absolute = std::filesystem::absolute(root, error);
  std::filesystem::path folder = (error ? root : absolute).lexically_normal();
  // Normalising "/game/data/" keeps the final slash, which shows as an empty file name; taking the
  // parent removes it. The root folder "/" has no file name either and must stay as it is.
  if (!folder.has_filename() && folder != folder.root_path()) folder = folder.parent_path();
  return folder.string();
}

}  // namespace

// FolderKey can read root_ here because root_ is declared before folder_ and so is initialised
// first.
AssetDatabase::AssetDatabase(std::filesystem::path root) : root_(std::move(root)), folder_(FolderKey(root_)) {}

std::filesystem::path AssetDatabase::PathOf(const std::string& name) const { return root_ / (name + ".json"); }

// A hit in this database's own cache is returned without looking at the files, so its holders keep
// one copy even if the file changes. A stored copy must pass the checks for its whole tree before
// anything is cached; a null result makes Load read the asset afresh.
std::shared_ptr<const LoadedAsset> AssetDatabase::Find(std::type_index type, const std::string& name) {
  if (auto it = cache_.find({type, name}); it != cache_.end()) return it->second;
  std::shared_ptr<const LoadedAsset> kept = LoadedAssets::Find(folder_, type, name);
  if (!kept) return nullptr;
  const std::vector<const LoadedAsset*> tree = LoadedAssets::Tree(*kept);
  for (const LoadedAsset* part : tree) {
    // A part this database already read on its own stays the one its holders see.
    if (auto it = cache_.find({part->type, part->name}); it != cache_.end() && it->second.get() != part) return nullptr;
    for (const FileStamp& file : part->files)
      if (!file.StillHolds()) return nullptr;
  }
  // The parts are taken too, so that loading one of them later gives the same copy.
  cache_.emplace(std::make_pair(type, name), kept);
  // The tree holds plain pointers, so the owning ones are taken from the lists of uses. An entry
  // that already exists is left alone, and the loop above has shown it to be the same object.
  for (const LoadedAsset* part : tree)
    for (const auto& used : part->uses) cache_.emplace(std::make_pair(used->type, used->name), used);
  return kept;
}

std::shared_ptr<const LoadedAsset> AssetDatabase::Keep(LoadedAsset loaded) {
  auto kept = std::make_shared<const LoadedAsset>(std::move(loaded));
  cache_[{kept->type, kept->name}] = kept;
  // An asset that may be edited in memory stays out of the shared store, or its edits would reach
  // other databases.
  if (kept->shareable) LoadedAssets::Keep(folder_, kept);
  return kept;
}

void AssetDatabase::Used(const std::shared_ptr<const LoadedAsset>& loaded) {
  // Load calls this after the asset's own Reading has ended, so the top entry is the asset that
  // refers to it. Cache hits are recorded too; a load from outside any other has no user to note.
  if (!reading_.empty()) reading_.back()->uses.push_back(loaded);
}

void AssetDatabase::WillRead(const std::filesystem::path& file) {
  if (reading_.empty()) return;
  if (std::optional<FileStamp> stamp = FileStamp::Before(file))
    reading_.back()->files.push_back(std::move(*stamp));
  else
    reading_.back()->shareable = false;
}

std::string AssetDatabase::ReadText(const std::filesystem::path& file, const std::string& shown,
                                    const std::string& missing) {
  std::string text;
  std::optional<FileStamp> stamp = FileStamp::Read(file, text);
  if (!stamp) {
    std::error_code error;
    throw DataError(shown + ": " + (std::filesystem::exists(file, error) ? "the file cannot be read" : missing));
  }
  if (!reading_.empty()) reading_.back()->files.push_back(std::move(*stamp));
  return text;
}

AssetDatabase::Reading::Reading(AssetDatabase& db, std::type_index type, const std::string& name)
    : db_(db), loaded_(type, name) {
  // The stack points into this object, which therefore must not move while it is being read.
  db_.reading_.push_back(&loaded_);
}

// Popping in the destructor keeps the stack right when reading throws.
AssetDatabase::Reading::~Reading() { db_.reading_.pop_back(); }

LoadedAsset AssetDatabase::Reading::Finish(std::shared_ptr<const void> value, bool shareable) {
  loaded_.value = std::move(value);
  // An asset used by several fields is one dependency.
  std::sort(loaded_.uses.begin(), loaded_.uses.end());
  loaded_.uses.erase(std::unique(loaded_.uses.begin(), loaded_.uses.end()), loaded_.uses.end());
  loaded_.shareable = loaded_.shareable && shareable;
  // One private dependency makes the user private as well: a template that refers to an editable
  // record is not shared. This empties loaded_, so it can be called once per reading.
  for (const auto& used : loaded_.uses) loaded_.shareable = loaded_.shareable && used->shareable;
  return std::move(loaded_);
}

AssetDatabase::Guard::Guard(AssetDatabase& db, const std::string& name) : db_(db), name_(name) {
  // An asset enters the cache after it is complete, so a cycle a → b → a would recurse without
  // end; the second insert of "a" fails instead. Throwing from the constructor skips this guard's
  // destructor, which leaves the outer guard's entry in place.
  if (!db_.loading_.insert(name).second)
    throw DataError(db_.PathOf(name).string() + ": the asset refers back to itself");
}

AssetDatabase::Guard::~Guard() { db_.loading_.erase(name_); }

std::shared_ptr<const Prefab> AssetDatabase::LoadPrefab(const std::string& name) {
  const std::filesystem::path file = PathOf(name);
  const std::string shown = file.string();
  Json data = ParseJsonText(ReadText(file, shown, "there is no template named '" + name + "'"), shown);
  if (!data.is_object() || !data.contains("template") || !data["template"].is_object())
    throw DataError(shown + ": a template file is an object with one \"template\" object");
  // Runs before the move below, which empties the template inside data. A misspelt key is refused
  // rather than ignored.
  for (const auto& [key, value] : data.items())
    if (key != "template" && key != "comment") throw DataError(shown + ": unknown key \"" + key + "\" in a template file");
  // BuildObjects takes a list; with one object in it, the first root is the whole template.
  Json objects = Json::array();
  objects.push_back(std::move(data["template"]));  // moved, not copied: a template can be large
  auto roots = BuildObjects(objects, shown, *this);
  return std::make_shared<Prefab>(std::move(roots.front()));
}

void AssetDatabase::ReadRecord(const std::string& name, const TypeInfo& type, void* record) {
  const std::filesystem::path file = PathOf(name);
  const std::string shown = file.string();
  const Json data = ParseJsonText(ReadText(file, shown, "there is no asset named '" + name + "'"), shown);
  if (!data.is_object() || !data.contains("asset") || !data["asset"].is_string())
    throw DataError(shown + ": an asset file names its type in \"asset\"");
  // The record arrives as an untyped pointer, so the name in the file is compared with the type
  // before any field is written.
  if (data["asset"].get<std::string>() != type.name())
    throw DataError(shown + ": the asset is a " + data["asset"].get<std::string>() + ", but a " + type.name() + " is needed here");
  for (const auto& [key, value] : data.items())
    if (key != "asset" && key != "fields" && key != "comment")
      throw DataError(shown + ": unknown key \"" + key + "\" in an asset file");
  LoadContext ctx(shown, this, nullptr);
  static const Json kNoFields = Json::object();
  const auto fields = data.find("fields");  // read in place: `value` would copy every field
  type.ReadFields(record, fields == data.end() ? kNoFields : *fields, ctx);
}

std::vector<std::string> AssetDatabase::List(const std::string& folder) const {
  std::vector<std::string> names;
  const std::filesystem::path dir = root_ / folder;
  // A folder that does not exist gives an empty list, not an error.
  if (!std::filesystem::is_directory(dir)) return names;
  for (const auto& entry : std::filesystem::directory_iterator(dir))
    if (entry.is_regular_file() && entry.path().extension() == ".json")
      names.push_back(folder + "/" + entry.path().stem().string());
  // Directory order is unspecified; sorting makes the result the same on every machine.
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace marble::engine
