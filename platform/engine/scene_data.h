#pragma once
// Reads scene files and templates: object trees with transforms, components with field values,
// references by id inside the file and assets by name. See docs/architecture.md for the format.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/game_object.h"
#include "platform/engine/reflection.h"

namespace marble::engine {

class AssetDatabase;

// Parses a file's JSON; a syntax error becomes a DataError naming the file, line and column.
Json ReadJsonFile(const std::filesystem::path& file, const std::string& shownName);
// The same for a file's text already read.
Json ParseJsonText(const std::string& content, const std::string& shownName);

// Builds the object trees of `objects` (a JSON list) outside every scene. Nothing runs on them;
// on any error nothing is kept and a DataError names the file, the object and the field.
std::vector<std::unique_ptr<GameObject>> BuildObjects(const Json& objects, const std::string& shownName,
                                                      AssetDatabase& assets);

}  // namespace marble::engine
