#pragma once
// Assets as read, kept for the whole process: a second engine on the same data (the next run of a
// command, a test opening the same level again) takes the templates and records already built
// instead of reading and parsing their files again. An asset is taken only while every file it
// and the assets it used were read from still holds the same bytes.

#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "platform/engine/file_stamp.h"

namespace marble::engine {

// One asset as read: its value, the files read for it, and the assets it used while being read.
struct LoadedAsset {
  LoadedAsset(std::type_index type, std::string name) : type(type), name(std::move(name)) {}
  std::type_index type;
  std::string name;
  std::shared_ptr<const void> value;
  std::vector<FileStamp> files;
  std::vector<std::shared_ptr<const LoadedAsset>> uses;
  // False for a kind the game changes in memory, which belongs to its own engine, and for anything
  // that used one or read a file that could not be stamped.
  bool shareable = true;
};

// The process's store of shareable assets, by data folder, kind and name. Safe from any thread.
class LoadedAssets {
 public:
  // The asset as last kept, or null; whether its files still hold is for the caller to check.
  static std::shared_ptr<const LoadedAsset> Find(const std::string& folder, std::type_index type,
                                                  const std::string& name);
  static void Keep(const std::string& folder, std::shared_ptr<const LoadedAsset> asset);
  // The asset and everything it used, however deep, each once.
  static std::vector<const LoadedAsset*> Tree(const LoadedAsset& top);
};

}  // namespace marble::engine
