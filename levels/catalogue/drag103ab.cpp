// Drag103ab: the mayor stands at the ribbon of a new shop with nothing to cut it with. The golden
// scissors lie in the toolbox and show once taken out; given to him, he cuts the ribbon.
#include "levels/vocabulary.h"

namespace marble {

class Drag103ab : public LevelPiece<Drag103ab> {
  std::vector<Ref<GameObject>> objOff;
  Ref<SkeletonAnimation> Man;
  std::string name1a, name2a;

 public:
  MARBLE_FIELDS(objOff, Man, name1a, name2a)
  Script script() const {
    return {.created = {reload(Man, name1a), clear(Man, "keo")},
            .arrival = {hint(1, CheckHint_1), play(Man, name2a), hide(objOff), winNow, hideSelf}};
  }

 protected:
  // One piece and no counter: nothing to reset or raise.
  bool ResetsCount() const override { return false; }
  bool Counts() const override { return false; }
  // Taken out of the toolbox, the scissors show, and stay shown.
  void Pressed() override { sprite->set_enabled(true); }
};

MARBLE_LEVEL(Drag103ab)

}  // namespace marble
