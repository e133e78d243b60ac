#pragma once
// What a level piece's script asks of its scene data: references that must be set, animations,
// slots and attachments of its skeletons, the hint pointers of the check it calls, the sprites it
// shows and the contact it reacts to. Each level
// class lists them once, next to the code that uses them, so that `marble lint` finds a gap before
// a player does.

#include <string>
#include <string_view>
#include <vector>

#include "platform/engine.h"
#include "platform/skeleton.h"

namespace marble {

class HintManager;

class LevelNeeds {
 public:
  // `field` must be set in the data.
  template <class T>
  void Reference(std::string_view field, const Ref<T>& ref) {
    if (!ref) Problem(Quoted(field) + " is not set");
  }
  // The animation named by `field` (a text field of the data) must exist in `anim`'s skeleton.
  void Animation(const Ref<SkeletonAnimation>& anim, std::string_view field, const std::string& name);
  void Slot(const Ref<SkeletonAnimation>& anim, std::string_view slot);
  void Attachment(const Ref<SkeletonAnimation>& anim, std::string_view slot, std::string_view attachment);
  // The level's hint manager must carry a pointer for each of the first `steps` steps.
  void HintSteps(const Ref<HintManager>& hints, int steps);

  // The sprite named by `field` must exist (checked by lint against the game's sprites).
  void Sprite(std::string_view field, const std::string& name);
  // The script reacts to a contact with an object tagged `tag`, solid or entering a trigger area;
  // lint checks the template for such an object and a body on one side of the pair.
  void ContactWith(std::string_view tag, bool trigger);

  struct SpriteNeed {
    std::string field, name;
  };
  struct ContactNeed {
    std::string tag;
    bool trigger = false;
  };
  const std::vector<SpriteNeed>& sprites() const { return sprites_; }
  const std::vector<ContactNeed>& contacts() const { return contacts_; }

  const std::vector<std::string>& problems() const { return problems_; }
  void Problem(std::string text) { problems_.push_back(std::move(text)); }
  // 'text', in single quotes. Built up in a string of its own: g++ 12 at -O3 takes
  // "'" + std::string(text) for a copy between overlapping buffers (a false -Wrestrict).
  static std::string Quoted(std::string_view text);

 private:
  const SkeletonData* DataOf(const Ref<SkeletonAnimation>& anim, std::string_view what);
  std::vector<std::string> problems_;
  std::vector<SpriteNeed> sprites_;
  std::vector<ContactNeed> contacts_;
};

}  // namespace marble
