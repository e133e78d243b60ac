#pragma once
// Assets are files under the game data folder, named by their path without ".json"
// ("levels/level_list", "levels/dress_up"). They are read once and shared.
//   - a template:   {"template": { object }}              → Prefab
//   - a data asset: {"asset": "DataLevel", "fields": {}}  → that record type

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <typeindex>
#include <vector>

#include "platform/engine/game_object.h"
#include "platform/engine/loaded_assets.h"
#include "platform/engine/reflection.h"

namespace marble::engine {

// A loaded template: an object tree outside every scene, copied into a scene with Instantiate.
class Prefab {
 public:
  explicit Prefab(std::unique_ptr<GameObject> root) : root_(std::move(root)) {}
  GameObject& root() const { return *root_; }

 private:
  std::unique_ptr<GameObject> root_;
};

// The few data assets the game changes in memory while it runs (question rows refreshed from a
// spreadsheet) say so with `static constexpr bool kChangedInMemory = true;`. Every holder of the
// asset sees the change; its file stays as it is.
template <class T>
concept ChangedInMemory = requires { requires T::kChangedInMemory; };

// A reference to a shared, read-only asset, read from data as its name (or null).
template <class T>
class Asset {
 public:
  Asset() = default;
  Asset(std::string name, std::shared_ptr<const T> value) : name_(std::move(name)), value_(std::move(value)) {}
  const std::string& name() const { return name_; }
  explicit operator bool() const { return static_cast<bool>(value_); }
  const T& operator*() const {
    if (!value_) ThrowEmptyReference(typeid(T));
    return *value_;
  }
  const T* operator->() const { return &**this; }
  const std::shared_ptr<const T>& shared() const { return value_; }
  // The asset database makes every record it reads as a mutable object and shares it as const, so
  // writing through this is sound for the kinds that allow it.
  T& Edit() const
    requires ChangedInMemory<T>
  {
    return const_cast<T&>(**this);
  }

 private:
  std::string name_;
  std::shared_ptr<const T> value_;
};

class AssetDatabase {
 public:
  explicit AssetDatabase(std::filesystem::path root);
  const std::filesystem::path& root() const { return root_; }
  std::filesystem::path PathOf(const std::string& name) const;

  // Reads (once) and returns the asset; throws DataError naming the file, object and field. What
  // another database on the same folder read is taken as it is while its files are unchanged.
  template <class T>
  std::shared_ptr<const T> Load(const std::string& name) {
    const std::type_index type(typeid(T));
    std::shared_ptr<const LoadedAsset> loaded = Find(type, name);
    if (!loaded) {
      Reading reading(*this, type, name);
      std::shared_ptr<const void> value = LoadUncached<T>(name);
      loaded = Keep(reading.Finish(std::move(value), !ChangedInMemory<T>));
    }
    Used(loaded);
    return std::static_pointer_cast<const T>(loaded->value);
  }

  // Names of the assets of one folder ("levels"), sorted.
  std::vector<std::string> List(const std::string& folder) const;

  // A kind with a file format of its own says which file it is about to read.
  void WillRead(const std::filesystem::path& file);

 private:
  template <class T>
  std::shared_ptr<const T> LoadUncached(const std::string& name) {
    Guard guard(*this, name);
    if constexpr (requires { T::LoadAsset(*this, name); }) {
      return T::LoadAsset(*this, name);  // a kind with a file format of its own (sounds)
    } else if constexpr (std::is_same_v<T, Prefab>) {
      return LoadPrefab(name);
    } else {
      auto record = std::make_shared<T>();
      ReadRecord(name, TypeInfo::Of<T>(), record.get());
      // A record whose parts must agree with each other checks them once read.
      if constexpr (requires(const T& r, const std::string& file) { r.Validate(file); })
        record->Validate(PathOf(name).string());
      return record;
    }
  }
  std::shared_ptr<const Prefab> LoadPrefab(const std::string& name);
  void ReadRecord(const std::string& name, const TypeInfo& type, void* record);
  // The file's text, stamped for the asset being read; `missing` says what is wrong if it is not there.
  std::string ReadText(const std::filesystem::path& file, const std::string& shown, const std::string& missing);

  // This database's copy, else the process's while its files hold (taken with what it used).
  std::shared_ptr<const LoadedAsset> Find(std::type_index type, const std::string& name);
  std::shared_ptr<const LoadedAsset> Keep(LoadedAsset loaded);
  // The asset being read uses `loaded`, so its files are among the ones it depends on.
  void Used(const std::shared_ptr<const LoadedAsset>& loaded);

  // Collects the files and assets one asset is read from, while it is read.
  class Reading {
   public:
    Reading(AssetDatabase& db, std::type_index type, const std::string& name);
    ~Reading();
    Reading(const Reading&) = delete;
    Reading& operator=(const Reading&) = delete;
    LoadedAsset Finish(std::shared_ptr<const void> value, bool shareable);

   private:
    AssetDatabase& db_;
    LoadedAsset loaded_;
  };

  // Refuses an asset that refers back to itself while it is being read.
  class Guard {
   public:
    Guard(AssetDatabase& db, const std::string& name);
    ~Guard();

   private:
    AssetDatabase& db_;
    std::string name_;
  };

  std::filesystem::path root_;
  std::string folder_;  // the root as the process's store knows it
  std::map<std::pair<std::type_index, std::string>, std::shared_ptr<const LoadedAsset>> cache_;
  std::vector<LoadedAsset*> reading_;  // innermost last
  std::set<std::string> loading_;
};

// The name an asset field gives, or nothing for null; anything else is refused.
std::optional<std::string> ReadAssetName(const Json& j, LoadContext& ctx);

template <class T>
struct FieldCodec<Asset<T>> {
  static void Read(Asset<T>& v, const Json& j, LoadContext& ctx) {
    const std::optional<std::string> name = ReadAssetName(j, ctx);
    if (!name) {
      v = {};
      return;
    }
    try {
      v = Asset<T>(*name, ctx.assets().Load<T>(*name));
    } catch (const DataError& e) {
      ctx.Fail("asset '" + *name + "' could not be read: " + e.what());
    }
  }
  static void Copy(Asset<T>& to, const Asset<T>& from, const CloneMap&) { to = from; }
};

}  // namespace marble::engine
