/*
 * Gathers what a piece lacks in its scene data as lines of text, without stopping at the first
 * gap. Skeleton and hint checks are settled at once and add to the problem list when they fail.
 * Sprites and contacts can't be judged from the piece alone, so they are stored as needs for a
 * caller to read back. The calls may come in any order.
 */
#include "levels/level_needs.h"

#include "hints/hint_manager.h"

namespace marble {

// A null return means the problem is already recorded, so callers test the pointer and add nothing
// of their own.
const SkeletonData* LevelNeeds::DataOf(const Ref<SkeletonAnimation>& anim, std::string_view what) {
  if (!anim) {
    Problem("needs a skeleton for " + std::string(what) + ", but its skeleton field is not set");
    return nullptr;
  }
  if (!anim->skeletonData) {
    Problem("skeleton on '" + anim->gameObject().Path() + "' has no data");
    return nullptr;
  }
  return &*anim->skeletonData;
}

std::string LevelNeeds::Quoted(std::string_view text) {
  std::string quoted;
  quoted.reserve(text.size() + 2);
  quoted += '\'';
  quoted += text;
  quoted += '\'';
  return quoted;
}

void LevelNeeds::Animation(const Ref<SkeletonAnimation>& anim, std::string_view field, const std::string& name) {
  const std::string what = "animation '" + name + "' (" + std::string(field) + ")";
  if (name.empty()) {
    Problem(Quoted(field) + " names no animation");
    return;
  }
  if (const SkeletonData* data = DataOf(anim, what); data && !data->HasAnimation(name))
    Problem("skeleton '" + anim->skeletonData.name() + "' has no " + what);
}

void LevelNeeds::Slot(const Ref<SkeletonAnimation>& anim, std::string_view slot) {
  const std::string what = "slot '" + std::string(slot) + "'";
  if (const SkeletonData* data = DataOf(anim, what); data && !data->FindSlot(slot))
    Problem("skeleton '" + anim->skeletonData.name() + "' has no " + what);
}

void LevelNeeds::Attachment(const Ref<SkeletonAnimation>& anim, std::string_view slot, std::string_view attachment) {
  // Both checks run even if the first fails: with the skeleton unset, one attachment yields two
  // problems, one for the slot and one for the attachment.
  Slot(anim, slot);
  const std::string what = "attachment '" + std::string(attachment) + "'";
  if (const SkeletonData* data = DataOf(anim, what); data && !data->HasAttachment(attachment))
    Problem("skeleton '" + anim->skeletonData.name() + "' has no " + what + " for slot '" + std::string(slot) + "'");
}

void LevelNeeds::HintSteps(const Ref<HintManager>& hints, int steps) {
  if (!hints) {
    Problem("'hintManager' is not set");
    return;
  }
  // Steps count from 1, and a `steps` of 0 or less asks for no pointer.
  for (int step = 1; step <= steps; ++step)
    if (!hints->HasPointer(step))
      Problem("the hint manager on '" + hints->gameObject().Path() + "' has no pointer for step " + std::to_string(step));
}

void LevelNeeds::Sprite(std::string_view field, const std::string& name) {
  if (name.empty())
    Problem("'" + std::string(field) + "' names no sprite");
  else
    sprites_.push_back({std::string(field), name});
}

void LevelNeeds::ContactWith(std::string_view tag, bool trigger) { contacts_.push_back({std::string(tag), trigger}); }

}  // namespace marble
