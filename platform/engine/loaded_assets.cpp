#include "platform/engine/loaded_assets.h"

#include <map>
#include <mutex>
#include <tuple>
#include <utility>
#include <unordered_set>

namespace marble::engine {

namespace {

// More than the shipped game holds many times over; a process that opens data folder after data
// folder (a test program) starts over when it is reached instead of keeping them all.
constexpr std::size_t kMostAssetsKept = 8192;

struct KeptAssetStore {
  std::mutex mutex;
  std::map<std::tuple<std::string, std::type_index, std::string>, std::shared_ptr<const LoadedAsset>> assets;
};

// Never destroyed: the objects of kept templates would outlive the registry they are listed in,
// and a process at its end has better things to do than take them apart.
KeptAssetStore& TheKeptAssetStore() {
  static KeptAssetStore* const store = new KeptAssetStore;
  return *store;
}

}  // namespace

std::shared_ptr<const LoadedAsset> LoadedAssets::Find(const std::string& folder, std::type_index type,
                                                      const std::string& name) {
  KeptAssetStore& store = TheKeptAssetStore();
  std::lock_guard lock(store.mutex);
  const auto it = store.assets.find({folder, type, name});
  return it == store.assets.end() ? nullptr : it->second;
}

void LoadedAssets::Keep(const std::string& folder, std::shared_ptr<const LoadedAsset> asset) {
  KeptAssetStore& store = TheKeptAssetStore();
  std::shared_ptr<const LoadedAsset> replaced;  // let go outside the lock: it may hold a large tree
  std::map<std::tuple<std::string, std::type_index, std::string>, std::shared_ptr<const LoadedAsset>> dropped;
  {
    std::lock_guard lock(store.mutex);
    if (store.assets.size() >= kMostAssetsKept) dropped.swap(store.assets);
    std::shared_ptr<const LoadedAsset>& slot = store.assets[{folder, asset->type, asset->name}];
    replaced = std::exchange(slot, std::move(asset));
  }
}

std::vector<const LoadedAsset*> LoadedAssets::Tree(const LoadedAsset& top) {
  std::vector<const LoadedAsset*> tree{&top};
  std::unordered_set<const LoadedAsset*> seen{&top};
  for (std::size_t i = 0; i < tree.size(); ++i)
    for (const auto& used : tree[i]->uses)
      if (seen.insert(used.get()).second) tree.push_back(used.get());
  return tree;
}

}  // namespace marble::engine
