// The game data a player's copy may hold damaged or edited: scenes, templates and every asset kind.
#include "core/level_data.h"
#include "platform/animator.h"
#include "platform/desktop/sprite_library.h"
#include "platform/engine.h"
#include "platform/engine/scene_data.h"
#include "platform/localization.h"
#include "platform/skeleton.h"
#include "tests/fuzz/fuzz_target.h"

namespace marble::fuzz {
namespace {

using engine::AssetDatabase;
using engine::DataError;

// Writes the input as the asset `folder/fuzz` and reads it as a T; a refusal is an answer too.
template <class T>
void ReadAsset(const std::string& folder, std::string_view input) {
  // Emptying the scratch folder has to come before the write, so a file left by the previous input
  // cannot be picked up in this run.
  ClearScratch();
  WriteScratch(folder + "/fuzz.json", input);
  AssetDatabase assets(Scratch());
  try {
    // The name goes in without the .json that the file on disk carries. DataError alone is caught,
    // so a different exception leaves the target and fails the replay test.
    assets.Load<T>(folder + "/fuzz");
  } catch (const DataError&) {
  }
}

}  // namespace

MARBLE_FUZZ_TARGET(scene, {"scenes"}) {
  ClearScratch();
  const auto file = WriteScratch("scenes/Fuzz.json", input);
  AssetDatabase assets(Scratch());
  try {
    const engine::Json data = engine::ReadJsonFile(file, "scenes/Fuzz.json");
    // Valid JSON need not be a scene: `[]` or `{}` ends here with nothing built. The check must
    // come first because `data` is const, so indexing cannot add a missing key. The value under
    // "objects" may still be of any type.
    if (data.is_object() && data.contains("objects")) engine::BuildObjects(data["objects"], "scenes/Fuzz.json", assets);
  } catch (const DataError&) {
  }
}

// The braces name where seeds come from, a folder or a single shipped file, while the string
// passed to ReadAsset is only the scratch folder for the input.
MARBLE_FUZZ_TARGET(level_template, {"levels"}) { ReadAsset<engine::Prefab>("levels", input); }
MARBLE_FUZZ_TARGET(skeleton, {"skeletons"}) { ReadAsset<engine::SkeletonData>("skeletons", input); }
MARBLE_FUZZ_TARGET(clip, {"clips"}) { ReadAsset<engine::AnimationClip>("clips", input); }
MARBLE_FUZZ_TARGET(text_table, {"texts/strings.json"}) { ReadAsset<engine::StringTable>("texts", input); }
MARBLE_FUZZ_TARGET(question_table, {"texts/questions.json"}) { ReadAsset<DataQuest>("texts", input); }
MARBLE_FUZZ_TARGET(level_list, {"assets/level_list.json"}) { ReadAsset<DataLevel>("assets", input); }

MARBLE_FUZZ_TARGET(sprite, {"sprites"}) {
  ClearScratch();
  WriteScratch("sprites/fuzz.json", input);
  AssetDatabase assets(Scratch());
  try {
    desktop::SpriteLibrary::Read(assets, "sprites/fuzz");
  } catch (const DataError&) {
  }
}

MARBLE_FUZZ_TARGET(app_data, {"app.json"}) {
  ClearScratch();
  try {
    engine::AppInfo::Load(WriteScratch("app.json", input));
  } catch (const DataError&) {
  }
}

// ReadAsset cannot serve here because it fixes the .json extension, and these bytes must lie in a
// .wav file.
MARBLE_FUZZ_TARGET(wav, {"sounds"}) {
  ClearScratch();
  WriteScratch("sounds/fuzz.wav", input);
  AssetDatabase assets(Scratch());
  try {
    assets.Load<engine::AudioClip>("sounds/fuzz");
  } catch (const DataError&) {
  }
}

}  // namespace marble::fuzz
