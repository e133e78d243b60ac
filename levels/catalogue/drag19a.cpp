// Drag19a: a home for Mama Duck's family, in order: the nest, then the duck, who cheers up in it,
// then her eggs, which hatch. What an arrival changes waits for the count it expects, so a piece
// let go while the one before it is still on its way skips the earlier one's change.
#include "levels/vocabulary.h"

namespace marble {

class Drag19a : public LevelPiece<Drag19a> {
  Ref<SkeletonAnimation> anim1;
  std::string name1, name2, name3;
  bool isVit = false, isO_Vit = false, isTrung = false;

 public:
  MARBLE_FIELDS(anim1, name1, name2, name3, isVit, isO_Vit, isTrung)
  MARBLE_ROUTINES(WaitAnim)
  Script script() const {
    return {.created = {reload(anim1, name1),
                        clear(anim1, "TurnOn-egg2", "TurnOn-egg1", "wing", "mouth_sad", "lm", "Ellipse 1 copy 3",
                              "Ellipse 1 copy 2", "head", "body", "TurnOn-oga")},
            .roles = {{isO_Vit, anyTime, {hint(1, CheckHint), attach(anim1, "TurnOn-oga", "lv19/TurnOn-oga")}},
                      {isVit, atCount(1),
                       {whenCount(2, {hint(2, CheckHint), attach(anim1, "wing", "lv19/wing"),
                                      attach(anim1, "mouth_sad", "lv19/mouth_happy"),
                                      attach(anim1, "Ellipse 1 copy 3", "lv19/Ellipse 1 copy 3"),
                                      attach(anim1, "Ellipse 1 copy 2", "lv19/Ellipse 1 copy 2"),
                                      attach(anim1, "lm", "lv19/lm"), attach(anim1, "head", "lv19/head"),
                                      attach(anim1, "body", "lv19/body")})}},
                      {isTrung, atCount(2),
                       {whenCount(3, {hint(3, CheckHint), attach(anim1, "TurnOn-egg1", "lv19/TurnOn-egg1"),
                                      attach(anim1, "TurnOn-egg2", "lv19/TurnOn-egg2"), play(anim1, name2),
                                      call("WaitAnim", 1)})}}},
            .routines = {{"WaitAnim", {play(anim1, name3), whenCount(3, {winNow})}}}};  // the eggs hatch
  }
};

MARBLE_LEVEL(Drag19a)

}  // namespace marble
