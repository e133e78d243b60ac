#pragma once
// The claw machine level: Drag91ab's pieces repair the machine, and its count arms the lever
// (Drag91ab2).
#include "levels/vocabulary.h"

namespace marble {

class Drag91ab : public LevelPiece<Drag91ab> {
  Ref<GameObject> objOn;
  bool isCoin = false, isMoc = false, isCanGat = false;

 public:
  MARBLE_FIELDS(objOn, isCoin, isMoc, isCanGat)
  Script script() const {
    return {.roles = {{isMoc, anyTime, {hint(1, CheckHint_4)}},
                      {isCanGat, anyTime, {hint(2, CheckHint_4)}},
                      {isCoin, anyTime, {hint(3, CheckHint_4)}}},
            .roleless = staysPut,
            .arrival = {roleActions, show(objOn), hideSelf},  // no goal: the count of 3 arms the lever
            .hintsElsewhere = {4}};
  }
};

}  // namespace marble
