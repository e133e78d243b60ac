// Drag60a: a detective and a lady with a treasure map, in a fixed order. The map to the lady, who
// pores over it while he leans in to peek; then the newspaper for him to hide behind; then the
// scissors cut him eyeholes, and the level is won.
#include "levels/vocabulary.h"

namespace marble {

class Drag60a : public LevelPiece<Drag60a> {
  Ref<SkeletonAnimation> Man, Girl;
  std::string man1, man2, girl1, girl2;
  bool isPaper = false, isSciss = false, isNewPaper = false;

 public:
  MARBLE_FIELDS(Man, Girl, man1, man2, girl1, girl2, isPaper, isSciss, isNewPaper)
  Script script() const {
    return {.created = {reload(Man, man1), reload(Girl, girl1), clear(Man, "TurnOn-eye1", "TurnOn-eye2", "TurnOn-paper"),
                        clear(Girl, "TurnOn-paper")},
            .roles = {{isPaper, anyTime,
                       {hint(1, CheckHint), attach(Girl, "TurnOn-paper"), play(Girl, girl2), play(Man, man2)}},
                      {isNewPaper, atCount(1), {hint(2, CheckHint), attach(Man, "TurnOn-paper")}},
                      {isSciss, atCount(2), {hint(3, CheckHint), attach(Man, "TurnOn-eye1"), attach(Man, "TurnOn-eye2")}}},
            .goal = {3, {winNow}}};
  }
};

MARBLE_LEVEL(Drag60a)

}  // namespace marble
